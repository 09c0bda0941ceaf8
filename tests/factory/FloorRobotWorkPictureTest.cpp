// Robots at work on the floor's real pictures: what their tasks draw into the background, and
// a strip of moments of a working day written to /tmp/korvat-robots-at-work.png to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "core/CoreTest.h"
#include "core/Random.h"
#include "factory/FloorLineView.h"
#include "factory/FloorPicture.h"
#include "factory/FloorRobot.h"
#include "factory/FloorWorkView.h"
#include "factory/Line.h"
#include "factory/OrderTestKit.h"
#include "factory/Orders.h"
#include "factory/Roster.h"
#include "factory/SpriteCompositor.h"
#include "ui/picture/Canvas.h"

namespace {

namespace fs = std::filesystem;
namespace pr = program_rules;

class RobotDay : public RobotDayHooks {
 public:
  void DeliverLot() override {
    // The count is unsigned, so taking one from 0 would wrap to 255 lots.
    if (lots > 0) --lots;
  }
  std::uint8_t LotsLeft() override { return lots; }
  void ShowLots() override {}
  bool Working() override { return true; }
  void CompleteOrder() override { completed = true; }
  void CountPalletSet(std::uint8_t) override {}
  std::uint8_t lots = 2;
  bool completed = false;
};

// Sample order 9 (中綴, three folds on machines 1..3) on the sample pictures, with six robots.
class RobotWorkPictureTest : public core_test::CoreTest {
 protected:
  // Loading happens inside the initialiser list, since work_ needs a finished painter. The body
  // then goes from order to scene to line: the pallet images read the order's bundles on hand, and
  // the line is built on both order and view.
  RobotWorkPictureTest() : work_(painterRef(), tags_, Sprites()) {
    SeedRandom(9);
    base_ = std::make_unique<Tjb_chu>(order_test::Hon(9, 2, {{4, 1, 10, 22}, {4, 1, 10, 22}, {4, 2, 10, 22}}));
    RollSignatureValues(*base_);
    order_ = std::make_unique<Tsg_chu>(*base_, 0, 17);
    scene_.bindingKind = 1;
    scene_.folds = 3;
    scene_.foldColumns = {1, 2, 3};
    scene_.gatherers = 3;
    scene_.holders = {1, 1, 1};
    scene_.MarkFoldMachinesPresent();
    tags_.BindPlaceTags(3, scene_.foldColumns);
    work_.BindColumns(scene_.foldColumns);
    painter_->PaintFloor(false, scene_);
    painter_->BuildPalletImages(3, order_->BundlesOnHand);
    painter_->PaintFloor(true, scene_);
    // Indexed by column number from 1, so entry 0 stays zero. Each of the three columns gets one
    // holder and no wear.
    ColumnTable holders{}, wear{}, cols{};
    for (int c = 1; c <= 3; ++c) {
      holders[c] = 1;
      cols[c] = static_cast<std::uint8_t>(c);
    }
    line_ = std::make_unique<Tal_sg>(*order_, *view_, holders, wear, cols);
    line_->SetSpeed(true, 3);
  }

