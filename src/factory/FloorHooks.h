// What a floor robot asks of the factory floor around it: the integrated-program buttons, the
// program display of the robot list, the untouched-day state and the place marks of the robot
// selected on the floor. The floor implements these; until it exists (and in tests) the
// neutral stand-in answers as a floor with nothing selected, no button enabled and the
// untouched state already dropped.
#pragma once

#include <cstdint>

// What the floor shows for the selected robot: the working indicator, the places its marks
// stand at and the template styles of the marks (a running program: 11 and 23, else 15 and 27).
struct RobotMarks {
  bool working = false;
  std::uint8_t taskPlace = 0;
  std::uint8_t targetPlace = 0;
  std::uint8_t placeStyle = 15;
  std::uint8_t robotStyle = 27;
};

class FloorHooks {
 public:
  virtual ~FloorHooks() = default;

  // Whether the floor's button of integrated program 1..5 ("memchbtn1".."memchbtn5") is enabled.
  virtual bool ProgramButtonEnabled(int program) = 0;
  // Applies integrated program 1..5 to every floor robot (and the speed bar when setSpeed).
  virtual void ApplyIntegratedProgram(int program, bool setSpeed) = 0;
  // A robot's end action switched it to another memory: its entry and panels follow.
  virtual void RefreshRobotProgram(int robot, int memory) = 0;
  // The day is no longer untouched (flag: the cause may keep it when an operator is present).
  virtual void DropNoTouch(bool flag) = 0;
  // Whether the "No Touch" panel is still shown.
  virtual bool NoTouchShown() = 0;
  // Whether the robot (its floor index) is the one selected on the floor.
  virtual bool IsSelectedRobot(int robot) = 0;
  // The selected robot's marks changed.
  virtual void ShowMarks(const RobotMarks& marks) = 0;
};

class NeutralFloorHooks : public FloorHooks {
 public:
  bool ProgramButtonEnabled(int) override { return false; }
  void ApplyIntegratedProgram(int, bool) override {}
  void RefreshRobotProgram(int, int) override {}
  void DropNoTouch(bool) override {}
  bool NoTouchShown() override { return false; }
  bool IsSelectedRobot(int) override { return false; }
  void ShowMarks(const RobotMarks&) override {}
};

// The one stand-in robots use until the floor attaches itself.
inline FloorHooks& NeutralFloor() {
  static NeutralFloorHooks hooks;
  return hooks;
}
