/*
 * Builds the conversation popups from constant layouts and runs them. The holders make a new popup
 * for each call. The paged message and the reply list run modally, so their caller goes on only
 * after the last page or an answer, while the farewell is merely shown and holds the counter back
 * by disabling its form. Each popup enters itself in its global when constructed and takes itself
 * out on close or destruction; the markers of the open popups are switched through those globals.
 * TownWindows joins the timer, the hooks and the controller, and depends on the order in which it
 * makes and drops them.
 */
#include "town/forms/TalkPopups.h"

#include <algorithm>

#include "core/forms/FormProcedures.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/FormLayout.h"
#include "ui/ListBox.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/StdControls.h"
#include "ui/Timer.h"

Tnxttalk* nxttalk = nullptr;
Thenji* henji = nullptr;
Tgoodbye* goodbye = nullptr;
TownWindows* town_windows = nullptr;

namespace {

// Only ShowPagesBeside keeps this width; ShowPagesAt replaces it with the target's.
constexpr int kPagerWidth = 60;
constexpr int kPagerHeight = 22;
constexpr int kReplyWidth = 160;
// The reply list stands this far left of the line it answers.
constexpr int kReplyOffset = 165;
constexpr int kFarewellRise = 52;

// The order matters: both yes/no questions take index 0 as はい.
const std::vector<std::string> kYesNo = {"はい", "いいえ"};

// The popups have no window of their own to belong to but the town map, which opens later;
// until then nobody owns them and each frees itself on its close.
ui::Component* PopupOwner() { return nullptr; }

constexpr ui::ControlSpec kPagerControls[] = {
    {ui::Bind<&Tnxttalk::Panel2>, "Panel2", "", {}, "", 0,
     {.bevelOuter = ui::PanelBevel::None, .panelBorder = ui::PanelBorder::Single, .align = ui::Align::Client}},
    {ui::Bind<&Tnxttalk::Panel1>, "Panel1", "Panel2", {}, kMarker, 0,
     {.color = ui::clTeal, .fontColor = ui::clWhite, .fontHeight = 13, .align = ui::Align::Client,
      .cursor = ui::crHandPoint}},
};

constexpr ui::FormSpec kPagerForm{
    .className = "Tnxttalk",
    .name = "nxttalk",
    .border = ui::BorderStyle::None,
    .style = ui::FormStyle::StayOnTop,
    .clientWidth = kPagerWidth,
    .clientHeight = kPagerHeight,
    .controls = kPagerControls,
};
const ui::FormRegistration kPagerRegistered(kPagerForm);

constexpr ui::ControlSpec kReplyControls[] = {
    // Made first, so that the list lies over it: it takes the focus and nothing else.
    {ui::Bind<&Thenji::CheckBox1>, "CheckBox1", "", {4, 4, 16, 16}, ""},
    {ui::Bind<&Thenji::ListBox1>, "ListBox1", "", {}, nullptr, 0, {.bold = true, .align = ui::Align::Client}},
};

constexpr ui::FormSpec kReplyForm{
    .className = "Thenji",
    .name = "henji",
    .caption = kReplyCaption,
    .border = ui::BorderStyle::ToolWindow,
    .systemMenu = false,
    .style = ui::FormStyle::StayOnTop,
    .clientWidth = kReplyWidth,
    // A new window's height: the list sizes the window to its lines before it is shown.
    .clientHeight = 210,
    .controls = kReplyControls,
};
const ui::FormRegistration kReplyRegistered(kReplyForm);

constexpr ui::ControlSpec kFarewellControls[] = {
    {ui::Bind<&Tgoodbye::Button1>, "Button1", "", {8, 8, 100, 25}, "バイバイ"},
    {ui::Bind<&Tgoodbye::Button2>, "Button2", "", {116, 8, 152, 25}, "まだやる事があった"},
};

constexpr ui::FormSpec kFarewellForm{
    .className = "Tgoodbye",
    .name = "goodbye",
    .caption = "別れのあいさつ",
    .border = ui::BorderStyle::ToolWindow,
    .systemMenu = false,
    .style = ui::FormStyle::StayOnTop,
    .clientWidth = 276,
    .clientHeight = 41,
    .controls = kFarewellControls,
};
const ui::FormRegistration kFarewellRegistered(kFarewellForm);

}  // namespace

// ---- The paged message

