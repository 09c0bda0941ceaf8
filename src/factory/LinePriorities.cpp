// The priorities by which a robot running an AI program picks its next work place, and the
// choice itself. Every rule is a first match: the first condition that holds gives the value.
#include <algorithm>
#include <cstdlib>

#include "factory/Line.h"
#include "factory/LinePlaces.h"

namespace rules = line_rules;

namespace {

constexpr std::uint8_t kNoPriority = 100;  // never chosen

// The column of the output-stack rows for a level 1..8 (8 / 7 / 6 / 2..5 / 1).
std::size_t LevelColumn(std::uint8_t level) {
  if (level >= 8) return 0;
  if (level == 7) return 1;
  if (level == 6) return 2;
  if (level >= 2) return 3;
  return 4;
}

}  // namespace

// A full pallet moves every level to the less urgent row: at level 8 the value goes from 1 to 7,
// at level 3 from 5 to 12.
std::uint8_t Ttm_sg::Priority(std::uint8_t outputLevel) const {
  if (outputLevel == 0) return 14;
  if (PalletCount < rules::kBundlesPerPallet) return rules::kStackRow0[LevelColumn(outputLevel)];
  return rules::kStackRow1[LevelColumn(outputLevel)];
}

// The order of the tests matters, since several can hold at once. With 20 bundles on the pallet
// and 4 in the output stack the sum reaches 24 and gives 6; with 3 in the stack it gives 7. A
// count of 22 gives 5 and so beats 23, which gets 6 or 7, unless the robot is already here.
std::uint8_t Ttm_sg::CarryPriority(bool here, std::uint8_t outputLevel) const {
  const int c = PalletCount;
  const int l = outputLevel;
  if (c == 24 && l == 8) return 1;
  if (c == 24 && l >= 6) return 2;
  if (here && c >= 22) return 3;
  if (c == 24) return 4;
  if (c == 22) return 5;
  if (c >= 20 && l + c >= 24) return 6;
  if (c >= 20) return 7;
  if (c >= 18 && l >= 4) return 7;
  if (c >= 16) return 13;
  return 16;
}

std::uint8_t Tsk_sg::Priority(std::uint8_t lineState) const {
  // A switch that another robot has claimed falls through to 14, so a second robot is not drawn to
  // it.
  if (lineState == rules::kReady && Occupied == 0) return 2;
  if (lineState == rules::kStopped) return 9;
  if (lineState == rules::kStarting) return 12;
  return 14;
}

std::uint8_t Tch_sg::Priority() const {
  const std::int32_t s = Units;
  const bool h = HasRoom != 0;
  // Holds when a bundle can be fetched from the pallet, or one is under way and the station can
  // take it. This block always returns: with a bundle in transit h is true, so the test of h has
  // already answered.
  if ((PalletCount > 0 && InTransit == 0) || (InTransit == 1 && h)) {
    if (s == 0) return 1;
    if (s <= 16) return 2;
    if (s <= 32) return 3;
    if (s <= 48) return 4;
    if (h) return 5;
    if (InTransit == 0) return 5;
  }
  // Here the pallet is empty, or the bundle in transit finds no room. The same stock levels count,
  // but each value lies behind those above: an empty station gives 7 instead of 1.
  if (s == 0) return 7;
  if (s <= 16) return 8;
  if (s <= 32 && h) return 10;
  if (s <= 48) return 11;
  if (h) return 12;
  return 14;
}

std::uint8_t Tch_sg::PalletPriority(bool here) const {
  const int p = PalletCount;
  // A bundle is 16 x ThicknessClass sheets, so t is the pallet's stock in units of 16 sheets and
  // compares pallets of thick and thin folds by how long they last. Five bundles of class 3 give
  // 15, which is 9 with no pallet waiting.
  const int t = p * ThicknessClass;
  const bool thick = ThicknessClass <= 3;
  // Thin folds have more sheets per bundle, so they count as low at fewer bundles.
  auto low = [p, thick](int a, int b) { return p <= (thick ? a : b); };
  const bool waiting = PalletWaiting != 0;
  if (p == 0 && InTransit == 0 && Units == 0) return 2;
  if (here && low(2, 1)) return 3;
  if (p == 0) return 4;
  if (low(2, 1)) return 5;
  if (low(4, 2)) return 6;
  if (!waiting && t <= 8) return 8;
  if (!waiting && t <= 16) return 9;
  if (!waiting && t <= 24) return 10;
  if (!waiting && t <= 48) return 11;
  if (!waiting) return 12;
  // From here a new pallet is already waiting, so replacing this one is seldom urgent. The rules
  // for nearly empty pallets above apply whether one waits or not.
  if (t <= 12) return 14;
  if (p <= 10) return 15;
  return 17;
}

// Values of all kinds of place share one scale, so changing one table or rule also shifts its rank
// against the others.
std::uint8_t Tal_sg::PlacePriority(std::uint8_t place, bool here) {
  if (place == rules::kStackUpPlace) return Stack.Priority(OutputLevel);
  if (place == rules::kSwitchPlace) return Switch.Priority(LineState);
  if (IsStationPlace(place)) return Station(rules::FoldOfStation(place)).Priority();
  if (place == rules::kCarryOutPlace) return Stack.CarryPriority(here, OutputLevel);
  if (IsPalletPlace(place)) return Station(rules::FoldOfPallet(place)).PalletPriority(here);
  // A place the line does not have must never look urgent.
  OutOfRange();
  return kNoPriority;
}

std::int32_t Tal_sg::Distance(std::uint8_t place, std::int32_t x) const {
  std::int32_t at = 0;  // a place the line does not have stands where the "none" tag is
  if (place == rules::kStackUpPlace)
    at = Stack.UpperX;
  else if (place == rules::kSwitchPlace)
    at = Switch.UpperX;
  else if (IsStationPlace(place))
    at = Station(rules::FoldOfStation(place)).UpperX;
  else if (place == rules::kCarryOutPlace)
    at = Stack.LowerX;
  else if (IsPalletPlace(place))
    at = Station(rules::FoldOfPallet(place)).LowerX;
  return std::abs(x - at);
}

std::vector<std::uint8_t> Tal_sg::SortByDistance(std::span<const std::uint8_t> list, std::int32_t x) const {
  std::vector<std::uint8_t> candidates;
  for (std::size_t i = 0; i < list.size() && i < rules::kAiListLength && list[i] != 0; ++i)
    candidates.push_back(list[i]);
  // Stability keeps the list order for equal distances; a plain sort could swap them and change
  // which place a robot picks.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [this, x](std::uint8_t a, std::uint8_t b) { return Distance(a, x) < Distance(b, x); });
  return candidates;
}

std::uint8_t Tal_sg::ChoosePlace(std::uint8_t exclude, std::uint8_t here, std::span<const std::uint8_t> list,
                                 std::int32_t x) {
  const std::vector<std::uint8_t> candidates = SortByDistance(list, x);
  std::uint8_t best = 0;
  std::uint8_t bestValue = kNoPriority;
  for (std::uint8_t place : candidates) {
    const std::uint8_t v = PlacePriority(place, place == here);
    // The strict comparison on candidates sorted nearest first is what lets the nearer of two
    // equal priorities win. Two places of priority 5 at distances 50 and 120 give the one at 50.
    if (v < bestValue && place != exclude) {
      best = place;
      bestValue = v;
    }
  }
  if (best != 0) return best;
  if (exclude != 0) return exclude;
  // Reached with candidates only if all of them scored kNoPriority, that is, none is a place of
  // this line.
  return candidates.empty() ? 0 : candidates.front();
}
