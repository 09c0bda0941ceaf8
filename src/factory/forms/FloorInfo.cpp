/*
 * Shows the floor day's messages in one small window, reused from message to message, and moves
 * the day on when that window is closed. ShowMode pauses the day, fills the window for the given
 * mode through Layout and PlaceOverFloor and shows it; the buttons then act on the day or close
 * the window. Closing runs the step that belongs to the mode just closed and can refuse the close
 * by showing a follow-up message instead. The shared state is mode_, where 0 means no message is
 * pending, and the day is reached through korvat.
 */
#include "factory/forms/FloorInfo.h"

#include "core/forms/FormProcedures.h"
#include "factory/FloorDay.h"
#include "factory/forms/Floor.h"
#include "factory/forms/FloorDay.h"
#include "factory/forms/FloorPanels.h"
#include "factory/forms/TrialConditions.h"
#include "ui/Button.h"
#include "ui/FormLayout.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/StdControls.h"

Tjoho* joho = nullptr;

namespace dr = day_rules;

namespace {

constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 25;
constexpr int kOff = -100;

constexpr ui::ControlSpec kJohoControls[] = {
    {ui::Bind<&Tjoho::Panel1>, "Panel1", "", {8, 6, 264, 26}, "", 0,
     {.bold = true, .bevelOuter = ui::PanelBevel::Lowered}},
    {ui::Bind<&Tjoho::Button1>, "Button1", "", {11, 38, kButtonWidth, kButtonHeight}, "", 0, {.hidden = true}},
    {ui::Bind<&Tjoho::Button2>, "Button2", "", {99, 38, kButtonWidth, kButtonHeight}, "", 0, {.hidden = true}},
    {ui::Bind<&Tjoho::Button3>, "Button3", "", {188, 38, kButtonWidth, kButtonHeight}, "", 0, {.hidden = true}},
    {ui::Bind<&Tjoho::GroupBox1>, "GroupBox1", "", {108, 38, 164, 60}, "セッティング"},
    {ui::Bind<&Tjoho::Button4>, "Button4", "GroupBox1", {8, 24, 70, 25}, "ロボット"},
    {ui::Bind<&Tjoho::Button5>, "Button5", "GroupBox1", {86, 24, 70, 25}, "製本機"},
};

constexpr ui::FormSpec kJohoForm{
    .className = "Tjoho",
    .name = "joho",
    .caption = "情報",
    .border = ui::BorderStyle::ToolWindow,
    .style = ui::FormStyle::StayOnTop,
    .clientWidth = 280,
    .clientHeight = 110,
    .controls = kJohoControls,
};
const ui::FormRegistration kJohoRegistered(kJohoForm);

void Place(ui::Button* b, const JohoButton& button) {
  b->SetCaption(button.caption);
  b->SetBounds(button.left, button.top, kButtonWidth, kButtonHeight);
  // A button the layout leaves out has its left edge at kOff; it is hidden as well as moved away.
  b->SetVisible(button.left != kOff);
}

TFloorDayRun* Run() { return korvat ? &korvat->Day() : nullptr; }

}  // namespace

Tjoho::Tjoho(ui::Component* owner) : ui::Form(owner) {
  joho = this;
  // BuildForm fills the control pointers, which are null until then, so it has to run before the
  // handlers are attached.
  ui::BuildForm(*this, kJohoForm);
  Button1->OnClick = [this](ui::Component*) { FirstClick(); };
  Button2->OnClick = [this](ui::Component*) { SecondClick(); };
  Button3->OnClick = [this](ui::Component*) { ThirdClick(); };
  Button4->OnClick = [](ui::Component*) {
    if (TFloorDayRun* run = Run()) run->ProgramModeOn();
  };
  // The machine settings over the floor; the line is rebuilt for them afterwards.
  Button5->OnClick = [](ui::Component*) {
    if (korvat) korvat->Panels().OpenMachineSettings();
  };
  OnCloseQuery = [this](ui::Component*, bool& canClose) { canClose = mode_ != dr::kRedo; };
  OnClose = [this](ui::Component*, ui::CloseAction& action) { Closing(action); };
}

Tjoho::~Tjoho() {
  if (joho == this) joho = nullptr;
}

