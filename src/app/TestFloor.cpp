/*
 * Plays a working day on the factory floor form: TestFloorDay owns an order of its own, the
 * machine line and three robots, and a timer drives them. The floor's panels ask it for state and
 * send commands through FloorDayLink, while RobotDayHooks lets the robots' work count lots and end
 * the order. Each timer tick polls the mouse and then, unless loopState_ says paused, steps the
 * line, the robots and the picture. OpenTestFloor needs the floor form already made;
 * CloseTestFloor ends the day before its order book.
 */
#include "app/TestFloor.h"

#include <array>
#include <memory>
#include <vector>

#include "core/DataLayer.h"
#include "core/forms/FormProcedures.h"
#include "core/forms/OfficeHub.h"
#include "factory/FloorRobot.h"
#include "factory/FloorWorkView.h"
#include "factory/Line.h"
#include "factory/OrderBook.h"
#include "factory/Orders.h"
#include "factory/Roster.h"
#include "factory/SpriteCompositor.h"
#include "factory/forms/Floor.h"
#include "factory/forms/FloorPanels.h"
#include "factory/forms/MachineSettings.h"
#include "ui/Panel.h"
#include "ui/ScrollBar.h"
#include "ui/Timer.h"

namespace scenario {
namespace {

namespace pr = program_rules;

class TestFloorDay : public FloorDayLink, public RobotDayHooks {
 public:
  TestFloorDay(Tkorvat& floor, const Tjb_chu& base)
      : floor_(floor),
        order_(base, 0, 17),
        work_(floor.Painter(), floor.Tags(),
              {&floor.FinishedBundle, &floor.FoldBundles, &floor.StackSprite, &floor.PalletSprites}) {
    const int folds = order_.Folds;
    std::array<std::uint8_t, 8> columns{};
    Ranged<std::uint8_t, 1, 8> lineColumns{}, holders{}, wear{};
    for (int k = 1; k <= folds; ++k) {
      // Fold k sits in column k: three folds give columns 1, 2, 3, 0, 0, 0, 0, 0. This array
      // counts from 0 and lineColumns from 1, hence the k - 1.
      columns[static_cast<std::size_t>(k - 1)] = static_cast<std::uint8_t>(k);
      lineColumns[k] = static_cast<std::uint8_t>(k);
    }
    floor.BindPlaceTags(folds, columns);
    work_.BindColumns(columns);
    scene_.bindingKind = order_.Kind;
    scene_.folds = folds;
    scene_.foldColumns = columns;
    scene_.gatherers = GameState.Machines[order_.Kind].Gatherers;
    scene_.MarkFoldMachinesPresent();
    floor.PaintFloor(false, scene_);
    std::array<std::int32_t, 9> onHand{};
    for (int k = 1; k <= folds; ++k) onHand[static_cast<std::size_t>(k)] = order_.BundlesOnHand[static_cast<std::size_t>(k)];
    floor.BuildPalletImages(folds, onHand);
    floor.PaintFloor(true, scene_);
    line_ = std::make_unique<Tal_sg>(order_, floor, holders, wear, lineColumns);
    lotsLeft_ = order_.Lots();

    AddRobot(0, 2, "作業ロボ1号", {CustomMemory({3, 4, 5, 1}, 0), CustomMemory({1, 2}, 1)}, 200);
    AddRobot(1, 5, "運搬ロボ1号", {AiMemory({21, 22, 23}, 0), CustomMemory({21, 20}, 1)}, 240);
    AddRobot(2, 0, "万能ロボ1号", {CustomMemory({2, 1}, 0), AiMemory({3, 4, 5}, 1)}, 120);

    timer_ = new ui::Timer(&floor);
    timer_->SetInterval(20);
    timer_->OnTimer = [this](ui::Component*) { Tick(); };
    timer_->SetEnabled(true);
  }

  void Open() {
    TFloorPanels& p = floor_.Panels();
    // Attached before the Show calls, so that the panels have a day to ask for robots, order and
    // lots.
    p.AttachDay(*this);
    p.SetEditMode(true);
    p.ShowRobots();
    p.ShowOrderInfo();
    p.ShowSheetData();
    p.SetupMemorySwitch(true);
    p.SaveToolWindows(1);
    const auto presets = order_.RatePresets(8, 0);
    p.ClearRatePresets();
    // presets counts from 0 and the panel's presets from 1, so preset 1 takes presets[0]; with no
    // provisional rate all four stay cleared.
    if (Settings.ProvisionalRate != 0)
      for (int k = 1; k <= 4; ++k) p.SetRatePreset(k, presets[static_cast<std::size_t>(k - 1)]);
    floor_.ScrollBar1->SetPosition(MachinePace());
    floor_.ScrollBar2->SetPosition(8);
    floor_.SelectRobot(0);
    p.UpdatePaceMeter();
    ShowPause();
    // The day opens paused, and Tick returns before drawing while paused, so the first frame has
    // to be drawn here.
    Draw();
    CenterForm(floor_);
    floor_.Show();
  }

