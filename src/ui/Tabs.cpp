/*
 * Draws the tab strip and raised page frame for both tab controls and turns left presses and arrow
 * keys into tab changes. Painting and hit testing both start from Look(), a snapshot of the
 * control's current state, and lay it out with TabRects, so no geometry is cached. User input goes
 * through ChooseTab or ChoosePage, which ask OnChanging, call the plain setter and then run
 * OnChange; code that calls the setters directly skips both events. Sheets enter themselves in
 * their page control's list on construction and leave it on destruction, and the page control
 * keeps their bounds and visibility in step.
 */
#include "ui/Tabs.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "ui/internal/ControlInternal.h"
#include "ui/internal/ControlsShared.h"

namespace ui {

using internal::CallHandler;

namespace {

// The tabs strip and the raised page frame below it, shared by both kinds.
struct TabLook {
  std::vector<std::string> captions;  // visible tabs, in order
  std::vector<int> widths;            // fixed width per tab, 0 = by caption
  int selected = -1;                  // index into captions
  int tabHeight = 0;
  // Look() leaves this false; paintEvent fills it in, since only the widget knows whether it has
  // the focus.
  bool focused = false;
  bool enabled = true;
};

constexpr int kStripTop = 2;  // unselected tabs stand 2 pixels lower than the selected one
constexpr int kTabPad = 6;    // space left and right of a caption

int DefaultTabHeight(const QFont& f) { return QFontMetrics(f).height() + 6; }

// Lays the tabs side by side from x = 2, all in their unraised position. Fixed widths 50 and 60
// give tabs starting at x = 2 and x = 52. For a width by caption each '&' is left out of the
// measurement, so "&File" is as wide as "File" plus 12.
std::vector<QRect> TabRects(const TabLook& look, const QFont& font) {
  QFontMetrics fm(font);
  std::vector<QRect> rects;
  int x = 2;
  for (std::size_t i = 0; i < look.captions.size(); ++i) {
    int w = look.widths.size() > i && look.widths[i] > 0
                ? look.widths[i]
                : fm.horizontalAdvance(QString::fromStdString(look.captions[i]).remove('&')) + 2 * kTabPad;
    rects.emplace_back(x, kStripTop, w, look.tabHeight);
    x += w;
  }
  return rects;
}

// Both ends are inclusive: x0 = 2, x1 = 5 fills four pixels. An end before the start draws
// nothing, which covers very narrow rectangles.
void HLine(QPainter& p, int x0, int x1, int y, const QColor& c) {
  if (x1 >= x0) p.fillRect(QRect(x0, y, x1 - x0 + 1, 1), c);
}
void VLine(QPainter& p, int x, int y0, int y1, const QColor& c) {
  if (y1 >= y0) p.fillRect(QRect(x, y0, 1, y1 - y0 + 1), c);
}

void DrawTab(QPainter& p, QRect r, bool selected) {
  // The selected tab grows over its neighbours and one row down. A tab at y = 2 with height 20
  // ends at row 21; raised, it ends at row 22, where the page frame's top line lies, and so wipes
  // that line out beneath itself.
  if (selected) r.adjust(-2, -2, 2, 1);
  const int l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
  p.fillRect(QRect(l + 1, t + 1, r.width() - 2, r.height() - 1), kinds::FaceColor());
  VLine(p, l, t + 2, b, kinds::LightColor());
  p.fillRect(QRect(l + 1, t + 1, 1, 1), kinds::LightColor());
  HLine(p, l + 2, rt - 2, t, kinds::LightColor());
  VLine(p, rt - 1, t + 2, b, kinds::ShadowColor());
  VLine(p, rt, t + 2, b, kinds::DarkColor());
  p.fillRect(QRect(rt - 1, t + 1, 1, 1), kinds::DarkColor());
}

// The order matters: the frame comes first, then the unselected tabs, and the selected one last,
// because it overlaps both.
void PaintTabs(QPainter& p, const QRect& all, const TabLook& look, const QFont& font, const QColor& text,
               const QColor& pageColour) {
  const int frameTop = kStripTop + look.tabHeight;
  QRect frame(0, frameTop, all.width(), all.height() - frameTop);
  p.fillRect(frame.adjusted(2, 2, -2, -2), pageColour);
  // The raised page frame.
  HLine(p, frame.left(), frame.right() - 1, frame.top(), kinds::LightColor());
  VLine(p, frame.left(), frame.top(), frame.bottom() - 1, kinds::LightColor());
  HLine(p, frame.left(), frame.right(), frame.bottom(), kinds::DarkColor());
  VLine(p, frame.right(), frame.top(), frame.bottom(), kinds::DarkColor());
  // The shadow line runs one pixel inside the dark one, which gives the right and bottom edges
  // their two-pixel depth.
  HLine(p, frame.left() + 1, frame.right() - 1, frame.bottom() - 1, kinds::ShadowColor());
  VLine(p, frame.right() - 1, frame.top() + 1, frame.bottom() - 1, kinds::ShadowColor());
  const std::vector<QRect> rects = TabRects(look, font);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    if (static_cast<int>(i) == look.selected) continue;
    DrawTab(p, rects[i], false);
    kinds::DrawCaption(p, rects[i].adjusted(0, 1, 0, 0), look.captions[i], font, text, Qt::AlignCenter, look.enabled);
  }
  // With no selection, or one beyond the last tab, no tab is raised and no focus rectangle is
  // drawn.
  if (look.selected >= 0 && look.selected < static_cast<int>(rects.size())) {
    QRect r = rects[static_cast<std::size_t>(look.selected)];
    DrawTab(p, r, true);
    QRect tr = r.adjusted(0, -1, 0, -1);
    kinds::DrawCaption(p, tr, look.captions[static_cast<std::size_t>(look.selected)], font, text, Qt::AlignCenter,
                       look.enabled);
    if (look.focused) kinds::DrawFocusRect(p, r.adjusted(3, 1, -3, -2));
  }
}

// Returns an index into the visible tabs. If the selected tab spans x = 2 to 51, its raised edge
// also claims 52 and 53, so its right neighbour is hit only from x = 54 on.
int TabAt(const TabLook& look, const QFont& font, QPoint pt) {
  const std::vector<QRect> rects = TabRects(look, font);
  // The selected tab stands out over its neighbours, so it is tried first.
  if (look.selected >= 0 && look.selected < static_cast<int>(rects.size()) &&
      rects[static_cast<std::size_t>(look.selected)].adjusted(-2, -2, 2, 0).contains(pt))
    return look.selected;
  for (std::size_t i = 0; i < rects.size(); ++i)
    if (rects[i].contains(pt)) return static_cast<int>(i);
  return -1;
}

class TabsWidget : public kinds::FocusWidget {
 public:
  // Asked anew at each paint, so a change in the control needs only an Invalidate to show.
  std::function<TabLook()> look;
  std::function<void(int)> chosen;   // a visible tab index
  std::function<void(int)> stepped;  // -1 / +1 from the arrow keys
  Control* owner = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    // The controls' destructors clear owner, so a paint arriving after that stops here and does
    // not call look, which captures the control.
    if (!owner || !look) return;
    QPainter p(this);
    // The area beside the tabs takes the parent's colour, so the strip seems to stand directly on
    // the parent.
    p.fillRect(rect(), owner->Parent() ? internal::QtColor(owner->Parent()->Color()) : kinds::FaceColor());
    TabLook l = look();
    l.focused = hasFocus();
    PaintTabs(p, rect(), l, kinds::FontOf(*owner), kinds::TextColorOf(*owner), kinds::BackColorOf(*owner));
  }
  void keyPressEvent(QKeyEvent* e) override {
    // Left and Right are consumed even when the step changes nothing, as at the last tab.
    if ((e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) && stepped) {
      stepped(e->key() == Qt::Key_Left ? -1 : 1);
      e->accept();
      return;
    }
    QWidget::keyPressEvent(e);
  }
};

