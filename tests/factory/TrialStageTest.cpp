// The trial mode's rules: the stage file the data tool builds and the game checks, the trial
// save and its sanitising, the areas, and a stage turned into a game state.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "base/FileStore.h"
#include "core/CoreTest.h"
#include "core/DataLayer.h"
#include "core/GameState.h"
#include "factory/FloorDay.h"
#include "factory/RobotRecords.h"
#include "factory/Roster.h"
#include "factory/TrialStage.h"
#include "mkdata/DataKit.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using core_test::CoreTest;
using testing_support::TempDir;

namespace {

// Checks the trial mode from its source text to a running game state. The SampleStages fixture
// builds a data kit from the source directory, loads the catalogue and then the stage file, so its
// tests work on the stages as built; the plain tests use hand-made records or edited source text.
// Tests that set up a stage write to the shared GameState, and restored programs live in
// KeptPrograms(), which the fixture empties afterwards. Stage numbers count from 1 while the
// record arrays count from 0, so stage 3 is found at index 2 throughout.
const fs::path kSources = fs::path(KORVAT_SOURCE_DIR) / "data-src";

class SampleStages : public CoreTest {
 protected:
  // The order matters: the kit has to be written before the catalogue and the stage file can be
  // read from it. LoadDataTable is expected to return false here, the opposite sense to
  // LoadStageFile. The final check for no message boxes lets later tests count exactly the boxes
  // they cause.
  void SetUp() override {
    mkdata::Errors errors;
    ASSERT_TRUE(mkdata::WriteKit(kSources, Data(), errors)) << (errors.Any() ? errors.List()[0] : "");
    ASSERT_FALSE(LoadDataTable(DataCatalogue));
    std::uint8_t failed = 0;
    ASSERT_TRUE(trial::LoadStageFile(stages_, failed));
    ASSERT_EQ(failed, 0);
    ASSERT_EQ(boxes_.Count(), 0u);
  }
  // Restored programs are held outside the fixture, so without this they would still be there when
  // the next test starts.
  void TearDown() override { KeptPrograms().FreeRobotPrograms(); }

  // Takes a stage number from 1, so Stage(1) reads Stages[0]. There is no range check; 0 would
  // read before the array.
  const TStage_Rec& Stage(int s) const { return stages_.Stages[s - 1]; }
  TStageFile stages_{};
};

TEST_F(SampleStages, TheLadderStartsWithTwoRobotsAndOneSignatureAndGrowsToTheFinalOrder) {
  EXPECT_EQ(trial::RobotsOf(Stage(1)), 2);
  EXPECT_EQ(Stage(1).Folds, 1);
  EXPECT_EQ(Stage(50).OrderId, kFinalOrder);
  EXPECT_EQ(Stage(50).Folds, 8);
  EXPECT_EQ(trial::RobotsOf(Stage(50)), 6);
  // Every area asks at least as much work of its crew as the one before, and every kind of
  // robot, the operator and both clear conditions come up somewhere.
  int lastWork = 0;
  bool rented = false, operatorSeen = false, cat = false, noTouch = false, gap = false;
  for (int a = 1; a <= trial::kAreas; ++a) {
    // An area's work is the largest Lots * Folds among its five stages, not their sum. One light
    // stage inside a heavy area is therefore fine, and an area may equal the one before it.
    int work = 0;
    for (int s : trial::AreaStages(a)) {
      const TStage_Rec& st = Stage(s);
      work = std::max(work, st.Lots * st.Folds);
      rented |= st.RentedWork + st.RentedCarriers + st.RentedUniversal > 0;
      operatorSeen |= st.HasOperator != 0;
      cat |= st.NeedCat != 0;
      noTouch |= st.NeedNoTouch != 0;
      // More gathering machines than signatures means at least one machine stands without one, as
      // with 4 machines for 3 folds.
      gap |= st.GatheringMachines > st.Folds;
    }
    EXPECT_GE(work, lastWork) << "area " << a;
    lastWork = work;
  }
  EXPECT_TRUE(rented && operatorSeen && cat && noTouch && gap);
}

TEST_F(SampleStages, AStageThatBreaksItsRulesIsAReadErrorAndNoTrialStarts) {
  TStageFile bad = stages_;
  // Index 7 is stage 8. One broken stage is enough to have the whole file refused.
  bad.Stages[7].Folds = 0;
  ASSERT_TRUE(base::WriteRecord(Data() / "trial", bad));
  TStageFile kept{};
  // A marker value: if the loader filled the caller's record before checking it, 77 would be gone.
  kept.Version = 77;
  std::uint8_t failed = 0;
  EXPECT_FALSE(trial::LoadStageFile(kept, failed));
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(kept.Version, 77);  // untouched
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Texts().back(), kMsgReadError);
}

