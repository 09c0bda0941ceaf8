/*
 * Checks the pixels of composed robot pictures, first with a tiny drawn sheet, then with the
 * sample art. CutPartsSheet splits a sheet into tiles; from these TGareg_Rb follows a recipe
 * entry, filling the base with the robot's colour, adding the frame tile and, for rentals, the
 * overlay, and cutting the result out with the mask sheet. ComposeSprite and ComposeSpriteAt
 * append to pictures_, so an expected index depends on the calls before it.
 */
#include "factory/SpriteCompositor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "base/FileStore.h"
#include "core/GameState.h"
#include "factory/Roster.h"
#include "mkdata/DataKit.h"
#include "ui/picture/Bitmap.h"
#include "ui/picture/Canvas.h"
#include "ui/picture/ImageList.h"

namespace {

// Lime is not among the eleven RobotColours, so a transparent pixel cannot be mistaken for a
// robot's body.
constexpr ui::TColor kBackdrop = ui::clLime;  // what shows through a transparent pixel

// The picture at index as drawn over the backdrop.
ui::TColor At(const ui::ImageList& list, int index, int x, int y) {
  ui::Bitmap b(32, 32);
  b.Canvas().Brush().SetColor(kBackdrop);
  b.Canvas().FillRect({0, 0, 32, 32});
  list.Draw(b.Canvas(), 0, 0, index);
  return b.Pixel(x, y);
}

// A small parts sheet, nine cells a row, two rows:
//   tile 0  frame: a red pixel at (0, 0);  tile 1  frame: a blue pixel at (1, 0)
//   tile 8  base: a black square outline (8, 8)-(24, 24), white inside
//   tile 17 overlay: a navy 2 x 2 dot at (15, 15)
// The mask sheet's cell 0 is opaque on its left half (x < 16), cell 1 wholly opaque.
class CompositorTest : public ::testing::Test {
 protected:
  CompositorTest() : pictures_(nullptr, 32, 32), parts_(nullptr, 32, 32), sheet_(288, 64), mask_(256, 320) {
    GameState = TGameState{};
    ui::Canvas& s = sheet_.Canvas();
    s.SetPixel(0, 0, ui::clRed);
    s.SetPixel(32 + 1, 0, ui::clBlue);
    // The Clear brush makes Rectangle draw the outline alone and leave the sheet's white inside
    // it. Rectangle excludes its right and bottom edges, so 25 puts the last line at 24. The brush
    // must be Solid again before the dot is filled.
    s.Brush().SetStyle(ui::BrushStyle::Clear);
    s.Pen().SetColor(ui::clBlack);
    s.Rectangle(8 * 32 + 8, 8, 8 * 32 + 25, 25);
    s.Brush().SetStyle(ui::BrushStyle::Solid);
    s.Brush().SetColor(ui::clNavy);
    s.FillRect({8 * 32 + 15, 32 + 15, 8 * 32 + 17, 32 + 17});
    CutPartsSheet(sheet_, parts_);

    // Black means opaque in the mask sheet, and cells left unpainted are transparent. The sheet is
    // eight cells wide against nine in the parts sheet, so tiles in column 8, such as the base and
    // overlay here, have no mask cell.
    ui::Canvas& m = mask_.Canvas();
    m.Brush().SetColor(ui::clBlack);
    m.FillRect({0, 0, 16, 32});
    m.FillRect({32, 0, 64, 32});

    for (auto& r : recipes_) {
      // The values are frame count, first frame tile, base tile, overlay tile, then the x and y
      // offset. ComposeSprite makes one picture from DefaultEntry, here tile 1 with its wholly
      // opaque mask.
      r.Entries[0] = {2, 0, 8, 17, 0, 0};
      r.Entries[2] = {1, 1, 8, 17, 0, 0};
      r.DefaultEntry = 2;
    }
  }
  // The compositor is built on request, so that a test can change recipes_ first.
  TGareg_Rb& Make() {
    rb_ = std::make_unique<TGareg_Rb>(recipes_, pictures_, parts_, mask_);
    return *rb_;
  }

