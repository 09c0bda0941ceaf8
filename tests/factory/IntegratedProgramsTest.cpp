#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "core/DataLayer.h"
#include "factory/FloorHooks.h"
#include "factory/FloorRobot.h"
#include "factory/IntegratedPrograms.h"
#include "factory/Roster.h"

namespace {

namespace pr = program_rules;
using ::testing::ElementsAre;

// Fills the steps from index 1, where a freshly switched robot starts; slot 0 keeps what
// EmptyMemory gave it. The list has to fit into Steps from there on.
TMemory_Rec Custom(std::initializer_list<std::uint8_t> steps, std::uint8_t index) {
  TMemory_Rec m = EmptyMemory(index);
  m.Mode = pr::kCustomMode;
  int s = 1;
  for (std::uint8_t p : steps) m.Steps[s++] = p;
  return m;
}

// A floor of robots, each with a custom program in every memory, and a speed bar.
class Floor : public MemorySwitchFloor {
 public:
  explicit Floor(std::initializer_list<std::uint8_t> kinds) {
    for (std::uint8_t kind : kinds) {
      TGareg_Rec rec{};
      rec.AiChip = 1;
      SetRobotName(rec, "ロボ");
      // The size is read before the push, so robots are numbered from 0 in the order of the kinds.
      robots.push_back(std::make_unique<TPatDt>(rec, static_cast<std::uint8_t>(robots.size()), 1, kind,
                                                std::array<std::int16_t, floor_rules::kPoses>{}));
      // Every memory begins at a place of its own, so TargetPlace tells which one runs: memory 2
      // starts at place 5, or at 23 for kind 1.
      TMemory_Rec all[pr::kMemories];
      for (int m = 0; m < pr::kMemories; ++m)
        all[m] = Custom({static_cast<std::uint8_t>(kind == 1 ? 21 + m : 3 + m), 1}, static_cast<std::uint8_t>(m));
      robots.back()->LoadMemories(all);
      robots.back()->ResetPosition(100);
    }
  }
  int RobotCount() override { return static_cast<int>(robots.size()); }
  TPatDt* Robot(int i) override { return robots[static_cast<std::size_t>(i)].get(); }
  int SpeedPosition() override { return speed; }
  // Counts the calls as well, so that a speed left alone can be told from one set again to the
  // same value.
  void SetSpeedByProgram(int position) override {
    speed = position;
    ++speedSets;
  }
  TPatDt& R(int i) { return *robots[static_cast<std::size_t>(i)]; }