TEST(StageRecordCheck, EachRuleIsCaught) {
  // A record that passes the check, so that a fault found later comes from the case's own change.
  // Three folds need three thickness digits, three curl digits, three bundle counts and three
  // machine numbers, rising and within the four gathering machines.
  TStage_Rec good{};
  good.Lots = 2;
  good.Folds = 3;
  good.ThicknessDigits = 235;
  good.CurlDigits = 123;
  good.FoldBundles[0] = good.FoldBundles[1] = good.FoldBundles[2] = 10;
  good.Deadline = 1400;
  good.OrderId = 5;
  good.OwnWork = 1;
  good.OwnCarriers = 1;
  good.GatheringMachines = 4;
  good.FoldMachines[0] = 1;
  good.FoldMachines[1] = 2;
  good.FoldMachines[2] = 4;
  ASSERT_TRUE(trial::CheckStageRecord(good).empty()) << trial::CheckStageRecord(good)[0].what;
  struct Case {
    const char* field;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*change)(TStage_Rec&);
  };
  // Some rows isolate a limit. Four own and two rented work robots make 6, which the crew limit of
  // 1..6 allows, so the fault must be reported on the work kind; 4 work robots and 3 carriers make
  // 7 and break the crew limit itself. A deadline of 1260 is no clock time, because its minutes
  // are 60.
  const Case cases[] = {
      {"lots", [](TStage_Rec& r) { r.Lots = 0; }},
      {"thickness[0]", [](TStage_Rec& r) { r.ThicknessDigits = 35; }},  // 035: a zero digit
      {"curl", [](TStage_Rec& r) { r.CurlDigits = 1231; }},
      {"work", [](TStage_Rec& r) { r.OwnWork = 4, r.RentedWork = 2, r.OwnCarriers = 0; }},
      {"robots", [](TStage_Rec& r) { r.OwnWork = 0, r.OwnCarriers = 0; }},
      {"robots", [](TStage_Rec& r) { r.OwnWork = 4, r.OwnCarriers = 3; }},
      {"order", [](TStage_Rec& r) { r.OrderId = 103; }},
      {"gathering_machines", [](TStage_Rec& r) { r.GatheringMachines = 2; }},
      {"fold_machines[2]", [](TStage_Rec& r) { r.FoldMachines[2] = 2; }},
      {"fold_machines[2]", [](TStage_Rec& r) { r.FoldMachines[2] = 5; }},
      {"fold_machines[3]", [](TStage_Rec& r) { r.FoldMachines[3] = 4; }},
      {"bundles[3]", [](TStage_Rec& r) { r.FoldBundles[3] = 1; }},
      {"deadline", [](TStage_Rec& r) { r.Deadline = 810; }},
      {"deadline", [](TStage_Rec& r) { r.Deadline = 1260; }},
      {"deadline", [](TStage_Rec& r) { r.Lots = 60, r.Deadline = 900; }},  // 720 ticks, 1440 bundles
      {"need_cat", [](TStage_Rec& r) { r.NeedCat = 2; }},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so changes do not pile up.
    TStage_Rec r = good;
    c.change(r);
    auto faults = trial::CheckStageRecord(r);
    ASSERT_FALSE(faults.empty()) << c.field;
    // Only the first fault is compared. A change may upset a later rule as well: two gathering
    // machines also leave fold 3 on a machine 4 that is gone.
    EXPECT_EQ(faults[0].field, c.field);
  }
}