Tnxttalk::Tnxttalk(ui::Component* owner) : ui::Form(owner) {
  nxttalk = this;
  ui::BuildForm(*this, kPagerForm);
  // A click only asks to close. CloseQuery turns the page and refuses the close while pages
  // remain.
  Panel1->OnClick = [this](ui::Component*) { Close(); };

  OnCloseQuery = [this](ui::Component*, bool& canClose) { CloseQuery(canClose); };
  OnClose = [this](ui::Component*, ui::CloseAction& action) {
    action = ui::CloseAction::Free;
    // The check leaves the global alone when a newer popup has already entered itself there.
    if (nxttalk == this) nxttalk = nullptr;
  };
}

Tnxttalk::~Tnxttalk() {
  if (nxttalk == this) nxttalk = nullptr;
}

void Tnxttalk::ShowPages(ui::Point pos, const std::vector<std::string>& pages, ui::Control& target) {
  // Copying stops at 100 pages, so the empty text that ends the list still fits: with a full list
  // n is 100, the last index of the 101 entries.
  std::size_t n = 0;
  while (n < pages.size() && n < kMaxPages && !pages[n].empty()) {
    PageTexts[n] = pages[n];
    ++n;
  }
  PageTexts[n].clear();
  PageTarget = &target;
  target.SetText(PageTexts[0]);
  PageIndex = 1;
  SetLeft(pos.x);
  SetTop(pos.y);
  ShowModal();
}

// Each close request shows the next page and then looks one further. With pages A, B and C,
// ShowPages puts up A and sets the index to 1. The first click shows B, and because C follows the
// popup stays. The second click shows C, finds the empty entry at index 3 and lets the popup
// close, leaving C in the target.
void Tnxttalk::CloseQuery(bool& canClose) {
  // The program is ending: the popup goes whatever page it shows.
  if (ui::Application().Terminated()) return;
  if (PageTarget) PageTarget->SetText(PageTexts[PageIndex]);
  if (PageIndex < kMaxPages) ++PageIndex;
  canClose = PageTexts[PageIndex].empty();
}

void Tnxttalk::SetBlinkingMarker(bool on) { Panel1->SetCaption(on ? kMarker : ""); }

// ---- The reply list

Thenji::Thenji(ui::Component* owner) : ui::Form(owner) {
  henji = this;
  ui::BuildForm(*this, kReplyForm);
  // The window's frame is the list's border: its height then holds every line up to five.
  ListBox1->SetBorderStyle(ui::BorderStyle::None);
  ListBox1->Font().SetSize(ReplyFontSize(true));
  // These lines stand only until SetupList clears the list at the start of a run.
  for (const std::string& line : kYesNo) ListBox1->Items().Add(line);
  // A click on a line is the answer: CloseQuery reads the selected line when this asks to close.
  ListBox1->OnClick = [this](ui::Component*) { Close(); };

  // The caption depends on mode_, so SetupList has to run before the window is shown, as Run does.
  OnShow = [this](ui::Component*) {
    SetCaption(ReplyCaptionFor(mode_, Caption()));
    SetActiveControl(CheckBox1);
  };
  OnDeactivate = [this](ui::Component*) { LostFocus(); };
  OnCloseQuery = [this](ui::Component*, bool& canClose) { CloseQuery(canClose); };
  OnClose = [this](ui::Component*, ui::CloseAction& action) {
    action = ui::CloseAction::Free;
    if (henji == this) henji = nullptr;
  };
}

Thenji::~Thenji() {
  if (henji == this) henji = nullptr;
}

// Serves both the first question, before the window is shown, and a follow-up that refills the
// open window. Lines are taken up to the first empty one.
void Thenji::SetupList(std::uint16_t mode, bool large, const std::vector<std::string>& choices) {
  mode_ = mode;
  ListBox1->Clear();
  ListBox1->Font().SetSize(ReplyFontSize(large));
  for (const std::string& line : choices) {
    if (line.empty()) break;
    ListBox1->Items().Add(line);
  }
  // Without this an earlier selection could pass for an answer to the new question, since
  // CloseQuery accepts an index from 0 up.
  ListBox1->SetItemIndex(-1);
  if (Visible()) CheckBox1->SetFocus();
  // Comes last because the height is worked out from the line count and the item height, which the
  // new lines and the font size settle.
  SetClientHeight(ReplyListHeight(ListBox1->Count(), ListBox1->ItemHeight(), large));
}