  std::vector<std::unique_ptr<TPatDt>> robots;
  int speed = 8;
  int speedSets = 0;
};

std::vector<int> Row(const Tmem_ch& t, int a) { return {std::begin(t.Programs[a]), std::end(t.Programs[a])}; }

TEST(IntegratedProgramsTest, DefaultsPutEveryoneButTheCarriersOnTheProgramsMemory) {
  Floor floor({0, 1, 2});
  Tmem_ch t(floor, true);
  // Program a puts robots 0 and 2 on memory a - 1. Robot 1 is of kind 1 and stays at -1, like the
  // three slots without a robot.
  EXPECT_THAT(Row(t, 1), ElementsAre(0, -1, 0, -1, -1, -1));
  EXPECT_THAT(Row(t, 5), ElementsAre(4, -1, 4, -1, -1, -1));
  for (int a = 1; a <= 5; ++a) {
    EXPECT_EQ(t.Speeds[a], 0);
    EXPECT_TRUE(t.IsSet(a));
  }
  Tmem_ch empty(floor, false);
  for (int a = 1; a <= 5; ++a) {
    EXPECT_THAT(Row(empty, a), ElementsAre(-1, -1, -1, -1, -1, -1));
    EXPECT_FALSE(empty.IsSet(a));
  }
  // Restoring a program's default after edits.
  t.StepSpeed(2, true, false);
  // The flags are ordered differently from StepSpeed: here the third argument clears the cell and
  // the fourth gives the direction.
  t.StepMemory(2, 1, false, true);
  t.StepMemory(2, 0, true, false);
  t.ResetProgram(2);
  EXPECT_THAT(Row(t, 2), ElementsAre(1, -1, 1, -1, -1, -1));
  EXPECT_EQ(t.Speeds[2], 0);
  t.ClearProgram(2);
  EXPECT_FALSE(t.IsSet(2));
}

TEST(IntegratedProgramsTest, ApplySwitchesSeveralRobotsAndTheSpeedAndLeavesTheOthersAlone) {
  Floor floor({0, 1, 2, 0});
  Tmem_ch t(floor, false);
  t.Programs[3][0] = 2;
  t.Programs[3][1] = 4;
  t.Programs[3][2] = -1;  // left alone
  t.Programs[3][3] = 1;
  t.Speeds[3] = 5;
  // Starting robot 2 away from memory 0 makes it visible that the -1 in its slot really leaves it
  // where it was.
  floor.R(2).SwitchMemory(3);
  EXPECT_EQ(t.Apply(3, true), pr::kSpeedDown);
  EXPECT_EQ(floor.R(0).ActiveMemory, 2);
  EXPECT_EQ(floor.R(0).TargetPlace, 5);
  EXPECT_EQ(floor.R(1).ActiveMemory, 4);
  EXPECT_EQ(floor.R(2).ActiveMemory, 3);
  EXPECT_EQ(floor.R(3).ActiveMemory, 1);
  EXPECT_EQ(floor.speed, 5);
  // Up, unchanged, and a program without a speed.
  t.Speeds[3] = 12;
  EXPECT_EQ(t.Apply(3, true), pr::kSpeedUp);
  EXPECT_EQ(t.Apply(3, true), pr::kSpeedUnchanged);
  t.Speeds[3] = 3;
  // False leaves the speed out of the switch: the program asks for 3, yet the bar stays at 12.
  EXPECT_EQ(t.Apply(3, false), pr::kSpeedUnchanged);
  EXPECT_EQ(floor.speed, 12);
  t.Speeds[3] = 0;
  const int sets = floor.speedSets;
  EXPECT_EQ(t.Apply(3, true), pr::kNoSpeed);
  EXPECT_EQ(floor.speedSets, sets);
}

TEST(IntegratedProgramsTest, ARobotAlreadyRunningTheMemoryIsNotRestartedButAStoppedOneIs) {
  Floor floor({0, 0});
  Tmem_ch t(floor, false);
  t.Programs[1][0] = 0;
  t.Programs[1][1] = 0;
  floor.R(0).NextCustomStep();  // on its second step
  // Without this advance a restart at step 1 would look the same as no restart.
  ASSERT_EQ(floor.R(0).StepIndex, 2);
  floor.R(1).SetAutoRun(false);
  t.Apply(1, true);
  EXPECT_EQ(floor.R(0).StepIndex, 2);
  EXPECT_EQ(floor.R(1).StepIndex, 1);
}

TEST(IntegratedProgramsTest, IsSetLooksOnlyAtTheRobotsOnTheFloor) {
  Floor floor({0, 0});
  Tmem_ch t(floor, false);
  t.Programs[4][5] = 2;  // a sixth robot that is not there
  EXPECT_FALSE(t.IsSet(4));
  t.Programs[4][1] = 0;
  EXPECT_TRUE(t.IsSet(4));
  t.Programs[4][1] = -1;
  t.Speeds[4] = 1;
  EXPECT_TRUE(t.IsSet(4));
  // 0 and 6 are the neighbours of the valid programs 1 to 5 and count as not set.
  EXPECT_FALSE(t.IsSet(0));
  EXPECT_FALSE(t.IsSet(6));
}

TEST(IntegratedProgramsTest, CellsStepRoundTheirCycles) {
  Floor floor({0, 0, 0, 0, 0, 0});
  Tmem_ch t(floor, false);
  std::vector<std::string> seen{t.ProgramCellText(2, 5)};
  for (int i = 0; i < 6; ++i) {
    t.StepMemory(2, 5, false, true);  // the sixth robot is reachable
    seen.push_back(t.ProgramCellText(2, 5));
  }
  EXPECT_THAT(seen, ElementsAre(" ･", " 1", " 2", " 3", " 4", " 5", " ･"));
  // Stepping down from the empty cell wraps to the last memory, value 4, which is shown as 5.
  t.StepMemory(2, 5, false, false);
  EXPECT_EQ(t.ProgramCellText(2, 5), " 5");
  t.StepMemory(2, 5, true, false);
  EXPECT_EQ(t.ProgramCellText(2, 5), " ･");
  // Out of the table: nothing changes, nothing is read beyond it.
  t.StepMemory(2, 6, false, true);
  t.StepMemory(6, 0, false, true);
  EXPECT_EQ(t.ProgramCellText(2, 6), " ･");

  floor.speed = 9;
  EXPECT_EQ(t.SpeedCellText(1), " ･");
  t.StepSpeed(1, false, false);  // the first click takes the bar's speed, either button
  EXPECT_EQ(t.SpeedCellText(1), " 9");
  t.StepSpeed(1, true, false);
  EXPECT_EQ(t.SpeedCellText(1), "10");
  t.Speeds[1] = 20;
  t.StepSpeed(1, true, false);
  EXPECT_EQ(t.SpeedCellText(1), " ･");
  t.Speeds[1] = 1;
  t.StepSpeed(1, false, false);
  // Speed 0 is the empty cell, so stepping down from 1 empties it, just as stepping up from 20
  // does.
  EXPECT_EQ(t.Speeds[1], 0);
  t.Speeds[1] = 7;
  t.StepSpeed(1, true, true);
  EXPECT_EQ(t.Speeds[1], 0);
}

TEST(IntegratedProgramsTest, TheBlockRoundTripsAndACorruptOneIsMadeSound) {
  Floor floor({0, 1, 2});
  Tmem_ch t(floor, true);
  t.Speeds[2] = 14;
  t.Programs[5][4] = 3;
  TProgramBlock block{};
  t.SaveTo(block);
  EXPECT_EQ(block.Programs[2][0], 1);
  EXPECT_EQ(block.Programs[5][4], 3);
  EXPECT_EQ(block.Speeds[2], 14);
  // The stored form: 30 bytes program-major, then the five speeds.
  const auto* bytes = reinterpret_cast<const std::int8_t*>(&block);
  // Program 5 is the fifth row of six bytes, so robot 4 is at 6 x 4 + 4 = 28.
  EXPECT_EQ(bytes[6 * 4 + 4], 3);
  EXPECT_EQ(bytes[30 + 1], 14);
  Tmem_ch back(floor, false);
  back.LoadFrom(block);
  TProgramBlock again{};
  back.SaveTo(again);
  EXPECT_EQ(std::memcmp(&block, &again, sizeof block), 0);

  TProgramBlock bad{};
  std::memset(&bad, 0x7f, sizeof bad);
  // Memory 4 and speed 20 are the highest valid values and must survive, while -9 and the 127 left
  // by the fill become -1 or, for a speed, 0.
  bad.Programs[1][0] = 4;
  bad.Programs[1][1] = -9;
  bad.Speeds[1] = 20;
  back.LoadFrom(bad);
  EXPECT_THAT(Row(back, 1), ElementsAre(4, -1, -1, -1, -1, -1));
  EXPECT_EQ(back.Speeds[1], 20);
  EXPECT_EQ(back.Speeds[2], 0);
  EXPECT_EQ(back.Apply(2, true), pr::kNoSpeed);
}

TEST(IntegratedProgramsTest, AStageBlockKeepsTheProgramsAtTheirPlaceAndNothingElse) {
  Floor floor({0, 1});
  Tmem_ch t(floor, true);
  t.Speeds[5] = 20;
  std::uint8_t stage[Tmem_ch::kStageBlockSize];
  std::memset(stage, 0xAA, sizeof stage);
  t.SaveTo(stage);
  EXPECT_EQ(stage[990], 0xAA);
  EXPECT_EQ(stage[991], 0);     // A, robot 0: memory 1
  EXPECT_EQ(stage[992], 0xFF);  // A, robot 1 (a carrier): left alone
  EXPECT_EQ(stage[991 + 6 + 0], 1);
  // The 30 memory bytes take 991 to 1020, so the five speeds follow at 1021 to 1025 and this is
  // program 5.
  EXPECT_EQ(stage[1025], 20);
  EXPECT_EQ(stage[1026], 0xAA) << "the rate presets are not the table's";
  stage[991 + 6 * 4 + 1] = 9;  // a memory that is not there
  Tmem_ch back(floor, false);
  back.LoadFrom(stage);
  EXPECT_EQ(back.Programs[5][1], -1);
  EXPECT_EQ(back.Programs[2][0], 1);
  EXPECT_EQ(back.Speeds[5], 20);
}

TEST(IntegratedProgramsTest, TheEditorsEndActionLinesNameTheButtons) {
  EXPECT_EQ(EndActionLine("速"), "統合P  速");
}

}  // namespace

