/*
 * Runs one working day on the floor, from the prepared order and robots to the results and the way
 * out. Prepare hands over the order and robots, Open sets up the day and starts the loop, and the
 * loop calls Tick, which moves clock, line, robots and pet and draws the frame. LoopState in day_
 * decides whether a tick moves anything; pause, help, messages and program mode work by changing
 * it. RestartDay sets the same order back to its start. Closing the form stops the loop before
 * anything is freed, then chooses between leaving, the office or trial screen, and the results
 * window, whose leave callback frees the rest.
 */
#include "factory/forms/FloorDay.h"

#include <algorithm>

#include "base/ShiftJis.h"
#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/Procedures.h"
#include "factory/FloorRobot.h"
#include "factory/Line.h"
#include "factory/Orders.h"
#include "factory/Roster.h"
#include "factory/SpriteCompositor.h"
#include "core/DataLayer.h"
#include "factory/forms/MachineSettings.h"
#include "factory/forms/FloorInfo.h"
#include "factory/forms/FloorPanels.h"
#include "ui/ScrollBar.h"
#include "factory/forms/Results.h"
#include "ui/KeyState.h"
#include "ui/Menus.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/picture/Canvas.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/HelpService.h"
#include "ui/platform/Ticks.h"

namespace dr = day_rules;

namespace {

constexpr std::uint16_t kSpaceKey = 0x20;

NeutralFloorDayHooks& NeutralHooks() {
  static NeutralFloorDayHooks hooks;
  return hooks;
}

// The message form may not exist, so it is tested before its visibility.
bool StatusShowing() { return joho && joho->Visible(); }

}  // namespace

// The tick runs through Synchronize and can itself lead to the form closing, hence the second test
// before sleeping. The sleep time is read anew each round, so a change of Pacing takes effect at
// the next wait.
ui::ThreadTask TRoop_th::Execute() {
  while (!Terminated()) {
    co_await Synchronize([this] { run_.Tick(); });
    if (Terminated()) break;
    co_await Sleep(run_.Pacing.sleepMs);
  }
}

TFloorDayRun::TFloorDayRun(Tkorvat& floor)
    : floor_(floor), floorPanels_(floor), day_(*this), panels_(&floorPanels_), hooks_(&NeutralHooks()), petFloor_(*this) {
  // The day begins with the paused pacing; ApplySpeed replaces it once the loop state is running.
  Pacing = kPausedPacing;
  floor_.OnCloseQuery = [this](ui::Component*, bool& canClose) {
    // An unchecked clear is never recorded: closing the floor over "全工程終了しました。" asks
    // the same as closing the message.
    if (open_ && joho && joho->Visible() && joho->Mode() == dr::kAllDoneMessage && !CheckTrialClear()) {
      // CheckTrialClear has already ended the day without results at this point. The message
      // changes to the failure text, so a second attempt to close is no longer stopped here.
      canClose = false;
      joho->ShowMode(dr::kTrialFailed);
    }
  };
  floor_.OnClose = [this](ui::Component*, ui::CloseAction&) { FormClose(); };
}

// The loop refers to this object, so it is told to stop and released before the members go.
TFloorDayRun::~TFloorDayRun() {
  if (loop_) {
    loop_->Terminate();
    loop_.reset();
  }
}

// Takes ownership of the order and the robots. It must come before Open, which does nothing
// without an order.
void TFloorDayRun::Prepare(std::unique_ptr<Tsg_chu> order, std::vector<std::unique_ptr<TPatDt>> robots) {
  order_ = std::move(order);
  robots_ = std::move(robots);
}

bool TFloorDayRun::ProgramMode() { return floor_.Panels().ProgramMode(); }
void TFloorDayRun::SetProgramMode(bool on) { floor_.Panels().SetProgramMode(on); }
void TFloorDayRun::ProgramModeOn() {
  if (!ProgramMode()) SetProgramMode(true);
}

void TFloorDayRun::BuildLine() {
  const std::uint8_t kind = order_->Kind;
  ColumnTable holders{}, wear{}, columns{};
  for (int c = 1; c <= 8; ++c) {
    holders[c] = GameState.Machines[kind].Holders[c];
    wear[c] = GameState.Machines[kind].Wear[c];
    // Columns past the order's folds stay 0: with five folds, entries 6 to 8 are 0.
    columns[c] = c <= order_->Folds ? GameState.FoldMachine[c] : 0;
  }
  line_ = std::make_unique<Tal_sg>(*order_, floor_, holders, wear, columns);
  // Replacing line_ destroyed the previous line, so each robot must be given the new one before it
  // steps again.
  for (auto& r : robots_) r->Attach(floor_, line_.get());
}

