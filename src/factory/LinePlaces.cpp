/*
 * Runs one gathering station's stock of sheets. A robot's TakeBundle moves a bundle from the
 * pallet into transit, Load turns it into Units, and Consume burns Units one per machine cycle and
 * reports how the cycle went. HasRoom, InTransit and PalletCount carry the state between these
 * steps and feed the priorities, while lamps, gauge and counters are only reported to the view.
 */
#include "factory/LinePlaces.h"

#include <algorithm>

#include "core/Random.h"
#include "factory/LineView.h"
#include "factory/Orders.h"
#include "ui/platform/Ticks.h"

namespace rules = line_rules;

Tch_sg::Tch_sg(LineView& view, const Tsg_chu& order, std::uint8_t fold, std::uint8_t column, ui::TColor lampColour,
               std::uint8_t wear, std::uint8_t holders)
    : view_(&view) {
  auto k = static_cast<std::size_t>(fold);
  Fold = fold;
  Column = column;
  LampColour = lampColour;
  UnitsPerBundle = order.CopiesPerSignatureBundle[k];
  Capacity = UnitsPerBundle * (holders + 1);
  Units = 2 * UnitsPerBundle;
  // HasRoom means Units <= Capacity, so a station can hold one bundle beyond Capacity. It starts
  // with two bundles: without holders Capacity is one bundle and there is no room, with one holder
  // it is two and a third fits.
  HasRoom = holders >= 1 ? 1 : 0;
  PalletCount = static_cast<std::uint8_t>(order.BundlesOnHand[k]);
  Curl = order.Curl[k];
  ThicknessClass = order.Thickness[k];
  TroubleOdds = rules::TroubleOddsOf(wear);
  StopOdds = rules::StopOddsOf(wear);
  LossMax = rules::LossMaxOf(wear);
  UpperX = view.PlaceUpperX(rules::StationPlace(fold));
  LowerX = view.PlaceLowerX(rules::PalletPlace(fold));
}

CycleResult Tch_sg::Consume() {
  const std::int32_t before = Levels();
  --Units;
  CycleResult result = CycleResult::Ok;
  if (Random(TroubleOdds) == rules::kTroubleDraw) {
    result = CycleResult::Jam;
    if (StopOdds > 0 && Random(StopOdds) == rules::kStopDraw) {
      result = CycleResult::Stop;
      // A stop keeps its lamp red until the line is restarted.
      JamUntil = 0;
      SetJamLamp(rules::kLampStop);
    } else {
      JamUntil = static_cast<std::int32_t>(ui::TickCount() + rules::kJamLampMs);
      SetJamLamp(rules::kLampJam);
    }
    Units = std::max(0, Units - Random(LossMax));
  }
  const std::int32_t after = Levels();
  if (after < before) {
    // Capacity is a whole number of gauge levels, so Units cannot come down to it without the
    // level falling; testing here misses no change.
    if (Units <= Capacity) HasRoom = 1;
    view_->LowerGauge(Column, before, after);
  }
  // Tested last, so running empty outweighs a jam or stop of the same cycle.
  if (Units == 0) {
    result = CycleResult::RanEmpty;
    SetLamp(rules::kLampEmpty);
  }
  return result;
}

void Tch_sg::Load() {
  // Must precede the addition, which hides that the station was empty.
  if (Units == 0) SetLamp(rules::kLampLoaded);
  Units += UnitsPerBundle;
  view_->RaiseGauge(Column, Levels());
  HasRoom = Capacity >= Units ? 1 : 0;
  InTransit = 0;
  Occupied = 0;
  view_->CountLoadedBundle(Column);
}

// Needs PalletCount above 0, as the unsigned count would wrap to 255. The view gets the count
// before the decrement.
void Tch_sg::TakeBundle() {
  view_->RemovePalletBundle(Fold, Column, PalletCount);
  --PalletCount;
  InTransit = 1;
  if (PalletCount == 0) view_->ShowEmptyPallet(Fold, Column);
}

void Tch_sg::SetLamp(ui::TColor colour) { view_->PaintStockLamp(Column, colour); }

void Tch_sg::SetJamLamp(ui::TColor colour) { view_->PaintJamLamp(Column, colour); }

void Tch_sg::CheckJamLamp() {
  if (JamUntil == 0) return;
  // Compared as a difference, so that the wrap of the tick count does not keep the lamp lit.
  const auto late = static_cast<std::int32_t>(ui::TickCount() - static_cast<std::uint32_t>(JamUntil));
  if (late < 0) return;
  JamUntil = 0;
  SetJamLamp(LampColour);
}

// With 1000 books left, 100 Units and 48 per bundle, 900 / 48 rounds up to 19 bundles; 5 on the
// pallet and 1 in transit leave 13, so one more pallet.
void Tch_sg::SetRemaining(std::int32_t remainingBooks) {
  const std::int32_t bundles = rules::CeilDiv(remainingBooks - Units, UnitsPerBundle);
  const std::int32_t pallets = rules::CeilDiv(bundles - PalletCount - InTransit, rules::kBundlesPerPallet);
  view_->ShowRemaining(Column, bundles, pallets);
}