// The cast is unchecked: it holds only for controls whose constructor made a TabsWidget, which a
// TabSheet does not.
TabsWidget* TabsOf(const Control& c) { return static_cast<TabsWidget*>(c.Widget()); }

// QRect::right() is the last pixel inside, while the result holds the first one outside: left 2
// and width 50 give right 52, not 51.
Rect ToRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

}  // namespace

// --- TabControl -------------------------------------------------------------------------------

class TabControl::Impl {
 public:
  explicit Impl(TabControl& t) : tc(t) {}
  TabControl& tc;
  // The overrides call the base first, so an index it rejects by throwing leaves tabIndex_
  // untouched. They then adjust the selection without running OnChanging or OnChange.
  class Tabs : public Strings {
   public:
    explicit Tabs(Impl& i) : impl(i) {}
    Impl& impl;
    void Insert(int index, const std::string& text) override {
      Strings::Insert(index, text);
      // Keeps the same tab selected: with tab 1 selected, an insert at 0 makes it tab 2.
      if (impl.tc.tabIndex_ >= index && impl.tc.tabIndex_ >= 0) ++impl.tc.tabIndex_;
      // With nothing selected, an insert at any position selects tab 0.
      if (impl.tc.tabIndex_ < 0) impl.tc.tabIndex_ = 0;
      impl.tc.Invalidate();
    }
    void Delete(int index) override {
      Strings::Delete(index);
      // Count() is already the reduced number. With tab 2 of three selected, deleting tab 0 gives
      // 1, the same tab. Deleting the selected tab selects its follower, or its predecessor if it
      // was last; deleting the only tab gives -1.
      if (impl.tc.tabIndex_ > index || impl.tc.tabIndex_ >= Count()) --impl.tc.tabIndex_;
      impl.tc.Invalidate();
    }
    void Clear() override {
      Strings::Clear();
      impl.tc.tabIndex_ = -1;
      impl.tc.Invalidate();
    }
    void Put(int index, const std::string& text) override {
      Strings::Put(index, text);
      impl.tc.Invalidate();
    }
  };
  Tabs tabs{*this};

