// A floor robot at work: walking its aisles, changing aisle at x 140, claiming a place or
// waiting while another robot holds it, and the task of every work place, one step per tick.
//
// Task progress: TaskStep is the step of the task (of the pallet sub-task PalletTask at a
// pallet place), TaskTimer counts its ticks or work units. A work step of N units takes
// N / WorkSpeed ticks; waits count ticks whatever the work speed.
#include <algorithm>

#include "factory/FloorRobot.h"
#include "factory/DrawLists.h"
#include "factory/PlaceTags.h"
#include "factory/Line.h"
#include "factory/Roster.h"

using namespace floor_rules;
using namespace program_rules;

namespace {
namespace dr = draw_rules;

// Rows (y of the robot's top) and columns of the floor.
constexpr std::int32_t kMachineY = 84;     // working at the machine
constexpr std::int32_t kSignatureY = 108;  // reaching a station's signature pallet
constexpr std::int32_t kStackDownY = 120;  // putting a bundle on the stack-up pallet
constexpr std::int32_t kChangeY = 136;     // between the aisles
constexpr std::int32_t kCarryWaitY = 156;  // waiting under the stack-up pallet
constexpr std::int32_t kCarryLowY = 176;   // the full stack lowered onto the carrier
constexpr std::int32_t kHoldY = 170;       // a pallet held ready in front of a station
constexpr std::int32_t kSpotY = 200;       // at a station's lower pallet spot
constexpr std::int32_t kPushDoneY = 152;   // the pushed-up pallet lets go
constexpr std::int32_t kChangeX = line_rules::kAisleChangeX;

// Outside the floor on the left.
constexpr std::int32_t kFetchX = -60;    // new pallets lie beyond it
constexpr std::int32_t kDeliverX = -58;  // a carried-out stack counts as delivered here
constexpr std::int32_t kDeliveredX = -60;
constexpr std::int32_t kTurnX = -64;
constexpr std::int32_t kReturnX = 10;

// The stack-up pallet's picture and a pallet's picture rows.
constexpr std::int32_t kStackX = 64, kStackY = 112, kStackRaisedY = 104, kStackSetY = 116;
// The picture rows follow the robot rows: PalletHold places the pallet at Y + 2 for setting down,
// so at kSpotY (200) it stands at 202, which is kLiftedPictureY. Change one and the pallet jumps.
constexpr std::int32_t kSpotPictureY = 208, kLiftedPictureY = 202;
// kPushedPictureY is kChangeY - 16, the offset at which a pallet is held in front of the robot, so
// the end of the lift and the start of the seating meet at 120.
constexpr std::int32_t kPushedPictureY = 120, kSeatedPictureY = 128;
constexpr std::int32_t kLeftBundleY = 106;

constexpr int kStackFull = line_rules::kBundlesPerPallet;

// Poses.
constexpr int kPoseDown = 0, kPoseUp = 1, kPoseLeft = 2, kPoseRight = 3;
constexpr int kPoseLoaded = 4;  // + direction 0 down, 1 up, 2 left, 3 right
constexpr int kPoseTake = 8, kPoseUpWithBundle = 9, kPoseMachine = 10, kPoseStack = 11, kPoseStacked = 12;

// Work units of the tasks.
constexpr int kTakeOutputUnits = 12, kStackUnits = 12, kStackedUnits = 20, kTakeBundleUnits = 32;
constexpr int kRestartTicks = 25;
constexpr int kChangeWaitTicks = 5, kPalletWaitTicks = 10, kLiftWaitTicks = 10, kCarryWaitTicks = 5;

// Moves v by at most step toward goal (or by step in sign's direction without one).
std::int32_t Move(std::int32_t& v, int sign, std::int32_t step, std::int32_t goal) {
  std::int32_t d = step;
  // A goal already passed gives 0, so v is never pulled back. From 89 toward 92 with step 2 the
  // moves are 2, then 1, and v lands exactly on the goal, which the tasks test with ==.
  if (goal != TPatDt::kNoGoal) d = std::clamp<std::int32_t>(sign > 0 ? goal - v : v - goal, 0, step);
  v += sign * d;
  return d;
}

void Place(TSpriteRec& s, std::int32_t x, std::int32_t y) {
  s.X = static_cast<std::int16_t>(x);
  s.Y = static_cast<std::int16_t>(y);
}
void Show(TSpriteRec& s, std::int32_t x, std::int32_t y) { SpriteInit(s, x, y, dr::kDepthList, 0); }
// Takes the sprite out of the drawing list and leaves its position as it was.
void Hide(TSpriteRec& s) { s.List = dr::kNoList; }

bool IsUpperPlace(std::uint8_t p) { return p >= 1 && p <= 10; }
bool IsPalletPlace(std::uint8_t p) { return p >= 21 && p <= 28; }
}  // namespace

// Both objects are kept by address and must outlive the robot's stepping. CanWork also asks for a
// line, so this call alone does not set the robot going.
void TPatDt::AttachWork(WorkFloor& floor, RobotDayHooks& day) {
  work_ = &floor;
  day_ = &day;
}

