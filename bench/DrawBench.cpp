// Drawing the factory floor: one drawn frame as the floor composes it, and the prologue's
// scroll over the title. Run on Qt's offscreen screen, so every figure is CPU work.
//
// A floor frame: the six robot sprites are erased (restored from the background) and drawn
// again a little further on, keyed on white; two station lamps are flood-filled in a new
// colour; the frame is copied to the floor form and the screen is brought up to date. Each
// part is reported as its own counter (µs per frame) beside the whole. CPU figures are the
// process's: Qt may hand part of a picture's conversion to threads of its own.
#include <benchmark/benchmark.h>

#include <ctime>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "ui/Application.h"
#include "ui/picture/Bitmap.h"
#include "ui/picture/Canvas.h"
#include "ui/picture/ImageList.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/Image.h"
#include "ui/Screen.h"
#include "ui/Strings.h"

namespace {

constexpr int kFloorWidth = 640, kFloorHeight = 248;
constexpr int kSprites = 6, kSpriteSize = 32;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void StartApplication() {
  static bool started = false;
  if (started) return;
  started = true;
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "korvat-bench";
  static char* argv[] = {name, nullptr};
  ui::Application().Initialize(argc, argv);
}

// A floor of the look the real one has: lime ground, a silver wall, black machine frames,
// the conveyor band and eight stations with two lamps each (black rings round grey).
void PaintBackground(ui::Bitmap& b) {
  ui::Canvas& c = b.Canvas();
  c.Brush().SetColor(ui::clLime);
  c.FillRect({0, 0, kFloorWidth, kFloorHeight});
  c.Brush().SetColor(ui::clSilver);
  c.FillRect({50, 0, kFloorWidth, 72});
  c.Pen().SetColor(ui::clBlack);
  c.MoveTo(0, 106);
  c.LineTo(50, 72);
  c.LineTo(kFloorWidth, 72);
  c.Brush().SetColor(ui::RGB(96, 64, 32));
  c.FillRect({0, 192, kFloorWidth, 208});
  for (int i = 0; i < 3; ++i) {
    c.Pen().SetWidth(4);
    c.Brush().SetColor(ui::RGB(0, 64, 128));
    c.Rectangle(160 + 200 * i, 0, 260 + 200 * i, 40);
  }
  c.Pen().SetWidth(1);
  for (int col = 1; col <= 8; ++col) {
    c.Brush().SetColor(ui::clGray);
    c.Rectangle(48 * col + 148, 62, 48 * col + 160, 78);
    c.Rectangle(48 * col + 172, 62, 48 * col + 184, 78);
  }
}

// A robot: a white (transparent) square with a body, a head and two feet.
void PaintSprite(ui::Bitmap& b, int i) {
  b.SetSize(kSpriteSize, kSpriteSize);
  ui::Canvas& c = b.Canvas();
  c.Brush().SetColor(ui::clWhite);
  c.FillRect({0, 0, kSpriteSize, kSpriteSize});
  c.Pen().SetColor(ui::clBlack);
  c.Brush().SetColor(ui::RGB(40 * i, 128, 255 - 30 * i));
  c.Ellipse(8, 2, 24, 14);
  c.Rectangle(6, 12, 26, 26);
  c.Brush().SetColor(ui::clGray);
  c.Rectangle(7, 26, 14, 31);
  c.Rectangle(18, 26, 25, 31);
  b.SetTransparentColor(ui::clWhite);
  b.SetTransparent(true);
}

class FloorForm : public ui::Form {
 public:
  FloorForm() {
    SetBorderStyle(ui::BorderStyle::Single);
    SetCaption("製本");
    SetClientWidth(kFloorWidth);
    SetClientHeight(kFloorHeight + 200);
    SetBounds(100, 40, Width(), Height());
  }
};

class Floor {
 public:
  Floor() {
    StartApplication();
    background_.SetSize(kFloorWidth, kFloorHeight);
    PaintBackground(background_);
    frame_.Assign(background_);
    for (int i = 0; i < kSprites; ++i) {
      PaintSprite(sprites_[i], i);
      list_.AddMasked(sprites_[i], ui::clWhite);
      x_[i] = 40 + 96 * i;
      y_[i] = 100 + 16 * (i % 5);
    }
    form_ = std::make_unique<FloorForm>();
    form_->Show();
    Present();
    ui::Application().ProcessMessages();
  }