  ui::ImageList pictures_, parts_;
  ui::Bitmap sheet_, mask_;
  TSpriteRecipe recipes_[3] = {};
  std::unique_ptr<TGareg_Rb> rb_;
};

TEST_F(CompositorTest, PartsSheetIsCutRowByRow) {
  EXPECT_EQ(parts_.Count(), 18);
  ui::Bitmap cell;
  parts_.GetBitmap(9 + 8, cell);
  EXPECT_EQ(cell.Pixel(15, 15), ui::clNavy);
}

// Two separate points inside the outline show that the fill spreads. Black and white are the
// awkward colours: one equals the outline, the other the ground being filled.
TEST_F(CompositorTest, BodyInsideTheBaseTakesTheRobotsColour) {
  TGareg_Rb& rb = Make();
  for (int c = 0; c < 11; ++c) {
    const int i = rb.ComposeSprite(0, c, false);
    EXPECT_EQ(i, c);
    EXPECT_EQ(At(pictures_, i, 16, 16), RobotColours[c]) << c;
    EXPECT_EQ(At(pictures_, i, 12, 12), RobotColours[c]) << c;
    EXPECT_EQ(At(pictures_, i, 15, 15), RobotColours[c]) << "no overlay without a rental";
    EXPECT_EQ(At(pictures_, i, 8, 16), ui::clBlack) << "the base's outline";
  }
}

// (4, 16) is opaque but lies left of the outline at x 8, so white there shows that the fill did
// not leak. (16, 16) is inside the outline, yet in the first column that the mask cuts away.
TEST_F(CompositorTest, FillStopsAtTheOutlineAndThePictureIsMasked) {
  recipes_[0].Entries[2].FirstTile = 0;  // opaque on the left half only
  TGareg_Rb& rb = Make();
  const int i = rb.ComposeSprite(0, 1, false);
  EXPECT_EQ(At(pictures_, i, 4, 16), ui::clWhite) << "outside the outline stays white";
  EXPECT_EQ(At(pictures_, i, 0, 0), ui::clRed) << "the frame tile on top";
  EXPECT_EQ(At(pictures_, i, 12, 16), ui::clBlue);
  EXPECT_EQ(At(pictures_, i, 16, 16), kBackdrop) << "the mask's right half is transparent";
  EXPECT_EQ(At(pictures_, i, 20, 20), kBackdrop);
}

// The dot covers 15 and 16 in both directions, so (17, 17) is just beyond it. Red there shows that
// the overlay tile's white ground does not cover the body.
TEST_F(CompositorTest, RentedRobotShowsTheOverlayOverItsColour) {
  TGareg_Rb& rb = Make();
  const int own = rb.ComposeSprite(1, 0, false);
  const int rented = rb.ComposeSprite(1, 0, true);
  EXPECT_EQ(At(pictures_, own, 15, 15), ui::clRed);
  EXPECT_EQ(At(pictures_, rented, 15, 15), ui::clNavy);
  EXPECT_EQ(At(pictures_, rented, 16, 16), ui::clNavy);
  EXPECT_EQ(At(pictures_, rented, 17, 17), ui::clRed);
}

// The offset (3, -2) moves the base's left edge from x 8 to 11, its top from y 8 to 6, and the dot
// from (15, 15) to (18, 13). (9, 16) would be inside an unmoved base, and (16, 16) would be under
// an unmoved dot.
TEST_F(CompositorTest, BaseAndOverlayFollowTheEntrysOffset) {
  recipes_[0].Entries[2] = {1, 1, 8, 17, 3, -2};
  TGareg_Rb& rb = Make();
  const int i = rb.ComposeSprite(0, 2, true);
  EXPECT_EQ(At(pictures_, i, 11, 16), ui::clBlack) << "outline moved 3 right";
  EXPECT_EQ(At(pictures_, i, 20, 6), ui::clBlack) << "and 2 up";
  EXPECT_EQ(At(pictures_, i, 9, 16), ui::clWhite);
  EXPECT_EQ(At(pictures_, i, 18, 13), ui::clNavy) << "the overlay moves with it";
  EXPECT_EQ(At(pictures_, i, 16, 16), ui::clYellow);
}

// Column 8 would start at x 256, just past the right edge of the mask sheet, so the picture comes
// out empty; it must not borrow a cell from another row.
TEST_F(CompositorTest, AFrameTileInColumnEightHasNoMaskAndIsTransparent) {
  recipes_[0].Entries[2] = {1, 8, 8, 17, 0, 0};
  TGareg_Rb& rb = Make();
  const int i = rb.ComposeSprite(0, 0, false);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(At(pictures_, i, x, y), kBackdrop) << x << "," << y;
}

// The three single pictures take 0 to 2, so the six frames of kind 2 start at 3: two for entry 0
// (3 and 4), one for entry 2 (5) and three for entry 14 (6 to 8). Entries without frames add
// nothing. ComposeSpriteAt returns the last index, 8.
TEST_F(CompositorTest, AllFramesInEntryOrderWithTheirFirstIndices) {
  recipes_[2].Entries[14] = {3, 0, 8, 17, 0, 0};
  TGareg_Rb& rb = Make();
  rb.ComposeSprite(0, 0, false);
  rb.ComposeSprite(0, 1, false);
  rb.ComposeSprite(0, 2, false);
  EXPECT_EQ(rb.ComposeSpriteAt(2, 5, false), 3 + 2 + 1 + 3 - 1);
  EXPECT_EQ(pictures_.Count(), 9);
  EXPECT_EQ(rb.FirstFrameOf(0), 3);
  EXPECT_EQ(rb.FirstFrameOf(2), 5);
  EXPECT_EQ(rb.FirstFrameOf(14), 6);
  // Frame j of an entry is tile FirstTile + j: tile 0 marks (0, 0) red, tile 1 (1, 0) blue.
  EXPECT_EQ(At(pictures_, 3, 0, 0), ui::clRed);
  EXPECT_EQ(At(pictures_, 4, 1, 0), ui::clBlue);
  EXPECT_EQ(At(pictures_, 5, 1, 0), ui::clBlue);
  EXPECT_EQ(At(pictures_, 6, 0, 0), ui::clRed);
  EXPECT_EQ(At(pictures_, 7, 1, 0), ui::clBlue);
  EXPECT_EQ(At(pictures_, 6, 10, 10), ui::clPurple);
  EXPECT_EQ(At(pictures_, 8, 10, 10), kBackdrop) << "tile 2's mask cell is empty";
  // The next robot's composition overwrites the table.
  rb.ComposeSpriteAt(0, 0, false);
  // FirstFrameOf describes the latest ComposeSpriteAt call, so its values must be read before
  // another robot is composed.
  EXPECT_EQ(rb.FirstFrameOf(0), 9);
}

// The second argument is the new colour, 8 for teal. The count stays at 2, so indices kept in
// robot records remain valid, and the navy dot in picture 1 shows that its neighbour is untouched.
TEST_F(CompositorTest, RecomposeRedrawsInPlaceWithoutOverlay) {
  TGareg_Rb& rb = Make();
  rb.ComposeSprite(0, 0, true);
  rb.ComposeSprite(0, 3, true);
  rb.RecomposeSprite(0, 8, 0);
  EXPECT_EQ(pictures_.Count(), 2);
  EXPECT_EQ(At(pictures_, 0, 15, 15), ui::clTeal);
  EXPECT_EQ(At(pictures_, 1, 15, 15), ui::clNavy);
}

// ---- The sample art: data-src's recipes, parts sheet and the mask sheet resource. ----

class SampleArtTest : public ::testing::Test {
 protected:
  // The loading is done here because the ASSERT macros return from the function, which a
  // constructor does not allow. A fatal failure also keeps the test body from running.
  void SetUp() override {
    GameState = TGameState{};
    mkdata::Errors errors;
    auto files = mkdata::BuildKit(std::filesystem::path(KORVAT_SOURCE_DIR) / "data-src", errors);
    ASSERT_FALSE(errors.Any()) << errors.List().front();
    auto kojo = std::find_if(files.begin(), files.end(), [](const auto& f) { return f.name == "kojo"; });
    ASSERT_NE(kojo, files.end());
    // The recipes are copied as raw bytes, so the layout of TSpriteRecipe must match what the data
    // kit writes.
    std::memcpy(recipes_, kojo->bytes.data() + kSpriteRecipesAt, sizeof recipes_);

    auto bytes = base::ReadAll(std::filesystem::path(KORVAT_SOURCE_DIR) / "data-src/pictures/roboto.bmp");
    ASSERT_TRUE(bytes);
    ui::Bitmap sheet;
    std::string error;
    ASSERT_TRUE(sheet.LoadFromMemory(bytes->data(), bytes->size(), &error)) << error;
    CutPartsSheet(sheet, parts_);
    ASSERT_TRUE(mask_.LoadFromResource("pictures/robomask.bmp", &error)) << error;
    ASSERT_EQ(mask_.Width(), 256);
    ASSERT_EQ(mask_.Height(), 320);
    rb_ = std::make_unique<TGareg_Rb>(recipes_, pictures_, parts_, mask_);
  }