  // Cuts the ties while everything still exists: the panels lose their link to this object, and
  // the robots let go of the floor and the line before the members are destroyed.
  ~TestFloorDay() override {
    floor_.Panels().DetachDay();
    for (auto& r : robots_) r->Attach(NeutralFloor(), nullptr);
  }

  // FloorDayLink.
  int LoopState() override { return loopState_; }
  void RequestPause() override {
    if (loopState_ == 0) {
      loopState_ = 2;
      ShowPause();
    }
  }
  // Pause works as a toggle: state 0 goes to 2 through RequestPause, and any other state goes back
  // to 0. Program mode is left before the day runs again.
  void Command(DayCommand command) override {
    if (command != DayCommand::Pause) return;
    if (loopState_ == 0) {
      RequestPause();
      return;
    }
    if (floor_.Panels().ProgramMode()) floor_.Panels().SetProgramMode(false);
    loopState_ = 0;
    ShowPause();
  }
  bool IsAskingBack() override { return false; }
  std::int32_t MachinePace() override { return order_.RecommendedRate(8, 0); }
  void DropNoTouch(bool) override {}
  void ProgramModeChanged(bool) override {}
  void GameSpeedChanged(int) override {}
  int RobotCount() override { return static_cast<int>(robots_.size()); }
  TPatDt* Robot(int i) override { return robots_[static_cast<std::size_t>(i)].get(); }
  Tal_sg* Line() override { return line_.get(); }
  const Tsg_chu* Order() override { return &order_; }
  // Columns past the last fold hold none: with three folds, column 3 gives 3 and column 4 gives 0.
  int FoldOnMachine(int c) override { return c <= order_.Folds ? c : 0; }
  std::int32_t LotsRemaining() override { return lotsLeft_; }
  std::uint8_t ClockHour() override { return 8; }
  std::uint8_t ClockMinute() override { return 0; }
  std::int32_t TickTotal() override { return ticks_; }
  bool PetUsed() override { return false; }
  void ShowMachineSettings() override {
    if (mashin) mashin->ShowFromFloor();
  }
  void RebuildLine() override {}

  // RobotDayHooks.
  void DeliverLot() override {
    if (lotsLeft_ > 0) --lotsLeft_;
  }
  std::uint8_t LotsLeft() override { return static_cast<std::uint8_t>(lotsLeft_); }
  void ShowLots() override { floor_.Panels().ShowLots(lotsLeft_); }
  bool Working() override { return true; }
  void CompleteOrder() override { RequestPause(); }
  void CountPalletSet(std::uint8_t column) override { floor_.Panels().CountPalletSet(column); }

 private:
  void AddRobot(std::uint8_t kind, int colour, const char* name, std::initializer_list<TMemory_Rec> memories,
                std::int32_t x) {
    TGareg_Rec rec{};
    rec.Colour = static_cast<std::uint8_t>(colour);
    rec.AiChip = 1;
    rec.Arm = kind == 0 ? 1 : 0;
    rec.Turbo = kind == 1 ? 1 : 0;
    SetRobotName(rec, name);
    // Composed before FirstFrameOf is asked for the robot's poses below, as both work on the
    // shared gareg_rb.
    gareg_rb->ComposeSpriteAt(kind, colour, false);
    std::array<std::int16_t, floor_rules::kPoses> first{};
    for (int e = 0; e < floor_rules::kPoses; ++e) first[static_cast<std::size_t>(e)] = gareg_rb->FirstFrameOf(e);
    // The size is read before the robot is added, so it is the robot's own index: 0, 1, then 2.
    robots_.push_back(std::make_unique<TPatDt>(rec, static_cast<std::uint8_t>(robots_.size()), 1, kind, first));
    TPatDt& r = *robots_.back();
    r.Attach(floor_, line_.get());
    r.AttachWork(work_, *this);
    TMemory_Rec all[pr::kMemories];
    FillMemories(all, memories);
    r.LoadMemories(all);
    r.ResetPosition(x);
  }

  void ShowPause() {
    floor_.PausePanel()->SetVisible(loopState_ != 0);
    floor_.Panel15->SetCaption(loopState_ == 0 ? "ポーズ" : "スタート");
  }