// Dereferences line_, so call it only after CanWork has succeeded, as both step methods do.
bool TPatDt::HasTarget() const { return TargetPlace != 0 && line_->IsPlace(TargetPlace); }

// Twelve units at WorkSpeed 2 are done on the sixth call. Success does not clear TaskTimer here;
// the callers do that by moving on with NextStep. The counter has 8 bits, so a total above 255
// could not be reached.
bool TPatDt::Work(int units) {
  TaskTimer = static_cast<std::uint8_t>(TaskTimer + WorkSpeed);
  return TaskTimer >= units;
}

bool TPatDt::Wait(int ticks) {
  ++TaskTimer;
  return TaskTimer >= ticks;
}

void TPatDt::MoveCarried(TSpriteRec& s, int direction, std::int32_t distance) { SpriteMove(s, direction, distance); }

// --- walking ---

std::int32_t TPatDt::WalkRight(std::int32_t goal) {
  // The frame comes from the floor's walk phase, not from the distance, so the pose is set even
  // when the goal leaves nothing to walk.
  ShowPose(kPoseRight, work_->WalkPhase() % 4);
  return Move(X, +1, WalkStep, goal);
}
std::int32_t TPatDt::WalkLeft(std::int32_t goal) {
  ShowPose(kPoseLeft, work_->WalkPhase() % 4);
  return Move(X, -1, WalkStep, goal);
}
std::int32_t TPatDt::WalkDown(std::int32_t goal) {
  ShowPose(kPoseDown, work_->WalkPhase() % 4);
  return Move(Y, +1, WalkStep, goal);
}
std::int32_t TPatDt::WalkUp(std::int32_t goal) {
  ShowPose(kPoseUp, work_->WalkPhase() % 4);
  return Move(Y, -1, WalkStep, goal);
}
std::int32_t TPatDt::WalkUpLoaded(std::int32_t goal) {
  ShowPose(kPoseUpWithBundle, 0);
  return Move(Y, -1, WalkStep, goal);
}

// Always 2 pixels at most, whatever WalkStep and CarrySpeed say. The direction is added to
// kPoseLoaded and so picks poses 4 to 7.
std::int32_t TPatDt::Drive(int direction, std::int32_t goal) {
  ShowPose(kPoseLoaded + direction, work_->WalkPhase() % 2);
  switch (direction) {
    case 0: return Move(Y, +1, 2, goal);
    case 1: return Move(Y, -1, 2, goal);
    case 2: return Move(X, -1, 2, goal);
    default: return Move(X, +1, 2, goal);
  }
}

// Returns the distance really moved, so that the caller can shift the carried sprite by the same
// amount, also on a shortened last step.
std::int32_t TPatDt::Haul(int direction, std::int32_t goal) {
  ShowPose(kPoseLoaded + direction, work_->WalkPhase() % 2);
  return Move(X, direction == 2 ? -1 : +1, CarrySpeed, goal);
}

// The pose depends on Kind alone and stays the same for both directions, unlike in LiftPallet.
std::int32_t TPatDt::Lift(int direction, std::int32_t goal) {
  ShowPose(Kind == kCarrierRobot ? 5 : 4, work_->WalkPhase() % 2);
  // The stack-up pallet, or a pallet without a turbo engine, goes one pixel at a time.
  const bool slow = CarriedPlace == line_rules::kCarryOutPlace || (CarriedPlace != 0 && CarrySpeed < 2);
  return Move(Y, direction == 0 ? +1 : -1, slow ? 1 : 2, goal);
}

// A carrier shows the pose of its direction (4 down, 5 up), the other kinds the opposite one (5
// down, 4 up). Pass the returned distance to MoveCarried to keep the pallet with the robot.
std::int32_t TPatDt::LiftPallet(int direction, std::int32_t goal) {
  ShowPose(Kind == kCarrierRobot ? kPoseLoaded + direction : 5 - direction, work_->WalkPhase() % 2);
  const bool slow = CarriedPlace != 0 && CarrySpeed < 2;
  return Move(Y, direction == 0 ? +1 : -1, slow ? 1 : 2, goal);
}

void TPatDt::WalkToPlaceX() {
  // Along the aisle only: a robot that stopped off its row goes back to it first.
  if (Y != kUpperAisleY) {
    WalkToUpperAisle();
    // Location stays on the aisle while the row is still being reached, so StepUpper comes back
    // here on the next tick.
    Location = kOnAisle;
    return;
  }
  const std::int32_t x = work_->PlaceTag(TargetPlace).UpperX;
  if (X < x)
    WalkRight(x);
  else if (X > x)
    WalkLeft(x);
  // Arriving only sets Location; StepUpper finds it on the next tick and then claims the place,
  // waits or goes down.
  if (X == x) Location = TargetPlace;
}

void TPatDt::WalkToUpperAisle() {
  if (Y < kUpperAisleY)
    WalkDown(kUpperAisleY);
  else if (Y > kUpperAisleY)
    WalkUp(kUpperAisleY);
  if (Y == kUpperAisleY) Location = kOnAisle;
}