// The data tool refuses a bad stage naming the stage and the field, and writes nothing.
TEST(TrialSource, RefusesABadStageNamingItAndTheField) {
  std::ifstream in(kSources / "trial.toml");
  std::stringstream text;
  text << in.rdbuf();
  const std::string source = text.str();
  struct Case {
    std::string from, to, message;
  };
  // In the messages the stage counts from 1 but the index in brackets from 0: in [1, 4, 2] the 2
  // that follows 4 is fold_machines[2]. The crew case adds 3 + 2 + 2 robots to reach 7.
  const std::string at = "trial.toml: record stage 10: field ";
  const Case cases[] = {
      {"fold_machines = [1, 2, 4]", "fold_machines = [1, 4, 2]", at + "fold_machines[2]: 2 does not come after 4"},
      {"universal = [2, 0]", "universal = [6, 0]", at + "universal[0]: 6 is outside 0..5"},
      {"work = [0, 0], carriers = [0, 0], universal = [2, 0]",
       "work = [3, 0], carriers = [2, 0], universal = [2, 0]",
       at + "robots: 7 is outside 1..6"},
      {"gathering_machines = 4", "gathering_machines = 2", at + "gathering_machines: 2 is outside 3..8"},
  };
  for (const Case& c : cases) {
    std::string changed = source;
    const std::size_t line = changed.find("{ stage = 10,");
    ASSERT_NE(line, std::string::npos);
    // The search starts at stage 10's own line, since an earlier stage may hold the same text. If
    // stage 10 lacked it, a later stage could be changed instead, and the stage number in the
    // message would then not match.
    const std::size_t pos = changed.find(c.from, line);
    ASSERT_NE(pos, std::string::npos) << c.from;
    changed.replace(pos, c.from.size(), c.to);
    TempDir src;
    // WriteKit takes a whole source directory, so the sources are copied and just one file is
    // replaced. The project's own sources stay as they are.
    fs::copy(kSources, src.path(), fs::copy_options::recursive);
    ASSERT_TRUE(base::WriteWhole(src / "trial.toml", changed.data(), changed.size()));
    TempDir out;
    mkdata::Errors errors;
    EXPECT_FALSE(mkdata::WriteKit(src.path(), out.path() / "data", errors));
    ASSERT_EQ(errors.List().size(), 1u) << errors.List()[0];
    EXPECT_EQ(errors.List()[0], c.message);
    // A refused stage must not leave a trial file that a game could load.
    EXPECT_FALSE(fs::exists(out.path() / "data" / "trial"));
  }
}

TEST(TrialDigits, ThicknessDigitsListTheSignaturesFromTheLeft) {
  // The number of folds is needed to find the leftmost digit: with three folds, place 1 of 235 is
  // the hundreds digit, 2.
  EXPECT_EQ(trial::SignatureDigit(235, 3, 1), 2);
  EXPECT_EQ(trial::SignatureDigit(235, 3, 2), 3);
  EXPECT_EQ(trial::SignatureDigit(235, 3, 3), 5);
}

TEST(TrialMemo, AGatheringMachineWithoutASignatureShowsDashes) {
  TStage_Rec st{};
  st.Folds = 3;
  st.ThicknessDigits = 235;
  st.CurlDigits = 123;
  st.GatheringMachines = 4;
  st.FoldMachines[0] = 1;
  st.FoldMachines[1] = 2;
  st.FoldMachines[2] = 4;
  auto lines = trial::SignatureLines(st);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].foldText, "1折");
  EXPECT_EQ(lines[1].foldText, "2折");
  // The rows follow the machines, not the folds. Folds 1 to 3 sit on machines 1, 2 and 4, so row
  // 2, which is machine 3, has no signature, and fold 3 with thickness digit 5 moves to row 3.
  EXPECT_EQ(lines[2].foldText, "--");
  EXPECT_EQ(lines[2].thickness, "");
  EXPECT_EQ(lines[3].foldText, "3折");
  EXPECT_EQ(lines[3].thickness, "５ －薄い");
  EXPECT_EQ(lines[1].curl, "普通");
}

