// Floor robots at work, tick by tick, on a prepared floor: walking and changing aisle, claiming
// and waiting, and the task of every work place; and a whole order worked by six robots.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Random.h"
#include "factory/DrawLists.h"
#include "factory/FloorRobot.h"
#include "factory/FloorWork.h"
#include "factory/LineTestKit.h"
#include "factory/PlaceTags.h"
#include "factory/Roster.h"

namespace {

using ::testing::ElementsAre;
namespace pr = program_rules;

// The floor's side of the robots' work: the sprite records with their templates, a tick
// counter and walking phase the test moves on, and the pallet pictures drawn.
class TestFloor : public WorkFloor {
 public:
  TestFloor() {
    for (auto& b : bundles) b.Frames[0] = b.Frames[1] = 5;
    bundles[0].Frames[0] = bundles[0].Frames[1] = 6;
    stack.Frames[0] = 0;
    stack.Frames[1] = 1;
    for (auto& p : pallets) {
      p.Frames[0] = 4;
      p.Frames[1] = 3;
    }
  }
  std::uint8_t FloorTick() override { return tick; }
  std::uint8_t WalkPhase() override { return static_cast<std::uint8_t>(tick / 3); }
  const Txz_ki& PlaceTag(std::uint8_t place) override { return tags.Tag(place); }
  TSpriteRec& BundleSprite(std::uint8_t fold) override { return bundles[fold]; }
  TSpriteRec& StackPalletSprite() override { return stack; }
  TSpriteRec& PalletSprite(std::uint8_t place) override { return pallets[static_cast<std::size_t>(place - 21)]; }
  void DrawPalletState(std::uint8_t place, bool flag) override {
    calls.push_back("state " + std::to_string(place) + (flag ? " on" : " off"));
  }
  void ClearPalletSpot(std::uint8_t place) override { calls.push_back("clear " + std::to_string(place)); }

  TPlaceTags tags;
  std::uint8_t tick = 0;
  std::array<TSpriteRec, 9> bundles{};
  TSpriteRec stack{};
  std::array<TSpriteRec, 8> pallets{};
  std::vector<std::string> calls;
};

// The working day's side: its lots, and what robots told it (with the x of the robot that did).
class TestDay : public RobotDayHooks {
 public:
  void DeliverLot() override {
    if (lots > 0) --lots;
    calls.push_back("deliver at " + std::to_string(who ? who->X : 0));
  }
  std::uint8_t LotsLeft() override { return lots; }
  void ShowLots() override { calls.push_back("lots " + std::to_string(lots) + " at " + std::to_string(who ? who->X : 0)); }
  bool Working() override { return working; }
  void CompleteOrder() override {
    completed = true;
    calls.push_back("complete");
  }
  void CountPalletSet(std::uint8_t column) override { calls.push_back("pallet set " + std::to_string(column)); }

  std::uint8_t lots = 1;
  bool working = true;
  bool completed = false;
  const TPatDt* who = nullptr;
  std::vector<std::string> calls;
};

struct Parts {
  std::uint8_t arm = 0, foot = 0, turbo = 0, chip = 1;
};

// Whether a robot in state 3 holds its task place: one of its own aisle (not an aisle change).
bool Holds(const TPatDt& r) {
  if (r.TaskState != 3) return false;
  return r.Area == 0 ? r.TaskPlace >= 1 && r.TaskPlace <= 10 : r.TaskPlace >= 20 && r.TaskPlace <= 28;
}

// The prepared floor: an order (3 folds on machines 1..3 unless a test says otherwise), its
// line, the place tags bound to it, and robots stepped as the floor loop steps them.
class FloorRobotWorkTest : public line_test::LineTest {
 protected:
  void Prepare(std::uint8_t lots, std::initializer_list<order_test::Sig> sigs, std::uint8_t holders = 1,
               std::uint8_t wear = 0) {
    MakeOrder(lots, sigs);
    Build(holders, wear);
    std::array<std::uint8_t, 8> columns{};
    for (int k = 1; k <= order_->Folds; ++k) columns[static_cast<std::size_t>(k - 1)] = view_.columns[k];
    floor_.tags.BindPlaceTags(order_->Folds, columns);
    line_->SetSpeed(true, 4);
    day_.lots = lots;
  }