void TFloorDayRun::PaintBackground() {
  const std::uint8_t kind = order_->Kind;
  scene_ = FloorScene{};
  scene_.bindingKind = kind;
  scene_.folds = order_->Folds;
  columns_ = {};
  // Fold numbers count from 1 and this array from 0, so fold 1 lies in columns_[0]. FoldOnMachine
  // and BindColumns work from the same array.
  for (int k = 1; k <= order_->Folds && k <= 8; ++k) columns_[static_cast<std::size_t>(k - 1)] = GameState.FoldMachine[k];
  scene_.foldColumns = columns_;
  scene_.gatherers = GameState.Machines[kind].Gatherers;
  for (int e = 1; e <= 8; ++e) scene_.holders[static_cast<std::size_t>(e - 1)] = GameState.Machines[kind].Holders[e];
  scene_.MarkFoldMachinesPresent();
  // The tags are bound before painting, and the pallet pictures are built between the two passes.
  // EndTick then clears the lists, and the frame is copied to the form at once instead of waiting
  // for a tick to show it.
  floor_.BindPlaceTags(order_->Folds, columns_);
  floor_.PaintFloor(false, scene_);
  floor_.BuildPalletImages(order_->Folds, order_->BundlesOnHand);
  floor_.PaintFloor(true, scene_);
  floor_.EndTick();
  if (floor_.HasPictures()) floor_.ShowFrame();
}

void TFloorDayRun::ResetRobots() {
  int carriers = 0, others = 0;
  // Carriers and other robots are counted apart, so each kind lines up from the same start: the
  // first stands at 128, the second at 160, the third at 192.
  for (auto& r : robots_) r->ResetPosition(128 + 32 * (r->Kind == kCarrierRobot ? carriers++ : others++));
  // The first robot that is not a carrier gets selected. If there are only carriers, or no robots,
  // the index stays 0.
  int first = 0;
  for (std::size_t i = 0; i < robots_.size(); ++i)
    if (robots_[i]->Kind != kCarrierRobot) {
      first = static_cast<int>(i);
      break;
    }
  floor_.SelectRobot(first);
  // Carried sprites are taken off the lists, so a load left from before a restart is not drawn.
  floor_.FinishedBundle.List = floor_.StackSprite.List = draw_rules::kNoList;
  for (auto& s : floor_.FoldBundles) s.List = draw_rules::kNoList;
  for (auto& s : floor_.PalletSprites) s.List = draw_rules::kNoList;
}

void TFloorDayRun::Open(int hour, int minute) {
  if (!order_) return;
  open_ = true;
  closing_ = false;
  day_.Open(*order_, hour, minute, GameState.Operator);
  const int sw = ui::Screen().Width(), sh = ui::Screen().Height();
  // If the window's corner lies within 16 pixels of the right or bottom screen edge, or past it,
  // the window is centred again. The top does not go negative: a screen height of 768 gives 144,
  // one of 400 gives 0.
  if (floor_.Top() + 16 > sh || floor_.Left() + 16 > sw)
    floor_.SetBounds((sw - floor_.Width()) / 2, std::max(0, sh / 2 - 240), floor_.Width(), floor_.Height());
  // The robots are attached to this object just below, and RestartDay binds its columns, so it has
  // to exist before both.
  work_ = std::make_unique<TFloorWork>(floor_.Painter(), floor_.Tags(),
                                       CarriedSprites{&floor_.FinishedBundle, &floor_.FoldBundles, &floor_.StackSprite,
                                                      &floor_.PalletSprites});
  for (auto& r : robots_) r->AttachWork(*work_, day_);
  TFloorPanels& p = floor_.Panels();
  p.AttachDay(*this);
  p.SetupMemorySwitch(true);
  p.SaveToolWindows(1);
  // Kept in a member because RestartDay gives this pace to the line and the speed bar each time
  // the day starts over.
  MachinePace_ = static_cast<std::uint8_t>(order_->RecommendedRate(static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute)));
  // The one-touch paces from the recommended one, when the option asks and none are set.
  if (Settings.ProvisionalRate != 0 && p.PresetsEmpty()) {
    // The presets are stored from 0 and set as buttons 1 to 4. A preset the player already has
    // blocks the whole set from being replaced.
    const auto presets = order_->RatePresets(static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute));
    for (int k = 1; k <= 4; ++k) p.SetRatePreset(k, presets[static_cast<std::size_t>(k - 1)]);
  }
  // This must precede RestartDay, since MakePet looks at whether the pet's menu item was made
  // visible here.
  PreparePet();
  RestartDay();
  p.ShowOrderInfo();
  p.ShowSheetData();
  p.ShowOperator();
  floor_.Show();
  // The loop starts last, when line, robots and work are in place for the first tick.
  StartLoop();
}

