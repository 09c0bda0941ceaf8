// What a floor robot at work needs around it besides the machine line: the floor's pictures
// that its tasks move (WorkFloor) and the factory day it reports to (RobotDayHooks).
//
// The floor keeps the sprite records of what robots carry (the finished bundle on its way to
// the stack-up pallet, one signature bundle per fold, the carried stack-up pallet and one pallet
// per pallet place) with their templates set; a task places them, moves them and takes them
// off the lists. A carried pallet's or stack's picture row is its sprite's Y.
#pragma once

#include <cstdint>

struct TSpriteRec;
class Txz_ki;

class WorkFloor {
 public:
  virtual ~WorkFloor() = default;

  // The floor's tick counter, +1 every running tick; moves of one pixel every other tick
  // happen when it is even.
  virtual std::uint8_t FloorTick() = 0;
  // The walking animation's phase: walking poses show frame phase mod 4, moving with a load
  // phase mod 2.
  virtual std::uint8_t WalkPhase() = 0;
  // Where a robot serves a place in each aisle (140 in the other aisle).
  virtual const Txz_ki& PlaceTag(std::uint8_t place) = 0;

  // Fold 0: the finished bundle; 1..8: the signature bundle of that fold.
  virtual TSpriteRec& BundleSprite(std::uint8_t fold) = 0;
  virtual TSpriteRec& StackPalletSprite() = 0;
  // Places 21..28.
  virtual TSpriteRec& PalletSprite(std::uint8_t place) = 0;

  // Place 20: the full stack lifted away (flag) or an empty pallet set down in its place; a
  // pallet place: the waiting full pallet drawn at its lower spot (flag), or the fold's
  // signature pallet shown full again.
  virtual void DrawPalletState(std::uint8_t place, bool flag) = 0;
  // A pallet place's lower spot drawn empty.
  virtual void ClearPalletSpot(std::uint8_t place) = 0;
};

// What robots tell the working day and its panels. The day implements these; until it exists
// the neutral stand-in answers as a day that is not running and has no lots to count.
class RobotDayHooks {
 public:
  virtual ~RobotDayHooks() = default;

  // A full stack-up pallet has left the floor: one lot fewer to deliver (never below 0).
  virtual void DeliverLot() = 0;
  virtual std::uint8_t LotsLeft() = 0;
  // The lots panel shows the lots left.
  virtual void ShowLots() = 0;
  // Whether the day is in its working state.
  virtual bool Working() = 0;
  // Every lot is delivered: the floor pauses, marks the order done and says so.
  virtual void CompleteOrder() = 0;
  // A new pallet was pushed up to the station of this column: one pallet fewer to set.
  virtual void CountPalletSet(std::uint8_t column) = 0;
};

class NeutralRobotDayHooks : public RobotDayHooks {
 public:
  void DeliverLot() override {}
  std::uint8_t LotsLeft() override { return 0; }
  void ShowLots() override {}
  bool Working() override { return false; }
  void CompleteOrder() override {}
  void CountPalletSet(std::uint8_t) override {}
};

inline RobotDayHooks& NeutralRobotDay() {
  static NeutralRobotDayHooks hooks;
  return hooks;
}