// Mirrors WalkToPlaceX for the lower aisle: row 172 first, then along it to the place's LowerX.
// Sideways movement off the row would pass through the pallet rows.
void TPatDt::DriveToPlaceX() {
  if (Y != kLowerAisleY) {
    DriveToLowerAisle();
    return;
  }
  const std::int32_t x = work_->PlaceTag(TargetPlace).LowerX;
  if (X < x)
    Drive(3, x);
  else if (X > x)
    Drive(2, x);
  if (X == x) Location = TargetPlace;
}

void TPatDt::DriveToLowerAisle() {
  if (Y < kLowerAisleY)
    Drive(0, kLowerAisleY);
  else if (Y > kLowerAisleY)
    Drive(1, kLowerAisleY);
  if (Y == kLowerAisleY) Location = kLowerAisle;
}

// --- the two aisles ---

void TPatDt::ClaimAndWork(std::uint8_t place) {
  // The flag goes up before the task runs, because the task may find nothing to do and release the
  // place in this same tick. Set afterwards, it would stay up with no robot there.
  line_->SetPlaceFlag(place, 1);
  TaskState = 3;
  RunUpperTask();
}

// Dispatches on TaskPlace, not on TargetPlace, which the program may change while the task is
// under way. A place of 20 to 30 means leaving for the lower aisle.
void TPatDt::RunUpperTask() {
  const std::uint8_t p = TaskPlace;
  if (p == line_rules::kStackUpPlace)
    TaskStackUp();
  else if (p == line_rules::kSwitchPlace)
    TaskRestart();
  else if (p >= 3 && p <= 10)
    TaskLoad();
  else if (p >= 20 && p <= 30)
    GoDown();
}

// TaskState 0 is idle, 1 walking, 2 waiting at an occupied place, 3 working. While walking,
// Location decides the next move: 0 on the aisle, 1 to 10 at an upper place, 20 to 28 arrived for
// a lower target, 100 just come up from below, 200 about to go down again.
void TPatDt::StepUpper() {
  if (!CanWork()) return;
  switch (TaskState) {
    case 0:
      if (TargetPlace != 0) TaskState = 1;
      break;
    case 1: {
      if (!HasTarget()) break;  // a robot with no target stays where it is
      const std::uint8_t t = TargetPlace;
      if (Location == kOnAisle) {
        WalkToPlaceX();
      } else if (IsUpperPlace(Location)) {
        if (Location != t) {
          WalkToUpperAisle();
        } else {
          TaskPlace = t;
          if (line_->IsOccupied(t))
            TaskState = 2;
          else
            ClaimAndWork(t);
        }
      } else if (Location >= 20 && Location <= 28) {
        if (Location == t) {
          // The lower place is not claimed here. TaskPlace makes RunUpperTask call GoDown on the
          // next tick, and StepLower does the claiming after the change of aisle.
          TaskPlace = t;
          TaskState = 3;
        } else {
          WalkToUpperAisle();
        }
      } else if (Location == kLowerAisle) {
        // GoUp leaves this Location behind. If the target has become a lower place again, the
        // robot turns round here without first walking up to row 92.
        if (t >= 20) {
          TaskPlace = t;
          // Should GoDown be broken off, the walking state turns this value into kOnAisle, and
          // WalkToPlaceX then brings the robot back to its row.
          Location = kHomeSpot;
          TaskState = 3;
        } else {
          WalkToUpperAisle();
        }
      } else if (Location == kHomeSpot) {
        Location = kOnAisle;
      } else {
        WalkToUpperAisle();
      }
      break;
    }
    case 2:
      // The line may have been rebuilt while the robot waited, so the place is checked before its
      // occupancy is asked for.
      if (!IsUpperPlace(TaskPlace) || !line_->IsPlace(TaskPlace)) {
        BeginWalk();
      } else if (line_->IsOccupied(TaskPlace)) {
        AdvanceProgram(true, true, 0);
      } else {
        // The robot already stands at the place, so once it is free it is claimed and worked on in
        // the same tick.
        ClaimAndWork(TaskPlace);
      }
      break;
    case 3:
      RunUpperTask();
      break;
    default:
      break;
  }
}

