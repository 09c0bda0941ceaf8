#include "ui/HelpForm.h"

#include <memory>
#include <vector>

#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/internal/ControlInternal.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/internal/FormInternal.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/internal/ScreenInternal.h"

namespace ui::internal {
namespace {

constexpr int kClientWidth = 500;
constexpr int kClientHeight = 540;
constexpr int kToolBarHeight = 34;
constexpr int kSide = 10;
constexpr int kLinkHeight = 20;
constexpr TColor kLinkColour = RGB(0, 64, 192);

class HelpForm : public Form {
 public:
  HelpForm() : Form(nullptr) {
    SetBorderStyle(BorderStyle::Single);
    SetFormStyle(FormStyle::StayOnTop);
    SetCaption(Application().Title().empty() ? "ヘルプ" : Application().Title() + " ヘルプ");
    SetClientWidth(kClientWidth);
    SetClientHeight(kClientHeight);
    SetColor(clBtnFace);

    auto* bar = new Panel(this);
    bar->SetName("ToolBar");
    bar->SetCaption("");
    bar->SetBounds(0, 0, kClientWidth, kToolBarHeight);
    auto button = [&](const char* name, const char* caption, int left) {
      auto* b = new Button(bar);
      b->SetName(name);
      b->SetCaption(caption);
      b->SetBounds(left, 5, 72, 24);
      return b;
    };
    contents_ = button("ContentsButton", "目次", 6);
    back_ = button("BackButton", "戻る", 84);
    close_ = button("CloseButton", "閉じる", kClientWidth - 78);
    close_->SetCancel(true);
    contents_->OnClick = [this](Component*) { Go(0, true); };
    back_->OnClick = [this](Component*) { Back(); };
    close_->OnClick = [this](Component*) { Close(); };

    title_ = new Label(this);
    title_->SetName("TitleLabel");
    title_->SetShowAccelChar(false);
    title_->Font().SetSize(12);
    title_->Font().SetBold(true);
    title_->Font().SetColor(RGB(0, 0, 128));
    title_->SetLeft(kSide + 2);
    title_->SetTop(kToolBarHeight + 8);

    memo_ = new Memo(this);
    memo_->SetName("TextMemo");
    memo_->SetReadOnly(true);
    memo_->SetWordWrap(true);
    memo_->SetScrollBars(ScrollStyle::Vertical);
    memo_->SetColor(clWindow);
    memo_->Font().SetSize(10);
  }

  std::string ClassName() const override { return "THelpForm"; }

  void SetBook(HelpBook book) { book_ = std::move(book); }

  // Shows a page; remember: the page shown now goes into the history for "戻る".
  void Go(int context, bool remember) {
    const HelpTopic* topic = context == 0 ? &book_.Contents() : book_.Find(context);
    if (!topic) topic = &book_.Contents();
    if (remember && shown_ && shownContext_ != topic->context) history_.push_back(shownContext_);
    shown_ = true;
    shownContext_ = topic->context;
    view_ = {true, topic->context, topic->title, topic->text, topic->links};
    title_->SetCaption(topic->title);
    // The labels are kept and used again: a link's own click handler runs in one of them.
    int y = 0;
    const int linksHeight = static_cast<int>(topic->links.size()) * kLinkHeight + (topic->links.empty() ? 0 : 6);
    const int memoTop = title_->Top() + title_->Height() + 6;
    memo_->SetBounds(kSide, memoTop, kClientWidth - 2 * kSide, kClientHeight - memoTop - linksHeight - kSide);
    memo_->SetCaption(topic->text);
    memo_->SetTopLine(0);
    y = memo_->Top() + memo_->Height() + 6;
    while (links_.size() < topic->links.size()) {
      auto* l = new Label(this);
      l->SetShowAccelChar(false);
      l->Font().SetSize(10);
      l->Font().SetColor(kLinkColour);
      l->Font().SetUnderline(true);
      l->SetCursor(crHandPoint);
      l->SetLeft(kSide + 4);
      const std::size_t index = links_.size();
      l->OnClick = [this, index](Component*) {
        if (index < linkTargets_.size()) Go(linkTargets_[index], true);
      };
      links_.push_back(l);
    }
    linkTargets_.clear();
    for (std::size_t i = 0; i < links_.size(); ++i) {
      Label* l = links_[i];
      if (i >= topic->links.size()) {
        l->SetName("");
        l->Hide();
        continue;
      }
      const HelpLink& link = topic->links[i];
      linkTargets_.push_back(link.context);
      l->SetName("Link" + std::to_string(link.context));
      l->SetCaption("▶ " + link.caption);
      l->SetTop(y + (kLinkHeight - l->Height()) / 2);
      l->Show();
      y += kLinkHeight;
    }
    back_->SetEnabled(!history_.empty());
  }