namespace {

TEST(ButtonCaptionsTest, ACaptionIsReadUpToThreeBytesAndWrittenAsTwoAndAZero) {
  // Settings is global, so the test puts it back at its end. It uses EXPECT throughout, because a
  // failing ASSERT would return before that.
  const TSettings saved = Settings;
  std::memcpy(Settings.ProgramButton[0], "ABC", 3);
  EXPECT_EQ(ProgramButtonCaption(1), "ABC") << "a caption without its end stops at the field";
  std::memcpy(Settings.ProgramButton[1], "\x91\xac\0", 3);
  EXPECT_EQ(ProgramButtonCaption(2), "速");
  StoreProgramButtonCaption(1, "ＡＢ");
  // A full-width letter takes two bytes in Shift-JIS, so only the first of the two fits before the
  // zero.
  EXPECT_EQ(std::memcmp(Settings.ProgramButton[0], "\x82\x60\0", 3), 0);
  StoreCaptionCandidate(11, "xあ");
  // One byte is left after the x, too little for the two-byte character, which is dropped whole
  // instead of being cut in half.
  EXPECT_EQ(std::memcmp(Settings.ButtonTexts[11], "x\0\0", 3), 0);
  EXPECT_EQ(CaptionCandidate(11), "x");
  EXPECT_EQ(IntegratedProgramLine(2), "統合P  速");
  StoreProgramButtonCaption(0, "Ｘ");  // no such button: nothing written
  StoreProgramButtonCaption(6, "Ｘ");
  EXPECT_EQ(ProgramButtonCaption(6), "");
  Settings = saved;
}

}  // namespace
