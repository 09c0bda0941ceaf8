/*
 * Applies edits to one robot's program memories and reports each outcome so that a window can
 * mirror it. An operation first tests its refusals and returns an untouched EditOutcome if one
 * applies, then passes the change to TPatDt, which writes the memory and, for the active one, the
 * running copy too. Drop comes after the change, so a refused click leaves the day untouched.
 * Lines are 0-based here, while Steps, AiPlaces and RunList count from 1, hence the + 1 and - 1
 * between them.
 */
#include "factory/ProgramEditing.h"

#include "factory/FloorRobot.h"
#include "factory/IntegratedPrograms.h"
#include "factory/RobotProgram.h"

namespace pr = program_rules;

namespace editor_rules {

// The leading number is derived from the place: 5 gives "3折丁合" and 23 gives "3折パレットセット". Numbers
// outside the handled ranges, such as 0 or 15, give an empty text.
std::string PlaceText(int place) {
  if (place == 1) return "出来本積み上げ";
  if (place == 2) return "再起動スイッチ";
  if (place >= 3 && place <= 10) return std::to_string(place - 2) + "折丁合";
  if (place == 20) return "出来本搬出";
  if (place >= 21 && place <= 28) return std::to_string(place - 20) + "折パレットセット";
  return "";
}

ui::TColor PlaceColour(int place) { return place < 20 ? kMachineColour : kPalletColour; }

std::vector<std::uint8_t> MachinePlaces(int folds) {
  std::vector<std::uint8_t> places{1, 2};
  for (int n = 1; n <= folds && n <= 8; ++n) places.push_back(static_cast<std::uint8_t>(2 + n));
  return places;
}

std::vector<std::uint8_t> PalletPlaces(int folds) {
  std::vector<std::uint8_t> places{20};
  for (int n = 1; n <= folds && n <= 8; ++n) places.push_back(static_cast<std::uint8_t>(20 + n));
  return places;
}

std::array<std::string, 10> EndActionLines(int shown, const std::array<std::string, 5>& programCaptions) {
  std::array<std::string, 10> lines;
  for (int m = 0; m < pr::kMemories; ++m)
    lines[static_cast<std::size_t>(m)] = m == shown ? "単独でﾙｰﾌﾟ" : "GOTO ﾒﾓﾘ" + std::to_string(m + 1);
  for (int a = 0; a < pr::kPrograms; ++a)
    lines[static_cast<std::size_t>(5 + a)] = EndActionLine(programCaptions[static_cast<std::size_t>(a)]);
  return lines;
}

std::string TabMark(const TPatDt& robot, int memory) {
  return robot.IsMemoryEmpty(static_cast<std::uint8_t>(memory)) ? "∨" : "▼";
}

std::string StepNumberText(int step) { return " " + std::to_string(step); }

// Relies on the steps lying without gaps from index 1, so 4, 6, 0 counts as 2. The bound is tested
// first to keep the read at n + 1 within kSteps.
int StepCount(const TPatDt& robot, int memory) {
  int n = 0;
  while (n < pr::kSteps && robot.Memories[memory].Steps[n + 1] != 0) ++n;
  return n;
}

int AiCount(const TPatDt& robot, int memory) {
  int n = 0;
  while (n < pr::kAiPlaces && robot.Memories[memory].AiPlaces[n + 1] != 0) ++n;
  return n;
}

bool HasEntries(const TPatDt& robot, int memory) { return !robot.IsMemoryEmpty(static_cast<std::uint8_t>(memory)); }

}  // namespace editor_rules

namespace {

bool IsAi(const TPatDt& r, int shown) { return r.Memories[shown].Mode == pr::kAiMode; }
bool ValidMemory(int m) { return m >= 0 && m < pr::kMemories; }
auto U8(int v) { return static_cast<std::uint8_t>(v); }

}  // namespace

// The stopped state must be read before the edit, because AddAiPlace and SetStep can start the
// robot themselves when they change the running copy. A refusal, such as a duplicate AI place,
// returns before Drop.
EditOutcome TProgramEditing::AddPlace(TPatDt& r, int shown, std::uint8_t place) {
  EditOutcome out;
  if (locked_ || !ValidMemory(shown) || !pr::IsProgramPlace(place)) return out;
  const bool active = shown == r.ActiveMemory;
  const bool wasStopped = r.StepIndex == 0;
  if (IsAi(r, shown)) {
    const std::uint8_t at = r.AddAiPlace(U8(shown), place);
    if (at == pr::kRefused) return out;
    out.line = at - 1;
    out.first = editor_rules::AiCount(r, shown) == 1;
  } else {
    const int count = editor_rules::StepCount(r, shown);
    if (count >= pr::kSteps) return out;
    r.SetStep(U8(shown), place, U8(count + 1));
    out.line = count;
    out.first = count == 0;
  }
  out.changed = true;
  out.place = place;
  if (active && r.StepIndex == 0) r.SetAutoRun(true);
  out.autoRunOn = active && wasStopped && r.StepIndex > 0;
  Drop();
  return out;
}