int Thenji::ChosenIndex() const { return chosen_; }

// The text is looked up in the list as it stands now, so a follow-up must read it before SetupList
// replaces the lines. No choice gives an empty string.
std::string Thenji::ChosenText() const {
  return chosen_ >= 0 && chosen_ < ListBox1->Count() ? ListBox1->Items()[chosen_] : std::string();
}

int Thenji::Run(std::uint16_t mode, ui::Point pos, const std::vector<std::string>& choices, bool large) {
  SetupList(mode, large, choices);
  SetLeft(pos.x);
  SetTop(pos.y);
  // The dialog must outlive this call: chosen_ here and result_ in ChooseResult are read after the
  // close that asks for its freeing.
  ShowModal();
  return chosen_;
}

int Thenji::Choose(std::uint16_t mode, ui::Point pos, const std::vector<std::string>& choices, bool large) {
  return Run(mode, pos, choices, large);
}

std::int32_t Thenji::ChooseResult(std::uint16_t mode, ui::Point pos, const std::vector<std::string>& choices,
                                  bool large) {
  Run(mode, pos, choices, large);
  return result_;
}

void Thenji::CloseQuery(bool& canClose) {
  // Leaves chosen_ untouched, so the -1 set by LostFocus reaches the caller.
  if (leaving_ || ui::Application().Terminated()) return;
  // There is no close box: an answer must be chosen.
  chosen_ = ListBox1->ItemIndex();
  if (chosen_ < 0) {
    canClose = false;
    return;
  }
  // A follow-up that asks the next question keeps the dialog open with its new lines.
  if (RunReplyFollowUp(*this)) {
    chosen_ = -1;
    canClose = false;
  }
}

void Thenji::LostFocus() {
  // The wife's present list goes when the player turns away from it.
  if (mode_ != 200) return;
  // With the mode at 0, a further loss of focus during the close returns at the check above.
  // leaving_ must be set before Close, or CloseQuery would refuse to close without a selection.
  mode_ = 0;
  leaving_ = true;
  chosen_ = -1;
  Close();
}

void Thenji::SetMarker(bool on) { SetCaption(MarkedCaption(Caption(), on)); }

// ---- The farewell

Tgoodbye::Tgoodbye(ui::Component* owner) : ui::Form(owner) {
  goodbye = this;
  ui::BuildForm(*this, kFarewellForm);
  Button1->OnClick = [this](ui::Component*) { Leave(); };
  Button2->OnClick = [this](ui::Component*) { Close(); };

  OnClose = [this](ui::Component*, ui::CloseAction& action) {
    action = ui::CloseAction::Free;
    Closing();
  };
}

Tgoodbye::~Tgoodbye() {
  if (goodbye == this) goodbye = nullptr;
}

// A form at top 100 with height 400 and a popup 60 high give 100 + 400 - 60 - 52 = 388, so the
// popup ends at 448, 52 above the form's edge at 500.
void Tgoodbye::PlaceUnder(ui::Form& form) {
  OwnerForm = &form;
  SetTop(std::max(0, form.Top() + form.Height() - Height() - kFarewellRise));
  SetLeft(form.Left() + form.Width() / 2 - Width() / 2);
}

void Tgoodbye::PlaceAt(ui::Form& form, ui::Point p) {
  OwnerForm = &form;
  SetLeft(p.x);
  SetTop(p.y);
  KeepFormOnScreen(*this);
}

// The form's pointer is copied first because Close asks for this popup's freeing. The popup closes
// before the form so that Closing still finds the form there to enable it.
void Tgoodbye::Leave() {
  ui::Form* owner = OwnerForm;
  Close();
  if (owner) owner->Close();
}

// Undoes what ShowFarewell did to the counter's form. Both buttons come through here by way of
// OnClose, so staying also clears the farewell line.
void Tgoodbye::Closing() {
  if (OwnerForm) {
    OwnerForm->SetEnabled(true);
    if (auto* memo = dynamic_cast<ui::Memo*>(OwnerForm->FindComponent("memo1"))) memo->Clear();
  }
  if (goodbye == this) goodbye = nullptr;
}