  // A window opened anew starts a new history.
  void Forget() {
    history_.clear();
    shown_ = false;
  }

  void Back() {
    if (history_.empty()) return;
    const int context = history_.back();
    history_.pop_back();
    Go(context, false);
  }

  // Moves what it shows, the history and its place over to a new window.
  void HandOver(HelpForm& to) const {
    to.book_ = book_;
    to.history_ = history_;
    to.shown_ = shown_;
    to.shownContext_ = shownContext_;
    to.SetLeft(Left());
    to.SetTop(Top());
  }

  HelpView View() const {
    HelpView v = view_;
    v.open = Visible();
    return v;
  }

 private:
  HelpBook book_;
  std::vector<int> history_;
  bool shown_ = false;
  int shownContext_ = 0;
  HelpView view_;
  Button* contents_ = nullptr;
  Button* back_ = nullptr;
  Button* close_ = nullptr;
  Label* title_ = nullptr;
  Memo* memo_ = nullptr;
  std::vector<Label*> links_;
  std::vector<int> linkTargets_;  // the topic of each shown link
};

// The window belongs to the screen like every form (the application frees it at the end);
// the token tells whether it still lives.
struct HelpWindowRef {
  HelpForm* form = nullptr;
  std::weak_ptr<bool> alive;
  bool overlay = false;  // made above the modal forms
  HelpForm* Get() const { return alive.expired() ? nullptr : form; }
  void Set(HelpForm* f, bool above) {
    form = f;
    alive = AliveToken(*f);
    overlay = above;
  }
};

HelpWindowRef& Window() {
  static HelpWindowRef window;
  return window;
}

}  // namespace

void OpenHelpWindow(HelpBook book, int context) {
  HelpWindowRef& ref = Window();
  HelpForm* w = ref.Get();
  // Help asked for from a modal screen (the battle, the preparation) must stand above it and
  // take input while the run lasts: a window from before the run would take none, so a new
  // one is made, above the modal forms. Outside modal runs the window stays on top of the
  // other forms but gives way to modal ones.
  const bool inModalRun = CurrentModalForm() != nullptr;
  if (w && (IsBlockedByModal(w) || ref.overlay != inModalRun)) {
    auto* fresh = new HelpForm;
    w->HandOver(*fresh);
    DestroyForm(w);
    ref.Set(fresh, inModalRun);
    w = fresh;
  }
  bool placed = true;
  if (!w) {
    w = new HelpForm;
    ref.Set(w, inModalRun);
    placed = false;
  }
  if (!w->Visible()) w->Forget();
  if (!placed) {
    w->SetLeft((Screen().Width() - w->Width()) / 2);
    w->SetTop((Screen().Height() - w->Height()) / 2);
  }
  // Shown first, so that the memo lays out its lines with its scroll bar in place.
  w->Show();
  if (ref.overlay) RaiseOverlay(FrameWidget(*w));
  w->SetBook(std::move(book));
  w->Go(context, true);
}

void CloseHelpWindow() {
  if (HelpForm* w = Window().Get(); w && w->Visible()) w->Close();
}

HelpView HelpWindowView() {
  HelpForm* w = Window().Get();
  return w ? w->View() : HelpView{};
}

}  // namespace ui::internal
