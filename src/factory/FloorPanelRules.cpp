/*
 * Turns order figures, speed presets and a robot's program state into the texts, counts and
 * colours of the floor's panels. BundlesToLoad gives a figure that may be negative, and
 * SheetCounters holds such figures at 0 and counts them down. The panel colour functions read the
 * robot afresh on each call, so a caller must ask again after its step, target or memory changes.
 */
#include "factory/FloorPanelRules.h"

#include <cstdint>

#include "factory/FloorRobot.h"
#include "factory/Orders.h"

namespace panel_rules {

int PaceMarkerLeft(std::int32_t offset) { return kPaceMarkerCentre - offset; }

std::string SwitchMessageText(const std::string& button) { return "chenge " + button; }

ui::TColor SwitchMessageColour(int applied) {
  if (applied == 1) return ui::clNavy;
  if (applied == 2) return ui::clMaroon;
  return ui::clGreen;
}

std::string CurlText(std::int32_t curl) {
  switch (curl) {
    case 1: return "良い";
    case 2: return "普通";
    case 3: return "悪い";
    default: return "";
  }
}

// The fee is already in units of 10000 yen and is printed as it is, unlike in the business
// results, which multiply it out.
std::string FeeText(std::int32_t fee, bool holderPrize) {
  if (holderPrize) return "ﾎﾙﾀﾞｰ";
  return std::to_string(fee) + "万円";
}

// With 2 lots of 10 books a bundle, books is 480; at 100 copies a bundle that rounds up to 5, less
// 2 gives 3. A need of one bundle gives -1. A bundle size of 0 or less returns 0 before the
// division.
std::int32_t BundlesToLoad(const Tsg_chu& order, int k) {
  const std::int64_t books = static_cast<std::int64_t>(order.Lots()) * order.BooksPerBundle * 24;
  const std::int64_t perBundle = order.CopiesPerSignatureBundle[static_cast<std::size_t>(k)];
  if (perBundle <= 0) return 0;
  return static_cast<std::int32_t>((books + perBundle - 1) / perBundle - 2);
}

std::string RatePresetRow::Caption(std::int32_t value) { return value != 0 ? std::to_string(value) : "-"; }

void RatePresetRow::Clear() {
  for (int k = 1; k <= 4; ++k) values_[k] = 0;
}

bool RatePresetRow::AllEmpty() const {
  for (int k = 1; k <= 4; ++k)
    if (values_[k] != 0) return false;
  return true;
}

std::optional<std::int32_t> RatePresetRow::Clicked(int k, bool locked) const {
  // An empty button gives no position rather than 0, since 0 is itself a valid place on the speed
  // bar.
  if (locked || values_[k] == 0) return std::nullopt;
  return values_[k];
}

void SheetCounters::Start(std::int32_t bundles, std::int32_t pallets) {
  bundles_ = bundles < 0 ? 0 : bundles;
  pallets_ = pallets < 0 ? 0 : pallets;
}

bool SheetCounters::DecBundles() {
  if (bundles_ <= 0) return false;
  --bundles_;
  return true;
}

bool SheetCounters::DecPallets() {
  if (pallets_ <= 0) return false;
  --pallets_;
  return true;
}

bool SheetCounters::SetRemaining(std::int32_t bundles, std::int32_t pallets) {
  // Pallets alone never cause an update: a new pallet count arriving with the same bundle count is
  // ignored.
  if (bundles == bundles_) return false;
  Start(bundles, pallets);
  return true;
}

namespace {

// Stopped with a program: no step runs but the active memory holds one.
bool StoppedWithProgram(const TPatDt& robot) { return robot.StepIndex <= 0 && robot.RunList[1] != 0; }

}  // namespace

PanelColours StepPanelColours(const TPatDt& robot, std::uint8_t shownMemory, std::uint8_t number) {
  // Tested first because StepIndex and RunList describe the active memory; the steps of another
  // memory must not be highlighted.
  if (shownMemory != robot.ActiveMemory) return {ui::clWhite, ui::clBlack};
  if (StoppedWithProgram(robot)) return {ui::clGray, ui::clWhite};
  if (robot.StepIndex == number) return {ui::clFuchsia, ui::clWhite};
  return {ui::clAqua, ui::clBlack};
}

PanelColours AiPanelColours(const TPatDt& robot, std::uint8_t shownMemory, std::uint8_t place) {
  if (shownMemory != robot.ActiveMemory) return {ui::clWhite, ui::clBlack};
  if (StoppedWithProgram(robot)) return {ui::clGray, ui::clWhite};
  // While Rechoose is set, the target place is coloured like the others.
  if (place == robot.TargetPlace && robot.Rechoose == 0) return {ui::clFuchsia, ui::clWhite};
  return {ui::clYellow, ui::clBlack};
}

}  // namespace panel_rules
