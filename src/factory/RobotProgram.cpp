/*
 * Builds and checks program memories, and edits those of a floor robot together with the copy it
 * runs from. A memory holds two lists, custom steps and AI places, and Mode says which one counts.
 * An edit writes the memory first and then repeats the change in RunList and its companions if the
 * robot is running that memory in that mode, so both must stay equal slot by slot. Entries are
 * packed from index 1, which is why an empty first slot means an empty list. StepIndex 0 means
 * stopped.
 */
#include "factory/RobotProgram.h"

#include <algorithm>

#include "factory/FloorRobot.h"

using namespace program_rules;

// Both lists are checked whatever the mode, since a later mode change would bring the other one
// into use. Zero slots pass, but each AI place must belong to the memory's one group.
bool IsSoundMemory(const TMemory_Rec& memory) {
  if (memory.Mode > kCustomMode || memory.EndAction > kLastEndAction || memory.ExtraLaps > kMaxExtraLaps ||
      memory.AiCount > kAiPlaces)
    return false;
  for (int s = 1; s <= kSteps; ++s)
    if (memory.Steps[s] != 0 && !IsProgramPlace(memory.Steps[s])) return false;
  for (int i = 1; i <= kAiPlaces; ++i) {
    const int p = memory.AiPlaces[i];
    if (p == 0) continue;
    if (!IsProgramPlace(p) || AiGroupOf(p) != memory.AiGroup) return false;
  }
  return true;
}

TMemory_Rec EmptyMemory(std::uint8_t index) {
  TMemory_Rec m{};
  m.EndAction = index;
  return m;
}

// Places beyond the list's room are dropped. AI places are neither sorted nor checked here, so
// they should arrive ascending and from one group, as AddAiPlace expects; the group comes from the
// first place, 5 giving 0 and 23 giving 1.
TMemory_Rec ProgramMemory(std::uint8_t mode, const std::vector<std::uint8_t>& places, std::uint8_t index) {
  TMemory_Rec m = EmptyMemory(index);
  m.Mode = mode;
  const bool ai = mode == kAiMode;
  const std::size_t room = static_cast<std::size_t>(ai ? kAiPlaces : kSteps);
  const std::size_t n = std::min(places.size(), room);
  for (std::size_t i = 0; i < n; ++i) {
    if (ai) m.AiPlaces[static_cast<int>(i) + 1] = places[i];
    else m.Steps[static_cast<int>(i) + 1] = places[i];
  }
  if (ai && n > 0) {
    m.AiCount = static_cast<std::uint8_t>(n);
    m.AiGroup = static_cast<std::uint8_t>(places.front() / 20);
  }
  return m;
}

TMemory_Rec AiMemory(std::initializer_list<std::uint8_t> places, std::uint8_t index) {
  return ProgramMemory(kAiMode, places, index);
}

TMemory_Rec CustomMemory(std::initializer_list<std::uint8_t> steps, std::uint8_t index) {
  return ProgramMemory(kCustomMode, steps, index);
}

// Memories passed in keep their own end action, while each one filled in loops alone. With two
// given, indexes 2 and up become empty; surplus ones are ignored.
void FillMemories(TMemory_Rec (&all)[kMemories], std::initializer_list<TMemory_Rec> first) {
  int m = 0;
  for (const TMemory_Rec& mem : first) {
    if (m == kMemories) break;
    all[m++] = mem;
  }
  for (; m < kMemories; ++m) all[m] = EmptyMemory(static_cast<std::uint8_t>(m));
}

void SanitizeMemory(TMemory_Rec& memory, std::uint8_t index) {
  if (!IsSoundMemory(memory)) memory = EmptyMemory(index);
}

void SanitizeProgramBlock(TProgramBlock& block) {
  for (int a = 1; a <= kPrograms; ++a)
    for (auto& entry : block.Programs[a])
      if (entry < -1 || entry >= kMemories) entry = -1;
  for (int a = 1; a <= kPrograms; ++a)
    if (block.Speeds[a] > 20) block.Speeds[a] = 0;
}

// The editing operations of a floor robot. Whatever changes the active memory changes the
// running copy with it; the running copy holds the active memory in its mode only, so an edit
// of the memory's other form (its steps while it runs as AI, say) stays in the memory.

bool TPatDt::IsMemoryEmpty(std::uint8_t m) const {
  const TMemory_Rec& mem = Memories[m];
  return mem.Mode == kAiMode ? mem.AiPlaces[1] == 0 : mem.Steps[1] == 0;
}

void TPatDt::SwitchMemory(std::uint8_t m) {
  ActiveMemory = m;
  RunMode = Memories[m].Mode;
  RestartMemory();
}

void TPatDt::SetMode(std::uint8_t e, std::uint8_t mode) {
  Memories[e].Mode = mode;
  if (IsActive(e)) RestartMemory();
}

