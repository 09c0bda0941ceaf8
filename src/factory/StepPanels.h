// Tal_memp: the panels that show the selected robot's program on the floor in program mode,
// one per custom step (StepEntry, numbered 1..8) and one per AI place (AiEntry, 1..10). The
// class keeps where each panel stands, its colours and its wait tick; the floor form mirrors
// them onto its panels "mempnl" n and "aimempnl" n.
//
// Step panels at one place stack upward, each 10 pixels above the one before (the panels are
// 11 high and overlap by one); one that would leave the floor's top goes to the top row, 22
// pixels to the right. AI panels never stack: a place stands in an AI list at most once.
#pragma once

#include <array>
#include <cstdint>

#include "core/GameState.h"
#include "factory/FloorPanelRules.h"
#include "factory/PlaceTags.h"

class TPatDt;

struct StepEntry {
  std::uint8_t Number = 0;
  std::uint8_t Place = 0;  // 0 hidden
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  bool Waited = false;  // the wait box's tick
  panel_rules::PanelColours Colours;
};

struct AiEntry {
  std::uint8_t Number = 0;
  std::uint8_t Place = 0;  // 0 hidden; the panel's Tag holds it too
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  panel_rules::PanelColours Colours;
};

class Tal_memp {
 public:
  static constexpr int kStepWidth = 23;
  static constexpr int kStepHeight = 11;
  static constexpr int kOverflowShift = 22;

  explicit Tal_memp(const TPlaceTags& tags);

  void ShowStepAt(const TPatDt& robot, int n, std::uint8_t place);
  void HideStep(int n);
  void ShowAiAt(const TPatDt& robot, int n, std::uint8_t place);
  void HideAi(int n);
  void HideAll();
  // Every panel of the shown memory (outside program mode nothing).
  void ShowMemory(const TPatDt& robot, bool programMode);
  void Recolor(const TPatDt& robot);
  void AddStep(const TPatDt& robot, int number, std::uint8_t place);
  void RemoveStep(const TPatDt& robot, int number);
  void RemoveAiPlace(const TPatDt& robot, std::uint8_t place);
  void SetStepCheck(int number, bool on) { StepEntries[number].Waited = on; }
  void SetEnabled(bool on) { Enabled = on; }

  int PanelCount(std::uint8_t place) const { return place < counts_.size() ? counts_[place] : 0; }

  Ranged<StepEntry, 1, 8> StepEntries{};
  Ranged<AiEntry, 1, 10> AiEntries{};
  std::uint8_t CurrentStep = 0;
  std::uint8_t ShownMemory = 0;  // 0..4, the editor's tab
  bool Enabled = true;

 private:
  const TPlaceTags& tags_;
  // How many step panels stand at each place now.
  std::array<std::uint8_t, place_rules::kPlaces> counts_{};
};
