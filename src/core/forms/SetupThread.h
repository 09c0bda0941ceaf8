// TCreat_Th, the game set-up: when a game starts (new, or loaded from the title or from the
// hub's menu) it rebuilds everything in memory from the game state and then shows the hub.
// Its nineteen steps run one after another, each in the main thread as a synchronized call of
// the thread, so they never overlap each other or the player's input. The step list in
// SetupThread.cpp is the one place that shows their order.
#pragma once

#include <cstdint>

#include "ui/Thread.h"

class Tsmenu;

inline constexpr int kSetupSteps = 19;

class TCreat_Th : public ui::Thread {
 public:
  // Starts running at once. slot 0 a new game, 1..8 a save slot; showHub 1 shows the hub at
  // the end, 0 only refreshes it (it is shown already).
  TCreat_Th(Tsmenu& hub, std::uint8_t slot, std::uint8_t showHub);
  ~TCreat_Th() override;

  // The next step (the step number is raised by one before it).
  void Step();
  // With DataError set: "ファイル読込エラーのため、コルバトを終了します。", the thread ends and
  // the title closes (the program ends). Returns whether it was set.
  bool CheckDataError();

  std::uint8_t StepNumber() const { return step_; }
  std::uint8_t ShowHub() const { return showHub_; }
  std::uint8_t Slot() const { return slot_; }

 protected:
  ui::ThreadTask Execute() override;

 private:
  Tsmenu& hub_;
  std::uint8_t step_ = 0;
  std::uint8_t showHub_;
  std::uint8_t slot_;
};