// Progress in the previous run is lost: a custom program begins at step 1 again. For AI the memory
// is loaded before the target is chosen, so the choice is made with the new list in place. An
// empty list leaves the robot stopped.
void TPatDt::RestartMemory() {
  const std::uint8_t m = ActiveMemory;
  const TMemory_Rec& mem = Memories[m];
  // The mode may just have been changed in the memory itself.
  RunMode = mem.Mode;
  Rechoose = 0;
  if (RunMode == kCustomMode) {
    const bool start = mem.Steps[1] != 0;
    StepIndex = start ? 1 : 0;
    LoadMemory(m, 1, start);
  } else if (mem.AiPlaces[1] != 0) {
    StepIndex = floor_rules::kAiRunning;
    LoadMemory(m, 1, true);
    ChooseAiTarget(false, 0);
    UpdateIndicators();
  } else {
    StepIndex = 0;
    LoadMemory(m, 1, false);
  }
}

// The first place fixes the group, and later ones from the other group are refused. The search
// stops at the first free slot or larger place: adding 4 to 3, 5, 8 finds slot 2, shifts 5 and 8
// right and returns 2. If smaller places fill all the slots, no position is found and the place is
// refused.
std::uint8_t TPatDt::AddAiPlace(std::uint8_t e, std::uint8_t place) {
  TMemory_Rec& mem = Memories[e];
  const bool active = RunsAs(e, kAiMode);
  const auto group = static_cast<std::uint8_t>(AiGroupOf(place));
  if (mem.AiPlaces[1] == 0) {
    mem.AiGroup = group;
    if (active) {
      RunGroup = group;
      StepIndex = floor_rules::kAiRunning;
      Rechoose = 1;
    }
  } else if (group != mem.AiGroup) {
    return kRefused;
  }
  int at = 0;
  bool shift = false;
  for (int i = 1; i <= kAiPlaces; ++i) {
    if (mem.AiPlaces[i] == place) return kRefused;
    if (mem.AiPlaces[i] == 0) {
      at = i;
      break;
    }
    if (place < mem.AiPlaces[i]) {
      at = i;
      shift = true;
      break;
    }
  }
  if (at == 0) return kRefused;
  auto insert = [&](Ranged<std::uint8_t, 1, 10>& list) {
    // Runs from the end down so that each entry is copied before it is overwritten.
    if (shift)
      for (int j = kAiPlaces; j > at; --j) list[j] = list[j - 1];
    list[at] = place;
  };
  insert(mem.AiPlaces);
  ++mem.AiCount;
  if (active) {
    insert(RunList);
    StepIndex = floor_rules::kAiRunning;
    ++RunAiCount;
    UpdateIndicators();
  }
  return static_cast<std::uint8_t>(at);
}

// The caller must pass the next free step, because a gap would hide the steps behind it from
// StepCount. A first place 4 in memory 2 gives Steps[1] = 4 and EndAction 2, replacing the 0 left
// by a clear.
void TPatDt::SetStep(std::uint8_t e, std::uint8_t place, std::uint8_t step) {
  if (step < 1 || step > kSteps) return;
  TMemory_Rec& mem = Memories[e];
  const bool active = RunsAs(e, kCustomMode);
  mem.Steps[step] = place;
  if (active) {
    RunList[step] = place;
    if (StepIndex == 0) {
      StepIndex = 1;
      TargetPlace = RunList[1];
    }
  }
  if (mem.Steps[2] == 0) {
    // A single step can only loop alone.
    mem.EndAction = e;
    mem.ExtraLaps = 0;
    if (active) {
      StepIndex = 1;
      TargetPlace = RunList[1];
      RunEndAction = e;
      RunLaps = 0;
      UpdateIndicators();
    }
  }
}

bool TPatDt::RemoveLastStep(std::uint8_t e) {
  TMemory_Rec& mem = Memories[e];
  const bool active = RunsAs(e, kCustomMode);
  int last = 0;
  for (int s = kSteps; s >= 1; --s)
    if (mem.Steps[s] != 0) {
      last = s;
      break;
    }
  if (last == 0) return false;
  mem.Steps[last] = 0;
  mem.WaitFlags[last] = 0;
  if (active) {
    RunList[last] = 0;
    RunWait[last] = 0;
  }
  if (last == 1) {
    mem.EndAction = 0;
    mem.ExtraLaps = 0;
    if (active) {
      StepIndex = 0;
      RunEndAction = 0;
      RunLaps = 0;
    }
  } else if (active && StepIndex == last) {
    StepIndex = static_cast<std::int8_t>(last - 1);
    TargetPlace = RunList[last - 1];
  }
  return true;
}