void TFloorDayRun::StartLoop() {
  // A second call keeps the running loop, so one day is not ticked by two.
  if (loop_) return;
  loop_ = std::make_unique<TRoop_th>(*this);
}

// Serves both the opening and a restart, so whatever a day changes has to be put back here. The
// day is reset first because the lots shown come from it. The background comes before BindColumns,
// as it fills columns_, and the robots are reset after they have the new line.
void TFloorDayRun::RestartDay() {
  day_.Restart();
  panels_->ShowNoTouch(true);
  floor_.ShowLots(day_.LotsLeft());
  PaintBackground();
  work_->BindColumns(columns_);
  BuildLine();
  ResetRobots();
  floor_.Panels().ShowRobots();
  line_->SetSpeed(true, MachinePace_);
  panels_->SetMachineSpeed(MachinePace_);
  LockEditing(false);
  panels_->SetGameSpeed(dr::kSpeedAtOpening);
  // ApplySpeed changes the pacing only in the running state. Otherwise the chosen speed takes
  // effect when Resume calls it.
  ApplySpeed();
  FrameCounter = 0;
  Anim = {};
  // Work keeps its own copies of the tick count and phase, which Tick refreshes only while
  // running, so they are cleared along with the day's.
  work_->TickCounter = 0;
  work_->Phase = 0;
  HelpWaitUntil = 0;
  if (ui::Panel* p = floor_.PausePanel()) p->SetCaption("ＰＡＵＳＥ");
  panels_->ShowCompanion("スタート");
  SetProgramMode(false);
  if (ui::Panel* p = floor_.PlaceNamePanel()) p->SetVisible(false);
  panels_->PlacePaceMeter();
  if (floor_.N20) floor_.N20->SetEnabled(true);
  MakePet();
  ShowMessage(dr::kMorning);
}

void TFloorDayRun::PreparePet() {
  bool shown = false;
  if (TrialStage == 0) {
    // In business the pet can be called from state 10 up; in a trial the stage's conditions
    // decide, through the second out value.
    shown = GameState.PetState >= 10;
    const std::string name = base::sjis::DecodeField(GameState.PetName);
    floor_.N20->SetCaption(name + kPetCall);
    floor_.Panel23->SetCaption(name + kPetAbsent);
  } else {
    bool noTouch = false;
    hooks_->TrialConditions(noTouch, shown);
    floor_.N20->SetCaption(kTrialPetCall);
    floor_.Panel23->SetCaption(kTrialPetAbsent);
  }
  floor_.N20->SetVisible(shown);
  floor_.Panel23->SetVisible(false);
  PetMessageUntil = 0;
}

void TFloorDayRun::MakePet() {
  // A restart draws the pet's visit and its moods anew.
  pet_.reset();
  // The visible menu item stands for the pet being available. Without it pet_ stays null, and Tick
  // and CallPet pass over the pet.
  if (floor_.N20 && floor_.N20->Visible())
    pet_ = std::make_unique<Tall_cat>(GameState.PetLevel, GameState.CatBarred != 0);
}

void TFloorDayRun::CallPet() {
  if (!pet_ || !open_) return;
  const bool business = TrialStage == 0;
  // A successful business call disables the menu item, so the pet is called at most once until a
  // restart. A trial leaves the item enabled and shows no message when the call fails.
  if (pet_->Call(petFloor_, business)) {
    if (day_.PetResult == kPetNotCome) day_.PetResult = kPetCame;
    if (business) floor_.N20->SetEnabled(false);
  } else if (business) {
    floor_.Panel23->SetVisible(true);
    PetMessageUntil = ui::TickCount() + 1000;
  }
  // Calling the pet counts as touching the day, whether or not it came.
  DropNoTouch(true);
}

int PetOnFloor::ClockHour() { return run_.day_.ClockHour; }
int PetOnFloor::ClockMinute() { return run_.day_.ClockMinute; }
std::uint8_t PetOnFloor::AnimFast() { return run_.Anim.fast; }

void PetOnFloor::DrawPet(int templ, std::int32_t x, std::int32_t y) {
  // When drawing is off nothing is queued, although the pet itself goes on moving.
  if (run_.Drawing) run_.floor_.Lists().AddSortedObject(x, y, templ);
}

bool PetOnFloor::Blocked(std::int32_t x) {
  for (auto& r : run_.robots_)
    if (r->Collides(x)) return true;
  return false;
}

