/*
 * Checks the stored forms of a robot's programs byte by byte, the repair of records read from a
 * file, and the editing methods of TPatDt itself. A robot holds its memories and beside them a
 * running copy of the active one; an edit of the active memory must change both, an edit of
 * another memory only the stored one. ExpectInStep compares the two after the edits. Custom
 * memories run step by step, while AI memories hold a sorted list of places from which the robot
 * chooses.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "factory/FloorHooks.h"
#include "factory/FloorRobot.h"
#include "factory/LineTestKit.h"
#include "factory/RobotProgram.h"
#include "factory/Roster.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
namespace pr = program_rules;

// Copies a record out as raw bytes, so that offsets can be checked and records compared whole. The
// type has to be trivially copyable for memcpy.
template <class T>
std::vector<std::uint8_t> Bytes(const T& record) {
  std::vector<std::uint8_t> b(sizeof(T));
  std::memcpy(b.data(), &record, sizeof(T));
  return b;
}

// Turns a list that counts from 1 into a vector that counts from 0. All N entries come along, so
// an expected list must spell out the trailing zeros.
template <int N>
std::vector<int> List(const Ranged<std::uint8_t, 1, N>& list) {
  std::vector<int> out;
  for (int i = 1; i <= N; ++i) out.push_back(list[i]);
  return out;
}

// --- the stored forms ---

TEST(MemoryRecordTest, FieldsLieAtTheirBytes) {
  // Each field gets values of its own, so a field that moved would show up. The two lists of eight
  // are each followed by one spare byte, which makes 9 + 9 + 10 + 5 = 33 bytes in all.
  TMemory_Rec m{};
  for (int s = 1; s <= 8; ++s) {
    m.Steps[s] = static_cast<std::uint8_t>(s);
    m.WaitFlags[s] = static_cast<std::uint8_t>(40 + s);
  }
  for (int i = 1; i <= 10; ++i) m.AiPlaces[i] = static_cast<std::uint8_t>(60 + i);
  m.Mode = 1;
  m.AiGroup = 1;
  m.AiCount = 7;
  m.EndAction = 9;
  m.ExtraLaps = 4;
  EXPECT_THAT(Bytes(m), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 0,             //
                                    41, 42, 43, 44, 45, 46, 47, 48, 0,     //
                                    61, 62, 63, 64, 65, 66, 67, 68, 69, 70, //
                                    1, 1, 7, 9, 4));
}

TEST(ProgramBlockTest, ProgramsAreProgramMajorThenTheSpeeds) {
  // Program a of robot r lies at byte 6 * (a - 1) + r and holds 10 * a + r: program 3, robot 3 is
  // byte 15 with the value 33. The five speeds follow the 30 program bytes.
  TProgramBlock b{};
  for (int a = 1; a <= 5; ++a) {
    for (int r = 0; r < 6; ++r) b.Programs[a][r] = static_cast<std::int8_t>(10 * a + r);
    b.Speeds[a] = static_cast<std::uint8_t>(100 + a);
  }
  // The last entry is made negative to show that it is stored as one signed byte, 0xFF.
  b.Programs[5][5] = -1;
  const auto bytes = Bytes(b);
  EXPECT_EQ(bytes[0], 10);
  EXPECT_EQ(bytes[6 * 2 + 3], 33);  // program C, robot 3
  EXPECT_EQ(bytes[29], 0xFF);
  EXPECT_THAT(std::vector<std::uint8_t>(bytes.begin() + 30, bytes.end()), ElementsAre(101, 102, 103, 104, 105));
}

TMemory_Rec Sound() {
  // Several values sit on their upper bounds (place 28, AI place 10, end action 9, four laps), so
  // the cases can spoil the record by going one further. Steps may mix both areas, as 3 and 28 do
  // here, but an AI list may not.
  TMemory_Rec m{};
  m.Steps[1] = 3;
  m.Steps[2] = 28;
  m.AiPlaces[1] = 1;
  m.AiPlaces[2] = 10;
  m.AiCount = 2;
  m.Mode = 1;
  m.EndAction = 9;
  m.ExtraLaps = 4;
  return m;
}

TEST(MemoryValidationTest, AMemoryFromAFileThatCannotRunBecomesEmpty) {
  struct Case {
    const char* what;
    void (*spoil)(TMemory_Rec&);
    bool sound;
  };
  // Each case spoils one thing in the sound record. A count of ten passes although only two places
  // are listed, so the count is checked for its range and not against the list.
  const Case cases[] = {
      {"as written", [](TMemory_Rec&) {}, true},
      {"step place 11", [](TMemory_Rec& m) { m.Steps[3] = 11; }, false},
      {"step place 29", [](TMemory_Rec& m) { m.Steps[8] = 29; }, false},
      {"AI place 19", [](TMemory_Rec& m) { m.AiPlaces[3] = 19; }, false},
      {"eleven AI places", [](TMemory_Rec& m) { m.AiCount = 11; }, false},
      {"ten AI places", [](TMemory_Rec& m) { m.AiCount = 10; }, true},
      {"mode 2", [](TMemory_Rec& m) { m.Mode = 2; }, false},
      {"end action 10", [](TMemory_Rec& m) { m.EndAction = 10; }, false},
      {"five extra laps", [](TMemory_Rec& m) { m.ExtraLaps = 5; }, false},
      {"a pallet among stations", [](TMemory_Rec& m) { m.AiPlaces[3] = 21; }, false},
      {"places of the other group", [](TMemory_Rec& m) { m.AiGroup = 1; }, false},
      {"group 1 list", [](TMemory_Rec& m) {
         m.AiGroup = 1;
         m.AiPlaces[1] = 20;
         m.AiPlaces[2] = 28;
       }, true},
  };
  for (const Case& c : cases) {
    TMemory_Rec m = Sound();
    c.spoil(m);
    // Taken after the spoiling, so a sound memory is shown to pass through SanitizeMemory
    // unchanged, while an unsound one is replaced whole and not repaired field by field.
    const TMemory_Rec before = m;
    EXPECT_EQ(IsSoundMemory(m), c.sound) << c.what;
    SanitizeMemory(m, 3);
    EXPECT_EQ(Bytes(m), Bytes(c.sound ? before : EmptyMemory(3))) << c.what;
  }
  // An empty memory ends on its own index, which means that it loops alone.
  EXPECT_EQ(EmptyMemory(3).EndAction, 3);
}

// A program built from a list is a sound memory; what does not fit is left out.
TEST(MemoryValidationTest, AProgramBuiltFromAListIsSoundAndKeepsWhatFits) {
  // Count and group are worked out from the list: three places from the area of 20 and above give
  // count 3 and group 1.
  const TMemory_Rec ai = AiMemory({20, 21, 22}, 2);
  EXPECT_TRUE(IsSoundMemory(ai));
  EXPECT_EQ(ai.AiCount, 3);
  EXPECT_EQ(ai.AiGroup, 1);
  EXPECT_EQ(ai.EndAction, 2);
  // Nine places are offered for eight steps.
  const TMemory_Rec steps = CustomMemory({1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_TRUE(IsSoundMemory(steps));
  EXPECT_EQ(steps.Steps[8], 8);
  EXPECT_EQ(steps.Reserved8, 0) << "the ninth step is not written past the list";
}

TEST(MemoryValidationTest, ABlockEntryOutsideTheMemoriesLeavesTheRobotAlone) {
  TProgramBlock b{};
  // -1 leaves the robot alone and 0 to 4 name a memory, so -2, 5 and -128 all turn into -1 while 0
  // and 4 stay.
  const std::int8_t read[6] = {-2, -1, 0, 4, 5, -128};
  std::memcpy(b.Programs[2], read, 6);
  b.Programs[5][0] = 127;
  // A speed of 20 is the highest one kept; 21 and 255 fall back to 0.
  b.Speeds[1] = 20;
  b.Speeds[2] = 21;
  b.Speeds[3] = 255;
  SanitizeProgramBlock(b);
  EXPECT_THAT(b.Programs[2], ElementsAre(-1, -1, 0, 4, -1, -1));
  EXPECT_EQ(b.Programs[5][0], -1);
  EXPECT_EQ(b.Programs[1][0], 0);
  EXPECT_EQ(b.Speeds[1], 20);
  EXPECT_EQ(b.Speeds[2], 0);
  EXPECT_EQ(b.Speeds[3], 0);
}

// --- editing a robot's memories ---

class RecordingFloor : public NeutralFloorHooks {
 public:
  // Keeps the flag as well as the number of calls, because clearing a memory is expected to drop
  // with false.
  std::vector<std::string> calls;
  void DropNoTouch(bool flag) override { calls.push_back(flag ? "drop true" : "drop false"); }
};

class ProgramEditTest : public line_test::LineTest {
 protected:
  // The robot is attached after Build, since Attach is handed the line from line_.
  ProgramEditTest() : robot_(Record(), 0, 1, kUniversalRobot, {}) {
    MakeOrder(1, {{2, 1, 0, 10}, {2, 1, 0, 10}, {2, 1, 0, 10}});
    Build(2);
    robot_.Attach(floor_, line_.get());
    robot_.ResetPosition(250);
  }
  static TGareg_Rec Record() {
    TGareg_Rec r{};
    r.AiChip = 1;
    return r;
  }
  // The running copy is the active memory's own.
  void ExpectInStep() {
    // RunList has ten places for either mode. A custom memory has only eight steps, so two zeros
    // are added before the comparison. The group and count matter in AI mode only, the wait flags
    // and end action in custom mode only.
    const TMemory_Rec& m = robot_.Memories[robot_.ActiveMemory];
    ASSERT_EQ(robot_.RunMode, m.Mode);
    if (m.Mode == pr::kAiMode) {
      EXPECT_EQ(List(robot_.RunList), List(m.AiPlaces));
      EXPECT_EQ(robot_.RunAiCount, m.AiCount);
      EXPECT_EQ(robot_.RunGroup, m.AiGroup);
    } else {
      std::vector<int> steps = List(m.Steps);
      steps.push_back(0);
      steps.push_back(0);
      EXPECT_EQ(List(robot_.RunList), steps);
      EXPECT_EQ(List(robot_.RunWait), List(m.WaitFlags));
      EXPECT_EQ(robot_.RunEndAction, m.EndAction);
    }
  }

  RecordingFloor floor_;
  TPatDt robot_;
};

TEST_F(ProgramEditTest, AiPlacesAreKeptAscending) {
  // The answer is the position in the sorted list, counted from 1: 3 goes in front of 5 and 9, and
  // 4 then lands second, between 3 and 5.
  EXPECT_EQ(robot_.AddAiPlace(0, 5), 1);
  EXPECT_EQ(robot_.AddAiPlace(0, 9), 2);
  EXPECT_EQ(robot_.AddAiPlace(0, 3), 1);
  EXPECT_EQ(robot_.AddAiPlace(0, 4), 2);
  EXPECT_THAT(List(robot_.Memories[0].AiPlaces), ElementsAre(3, 4, 5, 9, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(robot_.Memories[0].AiCount, 4);
  ExpectInStep();
  // 100 marks an AI memory as running, well away from the step numbers 1 to 8 of a custom one.
  // Rechoose asks the robot to pick its target anew from the changed list.
  EXPECT_EQ(robot_.StepIndex, 100);
  EXPECT_EQ(robot_.Rechoose, 1);

  // All ten places of the upper aisle, in any order, end up in order.
  for (std::uint8_t p : {10, 1, 7, 2, 8, 6}) robot_.AddAiPlace(1, p);
  for (std::uint8_t p : {3, 4, 5, 9}) robot_.AddAiPlace(1, p);
  EXPECT_THAT(List(robot_.Memories[1].AiPlaces), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
  EXPECT_EQ(robot_.Memories[1].AiCount, 10);
}

TEST_F(ProgramEditTest, APlaceOfTheOtherAreaOrOneListedIsRefused) {
  // The first place sets the group of the list. From then on 3 is refused for its area and a
  // second 21 as a repeat, while 20 is let in and goes to the front.
  EXPECT_EQ(robot_.AddAiPlace(2, 21), 1);
  EXPECT_EQ(robot_.Memories[2].AiGroup, 1);
  EXPECT_EQ(robot_.AddAiPlace(2, 3), pr::kRefused);
  EXPECT_EQ(robot_.AddAiPlace(2, 21), pr::kRefused);
  EXPECT_EQ(robot_.AddAiPlace(2, 20), 1);
  EXPECT_THAT(List(robot_.Memories[2].AiPlaces), ElementsAre(20, 21, 0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(robot_.Memories[2].AiCount, 2);
  // Not the active memory: the running copy is untouched.
  EXPECT_EQ(robot_.StepIndex, 0);
  EXPECT_EQ(robot_.RunList[1], 0);
  // Emptied, the list takes the group of its next first place.
  for (int i = 0; i < 2; ++i) {
    // 0 asks for the last place. The method writes the removed place back into the variable, so it
    // has to start from 0 in each round.
    std::uint8_t last = 0;
    robot_.RemoveAiPlace(2, last);
  }
  EXPECT_EQ(robot_.AddAiPlace(2, 3), 1);
  EXPECT_EQ(robot_.Memories[2].AiGroup, 0);
}

TEST_F(ProgramEditTest, RemovingAnAiPlaceClosesTheGap) {
  for (std::uint8_t p : {3, 4, 5, 1}) robot_.AddAiPlace(0, p);
  robot_.RestartAuto();
  // The target is pinned down first, because the removal of place 4 below must set Rechoose for
  // exactly this reason.
  EXPECT_EQ(robot_.TargetPlace, 4);
  std::uint8_t place = 4;
  // In 1, 3, 4, 5 the place 4 is third. The later call with 0 also answers 3, for the 5 that has
  // moved up, and reports it through the variable.
  EXPECT_EQ(robot_.RemoveAiPlace(0, place), 3);
  EXPECT_THAT(List(robot_.Memories[0].AiPlaces), ElementsAre(1, 3, 5, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(robot_.Rechoose, 1);  // its target went
  ExpectInStep();
  place = 0;
  EXPECT_EQ(robot_.RemoveAiPlace(0, place), 3);
  EXPECT_EQ(place, 5);
  place = 9;
  EXPECT_EQ(robot_.RemoveAiPlace(0, place), 0);
  EXPECT_EQ(place, 9);  // nothing removed, nothing reported
  // 1 and 3 are left, so two rounds empty the list and stop the robot.
  for (std::uint8_t last : {0, 0}) robot_.RemoveAiPlace(0, last);
  EXPECT_EQ(robot_.StepIndex, 0);
  EXPECT_EQ(robot_.Rechoose, 0);
  place = 0;
  EXPECT_EQ(robot_.RemoveAiPlace(0, place), 0);
  ExpectInStep();
}

TEST_F(ProgramEditTest, FindAiStep) {
  for (std::uint8_t p : {20, 24, 28}) robot_.AddAiPlace(3, p);
  EXPECT_EQ(robot_.FindAiStep(3, 24), 2);
  EXPECT_EQ(robot_.FindAiStep(3, 28), 3);
  EXPECT_EQ(robot_.FindAiStep(3, 21), 0);
  // The unused entries hold 0 as well, but a search for 0 must not find them.
  EXPECT_EQ(robot_.FindAiStep(3, 0), 0);
  EXPECT_EQ(robot_.FindAiStep(4, 24), 0);
}

TEST_F(ProgramEditTest, EditingTheRunningCustomMemoryChangesBothCopies) {
  robot_.SetMode(0, pr::kCustomMode);
  // The arguments are memory, place and step number, in that order.
  robot_.SetStep(0, 3, 1);
  EXPECT_EQ(robot_.StepIndex, 1);
  EXPECT_EQ(robot_.TargetPlace, 3);
  EXPECT_EQ(robot_.RunEndAction, 0);
  robot_.SetStep(0, 4, 2);
  robot_.SetStep(0, 5, 3);
  robot_.SetEndAction(0, 2);
  robot_.SetExtraLaps(0, 1);
  robot_.SetWaitFlag(0, 3, true);
  ExpectInStep();
  EXPECT_EQ(robot_.RunLaps, 1);

  // Running at step 3 when its last step is taken away: it goes back one.
  robot_.TaskPlace = robot_.TargetPlace;
  robot_.FinishTask();
  robot_.TaskPlace = robot_.TargetPlace;
  robot_.FinishTask();
  EXPECT_EQ(robot_.StepIndex, 3);
  // Step 3 goes while the robot is on it. It falls back to step 2 with place 4, and the wait flag
  // of step 3 goes too, so that a later third step does not inherit it.
  EXPECT_TRUE(robot_.RemoveLastStep(0));
  EXPECT_EQ(robot_.StepIndex, 2);
  EXPECT_EQ(robot_.TargetPlace, 4);
  EXPECT_EQ(robot_.Memories[0].WaitFlags[3], 0);
  ExpectInStep();

  // A step put back runs next.
  robot_.SetStep(0, 21, 3);
  ExpectInStep();
  robot_.TaskPlace = robot_.TargetPlace;
  robot_.FinishTask();
  EXPECT_EQ(robot_.TargetPlace, 21);

  // Down to one step: it loops alone.
  robot_.RemoveLastStep(0);
  robot_.RemoveLastStep(0);
  robot_.SetStep(0, 1, 1);
  // Of the end action 2 and the lap set earlier nothing is left: 0 is memory 0's own index.
  EXPECT_EQ(robot_.Memories[0].EndAction, 0);
  EXPECT_EQ(robot_.Memories[0].ExtraLaps, 0);
  EXPECT_EQ(robot_.RunLaps, 0);
  EXPECT_TRUE(robot_.RemoveLastStep(0));
  EXPECT_EQ(robot_.StepIndex, 0);
  EXPECT_FALSE(robot_.RemoveLastStep(0));
  ExpectInStep();
}

TEST_F(ProgramEditTest, EditingAnotherMemoryLeavesTheRunAlone) {
  robot_.SetMode(0, pr::kCustomMode);
  robot_.SetStep(0, 3, 1);
  robot_.SetStep(0, 4, 2);
  robot_.SetMode(1, pr::kCustomMode);
  robot_.SetStep(1, 5, 1);
  robot_.SetWaitFlag(1, 1, true);
  robot_.SetEndAction(1, 7);
  robot_.AddAiPlace(2, 22);
  // Memory 0 runs 3 and 4 throughout. The wait flag and end action 7 of memory 1 must not show up
  // in the running copy until SwitchMemory loads that memory.
  EXPECT_THAT(List(robot_.RunList), ElementsAre(3, 4, 0, 0, 0, 0, 0, 0, 0, 0));
  EXPECT_EQ(robot_.RunWait[1], 0);
  EXPECT_EQ(robot_.RunEndAction, 0);
  EXPECT_EQ(robot_.StepIndex, 1);
  ExpectInStep();
  robot_.SwitchMemory(1);
  ExpectInStep();
  EXPECT_EQ(robot_.TargetPlace, 5);
  robot_.SwitchMemory(2);
  ExpectInStep();
  EXPECT_EQ(robot_.StepIndex, 100);
}

TEST_F(ProgramEditTest, ChangingTheModeOfTheActiveMemoryRestartsIt) {
  robot_.AddAiPlace(0, 5);
  // A memory holds its steps and its AI places side by side, and the mode picks which of them
  // runs. Writing a step therefore does not change the mode.
  robot_.SetStep(0, 3, 1);  // the custom form of the same memory
  EXPECT_EQ(robot_.RunMode, pr::kAiMode);
  robot_.SetMode(0, pr::kCustomMode);
  EXPECT_EQ(robot_.RunMode, pr::kCustomMode);
  EXPECT_EQ(robot_.StepIndex, 1);
  EXPECT_EQ(robot_.TargetPlace, 3);
  ExpectInStep();
  robot_.SetMode(0, pr::kAiMode);
  EXPECT_EQ(robot_.StepIndex, 100);
  EXPECT_EQ(robot_.TargetPlace, 5);
  ExpectInStep();
}

TEST_F(ProgramEditTest, ClearingOneMemoryOrAll) {
  robot_.AddAiPlace(0, 3);
  robot_.AddAiPlace(0, 4);
  robot_.SetMode(1, pr::kCustomMode);
  robot_.SetStep(1, 21, 1);
  robot_.SetStep(1, 22, 2);
  robot_.SetEndAction(1, 6);

  robot_.ClearProgram(1);  // not active: the run goes on
  EXPECT_EQ(robot_.StepIndex, 100);
  EXPECT_EQ(robot_.Memories[1].Steps[1], 0);
  EXPECT_EQ(robot_.Memories[1].EndAction, 0);
  EXPECT_THAT(floor_.calls, ElementsAre("drop false"));

  floor_.calls.clear();
  // Clearing an empty memory does not count as a change, so the floor hears nothing.
  robot_.ClearProgram(1);  // nothing left to clear
  EXPECT_THAT(floor_.calls, IsEmpty());

  robot_.SetStep(0, 5, 1);  // memory 0's custom form, kept through an AI clear
  robot_.ClearProgram(0);
  // Memory 0 is the active one, so clearing it stops the robot.
  EXPECT_EQ(robot_.StepIndex, 0);
  EXPECT_EQ(robot_.Memories[0].AiPlaces[1], 0);
  EXPECT_EQ(robot_.Memories[0].AiCount, 0);
  EXPECT_EQ(robot_.Memories[0].Steps[1], 5);
  EXPECT_EQ(robot_.Memories[0].AiGroup, 0);
  ExpectInStep();

  // Place 20 gives memory 3 the group 1, which the clearing of all memories leaves standing.
  robot_.AddAiPlace(3, 20);
  // Clearing everything removes both forms of a memory, including the step 5 that the AI clear
  // above had left in memory 0.
  robot_.ClearProgram(pr::kAllMemories);
  for (const TMemory_Rec& m : robot_.Memories) {
    EXPECT_EQ(m.Steps[1], 0);
    EXPECT_EQ(m.AiPlaces[1], 0);
  }
  EXPECT_EQ(robot_.Memories[3].AiGroup, 1);  // the group stays
  EXPECT_EQ(robot_.RunAiCount, 0);
}

TEST_F(ProgramEditTest, AutoRunByMode) {
  robot_.AddAiPlace(0, 4);
  robot_.SetAutoRun(false);
  // Off means StepIndex 0 in either mode. Switching on again gives 100 for an AI memory and step 1
  // for a custom one.
  EXPECT_EQ(robot_.StepIndex, 0);
  EXPECT_EQ(robot_.Rechoose, 0);
  robot_.SetAutoRun(true);
  EXPECT_EQ(robot_.StepIndex, 100);
  EXPECT_EQ(robot_.Rechoose, 1);

  robot_.SetMode(0, pr::kCustomMode);
  robot_.SetStep(0, 21, 1);
  robot_.SetStep(0, 22, 2);
  robot_.SetAutoRun(false);
  // With the target wiped, the 21 found below can only have come from the restart.
  robot_.TargetPlace = 0;
  EXPECT_EQ(robot_.StepIndex, 0);
  robot_.SetAutoRun(true);
  EXPECT_EQ(robot_.StepIndex, 1);
  EXPECT_EQ(robot_.TargetPlace, 21);
}

TEST_F(ProgramEditTest, MemoryColours) {
  // Memory 0 active, custom and running; 1 an AI list; 2 empty; 3 custom, stopped.
  robot_.SetMode(0, pr::kCustomMode);
  robot_.SetStep(0, 3, 1);
  robot_.AddAiPlace(1, 4);
  robot_.SetMode(3, pr::kCustomMode);
  robot_.SetStep(3, 5, 1);
  // which picks one of two colour sets, m is the memory to colour and edited the one being edited.
  struct Case {
    int which;
    bool marked;
    std::uint8_t m, edited;
    ui::TColor colour;
  };
  // With which 1, a filled memory is gray, an empty one has the button colour and the running one
  // is aqua. With which 0, the active memory is red, the edited one is fuchsia if marked is set,
  // and the others are silver when filled and black when empty.
  const Case cases[] = {
      {1, false, 0, 0, ui::clAqua},    {1, false, 1, 0, ui::clGray},    {1, true, 2, 2, ui::clBtnFace},
      {1, false, 3, 3, ui::clGray},    {0, true, 1, 1, ui::clFuchsia},  {0, false, 1, 1, ui::clSilver},
      {0, true, 0, 0, ui::clRed},      {0, false, 2, 0, ui::clBlack},   {0, true, 2, 2, ui::clFuchsia},
      {0, true, 3, 1, ui::clSilver},
  };
  for (const Case& c : cases)
    EXPECT_EQ(robot_.MemoryColour(c.which, c.marked, c.m, c.edited), c.colour)
        << c.which << " " << c.marked << " m" << int(c.m) << " e" << int(c.edited);
  // Stopping turns the active memory from aqua to white, and clearing it gives it the button
  // colour. In the other set it stays red through both.
  robot_.SetAutoRun(false);
  EXPECT_EQ(robot_.MemoryColour(1, false, 0, 0), ui::clWhite);
  robot_.ClearProgram(0);
  EXPECT_EQ(robot_.MemoryColour(1, false, 0, 0), ui::clBtnFace);
  EXPECT_EQ(robot_.MemoryColour(0, false, 0, 0), ui::clRed);
}

}  // namespace