void TFM_map::ShowFarewell(ui::Form& form, std::uint8_t place) {
  // Asked for once and kept, since every call draws a random number.
  const FarewellPlan plan = PlanFarewell(place);
  auto* memo = dynamic_cast<ui::Memo*>(form.FindComponent("memo1"));
  if (memo) memo->SetText(plan.line);
  auto* popup = new Tgoodbye(PopupOwner());
  popup->Button1->SetCaption(plan.leave);
  popup->Button2->SetCaption(plan.stay);
  if (plan.reminder && memo) popup->PlaceAt(form, ControlBottomLeft(*memo));
  else popup->PlaceUnder(form);
  // Show does not wait for an answer, so the disabled form is what keeps the player from using the
  // counter until Closing enables it again.
  form.SetEnabled(false);
  popup->Show();
}

// ---- The holders

void Tfm_nxttalk::ShowPagesAt(ui::Point pos, const std::vector<std::string>& pages, ui::Control& target) {
  auto* popup = new Tnxttalk(PopupOwner());
  popup->SetWidth(target.Width());
  popup->ShowPages(pos, pages, target);
}

void Tfm_nxttalk::ShowPagesOver(const std::vector<std::string>& pages, ui::Control& target) {
  ShowPagesAt(ControlBottomLeft(target), pages, target);
}

void Tfm_nxttalk::ShowPagesBeside(const std::vector<std::string>& pages, ui::Control& target) {
  // Made before the position is worked out, because its height enters into it. With the target's
  // bottom-left corner at (100, 300), a width of 200 and a popup 22 high, the popup stands at
  // (298, 280), overlapping the corner by 2 pixels each way.
  auto* popup = new Tnxttalk(PopupOwner());
  const ui::Point corner = ControlBottomLeft(target);
  const ui::Point pos{corner.x + target.Width() - 2, corner.y - popup->Height() + 2};
  popup->ShowPages(pos, pages, target);
}

void Tfm_henji::ShowChoiceAt(std::uint16_t mode, ui::Point pos, const std::vector<std::string>& choices,
                             bool large) {
  (new Thenji(PopupOwner()))->Choose(mode, pos, choices, large);
}

int Tfm_henji::Choose(std::uint16_t mode, ui::Point pos, const std::vector<std::string>& choices, bool large) {
  return (new Thenji(PopupOwner()))->Choose(mode, pos, choices, large);
}

std::int32_t Tfm_henji::ChooseResult(std::uint16_t mode, ui::Point pos, const std::vector<std::string>& choices,
                                     bool large) {
  return (new Thenji(PopupOwner()))->ChooseResult(mode, pos, choices, large);
}

bool Tfm_henji::AskYesNoUnder(ui::Control& control) {
  auto* dialog = new Thenji(PopupOwner());
  dialog->SetWidth(control.Width());
  // A dialog that ends without a choice returns -1, which counts as いいえ.
  return dialog->Choose(0, ControlBottomLeft(control), kYesNo, true) == 0;
}

bool Tfm_henji::AskYesNo(ui::ListBox& list) {
  ui::Point at = ListItemScreenPoint(list);
  at.x -= kReplyOffset;
  return Choose(0, at, kYesNo, true) == 0;
}

// ---- The town's windows

TownWindows::TownWindows() {
  town_windows = this;
  // Registered before the controller is made, so that the hooks are in place while its constructor
  // runs.
  registered_ = std::make_unique<ScopedTownHooks>(*this);
  map_ = std::make_unique<TFM_map>(this);
  fm_map = map_.get();
}

TownWindows::~TownWindows() {
  // The controller goes first, while the hooks and the timer still exist. reset empties map_
  // before deleting, so the timer's check finds no controller from then on.
  map_.reset();
  registered_.reset();
  timer_.reset();
  if (town_windows == this) town_windows = nullptr;
}

void TownWindows::EnableBlinkTimer(bool on) {
  // Dropping the old timer first means that switching on twice leaves one timer, with its 500 ms
  // starting afresh.
  timer_.reset();
  if (!on) return;
  timer_ = std::make_unique<ui::Timer>(nullptr);
  timer_->SetInterval(500);
  timer_->OnTimer = [this](ui::Component*) {
    if (map_) map_->BlinkTimerTick();
  };
}

void TownWindows::SetMarkers(bool on) {
  if (henji) henji->SetMarker(on);
  if (nxttalk) nxttalk->SetBlinkingMarker(on);
}