TEST(TrialAreas, OpenByTheStagesCleared) {
  // Five clears open the next area: 4 clears still give area 1 and 5 give area 2. By that count 50
  // clears would give area 11, so the result is held at 10.
  EXPECT_EQ(trial::AreaFor(0), 1);
  EXPECT_EQ(trial::AreaFor(4), 1);
  EXPECT_EQ(trial::AreaFor(5), 2);
  EXPECT_EQ(trial::AreaFor(49), 10);
  EXPECT_EQ(trial::AreaFor(50), 10);
  EXPECT_EQ(trial::AreaStages(2), (std::array<int, 5>{6, 7, 8, 9, 10}));
  EXPECT_FALSE(trial::CanGoUp(1));
  EXPECT_TRUE(trial::CanGoUp(2));
  // The arguments are the area and the number of stages cleared. Leaving area a downwards takes 5
  // * a clears, 5 for area 1 and 10 for area 2; area 10 has nothing below it even at 50.
  EXPECT_FALSE(trial::CanGoDown(1, 4));
  EXPECT_TRUE(trial::CanGoDown(1, 5));
  EXPECT_FALSE(trial::CanGoDown(2, 9));
  EXPECT_TRUE(trial::CanGoDown(2, 10));
  EXPECT_FALSE(trial::CanGoDown(10, 50));
  TTrialSave save{};
  EXPECT_EQ(trial::FirstUncleared(save, 2), 6);
  // A best time of 0 means not cleared. Indexes 5 and 6 are stages 6 and 7, which makes 8 the
  // first one left in area 2.
  save.BestTime[5] = 1010;
  save.BestTime[6] = 1010;
  EXPECT_EQ(trial::FirstUncleared(save, 2), 8);
  for (int s = 6; s <= 10; ++s) save.BestTime[s - 1] = 1200;
  // With the whole area cleared the answer falls back to its first stage.
  EXPECT_EQ(trial::FirstUncleared(save, 2), 6);
  EXPECT_EQ(trial::ClearedText(905), "クリア 9:05");
  EXPECT_EQ(trial::DeadlineText(1730), "17：30");
}