  // Messages, blinking and clicks are served even while paused; only what follows the loopState_
  // test stands still.
  void Tick() {
    TFloorPanels& p = floor_.Panels();
    p.ShowSwitchMessage(ui::TickCount());
    p.Blink(ui::TickCount());
    Hover();
    if (loopState_ != 0) return;
    ++ticks_;
    line_->Step();
    ++work_.TickCounter;
    // Advances once in three ticks: counts 3, 4 and 5 give phase 1. The cast wraps it to 0 at
    // count 768.
    work_.Phase = static_cast<std::uint8_t>(work_.TickCounter / 3);
    for (auto& r : robots_) r->Area == 0 ? r->StepUpper() : r->StepLower();
    if (ticks_ % 30 == 0) p.UpdatePaceMeter();
    Draw();
  }

  // The mouse over the floor: a robot under it first, else the work place of the selected
  // robot's kind; a click there tells the floor.
  void Hover() {
    if (!floor_.LeftClick && !floor_.RightClick) return;
    // The first robot hit in robots_ order takes the click and ends the search, so where robots
    // overlap the lower index wins.
    for (auto& r : robots_)
      if (const int hit = r->HitTest(floor_.MouseX, floor_.MouseY)) {
        floor_.HoverOrClick(hit, r.get());
        return;
      }
    const auto& selected = robots_[static_cast<std::size_t>(floor_.SelectedRobot)];
    floor_.HoverOrClick(floor_.HitPlace(selected->Kind));
  }

  void Draw() {
    SpriteDraw(floor_.FinishedBundle, floor_.Lists());
    for (int k = 1; k <= order_.Folds; ++k) SpriteDraw(floor_.FoldBundles[static_cast<std::size_t>(k)], floor_.Lists());
    SpriteDraw(floor_.StackSprite, floor_.Lists());
    // Carried places above 20 are pallets: a robot carrying place 22 passes PalletSprites[2] along
    // with itself, any other passes null.
    for (auto& r : robots_)
      r->InsertDrawOrder(floor_.Lists(), r->CarriedPlace > 20
                                             ? &floor_.PalletSprites[static_cast<std::size_t>(r->CarriedPlace - 20)]
                                             : nullptr);
    std::array<bool, 9> waiting{};
    // Fold k is looked up as place 20 + k, so waiting[1] comes from mark 21; waiting[0] stays
    // false.
    for (int k = 1; k <= order_.Folds; ++k)
      waiting[static_cast<std::size_t>(k)] = line_->GetSecondMark(static_cast<std::uint8_t>(20 + k));
    floor_.Painter().DrawPress(order_.Kind, line_->AnimToggle());
    floor_.ComposeFrame(waiting, true);
    floor_.EndTick();
  }

  Tkorvat& floor_;
  Tsg_chu order_;
  TFloorWork work_;
  FloorScene scene_;
  std::unique_ptr<Tal_sg> line_;
  std::vector<std::unique_ptr<TPatDt>> robots_;
  ui::Timer* timer_ = nullptr;
  // 0 runs the day; this class uses 2 for paused and treats anything but 0 as not running.
  int loopState_ = 2;
  std::int32_t lotsLeft_ = 0;
  std::int32_t ticks_ = 0;
};

struct FloorStandIn {
  std::unique_ptr<Tall_chu> book;
  std::unique_ptr<TestFloorDay> day;
};

FloorStandIn& Stand() {
  static FloorStandIn s;
  return s;
}

}  // namespace

// Does nothing without the floor form and its pictures, or while a test day is already open.
void OpenTestFloor() {
  if (!korvat || !korvat->HasPictures() || Stand().day) return;
  Tall_chu* book = all_chu;
  if (!book) {
    Stand().book = std::make_unique<Tall_chu>();
    book = Stand().book.get();
  }
  // The first order of the most signatures the game's 中綴 machine can bind.
  const int gatherers = GameState.Machines[1].Gatherers;
  Tjb_chu* pick = nullptr;
  for (int id = 1; id <= 86; ++id) {
    Tjb_chu* o = book->Order(id);
    if (!o || o->Kind != 1 || o->Folds == 0 || o->Folds > gatherers) continue;
    // The strict comparison keeps the earliest order among equals: fold counts 2, 3, 3 with four
    // gatherers pick the first 3.
    if (!pick || o->Folds > pick->Folds) pick = o;
  }
  if (!pick) return;
  // The office steps aside for the working day, as it does when it opens the floor.
  if (smenu) smenu->Hide();
  Stand().day = std::make_unique<TestFloorDay>(*korvat, *pick);
  Stand().day->Open();
}

void CloseTestFloor() {
  Stand().day.reset();
  Stand().book.reset();
}

}  // namespace scenario