void Tjoho::ShowMode(int m) {
  TFloorDayRun* run = Run();
  if (!run) return;
  if (m == dr::kBreak || m == dr::kBreakOver) run->EnableSkipBreak(false);
  // The redo question remembers the message it covers so that ThirdClick can bring it back. Asking
  // again while the question is up keeps the first memory, since mode_ is already kRedo then.
  if (m == dr::kRedo && Visible() && mode_ != 0 && mode_ != dr::kRedo) previous_ = mode_;
  if (m != dr::kRedo) previous_ = 0;
  if (m == dr::kMorning) morning_ = MorningText(run->Day().ClockHour, run->Day().ClockMinute);
  if (m == dr::kBreak) breakHour_ = run->Day().ClockHour;
  mode_ = m;
  // Also lifts the lock that the trial popup puts on the floor below: its OnDone comes back here
  // with kMorning, and since warned_ is true by then, this second pass shows the message itself.
  korvat->SetEnabled(true);
  // On showing: a running loop pauses; a break's end unlocks editing, time up ends the day.
  run->Day().RequestPause();
  Layout();
  PlaceOverFloor();
  if (m == dr::kBreakOver) run->SetWorkTime(true);
  if (m == dr::kTimeUp) run->Day().Ended = true;
  bool noTouch = false, cat = false;
  if (m == dr::kMorning && !warned_ && run->NeedTrialWarning(noTouch, cat)) {
    warned_ = true;
    if (!howto_) {
      howto_ = new Ttrhowto(this);
      howto_->OnDone = [this] { ShowMode(dr::kMorning); };
    }
    howto_->ShowConditions(noTouch, cat);
    howto_->SetTop(korvat->Top() + 170);
    howto_->SetLeft(korvat->Left() + (korvat->Width() - howto_->Width()) / 2);
    korvat->SetEnabled(false);
    // Out of the way until the popup is closed.
    SetTop(-Height() - 200);
  }
  if (!Visible()) Show();
}

void Tjoho::PlaceOverFloor() {
  TFloorDayRun* run = Run();
  if (!run) return;
  // The window is moved off the screen rather than hidden, so the pending message and its mode_
  // outlast program mode. Another call after the mode has ended brings it back into view.
  if (run->ProgramModeActive() && mode_ != dr::kRedo)
    SetTop(-200);
  else
    SetTop(korvat->Top() + (mode_ == dr::kMorning ? 170 : 200));
  SetLeft(korvat->Left() + (korvat->Width() - Width()) / 2);
}

void Tjoho::Layout() {
  TFloorDayRun* run = Run();
  const bool beforeStart = run && run->Day().DayState == dr::kBeforeStart;
  const JohoLayout l = JohoModeLayout(mode_, morning_, breakHour_, beforeStart);
  Panel1->SetCaption(l.message);
  Place(Button1, l.first);
  Place(Button2, l.second);
  Place(Button3, l.third);
  GroupBox1->SetVisible(l.settingGroup);
  SetHeight(l.height);
}

void Tjoho::FirstClick() {
  TFloorDayRun* run = Run();
  if (run && (mode_ == dr::kTimeUp || mode_ == dr::kRedo || mode_ == dr::kTrialFailed)) {
    run->EndOrRestart(false);
    return;
  }
  Close();
}

void Tjoho::SecondClick() {
  TFloorDayRun* run = Run();
  if (!run) return;
  if (mode_ == dr::kTimeUp || mode_ == dr::kRedo || mode_ == dr::kTrialFailed) {
    // OnCloseQuery refuses to close while mode_ is kRedo, so the mode changes first. Closing then
    // takes the kTimeUp branch and shuts the floor too.
    mode_ = dr::kTimeUp;
    run->EndOrRestart(true);
    Close();
    return;
  }
  run->ProgramModeOn();
}

void Tjoho::ThirdClick() {
  if (mode_ == dr::kRedo) {
    if (previous_ != 0) {
      const int back = previous_;
      previous_ = 0;
      ShowMode(back);
    } else {
      // Cancelling the redo leaves the floor paused, as the player left it.
      Dismiss();
    }
    return;
  }
  Close();
}

void Tjoho::Dismiss() {
  mode_ = 0;
  Hide();
}

void Tjoho::Closing(ui::CloseAction& action) {
  TFloorDayRun* run = Run();
  const int m = mode_;
  // Cleared before the switch, because stay() sets the follow-up mode through ShowMode and that
  // value has to last.
  mode_ = 0;
  if (!run) return;
  auto stay = [&](int next) {
    action = ui::CloseAction::None;
    ShowMode(next);
  };
  switch (m) {
    case dr::kMorning:
      warned_ = false;
      if (run->CheckDeadline()) stay(dr::kTimeUp);
      break;
    case dr::kBreak:
      run->SetWorkTime(false);
      run->Resume();
      break;
    case dr::kBreakOver:
      // A day that ended by the time the break is over must not resume; it goes on to the time-up
      // message.
      if (run->Day().Ended) {
        run->Day().DayState = dr::kEndedWithoutResults;
        stay(dr::kTimeUp);
      } else {
        run->Resume();
      }
      break;
    case dr::kAllDoneMessage:
      if (!run->CheckTrialClear()) {
        stay(dr::kTrialFailed);
      } else {
        Hide();
        korvat->Close();
      }
      break;
    case dr::kTimeUp:
    case dr::kTrialFailed:
      Hide();
      korvat->Close();
      break;
    default:
      break;
  }
}
