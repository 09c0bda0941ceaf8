/*
 * Exercises the robot's decisions without a picture or a running clock: its speeds, its memories
 * and programs, its choice of places and what it reports to the floor. A test builds a robot from
 * a garage record, loads memories, and then plays the floor's part by setting the task fields and
 * calling the robot's methods. What the robot asks of its surroundings lands in a recording floor,
 * whose lists the tests compare afterwards. Loading has to come before the position is reset,
 * since the reset starts the first memory.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "factory/FloorHooks.h"
#include "factory/FloorRobot.h"
#include "factory/LineTestKit.h"
#include "factory/Roster.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace pr = program_rules;

// A floor that records what the robots ask of it.
class RecordingFloor : public FloorHooks {
 public:
  // Starts empty, so no integrated program is applied until a test enables its button.
  std::set<int> enabledButtons;
  bool noTouch = true;
  // No floor index is -1, so by default no robot counts as selected and no marks are recorded.
  int selected = -1;
  // Requests are kept as text in the order they came, such as "apply 1 speed" or "refresh 0 1", so
  // one comparison covers number, order and arguments. Marks are kept apart in their own list.
  std::vector<std::string> calls;
  std::vector<RobotMarks> marks;

  bool ProgramButtonEnabled(int program) override { return enabledButtons.count(program) > 0; }
  void ApplyIntegratedProgram(int program, bool setSpeed) override {
    calls.push_back("apply " + std::to_string(program) + (setSpeed ? " speed" : ""));
  }
  void RefreshRobotProgram(int robot, int memory) override {
    calls.push_back("refresh " + std::to_string(robot) + " " + std::to_string(memory));
  }
  void DropNoTouch(bool flag) override { calls.push_back(flag ? "drop true" : "drop false"); }
  bool NoTouchShown() override { return noTouch; }
  bool IsSelectedRobot(int robot) override { return robot == selected; }
  void ShowMarks(const RobotMarks& m) override { marks.push_back(m); }
};

// The tests fill this by position, so the order of the fields matters: {0, 0, 0, 1, 0, 4} is a
// robot with a chip and colour 4. When the list is shorter, the chip stays fitted.
struct Parts {
  std::uint8_t arm = 0, foot = 0, turbo = 0, chip = 1, rented = 0, colour = 0;
};

TGareg_Rec Garage(const Parts& p) {
  TGareg_Rec r{};
  r.Arm = p.arm;
  r.Foot = p.foot;
  r.Turbo = p.turbo;
  r.AiChip = p.chip;
  r.Rented = p.rented;
  r.Colour = p.colour;
  SetRobotName(r, "万能ロボ1号");
  return r;
}

// Pose i starts at frame 3 * i, so a frame number in an expectation can be traced back to its
// pose.
std::array<std::int16_t, floor_rules::kPoses> Poses() {
  std::array<std::int16_t, floor_rules::kPoses> poses{};
  for (int i = 0; i < floor_rules::kPoses; ++i) poses[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(3 * i);
  return poses;
}

// Steps are numbered from 1, and the zeros behind the last one end the program. An end action of 0
// to 4 names the memory to go on with; 5 to 9 stand for integrated programs 1 to 5.
TMemory_Rec Custom(std::initializer_list<std::uint8_t> steps, std::uint8_t endAction, std::uint8_t laps = 0) {
  TMemory_Rec m{};
  m.Mode = pr::kCustomMode;
  int s = 1;
  for (std::uint8_t p : steps) m.Steps[s++] = p;
  m.EndAction = endAction;
  m.ExtraLaps = laps;
  return m;
}

// Places are numbered from 1 here too. The group comes from the first place divided by 20, so
// place 3 gives 0 and place 21 gives 1. An empty list gives 0 without looking at a first element.
TMemory_Rec Ai(std::initializer_list<std::uint8_t> places) {
  TMemory_Rec m{};
  m.Mode = pr::kAiMode;
  int i = 1;
  for (std::uint8_t p : places) m.AiPlaces[i++] = p;
  m.AiCount = static_cast<std::uint8_t>(places.size());
  m.AiGroup = places.size() ? static_cast<std::uint8_t>(*places.begin() / 20) : 0;
  return m;
}

// Three folds on machines 1..3: places 1 at x 112, 2 at 152, 3..5 at 200, 248, 296 above;
// 20 at 72, 21..23 at 200, 248, 296 below. Every station starts stocked with room (priority
// 5); the stack-up and the switch have nothing to do (14).
class FloorRobotTest : public line_test::LineTest {
 protected:
  FloorRobotTest() {
    MakeOrder(1, {{2, 1, 0, 10}, {2, 1, 0, 10}, {2, 1, 0, 10}});
    Build(2);
  }

  // The line must exist before this is called, because the robot gets a plain pointer to it; the
  // fixture's constructor has built it by then.
  TPatDt Robot(std::uint8_t kind = kUniversalRobot, Parts parts = {}, std::uint8_t index = 0) {
    TPatDt r(Garage(parts), index, 1, kind, Poses());
    r.Attach(floor_, line_.get());
    return r;
  }
  // Memories 0.. as given, the rest empty; then the start of the day at x.
  void Load(TPatDt& r, std::initializer_list<TMemory_Rec> memories, std::int32_t x = 128) {
    TMemory_Rec all[pr::kMemories];
    FillMemories(all, memories);
    r.LoadMemories(all);
    // Must follow LoadMemories: the reset starts memory 0 and takes its first step as the target.
    r.ResetPosition(x);
  }
  // The robot reaches its target and finishes the task there; the next target.
  static int Visit(TPatDt& r) {
    // Making the task place equal to the target stands for the walk, so FinishTask sees a robot
    // that has arrived.
    r.TaskPlace = r.TargetPlace;
    r.FinishTask();
    return r.TargetPlace;
  }
  // The result begins with the present target, so n visits give n + 1 places.
  static std::vector<int> Visits(TPatDt& r, int n) {
    std::vector<int> out{r.TargetPlace};
    for (int i = 0; i < n; ++i) out.push_back(Visit(r));
    return out;
  }

  RecordingFloor floor_;
};

// --- construction ---

TEST_F(FloorRobotTest, SpeedsComeFromArmFootAndTurbo) {
  // Each part acts on one speed: the arm raises work from 2 to 4, the foot walking from 2 to 4,
  // the turbo carrying from 1 to 2. The last case has all three together.
  struct Case {
    Parts parts;
    int work, walk, carry;
  };
  const Case cases[] = {
      {{0, 0, 0}, 2, 2, 1}, {{1, 0, 0}, 4, 2, 1}, {{0, 1, 0}, 2, 4, 1},
      {{0, 0, 1}, 2, 2, 2}, {{1, 1, 1}, 4, 4, 2},
  };
  for (const Case& c : cases) {
    TPatDt r = Robot(kUniversalRobot, c.parts);
    EXPECT_EQ(r.WorkSpeed, c.work) << int(c.parts.arm) << int(c.parts.foot) << int(c.parts.turbo);
    EXPECT_EQ(r.WalkStep, c.walk);
    EXPECT_EQ(r.CarrySpeed, c.carry);
  }
}

TEST_F(FloorRobotTest, CarriersStartBelowTheOthersAtHome) {
  struct Case {
    std::uint8_t kind;
    int y, location, area, frame;
    std::array<std::int32_t, 4> body;
  };
  // For floor index 2 the expected frames lie 100 above those of Poses(). So 100 is pose 0, 121 is
  // pose 7, in which the carrier starts, and 142 is pose 14.
  const Case cases[] = {
      {kWorkRobot, 92, 200, 0, 100, {-5, 21, -4, 20}},
      {kCarrierRobot, 172, 100, 1, 121, {-7, 23, -2, 20}},
      {kUniversalRobot, 92, 200, 0, 100, {-7, 23, -3, 20}},
  };
  for (const Case& c : cases) {
    TPatDt r = Robot(c.kind, {0, 0, 0, 1, 0, 4}, 2);
    EXPECT_EQ(r.Y, c.y) << "kind " << int(c.kind);
    EXPECT_EQ(r.Location, c.location);
    EXPECT_EQ(r.Area, c.area);
    EXPECT_EQ(r.Frame, c.frame);
    EXPECT_EQ(r.Body, c.body);
    EXPECT_EQ(r.Frames[14], 142);
    EXPECT_EQ(r.FloorIndex, 2);
    EXPECT_EQ(r.ColourValue, ui::clFuchsia);
    EXPECT_EQ(r.Name, "万能ロボ1号");
    // A fresh memory names itself as its end action, which means it repeats.
    for (int m = 0; m < pr::kMemories; ++m) EXPECT_EQ(r.Memories[m].EndAction, m);
  }
}

TEST_F(FloorRobotTest, WithoutAnAiChipKeptAiMemoriesRunAsCustom) {
  // The same memories are loaded with and without the chip. Without it the modes turn to custom,
  // also for the empty memories, but the AI places stay stored, as the last check shows. A step
  // index of 100 means that an AI program is running.
  for (std::uint8_t chip : {0, 1}) {
    TPatDt r = Robot(kWorkRobot, {0, 0, 0, chip});
    Load(r, {Ai({3, 4}), Custom({3}, 1)});
    EXPECT_EQ(r.Memories[0].Mode, chip ? pr::kAiMode : pr::kCustomMode) << "chip " << int(chip);
    EXPECT_EQ(r.Memories[1].Mode, pr::kCustomMode);
    for (int m = 2; m < pr::kMemories; ++m) EXPECT_EQ(r.Memories[m].Mode, chip ? 0 : 1);
    // Memory 0 has no custom step, so the chipless robot stands still.
    EXPECT_EQ(r.StepIndex, chip ? 100 : 0);
    EXPECT_EQ(r.Memories[0].AiPlaces[2], 4);
  }
}

TEST_F(FloorRobotTest, ResetPositionStartsMemoryZeroWhenItHasContent) {
  TPatDt custom = Robot();
  Load(custom, {Custom({21, 3}, 0)}, 160);
  EXPECT_EQ(custom.X, 160);
  EXPECT_EQ(custom.StepIndex, 1);
  EXPECT_EQ(custom.TargetPlace, 21);
  EXPECT_EQ(custom.TaskState, 0);

  TPatDt ai = Robot();
  Load(ai, {Ai({3, 4, 5})}, 250);
  EXPECT_EQ(ai.StepIndex, 100);
  EXPECT_EQ(ai.Rechoose, 1);
  EXPECT_EQ(ai.TargetPlace, 0);  // chosen when the floor starts
  ai.RestartAuto();
  // Places 3, 4 and 5 have the same priority, so the distance decides: from 250, place 4 at 248 is
  // nearest.
  EXPECT_EQ(ai.TargetPlace, 4);
  EXPECT_EQ(ai.Rechoose, 0);

  TPatDt empty = Robot();
  Load(empty, {});
  EXPECT_EQ(empty.StepIndex, 0);
  EXPECT_EQ(empty.TargetPlace, 0);
}

// --- custom programs ---

TEST_F(FloorRobotTest, LapsThenTheEndActionSwitchesMemory) {
  TPatDt r = Robot();
  Load(r, {Custom({3, 4, 5}, 1, 2), Custom({1, 2}, 1)});
  // Two extra laps make three rounds of the first memory. Then memory 1 takes over and repeats,
  // since its end action is itself. Only the change of memory asks for a refresh, so there is a
  // single call.
  EXPECT_THAT(Visits(r, 12), ElementsAre(3, 4, 5, 3, 4, 5, 3, 4, 5, 1, 2, 1, 2));
  EXPECT_EQ(r.ActiveMemory, 1);
  EXPECT_THAT(floor_.calls, ElementsAre("refresh 0 1"));
}

TEST_F(FloorRobotTest, AnEndActionToItselfLoopsForEverWhateverTheLaps) {
  TPatDt r = Robot();
  Load(r, {Custom({3, 4}, 0, 3)});
  EXPECT_THAT(Visits(r, 9), ElementsAre(3, 4, 3, 4, 3, 4, 3, 4, 3, 4));
  // Repeating the same memory does not use up the extra laps.
  EXPECT_EQ(r.RunLaps, 3);
  EXPECT_EQ(r.ActiveMemory, 0);
  EXPECT_THAT(floor_.calls, IsEmpty());
}

TEST_F(FloorRobotTest, AnEndActionToAnEmptyMemoryStopsTheProgram) {
  TPatDt r = Robot();
  Load(r, {Custom({3, 4}, 4)});
  EXPECT_THAT(Visits(r, 2), ElementsAre(3, 4, 4));  // memory 5 holds nothing: the target stays
  // The memory number changes although there is nothing in it to run. The step index of 0 is what
  // shows that the program has stopped.
  EXPECT_EQ(r.ActiveMemory, 4);
  EXPECT_EQ(r.StepIndex, 0);
}

TEST_F(FloorRobotTest, EndActionsFiveToNineApplyIntegratedProgramsAtEveryWrap) {
  struct Case {
    std::uint8_t action;
    int program;
  };
  // The program is the action minus 4. Seven visits from the first target pass the end three
  // times: the first pass uses the extra lap and the other two apply the program. The lap count is
  // not filled up again, so it ends at 0.
  for (const Case c : {Case{5, 1}, Case{7, 3}, Case{9, 5}}) {
    floor_.calls.clear();
    floor_.enabledButtons = {c.program};
    TPatDt r = Robot();
    Load(r, {Custom({3, 4}, c.action, 1)});
    EXPECT_THAT(Visits(r, 7), ElementsAre(3, 4, 3, 4, 3, 4, 3, 4));
    const std::string apply = "apply " + std::to_string(c.program) + " speed";
    // The first wrap is the extra lap; every wrap after it applies the program.
    EXPECT_THAT(floor_.calls, ElementsAre(apply, apply)) << "action " << int(c.action);
    EXPECT_EQ(r.RunLaps, 0);
  }
}

TEST_F(FloorRobotTest, ADisabledProgramButtonIsNotApplied) {
  // Action 7 needs program 3, the one number left out. The robot keeps looping through its own
  // steps all the same.
  floor_.enabledButtons = {1, 2, 4, 5};
  TPatDt r = Robot();
  Load(r, {Custom({3, 4}, 7)});
  EXPECT_THAT(Visits(r, 4), ElementsAre(3, 4, 3, 4, 3));
  EXPECT_THAT(floor_.calls, IsEmpty());
}

TEST_F(FloorRobotTest, AWaitMarkHoldsTheStepUntilTheProgramIsSwitched) {
  TPatDt r = Robot();
  TMemory_Rec m = Custom({3, 4, 5}, 0);
  // The flags are numbered like the steps, so this holds the robot at step 2, place 4.
  m.WaitFlags[2] = 1;
  Load(r, {m, Custom({1}, 1)});
  EXPECT_EQ(Visit(r), 4);
  for (int i = 0; i < 3; ++i) {
    r.TaskPlace = r.TargetPlace;  // the task at step 2 ended
    EXPECT_FALSE(r.AdvanceProgram(true, false, 0));
    EXPECT_EQ(r.TargetPlace, 4);
    EXPECT_EQ(r.StepIndex, 2);
  }
  r.SwitchMemory(1);
  EXPECT_EQ(r.TargetPlace, 1);
  // The return value tells that the target differs from the task. With the first argument true the
  // task is also reset: no place, and state 1 for moving.
  EXPECT_TRUE(r.AdvanceProgram(true, false, 0));  // a new target, the walk begins afresh
  EXPECT_EQ(r.TaskPlace, 0);
  EXPECT_EQ(r.TaskState, 1);
}

TEST_F(FloorRobotTest, AdvanceProgramWithoutARunningProgram) {
  TPatDt r = Robot();
  Load(r, {Custom({3, 4}, 0)});
  r.SetAutoRun(false);
  // With no program running the answer depends only on whether target and task differ, so equal
  // places give false.
  r.TaskPlace = r.TargetPlace = 3;
  EXPECT_FALSE(r.AdvanceProgram(true, false, 0));
  r.TargetPlace = 5;  // the player sent it elsewhere
  r.TaskState = 3;
  EXPECT_TRUE(r.AdvanceProgram(false, false, 0));
  EXPECT_EQ(r.TaskState, 3);  // no reset: the task state is the caller's
  EXPECT_EQ(r.TaskPlace, 3);
}

// --- AI programs ---

TEST_F(FloorRobotTest, DistancesCountFromTheRobotOnlyInTheAisleOfItsList) {
  TPatDt upper = Robot();
  Load(upper, {Ai({3, 4, 5})}, 250);
  upper.RestartAuto();
  EXPECT_EQ(upper.TargetPlace, 4);

  TPatDt lower = Robot();
  Load(lower, {Ai({3, 4, 5})}, 290);
  // At x 290 the robot is only 6 from place 5, but it stands in the lower aisle and the list is
  // for the upper one. Counted from 140, place 3 at 200 is nearest, 60 away.
  lower.Area = 1;  // below: it changes aisles at 140, nearest to place 3
  lower.RestartAuto();
  EXPECT_EQ(lower.TargetPlace, 3);
}

TEST_F(FloorRobotTest, AiAdvanceExcludesTheHeldPlace) {
  TPatDt r = Robot();
  Load(r, {Ai({3, 4, 5})}, 250);
  r.RestartAuto();
  r.TaskPlace = 4;
  r.TaskState = 2;  // waiting: 4 is occupied
  // The second argument leaves out the place being held. From 250 the distance to place 5 is 46
  // and to place 3 it is 50, so 5 is next.
  EXPECT_TRUE(r.AdvanceProgram(true, true, 0));
  EXPECT_EQ(r.TargetPlace, 5);
  EXPECT_EQ(r.TaskPlace, 0);
  EXPECT_EQ(r.TaskState, 1);
  // Without the exclusion the same place comes back and nothing changes.
  r.TaskPlace = 4;
  r.TargetPlace = 4;
  EXPECT_FALSE(r.AdvanceProgram(true, false, 0));
  EXPECT_EQ(r.TaskPlace, 4);
}

TEST_F(FloorRobotTest, SwitchingToAnAiMemoryChoosesAtOnce) {
  TPatDt r = Robot();
  Load(r, {Custom({1}, 0), Ai({3, 4, 5}), Ai({})}, 300);
  r.SwitchMemory(1);
  EXPECT_EQ(r.StepIndex, 100);
  // Unlike the reset at the start of the day, a switch does not put the choice off: place 5 at 296
  // is taken from x 300 and Rechoose is already 0.
  EXPECT_EQ(r.TargetPlace, 5);
  EXPECT_EQ(r.Rechoose, 0);
  r.SwitchMemory(2);
  EXPECT_EQ(r.StepIndex, 0);
}

// A running robot keeps its step. A stopped one goes from 0 to -1 with argument 0 and back to 0
// with argument 1, and repeating a call changes nothing.
TEST_F(FloorRobotTest, PauseAndResumeTouchOnlyAStoppedRobot) {
  TPatDt r = Robot();
  Load(r, {Custom({3}, 0), Custom({}, 1)});
  r.PauseResume(0);
  EXPECT_EQ(r.StepIndex, 1);
  r.SwitchMemory(1);
  r.PauseResume(0);
  EXPECT_EQ(r.StepIndex, -1);
  r.PauseResume(0);
  EXPECT_EQ(r.StepIndex, -1);
  r.PauseResume(1);
  EXPECT_EQ(r.StepIndex, 0);
  r.PauseResume(1);
  EXPECT_EQ(r.StepIndex, 0);
}

// --- floor operations ---

TEST_F(FloorRobotTest, StatusTextByTask) {
  struct Case {
    std::uint8_t target, task, palletTask, taskStep, taskState, area;
    const char* text;
  };
  // The cases read by place number: 3 to 10 are the stations of folds 1 to 8, and 21 to 28 their
  // pallets, so place 10 and place 28 both belong to fold 8. A target of 0 or 29 gives the idle
  // text even while a task is set. Place 15 has no text.
  const Case cases[] = {
      {0, 3, 0, 0, 3, 0, "待機中"},
      {29, 3, 0, 0, 3, 0, "待機中"},
      {3, 0, 0, 0, 1, 0, "移動中"},
      {1, 1, 0, 2, 3, 0, "出来本積上中"},
      {2, 2, 0, 2, 3, 0, "再起動作業中"},
      {3, 3, 0, 2, 3, 0, "1折丁合中"},
      {10, 10, 0, 2, 3, 0, "8折丁合中"},
      {20, 20, 0, 2, 3, 1, "出来本搬出中"},
      {23, 23, 0, 0, 3, 1, "移動中"},               // driving out for the pallet
      {23, 23, 0, 1, 3, 1, "3折パレットセット中"},   // hauling it in
      {23, 23, 3, 0, 3, 1, "3折パレットセット中"},
      {28, 28, 1, 2, 3, 0, "移動中"},               // still going down from the upper aisle
      {15, 15, 0, 0, 3, 0, ""},
  };
  for (const Case& c : cases) {
    TPatDt r = Robot();
    r.TargetPlace = c.target;
    r.TaskPlace = c.task;
    r.PalletTask = c.palletTask;
    r.TaskStep = c.taskStep;
    r.TaskState = c.taskState;
    r.Area = c.area;
    EXPECT_EQ(r.StatusText(), c.text) << "target " << int(c.target) << " task " << int(c.task);
  }
}

TEST_F(FloorRobotTest, CarryBoxBySideAndKind) {
  struct Case {
    std::uint8_t kind;
    int side;
    std::array<std::int32_t, 4> box;
  };
  const Case cases[] = {
      {kCarrierRobot, 1, {24, 0, 0, 0}},   {kCarrierRobot, 2, {0, 32, 0, 0}},
      {kCarrierRobot, 3, {0, 0, 24, 0}},   {kCarrierRobot, 4, {0, 0, 0, 0}},
      {kWorkRobot, 1, {0, 0, 24, 0}},      {kWorkRobot, 3, {24, 0, 0, 0}},
      {kUniversalRobot, 1, {0, 0, 24, 0}}, {kUniversalRobot, 2, {0, 32, 0, 0}},
      {kUniversalRobot, 3, {24, 0, 0, 0}}, {kUniversalRobot, 0, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    TPatDt r = Robot(c.kind);
    // Side 2 is set first so that a value left over from it would show up. Side 4 expects zeros
    // throughout, which holds only if the box is cleared on each call.
    r.SetCarryBox(2);
    r.SetCarryBox(c.side);
    const std::array<std::int32_t, 4> box{r.CarryBox[1], r.CarryBox[2], r.CarryBox[3], r.CarryBox[4]};
    EXPECT_EQ(box, c.box) << "kind " << int(c.kind) << " side " << c.side;
  }
}

TEST_F(FloorRobotTest, HitTestIsStrictlyInsideTheSprite) {
  TPatDt r = Robot(kWorkRobot, {}, 3);
  r.X = 100;
  r.Y = 92;
  struct Case {
    std::int32_t px, py;
    int hit;
  };
  // The sprite is 32 by 32 at (100, 92), so hits run from 101 to 131 and from 93 to 123, and the
  // edges themselves miss. A hit returns 100 plus the floor index, here 103, which keeps index 0
  // apart from the 0 for a miss.
  const Case cases[] = {
      {101, 93, 103}, {131, 123, 103}, {100, 100, 0}, {132, 100, 0},
      {110, 92, 0},   {110, 124, 0},   {131, 93, 103}, {99, 93, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(r.HitTest(c.px, c.py), c.hit) << c.px << "," << c.py;
}

TEST_F(FloorRobotTest, TouchFlagIsWrittenToTheGarageRecordInTheGameState) {
  struct Case {
    std::uint8_t rented;
    bool noTouch;
    int busy;
  };
  for (const Case c : {Case{0, true, 1}, Case{1, true, 0}, Case{0, false, 0}}) {
    GameState.Robots[kCarrierRobot][2] = Garage({0, 0, 0, 0, c.rented});
    // The flag starts at the opposite of the expected value, so the check fails if nothing is
    // written.
    GameState.Robots[kCarrierRobot][2].Busy = 1 - c.busy;
    TPatDt r(GameState.Robots[kCarrierRobot][2], 0, 2, kCarrierRobot, Poses());
    r.Attach(floor_, nullptr);
    floor_.noTouch = c.noTouch;
    r.UpdateTouchFlag();
    EXPECT_EQ(GameState.Robots[kCarrierRobot][2].Busy, c.busy) << int(c.rented) << c.noTouch;
    // The neighbours are checked as well: another slot of the same kind, and the same slot of
    // another kind.
    EXPECT_EQ(GameState.Robots[kCarrierRobot][1].Busy, 0);
    EXPECT_EQ(GameState.Robots[kUniversalRobot][2].Busy, 0);
  }
}

TEST_F(FloorRobotTest, MarksFollowOnlyTheSelectedRobot) {
  TPatDt r = Robot(kUniversalRobot, {}, 1);
  Load(r, {Custom({3, 4}, 0)});
  EXPECT_THAT(floor_.marks, IsEmpty());
  floor_.selected = 1;
  r.UpdateIndicators();
  ASSERT_EQ(floor_.marks.size(), 1u);
  // Styles 11 and 23 belong to a robot whose program runs; 15 and 27, expected further down, to
  // one that is stopped.
  EXPECT_EQ(floor_.marks[0].placeStyle, 11);
  EXPECT_EQ(floor_.marks[0].robotStyle, 23);
  EXPECT_EQ(floor_.marks[0].targetPlace, 3);
  EXPECT_FALSE(floor_.marks[0].working);

  // Stopped, working at 3 with the player's new target 5.
  r.SetAutoRun(false);
  r.TaskPlace = 3;
  r.TargetPlace = 5;
  r.UpdateIndicators();
  EXPECT_TRUE(floor_.marks.back().working);
  EXPECT_EQ(floor_.marks.back().placeStyle, 15);
  EXPECT_EQ(floor_.marks.back().robotStyle, 27);
  // A universal robot working a pallet below shows no working indicator.
  r.Area = 1;
  // Area 1 is the lower aisle and place 21 a pallet, so the indicator goes off although a task
  // place is still set.
  r.TaskPlace = 21;
  r.UpdateIndicators();
  EXPECT_FALSE(floor_.marks.back().working);
}

}  // namespace