// Uses the same four task states as StepUpper, but occupancy at the carry-out and pallet places is
// read from IsSecondOccupied, and a pallet place may be claimed long before the robot stands at
// it.
void TPatDt::StepLower() {
  if (!CanWork()) return;
  switch (TaskState) {
    case 0:
      if (TargetPlace != 0) TaskState = 1;
      break;
    case 1: {
      if (!HasTarget()) break;
      const std::uint8_t t = TargetPlace;
      // Along the aisle toward the place, or back onto the aisle first.
      auto driveOn = [this] {
        if (Location == kLowerAisle)
          DriveToPlaceX();
        else
          DriveToLowerAisle();
      };
      if (t <= 15) {
        // A Location below 20 comes from DriveToPlaceX reaching an upper target's LowerX, or from
        // GoDown, which leaves 0. Either way GoUp starts on the next tick.
        if (Location < 20) {
          TaskPlace = t;
          TaskState = 3;
        } else {
          driveOn();
        }
      } else if (t == line_rules::kCarryOutPlace) {
        if (Location == t) {
          TaskPlace = t;
          if (line_->IsSecondOccupied(t)) {
            TaskState = 2;
          } else {
            TaskState = 3;
            line_->SetPlaceFlag(t, 1);
          }
        } else {
          driveOn();
        }
      } else if (IsPalletPlace(t)) {
        // Three cases: an occupied spot is approached and waited for, a pallet lying ready is
        // approached and picked up, and with neither the robot leaves at once to fetch a new one.
        if (line_->IsSecondOccupied(t)) {
          if (Location == t) {
            TaskPlace = t;
            TaskState = 2;
          } else {
            driveOn();
          }
        } else if (line_->HasPallet(t)) {
          if (Location == t) {
            line_->SetPlaceFlag(t, 1);
            TaskState = 3;
            PalletSubTask(1);
            // TaskPallet reads TaskPlace and PalletTask, so both must be set before the call
            // below.
            TaskPlace = t;
            line_->SetSecondMark(t, 1);
            TaskPallet();
          } else {
            driveOn();
          }
        } else if (Location == kLowerAisle) {
          // Off for a new pallet from wherever it is on the aisle.
          TaskState = 3;
          PalletSubTask(0);
          TaskPlace = t;
          // Claimed before the trip to the left edge and held through the whole way back, so the
          // pallet has a reserved destination.
          line_->SetPlaceFlag(t, 1);
          TaskPallet();
        } else {
          DriveToLowerAisle();
        }
      } else {
        DriveToLowerAisle();
      }
      break;
    }
    case 2:
      if (TaskPlace < 20 || !line_->IsPlace(TaskPlace)) {
        BeginWalk();
      } else if (line_->IsSecondOccupied(TaskPlace) && TargetPlace == TaskPlace) {
        AdvanceProgram(true, true, 0);
      } else {
        // Unlike in the upper aisle, the place is not claimed directly. The robot returns to the
        // walking state, which looks again at marks, pallet and target, as these may have changed
        // during the wait.
        TaskState = 1;
        TaskPlace = 0;
      }
      break;
    case 3:
      if (IsUpperPlace(TaskPlace))
        GoUp();
      else if (TaskPlace == line_rules::kCarryOutPlace)
        TaskCarryOut();
      else if (IsPalletPlace(TaskPlace))
        TaskPallet();
      break;
    default:
      break;
  }
}

void TPatDt::GoDown() {
  // A target of 0 is also below 20, so losing the target breaks off the change too.
  if (TargetPlace < 20) {  // an upper place meanwhile: stay up
    BeginWalk();
    return;
  }
  switch (TaskStep) {
    case 0:
      // Walks without a goal until past the row: from 92 at 2 pixels a tick, Y is 136 after 22
      // ticks and 138 after the 23rd, which ends the step.
      if (Y <= kChangeY) WalkDown();
      if (Y > kChangeY) NextStep();
      break;
    case 1:
      if (Wait(kChangeWaitTicks)) {
        ShowPose(kPoseLoaded, 0);
        NextStep();
      }
      break;
    default:
      if (Wait(kChangeWaitTicks)) {
        BeginWalk();
        Area = 1;
        // In the lower aisle 0 is neither a place there nor kLowerAisle, so a lower target first
        // brings the robot down to row 172, while an upper one sends it straight back up.
        Location = kOnAisle;
      }
      break;
  }
}

void TPatDt::GoUp() {
  if (TargetPlace >= 20) {  // a lower place meanwhile: stay down
    BeginWalk();
    return;
  }
  switch (TaskStep) {
    case 0:
      if (Y > kChangeY) Drive(1, kChangeY);
      if (Y <= kChangeY) NextStep();
      break;
    case 1:
      if (Wait(kChangeWaitTicks)) {
        ShowPose(kPoseUp, 0);
        NextStep();
      }
      break;
    default:
      if (Wait(kChangeWaitTicks)) {
        BeginWalk();
        Area = 0;
        // Read by StepUpper, which walks the robot up to row 92, or sends it down again if the
        // target is 20 or more by then.
        Location = kLowerAisle;
      }
      break;
  }
}

// --- the upper places ---