  TabLook Look() const {
    TabLook l;
    for (int i = 0; i < tabs.Count(); ++i) {
      l.captions.push_back(tabs.Get(i));
      l.widths.push_back(tc.tabWidth_);
    }
    l.selected = tc.tabIndex_;
    l.tabHeight = tc.TabHeight();
    l.enabled = tc.Enabled();
    return l;
  }
};

TabControl::TabControl(Control* parent) : Control(parent, new TabsWidget), impl_(std::make_unique<Impl>(*this)) {
  TabsWidget* w = TabsOf(*this);
  w->owner = this;
  w->look = [this] { return impl_->Look(); };
  w->stepped = [this](int d) {
    int n = impl_->tabs.Count();
    // From the last of three tabs, Right gives 3, clamped back to 2, which ChooseTab refuses as
    // already current. With nothing selected either key picks tab 0. The test for n keeps clamp
    // from getting an upper bound below its lower one.
    if (n > 0) ChooseTab(std::clamp(tabIndex_ + d, 0, n - 1));
  };
  ControlPrivate& d = ControlPrivate::Of(*this);
  d.canFocus = true;
  d.clickOnMouseUp = true;
  kinds::SetPressHook(w, this, [this](QMouseEvent* e) {
    // The second press of a double click arrives as another event type and is not taken as a new
    // choice.
    if (e->button() != Qt::LeftButton || e->type() != QEvent::MouseButtonPress) return;
    int i = TabAt(impl_->Look(), kinds::FontOf(*this), e->position().toPoint());
    if (i >= 0) ChooseTab(i);
  });
  w->resize(289, 193);
}

TabControl::~TabControl() {
  // The hook and the look callback both use impl_, which is destroyed right after this body, so
  // they are cut off first.
  kinds::ClearPressHook(Widget());
  TabsOf(*this)->owner = nullptr;
}

Strings& TabControl::Tabs() { return impl_->tabs; }
const Strings& TabControl::Tabs() const { return impl_->tabs; }

void TabControl::SetTabIndex(int index) {
  // An index outside the list clears the selection and is not clamped: 5 with three tabs gives -1,
  // not 2.
  if (index < 0 || index >= impl_->tabs.Count()) index = -1;
  if (index == tabIndex_) return;
  tabIndex_ = index;
  Invalidate();
}

void TabControl::SetTabWidth(int w) {
  tabWidth_ = std::max(0, w);
  Invalidate();
}

// Zero means automatic: the height is worked out from the font at each call, so it follows a font
// change.
int TabControl::TabHeight() const {
  return tabHeight_ > 0 ? tabHeight_ : DefaultTabHeight(internal::QtFont(const_cast<TabControl*>(this)->Font()));
}

void TabControl::SetTabHeight(int h) {
  tabHeight_ = std::max(0, h);
  Invalidate();
}

// A control of 289 by 193 with 20-pixel tabs gives left 4, top 26, right 285, bottom 189. In a
// control too small for that, the area shrinks to zero size and never turns inside out.
Rect TabControl::DisplayRect() const {
  const int top = kStripTop + TabHeight();
  return {4, top + 4, std::max(4, Width() - 4), std::max(top + 4, Height() - 4)};
}

int TabControl::IndexOfTabAt(int x, int y) const {
  return TabAt(impl_->Look(), internal::QtFont(const_cast<TabControl*>(this)->Font()), QPoint(x, y));
}

// Gives the unraised bounds, even for the selected tab, and an empty rectangle for an index out of
// range.
Rect TabControl::TabRect(int index) const {
  auto rects = TabRects(impl_->Look(), internal::QtFont(const_cast<TabControl*>(this)->Font()));
  if (index < 0 || index >= static_cast<int>(rects.size())) return {};
  return ToRect(rects[static_cast<std::size_t>(index)]);
}

