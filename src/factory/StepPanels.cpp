/*
 * Keeps the program panels as plain state; nothing is drawn here. ShowMemory lays out a whole
 * memory, while the Add and Remove methods change one panel and then recolour. The step methods
 * share counts_, which sets the height of the next panel at a place, so a step's Place may change
 * only through ShowStepAt and HideStep. Colours depend on ShownMemory, which must be set before a
 * panel is shown.
 */
#include "factory/StepPanels.h"

#include "factory/FloorRobot.h"

Tal_memp::Tal_memp(const TPlaceTags& tags) : tags_(tags) {
  for (int n = 1; n <= 8; ++n) StepEntries[n].Number = static_cast<std::uint8_t>(n);
  for (int n = 1; n <= 10; ++n) AiEntries[n].Number = static_cast<std::uint8_t>(n);
}

void Tal_memp::ShowStepAt(const TPatDt& robot, int n, std::uint8_t place) {
  if (place == 0 || place >= counts_.size()) return;
  StepEntry& e = StepEntries[n];
  // Shown again elsewhere: it leaves its old place first, so the places' counts stay true.
  if (e.Place != 0) HideStep(n);
  const Txz_ki& tag = tags_.Tag(place);
  // With PanelY 25 and two panels already there, y is 25 - 2 * 10 = 5; with three it is -5, so the
  // panel goes to the top row.
  const std::int32_t y = tag.PanelY - counts_[place] * (kStepHeight - 1);
  if (y < 0) {
    e.Left = tag.PanelX + kOverflowShift;
    e.Top = 0;
  } else {
    e.Left = tag.PanelX;
    e.Top = y;
  }
  ++counts_[place];
  e.Colours = panel_rules::StepPanelColours(robot, ShownMemory, e.Number);
  e.Waited = robot.Memories[ShownMemory].WaitFlags[n] == 1;
  e.Place = place;
}

void Tal_memp::HideStep(int n) {
  StepEntry& e = StepEntries[n];
  // The count is an unsigned byte: lowering it from 0 would wrap to 255.
  if (e.Place != 0 && counts_[e.Place] > 0) --counts_[e.Place];
  e.Place = 0;
}

void Tal_memp::ShowAiAt(const TPatDt& robot, int n, std::uint8_t place) {
  if (place == 0 || place >= counts_.size()) return;
  AiEntry& e = AiEntries[n];
  const Txz_ki& tag = tags_.Tag(place);
  e.Left = tag.PanelX;
  e.Top = tag.PanelY;
  e.Place = place;
  e.Colours = panel_rules::AiPanelColours(robot, ShownMemory, place);
}

void Tal_memp::HideAi(int n) { AiEntries[n].Place = 0; }

void Tal_memp::HideAll() {
  for (int n = 1; n <= 8; ++n) HideStep(n);
  for (int n = 1; n <= 10; ++n) HideAi(n);
  counts_.fill(0);
}

void Tal_memp::ShowMemory(const TPatDt& robot, bool programMode) {
  if (!programMode) return;
  const TMemory_Rec& m = robot.Memories[ShownMemory];
  if (m.Mode == 0) {
    for (int i = 1; i <= 10; ++i)
      if (m.AiPlaces[i] != 0) ShowAiAt(robot, i, m.AiPlaces[i]);
  } else {
    for (int i = 1; i <= 8; ++i)
      if (m.Steps[i] != 0) {
        ShowStepAt(robot, i, m.Steps[i]);
        // Holds a place, not a step number; after the loop it is the place of the highest used
        // step.
        CurrentStep = m.Steps[i];
      }
  }
}

void Tal_memp::Recolor(const TPatDt& robot) {
  if (robot.RunMode == 0) {
    for (int i = 1; i <= 10 && robot.RunList[i] != 0; ++i)
      for (int n = 1; n <= 10; ++n)
        if (AiEntries[n].Place == robot.RunList[i])
          AiEntries[n].Colours = panel_rules::AiPanelColours(robot, ShownMemory, AiEntries[n].Place);
  } else {
    // The run list ends at its first 0: places 12, 15, 0 give two steps, so panels 1 and 2 are
    // recoloured.
    int steps = 0;
    while (steps < 8 && robot.RunList[steps + 1] != 0) ++steps;
    for (int n = 1; n <= steps; ++n)
      StepEntries[n].Colours = panel_rules::StepPanelColours(robot, ShownMemory, static_cast<std::uint8_t>(n));
  }
}

void Tal_memp::AddStep(const TPatDt& robot, int number, std::uint8_t place) {
  if (robot.Memories[ShownMemory].Mode == 1) {
    ShowStepAt(robot, number, place);
    CurrentStep = place;
  } else {
    // Takes the first hidden AI panel; when all ten are shown, panel `number` is reused.
    int n = 1;
    while (n <= 10 && AiEntries[n].Place != 0) ++n;
    ShowAiAt(robot, n <= 10 ? n : number, place);
  }
  Recolor(robot);
}

void Tal_memp::RemoveStep(const TPatDt& robot, int number) {
  HideStep(number);
  Recolor(robot);
  CurrentStep = number > 1 ? robot.Memories[ShownMemory].Steps[number - 1] : 0;
}

void Tal_memp::RemoveAiPlace(const TPatDt& robot, std::uint8_t place) {
  // Hidden panels have Place 0, so place 0 must never match.
  for (int n = 1; n <= 10; ++n)
    if (AiEntries[n].Place == place && place != 0) {
      HideAi(n);
      Recolor(robot);
      return;
    }
}
