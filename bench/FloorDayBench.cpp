// A whole factory day on the real floor form, headless: sample order 9 (中綴, three signatures,
// two lots) with six robots and an operator (no breaks), at the fastest pacing (one frame in
// six drawn), from the start to the last lot delivered. The ticks are run straight after one
// another, without the loop's sleeps; with and without drawing into the floor's bitmaps.
// Reports the time per day and per tick, and the ticks a day takes.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/SampleFloorDay.h"
#include "base/GameFolder.h"
#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/ProgramFolder.h"
#include "core/Random.h"
#include "factory/FloorDay.h"
#include "factory/forms/Floor.h"
#include "factory/forms/FloorDay.h"
#include "factory/forms/FloorInfo.h"
#include "ui/Application.h"
#include "ui/Clock.h"
#include "ui/Screen.h"

namespace {

class FastestPanels : public NeutralDayPanels {
 public:
  int GameSpeed() override { return day_rules::kFastestSpeed; }
  void SetGameSpeed(int) override {}
};

// One day: opened, started, ticked until every lot is delivered. Returns the ticks run.
std::int64_t PlayDay(bool drawing) {
  SeedRandom(9);
  GameState = {};
  if (!sample_day::OpenSampleDay(*korvat, 9, 6)) return -1;
  TFloorDayRun& run = korvat->Day();
  run.Drawing = drawing;
  run.Tick();         // the pause takes effect
  joho->Close();      // スタート: work starts
  const std::uint64_t first = run.TicksRun;
  while (run.Day().DayState == day_rules::kWorking && run.TicksRun - first < 200000) run.Tick();
  const auto ticks = static_cast<std::int64_t>(run.TicksRun - first);
  if (run.Day().DayState != day_rules::kAllDone) return -1;
  joho->Hide();
  run.Day().DayState = day_rules::kEndedWithoutResults;  // leave without results or boxes
  run.Day().Ended = true;
  run.FormClose();
  return ticks;
}

void Day(benchmark::State& state, bool drawing) {
  if (!korvat || !korvat->HasPictures()) return state.SkipWithError("the sample game folder did not load");
  std::int64_t ticks = 0, days = 0;
  for (auto _ : state) {
    const std::int64_t t = PlayDay(drawing);
    if (t < 0) return state.SkipWithError("the day did not complete");
    ticks += t;
    ++days;
  }
  state.counters["ticks/day"] = static_cast<double>(ticks) / static_cast<double>(days);
  state.counters["per tick"] = benchmark::Counter(static_cast<double>(ticks),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FloorDayDrawn(benchmark::State& state) { Day(state, true); }
void BM_FloorDayRulesOnly(benchmark::State& state) { Day(state, false); }
BENCHMARK(BM_FloorDayDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorDayRulesOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  SetProgramFolder(base::GameFolder(KORVAT_GAME_DIR));
  ui::Application().Initialize(argc, argv);
  ui::Clock::UseVirtual(0);
  ui::Screen().SetSize(1024, 768);
  LoadDataTable(DataCatalogue);
  ui::Application().CreateForm(korvat);
  ui::Application().CreateForm(joho);
  static FastestPanels panels;
  korvat->Day().AttachPanels(panels);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ui::Application().ShutDown();
  return 0;
}