  TSpriteRecipe recipes_[3] = {};
  ui::ImageList pictures_{nullptr, 32, 32}, parts_{nullptr, 32, 32};
  ui::Bitmap mask_;
  std::unique_ptr<TGareg_Rb> rb_;
};

// The art draws nothing in the robots' colours themselves (no pure white, black, red...), so
// every pixel of the colour is body that the fill reached; an arm may hide the centre itself.
TEST_F(SampleArtTest, EveryFrameOfEveryKindShowsItsColouredBody) {
  for (int kind = 0; kind < 3; ++kind)
    for (int c = 0; c < 11; ++c) {
      // Clearing restarts the indices at 0, so the loop below sees only this kind and colour.
      pictures_.Clear();
      rb_->ComposeSpriteAt(kind, c, false);
      for (int i = 0; i < pictures_.Count(); ++i) {
        ui::Bitmap b(32, 32);
        b.Canvas().Brush().SetColor(kBackdrop);
        b.Canvas().FillRect({0, 0, 32, 32});
        pictures_.Draw(b.Canvas(), 0, 0, i);
        int body = 0;
        for (int y = 0; y < 32; ++y)
          for (int x = 0; x < 32; ++x) body += b.Pixel(x, y) == RobotColours[c];
        ASSERT_GE(body, 12) << "kind " << kind << " colour " << c << " picture " << i;
      }
    }
}

TEST_F(SampleArtTest, TheRobotsCornersAreTransparentAndRentalsLookDifferent) {
  for (int kind = 0; kind < 3; ++kind) {
    const int own = rb_->ComposeSprite(kind, 0, false);
    const int rented = rb_->ComposeSprite(kind, 0, true);
    EXPECT_EQ(At(pictures_, own, 0, 31), kBackdrop) << kind;
    EXPECT_EQ(At(pictures_, own, 31, 0), kBackdrop) << kind;
    // Both pictures have the same kind and colour, so the rental flag alone must account for more
    // than ten differing pixels.
    int differ = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) differ += At(pictures_, own, x, y) != At(pictures_, rented, x, y);
    EXPECT_GT(differ, 10) << kind;
  }
}