void TPatDt::TaskStackUp() {
  TSpriteRec& bundle = work_->BundleSprite(0);
  // In the looping tasks, continue runs the next step within the same tick and return ends the
  // tick, so steps that merely test something cost no time.
  for (;;) {
    switch (TaskStep) {
      case 0:
        if (!line_->CanTakeFromOutput()) {
          // The claim is given up only when the program has a new target. Otherwise the robot
          // stays in step 0 with the place still held and tests the output again on the next tick.
          if (AdvanceProgram(true, false, 0)) line_->SetPlaceFlag(line_rules::kStackUpPlace, 0);
          return;
        }
        NextStep();
        continue;
      case 1:
        WalkUp(kMachineY);
        if (Y == kMachineY) {
          ShowPose(kPoseMachine, 1);
          NextStep();
        }
        return;
      case 2:
        if (Work(kTakeOutputUnits)) {
          line_->TakeFromOutput();
          Show(bundle, X, Y + 1);
          ShowPose(kPoseDown, 0);
          NextStep();
        }
        return;
      case 3: {
        // The bundle moves by exactly what the robot walked, so the two stay together on a
        // shortened last step.
        MoveCarried(bundle, dr::kDown, WalkDown(kStackDownY));
        if (Y == kStackDownY) {
          Place(bundle, X - 2, kStackDownY);
          ShowPose(kPoseStack, 0);
          NextStep();
        }
        return;
      }
      case 4:
        if (Work(kStackUnits)) {
          Place(bundle, X - 6, Y - 2);
          ShowPose(kPoseStacked, 0);
          NextStep();
        }
        return;
      case 5:
        if (Work(kStackedUnits)) {
          // From taking the bundle to this point the program is not consulted, so a changed target
          // cannot leave a bundle in the robot's hands.
          Hide(bundle);
          line_->PutOnStackPallet();
          ++line_->BundlesStacked;  // what the pace meter counts
          NextStep();
        }
        return;
      default:
        WalkUp(kUpperAisleY);
        if (Y == kUpperAisleY) {
          FinishTask();
          // The place stays claimed until the robot is back on the aisle row, clear of the machine
          // and the pallet.
          line_->SetPlaceFlag(line_rules::kStackUpPlace, 0);
        }
        return;
    }
  }
}

void TPatDt::TaskRestart() {
  constexpr std::uint8_t kSwitch = line_rules::kSwitchPlace;
  for (;;) {
    switch (TaskStep) {
      case 0:
        if (!line_->IsReadyForRestart()) {
          if (AdvanceProgram(true, false, 0)) line_->SetPlaceFlag(kSwitch, 0);
          return;
        }
        NextStep();
        continue;
      case 1:
        WalkUp(kMachineY);
        if (Y == kMachineY) {
          ShowPose(kPoseMachine, 0);
          NextStep();
        }
        return;
      case 2:
        if (!Wait(kRestartTicks)) return;
        NextStep();
        continue;
      case 3:
        line_->AdvanceState();
        ShowPose(kPoseUp, 0);
        // The next target is chosen right after the switch is pressed, but only while the program
        // runs and still points at the switch; a target changed in the meantime is kept.
        if (StepIndex > 0 && TargetPlace == kSwitch) {
          if (RunMode == kAiMode)
            ChooseAiTarget(false, 0);
          else
            NextCustomStep();
        }
        NextStep();
        return;
      case 4:
        if (line_->IsReadyForRestart()) {  // the start-up failed: press again
          // Returning to step 2 repeats the 25 ticks of pressing without the walk, since the robot
          // still stands at the machine.
          TaskStep = 2;
          TaskTimer = 0;
          ShowPose(kPoseMachine, 0);
        } else if (AdvanceProgram(false, false, 0)) {
          line_->SetPlaceFlag(kSwitch, 0);
          NextStep();
        }
        return;
      default:
        WalkDown(kUpperAisleY);
        if (Y == kUpperAisleY) {
          // Step 4 has already advanced the program, so the walking state is set here directly;
          // FinishTask would belong to a task whose next target is still open.
          TaskPlace = 0;
          TaskState = 1;
          TaskStep = 0;
        }
        return;
    }
  }
}

void TPatDt::TaskLoad() {
  const std::uint8_t p = TaskPlace;
  if (!line_->IsPlace(p)) {  // the line was rebuilt without this fold
    BeginWalk();
    return;
  }
  // Places 3 to 10 are stations 1 to 8, so place 3 gives k = 1. Bundle sprite 0 belongs to the
  // stack-up task, and the stations use their own number.
  const int k = p - 2;
  Tch_sg& station = line_->Station(k);
  TSpriteRec& bundle = work_->BundleSprite(static_cast<std::uint8_t>(k));
  for (;;) {
    switch (TaskStep) {
      case 0:
        if (line_->IsCarrying(p)) {  // a bundle left beside the station comes first
          TaskStep = 4;
          TaskTimer = 0;
          continue;
        }
        if (line_->GetPalletCount(p) > 0) {
          NextStep();
          continue;
        }
        if (AdvanceProgram(true, false, 0)) line_->SetPlaceFlag(p, 0);
        return;
      case 1:
        WalkDown(kSignatureY);
        if (Y == kSignatureY) NextStep();
        return;
      case 2: {
        const bool done = Work(kTakeBundleUnits);
        // Drawn after Work, so the frame follows the updated counter and changes every 8 units:
        // frame 0 below 8, frame 1 from 8 to 15, and so on.
        ShowPose(kPoseTake, (TaskTimer >> 3) & 1);
        if (done) {
          line_->TakeFromPallet(p);
          NextStep();
        }
        return;
      }
      case 3:
        WalkUpLoaded(kMachineY);
        if (Y != kMachineY) return;
        NextStep();
        continue;
      case 4:
        // A robot arriving from step 3 is already on this row. One that skips the pallet for a
        // waiting bundle comes from the aisle at 92 and still has 8 pixels to climb.
        if (Y > kMachineY) {
          WalkUp(kMachineY);
          if (Y > kMachineY) return;
        }
        if (line_->HasRoom(p)) {
          NextStep();
          continue;
        }
        // Without a new target the robot keeps the bundle and its claim and asks for room again on
        // the next tick.
        if (AdvanceProgram(true, false, 0)) {
          // The bundle stays in transit beside the station for whoever loads it later.
          line_->SetPlaceFlag(p, 0);
          ShowPose(kPoseUp, 0);
          Show(bundle, station.UpperX + 16, kLeftBundleY);
        }
        return;
      case 5: {
        // Loading time grows with Curl: a value of 2 gives 44 units, which take 22 ticks at
        // WorkSpeed 2.
        const bool done = Work(station.Curl * 16 + 12);
        const int bob = (TaskTimer >> 3) & 1;
        ShowPose(kPoseMachine, bob);
        // The bundle is shown anew every tick, one pixel higher in the second frame, so that it
        // bobs with the robot.
        Show(bundle, X + 9, Y - 2 - bob);
        if (done) {
          line_->LoadStation(p);
          ShowPose(kPoseUp, 0);
          Hide(bundle);
          NextStep();
        }
        return;
      }
      default:
        WalkDown(kUpperAisleY);
        if (Y == kUpperAisleY) FinishTask();
        return;
    }
  }
}