TEST_F(SampleStages, SetupGivesTheSlotsInKindOrderWithTheirCodesLabelsColoursAndNames) {
  // A changed copy with a known crew: three work robots, one carrier and one universal, five slots
  // in all. The remaining fields keep stage 17's values.
  TStage_Rec st = Stage(17);
  st.OwnWork = 2;
  st.RentedWork = 1;
  st.OwnCarriers = 1;
  st.RentedCarriers = 0;
  st.OwnUniversal = 0;
  st.RentedUniversal = 1;
  // The chip fields count slots from 0, so index 4 belongs to slot 5, the universal robot.
  st.SlotAiChip[0] = 1;
  st.SlotAiChip[1] = 0;
  st.SlotAiChip[4] = 1;
  st.HasOperator = 1;
  st.Arms = 2;
  st.Holders = 3;
  TrialStage = 17;
  GameState.Robots[1][3].InUse = 1;  // left from before: the state is made fresh
  auto slots = trial::SetupStageState(st, 3);
  EXPECT_EQ(GameState.Robots[1][3].InUse, 0);
  ASSERT_EQ(slots.Count, 5);
  // A code is the kind times ten plus the place within the kind, so 11 is the first carrier and 21
  // the first universal robot. Rented robots follow the own ones of their kind, which gives the
  // rented work robot code 3. Entry 0 is padding, because slots count from 1.
  const int codes[] = {0, 1, 2, 3, 11, 21};
  const char* labels[] = {"", "My作業ﾛﾎﾞ", "My作業ﾛﾎﾞ", "ﾚﾝﾀ作業ﾛﾎﾞ", "My運搬ﾛﾎﾞ", "ﾚﾝﾀ万能ﾛﾎﾞ"};
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(slots.Codes[n], codes[n]) << n;
    EXPECT_EQ(slots.Labels[n], labels[n]) << n;
    // The colour follows the slot and not the code: the robot with code 21 in slot 5 has colour 4.
    EXPECT_EQ(RobotByCode(codes[n]).Colour, n - 1) << n;
    EXPECT_EQ(RobotByCode(codes[n]).InUse, 1) << n;
    EXPECT_EQ(RobotByCode(codes[n]).AiChip, st.SlotAiChip[n - 1]) << n;
  }
  EXPECT_EQ(base::sjis::DecodeField(RobotByCode(1).Name), "作業ロボ1号");
  EXPECT_EQ(base::sjis::DecodeField(RobotByCode(2).Name), "作業ロボ2号");
  EXPECT_EQ(base::sjis::DecodeField(RobotByCode(3).Name), "レンタ作業ロボ");
  EXPECT_EQ(base::sjis::DecodeField(RobotByCode(11).Name), "運搬ロボ1号");
  EXPECT_EQ(RobotByCode(3).Rented, 1);
  EXPECT_EQ(GameState.OwnedRobots[0], 2);
  EXPECT_EQ(GameState.RentedRobots[0], 1);
  EXPECT_EQ(GameState.RentedRobots[2], 1);
  EXPECT_EQ(RobotCounters.RobotsAtWork, 5);
  EXPECT_EQ(RobotCounters.Sum[0], 3);
  EXPECT_EQ(GameState.Operator, 1);
  // The gathering machines go to the binding machine named in the second argument of
  // SetupStageState, here 3.
  EXPECT_EQ(GameState.Machines[3].Gatherers, st.GatheringMachines);
  EXPECT_EQ(GameState.Machines[1].Gatherers, 0);
  EXPECT_EQ(GameState.CurrentOrder, 1);
  EXPECT_EQ(GameState.ArmParts, 2);
  EXPECT_EQ(GameState.AiChips, 0);
  // FoldMachine counts folds from 1 and the stage record from 0; places beyond the stage's folds
  // must be 0.
  for (int i = 1; i <= 8; ++i) EXPECT_EQ(GameState.FoldMachine[i], i <= st.Folds ? st.FoldMachines[i - 1] : 0);
  EXPECT_EQ(trial::StageItemLines(), (std::vector<std::string>{"刷本ホルダー  × 3", "アームパーツ  × 2"}));
}

TEST_F(SampleStages, EveryStageSetsUpAndBuildsASoundOrder) {
  for (int s = 1; s <= trial::kStages; ++s) {
    SCOPED_TRACE("stage " + std::to_string(s));
    TrialStage = static_cast<std::uint8_t>(s);
    auto slots = trial::SetupStageState(Stage(s), 1);
    EXPECT_EQ(slots.Count, trial::RobotsOf(Stage(s)));
    dt_hon rec = trial::StageOrderRecord(Stage(s), s, "本", 1);
    Tjb_chu order(rec);
    EXPECT_EQ(order.Folds, Stage(s).Folds);
    EXPECT_EQ(order.Fee(), 0);
    // The order keeps hour and minute apart, so they are joined again as hour * 100 + minute to
    // compare with the record: 17 and 30 give 1730.
    EXPECT_EQ(order.DeadlineHour() * 100 + order.DeadlineMinute(), Stage(s).Deadline);
    for (int i = 1; i <= order.Folds; ++i) {
      EXPECT_EQ(order.MostBundles[i], Stage(s).FoldBundles[i - 1]);
      EXPECT_EQ(order.FewestBundles[i], 0);
    }
  }
}

