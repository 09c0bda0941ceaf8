/*
 * Carries the hero from the office through the night to the next morning. SleepCommand runs the
 * checks, prepares the floor before a working day and opens the bedroom; its timer advances a
 * shown clock to the wake time, then clicks page through the texts, and closing the form opens the
 * factory or the holiday's hub. The night's plan is shared by reference between these steps, so it
 * must be made before the form is built. The hook classes at the end let the day cycle, the town
 * and the floor reach the office, and InstallDayCycle connects them.
 */
#include "core/forms/Bedroom.h"

#include <algorithm>

#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/OfficeHooks.h"
#include "core/Procedures.h"
#include "core/forms/FormProcedures.h"
#include "core/forms/MachineDesk.h"
#include "core/forms/OfficeHub.h"
#include "factory/DayCycle.h"
#include "factory/FloorRobot.h"
#include "factory/OrderBook.h"
#include "factory/RobotRecords.h"
#include "factory/forms/Floor.h"
#include "factory/forms/FloorDay.h"
#include "factory/forms/FloorPreparation.h"
#include "town/TownHooks.h"
#include "town/TownMap.h"
#include "town/forms/TalkPopups.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/FormLayout.h"
#include "ui/StdControls.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Timer.h"
#include "ui/platform/Dialogs.h"