// For an AI memory the place goes in by reference and comes back as the one really deleted, so a
// request for 0 still reports a place. A custom memory ignores the argument and gives up its last
// step.
EditOutcome TProgramEditing::DeleteEntry(TPatDt& r, int shown, std::uint8_t place) {
  EditOutcome out;
  if (locked_ || !ValidMemory(shown)) return out;
  const bool wasRunning = r.StepIndex > 0;
  if (IsAi(r, shown)) {
    std::uint8_t removed = place;
    const std::uint8_t at = r.RemoveAiPlace(U8(shown), removed);
    if (at == 0) return out;
    out.line = at - 1;
    out.place = removed;
    out.emptied = editor_rules::AiCount(r, shown) == 0;
  } else {
    const int count = editor_rules::StepCount(r, shown);
    if (count == 0) return out;
    // Read now, because RemoveLastStep zeroes the slot.
    out.place = r.Memories[shown].Steps[count];
    if (!r.RemoveLastStep(U8(shown))) return out;
    out.line = count - 1;
    out.emptied = count == 1;
  }
  out.changed = true;
  if (out.emptied && shown == r.ActiveMemory) {
    r.SetAutoRun(false);
    out.autoRunOff = wasRunning;
  }
  Drop();
  return out;
}

EditOutcome TProgramEditing::Clear(TPatDt& r, int shown, bool all) {
  EditOutcome out;
  if (locked_ || !ValidMemory(shown)) return out;
  bool had = editor_rules::HasEntries(r, shown);
  for (int m = 0; all && m < pr::kMemories; ++m) had = had || editor_rules::HasEntries(r, m);
  if (!had) return out;
  // Taken before ClearProgram, which sets StepIndex to 0 when it clears the active memory.
  const bool wasRunning = r.StepIndex > 0;
  r.ClearProgram(all ? pr::kAllMemories : U8(shown));
  out.changed = true;
  out.emptied = true;
  if (all || shown == r.ActiveMemory) {
    r.SetAutoRun(false);
    out.autoRunOff = wasRunning;
  }
  Drop();
  return out;
}

EditOutcome TProgramEditing::SetMode(TPatDt& r, int shown, std::uint8_t mode) {
  EditOutcome out;
  if (locked_ || !ValidMemory(shown) || r.AiChip == 0 || mode > pr::kCustomMode) return out;
  // Choosing the current mode again must end here: TPatDt::SetMode restarts an active memory even
  // when the mode stays the same.
  if (r.Memories[shown].Mode == mode) return out;
  r.SetMode(U8(shown), mode);
  out.changed = true;
  Drop();
  return out;
}

EditOutcome TProgramEditing::SetWait(TPatDt& r, int shown, int line, bool on) {
  EditOutcome out;
  if (locked_ || !ValidMemory(shown) || line < 0 || line >= editor_rules::StepCount(r, shown)) return out;
  r.SetWaitFlag(U8(shown), U8(line + 1), on);
  out.changed = true;
  out.line = line;
  Drop();
  return out;
}

EditOutcome TProgramEditing::SetEndAction(TPatDt& r, int shown, int action) {
  EditOutcome out;
  if (locked_ || !ValidMemory(shown) || action < 0 || action > pr::kLastEndAction) return out;
  if (editor_rules::StepCount(r, shown) == 0) return out;
  r.SetEndAction(U8(shown), U8(action));
  // A memory that loops alone has no laps to count; whether another memory runs now does not
  // matter to this one.
  if (action == shown) r.SetExtraLaps(U8(shown), 0);
  out.changed = true;
  Drop();
  return out;
}

EditOutcome TProgramEditing::SetLaps(TPatDt& r, int shown, int laps) {
  EditOutcome out;
  if (locked_ || !ValidMemory(shown) || laps < 0 || laps > pr::kMaxExtraLaps) return out;
  if (editor_rules::StepCount(r, shown) == 0 || r.Memories[shown].EndAction == shown) return out;
  r.SetExtraLaps(U8(shown), U8(laps));
  out.changed = true;
  Drop();
  return out;
}

