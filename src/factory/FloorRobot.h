// TPatDt: one of the (at most six) robots on the factory floor, made from its garage record
// when the floor is prepared. It carries five program memories and a running copy of the
// active one (RunList, RunWait, RunEndAction, RunLaps, RunMode, RunGroup, RunAiCount); every
// edit of the active memory is made in both, so that the robot runs what the editor shows.
//
// StepIndex: 0 stopped (auto-run off or nothing to run), 1..8 the current custom step, 100 an
// AI program running, -1 paused for a break (only from 0).
//
// Editing operations act on the memory the program editor shows (the edited memory e); the
// active memory is ActiveMemory.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <string>

#include "core/GameState.h"
#include "factory/FloorHooks.h"
#include "factory/FloorWork.h"
#include "factory/RobotProgram.h"
#include "ui/platform/Color.h"

class Tal_sg;
class TDrawLists;
struct TSpriteRec;

namespace floor_rules {
inline constexpr std::int32_t kUpperAisleY = 92;
inline constexpr std::int32_t kLowerAisleY = 172;
inline constexpr std::uint8_t kOnAisle = 0;
inline constexpr std::uint8_t kLowerAisle = 100;
inline constexpr std::uint8_t kHomeSpot = 200;
inline constexpr std::int8_t kAiRunning = 100;
inline constexpr std::int8_t kPaused = -1;
inline constexpr int kPoses = 15;
inline constexpr int kSpriteSize = 32;
// A pose image is the compositor's picture index + 100.
inline constexpr int kPoseImageBase = 100;
}  // namespace floor_rules

class TPatDt {
 public:
  // The robot from its garage record: kind 0 work, 1 carrier, 2 universal; floorIndex 0..5 in
  // the floor's list; slot its garage slot; poseFirstFrames the compositor's first picture of
  // each of the 15 entries just composed for it. Every memory is empty and loops alone.
  TPatDt(const TGareg_Rec& record, std::uint8_t floorIndex, std::uint8_t slot, std::uint8_t kind,
         const std::array<std::int16_t, floor_rules::kPoses>& poseFirstFrames);

  // The floor this robot works on (the neutral stand-in until then) and its machine line,
  // which the floor rebuilds whenever the machine settings change.
  void Attach(FloorHooks& floor, Tal_sg* line);

  // Takes the kept memories (the hub's copy or a trial save). A memory that cannot be run is
  // emptied; a robot without an AI chip runs custom programs only, whatever was kept.
  void LoadMemories(const TMemory_Rec (&memories)[program_rules::kMemories]);

  // Back to the start of a factory day at x, memory 0 active (running when it has content).
  void ResetPosition(std::int32_t x);
  // Memory m becomes the running copy; with start, it runs from step b (custom) or at once (AI).
  void LoadMemory(std::uint8_t m, std::uint8_t b, bool start);

  // Program stepping.
  // After a task: whether a new target is set (reset: the walk begins afresh).
  bool AdvanceProgram(bool reset, bool exclude, std::uint8_t here);
  void FinishTask();
  // The AI choice from the running list; whether the target differs from the task place.
  bool ChooseAiTarget(bool exclude, std::uint8_t here);
  void NextCustomStep();
  void BeginWalk();
  // 0 pause (a stopped robot), 1 resume.
  void PauseResume(int resume);
  void RestartAuto();
  void UpdateIndicators();

  // Editing.
  void SwitchMemory(std::uint8_t m);
  void SetMode(std::uint8_t e, std::uint8_t mode);
  void RestartMemory();
  // The list position (1..10) of the new place, or kRefused.
  std::uint8_t AddAiPlace(std::uint8_t e, std::uint8_t place);
  void SetStep(std::uint8_t e, std::uint8_t place, std::uint8_t step);
  bool RemoveLastStep(std::uint8_t e);
  // place 0 removes the last entry; place is set to what was removed. The position, or 0.
  std::uint8_t RemoveAiPlace(std::uint8_t e, std::uint8_t& place);
  // m 0..4 or kAllMemories.
  void ClearProgram(std::uint8_t m);
  void SetAutoRun(bool on);
  // The position (1..10) of the place in e's AI list, 0 if absent.
  std::uint8_t FindAiStep(std::uint8_t e, std::uint8_t place) const;
  // The editor's wait mark, end action and lap count of e (and of the running copy when e runs).
  void SetWaitFlag(std::uint8_t e, std::uint8_t step, bool wait);
  void SetEndAction(std::uint8_t e, std::uint8_t action);
  void SetExtraLaps(std::uint8_t e, std::uint8_t laps);
  // which 1: a memory tab's face, 0: its text; edited: the memory the editor shows.
  ui::TColor MemoryColour(int which, bool marked, std::uint8_t m, std::uint8_t edited) const;

  // Floor operations.
  // FloorIndex + 100 when the point lies strictly inside the sprite, else 0.
  int HitTest(std::int32_t px, std::int32_t py) const;
  // Queues the robot's current picture in the depth list, and after it what it carries (the
  // floor's sprite of CarriedPlace, when it has one).
  void InsertDrawOrder(TDrawLists& lists, const TSpriteRec* carried) const;
  std::string StatusText() const;
  // The garage record in GameState is marked busy when an own robot ends an untouched day.
  void UpdateTouchFlag();
  // side 0 clears, 1..4 the reach left, up, right, down of what the robot carries.
  void SetCarryBox(int side);
  // Whether the robot, moving in the lower aisle, stops the pet whose left edge is at x (the
  // pet is the strip x .. x + 24 between y 192 and 208). A robot standing idle, waiting for a
  // place, waiting at the carry-out place for the stack-up pallet or holding a new pallet
  // under a station lets it pass.
  bool Collides(std::int32_t x) const;

