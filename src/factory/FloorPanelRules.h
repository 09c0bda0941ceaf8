// The rules behind the floor's panels that need no widgets: the one-touch speed presets, the
// sheet-data counters of a gathering column, the pace marker, the colours of the step and AI
// panels and of the memory-switch message, and the order's texts on the floor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/GameState.h"
#include "ui/platform/Color.h"

class TPatDt;
class Tsg_chu;

namespace panel_rules {

// The pace marker: at left 48 on time, 18 at 30 ahead (toward "速"), 78 at 30 behind.
inline constexpr int kPaceMarkerCentre = 48;
int PaceMarkerLeft(std::int32_t offset);

// The memory-switch message: "chenge " and the program button's text; green when the program
// sets no speed or left the bar where it was, navy when it moved the bar down, maroon up.
std::string SwitchMessageText(const std::string& button);
ui::TColor SwitchMessageColour(int applied);

// "良い", "普通", "悪い" for curl 1..3; "" otherwise.
std::string CurlText(std::int32_t curl);
// The fee panel in business mode: "ﾎﾙﾀﾞｰ" for an order paying a sheet holder, else the fee (in
// units of 10000 yen) and "万円".
std::string FeeText(std::int32_t fee, bool holderPrize);
// The bundles signature k still needs loaded: ceil(lots x books per bundle x 24 / copies per
// signature bundle) - 2, the count the pallets to set are reckoned from.
std::int32_t BundlesToLoad(const Tsg_chu& order, int k);

// The four one-touch buttons of the machine speed: 0 is an empty button, shown "-".
class RatePresetRow {
 public:
  static std::string Caption(std::int32_t value);
  void Set(int k, std::int32_t value) { values_[k] = value; }
  void Clear();
  std::int32_t Value(int k) const { return values_[k]; }
  bool AllEmpty() const;
  // A left click on button k: the bar's new position, none for an empty button or a locked day.
  std::optional<std::int32_t> Clicked(int k, bool locked) const;

 private:
  Ranged<std::int32_t, 1, 4> values_{};
};

// The counters of one gathering column: bundles still to load and pallets still to set. A
// counter never goes below 0; its text is white above 0 and grey at 0.
class SheetCounters {
 public:
  static ui::TColor CounterColour(std::int32_t value) { return value > 0 ? ui::clWhite : ui::clGray; }
  void Start(std::int32_t bundles, std::int32_t pallets);
  // Whether the counter changed.
  bool DecBundles();
  bool DecPallets();
  // The line's count of the column: with the same bundle count nothing changes (the pallets
  // neither); otherwise both are taken. Whether they changed.
  bool SetRemaining(std::int32_t bundles, std::int32_t pallets);
  std::int32_t Bundles() const { return bundles_; }
  std::int32_t Pallets() const { return pallets_; }

 private:
  std::int32_t bundles_ = 0;
  std::int32_t pallets_ = 0;
};

// The colours of a step or AI panel, judged on the selected robot and the memory shown.
struct PanelColours {
  ui::TColor back = ui::clWhite;
  ui::TColor text = ui::clBlack;
  bool operator==(const PanelColours&) const = default;
};
PanelColours StepPanelColours(const TPatDt& robot, std::uint8_t shownMemory, std::uint8_t number);
PanelColours AiPanelColours(const TPatDt& robot, std::uint8_t shownMemory, std::uint8_t place);

}  // namespace panel_rules