// One step of the loop, also run while paused, so that hovering, clicks and timed messages keep
// working. Clock, line and robots move only in the running state. The order matters: state changes
// come first, then movement, hit testing, sprites and the frame, and EndTick clears the lists and
// clicks last.
void TFloorDayRun::Tick() {
  if (!open_ || !line_) return;
  ++TicksRun;
  if (ui::IsKeyDown(kSpaceKey)) floor_.SetFocus();
  // Remembered in a local because LoopState is overwritten at once, while the drawing step below
  // still needs to know that the pause began in this tick.
  const bool pauseNow = day_.LoopState == dr::kPauseRequested;
  if (pauseNow) {
    day_.LoopState = dr::kPaused;
    panels_->ShowCompanion("スタート");
    if (ui::Panel* p = floor_.PausePanel()) p->SetVisible(true);
    panels_->UpdateRobotChecks();
    Pacing = kPausedPacing;
  } else if (day_.LoopState == dr::kPaused && HelpWaitUntil != 0 && ui::TickCount() >= HelpWaitUntil) {
    if (ui::Panel* p = floor_.PausePanel()) p->SetCaption("ＰＡＵＳＥ");
    HelpWaitUntil = 0;
  }
  const bool running = day_.LoopState == dr::kRunning;
  if (running) {
    // When the clock reports true the tick stops here, so neither line nor robots move and nothing
    // is drawn.
    if (day_.TickClock()) return;
    line_->Step();
    ++day_.TickCounter;
    work_->TickCounter = day_.TickCounter;
    // Passes true in the tick after a shown frame, when the counter has reached the frame skip and
    // is about to be reset.
    Anim.Advance(FrameCounter >= Pacing.frameSkip);
    work_->Phase = Anim.fast;
    // The pace meter moves once per bundle: with 20 ticks per bundle it moves at totals 20, 40,
    // 60. The divisor must not be 0.
    if (day_.TickTotal % order_->TicksPerBundle == 0) panels_->MovePaceMeter();
  } else {
    floor_.Panels().Blink(ui::TickCount());
  }
  int hit = 0;
  floor_.NamePanelShown = false;
  const TPatDt* hitRobot = nullptr;
  // The selected index is clamped before use: 7 with four robots becomes 3. The kind matters
  // because places are hit-tested by it.
  const int kind = robots_.empty() ? 0 : robots_[static_cast<std::size_t>(std::clamp(floor_.SelectedRobot, 0, static_cast<int>(robots_.size()) - 1))]->Kind;
  // In program mode a place under the mouse wins over a robot standing there; outside it the
  // robots are tested first and places only when none was hit.
  if (ProgramMode()) hit = floor_.HitPlace(kind);
  for (auto& r : robots_) {
    // Robots in area 0 take the upper step, the others the lower one. Each robot steps even after
    // a hit was found; only the hit test is skipped then.
    if (running) r->Area == 0 ? r->StepUpper() : r->StepLower();
    if (hit == 0) {
      hit = r->HitTest(floor_.MouseX, floor_.MouseY);
      if (hit > 0) hitRobot = r.get();
    }
  }
  if (hit == 0 && !ProgramMode()) hit = floor_.HitPlace(kind);
  // The pet comes after the robots, so its collision questions see where they stand after this
  // tick's steps.
  if (pet_) {
    pet_->Update(petFloor_, TrialStage == 0, running, day_.PetResult);
    // It came by itself: it comes once a day.
    if (TrialStage == 0 && day_.PetResult != kPetNotCome) floor_.N20->SetEnabled(false);
  }
  if (Drawing) QueueSprites();
  if (hit > 0) floor_.HoverOrClick(hit, hitRobot);
  // The label stays only while this tick's hover asked for it (program mode, names ticked).
  if (ui::Panel* p = floor_.PlaceNamePanel()) p->SetVisible(floor_.NamePanelShown);
  // The counter runs from 1 to the frame skip: with a skip of 3 it goes 1, 2, 3, and the frame is
  // shown at 3. Comparing with >= also brings it back when a speed change makes the skip smaller
  // than the current count.
  if (FrameCounter >= Pacing.frameSkip) FrameCounter = 0;
  ++FrameCounter;
  if (Drawing) {
    const bool show = FrameCounter == Pacing.frameSkip;
    if (show || pauseNow) {
      // The press has to be drawn before ComposeFrame, which puts the lists on the frame and may
      // show it. The tick in which a pause begins composes a frame too, even when none is due.
      floor_.Painter().DrawPress(order_->Kind, line_->AnimToggle());
      // Entry k tells whether pallet place 20 + k has a second mark on the line; entry 0 is
      // unused.
      std::array<bool, 9> waiting{};
      for (int k = 1; k <= order_->Folds && k <= 8; ++k)
        waiting[static_cast<std::size_t>(k)] = line_->GetSecondMark(static_cast<std::uint8_t>(20 + k)) != 0;
      floor_.ComposeFrame(waiting, show);
      ++FramesComposed;
    }
  }
  floor_.EndTick();
  floor_.Panels().ShowSwitchMessage(ui::TickCount());
  if (floor_.Panel23->Visible() && ui::TickCount() >= PetMessageUntil) floor_.Panel23->SetVisible(false);
}