  bool IsMemoryEmpty(std::uint8_t m) const;

  // Work on the floor (FloorRobotWork.cpp). A robot steps only once it has a work floor and a
  // line; the day is the neutral stand-in until then.
  void AttachWork(WorkFloor& floor, RobotDayHooks& day);
  // One tick of the robot in the upper (Area 0) and the lower (Area 1) aisle.
  void StepUpper();
  void StepLower();

  // Walking primitives; each returns the pixels moved. A move with a goal stops on it.
  std::int32_t WalkRight(std::int32_t goal = kNoGoal);
  std::int32_t WalkLeft(std::int32_t goal = kNoGoal);
  std::int32_t WalkDown(std::int32_t goal = kNoGoal);
  std::int32_t WalkUp(std::int32_t goal = kNoGoal);
  std::int32_t WalkUpLoaded(std::int32_t goal = kNoGoal);
  // direction 0 down, 1 up, 2 left, 3 right; 2 pixels.
  std::int32_t Drive(int direction, std::int32_t goal = kNoGoal);
  // direction 2 left, 3 right; by CarrySpeed.
  std::int32_t Haul(int direction, std::int32_t goal = kNoGoal);
  // direction 0 down, 1 up.
  std::int32_t Lift(int direction, std::int32_t goal = kNoGoal);
  std::int32_t LiftPallet(int direction, std::int32_t goal = kNoGoal);

  // Walking targets.
  void WalkToPlaceX();
  void WalkToUpperAisle();
  void DriveToPlaceX();
  void DriveToLowerAisle();

  // Tasks.
  void TaskStackUp();
  void TaskRestart();
  void TaskLoad();
  void TaskCarryOut();
  void TaskPallet();
  void GoDown();
  void GoUp();

  static constexpr std::int32_t kNoGoal = INT32_MIN;

  std::uint8_t Colour = 0;
  std::uint8_t TaskState = 0;
  std::uint8_t PalletTask = 0;
  std::uint8_t Location = 0;
  std::uint8_t TaskTimer = 0;
  std::uint8_t TaskStep = 0;
  std::int16_t Frame = 0;
  TGareg_Rec Record{};
  Ranged<std::int32_t, 1, 4> CarryBox{};
  std::uint8_t Kind = 0;
  std::uint8_t FloorIndex = 0;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::array<std::int16_t, floor_rules::kPoses> Frames{};
  std::uint8_t TargetPlace = 0;
  std::uint8_t TaskPlace = 0;
  std::uint8_t ActiveMemory = 0;
  std::int8_t StepIndex = 0;
  Ranged<std::uint8_t, 1, 10> RunList{};
  Ranged<std::uint8_t, 1, 8> RunWait{};
  std::uint8_t RunEndAction = 0;
  std::uint8_t RunLaps = 0;
  TMemory_Rec Memories[program_rules::kMemories]{};
  std::uint8_t Area = 0;
  std::uint8_t WorkSpeed = 2;
  std::uint8_t WalkStep = 2;
  std::uint8_t CarrySpeed = 1;
  std::uint8_t Slot = 0;
  std::array<std::int32_t, 4> Body{};  // left, right, top, bottom offsets from X, Y
  std::uint8_t CarriedPlace = 0;
  std::string Name;
  ui::TColor ColourValue = ui::clBlack;
  std::uint8_t RunMode = 0;
  std::uint8_t RunGroup = 0;
  std::uint8_t RunAiCount = 0;
  std::uint8_t Rechoose = 0;
  std::uint8_t AiChip = 0;
  std::uint8_t Rented = 0;

 private:
  bool IsActive(std::uint8_t e) const { return e == ActiveMemory; }
  // Whether e is the active memory and runs in the given mode.
  bool RunsAs(std::uint8_t e, std::uint8_t mode) const { return IsActive(e) && RunMode == mode; }
  void SetPose(int pose) { Frame = Frames[static_cast<std::size_t>(pose)]; }

  // A pose with its animation frame.
  void ShowPose(int pose, int frame) { Frame = static_cast<std::int16_t>(Frames[static_cast<std::size_t>(pose)] + frame); }
  bool CanWork() const { return work_ != nullptr && line_ != nullptr; }
  bool HasTarget() const;
  // Claims the place of the current aisle (sets its flag) and starts its task at once.
  void ClaimAndWork(std::uint8_t place);
  void RunUpperTask();
  // Counts work units; true (and the counter cleared) when `units` are done.
  bool Work(int units);
  // Counts ticks; true (and the counter cleared) when `ticks` have passed.
  bool Wait(int ticks);
  void NextStep() {
    ++TaskStep;
    TaskTimer = 0;
  }
  void PalletSubTask(std::uint8_t task, std::uint8_t step = 0) {
    PalletTask = task;
    TaskStep = step;
    TaskTimer = 0;
  }
  void PalletFetch(std::uint8_t p);
  void PalletPickUp(std::uint8_t p);
  void PalletBackToAisle(std::uint8_t p);
  void PalletHold(std::uint8_t p);
  void PalletPushUp(std::uint8_t p);
  void PalletSetDown(std::uint8_t p);
  void MoveCarried(TSpriteRec& s, int direction, std::int32_t distance);

  FloorHooks* floor_ = &NeutralFloor();
  Tal_sg* line_ = nullptr;
  WorkFloor* work_ = nullptr;
  RobotDayHooks* day_ = &NeutralRobotDay();
};