TEST_F(SampleStages, AutoFitGoesToOwnRobotsInSlotOrderAndTakingOffGivesEverythingBack) {
  TStage_Rec st = Stage(12);
  st.OwnWork = 2;
  st.RentedWork = 1;
  st.OwnCarriers = st.RentedCarriers = st.OwnUniversal = st.RentedUniversal = 0;
  st.Arms = 1;
  st.Feet = 0;
  st.Turbos = 1;
  auto slots = trial::SetupStageState(st, 2);
  trial::AttachAllItems(true, slots);
  // The single arm is used up at slot 1, so the second own robot goes without and the stock falls
  // to 0. Taking the parts off below brings it back to 1.
  EXPECT_EQ(RobotByCode(1).Arm, 1);
  EXPECT_EQ(RobotByCode(2).Arm, 0);
  EXPECT_EQ(RobotByCode(3).Arm, 0);
  EXPECT_EQ(GameState.ArmParts, 0);
  EXPECT_EQ(GameState.TurboEngines, 1);  // a work robot takes no turbo
  trial::AttachAllItems(false, slots);
  EXPECT_EQ(RobotByCode(1).Arm, 0);
  EXPECT_EQ(GameState.ArmParts, 1);
}

TEST(TrialCaption, NamesTheStageAndItsConditions) {
  TStage_Rec st{};
  EXPECT_EQ(trial::FloorCaption(2, 7, st), "貼綴工場 ／ トライアル  7 面");
  // The same record is changed step by step, so each caption depends on the flags left by the
  // lines above. The closing space belongs to the bracketed conditions and is absent without them.
  st.NeedNoTouch = 1;
  EXPECT_EQ(trial::FloorCaption(1, 7, st), "中綴工場 ／ トライアル  7 面 （要ノータッチ） ");
  st.NeedCat = 1;
  EXPECT_EQ(trial::FloorCaption(3, 7, st), "糸綴工場 ／ トライアル  7 面 （要ノータッチ，タマ横断） ");
  st.NeedNoTouch = 0;
  EXPECT_EQ(trial::FloorCaption(3, 7, st), "糸綴工場 ／ トライアル  7 面 （要タマ横断） ");
}

TEST_F(SampleStages, TheSaveWrittenAfterAClearIsReadBackAndItsProgramsComeBackIntoTheHolders) {
  TTrialSave save{};
  // Starting from no best time and no clears, the update must give 1125 as best and count one
  // clear; both are checked after reading back.
  auto update = TrialClearUpdate(3, save.BestTime[2], save.Cleared, 1125);
  save.BestTime[2] = update.best;
  save.Cleared = update.cleared;
  TMemory_Rec memories[trial::kSlots][program_rules::kMemories];
  // EmptyMemory takes the memory's own index, so an empty memory is made for its place and not
  // shared between places.
  for (auto& robot : memories)
    for (int m = 0; m < program_rules::kMemories; ++m) robot[m] = EmptyMemory(static_cast<std::uint8_t>(m));
  memories[0][0] = AiMemory({1, 2, 3, 4});
  TProgramBlock programs{};
  // -1 stands for no program. Rows are used from 1, so row 0 keeps its zeros.
  for (int a = 1; a <= 5; ++a)
    for (auto& e : programs.Programs[a]) e = -1;
  programs.Programs[1][0] = 2;
  programs.Speeds[1] = 12;
  const std::uint8_t presets[4] = {3, 0, 20, 7};
  trial::RecordDayEnd(save.StageSaves[2], memories, 1, programs, presets);
  ASSERT_TRUE(trial::WriteTrialSave(save));
  // Pins the size of the saved record. A change to its layout would turn existing saves into
  // wrong-size files, which the read refuses.
  EXPECT_EQ(fs::file_size(Root() / "trsave"), 51704u);

  TTrialSave read{};
  ASSERT_TRUE(trial::ReadTrialSave(read, stages_));
  // Reading also sanitises, so this shows that a sound save passes through without a single byte
  // changed.
  EXPECT_EQ(std::memcmp(&read, &save, sizeof save), 0);
  EXPECT_EQ(read.Cleared, 1);
  EXPECT_EQ(read.BestTime[2], 1125);

  TrialStage = 3;
  auto slots = trial::SetupStageState(Stage(3), 1);
  // The slots must come from SetupStageState first, because their codes tell which robot each
  // holder is bound to.
  trial::RestoreStagePrograms(read.StageSaves[2], slots);
  ASSERT_NE(KeptPrograms().Holder(1), nullptr);
  EXPECT_TRUE(KeptPrograms().Holder(1)->Holds(RobotKindOf(slots.Codes[1]), RobotSlotOf(slots.Codes[1])));
  EXPECT_EQ(KeptPrograms().Holder(1)->Memories[0].AiPlaces[3], 3);
}

