// The floor's source: the tool writes the layout the sources give and refuses tiles outside the
// object sheet, oversized templates, tiles past 70 and recipes the parts sheet cannot serve.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "base/FileStore.h"
#include "factory/FloorLayout.h"
#include "mkdata/DataKit.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

const fs::path kSources = fs::path(KORVAT_SOURCE_DIR) / "data-src";

TEST(FloorSource, TheSampleLayoutIsWritten) {
  mkdata::Errors errors;
  // BuildKit hands back the files in memory, so this test needs no output folder.
  auto files = mkdata::BuildKit(kSources, errors);
  ASSERT_FALSE(errors.Any()) << errors.List().front();
  auto kojo = std::find_if(files.begin(), files.end(), [](const auto& f) { return f.name == "kojo"; });
  ASSERT_NE(kojo, files.end());
  TFloorLayout l{};
  // The sizes must match before the copy, or memcpy could read past the end of the file's bytes.
  ASSERT_EQ(kojo->bytes.size(), sizeof l);
  std::memcpy(&l, kojo->bytes.data(), sizeof l);
  EXPECT_EQ(l.Tiles[0].X, 0);
  EXPECT_EQ(l.Tiles[0].Y, 128);
  // Index 70 is the last tile a template may name, so this also shows that the table is filled to
  // its end.
  EXPECT_EQ(l.Tiles[70].X, 112);
  EXPECT_EQ(l.Tiles[70].Y, 240);
  EXPECT_EQ(l.Templates[3].Width, 3);
  EXPECT_EQ(l.Templates[3].Height, 2);
  // A template of 3 x 2 has six tiles, so index 5 is its last one.
  EXPECT_EQ(l.Templates[3].Tiles[5], 10);
  EXPECT_EQ(l.Templates[37].Width, 2) << "the pet running back";
  EXPECT_EQ(l.Templates[37].Tiles[1], 14);
  EXPECT_EQ(l.Templates[38].Width, 0);
  EXPECT_EQ(l.Reserved, 0);
  // An empty string is the answer for a layout without faults.
  EXPECT_EQ(FloorLayoutFault(l, 256, 256), "");
}

// One case: a single replacement in the sample source and the first error it must cause.
struct Edit {
  const char* name;
  const char* from;  // text of the sample kojo.toml (its first occurrence) ...
  const char* to;    // ... replaced by this
  const char* message;
};

void PrintTo(const Edit& e, std::ostream* os) { *os << e.name; }

class FloorSourceRefuses : public ::testing::TestWithParam<Edit> {};

TEST_P(FloorSourceRefuses, NamingTheRecordAndField) {
  const Edit& e = GetParam();
  TempDir src;
  fs::copy(kSources, src.path(), fs::copy_options::recursive);
  auto text = base::ReadText(src / "kojo.toml");
  ASSERT_TRUE(text);
  // If the sample's text changes and the phrase is gone, the test stops here and shows it, rather
  // than running the tool on an unedited source.
  const auto at = text->find(e.from);
  ASSERT_NE(at, std::string::npos) << e.from;
  // The replacement may be longer or shorter than the original; the string resizes, and the write
  // below uses the new size.
  text->replace(at, std::strlen(e.from), e.to);
  ASSERT_TRUE(base::WriteWhole(src / "kojo.toml", text->data(), text->size()));
  TempDir out;
  mkdata::Errors errors;
  EXPECT_FALSE(mkdata::WriteKit(src.path(), out.path() / "data", errors));
  // Only the first error is compared, so an edit may cause further ones.
  ASSERT_FALSE(errors.List().empty());
  EXPECT_EQ(errors.List()[0], e.message);
  EXPECT_FALSE(fs::exists(out.path() / "data"));
}

// The messages count records from 1 but keep the numbers inside a record from 0: the template with
// n = 2 is reported as record template 3, with its first tile as tiles[0]. The template of 4 x 4
// has 16 tiles, over the limit of 12, while the 3 x 3 it replaces has 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloorSourceRefuses,
    ::testing::Values(
        Edit{"TileOutsideTheSheet", "{ x = 112, y = 240 }", "{ x = 241, y = 240 }",
             "kojo.toml: record tile 71: field x: tile at (241, 240) lies outside the 256 x 320 object sheet"},
        Edit{"TemplateOfSixteenTiles", "{ n = 0, width = 3, height = 3,", "{ n = 0, width = 4, height = 4,",
             "kojo.toml: record template 1: field width: 4 x 4 tiles is more than 12"},
        Edit{"TemplateNamingTile71", "{ n = 2, width = 1, height = 1, tiles = [2] }",
             "{ n = 2, width = 1, height = 1, tiles = [71] }",
             "kojo.toml: record template 3: field tiles[0]: 71 is outside 0..70"},
        Edit{"TemplatesOutOfOrder", "{ n = 5,", "{ n = 6,",
             "kojo.toml: record template 6: field n: 6 stands where template 5 belongs"},
        Edit{"BaseTilePastThePartsSheet", "first = 0, base = 8,", "first = 0, base = 90,",
             "kojo.toml: record robot 1: field entry: pose 0: base tile 90 lies past the parts sheet"},
        Edit{"OverlayTilePastThePartsSheet", "base = 44, overlay = 62", "base = 44, overlay = 99",
             "kojo.toml: record robot 2: field entry: pose 0: overlay tile 99 lies past the parts sheet"}),
    [](const ::testing::TestParamInfo<Edit>& info) { return std::string(info.param.name); });

TEST(FloorSource, ASheetTooSmallForTheFloorIsRefused) {
  TempDir src;
  fs::copy(kSources, src.path(), fs::copy_options::recursive);
  // A BMP header of 240 x 256 pixels is all the tool reads of the sheet.
  auto bytes = base::ReadAll(src / "pictures" / "object.bmp");
  ASSERT_TRUE(bytes);
  const std::int32_t width = 240;
  // Offset 18 of a BMP file holds the picture's width as a 32-bit number. The height after it is
  // left alone, which is why the expected message still says 320.
  std::memcpy(bytes->data() + 18, &width, 4);
  ASSERT_TRUE(base::WriteWhole(src / "pictures" / "object.bmp", bytes->data(), bytes->size()));
  mkdata::Errors errors;
  // The returned files are ignored; the recorded errors are what is tested.
  mkdata::BuildKit(src.path(), errors);
  ASSERT_FALSE(errors.List().empty());
  EXPECT_EQ(errors.List()[0],
            "kojo.toml: record kojo: field tile: the object sheet is 240 x 320, less than 248 x 192");
}

}  // namespace