void TFloorDayRun::QueueSprites() {
  TDrawLists& lists = floor_.Lists();
  SpriteDraw(floor_.FinishedBundle, lists);
  for (int k = 1; k <= order_->Folds && k <= 8; ++k) SpriteDraw(floor_.FoldBundles[static_cast<std::size_t>(k)], lists);
  SpriteDraw(floor_.StackSprite, lists);
  // Places 21 to 28 are pallets: a robot carrying from place 23 brings PalletSprites[3] into the
  // draw order with it. Other places pass null.
  for (auto& r : robots_)
    r->InsertDrawOrder(lists, r->CarriedPlace > 20 && r->CarriedPlace <= 28
                                  ? &floor_.PalletSprites[static_cast<std::size_t>(r->CarriedPlace - 20)]
                                  : nullptr);
  floor_.Painter().MarkRobotPlaces(floor_.Marks);
}

void TFloorDayRun::ApplySpeed() {
  if (day_.LoopState == dr::kRunning) Pacing = PacingFor(panels_->GameSpeed());
}

void TFloorDayRun::Resume() {
  // Program mode has to be left and the help wait to run out first; until then the call changes
  // nothing.
  if (ProgramMode() || HelpWaitUntil != 0) return;
  // Set before ApplySpeed, which does nothing unless the state is running.
  day_.LoopState = dr::kRunning;
  if (ui::Panel* p = floor_.PausePanel()) p->SetVisible(false);
  panels_->ShowCompanion("ポーズ");
  panels_->UpdateRobotChecks();
  ApplySpeed();
  panels_->CloseProgramWindows();
  for (auto& r : robots_) r->RestartAuto();
}

void TFloorDayRun::PauseCommand() {
  // The pause is only requested here. The next tick carries it out and changes the panels.
  if (day_.LoopState == dr::kRunning) {
    day_.RequestPause();
    return;
  }
  if (day_.LoopState != dr::kPaused || HelpWaitUntil != 0) return;
  SetProgramMode(false);
  panels_->CloseProgramWindows();
  // An open message has to be answered first, so it is centred and focused instead of the day
  // going on.
  if (StatusShowing()) {
    joho->SetBounds((ui::Screen().Width() - joho->Width()) / 2, (ui::Screen().Height() - joho->Height()) / 2,
                    joho->Width(), joho->Height());
    joho->SetFocus();
  } else if (day_.DayState <= dr::kWorking) {
    Resume();
  }
}

