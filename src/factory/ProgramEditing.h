// The program editor's rules without its window: the work places' list texts, the end-action
// list, the tab marks and every editing operation on the selected robot's memories, each with
// its refusals (the break's edit lock, a full program, a place of the other area, a robot
// without an AI chip). Every change drops the day's untouched state through the floor.
//
// The shown memory is the one the editor's tab shows; the active memory is the one the robot
// runs (ActiveMemory). An edit of the shown memory reaches the running copy only when the two
// are the same.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "factory/FloorHooks.h"
#include "ui/platform/Color.h"

class TPatDt;

namespace editor_rules {

inline constexpr ui::TColor kMachineColour = 0x800000;  // navy: places 1..10
inline constexpr ui::TColor kPalletColour = 0x000080;   // maroon: places 20..28

// "出来本積み上げ", "再起動スイッチ", n + "折丁合", "出来本搬出", n + "折パレットセット".
std::string PlaceText(int place);
ui::TColor PlaceColour(int place);
// The places of the machine list (1, 2, 3 .. 2 + folds) and of the pallet list (20 .. 20 + folds).
std::vector<std::uint8_t> MachinePlaces(int folds);
std::vector<std::uint8_t> PalletPlaces(int folds);
// The end-action list for shown memory m: line m "単独でﾙｰﾌﾟ", the other memories "GOTO ﾒﾓﾘ" + n,
// lines 5..9 the integrated programs' lines (EndActionLine of each button's caption).
std::array<std::string, 10> EndActionLines(int shown, const std::array<std::string, 5>& programCaptions);
// A tab's mark: "▼" when its memory holds a program, "∨" when empty.
std::string TabMark(const TPatDt& robot, int memory);
// The step-number line: a blank and the number.
std::string StepNumberText(int step);
// The number of custom steps and AI places of memory m.
int StepCount(const TPatDt& robot, int memory);
int AiCount(const TPatDt& robot, int memory);
// The memory's list (of its mode) has entries.
bool HasEntries(const TPatDt& robot, int memory);

}  // namespace editor_rules

// What an operation did, for the window to mirror.
struct EditOutcome {
  bool changed = false;     // a program or the robot's run changed
  bool first = false;       // the first entry of an empty list went in
  bool emptied = false;     // the last entry went out
  bool autoRunOn = false;   // the robot was started by it
  bool autoRunOff = false;  // the robot was stopped by it
  int line = -1;            // the list line added or removed (0-based)
  std::uint8_t place = 0;   // the place added or removed
};

class TProgramEditing {
 public:
  explicit TProgramEditing(FloorHooks& floor) : floor_(&floor) {}

  void SetLocked(bool locked) { locked_ = locked; }
  bool Locked() const { return locked_; }

  // A place into the shown memory: an AI place in ascending order, or the next custom step.
  EditOutcome AddPlace(TPatDt& robot, int shown, std::uint8_t place);
  // The last custom step, or the AI place given (0: the last AI place).
  EditOutcome DeleteEntry(TPatDt& robot, int shown, std::uint8_t place);
  // "クリア" (the shown memory) or "ACL" (all five).
  EditOutcome Clear(TPatDt& robot, int shown, bool all);
  EditOutcome SetMode(TPatDt& robot, int shown, std::uint8_t mode);
  EditOutcome SetWait(TPatDt& robot, int shown, int line, bool on);
  EditOutcome SetEndAction(TPatDt& robot, int shown, int action);
  EditOutcome SetLaps(TPatDt& robot, int shown, int laps);
  // The robot runs memory m.
  EditOutcome SwitchMemory(TPatDt& robot, int memory);
  // The robot starts at custom step line + 1 / goes for the AI place of line, switched to the
  // shown memory first.
  EditOutcome ChooseStart(TPatDt& robot, int shown, int line);
  EditOutcome ChooseAiTarget(TPatDt& robot, int shown, int line);
  EditOutcome ToggleAutoRun(TPatDt& robot);
  // The auto-run box takes input: not locked, the day started, the shown list not empty.
  bool AutoRunEnabled(const TPatDt& robot, int shown, int loopState) const;
  // A stopped robot whose shown memory is the active one goes straight to the place.
  bool TrySendDirect(TPatDt& robot, int shown, std::uint8_t place, bool autoRunEnabled);
  // A click on a work place of the floor. lastShownStep: the place of the last step panel shown.
  EditOutcome PlaceClicked(TPatDt& robot, int shown, std::uint8_t place, bool programMode, bool leftClick,
                           bool rightClick, bool autoRunEnabled, std::uint8_t lastShownStep);

 private:
  void Drop() { floor_->DropNoTouch(false); }

  FloorHooks* floor_;
  bool locked_ = false;
};