  TPatDt& Robot(std::uint8_t kind, std::initializer_list<TMemory_Rec> memories, std::int32_t x, Parts parts = {}) {
    TGareg_Rec rec{};
    rec.Arm = parts.arm;
    rec.Foot = parts.foot;
    rec.Turbo = parts.turbo;
    rec.AiChip = parts.chip;
    SetRobotName(rec, "ロボ");
    std::array<std::int16_t, floor_rules::kPoses> poses{};
    for (int i = 0; i < floor_rules::kPoses; ++i) poses[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(4 * i);
    robots_.push_back(std::make_unique<TPatDt>(rec, static_cast<std::uint8_t>(robots_.size()), 1, kind, poses));
    TPatDt& r = *robots_.back();
    r.Attach(NeutralFloor(), line_.get());
    r.AttachWork(floor_, day_);
    TMemory_Rec all[pr::kMemories];
    FillMemories(all, memories);
    r.LoadMemories(all);
    r.ResetPosition(x);
    r.RestartAuto();  // the floor resumes: an AI program chooses its first place
    return r;
  }

  // One running tick of the floor: the line, the tick counter, every robot in list order.
  // Each robot's step is watched: it may take a place only when no other robot holds it.
  void Tick() {
    line_->Step();
    ++floor_.tick;
    for (auto& r : robots_) {
      const bool held = Holds(*r);
      const std::uint8_t place = r->TaskPlace;
      day_.who = r.get();
      if (r->Area == 0)
        r->StepUpper();
      else
        r->StepLower();
      ReleaseFlags();
      if (Holds(*r) && !(held && place == r->TaskPlace)) {
        auto owner = owners_.find(r->TaskPlace);
        if (owner != owners_.end() && owner->second != r.get())
          clashes_.push_back("robot " + std::to_string(r->FloorIndex) + " took place " + std::to_string(r->TaskPlace));
        owners_[r->TaskPlace] = r.get();
      }
    }
    ++ticks_;
  }
  // A place whose flag is down is held by nobody.
  void ReleaseFlags() {
    for (auto it = owners_.begin(); it != owners_.end();) {
      const std::uint8_t p = it->first;
      const bool flag = p < 20 ? line_->IsOccupied(p) : line_->IsSecondOccupied(p);
      it = flag ? std::next(it) : owners_.erase(it);
    }
  }
  // Ticks until the condition holds (at most limit); the ticks it took.
  int TickUntil(const std::function<bool()>& done, int limit = 5000) {
    for (int n = 1; n <= limit; ++n) {
      Tick();
      if (done()) return n;
    }
    ADD_FAILURE() << "not reached in " << limit << " ticks";
    return -1;
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }

  TestFloor floor_;
  TestDay day_;
  std::vector<std::unique_ptr<TPatDt>> robots_;
  std::map<std::uint8_t, const TPatDt*> owners_;
  std::vector<std::string> clashes_;
  int ticks_ = 0;
};

// The first image of pose n: the fixture composes pose n at picture 4 n.
constexpr int Pose(int n) { return 4 * n + floor_rules::kPoseImageBase; }

constexpr std::uint8_t kWork = kWorkRobot, kCarrier = kCarrierRobot, kUniversal = kUniversalRobot;

// --- walking and changing aisle ---

TEST_F(FloorRobotWorkTest, AWorkRobotWalksFromItsHomeSpotAlongTheUpperAisleToItsPlace) {
  for (std::uint8_t foot : {0, 1}) {
    SCOPED_TRACE(foot ? "with a foot part" : "without");
    robots_.clear();
    Prepare(1, {{4, 1, 0, 24}, {4, 1, 0, 24}, {4, 1, 0, 24}});
    TPatDt& r = Robot(kWork, {CustomMemory({5})}, 128, {0, foot});
    Tick();  // a target: walking
    EXPECT_EQ(r.TaskState, 1);
    Tick();  // off the home spot onto the aisle
    EXPECT_EQ(r.Location, floor_rules::kOnAisle);
    Tick();
    EXPECT_EQ(r.X, 128 + r.WalkStep);
    EXPECT_EQ(r.Frame, Pose(3) + floor_.tick / 3 % 4) << "walking right";
    // Station 3 (fold 3 on machine 3) is served from x 296: reached exactly, then claimed.
    const int walk = TickUntil([&] { return r.X == 296; });
    EXPECT_EQ(walk, (296 - 128) / r.WalkStep - 1);
    EXPECT_EQ(r.Location, 5);
    EXPECT_EQ(r.Y, 92);
    Tick();
    EXPECT_EQ(r.TaskState, 3);
    EXPECT_EQ(line_->IsOccupied(5), 1);
  }
}

TEST_F(FloorRobotWorkTest, AUniversalRobotGoesDownAtTheAisleChangeAndComesBackUp) {
  Prepare(1, {{4, 1, 0, 24}, {4, 1, 0, 24}, {4, 1, 0, 24}});
  TPatDt& r = Robot(kUniversal, {CustomMemory({21})}, 192);
  // To x 140 in the upper aisle, where the place below is "reached".
  TickUntil([&] { return r.Location == 21; });
  EXPECT_EQ(r.X, 140);
  EXPECT_EQ(r.Area, 0);
  Tick();
  EXPECT_EQ(r.TaskState, 3);
  // Down until below 136, five ticks, the loaded pose, five ticks, then the lower aisle.
  TickUntil([&] { return r.Y > 136; });
  EXPECT_EQ(r.Y, 138);
  Ticks(5);
  EXPECT_EQ(r.Frame, Pose(4));
  EXPECT_EQ(r.Area, 0);
  Ticks(5);
  EXPECT_EQ(r.Area, 1);
  EXPECT_EQ(r.Location, 0);
  EXPECT_EQ(r.TaskState, 1);
  TickUntil([&] { return r.Location == floor_rules::kLowerAisle; });
  EXPECT_EQ(r.Y, 172);

  // Sent to a station: back at x 140 it drives up to 136, waits and walks up to the aisle.
  r.TargetPlace = 3;
  TickUntil([&] { return r.Area == 0; });
  EXPECT_EQ(r.X, 140);
  EXPECT_EQ(r.Y, 136);
  EXPECT_EQ(r.Location, floor_rules::kLowerAisle);
  TickUntil([&] { return r.Location == 3; });
  EXPECT_EQ(r.Y, 92);
  EXPECT_EQ(r.X, 200);
}

TEST_F(FloorRobotWorkTest, AnAisleChangeIsAbandonedWhenTheTargetChangesSides) {
  Prepare(1, {{4, 1, 0, 24}, {4, 1, 0, 24}, {4, 1, 0, 24}});
  TPatDt& r = Robot(kUniversal, {CustomMemory({22})}, 140);
  TickUntil([&] { return r.TaskState == 3 && r.Y > 100; });
  r.TargetPlace = 4;
  Tick();
  EXPECT_EQ(r.TaskState, 1);
  EXPECT_EQ(r.Area, 0);
  TickUntil([&] { return r.Location == 4; });
  EXPECT_EQ(r.Y, 92);
  EXPECT_EQ(r.X, 248);
}

// --- claiming and waiting ---

TEST_F(FloorRobotWorkTest, TheSecondRobotAtAStationWaitsAndKeepsWaitingWithNowhereElseToGo) {
  Prepare(1, {{4, 1, 0, 24}, {4, 1, 0, 24}, {4, 1, 0, 24}});
  TPatDt& a = Robot(kWork, {AiMemory({3})}, 160);
  TPatDt& b = Robot(kWork, {AiMemory({3})}, 128);
  TickUntil([&] { return b.TaskState == 2; });
  EXPECT_EQ(a.TaskState, 3);
  EXPECT_EQ(a.TaskPlace, 3);
  EXPECT_EQ(b.X, 200);
  EXPECT_EQ(b.TaskPlace, 3);
  // Every tick it asks its program for another place, excluding this one: there is none.
  Ticks(20);
  EXPECT_EQ(b.TaskState, 2);
  EXPECT_EQ(b.TargetPlace, 3);
  // The first robot loads its bundle, which frees the station: the second takes it.
  TickUntil([&] { return b.TaskState == 3; });
  EXPECT_EQ(line_->IsOccupied(3), 1);
  EXPECT_TRUE(clashes_.empty()) << clashes_.front();
}

TEST_F(FloorRobotWorkTest, AWaitingRobotWithAnotherPlaceInItsListGoesThere) {
  Prepare(1, {{4, 1, 0, 24}, {4, 1, 0, 24}, {4, 1, 0, 24}});
  TPatDt& a = Robot(kWork, {AiMemory({3})}, 160);
  TPatDt& b = Robot(kWork, {AiMemory({3, 4})}, 128);
  b.TargetPlace = 3;  // sent to the first robot's station
  TickUntil([&] { return b.TaskState == 2; });
  Tick();
  EXPECT_EQ(b.TargetPlace, 4);
  EXPECT_EQ(b.TaskState, 1);
  TickUntil([&] { return b.TaskState == 3; });
  EXPECT_EQ(b.TaskPlace, 4);
  EXPECT_EQ(a.TaskPlace, 3);
}

// --- loading a station ---

TEST_F(FloorRobotWorkTest, AFullStationKeepsTheBundleInTransitForTheNextRobot) {
  // No sheet holder: a station starts with two bundles in and room for one.
  Prepare(1, {{4, 1, 0, 24}, {4, 1, 0, 24}, {4, 1, 0, 24}}, 0);
  line_->LineState = line_rules::kStopped;  // nothing is consumed until the test says so
  Tch_sg& s = line_->Station(1);
  ASSERT_EQ(s.HasRoom, 0);
  TPatDt& a = Robot(kWork, {CustomMemory({3, 4})}, 128);
  TickUntil([&] { return a.TargetPlace == 4; });
  EXPECT_EQ(s.InTransit, 1);
  EXPECT_EQ(s.PalletCount, 23);
  EXPECT_EQ(line_->IsOccupied(3), 0);
  EXPECT_EQ(a.Frame, Pose(1));
  const TSpriteRec& bundle = floor_.bundles[1];
  EXPECT_EQ(bundle.List, draw_rules::kDepthList);
  EXPECT_EQ(bundle.X, 216);
  EXPECT_EQ(bundle.Y, 106);
  robots_.clear();  // the first robot is off elsewhere

  s.Units = s.UnitsPerBundle;  // consumed down to one bundle: room again
  s.HasRoom = 1;
  TPatDt& b = Robot(kWork, {CustomMemory({3})}, 160);
  TickUntil([&] { return b.TaskState == 3; });
  TickUntil([&] { return s.InTransit == 0; });
  EXPECT_EQ(s.PalletCount, 23) << "the pallet is not touched";
  EXPECT_EQ(s.Units, 2 * s.UnitsPerBundle);
  EXPECT_EQ(b.Y, 84);
  EXPECT_EQ(bundle.List, draw_rules::kNoList);
}

TEST_F(FloorRobotWorkTest, LoadingTakesCurlTimesSixteenPlusTwelveUnitsAtTheWorkSpeed) {
  struct Case {
    std::uint8_t curl, arm;
    int ticks;
  };
  for (const Case c : {Case{1, 0, 14}, Case{2, 0, 22}, Case{3, 0, 30}, Case{1, 1, 7}, Case{3, 1, 15}}) {
    SCOPED_TRACE("curl " + std::to_string(c.curl) + (c.arm ? " with an arm part" : ""));
    robots_.clear();
    Prepare(1, {{4, c.curl, 0, 24}});
    line_->LineState = line_rules::kStopped;
    TPatDt& r = Robot(kWork, {CustomMemory({3})}, 200, {c.arm});
    TickUntil([&] { return r.TaskStep == 5; });
    // The first units are worked in the tick the robot finds room.
    const int ticks = TickUntil([&] { return r.TaskStep != 5; });
    EXPECT_EQ(ticks + 1, c.ticks);
    // Taking the bundle from the pallet is 32 units whatever the curl.
    EXPECT_EQ(line_->Station(1).PalletCount, 23);
  }
}

// --- the restart switch ---

TEST_F(FloorRobotWorkTest, TheRestartWorkLastsTwentyFiveTicksWhateverTheWorkSpeed) {
  for (std::uint8_t arm : {0, 1}) {
    SCOPED_TRACE(arm ? "with an arm part" : "without");
    robots_.clear();
    Prepare(1, {{4, 1, 0, 24}});
    line_->LineState = line_rules::kReady;
    TPatDt& r = Robot(kWork, {CustomMemory({2})}, 152, {arm});
    TickUntil([&] { return r.Y == 84; });
    EXPECT_EQ(r.Frame, Pose(10));
    const int ticks = TickUntil([&] { return line_->LineState != line_rules::kReady; });
    EXPECT_EQ(ticks, 25);
    EXPECT_EQ(line_->LineState, line_rules::kStarting);
    EXPECT_EQ(r.Frame, Pose(1));
  }
}

TEST_F(FloorRobotWorkTest, AFailedStartUpIsPressedAgainByTheRobotStillAtTheSwitch) {
  Prepare(1, {{4, 1, 0, 24}});
  line_->LineState = line_rules::kReady;
  TPatDt& r = Robot(kWork, {CustomMemory({2})}, 152);
  TickUntil([&] { return line_->LineState == line_rules::kStarting; });
  EXPECT_EQ(r.TaskPlace, 2) << "a one-step program stays at the switch";
  line_->LineState = line_rules::kReady;  // the start-up failed
  Tick();
  EXPECT_EQ(r.Frame, Pose(10));
  EXPECT_EQ(TickUntil([&] { return line_->LineState == line_rules::kStarting; }), 25);
}

// --- the stack-up and the carry-out ---

TEST_F(FloorRobotWorkTest, AStackUpRobotPutsAFinishedBundleOnTheStackUpPallet) {
  Prepare(1, {{4, 1, 0, 24}});
  line_->LineState = line_rules::kStopped;
  line_->OutputLevel = 2;
  TPatDt& r = Robot(kWork, {CustomMemory({1})}, 112);
  TickUntil([&] { return line_->OutputLevel == 1; });
  EXPECT_EQ(floor_.bundles[0].List, draw_rules::kDepthList);
  EXPECT_EQ(floor_.bundles[0].Y, 84 + 1);
  TickUntil([&] { return line_->Stack.PalletCount == 1; });
  EXPECT_EQ(line_->BundlesStacked, 1);
  EXPECT_EQ(floor_.bundles[0].List, draw_rules::kNoList);
  EXPECT_EQ(r.Y, 120);
  TickUntil([&] { return r.TaskState == 1 || r.TaskState == 0; });
  EXPECT_EQ(r.Y, 92);
  EXPECT_EQ(line_->IsOccupied(1), 0);
}

TEST_F(FloorRobotWorkTest, ACarrierWaitsUnderTheStackUntilItIsCompleteThenLiftsAtOnce) {
  Prepare(2, {{4, 1, 0, 24}});
  line_->LineState = line_rules::kStopped;
  line_->Stack.PalletCount = 23;
  TPatDt& r = Robot(kCarrier, {AiMemory({20, 21})}, 128);
  TickUntil([&] { return r.Y == 156; });
  Ticks(200);
  EXPECT_EQ(r.Y, 156) << "priority 3 while here with 22 or more bundles";
  EXPECT_EQ(r.TargetPlace, 20);
  line_->PutOnStackPallet();
  Tick();
  EXPECT_EQ(r.Y, 154);
}

TEST_F(FloorRobotWorkTest, TheLotIsCountedAtMinusFiftyEightAndTheCarrierTurnsAtMinusSixtyFour) {
  Prepare(2, {{4, 1, 0, 24}});
  line_->LineState = line_rules::kStopped;
  line_->Stack.PalletCount = 24;
  TPatDt& r = Robot(kCarrier, {CustomMemory({20})}, 72);
  TickUntil([&] { return r.CarriedPlace == 20; });
  EXPECT_EQ(r.Y, 136);
  EXPECT_EQ(floor_.stack.X, 64);
  EXPECT_EQ(floor_.stack.Y, 112);
  TickUntil([&] { return line_->Stack.PalletCount == 0; });
  EXPECT_EQ(floor_.stack.Y, 116);
  EXPECT_EQ(line_->IsSecondOccupied(20), 1);
  TickUntil([&] { return line_->IsSecondOccupied(20) == 0; });
  EXPECT_EQ(r.Y, 176);
  EXPECT_EQ(floor_.stack.X, 72 - 24);
  TickUntil([&] { return r.CarriedPlace == 0; });
  EXPECT_THAT(day_.calls, ElementsAre("deliver at -58", "lots 1 at -64"));
  EXPECT_THAT(floor_.calls, ElementsAre("state 20 on", "state 20 off"));
  EXPECT_EQ(r.Y, 172);
  EXPECT_EQ(floor_.stack.List, draw_rules::kNoList);
  TickUntil([&] { return r.X == 10; });
  EXPECT_EQ(r.Location, floor_rules::kLowerAisle);
  EXPECT_FALSE(day_.completed) << "one lot is still to go";
}

TEST_F(FloorRobotWorkTest, TheLastLotCompletesTheOrderOnlyWhileTheDayIsWorking) {
  for (bool working : {true, false}) {
    robots_.clear();
    Prepare(1, {{4, 1, 0, 24}});
    day_ = TestDay{};
    day_.working = working;
    line_->LineState = line_rules::kStopped;
    line_->Stack.PalletCount = 24;
    TPatDt& r = Robot(kCarrier, {CustomMemory({20})}, 72);
    TickUntil([&] { return r.X == 10 && r.CarriedPlace == 0; });
    EXPECT_EQ(day_.completed, working);
    EXPECT_EQ(day_.lots, 0);
  }
}

// --- pallets ---

TEST_F(FloorRobotWorkTest, APalletIsFetchedAndPushedUpToAnEmptyStation) {
  Prepare(1, {{4, 1, 0, 0}, {4, 1, 0, 24}});
  line_->LineState = line_rules::kStopped;
  TPatDt& r = Robot(kCarrier, {CustomMemory({21})}, 160);
  std::vector<int> tasks;
  TickUntil([&] {
    if (r.TaskPlace == 21 && (tasks.empty() || tasks.back() != r.PalletTask)) tasks.push_back(r.PalletTask);
    return r.TaskState == 1 && r.TaskPlace == 0 && !tasks.empty();
  });
  // Held only for the tick it finds the station's pallet empty.
  EXPECT_THAT(tasks, ElementsAre(0, 4));
  EXPECT_EQ(line_->Station(1).PalletCount, 24);
  EXPECT_EQ(line_->HasPallet(21), 0);
  EXPECT_EQ(line_->IsSecondOccupied(21), 0);
  EXPECT_THAT(day_.calls, ElementsAre("pallet set 1"));
  EXPECT_EQ(floor_.pallets[0].List, draw_rules::kNoList);
  EXPECT_EQ(r.Y, 172);
  EXPECT_EQ(r.CarriedPlace, 0);
}

TEST_F(FloorRobotWorkTest, APalletNotYetNeededIsSetDownAndPickedUpAgainLater) {
  Prepare(1, {{4, 1, 0, 10}, {4, 1, 0, 24}});
  line_->LineState = line_rules::kStopped;
  TPatDt& r = Robot(kCarrier, {CustomMemory({21, 22})}, 160);
  std::vector<int> tasks;
  auto watch = [&] {
    if (r.TaskPlace == 21 && (tasks.empty() || tasks.back() != r.PalletTask)) tasks.push_back(r.PalletTask);
  };
  // Fetched, held while the station still has bundles, set down when the program moves on.
  TickUntil([&] {
    watch();
    return r.TaskPlace == 22;
  });
  EXPECT_THAT(tasks, ElementsAre(0, 5, 2));
  EXPECT_EQ(line_->HasPallet(21), 1);
  EXPECT_EQ(line_->GetSecondMark(21), 0);
  EXPECT_EQ(line_->IsSecondOccupied(21), 0);
  // Back at 21 the waiting pallet is picked up and held; the station runs empty: pushed up.
  TickUntil([&] {
    watch();
    return r.TaskPlace == 21 && r.PalletTask == 3;
  });
  line_->Station(1).PalletCount = 0;
  TickUntil([&] {
    watch();
    return line_->Station(1).PalletCount == 24;
  });
  EXPECT_THAT(tasks, ElementsAre(0, 5, 2, 1, 3, 4));
  EXPECT_THAT(floor_.calls, ::testing::Contains("state 21 on"));
  EXPECT_THAT(floor_.calls, ::testing::Contains("clear 21"));
}

TEST_F(FloorRobotWorkTest, ACarrierAtAPalletWithAPalletWaitingTakesThatOneNotANewOne) {
  Prepare(1, {{4, 1, 0, 0}});
  line_->LineState = line_rules::kStopped;
  line_->SetHasPallet(21, 1);
  TPatDt& r = Robot(kCarrier, {CustomMemory({21})}, 200);
  r.Location = 21;  // standing at the place
  TickUntil([&] { return r.TaskState == 3; });
  EXPECT_EQ(r.PalletTask, 1);
  EXPECT_EQ(line_->GetSecondMark(21), 1);
  TickUntil([&] { return r.PalletTask == 3 || r.PalletTask == 4; });
  EXPECT_GT(r.X, 0) << "never went off the floor for one";
  EXPECT_EQ(r.Y, 170);
}

TEST_F(FloorRobotWorkTest, AnAiCarrierOffForAPalletThinksAgainAsItPassesTheAisleChange) {
  Prepare(1, {{4, 1, 0, 24}, {4, 1, 0, 1}, {4, 1, 0, 24}});
  line_->LineState = line_rules::kStopped;
  TPatDt& r = Robot(kCarrier, {AiMemory({21, 22})}, 300);
  TickUntil([&] { return r.TaskState == 3; });
  ASSERT_EQ(r.TaskPlace, 22) << "the station with one bundle left";
  EXPECT_EQ(r.PalletTask, 0);
  // On the way the first station runs out: at x 140 the carrier turns to it instead.
  Tch_sg& first = line_->Station(1);
  first.PalletCount = 0;
  first.Units = 0;
  TickUntil([&] { return r.X == 140; });
  EXPECT_EQ(r.TargetPlace, 21);
  EXPECT_EQ(r.TaskState, 1);
  EXPECT_EQ(line_->IsSecondOccupied(22), 0);
  Tick();
  EXPECT_EQ(r.TaskPlace, 21);
  EXPECT_EQ(r.PalletTask, 0);
  EXPECT_EQ(line_->IsSecondOccupied(21), 1);
}

TEST_F(FloorRobotWorkTest, ARobotSentToAPlaceTheLineDoesNotHaveStaysWhereItIs) {
  Prepare(1, {{4, 1, 0, 24}, {4, 1, 0, 24}});
  TPatDt& r = Robot(kUniversal, {CustomMemory({7})}, 160);  // the station of a fifth fold
  Ticks(50);
  EXPECT_EQ(r.X, 160);
  EXPECT_EQ(r.Y, 92);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(FloorRobotWorkTest, AHeldPalletRisesOnePixelATickWithoutATurboEngineAndTwoWithOne) {
  for (std::uint8_t turbo : {0, 1}) {
    SCOPED_TRACE(turbo ? "with a turbo engine" : "without");
    robots_.clear();
    Prepare(1, {{4, 1, 0, 0}});
    line_->LineState = line_rules::kStopped;
    TPatDt& r = Robot(kCarrier, {CustomMemory({21})}, 200, {0, 0, turbo});
    TickUntil([&] { return r.PalletTask == 4; });
    ASSERT_EQ(r.Y, 170 - (turbo ? 2 : 1)) << "the push starts in the tick the pallet arrives";
    EXPECT_EQ(TickUntil([&] { return r.Y == 136; }), turbo ? 16 : 33);
    EXPECT_EQ(floor_.pallets[0].Y, 136 - 16) << "the pallet goes up with the robot";
  }
}

TEST_F(FloorRobotWorkTest, APalletBeingSetDownIsTakenUpAgainWhenTheTargetComesBack) {
  Prepare(1, {{4, 1, 0, 10}, {4, 1, 0, 24}});
  line_->LineState = line_rules::kStopped;
  TPatDt& r = Robot(kCarrier, {CustomMemory({21, 22})}, 200);
  TickUntil([&] { return r.PalletTask == 5 && r.Y > 180; });
  r.TargetPlace = 21;  // the player sends it back
  Tick();
  EXPECT_EQ(r.PalletTask, 1);
  TickUntil([&] { return r.PalletTask == 3; });
  EXPECT_EQ(r.Y, 170);
  EXPECT_EQ(r.CarriedPlace, 21);
  EXPECT_EQ(floor_.pallets[0].Y, 170 - 16);
}

TEST_F(FloorRobotWorkTest, AUniversalRobotCarriesTheStackOnItsOtherSide) {
  Prepare(2, {{4, 1, 0, 24}});
  line_->LineState = line_rules::kStopped;
  line_->Stack.PalletCount = 24;
  TPatDt& r = Robot(kUniversal, {CustomMemory({20})}, 140);
  TickUntil([&] { return r.TaskStep == 8; });  // hauling out
  EXPECT_EQ(r.X, 72);
  EXPECT_EQ(floor_.stack.X, 72 + 21);
  EXPECT_EQ(r.CarryBox[3], 24) << "its load reaches right";
  TickUntil([&] { return r.X == 10 && r.CarriedPlace == 0; });
  EXPECT_THAT(day_.calls, ElementsAre("deliver at -58", "lots 1 at -64"));
}

// --- the robots check before they take or put ---

TEST_F(FloorRobotWorkTest, NoCountWrapsAtItsBoundary) {
  struct Case {
    const char* what;
    std::uint8_t kind, place;
    std::function<void(Tal_sg&)> set;
    std::function<bool(Tal_sg&)> unchanged;
  };
  const Case cases[] = {
      {"an empty output stack", kWork, 1, [](Tal_sg& l) { l.OutputLevel = 0; },
       [](Tal_sg& l) { return l.OutputLevel == 0 && l.Stack.PalletCount == 0; }},
      {"a full stack-up pallet", kWork, 1,
       [](Tal_sg& l) {
         l.OutputLevel = 3;
         l.Stack.PalletCount = 24;
       },
       [](Tal_sg& l) { return l.OutputLevel == 3 && l.Stack.PalletCount == 24; }},
      {"an empty station pallet", kWork, 3, [](Tal_sg& l) { l.Station(1).PalletCount = 0; },
       [](Tal_sg& l) { return l.Station(1).PalletCount == 0 && l.Station(1).InTransit == 0; }},
      {"a stack-up pallet not yet full", kCarrier, 20, [](Tal_sg& l) { l.Stack.PalletCount = 23; },
       [](Tal_sg& l) { return l.Stack.PalletCount == 23; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    robots_.clear();
    Prepare(1, {{4, 1, 0, 24}});
    line_->LineState = line_rules::kStopped;
    c.set(*line_);
    TPatDt& r = Robot(c.kind, {CustomMemory({c.place})}, c.kind == kCarrier ? 72 : 160);
    Ticks(400);
    EXPECT_TRUE(c.unchanged(*line_));
    EXPECT_EQ(r.TaskPlace, c.place);
    EXPECT_TRUE(Boxes().empty());
  }
}

// --- a whole order ---

// Sample order 9 (料理教室のレシピ集: 中綴, 2 lots, 3 signatures of thickness 4, curls 1, 1, 2,
// 10..22 bundles on hand) on three gathering machines with one sheet holder each; the third
// machine is worn (it jams and stops). Six robots: on each side one on an AI program and one on a
// custom program; the universal robots cross between the aisles.
TEST_F(FloorRobotWorkTest, SixRobotsWorkASampleOrderToItsEnd) {
  SeedRandom(9);
  base_ = std::make_unique<Tjb_chu>(order_test::Hon(9, 2, {{4, 1, 10, 22}, {4, 1, 10, 22}, {4, 2, 10, 22}}));
  RollSignatureValues(*base_);
  order_ = std::make_unique<Tsg_chu>(*base_, 0, 17);
  holders_ = {};
  wear_ = {};
  for (int c = 1; c <= 3; ++c) {
    holders_[c] = 1;
    view_.columns[c] = static_cast<std::uint8_t>(c);
  }
  wear_[3] = 7;
  Rebuild();
  floor_.tags.BindPlaceTags(3, {1, 2, 3});
  line_->SetSpeed(true, 3);
  day_.lots = 2;

  Robot(kWork, {AiMemory({1, 2, 3, 4, 5})}, 128);
  Robot(kWork, {CustomMemory({3, 4, 5, 1, 2})}, 160, {1, 0, 0, 0});
  Robot(kCarrier, {AiMemory({20, 21, 22, 23})}, 128);
  Robot(kCarrier, {CustomMemory({21, 22, 23, 20})}, 160, {0, 0, 1, 0});
  Robot(kUniversal, {AiMemory({1, 2, 3, 4, 5})}, 192, {0, 1, 0});
  Robot(kUniversal, {CustomMemory({1, 21, 3, 22, 2, 23, 20})}, 224, {1, 1, 1});

  int restarts = 0;
  std::uint8_t state = line_->LineState;
  std::array<int, 6> worked{};  // ticks each robot held a place
  std::array<int, 6> crossings{};
  std::array<std::uint8_t, 6> area{};
  for (int i = 0; i < 6; ++i) area[static_cast<std::size_t>(i)] = robots_[static_cast<std::size_t>(i)]->Area;
  for (int n = 0; n < 100000 && !day_.completed; ++n) {
    Tick();
    if (state == line_rules::kReady && line_->LineState == line_rules::kStarting) ++restarts;
    state = line_->LineState;
    for (std::size_t i = 0; i < 6; ++i) {
      worked[i] += Holds(*robots_[i]);
      if (robots_[i]->Area != area[i]) ++crossings[i];
      area[i] = robots_[i]->Area;
    }
    if (view_.calls.size() > 1000) view_.Clear();
  }
  EXPECT_TRUE(clashes_.empty()) << clashes_.front();
  ASSERT_TRUE(day_.completed) << "after " << ticks_ << " ticks";
  EXPECT_EQ(line_->LineState, line_rules::kFinished);
  EXPECT_EQ(line_->BundlesDone, 48);
  EXPECT_EQ(line_->BundlesDone * order_->BooksPerBundle, 2 * 24 * 32) << "books made";
  EXPECT_EQ(line_->BundlesStacked, 48);
  EXPECT_EQ(day_.lots, 0);
  EXPECT_GT(restarts, 0) << "the line stopped and was restarted";
  EXPECT_TRUE(Boxes().empty()) << Boxes().front();
  for (std::size_t i = 0; i < 6; ++i) EXPECT_GT(worked[i], 0) << "robot " << i;
  EXPECT_GT(crossings[5], 0) << "the universal robot's custom program crosses the aisles";
  int pushed = 0;
  for (const auto& c : day_.calls) pushed += c.rfind("pallet set", 0) == 0;
  EXPECT_GT(pushed, 0) << "new pallets were brought";
  std::printf("%d ticks, %d restarts, %d pallets\n", ticks_, restarts, pushed);
}

}  // namespace
