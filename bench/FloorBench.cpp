// One drawn tick of the real factory floor, with the sample game's pictures: six robots and
// three carried things queued in depth order, the selected robot's marks, two lamps lit, the
// frame composed and then restored from the background. Reports each part and the whole
// (presenting the frame to the screen belongs to the form and is not counted here).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "base/GameFolder.h"
#include "core/DataLayer.h"
#include "core/ProgramFolder.h"
#include "factory/FloorPicture.h"
#include "factory/SpriteCompositor.h"

namespace {

// Times the floor painter's work with loaded pictures: composing a tick, erasing it, painting two
// lamps, and all of these together. One shared fixture loads the art, paints the floor and keeps
// the draw lists, the painter and the robot sprites. A tick goes through Queue, then DrawLists,
// then EraseLists, and the next tick relies on that erase having run. When loading fails, the
// painter stays null, so each benchmark tests ok before using it.
struct Floor {
  Floor() {
    SetProgramFolder(base::GameFolder(KORVAT_GAME_DIR));
    LoadDataTable(DataCatalogue);
    // The mask is tried only when the floor art has loaded; either failure leaves ok false and the
    // three pointers below null.
    ok = LoadFloorArt(art, DataError) && mask.LoadFromResource("pictures/robomask.bmp");
    if (!ok) return;
    lists = std::make_unique<TDrawLists>(art.layout.Templates);
    painter = std::make_unique<TFloorPainter>(art, tags, *lists);
    rb = std::make_unique<TGareg_Rb>(art.layout.Recipes, art.robots, art.parts, mask);
    for (int r = 0; r < 6; ++r) rb->ComposeSpriteAt(r % 3, r, r == 5);
    FloorScene scene;
    scene.bindingKind = 2;
    scene.folds = 8;
    scene.foldColumns = {1, 2, 3, 4, 5, 6, 7, 8};
    scene.gatherers = 8;
    scene.holders = {1, 1, 2, 0, 1, 2, 0, 1};
    scene.MarkFoldMachinesPresent();
    // The fold columns must be filled in by now, since the tags are bound from the scene's own
    // table.
    tags.BindPlaceTags(8, scene.foldColumns);
    painter->PaintFloor(false, scene);
    painter->BuildPalletImages(8, {0, 24, 20, 16, 12, 8, 6, 4, 2});
    painter->PaintFloor(true, scene);
    painter->EraseLists();
  }
  void Queue(int tick) {
    for (int r = 0; r < 6; ++r) {
      // Robots start 90 pixels apart, move two per tick and wrap within 40 to 599: robot 5 is at
      // 490 on tick 0 and at 530 on tick 300.
      const int x = 40 + (tick * 2 + 90 * r) % 560;
      // Each robot has its own block of twelve numbers from 100, and tick % 4 steps through the
      // first four: robot 5 on tick 3 gives 163.
      lists->AddSortedObject(x, r % 2 ? 172 : 92, 100 + 12 * r + tick % 4);
    }
    lists->AddSortedObject(300, 90, 5);
    lists->AddSortedObject(200, 156, 3);
    lists->AddSortedObject(64, 112, 0);
    painter->MarkPlace(3);
    painter->MarkCorners(tags.Tag(21).MarkRect, 11);
  }

  // Members are destroyed in reverse order, so the painter and the compositor go before the art,
  // mask, tags and lists they were built from.
  TFloorArt art;
  ui::Bitmap mask;
  TPlaceTags tags;
  std::unique_ptr<TDrawLists> lists;
  std::unique_ptr<TFloorPainter> painter;
  std::unique_ptr<TGareg_Rb> rb;
  std::array<bool, 9> waiting{false, false, true, false, false, false, false, false, false};
  bool ok = false;
};

// Built on the first call, which each benchmark makes before its loop, so loading is not timed.
Floor& TheFloor() {
  static Floor floor;
  return floor;
}

void BM_FloorCompose(benchmark::State& state) {
  Floor& f = TheFloor();
  if (!f.ok) return state.SkipWithError("the sample game folder's pictures did not load");
  int tick = 0;
  for (auto _ : state) {
    f.Queue(tick++);
    f.painter->DrawLists(f.waiting);
    // The erase is left out of the time but still has to run, or the next tick would be drawn over
    // this one.
    state.PauseTiming();
    f.painter->EraseLists();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FloorCompose);

void BM_FloorErase(benchmark::State& state) {
  Floor& f = TheFloor();
  if (!f.ok) return state.SkipWithError("the sample game folder's pictures did not load");
  int tick = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.Queue(tick++);
    f.painter->DrawLists(f.waiting);
    state.ResumeTiming();
    f.painter->EraseLists();
  }
}
BENCHMARK(BM_FloorErase);

void BM_FloorTwoLamps(benchmark::State& state) {
  Floor& f = TheFloor();
  if (!f.ok) return state.SkipWithError("the sample game folder's pictures did not load");
  int n = 0;
  for (auto _ : state) {
    // The colour alternates, red first, so that each pass really changes both lamps.
    const ui::TColor c = (n++ % 2) ? ui::clYellow : ui::clRed;
    f.painter->PaintJamLamp(3, c);
    f.painter->PaintStockLamp(5, c);
  }
}
BENCHMARK(BM_FloorTwoLamps);

// Nothing is paused here, so queueing counts too, unlike in the erase benchmark.
void BM_FloorWholeTick(benchmark::State& state) {
  Floor& f = TheFloor();
  if (!f.ok) return state.SkipWithError("the sample game folder's pictures did not load");
  int tick = 0;
  for (auto _ : state) {
    f.Queue(tick);
    f.painter->PaintJamLamp(3, tick % 2 ? ui::clYellow : ui::clRed);
    f.painter->PaintStockLamp(5, tick % 2 ? ui::clYellow : ui::clBlue);
    f.painter->DrawLists(f.waiting);
    f.painter->EraseLists();
    ++tick;
  }
}
BENCHMARK(BM_FloorWholeTick);

}  // namespace

BENCHMARK_MAIN();