  void Erase() {
    for (int i = 0; i < kSprites; ++i) {
      const ui::Rect r{x_[i], y_[i], x_[i] + kSpriteSize, y_[i] + kSpriteSize};
      frame_.Canvas().CopyRect(r, background_.Canvas(), r);
    }
  }
  void Move() {
    for (int i = 0; i < kSprites; ++i) {
      x_[i] += 1 + i % 2;
      if (x_[i] > kFloorWidth - kSpriteSize) x_[i] = 0;
    }
  }
  void Draw() {
    for (int i = 0; i < kSprites; ++i) frame_.Canvas().Draw(x_[i], y_[i], sprites_[i]);
  }
  // The same robots out of an image list with its masks, as the floor keeps its robots.
  void DrawListed() {
    for (int i = 0; i < kSprites; ++i) list_.Draw(frame_.Canvas(), x_[i], y_[i], i);
  }
  void FillLamps() {
    lit_ = !lit_;
    ui::Canvas& c = frame_.Canvas();
    c.Brush().SetColor(lit_ ? ui::clRed : ui::clLime);
    c.FloodFill(48 * 3 + 154, 70, ui::clBlack, ui::FillStyle::Border);
    c.Brush().SetColor(lit_ ? ui::clYellow : ui::clGray);
    c.FloodFill(48 * 3 + 178, 70, ui::clBlack, ui::FillStyle::Border);
  }
  // The frame's floor rectangle onto the form, and the screen brought up to date.
  void Present() {
    const ui::Rect floor{0, 0, kFloorWidth, kFloorHeight};
    form_->Canvas().CopyRect(floor, frame_.Canvas(), floor);
    ui::Application().ProcessMessages();
  }
  ui::Form& Form() { return *form_; }