TEST_F(SampleArtTest, SheetOfEveryKindInEveryColourWalkingAndCarrying) {
  // Rows: kind by colour. Columns: walking down, up, left, right (four frames each), moving
  // with a load down, up, left, right (two each), then the rented robot's standing picture.
  constexpr int kColumns = 16 + 8 + 1, kScale = 2, kGap = 4;
  // A cell takes (32 + 4) * 2 = 72 pixels, so 25 columns make 1800 and the 33 rows, 3 kinds by 11
  // colours, make 2376. The test checks only that the PNG can be saved; the drawing is meant to be
  // looked at.
  ui::Bitmap sheet(kColumns * (32 + kGap) * kScale, 33 * (32 + kGap) * kScale);
  sheet.Canvas().Brush().SetColor(ui::RGB(200, 214, 200));
  sheet.Canvas().FillRect({0, 0, sheet.Width(), sheet.Height()});
  ui::Bitmap cell(32, 32);
  int row = 0;
  for (int kind = 0; kind < 3; ++kind)
    for (int c = 0; c < 11; ++c, ++row) {
      pictures_.Clear();
      rb_->ComposeSpriteAt(kind, c, false);
      int column = 0;
      auto put = [&](int index) {
        // cell is reused, so without repainting, the previous picture would show through the
        // transparent pixels of the next.
        cell.Canvas().Brush().SetColor(ui::RGB(200, 214, 200));
        cell.Canvas().FillRect({0, 0, 32, 32});
        pictures_.Draw(cell.Canvas(), 0, 0, index);
        const int x = column * (32 + kGap) * kScale, y = row * (32 + kGap) * kScale;
        sheet.Canvas().CopyRect({x, y, x + 32 * kScale, y + 32 * kScale}, cell.Canvas(), {0, 0, 32, 32});
        ++column;
      };
      for (int e = 0; e < 8; ++e)
        for (int j = 0; j < recipes_[kind].Entries[e].FrameCount; ++j) put(rb_->FirstFrameOf(e) + j);
      // Setting the column outright keeps the rental in the last one even if the recipes give
      // fewer than 24 frames.
      column = kColumns - 1;
      put(rb_->ComposeSprite(kind, c, true));
    }
  const auto path = std::filesystem::temp_directory_path() / "korvat-robot-sprites.png";
  std::string error;
  ASSERT_TRUE(sheet.SaveToPng(path, &error)) << error;
  std::printf("robot sprite sheet: %s\n", path.string().c_str());
}

}  // namespace