// --- the lower places ---

void TPatDt::TaskCarryOut() {
  constexpr std::uint8_t kCarryOut = line_rules::kCarryOutPlace;
  TSpriteRec& stack = work_->StackPalletSprite();
  for (;;) {
    switch (TaskStep) {
      case 0:
        // From row 172 this takes 8 ticks of 2 pixels, as nothing is carried yet. The test for a
        // full stack then follows in the same tick.
        Lift(1, kCarryWaitY);
        if (Y != kCarryWaitY) return;
        NextStep();
        continue;
      case 1:
        if (line_->GetPalletCount(line_rules::kStackUpPlace) == kStackFull) {
          NextStep();
          continue;
        }
        // Until the stack is full or another target turns up, the robot waits in this step, the
        // one in which Collides lets the pet pass.
        if (AdvanceProgram(true, false, kCarryOut)) line_->SetPlaceFlag(kCarryOut, 0);
        return;
      case 2:
        Lift(1, kChangeY);
        if (Y <= kChangeY) {
          work_->DrawPalletState(kCarryOut, true);
          Show(stack, kStackX, kStackY);
          // From here on Lift, if used, would go one pixel at a time, and the stack counts as the
          // robot's load until it is hidden beyond the left edge.
          CarriedPlace = kCarryOut;
          NextStep();
        }
        return;
      case 3:
        if (Wait(kLiftWaitTicks)) NextStep();
        return;
      case 4:
        // One pixel on every second floor tick, so the 8 pixels from 112 to 104 take about 16
        // ticks.
        if (stack.Y > kStackRaisedY && (work_->FloorTick() & 1) == 0) --stack.Y;
        if (stack.Y <= kStackRaisedY) NextStep();
        return;
      case 5:
        if (Wait(kLiftWaitTicks)) {
          SetCarryBox(2);
          NextStep();
        }
        return;
      case 6: {
        ShowPose(Kind == kCarrierRobot ? 5 : 4, work_->WalkPhase() % 2);
        const std::int32_t d = Move(Y, +1, CarrySpeed, kCarryLowY);
        const std::int32_t before = stack.Y;
        MoveCarried(stack, dr::kDown, d);
        // Comparing the rows before and after the move catches the crossing of 116 once, even when
        // CarrySpeed steps over it. At speed 1 it happens on the move from 115 to 116.
        if (before < kStackSetY && stack.Y >= kStackSetY) {
          // The stack is off its spot: an empty pallet takes its place.
          work_->DrawPalletState(kCarryOut, false);
          line_->ResetPlace(kCarryOut);
        }
        if (Y == kCarryLowY) NextStep();
        return;
      }
      case 7:
        if (Wait(kCarryWaitTicks)) {
          // The stack has left its spot, so the place is released before the long way out and
          // other robots need not wait for the delivery.
          line_->SetPlaceFlag(kCarryOut, 0);
          Place(stack, Kind == kCarrierRobot ? X - 24 : X + 21, stack.Y + 10);
          ShowPose(kPoseLoaded + 2, 0);
          SetCarryBox(1);
          NextStep();
        }
        return;
      case 8:
        MoveCarried(stack, dr::kLeft, Haul(2, kDeliverX));
        if (X == kDeliverX) {
          day_->DeliverLot();
          // The robot is set from -58 to -60, and the stack is shifted by the same 2 pixels so
          // that it does not slip against it.
          MoveCarried(stack, dr::kLeft, X - kDeliveredX);
          X = kDeliveredX;
          NextStep();
        }
        return;
      case 9:
        MoveCarried(stack, dr::kLeft, Haul(2, kTurnX));
        if (X == kTurnX) {
          // Brings the robot from the lowered row 176 back to the aisle row while it is still
          // beyond the left edge, where the jump does not show.
          Y = kLowerAisleY;
          day_->ShowLots();
          Hide(stack);
          CarriedPlace = 0;
          NextStep();
          // The load is cleared and the next step set before the order is completed, so
          // CompleteOrder meets a robot that has finished its delivery.
          if (day_->LotsLeft() == 0 && day_->Working()) day_->CompleteOrder();
        }
        return;
      default:
        Drive(3, kReturnX);
        if (X == kReturnX) {
          Location = kLowerAisle;
          FinishTask();
          SetCarryBox(0);
        }
        return;
    }
  }
}

