// The machine line without a floor: a view that records what the line shows (as short lines of
// text), answers the place tags' x of the floor (by column) and an unlit lamp colour, and a
// fixture that builds the worked order and the line on a virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreTest.h"
#include "core/Random.h"
#include "factory/Line.h"
#include "factory/LineView.h"
#include "factory/OrderTestKit.h"
#include "factory/Orders.h"
#include "support/ManualTicks.h"

namespace line_test {

inline constexpr ui::TColor kUnlit = ui::RGB(10, 20, 30);

inline std::string ColourName(ui::TColor c) {
  switch (c) {
    case ui::clBlack: return "black";
    case ui::clFuchsia: return "magenta";
    case ui::clYellow: return "yellow";
    case ui::clRed: return "red";
    case ui::clBlue: return "blue";
    case kUnlit: return "unlit";
    default: return std::to_string(c);
  }
}

class RecordingView : public LineView {
 public:
  // columns[k]: the gathering machine that works fold k, as the floor binds its place tags.
  ColumnTable columns{};

  std::int32_t PlaceUpperX(std::uint8_t place) override {
    if (place == 1) return 112;
    if (place == 2) return 152;
    if (place >= 3 && place <= 10) return 200 + 48 * (columns[place - 2] - 1);
    return 140;
  }
  std::int32_t PlaceLowerX(std::uint8_t place) override {
    if (place == 20) return 72;
    if (place >= 21 && place <= 28) return 200 + 48 * (columns[place - 20] - 1);
    return 140;
  }
  ui::TColor UnlitLampColour() override { return kUnlit; }

  void PaintStatusLamp(ui::TColor c) override { Add("status " + ColourName(c)); }
  void PaintStockLamp(std::uint8_t col, ui::TColor c) override { Add("stock " + N(col) + " " + ColourName(c)); }
  void PaintJamLamp(std::uint8_t col, ui::TColor c) override { Add("jam " + N(col) + " " + ColourName(c)); }
  void RaiseGauge(std::uint8_t col, std::int32_t level) override { Add("gauge " + N(col) + " up " + N(level)); }
  void LowerGauge(std::uint8_t col, std::int32_t from, std::int32_t to) override {
    Add("gauge " + N(col) + " down " + N(from) + " " + N(to));
  }
  void AddOutputBundle(std::uint8_t level) override { Add("output + " + N(level)); }
  void RemoveOutputBundle(std::uint8_t level) override { Add("output - " + N(level)); }
  void AddStackBundle(std::uint8_t count) override { Add("stack + " + N(count)); }
  void RemovePalletBundle(std::uint8_t fold, std::uint8_t col, std::uint8_t count) override {
    Add("pallet " + N(fold) + " " + N(col) + " - " + N(count));
  }
  void ShowEmptyPallet(std::uint8_t fold, std::uint8_t col) override { Add("pallet " + N(fold) + " " + N(col) + " empty"); }
  void ShowFullPallet(std::uint8_t fold, std::uint8_t col) override { Add("pallet " + N(fold) + " " + N(col) + " full"); }
  void CountLoadedBundle(std::uint8_t col) override { Add("loaded " + N(col)); }
  void ShowRemaining(std::uint8_t col, std::int32_t bundles, std::int32_t pallets) override {
    Add("remaining " + N(col) + " " + N(bundles) + " " + N(pallets));
  }

  std::vector<std::string> calls;
  // The calls that begin with `prefix`.
  std::vector<std::string> Of(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
  void Clear() { calls.clear(); }

 private:
  static std::string N(int v) { return std::to_string(v); }
  void Add(std::string s) { calls.push_back(std::move(s)); }
};

// A fixture with the game state reset, the boxes recorded and the tick count standing still.
class LineTest : public core_test::CoreTest {
 protected:
  support::ManualTicks ticks_{1000};

  // The worked order: `lots` lots of the given signatures (fewest 0, so on hand = most).
  void MakeOrder(std::uint8_t lots, std::initializer_list<order_test::Sig> sigs) {
    base_ = std::make_unique<Tjb_chu>(order_test::Hon(1, lots, sigs));
    order_ = std::make_unique<Tsg_chu>(*base_, 0, 17);
  }

  // The line on gathering machines 1..F (fold k on machine k unless columns say otherwise),
  // every machine with the same holders and wear.
  Tal_sg& Build(std::uint8_t holders = 1, std::uint8_t wear = 0) {
    for (int c = 1; c <= 8; ++c) {
      holders_[c] = holders;
      wear_[c] = wear;
    }
    for (int k = 1; k <= 8; ++k)
      if (view_.columns[k] == 0 && k <= order_->Folds) view_.columns[k] = static_cast<std::uint8_t>(k);
    return Rebuild();
  }
  Tal_sg& Rebuild() {
    line_.reset();
    line_ = std::make_unique<Tal_sg>(*order_, view_, holders_, wear_, view_.columns);
    return *line_;
  }

  // One machine cycle at divisor 1.
  void Cycle() {
    line_->SetSpeed(true, 1);
    line_->Step();
  }

  std::vector<std::string> Boxes() const { return boxes_.Texts(); }

  RecordingView view_;
  ColumnTable holders_{};
  ColumnTable wear_{};
  std::unique_ptr<Tjb_chu> base_;
  std::unique_ptr<Tsg_chu> order_;
  std::unique_ptr<Tal_sg> line_;
};

// The first seed from which successive draws Random(n) give the wanted values, in order.
inline std::uint32_t SeedFor(std::initializer_list<std::pair<std::int32_t, std::int32_t>> draws) {
  for (std::uint32_t seed = 0;; ++seed) {
    SeedRandom(seed);
    bool all = true;
    for (const auto& [n, wanted] : draws)
      if (Random(n) != wanted) {
        all = false;
        break;
      }
    if (all) return seed;
  }
}

}  // namespace line_test