// Taking 4 out of 3, 4, 5, 8 finds slot 2, closes the list to 3, 5, 8 and returns 2; a place not
// in the list returns 0. The same slot is closed in RunList, which works only while both lists
// match.
std::uint8_t TPatDt::RemoveAiPlace(std::uint8_t e, std::uint8_t& place) {
  TMemory_Rec& mem = Memories[e];
  const bool active = RunsAs(e, kAiMode);
  int at = 0;
  for (int i = AiListLength(mem.AiGroup); i >= 1; --i) {
    const std::uint8_t entry = mem.AiPlaces[i];
    if (place == 0 ? entry != 0 : entry == place) {
      at = i;
      break;
    }
  }
  if (at == 0) return 0;
  place = mem.AiPlaces[at];
  mem.AiPlaces[at] = 0;
  if (mem.AiCount > 0) --mem.AiCount;
  if (active) {
    // Compared after place has been filled in, so that a request for the last entry is also
    // recognised as the current target.
    if (place == TargetPlace) Rechoose = 1;
    RunList[at] = 0;
    if (RunAiCount > 0) --RunAiCount;
  }
  auto close = [&](Ranged<std::uint8_t, 1, 10>& list) {
    for (int j = at; j < kAiPlaces; ++j) list[j] = list[j + 1];
    list[kAiPlaces] = 0;
  };
  close(mem.AiPlaces);
  if (active) {
    close(RunList);
    if (mem.AiPlaces[1] == 0) {
      StepIndex = 0;
      Rechoose = 0;
    }
  }
  UpdateIndicators();
  return static_cast<std::uint8_t>(at);
}

// Clearing one memory wipes only the list of its mode and keeps the other, while kAllMemories
// wipes both lists everywhere. Mode and AiGroup stay; AddAiPlace sets the group anew with the
// first place. The floor is told only if a list had entries, so each is tested before it is wiped.
void TPatDt::ClearProgram(std::uint8_t m) {
  const bool all = m == kAllMemories;
  if (all || IsActive(m)) {
    RunList = {};
    RunWait = {};
    if (all || RunMode == kAiMode) RunAiCount = 0;
    RunEndAction = 0;
    RunLaps = 0;
    StepIndex = 0;
    UpdateIndicators();
  }
  bool cleared = false;
  auto clearAi = [&](TMemory_Rec& mem) {
    cleared = cleared || mem.AiPlaces[1] != 0;
    mem.AiPlaces = {};
    mem.AiCount = 0;
  };
  auto clearCustom = [&](TMemory_Rec& mem) {
    cleared = cleared || mem.Steps[1] != 0;
    mem.Steps = {};
    mem.WaitFlags = {};
    mem.EndAction = 0;
    mem.ExtraLaps = 0;
  };
  if (all) {
    for (auto& mem : Memories) {
      clearAi(mem);
      clearCustom(mem);
    }
  } else if (m < kMemories) {
    if (Memories[m].Mode == kAiMode)
      clearAi(Memories[m]);
    else
      clearCustom(Memories[m]);
  }
  if (cleared) floor_->DropNoTouch(false);
}

// Does not check for an empty list, so callers must. Starting in AI mode sets Rechoose instead of
// a target, and stopping leaves TargetPlace as it is.
void TPatDt::SetAutoRun(bool on) {
  if (RunMode == kAiMode) {
    StepIndex = on ? floor_rules::kAiRunning : 0;
    Rechoose = on ? 1 : 0;
  } else {
    StepIndex = on ? 1 : 0;
    if (on) TargetPlace = RunList[1];
  }
}

std::uint8_t TPatDt::FindAiStep(std::uint8_t e, std::uint8_t place) const {
  if (place == 0) return 0;  // a free entry is no place
  const TMemory_Rec& mem = Memories[e];
  for (int i = 1; i <= AiListLength(mem.AiGroup); ++i)
    if (mem.AiPlaces[i] == place) return static_cast<std::uint8_t>(i);
  return 0;
}

void TPatDt::SetWaitFlag(std::uint8_t e, std::uint8_t step, bool wait) {
  if (step < 1 || step > kSteps) return;
  Memories[e].WaitFlags[step] = wait ? 1 : 0;
  if (RunsAs(e, kCustomMode)) RunWait[step] = wait ? 1 : 0;
}

// Takes the action unchecked; TProgramEditing::SetEndAction does the range test.
void TPatDt::SetEndAction(std::uint8_t e, std::uint8_t action) {
  Memories[e].EndAction = action;
  if (RunsAs(e, kCustomMode)) RunEndAction = action;
}

void TPatDt::SetExtraLaps(std::uint8_t e, std::uint8_t laps) {
  Memories[e].ExtraLaps = laps;
  if (RunsAs(e, kCustomMode)) RunLaps = laps;
}

// The order of the tests decides: an active memory is never fuchsia, even when edited and marked.
// An active memory with entries and a running robot gives aqua for which 1 and red otherwise.
ui::TColor TPatDt::MemoryColour(int which, bool marked, std::uint8_t m, std::uint8_t edited) const {
  const bool empty = IsMemoryEmpty(m);
  const bool active = IsActive(m);
  if (which == 1) {
    if (empty) return ui::clBtnFace;
    if (active && StepIndex > 0) return ui::clAqua;
    if (active) return ui::clWhite;
    return ui::clGray;
  }
  if (!active && m == edited && marked) return ui::clFuchsia;
  if (active) return ui::clRed;
  if (empty) return ui::clBlack;
  return ui::clSilver;
}