  // Loads the art and builds what draws it, in order of need: the lists take templates from the
  // loaded art, the painter takes the lists, the view takes the painter. The checks are EXPECT
  // because ASSERT cannot be used in a function that returns a value.
  TFloorPainter& painterRef() {
    fs::copy(fs::path(KORVAT_GAME_DIR) / "data", Data(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    EXPECT_FALSE(LoadDataTable(DataCatalogue));
    EXPECT_TRUE(LoadFloorArt(art_, DataError));
    EXPECT_TRUE(mask_.LoadFromResource("pictures/robomask.bmp"));
    lists_ = std::make_unique<TDrawLists>(art_.layout.Templates);
    painter_ = std::make_unique<TFloorPainter>(art_, tags_, *lists_);
    view_ = std::make_unique<TFloorLineView>(*painter_, tags_);
    rb_ = std::make_unique<TGareg_Rb>(art_.layout.Recipes, art_.robots, art_.parts, mask_);
    return *painter_;
  }
  // Sets the frame numbers and hands out pointers into the fixture, so these records must live as
  // long as work_ uses them.
  CarriedSprites Sprites() {
    finished_.Frames[0] = finished_.Frames[1] = 6;
    for (auto& s : folds_) s.Frames[0] = s.Frames[1] = 5;
    stack_.Frames[0] = 0;
    stack_.Frames[1] = 1;
    for (auto& s : pallets_) {
      s.Frames[0] = 4;
      s.Frames[1] = 3;
    }
    return {&finished_, &folds_, &stack_, &pallets_};
  }

  // The returned reference stays good as more robots are added, since the vector moves only the
  // owning pointers.
  TPatDt& Robot(std::uint8_t kind, int colour, TMemory_Rec memory, std::int32_t x) {
    TGareg_Rec rec{};
    rec.Colour = static_cast<std::uint8_t>(colour);
    rec.AiChip = 1;
    // rb_ is shared by all robots, so the first frames are read right after composing this one,
    // before the next call composes another.
    rb_->ComposeSpriteAt(kind, colour, false);
    std::array<std::int16_t, floor_rules::kPoses> first{};
    for (int e = 0; e < floor_rules::kPoses; ++e) first[static_cast<std::size_t>(e)] = rb_->FirstFrameOf(e);
    robots_.push_back(std::make_unique<TPatDt>(rec, static_cast<std::uint8_t>(robots_.size()), 1, kind, first));
    TPatDt& r = *robots_.back();
    r.Attach(NeutralFloor(), line_.get());
    r.AttachWork(work_, day_);
    TMemory_Rec all[pr::kMemories];
    for (int m = 0; m < pr::kMemories; ++m) all[m] = EmptyMemory(static_cast<std::uint8_t>(m));
    all[0] = memory;
    r.LoadMemories(all);
    r.ResetPosition(x);
    // Comes last because an AI program chooses its first place here, from the memories and
    // position just set.
    r.RestartAuto();
    return r;
  }

  // One running tick, as the floor's loop runs it.
  void Tick() {
    line_->Step();
    ++work_.TickCounter;
    // The phase moves on every third tick: counts 3, 4 and 5 all give 1.
    work_.Phase = static_cast<std::uint8_t>(work_.TickCounter / 3);
    for (auto& r : robots_) r->Area == 0 ? r->StepUpper() : r->StepLower();
  }
  // What moves, queued and drawn into the frame; then the frame restored.
  void Draw() {
    SpriteDraw(finished_, *lists_);
    for (int k = 1; k <= 3; ++k) SpriteDraw(folds_[static_cast<std::size_t>(k)], *lists_);
    SpriteDraw(stack_, *lists_);
    // Places above 20 are station pallets, so a robot carrying from 22 brings pallets_[2]. Place
    // 20 is the stack, which is queued above on its own.
    for (auto& r : robots_)
      r->InsertDrawOrder(*lists_, r->CarriedPlace > 20 ? &pallets_[static_cast<std::size_t>(r->CarriedPlace - 20)] : nullptr);
    std::array<bool, 9> waiting{};
    for (int k = 1; k <= 3; ++k) waiting[static_cast<std::size_t>(k)] = line_->GetSecondMark(static_cast<std::uint8_t>(20 + k));
    painter_->DrawPress(1, line_->AnimToggle());
    painter_->DrawLists(waiting);
  }
  void Erase() { painter_->EraseLists(); }

  TFloorArt art_;
  ui::Bitmap mask_;
  TPlaceTags tags_;
  std::unique_ptr<TDrawLists> lists_;
  std::unique_ptr<TFloorPainter> painter_;
  std::unique_ptr<TFloorLineView> view_;
  std::unique_ptr<TGareg_Rb> rb_;
  TSpriteRec finished_{}, stack_{};
  std::array<TSpriteRec, 9> folds_{}, pallets_{};
  // Must stay declared below the art, painter and sprite records: members are built in declaration
  // order, and its initialiser fills those.
  TFloorWork work_;
  FloorScene scene_;
  RobotDay day_;
  std::unique_ptr<Tjb_chu> base_;
  std::unique_ptr<Tsg_chu> order_;
  std::unique_ptr<Tal_sg> line_;
  std::vector<std::unique_ptr<TPatDt>> robots_;
};

TEST_F(RobotWorkPictureTest, TheCarryOutLiftsTheStackOffItsSpotAndLeavesAnEmptyPallet) {
  line_->LineState = line_rules::kStopped;
  // A carrier lifts only a full pallet of 24; at 23 it would wait. The stopped line adds none of
  // its own.
  for (int i = 0; i < 24; ++i) line_->PutOnStackPallet();
  const ui::TColor stacked = art_.background.Pixel(70, 130);
  ASSERT_NE(stacked, ui::clLime);
  TPatDt& r = Robot(kCarrierRobot, 1, ProgramMemory(pr::kCustomMode, {20}), 72);
  // The tick limit turns a robot that never lifts into a failed check below instead of an endless
  // loop.
  for (int i = 0; i < 2000 && r.CarriedPlace != 20; ++i) Tick();
  EXPECT_EQ(art_.background.Pixel(70, 130), ui::clLime) << "the stack is lifted off the floor";
  for (int i = 0; i < 2000 && line_->Stack.PalletCount != 0; ++i) Tick();
  EXPECT_NE(art_.background.Pixel(70, 150), ui::clLime) << "an empty pallet in its place";
  EXPECT_EQ(art_.background.Pixel(70, 130), ui::clLime);
}

TEST_F(RobotWorkPictureTest, ADayOfSixRobotsAtWorkAsThePlayerSeesIt) {
  Robot(kWorkRobot, 0, ProgramMemory(pr::kAiMode, {1, 2, 3, 4, 5}), 128);
  Robot(kWorkRobot, 1, ProgramMemory(pr::kCustomMode, {3, 4, 5, 1, 2}), 160);
  Robot(kCarrierRobot, 2, ProgramMemory(pr::kAiMode, {20, 21, 22, 23}), 128);
  Robot(kCarrierRobot, 3, ProgramMemory(pr::kCustomMode, {21, 22, 23, 20}), 160);
  Robot(kUniversalRobot, 4, ProgramMemory(pr::kAiMode, {1, 2, 3, 4, 5}), 192);
  // Mixes places of both aisles, so this robot has to keep crossing between them.
  Robot(kUniversalRobot, 5, ProgramMemory(pr::kCustomMode, {1, 21, 3, 22, 2, 23, 20}), 224);
  // Moments: robots on their way, loading, a pallet pushed up, the stack carried out.
  const std::vector<int> moments = {40, 400, 1500, 2300, 3100, 4000};
  const int rows = static_cast<int>(moments.size());
  // Each row is 248 pixels of floor and a 4 pixel black gap, with no gap after the last: 6 * 252 -
  // 4 = 1508.
  ui::Bitmap shot(640, rows * 252 - 4);
  shot.Canvas().Brush().SetColor(ui::clBlack);
  shot.Canvas().FillRect({0, 0, shot.Width(), shot.Height()});
  int n = 0, taken = 0;
  for (int m : moments) {
    // n carries over, so moments count from the start: after 40, only 360 more ticks lead to 400.
    for (; n < m; ++n) Tick();
    Draw();
    // Copied before Erase, which takes the moving sprites out of the frame again.
    shot.Canvas().CopyRect({0, taken * 252, 640, taken * 252 + 248}, art_.frame.Canvas(), {0, 0, 640, 248});
    Erase();
    ++taken;
  }
  std::string error;
  ASSERT_TRUE(shot.SaveToPng(fs::temp_directory_path() / "korvat-robots-at-work.png", &error)) << error;
  for (int i = 0; i < 100000 && !day_.completed; ++i) Tick();
  EXPECT_TRUE(day_.completed);
  // Two lots of 24 bundles.
  EXPECT_EQ(line_->BundlesDone, 48);
}

}  // namespace
