// Loading the floor's pictures and data file 1: the sample folder loads whole; a file the
// game cannot draw from is a data error, whoever made it.
#include "factory/FloorPicture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "core/CoreTest.h"
#include "factory/SpriteCompositor.h"
#include "ui/picture/Canvas.h"

namespace {

namespace fs = std::filesystem;
using core_test::Bytes;

// Works on a private copy of the sample data folder, so a test may overwrite or delete files in
// it. layout_ keeps the valid layout as read, for tests to copy, change and write back.
class FloorArtTest : public core_test::CoreTest {
 protected:
  FloorArtTest() {
    fs::copy(fs::path(KORVAT_GAME_DIR) / "data", Data(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    EXPECT_FALSE(LoadDataTable(DataCatalogue));
    layout_ = ReadLayout();
  }
  // The layout file is a plain memory image of TFloorLayout, so its size must match the struct
  // exactly.
  TFloorLayout ReadLayout() {
    TFloorLayout l{};
    const Bytes b = Read(Data() / "kojo");
    EXPECT_EQ(b.size(), sizeof l);
    // EXPECT_EQ above does not stop the test, so the smaller size is used to keep the copy inside
    // both the buffer and the struct when they differ.
    std::memcpy(&l, b.data(), std::min(b.size(), sizeof l));
    return l;
  }
  void WriteLayout(const TFloorLayout& l) {
    Bytes b(sizeof l);
    std::memcpy(b.data(), &l, sizeof l);
    Write(Data() / "kojo", b);
  }
  // A plain bitmap of the size, written as data/<name>.
  void WriteSheet(const char* name, int w, int h) {
    ui::Bitmap b(w, h);
    // An ASSERT in a helper leaves just the helper; the calling test runs on with the failure
    // recorded.
    ASSERT_TRUE(b.SaveToFile(Data() / name));
  }
  bool Load() { return LoadFloorArt(art_, DataError); }

  TFloorLayout layout_{};
  TFloorArt art_;
};

TEST_F(FloorArtTest, TheSampleFolderLoadsWholeUnderItsOwnNames) {
  ASSERT_TRUE(Load());
  EXPECT_TRUE(boxes_.Texts().empty());
  EXPECT_EQ(DataError, 0);
  EXPECT_EQ(art_.tiles.Count(), kFloorTiles);
  // A parts sheet of 288 x 320 px holds 9 x 10 cells of 32 px, which gives the 90.
  EXPECT_EQ(art_.parts.Count(), 90);
  EXPECT_EQ(art_.object.Width(), 256);
  // Nothing was renamed, not even for a moment that a crash could make last.
  EXPECT_TRUE(fs::exists(Data() / "object"));
  EXPECT_TRUE(fs::exists(Data() / "roboto"));
  EXPECT_FALSE(fs::exists(Data() / "object.bmp"));
  EXPECT_FALSE(fs::exists(Data() / "roboto.bmp"));
  // The layout is the sample's: template 0 is the 3 x 3 full stack-up pallet.
  EXPECT_EQ(art_.layout.Templates[0].Width, 3);
  EXPECT_EQ(art_.layout.Templates[0].Height, 3);
}

TEST_F(FloorArtTest, TilesAreCutAtTheirOriginsWithWhiteTransparent) {
  ASSERT_TRUE(Load());
  for (int t : {2, 16, 22, 46}) {
    const TTileOrigin o = art_.layout.Tiles[t];
    ui::Bitmap b(16, 16);
    // Lime shows through wherever the tile is transparent. A white sheet pixel must leave the lime
    // in place and any other colour must replace it, so the loop below checks both the cut
    // position and the transparency.
    b.Canvas().Brush().SetColor(ui::clLime);
    b.Canvas().FillRect({0, 0, 16, 16});
    art_.tiles.Draw(b.Canvas(), 0, 0, t);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const ui::TColor sheet = art_.object.Pixel(o.X + x, o.Y + y);
        ASSERT_EQ(b.Pixel(x, y), sheet == ui::clWhite ? ui::clLime : sheet) << t << " " << x << "," << y;
      }
  }
}

// One way to break a layout. The change is applied to a copy of the valid layout, so a refusal can
// be put down to that change alone.
struct BadFloor {
  const char* name;
  std::function<void(TFloorLayout&)> change;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures;
// without it the parameter would be shown as raw bytes.
void PrintTo(const BadFloor& c, std::ostream* os) { *os << c.name; }

class FloorArtRefuses : public FloorArtTest, public ::testing::WithParamInterface<BadFloor> {};

// The changed layout goes through the file and the normal loader, so the test covers reading as
// well as checking. A refusal must set the flag, show exactly one box and leave no tiles behind in
// the art.
TEST_P(FloorArtRefuses, AsADataErrorWithTheReadErrorBox) {
  TFloorLayout l = layout_;
  GetParam().change(l);
  WriteLayout(l);
  EXPECT_FALSE(Load());
  EXPECT_EQ(DataError, 1);
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{kMsgReadError});
  EXPECT_FALSE(art_.loaded);
  EXPECT_EQ(art_.tiles.Count(), 0);
}

// Most values sit just past a limit. A tile at X = 241 would end at 257 on a sheet 256 px wide;
// BaseTile 90 is one past the last of the 90 parts; frames from 87 on would run to 90. Default
// entry 14 exists but has no frames, while 15 is outside the table. The lambda at the end supplies
// the test names, which GoogleTest wants unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloorArtRefuses,
    ::testing::Values(
        BadFloor{"TileRightOfTheSheet", [](TFloorLayout& l) { l.Tiles[70].X = 241; }},
        BadFloor{"TileBelowTheSheet", [](TFloorLayout& l) { l.Tiles[3].Y = 310; }},
        BadFloor{"TileLeftOfTheSheet", [](TFloorLayout& l) { l.Tiles[0].X = -1; }},
        BadFloor{"TemplateOfThirteenTiles", [](TFloorLayout& l) { l.Templates[5] = {{}, 13, 1}; }},
        BadFloor{"TemplateFourByFour", [](TFloorLayout& l) { l.Templates[38] = {{}, 4, 4}; }},
        BadFloor{"TemplateNamingTile71", [](TFloorLayout& l) { l.Templates[0].Tiles[8] = 71; }},
        BadFloor{"BaseTilePastThePartsSheet", [](TFloorLayout& l) { l.Recipes[0].Entries[0].BaseTile = 90; }},
        BadFloor{"OverlayTilePastThePartsSheet", [](TFloorLayout& l) { l.Recipes[2].Entries[3].OverlayTile = 200; }},
        BadFloor{"FrameTileWithoutMask", [](TFloorLayout& l) { l.Recipes[1].Entries[0].FirstTile = 8; }},
        BadFloor{"FrameTilesRunningPastTheSheet",
                 [](TFloorLayout& l) { l.Recipes[1].Entries[0] = {4, 87, 44, 62, 0, 0}; }},
        BadFloor{"DefaultEntryWithoutFrames", [](TFloorLayout& l) { l.Recipes[0].DefaultEntry = 14; }},
        BadFloor{"DefaultEntryPastTheTable", [](TFloorLayout& l) { l.Recipes[0].DefaultEntry = 15; }},
        BadFloor{"FortyOneFramesAKind",
                 [](TFloorLayout& l) { l.Recipes[2].Entries[14] = {12, 0, 80, 82, 0, 0}; }}),
    [](const ::testing::TestParamInfo<BadFloor>& info) { return std::string(info.param.name); });

// A missing file gets a box with its name, while a file that is there but cannot be used gets the
// general read error. Either way the load fails with DataError set to 1.
TEST_F(FloorArtTest, MissingOrBrokenPicturesAreDataErrors) {
  struct Case {
    std::function<void()> spoil;
    std::string box;
  };
  const std::vector<Case> cases{
      {[&] { fs::remove(Data() / "object"); }, "ファイル object が見つかりません"},
      {[&] { fs::remove(Data() / "roboto"); }, "ファイル roboto が見つかりません"},
      {[&] { Write(Data() / "object", Bytes(300, 7)); }, kMsgReadError},
      // Too small for the pieces the floor copies by pixel.
      {[&] { WriteSheet("object", 240, 256); }, kMsgReadError},
      {[&] { WriteSheet("object", 256, 180); }, kMsgReadError},
      // Too small for the tiles the recipes name.
      {[&] { WriteSheet("roboto", 288, 160); }, kMsgReadError},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Puts back what the previous case deleted or overwrote, so the cases don't depend on their
    // order.
    fs::copy(fs::path(KORVAT_GAME_DIR) / "data", Data(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The loader reads nothing while this flag is set, so without the reset each case after the
    // first would fail without showing its box.
    DataError = 0;
    boxes_.Clear();
    cases[i].spoil();
    TFloorArt art;
    EXPECT_FALSE(LoadFloorArt(art, DataError)) << i;
    EXPECT_EQ(DataError, 1) << i;
    EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{cases[i].box}) << i;
  }
}

// The load must fail silently here: the data is intact, and a second box for an error already
// flagged would be wrong.
TEST_F(FloorArtTest, NothingIsReadWhileTheDataErrorFlagIsSet) {
  DataError = 1;
  EXPECT_FALSE(Load());
  EXPECT_TRUE(boxes_.Texts().empty());
}

// Recipes shaken at random: the game refuses exactly what the data tool refuses, and what it
// accepts the compositor draws whole.
TEST_F(FloorArtTest, FuzzedRecipesAreRefusedExactlyAsTheToolRefusesThem) {
  // The standard fixes the output of mt19937 for a given seed, so a failing round number can be
  // reproduced.
  std::mt19937 rng(1234);
  ui::Bitmap mask;
  ASSERT_TRUE(mask.LoadFromResource("pictures/robomask.bmp"));
  int accepted = 0;
  for (int round = 0; round < 300; ++round) {
    TFloorLayout l = layout_;
    // Only the recipe bytes are shaken; tiles and templates stay valid. One to three random bytes
    // are overwritten, and a write may hit a byte twice or leave its value as it was, so a number
    // of rounds still give a usable layout.
    auto* bytes = reinterpret_cast<std::uint8_t*>(&l.Recipes);
    const int changes = 1 + static_cast<int>(rng() % 3);
    for (int c = 0; c < changes; ++c) bytes[rng() % sizeof l.Recipes] = static_cast<std::uint8_t>(rng());
    WriteLayout(l);
    DataError = 0;
    boxes_.Clear();
    TFloorArt art;
    const bool ok = LoadFloorArt(art, DataError);
    // FloorArtFault returns an empty text when it finds nothing wrong. It is given the sample's
    // sheet sizes, object 256 x 256 and roboto 288 x 320, because the pictures themselves are not
    // changed in this test.
    EXPECT_EQ(ok, FloorArtFault(l, 256, 256, 288, 320).empty()) << round;
    if (!ok) {
      EXPECT_EQ(DataError, 1);
      continue;
    }
    ++accepted;
    TGareg_Rb rb(art.layout.Recipes, art.robots, art.parts, mask);
    for (int kind = 0; kind < 3; ++kind) {
      // The list is emptied for each kind, so the count below belongs to this kind alone.
      art.robots.Clear();
      rb.ComposeSpriteAt(kind, 0, false);
      rb.ComposeSprite(kind, 0, true);
      int frames = 0;
      for (const TSpriteEntry& e : art.layout.Recipes[kind].Entries) frames += e.FrameCount;
      // The two compose calls together must add one picture for each frame of the kind plus one
      // more. A smaller count would mean that a recipe the loader accepted could not be drawn in
      // full.
      ASSERT_EQ(art.robots.Count(), frames + 1) << "round " << round << " kind " << kind;
    }
  }
  // Guards against an empty success: if nearly all layouts were refused, both sides would agree
  // and the compositor would hardly be tried.
  EXPECT_GT(accepted, 20);
}

}  // namespace