namespace {

constexpr ui::ControlSpec kBfsagyoControls[] = {
    {ui::Bind<&Tbfsagyo::Label1>, "Label1", "", {24, 16}, "まだ時間がありますが"},
    {ui::Bind<&Tbfsagyo::Label2>, "Label2", "", {24, 40}, " 製本機をメンテナンスしますか？"},
    {ui::Bind<&Tbfsagyo::Button1>, "Button1", "", {16, 76, 96, 25}, "する", 1},
    {ui::Bind<&Tbfsagyo::Button2>, "Button2", "", {120, 76, 96, 25}, "自動でする", 2},
    {ui::Bind<&Tbfsagyo::Button3>, "Button3", "", {16, 108, 96, 25}, "このまま明日へ", 3},
    {ui::Bind<&Tbfsagyo::Button4>, "Button4", "", {120, 108, 96, 25}, "キャンセル", 4},
};
constexpr ui::FormSpec kBfsagyoForm{
    .className = "Tbfsagyo",
    .name = "bfsagyo",
    .caption = "確認",
    .border = ui::BorderStyle::Dialog,
    .clientWidth = 232,
    .clientHeight = 148,
    .controls = kBfsagyoControls,
};
const ui::FormRegistration kBfsagyoRegistered(kBfsagyoForm);

constexpr ui::ControlSpec kBedroomControls[] = {
    {ui::Bind<&Tbedroom::PanelT>, "PanelT", "", {96, 16, 128, 33}, "", 0,
     {.color = ui::clBlack, .fontColor = ui::clYellow, .fontHeight = 21, .bold = true}},
    {ui::Bind<&Tbedroom::Label1>, "Label1", "", {24, 72, 272, 40}, "", 0, {.fontHeight = 21, .bold = true}},
    {ui::Bind<&Tbedroom::PanelNX>, "PanelNX", "", {272, 120, 33, 25}, "▼", 0,
     {.color = ui::clBlack, .fontColor = ui::clAqua, .fontHeight = 16, .hidden = true, .cursor = ui::crHandPoint}},
    {ui::Bind<&Tbedroom::Timer1>, "Timer1", "", {}, nullptr, 0, {.disabled = true}},
};
constexpr ui::FormSpec kBedroomForm{
    .className = "Tbedroom",
    .name = "bedroom",
    .caption = "ベッドルーム",
    .border = ui::BorderStyle::Single,
    .clientWidth = 320,
    .clientHeight = 160,
    .controls = kBedroomControls,
};
const ui::FormRegistration kBedroomRegistered(kBedroomForm);

// The open bedroom, or nullptr. It does not own the form, so both the close handler and the
// destructor clear it.
Tbedroom* g_bedroom = nullptr;

void OpenFactory(int hour, int minute) {
  if (!korvat) return;
  korvat->Day().Open(hour, minute);
}

// The bedroom's wake-up: the floor two hours later, or the holiday's hub one hour later.
void WakeUp(TNight& night) {
  night.AddSleepBalance();
  if (night.Workday) {
    // The wake hour counts on from the evening before, so 30 is 6:00 and the floor opens at 30 -
    // 22 = 8.
    OpenFactory(night.WakeHour - 22, night.WakeMinute);
    return;
  }
  // Here a wake hour of 32, which is 8:00, starts the holiday at 32 - 23 = 9.
  NextDay(0, night.WakeHour - 23, night.WakeMinute);
  if (smenu) {
    smenu->Show();
    smenu->SaveOrRestoreSubforms(1);
  }
}

void GoToBedNow() {
  // The form's constructor takes its texts from the night, so the plan has to exist before the
  // form does.
  Night().PlanSleep(IsTomorrowWorkday());
  // Owned by the application: the hub hides while the hero sleeps.
  g_bedroom = new Tbedroom(&ui::Application(), Night());
  g_bedroom->Show();
}

// True when the hero stays in the office.
bool BeforeWorkCheck() {
  if (!DayCycle().NeedsMaintenance()) return false;
  if (Settings.AskMaintenance) {
    Tbfsagyo question(&ui::Application());
    CenterForm(question);
    // 1 opens the machine settings and 4 cancels, and both keep him in the office; 2 resets the
    // maintenance and goes on, and 3 goes on with the machines as they are.
    switch (question.ShowModal()) {
      case 1:
        OfficeHookList().Each([](OfficeHooks& h) { h.OpenMachineForm(); });
        return true;
      case 2:
        DayCycle().ResetMaintenance();
        return false;
      case 4:
        return true;
      default:
        return false;
    }
  }
  // Reached only when the question is switched off. With the automatic setting off as well, the
  // need for maintenance simply stays and he goes to work.
  if (Settings.AutoMaintenance) DayCycle().ResetMaintenance();
  return false;
}

const char* FloorCaption(int kind) {
  switch (kind) {
    case 2: return "貼綴工場";
    case 3: return "糸綴工場";
    default: return "中綴工場";
  }
}

void PrepareFactory() {
  Tjb_chu* order = all_chu ? all_chu->Current() : nullptr;
  if (!korvat || !order) return;
  if (TrialStage == 0 && town_windows) town_windows->EnableBlinkTimer(false);
  // The night is planned and the hub hidden only once the floor has accepted the order and the
  // target time.
  if (!PrepareFloor(*korvat, *order, all_chu->TargetHour, all_chu->TargetMinute)) return;
  GoToBedNow();
  if (smenu) smenu->Hide();
}

void GoToWork() {
  Tjb_chu* order = all_chu ? all_chu->Current() : nullptr;
  if (korvat && order) korvat->SetCaption(FloorCaption(order->Kind));
  if (smenu) smenu->SaveOrRestoreSubforms(0);
  PrepareFactory();
}

void ConfirmIdleRobots() {
  // The question appears only when robots are idle and the warning is switched on; otherwise
  // control goes straight on to the maintenance check.
  if (RobotsIdle() && Settings.WarnIdleRobots == 1 &&
      ui::MessageDlg(kMsgIdleRobots, ui::MsgType::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes)
    return;
  if (BeforeWorkCheck()) return;
  GoToWork();
}

// Before a holiday only maintenance is asked about and no floor is prepared. Before a working day
// the checks run in a fixed order: a refusal, unattached items, idle robots, maintenance. Each can
// end the command and leave him in the office, so GoToWork, which starts changing the windows,
// comes last.
void SleepCommand() {
  if (!IsTomorrowWorkday()) {
    if (BeforeWorkCheck()) return;
    if (smenu) smenu->SaveOrRestoreSubforms(0);
    GoToBedNow();
    if (smenu) smenu->Hide();
    return;
  }
  const std::string refusal = WorkRefusal();
  if (!refusal.empty()) {
    ui::MessageDlg(refusal, ui::MsgType::Information, ui::MsgButtons::Ok);
    return;
  }
  if (ItemsUnattached() && Settings.WarnUnattached == 1 &&
      ui::MessageDlg(kMsgUnattached, ui::MsgType::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes)
    return;
  ConfirmIdleRobots();
}

// The office as the day cycle, the set-up and the floor see it.
class TDayOffice : public OfficeHooks, public DayCycleHooks {
 public:
  // OfficeHooks.
  void GoToBed() override { SleepCommand(); }
  // The free function takes the opposite flag. Without the :: the name would find this override
  // and call itself.
  void UpdateOrderValues(bool newGame) override { ::UpdateOrderValues(!newGame); }
  void OrdersCaption() override {
    if (smenu && smenu->GroupBox2) smenu->GroupBox2->SetCaption(OrdersCaptionText());
  }

  // DayCycleHooks.
  void StartNewDay(bool full) override {
    if (fm_map) fm_map->StartNewDay(full);
  }
  void ClearCurrentOrder() override {
    if (all_chu) all_chu->ClearCurrentOrder();
  }
  void RobotsChanged() override {
    if (smenu) smenu->ShowRobotIcons(0);
  }
  // The machine settings.
  bool NeedsMaintenance() override { return mashin && mashin->NeedsMaintenance(); }
  void ResetMaintenance() override {
    if (mashin) mashin->ResetMaintenance();
  }
  void AddWear(int kind) override {
    if (mashin) mashin->AddWear(kind);
  }
  void ShowConcentration() override {
    if (mashin) mashin->ShowConcentration();
  }

};

// The office's side of the floor's day end.
class TFloorEnd : public NeutralFloorDayHooks {
 public:
  void EndFactoryDay(int completed) override {
    // The day ends at the floor's own clock; 17:00 stands in when there is no floor.
    const int hour = korvat ? korvat->Day().Day().ClockHour : 17;
    const int minute = korvat ? korvat->Day().Day().ClockMinute : 0;
    ::EndFactoryDay(completed, hour, minute);
  }
  void ShowOffice() override {
    if (!smenu) return;
    // Counterpart of PrepareFactory, which stops this timer before the floor is prepared.
    if (town_windows) town_windows->EnableBlinkTimer(true);
    smenu->Show();
    smenu->SaveOrRestoreSubforms(1);
  }
  std::string CheckBonus() override { return smenu ? smenu->CheckBonus() : std::string(); }
  void DrawDailyCondition(bool petCrossed) override { ::DrawDailyCondition(petCrossed); }
  void RefreshItemLists() override {
    OfficeHookList().Each([](OfficeHooks& h) { h.RefreshItemLists(); });
  }
  void KeepPrograms(const std::vector<std::unique_ptr<TPatDt>>& robots) override {
    for (const auto& r : robots) KeptPrograms().Keep(*r);
  }
  void DropPrograms() override { KeptPrograms().FreeRobotPrograms(); }
  void TryVisit() override {
    if (smenu && smenu->MachineDesk()) smenu->MachineDesk()->TryVisit();
  }
};

// The town's clock reaching the end of the machines' untouched job.
class TMachineJobs : public TownHooks {
 public:
  // The :: selects the free function; the plain name would recurse into this override.
  void ClearMachineJobs() override { ::ClearMachineJobs(); }
};

// Declared before g_registered, so that at program exit the registration is destroyed before the
// object it refers to.
std::unique_ptr<TDayOffice> g_office;
TMachineJobs g_machineJobs;
std::unique_ptr<ScopedTownHooks> g_townRegistered;
TFloorEnd g_floorEnd;
std::unique_ptr<ScopedOfficeHooks> g_registered;

}  // namespace

Tbfsagyo::Tbfsagyo(ui::Component* owner) : ui::Form(owner) {
  ui::BuildForm(*this, kBfsagyoForm);
  // These results are the case numbers in BeforeWorkCheck; change both together.
  Button1->SetModalResult(1);
  Button2->SetModalResult(2);
  Button3->SetModalResult(3);
  Button4->SetModalResult(4);
}

Tbedroom::Tbedroom(ui::Component* owner, TNight& night) : ui::Form(owner), night_(night) {
  ui::BuildForm(*this, kBedroomForm);
  CenterForm(*this);
  // The clock starts at 22:00 or at the present time rounded up to a full hour, whichever is
  // later: 23:20 starts at 24, 21:30 at 22.
  ShownHour = std::max<int>(22, GameState.Hour + (GameState.Minute != 0 ? 1 : 0));
  ShownMinute = 0;
  Texts = WakeTexts(night_);
  Label1->SetCaption("");
  ShowTime();
  PanelNX->OnClick = [this](ui::Component*) { NextClick(); };
  Label1->OnClick = [this](ui::Component*) {
    // While he sleeps a click on the label does nothing; the hidden PanelNX needs no such test
    // here.
    if (awake_) NextClick();
  };
  Timer1->SetInterval(kBedroomTickMs);
  Timer1->OnTimer = [this](ui::Component*) { Tick(); };
  // Refuses every close until NextClick sets MayClose, so the night cannot be skipped by closing
  // the window.
  OnCloseQuery = [this](ui::Component*, bool& canClose) { canClose = MayClose; };
  OnClose = [this](ui::Component*, ui::CloseAction& action) {
    action = ui::CloseAction::Free;
    // Cleared before WakeUp, so that OpenBedroom() no longer returns this form while the next
    // screen opens.
    if (g_bedroom == this) g_bedroom = nullptr;
    WakeUp(night_);
  };
  // The layout leaves the timer disabled; it starts once the texts and handlers are in place.
  Timer1->SetEnabled(true);
}

Tbedroom::~Tbedroom() {
  if (g_bedroom == this) g_bedroom = nullptr;
}

void Tbedroom::ShowTime() { PanelT->SetCaption(ClockText(static_cast<std::uint16_t>(ShownHour), static_cast<std::uint16_t>(ShownMinute))); }

void Tbedroom::Tick() {
  ++Ticks;
  // A tick is ten shown minutes, so the text changes sides every two shown hours: tick 12 puts it
  // left, tick 24 right.
  if (Ticks % 12 == 0) Label1->SetCaption((Ticks / 12) % 2 ? "ZZ…      " : "        ZZ…");
  ShownMinute += 10;
  if (ShownMinute >= 60) {
    ShownMinute -= 60;
    ++ShownHour;
  }
  // Reached or passed: a tick past the wake time still wakes him, at the wake time.
  if (ShownHour * 60 + ShownMinute >= night_.WakeHour * 60 + night_.WakeMinute) {
    ShownHour = night_.WakeHour;
    ShownMinute = night_.WakeMinute;
    Wake();
  }
  // Also runs on the waking tick, after the clock was set back to the exact wake time.
  ShowTime();
}

void Tbedroom::Wake() {
  Timer1->SetEnabled(false);
  awake_ = true;
  Label1->Font().SetSize(12);
  NextText = 0;
  // The first text appears on waking, so NextText already points at the second when the first
  // click comes.
  Label1->SetCaption(Texts.empty() ? std::string() : Texts[NextText++]);
  PanelNX->Show();
}

void Tbedroom::NextClick() {
  if (!awake_) return;
  if (NextText < Texts.size()) {
    Label1->SetCaption(Texts[NextText++]);
    // The offer of more sleep comes together with the last text, and only on a holiday when he is
    // not rested and has not slept a second time.
    if (NextText == Texts.size() && !night_.Workday && !night_.Rested && !SecondSleepDone) {
      ui::Point at = PanelNX->ClientToScreen({0, 0});
      at.x -= 165;
      // Answer 0 is the first choice, "はい". Without the town's windows 1 is assumed, which closes
      // the bedroom as "いいえ" does.
      const int choice = town_windows ? town_windows->Reply.Choose(0, at, {"はい", "いいえ"}, false) : 1;
      if (choice == 0) {
        SecondSleep();
        return;
      }
      MayClose = true;
      Close();
    }
    return;
  }
  if (!night_.Workday && !(SecondSleepDone || night_.Rested)) {
    ui::ShowMessage(kMsgHolidayChoice);
    return;
  }
  MayClose = true;
  Close();
}

void Tbedroom::SecondSleep() {
  // The night itself decides whether more sleep is possible; on a refusal the form stays awake and
  // unchanged.
  if (!night_.SecondSleep()) {
    ui::ShowMessage(kMsgSecondSleep);
    return;
  }
  SecondSleepDone = true;
  // Puts the same form back to sleep: label clicks are ignored again, the texts are taken anew
  // from the changed night, and the clock runs on from the time it shows until Tick reaches the
  // wake time.
  awake_ = false;
  PanelNX->Hide();
  Texts = WakeTexts(night_);
  NextText = 0;
  Label1->Font().SetSize(16);
  Label1->SetCaption("");
  Timer1->SetEnabled(true);
}

// May be called repeatedly: the floor's hooks are attached on each call, the office and town
// registrations are made only once.
void InstallDayCycle() {
  // A new run of the program has a new floor: it gets the office's end of the day too.
  if (korvat) korvat->Day().AttachHooks(g_floorEnd);
  if (g_office) return;
  g_office = std::make_unique<TDayOffice>();
  g_registered = std::make_unique<ScopedOfficeHooks>(*g_office);
  g_townRegistered = std::make_unique<ScopedTownHooks>(g_machineJobs);
  SetDayCycleHooks(g_office.get());
  if (korvat) korvat->Day().AttachHooks(g_floorEnd);
}

void UninstallDayCycle() {
  // The pointer and the registrations go first and g_office last, since they refer to that object.
  SetDayCycleHooks(nullptr);
  g_registered.reset();
  g_townRegistered.reset();
  // Static, so that it outlives this call while attached to the floor.
  static NeutralFloorDayHooks neutral;
  if (korvat && g_office) korvat->Day().AttachHooks(neutral);
  g_office.reset();
}

Tbedroom* OpenBedroom() { return g_bedroom; }