// A new pallet goes from 0 to 3, a stored one from 1 to 3. Holding leads to 4 when the station is
// empty, or to 5 when the robot is wanted elsewhere; 5 ends in 2, the way back to the aisle. A
// renewed wish for the same place leads from 2 or 5 back to 1.
void TPatDt::TaskPallet() {
  const std::uint8_t p = TaskPlace;
  switch (PalletTask) {
    case 0: PalletFetch(p); break;
    case 1: PalletPickUp(p); break;
    case 2: PalletBackToAisle(p); break;
    case 3: PalletHold(p); break;
    case 4: PalletPushUp(p); break;
    default: PalletSetDown(p); break;
  }
}

void TPatDt::PalletFetch(std::uint8_t p) {
  TSpriteRec& pallet = work_->PalletSprite(p);
  if (TaskStep == 0) {
    const std::int32_t before = X;
    Drive(2);
    // An AI carrier of the lower aisle thinks again as it passes the aisle change.
    if (before > kChangeX && X <= kChangeX && RunMode == kAiMode && RunGroup == 1 && StepIndex == kAiRunning) {
      ChooseAiTarget(false, 0);
      if (TargetPlace != TaskPlace) {
        line_->SetPlaceFlag(p, 0);
        BeginWalk();
        return;
      }
    }
    // The test is strict: moving by 2 from an even column, the robot turns at -62, not at -60.
    if (X < kFetchX) {
      CarriedPlace = p;
      SetCarryBox(3);
      // On the way back to the right, a carrier has the pallet in front of it and the other kinds
      // have it behind them.
      Show(pallet, Kind == kCarrierRobot ? X + 24 : X - 21, Y - 16);
      NextStep();
    }
    return;
  }
  const std::int32_t x = work_->PlaceTag(p).LowerX;
  MoveCarried(pallet, dr::kRight, Haul(3, x));
  if (X != x) return;
  Y = kHoldY;
  PalletSubTask(3);
  Location = p;
  line_->SetHasPallet(p, 1);
  Place(pallet, X - 8, Y - 16);
  SetCarryBox(2);
  ShowPose(Kind == kCarrierRobot ? 5 : 4, 0);
  // Must come after the sub-task, Location and the pallet's position are set, because PalletHold
  // may switch to the next sub-task and run it in this same tick.
  PalletHold(p);
}

void TPatDt::PalletPickUp(std::uint8_t p) {
  TSpriteRec& pallet = work_->PalletSprite(p);
  switch (TaskStep) {
    case 0:
      // The target is only looked at before the pallet is touched. Once lifting has begun it goes
      // on to PalletHold, which decides what to do with the pallet.
      if (TargetPlace != p) {
        PalletSubTask(2);
        return;
      }
      LiftPallet(0, kSpotY);
      if (Y == kSpotY) NextStep();
      return;
    case 1:
      if (Wait(kPalletWaitTicks)) {
        line_->SetSecondMark(p, 0);
        CarriedPlace = p;
        Show(pallet, X - 8, kSpotPictureY);
        work_->ClearPalletSpot(p);
        NextStep();
      }
      return;
    case 2:
      if (pallet.Y > kLiftedPictureY && (work_->FloorTick() & 1) == 0) --pallet.Y;
      if (pallet.Y <= kLiftedPictureY) NextStep();
      return;
    case 3:
      if (Wait(kPalletWaitTicks)) NextStep();
      return;
    default:
      // TaskTimer serves as a one-time mark here: 0 on entry, then 1, so the pallet is placed once
      // and afterwards only moved. PalletSetDown also enters at this step with a cleared timer,
      // from any row of its descent.
      if (TaskTimer == 0) {  // takes the pallet up in front
        ShowPose(Kind == kCarrierRobot ? 5 : 4, 0);
        Show(pallet, X - 8, Y - 16);
        SetCarryBox(2);
        TaskTimer = 1;
      }
      MoveCarried(pallet, dr::kUp, LiftPallet(1, kHoldY));
      if (Y == kHoldY) PalletSubTask(3);
      return;
  }
}

void TPatDt::PalletBackToAisle(std::uint8_t p) {
  if (TargetPlace == p) {  // wanted here again: pick it up after all
    PalletSubTask(1);
    return;
  }
  if (Y > kLowerAisleY)
    Drive(1, kLowerAisleY);
  else if (Y < kLowerAisleY)
    Drive(0, kLowerAisleY);
  if (Y != kLowerAisleY) return;
  Location = kLowerAisle;
  // Set on arrival or when a pallet was put down, the mark is kept until the robot has left the
  // spot and stands on the aisle row.
  line_->SetSecondMark(p, 0);
  TaskState = 1;
  line_->SetPlaceFlag(p, 0);
  TaskPlace = 0;
  TaskStep = 0;
  TaskTimer = 0;
}