void TFloorDayRun::SkipBreak() {
  if (day_.LotsLeft() == 0 || !skipBreak_) return;
  // The day is held while the question is open. On a refusal it resumes, unless program mode or a
  // message still needs the pause.
  day_.RequestPause();
  if (ui::MessageDlg(dr::kSkipBreakQuestion, ui::MsgType::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes) {
    if (!ProgramMode() && !StatusShowing()) Resume();
    return;
  }
  SetProgramMode(false);
  day_.SkipBreak();
  ShowMessage(dr::kBreakOver);
}

void TFloorDayRun::Redo() {
  // Nothing is reset here: the day pauses and the message form asks. Once the day is past its
  // working state the request is ignored.
  if (day_.DayState > dr::kWorking) return;
  day_.RequestPause();
  SetProgramMode(false);
  ShowMessage(dr::kRedo);
  if (joho) joho->SetFocus();
}

void TFloorDayRun::Help() {
  day_.RequestPause();
  ui::ShowHelpContext(dr::kHelpContext);
  HelpWaitUntil = ui::TickCount() + dr::kHelpWaitMs;
  // 0 means that no wait is running, so a sum that wraps round to exactly 0 is moved to 1.
  if (HelpWaitUntil == 0) HelpWaitUntil = 1;
  if (ui::Panel* p = floor_.PausePanel()) p->SetCaption("ＷＡＩＴ");
}

void TFloorDayRun::Relayout() {
  if (ui::MessageDlg(dr::kRelayoutQuestion, ui::MsgType::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes) return;
  floor_.SetBounds((ui::Screen().Width() - floor_.Width()) / 2, std::max(0, ui::Screen().Height() / 2 - 240),
                   floor_.Width(), floor_.Height());
}

bool TFloorDayRun::CheckDeadline() {
  // True is passed on and leaves the floor as it is; false sets the floor running again, as far as
  // Resume allows.
  if (day_.CheckDeadline()) return true;
  Resume();
  return false;
}

void TFloorDayRun::SetWorkTime(bool working) { day_.SetWorkTime(working); }

// More than a question: when a condition of the trial is not met, the day is ended without results
// before false is returned. Business days pass without a check. A stage can ask for the pet result
// 2, for an untouched day, or for both.
bool TFloorDayRun::CheckTrialClear() {
  if (TrialStage == 0) return true;
  bool noTouch = false, pet = false;
  hooks_->TrialConditions(noTouch, pet);
  if ((pet && day_.PetResult != 2) || (noTouch && !day_.NoTouch)) {
    day_.EndWithoutResults();
    return false;
  }
  return true;
}

bool TFloorDayRun::NeedTrialWarning(bool& noTouch, bool& pet) {
  // Both answers are cleared first, so the caller gets defined values when no warning applies.
  noTouch = pet = false;
  if (TrialStage == 0 || Settings.TrialWarning == 0) return false;
  hooks_->TrialConditions(noTouch, pet);
  return noTouch || pet;
}

void TFloorDayRun::EndOrRestart(bool end) {
  if (end)
    day_.EndWithoutResults();
  else
    RestartDay();
}

void TFloorDayRun::DropNoTouch(bool flag) {
  // The old state is compared so that the panel is hidden only when the flag really changed.
  const bool was = day_.NoTouch;
  day_.DropNoTouch(flag);
  if (was != day_.NoTouch) panels_->ShowNoTouch(false);
}

void TFloorDayRun::ShowMessage(int mode) {
  if (joho) joho->ShowMode(mode);
}

void TFloorDayRun::ShowClock() { panels_->ShowClock(day_.ClockHour, day_.ClockMinute); }

void TFloorDayRun::EnableSkipBreak(bool on) {
  skipBreak_ = on;
  panels_->ShowSkipBreak(on);
}

void TFloorDayRun::LockEditing(bool locked) {
  panels_->ShowBreak(locked);
  // Robots get 0 to pause and 1 to go on. The robot checks are refreshed only on unlocking.
  for (auto& r : robots_) r->PauseResume(locked ? 0 : 1);
  if (!locked) panels_->UpdateRobotChecks();
}

void TFloorDayRun::FormClose() {
  // Closing can be reached again while it is under way, and closing_ makes the second call return.
  // Open resets it for the next day.
  if (!open_ || closing_) return;
  closing_ = true;
  if (loop_) {
    loop_->Terminate();
    // Waits for the loop to finish, so no tick can use the pet, line or robots while they are
    // being freed.
    loop_->WaitFor();
    loop_.reset();
  }
  pet_.reset();
  open_ = false;
  panels_->CloseProgramWindows();
  if (!day_.Finished()) {
    // Leaving the floor in the middle of a day has no way back to the office.
    hooks_->DropPrograms();
    FreeRobotsAndOrder();
    hooks_->EndProgram();
    return;
  }
  if (joho) joho->Hide();
  // The programs are handed over while the robots still exist, before either way out frees them.
  hooks_->KeepPrograms(robots_);
  if (TrialStage != 0) hooks_->WriteTrialSave();
  if (day_.Ended) {
    // ReleaseFloor reads the robots and the order, so FreeRobotsAndOrder must come after it.
    ReleaseFloor();
    if (TrialStage != 0) {
      hooks_->ShowTrialScreen();
    } else {
      hooks_->EndFactoryDay(0);
      hooks_->ShowOffice();
    }
    FreeRobotsAndOrder();
    return;
  }
  hooks_->DropPrograms();
  // Robots and order stay alive here, because the results window draws the robots and reads the
  // order. LeaveFloor frees them.
  ShowOrderDone();
}

void TFloorDayRun::ReleaseFloor() {
  // The day's robot and pallet pictures go; the garage's robots are composed again below.
  floor_.Art().robots.Clear();
  floor_.Art().pallets.Clear();
  EnableSkipBreak(false);
  const bool completed = day_.DayState != dr::kEndedWithoutResults;
  // Recorded before order_ goes, since the binding kind comes from it; without an order the kind
  // is 0.
  RecordFloorRelease(GameState, completed, day_.NoTouch, day_.ClockHour, day_.ClockMinute, order_ ? order_->Kind : 0);
  if (completed)
    for (auto& r : robots_) r->UpdateTouchFlag();
  if (TrialStage == 0) ClearUnusedGarageSlots(GameState);
  // The stored sprite numbers belonged to the list cleared above, so each occupied slot gets a
  // newly composed one. Slots count from 1: three owned and one rented robot of a kind fill 1 to
  // 4, capped at kRobotSlots.
  if (gareg_rb)
    for (int kind = 0; kind < kRobotKinds; ++kind)
      for (int slot = 1; slot <= std::min<int>(GameState.OwnedRobots[kind] + GameState.RentedRobots[kind], kRobotSlots); ++slot) {
        TGareg_Rec& r = GameState.Robots[kind][slot];
        r.Sprite = gareg_rb->ComposeSprite(kind, r.Colour, r.Rented != 0);
      }
}

void TFloorDayRun::FreeRobotsAndOrder() {
  // The panels are detached first, so they do not ask for robots that are going. The line goes
  // before the order it was built from, and the work after the robots attached to it.
  floor_.Panels().DetachDay();
  line_.reset();
  robots_.clear();
  order_.reset();
  work_.reset();
}

void TFloorDayRun::ShowOrderDone() {
  auto* done = new Tchudone(nullptr);
  // Both callbacks hold this object, so the day run must outlive the results window.
  done->DrawRobots = [this](int pose, ui::Bitmap& into) { DrawResultRobots(pose, into); };
  done->OnLeave = [this](bool firstClear) { LeaveFloor(firstClear); };
  const std::int32_t finish = day_.ClockHhmm();
  if (TrialStage != 0) {
    // Copied because TrialStage becomes 51 below when the last stage is cleared, while the best
    // time belongs to the stage just played.
    const int stage = TrialStage;
    // The best time is read before it is updated, so the labels are made from the earlier record.
    TrialResult r{order_->Title, stage, hooks_->TrialBestTime(stage), finish};
    const TrialRecordUpdate u = TrialClearUpdate(stage, r.bestTime, hooks_->TrialCleared(), finish);
    ResultLabels labels = TrialResultLabels(r);
    if (u.bestChanged) hooks_->SetTrialBestTime(stage, u.best);
    hooks_->SetTrialCleared(u.cleared);
    if (u.allCleared) {
      TrialStage = 51;
      labels.button = "ＧＯＡＬ ＩＮ";
    }
    // FormClose has already saved once; this writes again only when a first clear or a better time
    // came after that.
    if (u.firstClear || u.bestChanged) hooks_->WriteTrialSave();
    done->ShowResults(labels, true, u.firstClear);
    return;
  }
  BusinessResult r;
  r.title = order_->Title;
  r.noTouch = day_.NoTouch;
  r.petCrossed = day_.PetResult == 2;
  r.petName = base::sjis::DecodeField(GameState.PetName);
  r.allowance = hooks_->CheckBonus();
  r.holderPrize = order_->HolderPrize() != 0;
  r.fee = order_->Fee();
  // The id indexes both tables, so an order outside the range leaves the two values at their
  // defaults.
  if (order_->Id >= 1 && order_->Id <= kOrderCount) {
    r.successes = GameState.OrderSuccesses[order_->Id];
    r.bestTime = GameState.BestTimes[order_->Id];
  }
  r.finish = finish;
  done->ShowResults(BusinessResultLabels(r), false, false);
}

void TFloorDayRun::LeaveFloor(bool firstClear) {
  if (TrialStage != 0) {
    ReleaseFloor();
    // ShowOrderDone sets 51 when the whole trial is cleared; this leads to the ending and out of
    // the trial instead of back to stage select.
    if (TrialStage == 51) {
      Tclinfo ending(true);
      ending.ShowModal();
      hooks_->EndTrial();
    } else {
      hooks_->ShowStageSelect(firstClear);
    }
  } else {
    const bool crossed = day_.PetResult == 2;
    hooks_->DrawDailyCondition(crossed);
    if (GameState.PetState > 9)
      GameState.PetLevel = NextPetLevel(GameState.PetLevel, crossed);
    // Order 86 takes the path with the ending and a further title. The test is made while order_
    // still exists.
    const bool finalOrder = order_ && order_->Id == 86;
    ReleaseFloor();
    hooks_->EndFactoryDay(1);
    if (finalOrder) {
      Tclinfo ending(false);
      ending.ShowModal();
      ++GameState.Titles;
      hooks_->RefreshItemLists();
      hooks_->ShowOffice();
    } else {
      hooks_->ShowOffice();
      hooks_->TryVisit();
    }
  }
  FreeRobotsAndOrder();
  // Tested after the day is freed, so an error raised on the way out also ends the program.
  if (DataError) {
    ui::MessageDlg(dr::kReadErrorExit, ui::MsgType::Error, ui::MsgButtons::Ok);
    hooks_->EndProgram();
  }
}

void TFloorDayRun::DrawResultRobots(int pose, ui::Bitmap& into) {
  const int n = static_cast<int>(robots_.size());
  // Spacing and left edge depend on the number of robots. Each robot is 32 wide, so with a gap of
  // 8 the next one starts 40 further right.
  const int gap = ResultRobotGap(n);
  int x = ResultRobotsLeft(n);
  for (auto& r : robots_) {
    // Frames hold the floor's template numbers, which start at the robots' pictures.
    floor_.Art().robots.Draw(into.Canvas(), x, 0, r->Frames[0] - floor_rules::kPoseImageBase + (pose ? 1 : 0));
    x += 32 + gap;
  }
}

// The floor's panels -------------------------------------------------------------------------

void PanelsOfTheFloor::ShowCompanion(const std::string& caption) { floor_.Panels().ShowCompanion(caption); }
void PanelsOfTheFloor::UpdateRobotChecks() { floor_.Panels().UpdateRobotChecks(); }
int PanelsOfTheFloor::GameSpeed() { return floor_.Panels().GameSpeed(); }
void PanelsOfTheFloor::SetGameSpeed(int position) { floor_.Panels().SetGameSpeed(position); }
void PanelsOfTheFloor::SetMachineSpeed(int pace) { floor_.Panels().SetMachineSpeed(pace); }
void PanelsOfTheFloor::ShowBreak(bool onBreak) { floor_.Panels().ShowBreak(onBreak); }
void PanelsOfTheFloor::PlacePaceMeter() { floor_.Panels().PlacePaceMeter(); }
void PanelsOfTheFloor::MovePaceMeter() { floor_.Panels().MovePaceMeter(); }
void PanelsOfTheFloor::ShowClock(int hour, int minute) {
  // The clock panel is made with the floor's controls and may be null, in which case the time is
  // just not shown.
  if (floor_.ClockPanel)
    floor_.ClockPanel->SetCaption(ClockText(static_cast<std::uint16_t>(hour), static_cast<std::uint16_t>(minute)));
}
void PanelsOfTheFloor::ShowNoTouch(bool shown) {
  if (floor_.NoTouchPanel) floor_.NoTouchPanel->SetVisible(shown);
}
void PanelsOfTheFloor::ShowSkipBreak(bool enabled) { floor_.Panels().ShowSkipBreak(enabled); }
void PanelsOfTheFloor::CloseProgramWindows() { floor_.Panels().CloseProgramWindows(); }

// The panels' link ---------------------------------------------------------------------------

void TFloorDayRun::Command(DayCommand command) {
  switch (command) {
    case DayCommand::Pause: PauseCommand(); break;
    case DayCommand::SkipBreak: SkipBreak(); break;
    // The restart command goes to Redo, which asks first, and not straight to RestartDay.
    case DayCommand::Restart: Redo(); break;
    case DayCommand::ProgramWindow:
      if (!ProgramMode()) SetProgramMode(true);
      break;
    case DayCommand::Rearrange: Relayout(); break;
    case DayCommand::Help: Help(); break;
    case DayCommand::Pet: CallPet(); break;
  }
}

bool TFloorDayRun::IsAskingBack() { return joho && joho->IsAskingBack(); }

void TFloorDayRun::ProgramModeChanged(bool) {
  if (joho && joho->Visible()) joho->PlaceOverFloor();
}

TPatDt* TFloorDayRun::Robot(int index) {
  // An index outside the robots gives null, which is also the answer before Prepare and after the
  // day was freed.
  return index >= 0 && index < static_cast<int>(robots_.size()) ? robots_[static_cast<std::size_t>(index)].get() : nullptr;
}

int TFloorDayRun::FoldOnMachine(int column) {
  if (!order_) return 0;
  // Returns the fold number counted from 1: with columns 3 and 5 in use, machine 5 gives fold 2. A
  // result of 0 means that no fold lies there.
  for (int k = 1; k <= order_->Folds && k <= 8; ++k)
    if (columns_[static_cast<std::size_t>(k - 1)] == column) return k;
  return 0;
}

// The machine settings over the floor, modally; the line is rebuilt after them.
void TFloorDayRun::ShowMachineSettings() {
  if (mashin) mashin->ShowFromFloor();
}

void TFloorDayRun::RebuildLine() {
  // Order and work must both exist, so a call outside an open day does nothing. Unlike RestartDay
  // this leaves the clock, the robots' positions and the programs alone; it repaints the
  // background first because that refills columns_ for the binding.
  if (!order_ || !work_) return;
  PaintBackground();
  work_->BindColumns(columns_);
  BuildLine();
}
