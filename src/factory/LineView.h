// What the machine line shows and reads on the factory floor. The line is game logic and never
// draws: the floor implements this view, paints its pictures and labels from these calls and
// answers the positions and colours the line takes from its pictures. Tests record the calls.
//
// Columns are the gathering machines 1..8 on the line; folds are the order's signatures 1..F.
#pragma once

#include <cstdint>

#include "ui/platform/Color.h"

class LineView {
 public:
  virtual ~LineView() = default;

  // Where a robot stands to serve a place (its place tag): in the upper and the lower aisle.
  virtual std::int32_t PlaceUpperX(std::uint8_t place) = 0;
  virtual std::int32_t PlaceLowerX(std::uint8_t place) = 0;
  // The colour a station lamp spot shows on the freshly painted floor (the lamp unlit): the
  // frame's pixel at (202, 70), read when the line is built.
  virtual ui::TColor UnlitLampColour() = 0;

  // The line's status lamp.
  virtual void PaintStatusLamp(ui::TColor colour) = 0;
  // A station's first lamp (stock) and second lamp (jams and stops).
  virtual void PaintStockLamp(std::uint8_t column, ui::TColor colour) = 0;
  virtual void PaintJamLamp(std::uint8_t column, ui::TColor colour) = 0;
  // A station's gauge: drawn up to `level` after a load; lowered from one level to a lower one.
  virtual void RaiseGauge(std::uint8_t column, std::int32_t level) = 0;
  virtual void LowerGauge(std::uint8_t column, std::int32_t from, std::int32_t to) = 0;

  // The output stack: bundle `level` (1..8) put on top, or the top bundle `level` taken away.
  virtual void AddOutputBundle(std::uint8_t level) = 0;
  virtual void RemoveOutputBundle(std::uint8_t level) = 0;
  // The stack-up pallet: a bundle put on it while it held `count` (0..23) bundles.
  virtual void AddStackBundle(std::uint8_t count) = 0;

  // A station's signature pallet: bundle `count` (the count before it was taken) taken off;
  // the pallet now empty; a new full pallet pushed up.
  virtual void RemovePalletBundle(std::uint8_t fold, std::uint8_t column, std::uint8_t count) = 0;
  virtual void ShowEmptyPallet(std::uint8_t fold, std::uint8_t column) = 0;
  virtual void ShowFullPallet(std::uint8_t fold, std::uint8_t column) = 0;

  // The column's counters: one bundle fewer left to load; the remaining work, bundles still to
  // load and pallets still to set (either may be 0 or below near the end of the order).
  virtual void CountLoadedBundle(std::uint8_t column) = 0;
  virtual void ShowRemaining(std::uint8_t column, std::int32_t bundles, std::int32_t pallets) = 0;
};