void TPatDt::PalletHold(std::uint8_t p) {
  // Pallet place p serves the station whose upper place is p - 18, so 21 belongs to 3. A count
  // above 0 means the old pallet is still in use and the new one has to wait.
  if (line_->GetPalletCount(static_cast<std::uint8_t>(p - 18)) > 0) {
    // While the program gives no new target, the robot keeps holding the pallet and tests the
    // station again every tick.
    if (!AdvanceProgram(false, false, p)) return;
    PalletSubTask(5);
    ShowPose(Kind == kCarrierRobot ? 4 : 5, work_->WalkPhase() % 2);
    Place(work_->PalletSprite(p), X - 8, Y + 2);
    SetCarryBox(4);
  } else {
    PalletSubTask(4);
  }
  TaskPallet();
}

void TPatDt::PalletPushUp(std::uint8_t p) {
  TSpriteRec& pallet = work_->PalletSprite(p);
  switch (TaskStep) {
    case 0:
      MoveCarried(pallet, dr::kUp, LiftPallet(1, kChangeY));
      if (Y == kChangeY) NextStep();
      return;
    case 1:
      if (Wait(kPalletWaitTicks)) {
        pallet.Y = kPushedPictureY;
        NextStep();
      }
      return;
    case 2:
      if (pallet.Y < kSeatedPictureY && (work_->FloorTick() & 1) == 0) ++pallet.Y;
      if (pallet.Y >= kSeatedPictureY) {
        // Runs once per pallet, since NextStep leaves this step in the same tick. Station p - 20
        // is the one TaskLoad reaches through place p - 18.
        day_->CountPalletSet(line_->Station(p - 20).Column);
        NextStep();
      }
      return;
    case 3:
      if (Wait(kPalletWaitTicks)) NextStep();
      return;
    case 4:
      Drive(0, kPushDoneY);
      if (Y == kPushDoneY) {
        // The place is reset and the sprite hidden in the same tick, once the robot has backed
        // down to 152, so the pallet passes from sprite to station without a gap.
        line_->ResetPlace(p);
        Hide(pallet);
        CarriedPlace = 0;
        NextStep();
      }
      return;
    default:
      Drive(0, kLowerAisleY);
      if (Y == kLowerAisleY) {
        Location = kLowerAisle;
        line_->SetHasPallet(p, 0);
        line_->SetPlaceFlag(p, 0);
        FinishTask();
        SetCarryBox(0);
      }
      return;
  }
}

void TPatDt::PalletSetDown(std::uint8_t p) {
  TSpriteRec& pallet = work_->PalletSprite(p);
  // Tested before every step, so a renewed wish for this place can turn the robot round at any
  // point of the descent.
  if (TargetPlace == p) {
    // Wanted here after all: still in hand, it goes back up; once lowered, it is lifted again.
    if (TaskStep <= 1) {
      PalletSubTask(1, 4);
    } else {
      line_->SetSecondMark(p, 0);
      CarriedPlace = p;
      work_->ClearPalletSpot(p);
      PalletSubTask(1, 2);
    }
    return;
  }
  switch (TaskStep) {
    case 0:
      MoveCarried(pallet, dr::kDown, LiftPallet(0, kSpotY));
      if (Y == kSpotY) {
        // The pallet, placed at Y + 2 by PalletHold, is at 202 when the robot reaches 200;
        // lowering then brings it to 208.
        pallet.Y = kLiftedPictureY;
        NextStep();
      }
      return;
    case 1:
      if (Wait(kPalletWaitTicks)) NextStep();
      return;
    case 2:
      if (pallet.Y < kSpotPictureY && (work_->FloorTick() & 1) == 0) ++pallet.Y;
      if (pallet.Y >= kSpotPictureY) {
        line_->SetSecondMark(p, 1);
        work_->DrawPalletState(p, true);
        NextStep();
      }
      return;
    default:
      if (Wait(kPalletWaitTicks)) {
        // This is what later sends a robot to pick up the stored pallet instead of fetching a new
        // one.
        line_->SetHasPallet(p, 1);
        Hide(pallet);
        CarriedPlace = 0;
        PalletSubTask(2);
        SetCarryBox(0);
      }
      return;
  }
}

bool TPatDt::Collides(std::int32_t x) const {
  if (Area == 0) return false;
  if (TaskState == 0 || TaskState == 2) return false;
  if (TaskState == 3 && ((TaskPlace == 20 && TaskStep == 1) || (TaskPlace >= 21 && TaskPlace <= 28 && PalletTask == 3)))
    return false;
  // Robot and load as one rectangle against the pet's strip, edges included. With CarryBox all 0
  // and X = 100 it spans 92 to 140, so a pet at x 68 to 140 is stopped. On row 172 the lower edge
  // is 206 and reaches the strip; on row 152 it is 186 and does not.
  return X - CarryBox[1] - 8 <= x + 24 && x <= X + CarryBox[3] + 40 && Y + CarryBox[2] <= 208 && Y + CarryBox[4] + 34 >= 192;
}
