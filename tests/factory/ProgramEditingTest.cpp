/*
 * Drives the edit operations of TProgramEditing on a real TPatDt and reads the result back from
 * the robot's stored memories and from its running copy (RunList, StepIndex, TargetPlace). The
 * memory shown in the editor is passed separately from the robot's ActiveMemory, and many checks
 * turn on the two differing. The fixture ties the robot and the editing object to one
 * CountingFloor, whose count tells an accepted edit from a refused one. Programs are built up step
 * by step, so the order of the calls within a test matters.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>

#include "factory/FloorRobot.h"
#include "factory/ProgramEditing.h"
#include "factory/RobotProgram.h"
#include "factory/Roster.h"

namespace {

namespace er = editor_rules;
namespace pr = program_rules;

// Counts the drops whatever flag they carry, since these tests only ask whether an edit touched
// the day at all.
class CountingFloor : public NeutralFloorHooks {
 public:
  void DropNoTouch(bool) override { ++drops; }
  int drops = 0;
};

class ProgramEditingTest : public ::testing::Test {
 protected:
  // There is no line behind the robot, only the floor hooks. Chip 1 is what lets the tests put a
  // memory into AI mode.
  ProgramEditingTest() : robot(Make(1)), editing(floor) { robot.Attach(floor, nullptr); }

  // Builds a robot whose memories are empty and custom. SwitchMemory comes after LoadMemories so
  // that the robot starts on memory 0 as just loaded.
  static TPatDt Make(std::uint8_t chip) {
    TGareg_Rec rec{};
    rec.AiChip = chip;
    SetRobotName(rec, "万能ロボ1号");
    std::array<std::int16_t, floor_rules::kPoses> poses{};
    TPatDt r(rec, 0, 1, 2, poses);
    TMemory_Rec all[pr::kMemories];
    for (int m = 0; m < pr::kMemories; ++m) {
      // EmptyMemory puts the memory's own index into the end action, so each memory starts out
      // looping alone; memory 2 gets end action 2.
      all[m] = EmptyMemory(static_cast<std::uint8_t>(m));
      all[m].Mode = pr::kCustomMode;
    }
    r.LoadMemories(all);
    r.SwitchMemory(0);
    return r;
  }

  // Appends the places in order and expects each to be accepted. A refusal ends this helper only,
  // not the calling test. It serves AI memories too, because AddPlace goes by the memory's mode.
  void AddSteps(int shown, std::initializer_list<std::uint8_t> places) {
    for (std::uint8_t p : places) ASSERT_TRUE(editing.AddPlace(robot, shown, p).changed);
  }

  // The floor stands first because members are built in this order and the constructor hands it to
  // both of the others.
  CountingFloor floor;
  TPatDt robot;
  TProgramEditing editing;
};

TEST(EditorLists, WorkPlacesReadAsTheListsShowThem) {
  // Places 3 to 10 show their number less 2, so 10 reads as 8; places 21 to 28 show theirs less
  // 20. 11 lies in the gap between the two ranges and 0 is no place, so both give an empty text.
  struct Case {
    int place;
    const char* text;
  } cases[] = {{1, "出来本積み上げ"}, {2, "再起動スイッチ"}, {3, "1折丁合"}, {10, "8折丁合"},
               {20, "出来本搬出"}, {21, "1折パレットセット"}, {28, "8折パレットセット"}, {11, ""}, {0, ""}};
  for (const Case& c : cases) EXPECT_EQ(er::PlaceText(c.place), c.text) << c.place;
  // An argument of 3 gives the two fixed places 1 and 2 and then 3 to 5. The pallet list has one
  // fixed place, 20, so an argument of 2 ends at 22.
  EXPECT_EQ(er::MachinePlaces(3), (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(er::PalletPlaces(2), (std::vector<std::uint8_t>{20, 21, 22}));
  EXPECT_EQ(er::PlaceColour(10), ui::clNavy);
  EXPECT_EQ(er::PlaceColour(20), ui::clMaroon);
}

TEST(EditorLists, TheEndActionListLoopsTheShownMemoryAloneAndNamesTheIntegratedPrograms) {
  // A line's index is the end action it stands for: 0 to 4 go to a memory, 5 to 9 to an integrated
  // program. Index 2 is the shown memory itself and so reads as looping alone. An empty name
  // leaves just the prefix.
  const auto lines = er::EndActionLines(2, {"朝", "", "昼", "夕", "夜"});
  const std::array<std::string, 10> expected{"GOTO ﾒﾓﾘ1", "GOTO ﾒﾓﾘ2", "単独でﾙｰﾌﾟ", "GOTO ﾒﾓﾘ4", "GOTO ﾒﾓﾘ5",
                                             "統合P  朝",  "統合P  ",   "統合P  昼",  "統合P  夕",  "統合P  夜"};
  EXPECT_EQ(lines, expected);
}

TEST_F(ProgramEditingTest, TheFirstStepOfTheActiveMemoryStartsTheRobotAndANinthIsRefused) {
  EditOutcome first = editing.AddPlace(robot, 0, 3);
  EXPECT_TRUE(first.first);
  EXPECT_TRUE(first.autoRunOn);
  EXPECT_EQ(robot.StepIndex, 1);
  EXPECT_EQ(robot.TargetPlace, 3);
  // Seven more after the first fill the eight steps a memory holds.
  AddSteps(0, {4, 5, 1, 2, 20, 21, 22});
  EXPECT_EQ(er::StepCount(robot, 0), 8);
  const int drops = floor.drops;
  // The refusal must leave step 8 at 22 and must not count as touching the day.
  const EditOutcome ninth = editing.AddPlace(robot, 0, 23);
  EXPECT_FALSE(ninth.changed);
  EXPECT_EQ(robot.Memories[0].Steps[8], 22);
  EXPECT_EQ(floor.drops, drops);
  EXPECT_EQ(er::TabMark(robot, 0), "▼");
  EXPECT_EQ(er::TabMark(robot, 1), "∨");
}

TEST_F(ProgramEditingTest, EditingAShownMemoryThatDoesNotRunLeavesTheRunningCopyAlone) {
  AddSteps(0, {3});
  // Memory 0 keeps running here. Had these places leaked into the running copy, RunList[2] would
  // hold 1 instead of 0.
  AddSteps(2, {4, 1});
  EXPECT_EQ(robot.ActiveMemory, 0);
  EXPECT_EQ(robot.RunList[1], 3);
  EXPECT_EQ(robot.RunList[2], 0);
  EXPECT_EQ(robot.Memories[2].Steps[2], 1);
  // Choosing a start step of the shown memory switches the robot to it.
  ASSERT_TRUE(editing.ChooseStart(robot, 2, 1).changed);
  EXPECT_EQ(robot.ActiveMemory, 2);
  EXPECT_EQ(robot.StepIndex, 2);
  EXPECT_EQ(robot.TargetPlace, 1);
}

TEST_F(ProgramEditingTest, AiPlacesStayAscendingOfOneAreaAndARepeatOrAFullListIsRefused) {
  ASSERT_TRUE(editing.SetMode(robot, 1, pr::kAiMode).changed);
  // The reported line is the zero-based position in the sorted list: 5 opens it at 0, 2 goes in
  // front of it at 0, and 4 lands between them at 1.
  EXPECT_EQ(editing.AddPlace(robot, 1, 5).line, 0);
  EXPECT_EQ(editing.AddPlace(robot, 1, 2).line, 0);
  EXPECT_EQ(editing.AddPlace(robot, 1, 4).line, 1);
  EXPECT_FALSE(editing.AddPlace(robot, 1, 4).changed);   // already listed
  EXPECT_FALSE(editing.AddPlace(robot, 1, 21).changed);  // the other area
  EXPECT_EQ(robot.Memories[1].AiPlaces[1], 2);
  EXPECT_EQ(robot.Memories[1].AiPlaces[2], 4);
  EXPECT_EQ(robot.Memories[1].AiPlaces[3], 5);
  // Three places are listed already, so these seven complete the ten of the area 1 to 10.
  AddSteps(1, {1, 3, 6, 7, 8, 9, 10});
  EXPECT_EQ(er::AiCount(robot, 1), 10);
  EXPECT_FALSE(editing.AddPlace(robot, 1, 1).changed);
  // A right click on a listed place removes exactly it; "１つ削除" the last one.
  EXPECT_EQ(editing.DeleteEntry(robot, 1, 6).place, 6);
  EXPECT_EQ(robot.Memories[1].AiPlaces[6], 7);
  const EditOutcome last = editing.DeleteEntry(robot, 1, 0);
  EXPECT_EQ(last.place, 10);
  EXPECT_EQ(last.line, 8);
  EXPECT_FALSE(editing.DeleteEntry(robot, 1, 6).changed);
}

TEST_F(ProgramEditingTest, ARobotWithoutAnAiChipKeepsItsCustomPrograms) {
  // Chip 0 makes the robot refuse AI mode. It shares the fixture's floor, so the zero drops at the
  // end cover it as well.
  TPatDt plain = Make(0);
  plain.Attach(floor, nullptr);
  EXPECT_FALSE(editing.SetMode(plain, 0, pr::kAiMode).changed);
  EXPECT_EQ(plain.Memories[0].Mode, pr::kCustomMode);
  EXPECT_EQ(floor.drops, 0);
}

TEST_F(ProgramEditingTest, DeletingTheLastEntryOfTheActiveMemoryStopsTheRobot) {
  AddSteps(0, {3, 4});
  // Place 0 deletes the last step, 4, and one step remains, so the robot keeps its program. The
  // next deletion empties the memory and switches auto run off.
  EXPECT_FALSE(editing.DeleteEntry(robot, 0, 0).emptied);
  EXPECT_EQ(robot.Memories[0].Steps[2], 0);
  const EditOutcome gone = editing.DeleteEntry(robot, 0, 0);
  EXPECT_TRUE(gone.emptied);
  EXPECT_TRUE(gone.autoRunOff);
  EXPECT_EQ(robot.StepIndex, 0);
  // With 3 as the last argument a robot that has a program gets the box enabled, so the refusal
  // here comes from the empty memory.
  EXPECT_FALSE(editing.AutoRunEnabled(robot, 0, 3));
  EXPECT_FALSE(editing.DeleteEntry(robot, 0, 0).changed);
  EXPECT_FALSE(editing.ToggleAutoRun(robot).changed);
}

TEST_F(ProgramEditingTest, TheLapsGoWhenTheShownMemoryLoopsAloneAgainWhateverRunsNow) {
  AddSteps(0, {3});
  AddSteps(2, {4, 1});
  ASSERT_TRUE(editing.SetEndAction(robot, 0, 1).changed);  // the running memory goes on to 2
  // Memory index 2 now goes on to index 0, which is what allows it to have laps. Setting its end
  // action to its own index 2 further down makes it loop alone and zeroes them.
  ASSERT_TRUE(editing.SetEndAction(robot, 2, 0).changed);
  ASSERT_TRUE(editing.SetLaps(robot, 2, 3).changed);
  EXPECT_EQ(robot.Memories[2].ExtraLaps, 3);
  EXPECT_EQ(robot.RunLaps, 0);  // memory 3 does not run
  ASSERT_TRUE(editing.SetEndAction(robot, 2, 2).changed);
  EXPECT_EQ(robot.Memories[2].ExtraLaps, 0);
  EXPECT_FALSE(editing.SetLaps(robot, 2, 1).changed);  // looping alone has no laps
  EXPECT_FALSE(editing.SetLaps(robot, 0, 5).changed);  // "1周後".."5周後" are 0..4
  EXPECT_FALSE(editing.SetEndAction(robot, 4, 1).changed);  // an empty memory has no end
  // Another end action keeps the laps set.
  ASSERT_TRUE(editing.SetLaps(robot, 0, 2).changed);
  // Moving from end action 1 to 6 keeps the two laps, and the running copy follows because memory
  // 0 is the active one.
  ASSERT_TRUE(editing.SetEndAction(robot, 0, 6).changed);
  EXPECT_EQ(robot.Memories[0].ExtraLaps, 2);
  EXPECT_EQ(robot.RunEndAction, 6);
}

TEST_F(ProgramEditingTest, EveryChangeDropsTheUntouchedStateAndNothingChangesDuringABreak) {
  AddSteps(0, {3, 4});
  AddSteps(1, {1});
  using Op = std::function<EditOutcome()>;
  // The operations run in this order on one robot and build on each other: laps are accepted only
  // after the end action has stopped memory 0 looping alone, and ChooseStart brings the robot back
  // from memory 1 to memory 0.
  const Op ops[] = {
      [&] { return editing.AddPlace(robot, 0, 5); },
      [&] { return editing.DeleteEntry(robot, 0, 0); },
      [&] { return editing.SetWait(robot, 0, 1, true); },
      [&] { return editing.SetEndAction(robot, 0, 1); },
      [&] { return editing.SetLaps(robot, 0, 1); },
      [&] { return editing.SwitchMemory(robot, 1); },
      [&] { return editing.ChooseStart(robot, 0, 1); },
      [&] { return editing.ToggleAutoRun(robot); },
      [&] { return editing.SetMode(robot, 3, pr::kAiMode); },
      [&] { return editing.PlaceClicked(robot, 0, 1, false, true, false, true, 0); },
      [&] { return editing.Clear(robot, 1, false); },
      [&] { return editing.Clear(robot, 0, true); },
  };
  // Each operation is tried twice, first locked, when neither the count nor the robot may change,
  // then unlocked from the same state, when it must succeed. The second half shows that the
  // refusal came from the lock.
  for (std::size_t i = 0; i < std::size(ops); ++i) {
    const TPatDt before = robot;
    editing.SetLocked(true);
    const int drops = floor.drops;
    EXPECT_FALSE(ops[i]().changed) << i;
    EXPECT_EQ(floor.drops, drops) << i;
    EXPECT_EQ(std::memcmp(before.Memories, robot.Memories, sizeof robot.Memories), 0) << i;
    EXPECT_EQ(before.StepIndex, robot.StepIndex) << i;
    EXPECT_EQ(before.ActiveMemory, robot.ActiveMemory) << i;
    editing.SetLocked(false);
    if (i == 9) robot.SetAutoRun(false);  // a stopped robot is sent by a click
    EXPECT_TRUE(ops[i]().changed) << i;
    EXPECT_GT(floor.drops, drops) << i;
  }
  EXPECT_TRUE(robot.IsMemoryEmpty(0));
}

TEST_F(ProgramEditingTest, AClickOnTheFloorSendsAStoppedRobotOrWritesAStep) {
  // Outside program mode a stopped robot goes there, and the day is touched.
  EXPECT_TRUE(editing.PlaceClicked(robot, 0, 4, false, true, false, false, 0).changed);
  EXPECT_EQ(robot.TargetPlace, 4);
  EXPECT_EQ(floor.drops, 1);
  // In program mode, an empty memory takes the place as its first step; the robot runs.
  EXPECT_TRUE(editing.PlaceClicked(robot, 0, 3, true, true, false, false, 0).first);
  EXPECT_EQ(robot.StepIndex, 1);
  EXPECT_TRUE(editing.PlaceClicked(robot, 0, 1, true, true, false, false, 3).changed);
  EXPECT_EQ(er::StepCount(robot, 0), 2);
  // A right click deletes the last step only on its place.
  EXPECT_FALSE(editing.PlaceClicked(robot, 0, 3, true, false, true, false, 1).changed);
  EXPECT_TRUE(editing.PlaceClicked(robot, 0, 1, true, false, true, false, 1).changed);
  EXPECT_EQ(er::StepCount(robot, 0), 1);
  // Stopped with its program and the box enabled: a click sends it directly, no step.
  robot.SetAutoRun(false);
  ASSERT_TRUE(editing.AutoRunEnabled(robot, 0, 3));
  EXPECT_FALSE(editing.AutoRunEnabled(robot, 0, 0));  // not while the day runs
  EXPECT_TRUE(editing.PlaceClicked(robot, 0, 5, true, true, false, true, 3).changed);
  EXPECT_EQ(robot.TargetPlace, 5);
  EXPECT_EQ(er::StepCount(robot, 0), 1);
  // A place that is none.
  EXPECT_FALSE(editing.PlaceClicked(robot, 0, 15, true, true, false, true, 3).changed);
}

TEST_F(ProgramEditingTest, ClearingTheShownMemoryStopsTheRobotOnlyWhenItRunsIt) {
  AddSteps(0, {3});
  AddSteps(2, {4});
  // Memory 2 is not the one running, so clearing it leaves the robot on step 1 of memory 0.
  EXPECT_FALSE(editing.Clear(robot, 2, false).autoRunOff);
  EXPECT_TRUE(robot.IsMemoryEmpty(2));
  EXPECT_EQ(robot.StepIndex, 1);
  EXPECT_FALSE(editing.Clear(robot, 2, false).changed);  // nothing left to clear
  // The last argument clears all memories. That reaches the running memory 0 and stops the robot,
  // although the shown memory is already empty.
  EXPECT_TRUE(editing.Clear(robot, 2, true).autoRunOff);
  EXPECT_TRUE(robot.IsMemoryEmpty(0));
  EXPECT_EQ(robot.StepIndex, 0);
}

}  // namespace