bool TabControl::ChooseTab(int index) {
  if (index < 0 || index >= impl_->tabs.Count() || index == tabIndex_) return false;
  bool allow = true;
  // The handler may delete this control, so the token is taken beforehand and tested before any
  // member is used again.
  std::weak_ptr<bool> alive = internal::AliveToken(*this);
  if (!CallHandler(OnChanging, this, allow) || alive.expired() || !allow) return false;
  // The setter checks the range again: if the handler removed tabs and the index no longer exists,
  // the selection becomes -1.
  SetTabIndex(index);
  CallHandler(OnChange, this);
  return true;
}

// --- PageControl and TabSheet -----------------------------------------------------------------

class PageControl::Impl {
 public:
  explicit Impl(PageControl& p) : pc(p) {}
  PageControl& pc;
  // Positions here are strip positions, not page indexes: of pages A, B, C with B's tab hidden, C
  // is at 1 here but is page 2. Look() uses the same order, so its indexes fit this list.
  std::vector<TabSheet*> VisibleTabs() const {
    std::vector<TabSheet*> v;
    for (TabSheet* s : pc.pages_)
      if (s->TabVisible()) v.push_back(s);
    return v;
  }
  TabLook Look() const {
    TabLook l;
    auto vis = VisibleTabs();
    for (std::size_t i = 0; i < vis.size(); ++i) {
      l.captions.push_back(vis[i]->Caption());
      l.widths.push_back(pc.tabWidth_);
      // When the active page has a hidden tab, nothing matches and selected stays -1.
      if (vis[i] == pc.active_) l.selected = static_cast<int>(i);
    }
    l.tabHeight = pc.TabHeight();
    l.enabled = pc.Enabled();
    return l;
  }
};

PageControl::PageControl(Control* parent) : Control(parent, new TabsWidget), impl_(std::make_unique<Impl>(*this)) {
  TabsWidget* w = TabsOf(*this);
  w->owner = this;
  w->look = [this] { return impl_->Look(); };
  w->stepped = [this](int d) {
    auto vis = impl_->VisibleTabs();
    auto it = std::find(vis.begin(), vis.end(), active_);
    if (vis.empty()) return;
    // If no page is active, or its tab is hidden, either arrow key goes to the first visible tab.
    int i = it == vis.end() ? 0 : static_cast<int>(it - vis.begin()) + d;
    ChoosePage(vis[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(vis.size()) - 1))]);
  };
  ControlPrivate& d = ControlPrivate::Of(*this);
  d.canFocus = true;
  d.clickOnMouseUp = true;
  d.layout = [this] { Relayout(); };
  d.changed = [this] {  // a new font changes the tabs' height
    Relayout();
    Invalidate();
  };
  kinds::SetPressHook(w, this, [this](QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || e->type() != QEvent::MouseButtonPress) return;
    int i = TabAt(impl_->Look(), kinds::FontOf(*this), e->position().toPoint());
    auto vis = impl_->VisibleTabs();
    if (i >= 0 && i < static_cast<int>(vis.size())) ChoosePage(vis[static_cast<std::size_t>(i)]);
  });
  w->resize(289, 193);
}

PageControl::~PageControl() {
  kinds::ClearPressHook(Widget());
  TabsOf(*this)->owner = nullptr;
  // The sheets go with the control's children; they must not call back into a half-gone one.
  for (TabSheet* s : pages_) s->pageControl_ = nullptr;
  pages_.clear();
  active_ = nullptr;
}

TabSheet* PageControl::Pages(int index) const {
  if (index < 0 || index >= PageCount()) return nullptr;
  return pages_[static_cast<std::size_t>(index)];
}

// A page of another control is ignored, and null leaves no page active. TabVisible is not tested,
// so code can show a sheet whose tab is hidden.
void PageControl::SetActivePage(TabSheet* page) {
  if (page && page->pageControl_ != this) return;
  if (page == active_) return;
  TabSheet* old = active_;
  active_ = page;
  if (page) {
    // The new sheet is sized, shown and raised before the old one is hidden, so the page area is
    // not left bare in between.
    Relayout();
    page->SetVisible(true);
    page->BringToFront();
  }
  if (old) old->SetVisible(false);
  Invalidate();
}