 private:
  ui::Bitmap background_, frame_;
  std::array<ui::Bitmap, kSprites> sprites_;
  ui::ImageList list_{nullptr, kSpriteSize, kSpriteSize};
  std::array<int, kSprites> x_{}, y_{};
  bool lit_ = false;
  std::unique_ptr<FloorForm> form_;
};

// Made once and never freed: the application outlives every benchmark.
Floor& TheFloor() {
  static Floor* floor = new Floor;
  return *floor;
}

void BM_FloorFrame(benchmark::State& state) {
  Floor& floor = TheFloor();
  for (auto _ : state) {
    floor.Erase();
    floor.Move();
    floor.Draw();
    floor.FillLamps();
    floor.Present();
  }
}
BENCHMARK(BM_FloorFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The same frames with the whole form invalidated after each copy to it: every frame then
// repaints the whole form, not only what changed.
void BM_FloorFrameInvalidated(benchmark::State& state) {
  Floor& floor = TheFloor();
  for (auto _ : state) {
    floor.Erase();
    floor.Move();
    floor.Draw();
    floor.FillLamps();
    floor.Form().Invalidate();
    floor.Present();
  }
}
BENCHMARK(BM_FloorFrameInvalidated)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The same frames with each part timed (the timers cost a little themselves).
void BM_FloorFrameParts(benchmark::State& state) {
  Floor& floor = TheFloor();
  double erase = 0, draw = 0, lamps = 0, present = 0;
  for (auto _ : state) {
    const double t0 = CpuSeconds();
    floor.Erase();
    floor.Move();
    const double t1 = CpuSeconds();
    floor.Draw();
    const double t2 = CpuSeconds();
    floor.FillLamps();
    const double t3 = CpuSeconds();
    floor.Present();
    const double t4 = CpuSeconds();
    erase += t1 - t0;
    draw += t2 - t1;
    lamps += t3 - t2;
    present += t4 - t3;
  }
  const auto perFrameUs = [&](double s) { return benchmark::Counter(s * 1e6 / static_cast<double>(state.iterations())); };
  state.counters["erase6_us"] = perFrameUs(erase);
  state.counters["draw6_us"] = perFrameUs(draw);
  state.counters["lamps2_us"] = perFrameUs(lamps);
  state.counters["present_us"] = perFrameUs(present);
}
BENCHMARK(BM_FloorFrameParts)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The parts on their own.
void BM_EraseSixSprites(benchmark::State& state) {
  Floor& floor = TheFloor();
  for (auto _ : state) floor.Erase();
}
BENCHMARK(BM_EraseSixSprites)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_DrawSixKeyedSprites(benchmark::State& state) {
  Floor& floor = TheFloor();
  for (auto _ : state) {
    floor.Move();
    floor.Draw();
  }
}
BENCHMARK(BM_DrawSixKeyedSprites)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_DrawSixListedSprites(benchmark::State& state) {
  Floor& floor = TheFloor();
  for (auto _ : state) {
    floor.Move();
    floor.DrawListed();
  }
}
BENCHMARK(BM_DrawSixListedSprites)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

void BM_FloodFillTwoLamps(benchmark::State& state) {
  Floor& floor = TheFloor();
  for (auto _ : state) floor.FillLamps();
}
BENCHMARK(BM_FloodFillTwoLamps)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The frame copied to the form again with nothing changed in it.
void BM_PresentUnchanged(benchmark::State& state) {
  Floor& floor = TheFloor();
  floor.Present();
  for (auto _ : state) floor.Present();
}
BENCHMARK(BM_PresentUnchanged)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The whole form painted again (as when something above it went away), nothing drawn on it.
void BM_RepaintWholeForm(benchmark::State& state) {
  Floor& floor = TheFloor();
  for (auto _ : state) {
    floor.Form().Invalidate();
    ui::Application().ProcessMessages();
  }
}
BENCHMARK(BM_RepaintWholeForm)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

// The prologue's scroll: a small black stay-on-top form whose memo moves up a pixel a frame,
// above the title form and its 640 x 480 picture.
class Prologue {
 public:
  Prologue() {
    StartApplication();
    for (ui::Form* f : ui::Screen().Forms()) f->Hide();
    title_ = std::make_unique<ui::Form>();
    title_->SetBorderStyle(ui::BorderStyle::Single);
    title_->SetColor(ui::clBlack);
    title_->SetClientWidth(640);
    title_->SetClientHeight(480);
    title_->SetBounds(190, 120, title_->Width(), title_->Height());
    auto* image = new ui::Image(title_.get());
    image->SetBounds(0, 0, 640, 480);
    ui::Bitmap picture(640, 480);
    for (int y = 0; y < 480; ++y) {
      std::uint8_t* row = picture.ScanLine(y);
      for (int x = 0; x < 640; ++x) {
        row[3 * x] = static_cast<std::uint8_t>(x * 3 + y);
        row[3 * x + 1] = static_cast<std::uint8_t>(y * 2);
        row[3 * x + 2] = static_cast<std::uint8_t>(x ^ y);
      }
    }
    image->Picture().Assign(picture);
    title_->Show();

    prologue_ = std::make_unique<ui::Form>();
    prologue_->SetBorderStyle(ui::BorderStyle::Single);
    prologue_->SetFormStyle(ui::FormStyle::StayOnTop);
    prologue_->SetCaption("プロローグ");
    prologue_->SetColor(ui::clBlack);
    prologue_->SetClientWidth(280);
    prologue_->SetClientHeight(171);
    prologue_->SetBounds(372, 284, prologue_->Width(), prologue_->Height());
    memo_ = new ui::Memo(prologue_.get());
    memo_->SetBounds(16, 177, 249, 420);
    memo_->SetReadOnly(true);
    memo_->SetBorderStyle(ui::BorderStyle::None);
    memo_->SetWordWrap(false);
    memo_->SetColor(ui::clBlack);
    memo_->Font().SetColor(ui::clLime);
    memo_->Font().SetBold(true);
    memo_->Font().SetHeight(16);
    for (int i = 0; i < 21; ++i) memo_->Lines().Add(i % 4 == 3 ? "" : "ロボットを雇う費用は、今や人を");
    prologue_->Show();
    ui::Application().ProcessMessages();
  }

  void Step() {
    int top = memo_->Top() - 1;
    if (top < -memo_->Height()) top = 177;
    memo_->SetTop(top);
    ui::Application().ProcessMessages();
  }

 private:
  std::unique_ptr<ui::Form> title_, prologue_;
  ui::Memo* memo_ = nullptr;
};

void BM_PrologueScrollFrame(benchmark::State& state) {
  static Prologue* prologue = new Prologue;
  for (auto _ : state) prologue->Step();
}
BENCHMARK(BM_PrologueScrollFrame)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
