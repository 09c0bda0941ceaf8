// The machine line through one factory day: 8:10 to 17:00 at the fastest pace (one cycle a
// tick), eight folds on worn machines so that jams, stops and start-ups happen, and robots that
// serve every place at once. Reports the time per machine cycle.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/Random.h"
#include "factory/Line.h"
#include "factory/LineView.h"
#include "factory/OrderRules.h"
#include "factory/Orders.h"

namespace {

// The floor's part of the work costs nothing here.
class QuietView : public LineView {
 public:
  std::int32_t PlaceUpperX(std::uint8_t place) override { return 100 + 48 * (place % 20); }
  std::int32_t PlaceLowerX(std::uint8_t place) override { return 100 + 48 * (place % 20); }
  ui::TColor UnlitLampColour() override { return ui::clGray; }
  void PaintStatusLamp(ui::TColor) override {}
  void PaintStockLamp(std::uint8_t, ui::TColor) override {}
  void PaintJamLamp(std::uint8_t, ui::TColor) override {}
  void RaiseGauge(std::uint8_t, std::int32_t) override {}
  void LowerGauge(std::uint8_t, std::int32_t, std::int32_t) override {}
  void AddOutputBundle(std::uint8_t) override {}
  void RemoveOutputBundle(std::uint8_t) override {}
  void AddStackBundle(std::uint8_t) override {}
  void RemovePalletBundle(std::uint8_t, std::uint8_t, std::uint8_t) override {}
  void ShowEmptyPallet(std::uint8_t, std::uint8_t) override {}
  void ShowFullPallet(std::uint8_t, std::uint8_t) override {}
  void CountLoadedBundle(std::uint8_t) override {}
  void ShowRemaining(std::uint8_t, std::int32_t, std::int32_t) override {}
};

dt_hon EightFolds() {
  dt_hon h;
  h.Id = 1;
  h.Title = "bench";
  h.Kind = 1;
  h.Fee = 100;
  h.Lots = 60;
  h.Folds = 8;
  for (int i = 1; i <= 8; ++i) h.Signatures[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(1 + i % 5), 2, 0, 12};
  h.DeadlineHour = 17;
  return h;
}

// What six quick robots would do in a tick: keep every station loaded and its pallet full,
// stack the output, carry the full stack-up pallet out and press the switch.
void Serve(Tal_sg& line) {
  for (std::uint8_t k = 1; k <= line.Folds(); ++k) {
    const auto station = static_cast<std::uint8_t>(k + 2);
    if (!line.HasRoom(station)) continue;
    if (line.GetPalletCount(station) == 0) line.ResetPlace(static_cast<std::uint8_t>(k + 20));
    line.TakeFromPallet(station);
    line.LoadStation(station);
  }
  if (line.CanTakeFromOutput()) {
    line.TakeFromOutput();
    line.PutOnStackPallet();
  }
  if (line.GetPalletCount(1) == 24) line.ResetPlace(20);
  if (line.IsReadyForRestart()) line.AdvanceState();
}

void BM_LineFactoryDay(benchmark::State& state) {
  const Tjb_chu base(EightFolds());
  const Tsg_chu order(base, 0, 17);
  ColumnTable holders{}, wear{}, columns{};
  for (int c = 1; c <= 8; ++c) {
    holders[c] = static_cast<std::uint8_t>(c % 3);
    wear[c] = 9;
    columns[c] = static_cast<std::uint8_t>(c);
  }
  const int ticks = order_rules::TicksAvailable({17, 0});
  QuietView view;
  SeedRandom(20240601);
  std::int64_t cycles = 0;
  for (auto _ : state) {
    Tal_sg line(order, view, holders, wear, columns);
    line.SetSpeed(true, 1);
    for (int t = 0; t < ticks; ++t) {
      line.Step();
      if (line.CycleDone != 0) ++cycles;
      line.AnimToggle();
      Serve(line);
    }
    benchmark::DoNotOptimize(line.BundlesDone);
  }
  state.SetItemsProcessed(cycles);
  state.counters["cycles_per_day"] = benchmark::Counter(static_cast<double>(cycles) / static_cast<double>(state.iterations()));
  state.counters["time_per_cycle"] =
      benchmark::Counter(static_cast<double>(cycles), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LineFactoryDay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