int PageControl::ActivePageIndex() const {
  auto it = std::find(pages_.begin(), pages_.end(), active_);
  return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

// Pages returns null for an index out of range, so such an index deactivates the current page.
void PageControl::SetActivePageIndex(int index) { SetActivePage(Pages(index)); }

// Unlike the height, the tab width does not affect DisplayRect, so the sheets need no new layout.
void PageControl::SetTabWidth(int w) {
  tabWidth_ = std::max(0, w);
  Invalidate();
}

int PageControl::TabHeight() const {
  return tabHeight_ > 0 ? tabHeight_ : DefaultTabHeight(internal::QtFont(const_cast<PageControl*>(this)->Font()));
}

void PageControl::SetTabHeight(int h) {
  tabHeight_ = std::max(0, h);
  Relayout();
  Invalidate();
}

Rect PageControl::DisplayRect() const {
  const int top = kStripTop + TabHeight();
  return {4, top + 4, std::max(4, Width() - 4), std::max(top + 4, Height() - 4)};
}

// Translates the strip position into a page index: with the second of three pages hidden, a hit on
// the second visible tab returns 2.
int PageControl::IndexOfTabAt(int x, int y) const {
  int i = TabAt(impl_->Look(), internal::QtFont(const_cast<PageControl*>(this)->Font()), QPoint(x, y));
  auto vis = impl_->VisibleTabs();
  if (i < 0 || i >= static_cast<int>(vis.size())) return -1;
  return vis[static_cast<std::size_t>(i)]->PageIndex();
}

Rect PageControl::TabRect(int pageIndex) const {
  auto vis = impl_->VisibleTabs();
  auto rects = TabRects(impl_->Look(), internal::QtFont(const_cast<PageControl*>(this)->Font()));
  for (std::size_t i = 0; i < vis.size(); ++i)
    if (vis[i]->PageIndex() == pageIndex) return ToRect(rects[i]);
  return {};
}

bool PageControl::ChoosePage(TabSheet* page) {
  if (!page || page->pageControl_ != this || page == active_ || !page->TabVisible()) return false;
  bool allow = true;
  std::weak_ptr<bool> alive = internal::AliveToken(*this);
  if (!CallHandler(OnChanging, this, allow) || alive.expired() || !allow) return false;
  SetActivePage(page);
  CallHandler(OnChange, this);
  return true;
}

QWidget* PageControl::ChildArea() const { return Widget(); }

void PageControl::AddPage(TabSheet* page) {
  pages_.push_back(page);
  Relayout();
  // The first sheet becomes active at once. The same happens to a sheet added after
  // SetActivePage(nullptr), while others start hidden.
  if (!active_) {
    active_ = page;
    page->SetVisible(true);
  } else {
    page->SetVisible(false);
  }
  Invalidate();
}

void PageControl::RemovePage(TabSheet* page) {
  pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
  if (active_ == page) {
    // Cleared first, so that SetActivePage finds no old page and does not try to hide the sheet
    // being destroyed. The first remaining page takes over, even if its tab is hidden, and no
    // event runs.
    active_ = nullptr;
    if (!pages_.empty()) SetActivePage(pages_.front());
  }
  Invalidate();
}

// Hidden sheets are sized too, so their bounds stay current while another page is active.
void PageControl::Relayout() {
  Rect r = DisplayRect();
  for (TabSheet* s : pages_) s->SetBounds(r.left, r.top, r.Width(), r.Height());
}

TabSheet::TabSheet(ui::PageControl* pageControl) : Control(pageControl), pageControl_(pageControl) {
  ControlPrivate& d = ControlPrivate::Of(*this);
  d.clickOnMouseUp = true;
  if (pageControl_) pageControl_->AddPage(this);
}

TabSheet::~TabSheet() {
  // A page control that is destroyed first has already set this pointer to null, and its list is
  // then left alone.
  if (pageControl_) pageControl_->RemovePage(this);
}

// Found by search, so it shifts when an earlier page is removed; pages with hidden tabs count as
// well.
int TabSheet::PageIndex() const {
  if (!pageControl_) return -1;
  const auto& v = pageControl_->pages_;
  auto it = std::find(v.begin(), v.end(), this);
  return it == v.end() ? -1 : static_cast<int>(it - v.begin());
}

// Changes only the strip: if this sheet is the active page, it stays active and its contents stay
// shown.
void TabSheet::SetTabVisible(bool on) {
  tabVisible_ = on;
  if (pageControl_) pageControl_->Invalidate();
}

void TabSheet::SetCaption(const std::string& text) {
  Control::SetCaption(text);
  // The caption is painted by the page control's widget, not the sheet's, so it is the page
  // control that must be redrawn.
  if (pageControl_) pageControl_->Invalidate();
}

void TabSheet::SetColor(TColor color) { Control::SetColor(color); }

}  // namespace ui