TEST_F(SampleStages, WithoutASaveNothingIsClearedAndAWrongSizeIsAReadError) {
  TTrialSave read{};
  // A leftover value, to show that a missing save clears the caller's record. That case succeeds
  // without a message.
  read.Cleared = 9;
  ASSERT_TRUE(trial::ReadTrialSave(read, stages_));
  EXPECT_EQ(read.Cleared, 0);
  EXPECT_EQ(boxes_.Count(), 0u);
  // One byte short of the size written in the test above.
  Write(Root() / "trsave", core_test::Bytes(51703, 0));
  EXPECT_FALSE(trial::ReadTrialSave(read, stages_));
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Texts().back(), kMsgReadError);
}

TEST_F(SampleStages, ATamperedSaveIsMadeSafe) {
  TTrialSave save{};
  // The count is cut to 50, not counted again: no best time is set here, yet 50 comes back.
  save.Cleared = 99;
  TStageSave_Rec& b = save.StageSaves[0];  // stage 1: one signature
  b.Played = 1;
  // The three entries sit on both sides of the limits: 7 and -2 become -1, while 4 is kept.
  b.Programs.Programs[2][3] = 7;
  b.Programs.Programs[2][4] = -2;
  b.Programs.Programs[2][5] = 4;
  // Speeds and rate presets share the upper limit 20. A value above it becomes 0, not 20, while 20
  // itself stays.
  b.Programs.Speeds[3] = 21;
  b.Programs.Speeds[4] = 20;
  b.RatePresets[0] = 25;
  b.RatePresets[1] = 20;
  b.Memories[0][0] = AiMemory({1, 2, 3});        // sound: fold 1's station
  b.Memories[0][1] = AiMemory({1, 2, 3, 4});     // fold 2's station: stage 1 has one fold
  b.Memories[0][2] = AiMemory({21, 22});         // fold 2's pallet
  b.Memories[1][0] = AiMemory({1, 15});          // no program place
  b.Memories[1][1] = AiMemory({1, 21});          // a mixed group
  b.Memories[1][2] = AiMemory({1});
  b.Memories[1][2].EndAction = 10;
  ASSERT_TRUE(trial::WriteTrialSave(save));
  TTrialSave read{};
  ASSERT_TRUE(trial::ReadTrialSave(read, stages_));
  const TStageSave_Rec& r = read.StageSaves[0];
  EXPECT_EQ(read.Cleared, 50);
  EXPECT_EQ(r.Programs.Programs[2][3], -1);
  EXPECT_EQ(r.Programs.Programs[2][4], -1);
  EXPECT_EQ(r.Programs.Programs[2][5], 4);
  EXPECT_EQ(r.Programs.Speeds[3], 0);
  EXPECT_EQ(r.Programs.Speeds[4], 20);
  EXPECT_EQ(r.RatePresets[0], 0);
  EXPECT_EQ(r.RatePresets[1], 20);
  EXPECT_EQ(r.Memories[0][0].AiPlaces[3], 3);
  // The pairs are robot and memory indexes. The first one names its type so that the others can be
  // plain braces. A bad memory is emptied whole, not repaired in part.
  for (auto [n, m] : {std::pair{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}) {
    const TMemory_Rec empty = EmptyMemory(static_cast<std::uint8_t>(m));
    EXPECT_EQ(std::memcmp(&r.Memories[n][m], &empty, sizeof empty), 0) << n << "," << m;
  }
}

}  // namespace
