/*
 * Keeps one robot's position, task state and program, and decides which place it goes to next. A
 * memory is copied into the Run fields, and from these either the next custom step or the line's
 * choice sets TargetPlace. TaskPlace is the place being worked at, so a difference between the two
 * is what starts a new walk. Attach has to come before the methods that move the program on,
 * because they update the marks through the floor.
 */
#include "factory/FloorRobot.h"

#include <span>

#include "base/ShiftJis.h"
#include "factory/Line.h"
#include "factory/Roster.h"

using namespace floor_rules;
using namespace program_rules;

namespace {
// The selection box around each kind's body: left, right, top, bottom from X, Y.
constexpr std::array<std::int32_t, 4> kBodies[3] = {{-5, 21, -4, 20}, {-7, 23, -2, 20}, {-7, 23, -3, 20}};
constexpr int kStandPose = 0;
constexpr int kCarrierPose = 7;
}  // namespace

// Works without a floor or line, so a robot can be built before Attach. Speeds come from the
// record's parts: WorkSpeed and WalkStep are 2, or 4 with the part, and CarrySpeed is 1 or 2. A
// colour number beyond the table becomes black.
TPatDt::TPatDt(const TGareg_Rec& record, std::uint8_t floorIndex, std::uint8_t slot, std::uint8_t kind,
               const std::array<std::int16_t, kPoses>& poseFirstFrames)
    : Record(record), Kind(kind), FloorIndex(floorIndex), Slot(slot) {
  Name = base::sjis::DecodeField(record.Name);
  WorkSpeed = static_cast<std::uint8_t>(2 + 2 * (record.Arm ? 1 : 0));
  WalkStep = static_cast<std::uint8_t>(2 + 2 * (record.Foot ? 1 : 0));
  CarrySpeed = static_cast<std::uint8_t>(1 + (record.Turbo ? 1 : 0));
  Colour = record.Colour;
  ColourValue = Colour < kRobotColourCount ? RobotColours[Colour] : ui::clBlack;
  Rented = record.Rented;
  AiChip = record.AiChip;
  for (int i = 0; i < kPoses; ++i)
    Frames[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(poseFirstFrames[static_cast<std::size_t>(i)] + kPoseImageBase);
  if (kind == kCarrierRobot) {
    Location = kLowerAisle;
    Area = 1;
    Y = kLowerAisleY;
    SetPose(kCarrierPose);
  } else {
    Location = kHomeSpot;
    Y = kUpperAisleY;
    SetPose(kStandPose);
  }
  // A kind above 2 takes the first box instead of reading past the table.
  Body = kBodies[kind <= 2 ? kind : 0];
  RunEndAction = 255;  // no custom memory loaded yet
  for (int m = 0; m < kMemories; ++m) Memories[m] = EmptyMemory(static_cast<std::uint8_t>(m));
}

// Only the pointers are kept, so both objects must outlive their use here. The line may be null,
// and ChooseAiTarget then keeps the present target.
void TPatDt::Attach(FloorHooks& floor, Tal_sg* line) {
  floor_ = &floor;
  line_ = line;
}

// Fills the stored memories only; the running program stays as it is until LoadMemory copies one
// of them.
void TPatDt::LoadMemories(const TMemory_Rec (&memories)[kMemories]) {
  for (int m = 0; m < kMemories; ++m) {
    Memories[m] = memories[m];
    SanitizeMemory(Memories[m], static_cast<std::uint8_t>(m));
    // Without a chip the robot cannot choose by itself, whatever the kept memory says.
    if (!AiChip) Memories[m].Mode = kCustomMode;
  }
}

void TPatDt::ResetPosition(std::int32_t x) {
  if (Kind == kCarrierRobot) {
    Location = kLowerAisle;
    Y = kLowerAisleY;
    SetPose(kCarrierPose);
    Area = 1;
  } else {
    Location = kHomeSpot;
    Y = kUpperAisleY;
    SetPose(kStandPose);
    Area = 0;
  }
  X = x;
  BeginWalk();
  StepIndex = 0;
  TargetPlace = 0;
  // Has to follow BeginWalk, which sets TaskState to 1.
  TaskState = 0;
  const TMemory_Rec& first = Memories[0];
  bool start;
  // Lists count from 1, so an empty first entry means there is no program, and the robot stays
  // stopped with StepIndex 0. An AI program only asks for a choice here; RestartAuto makes it
  // later.
  if (first.Mode == kAiMode) {
    start = first.AiPlaces[1] != 0;
    if (start) Rechoose = 1;
  } else {
    start = first.Steps[1] != 0;
  }
  LoadMemory(0, 1, start);
  CarriedPlace = 0;
  SetCarryBox(0);
}

// Without start, StepIndex and TargetPlace stay as they are and only the program behind them
// changes. In AI mode no target is set even with start, since it comes from ChooseAiTarget.
void TPatDt::LoadMemory(std::uint8_t m, std::uint8_t b, bool start) {
  const TMemory_Rec& mem = Memories[m];
  ActiveMemory = m;
  RunMode = mem.Mode;
  RunGroup = mem.AiGroup;
  if (RunMode == kAiMode) {
    RunList = mem.AiPlaces;
    RunAiCount = mem.AiCount;
    if (start) StepIndex = kAiRunning;
  } else {
    // Entries past the last step are cleared so that no places of an earlier AI list remain behind
    // a custom program.
    for (int s = 1; s <= kAiPlaces; ++s) RunList[s] = s <= kSteps ? mem.Steps[s] : 0;
    RunWait = mem.WaitFlags;
    RunEndAction = mem.EndAction;
    // A working copy that NextCustomStep counts down; the memory keeps its own number for the next
    // load.
    RunLaps = mem.ExtraLaps;
    if (start && b >= 1 && b <= kSteps) {
      TargetPlace = RunList[b];
      StepIndex = static_cast<std::int8_t>(b);
    }
  }
  UpdateIndicators();
}

// Returns true only if the robot has to go somewhere else. With reset false the task state is left
// to the caller.
bool TPatDt::AdvanceProgram(bool reset, bool exclude, std::uint8_t here) {
  bool newTarget = TaskPlace != TargetPlace;  // set meanwhile, by the player for one
  if (!newTarget) {
    // Zero or below means that no program is running.
    if (StepIndex <= 0) return false;
    if (RunMode == kCustomMode) {
      if (StepIndex > kSteps) return false;
      // A wait mark keeps the robot at this step's place, repeating its task.
      if (RunWait[StepIndex] == 0) NextCustomStep();
      // Two steps in a row at the same place give no new target: the step has moved on, but the
      // robot stays and the result is false.
      newTarget = TaskPlace != TargetPlace;
    } else {
      newTarget = ChooseAiTarget(exclude, here);
    }
  }
  if (!newTarget) return false;
  if (reset) BeginWalk();
  UpdateIndicators();
  return true;
}

void TPatDt::FinishTask() {
  // If the target was changed during the task, that choice stands and the program does not step.
  // Wait marks are not looked at here, unlike in AdvanceProgram. BeginWalk must come after this
  // test, because it zeroes TaskPlace.
  if (StepIndex > 0 && TaskPlace == TargetPlace) {
    if (RunMode == kAiMode)
      ChooseAiTarget(false, 0);
    else
      NextCustomStep();
  }
  BeginWalk();
  UpdateIndicators();
}

bool TPatDt::ChooseAiTarget(bool exclude, std::uint8_t here) {
  if (line_ == nullptr) return TargetPlace != TaskPlace;  // no line built yet: nothing to choose from
  // Distances count from the robot only while it stands in the aisle of its list.
  const std::int32_t x = Area == RunGroup ? X : line_rules::kAisleChangeX;
  // The present target is handed over as the place to exclude, or 0 for none.
  TargetPlace = line_->ChoosePlace(exclude ? TargetPlace : 0, here,
                                   std::span<const std::uint8_t>(RunList.At, kAiPlaces), x);
  return TargetPlace != TaskPlace;
}

void TPatDt::NextCustomStep() {
  ++StepIndex;
  bool wrapped = false;
  // The list ends at its first 0 or after the last step; either way it goes on from step 1.
  if (StepIndex > kSteps || StepIndex < 1 || RunList[StepIndex] == 0) {
    StepIndex = 1;
    wrapped = true;
  }
  // A program that names its own memory as end action repeats without end and uses up no laps.
  if (!wrapped || RunEndAction == ActiveMemory) {
    TargetPlace = RunList[StepIndex];
    return;
  }
  // Extra laps come before the end action: with 2, the list runs three times in all, and the third
  // wrap goes on below.
  if (RunLaps > 0) {
    --RunLaps;
    TargetPlace = RunList[StepIndex];
    return;
  }
  if (RunEndAction < kMemories) {
    ActiveMemory = RunEndAction;
    SwitchMemory(ActiveMemory);
    floor_->RefreshRobotProgram(FloorIndex, ActiveMemory);
    return;
  }
  // Step 1 is set as target before a program is applied, so the robot also goes on if the action
  // names no program or its button is disabled.
  TargetPlace = RunList[StepIndex];
  // RunLaps stays 0, so every later wrap applies the program again.
  const int program = RunEndAction - kFirstProgramAction + 1;
  if (program >= 1 && program <= kPrograms && floor_->ProgramButtonEnabled(program))
    floor_->ApplyIntegratedProgram(program, true);
}

// TaskPlace 0 stands for being under way, and StatusText relies on it. TargetPlace is left alone,
// so the walk keeps its goal.
void TPatDt::BeginWalk() {
  TaskState = 1;
  TaskStep = 0;
  TaskTimer = 0;
  TaskPlace = 0;
}

// Only a stopped robot can be paused, and only a paused one resumes; a running program and other
// values of resume change nothing.
void TPatDt::PauseResume(int resume) {
  if (resume == 0 && StepIndex == 0)
    StepIndex = kPaused;
  else if (resume == 1 && StepIndex == kPaused)
    StepIndex = 0;
}

// Carries out the choice that ResetPosition asked for. The request is dropped in any case, so it
// cannot fire later after a change of mode.
void TPatDt::RestartAuto() {
  if (RunMode == kAiMode && StepIndex == kAiRunning && Rechoose == 1) {
    ChooseAiTarget(false, 0);
    UpdateIndicators();
  }
  Rechoose = 0;
}

void TPatDt::UpdateIndicators() {
  if (!floor_->IsSelectedRobot(FloorIndex)) return;
  const bool running = StepIndex > 0;
  RobotMarks marks;
  // Shown for a stopped robot still busy at one place while its target is another, such as task 5
  // and target 9. A universal robot in area 1 with a task place from 20 up is left out.
  marks.working = TaskPlace != 0 && TaskPlace != TargetPlace && !running &&
                  !(Kind == kUniversalRobot && Area == 1 && TaskPlace >= 20);
  marks.taskPlace = TaskPlace;
  marks.targetPlace = TargetPlace;
  marks.placeStyle = running ? 11 : 15;
  marks.robotStyle = running ? 23 : 27;
  floor_->ShowMarks(marks);
}

// The edges do not count: at X 100 and a 32-pixel sprite, x 101 to 131 hits. Adding 100 keeps the
// answer for robot 0 apart from the 0 of a miss.
int TPatDt::HitTest(std::int32_t px, std::int32_t py) const {
  if (X < px && px < X + kSpriteSize && Y < py && py < Y + kSpriteSize) return FloorIndex + 100;
  return 0;
}

std::string TPatDt::StatusText() const {
  // Tested first, so a robot without a target, or with place 29, reads as waiting even if
  // TaskPlace is still set.
  if (TargetPlace == 0 || TargetPlace == 29) return "待機中";
  const int p = TaskPlace;
  if (p == 0) return "移動中";
  if (p == line_rules::kStackUpPlace) return "出来本積上中";
  if (p == line_rules::kSwitchPlace) return "再起動作業中";
  if (p >= line_rules::StationPlace(1) && p <= line_rules::StationPlace(line_rules::kMaxFolds))
    return std::to_string(line_rules::FoldOfStation(p)) + "折丁合中";
  if (p == line_rules::kCarryOutPlace) return "出来本搬出中";
  if (p >= line_rules::PalletPlace(1) && p <= line_rules::PalletPlace(line_rules::kMaxFolds)) {
    // Still on the way to fetch the pallet: driving out for it, or not yet down from the upper aisle.
    const bool fetching = (PalletTask == 0 && TaskStep == 0) || (TaskState == 3 && Area == 0);
    if (fetching) return "移動中";
    return std::to_string(line_rules::FoldOfPallet(p)) + "折パレットセット中";
  }
  return "";
}

// The state is written both to the robot's own record and to its entry in GameState so that they
// agree; a kind or slot beyond the table updates only the former. A rented robot is never marked
// busy.
void TPatDt::UpdateTouchFlag() {
  const std::uint8_t busy = (!Rented && floor_->NoTouchShown()) ? 1 : 0;
  Record.Busy = busy;
  if (Kind < kRobotKinds && Slot <= kRobotSlots) GameState.Robots[Kind][Slot].Busy = busy;
}

// At most one of the four sides has a reach, and a side outside 1..4 just clears them. Side 1 sets
// entry 1 to 24 for a carrier, but entry 3 to 24 for the other kinds; side 4 has reach 0.
void TPatDt::SetCarryBox(int side) {
  for (int i = 1; i <= 4; ++i) CarryBox[i] = 0;
  if (side < 1 || side > 4) return;
  static constexpr std::int32_t kReach[5] = {0, 24, 32, 24, 0};
  int slot = side;
  // The others carry on the opposite hand to a carrier.
  if (Kind != kCarrierRobot && (side == 1 || side == 3)) slot = 4 - side;
  CarryBox[slot] = kReach[side];
}