EditOutcome TProgramEditing::SwitchMemory(TPatDt& r, int memory) {
  EditOutcome out;
  if (locked_ || !ValidMemory(memory)) return out;
  r.SwitchMemory(U8(memory));
  out.changed = true;
  Drop();
  return out;
}

EditOutcome TProgramEditing::ChooseStart(TPatDt& r, int shown, int line) {
  EditOutcome out;
  if (locked_ || !ValidMemory(shown) || IsAi(r, shown)) return out;
  if (line < 0 || line >= editor_rules::StepCount(r, shown)) return out;
  if (shown != r.ActiveMemory) r.SwitchMemory(U8(shown));
  out.autoRunOn = r.StepIndex <= 0;
  r.StepIndex = static_cast<std::int8_t>(line + 1);
  r.TargetPlace = r.RunList[line + 1];
  r.UpdateIndicators();
  out.changed = true;
  out.line = line;
  Drop();
  return out;
}

// StepIndex takes the AI running value instead of a step number, so the choice lives in
// TargetPlace alone. That is written after SwitchMemory, whose restart chooses a target of its
// own.
EditOutcome TProgramEditing::ChooseAiTarget(TPatDt& r, int shown, int line) {
  EditOutcome out;
  if (locked_ || !ValidMemory(shown) || !IsAi(r, shown)) return out;
  if (line < 0 || line >= editor_rules::AiCount(r, shown)) return out;
  if (shown != r.ActiveMemory) r.SwitchMemory(U8(shown));
  out.autoRunOn = r.StepIndex <= 0;
  r.TargetPlace = r.RunList[line + 1];
  r.StepIndex = floor_rules::kAiRunning;
  r.Rechoose = 0;
  r.UpdateIndicators();
  out.changed = true;
  out.line = line;
  Drop();
  return out;
}

EditOutcome TProgramEditing::ToggleAutoRun(TPatDt& r) {
  EditOutcome out;
  if (locked_) return out;
  const bool on = r.StepIndex <= 0;
  // Nothing to run: the box stays off.
  if (on && r.RunList[1] == 0) return out;
  r.SetAutoRun(on);
  r.UpdateIndicators();
  out.changed = true;
  out.autoRunOn = on;
  out.autoRunOff = !on;
  Drop();
  return out;
}

bool TProgramEditing::AutoRunEnabled(const TPatDt& r, int shown, int loopState) const {
  return !locked_ && loopState != 0 && ValidMemory(shown) && editor_rules::HasEntries(r, shown);
}

// StepIndex stays 0, so the robot gets a target without its program starting. A false result has
// changed nothing, which lets PlaceClicked treat the click as an edit.
bool TProgramEditing::TrySendDirect(TPatDt& r, int shown, std::uint8_t place, bool autoRunEnabled) {
  if (locked_ || r.StepIndex != 0 || !autoRunEnabled || shown != r.ActiveMemory || !pr::IsProgramPlace(place))
    return false;
  r.TargetPlace = place;
  r.UpdateIndicators();
  Drop();
  return true;
}

// In program mode a click edits only when the robot cannot be sent directly. With the auto-run box
// enabled, a stopped robot on its active memory is sent to place 5, while a left click for a
// running one adds place 5 to the shown memory.
EditOutcome TProgramEditing::PlaceClicked(TPatDt& r, int shown, std::uint8_t place, bool programMode, bool leftClick,
                                          bool rightClick, bool autoRunEnabled, std::uint8_t lastShownStep) {
  EditOutcome out;
  if (locked_ || !pr::IsProgramPlace(place)) return out;
  if (!programMode) {
    if (leftClick && r.StepIndex == 0) {
      r.TargetPlace = place;
      r.UpdateIndicators();
      out.changed = true;
      out.place = place;
      // Sending a robot is a touch of the day like any other command.
      Drop();
    }
    return out;
  }
  if (leftClick) {
    if (TrySendDirect(r, shown, place, autoRunEnabled)) {
      out.changed = true;
      out.place = place;
      return out;
    }
    return AddPlace(r, shown, place);
  }
  if (rightClick) {
    if (TrySendDirect(r, shown, place, autoRunEnabled)) {
      out.changed = true;
      out.place = place;
      return out;
    }
    if (!ValidMemory(shown)) return out;
    if (IsAi(r, shown)) return DeleteEntry(r, shown, place);
    // A custom program shrinks only from its end, so a right click counts only on the place of the
    // last step shown.
    if (lastShownStep == place) return DeleteEntry(r, shown, 0);
  }
  return out;
}
