// data-src/kojo.toml: data file 1, where the floor's tiles lie in the object sheet, the object
// templates made of them, and the robots' picture recipes. The tile origins are checked against
// data-src/pictures/object.bmp and the recipes against data-src/pictures/roboto.bmp, which the
// build copies into the game folder beside this file, with the checks the game makes on loading.
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "base/FileStore.h"
#include "factory/FloorLayout.h"
#include "mkdata/DataKit.h"

namespace mkdata {
namespace {

// Width and height from a BMP file's header (a bottom-up file stores a positive height).
std::optional<std::pair<int, int>> BmpSize(const std::filesystem::path& path) {
  // 26 bytes is just enough for the two fields read below: width at 18 to 21, height at 22 to 25.
  auto bytes = base::ReadAll(path);
  if (!bytes || bytes->size() < 26 || (*bytes)[0] != 'B' || (*bytes)[1] != 'M') return std::nullopt;
  std::int32_t w = 0, h = 0;
  std::memcpy(&w, bytes->data() + 18, 4);
  std::memcpy(&h, bytes->data() + 22, 4);
  // A top-down file stores its height as a negative number; only the size matters here, so -64
  // counts as 64.
  return std::pair<int, int>{w, h < 0 ? -h : h};
}

// Fills one robot's recipe in two stages: each field against its own range, then the recipe as a
// whole against the number of cells in the parts picture.
void ReadRecipe(const Node& robot, TSpriteRecipe& recipe, int partsCells) {
  const std::size_t failedBefore = robot.FailureCount();
  auto entries = robot.Records("entry", "entry");
  // The loop below indexes entries by pose, so a wrong count has to end the reading here.
  if (entries.size() != kSpriteEntries) {
    robot.Fail("entry", "has " + std::to_string(entries.size()) + " poses, not " + std::to_string(kSpriteEntries));
    return;
  }
  for (int i = 0; i < kSpriteEntries; ++i) {
    const Node& e = entries[i];
    TSpriteEntry& out = recipe.Entries[i];
    const auto pose = e.Int("pose", 0, kSpriteEntries - 1);
    // The position in the file decides where a pose is stored. The written number only confirms
    // it, so a pose left out or swapped is noticed.
    if (pose != i) e.Fail("pose", std::to_string(pose) + " stands where pose " + std::to_string(i) + " belongs");
    out.FrameCount = static_cast<std::uint8_t>(e.Int("frames", 0, kMaxFramesPerKind));
    out.FirstTile = static_cast<std::uint8_t>(e.Int("first", 0, 255));
    out.BaseTile = static_cast<std::uint8_t>(e.Int("base", 0, 255));
    out.OverlayTile = static_cast<std::uint8_t>(e.Int("overlay", 0, 255));
    // The bounds are those of a signed byte, so the cast can't change an accepted value.
    out.DX = static_cast<std::int8_t>(e.Int("dx", -128, 127));
    out.DY = static_cast<std::int8_t>(e.Int("dy", -128, 127));
  }
  recipe.DefaultEntry = static_cast<std::uint8_t>(robot.Int("default_entry", 0, kSpriteEntries - 1));
  // The whole-recipe check makes sense only for fields that were read properly; otherwise it would
  // add follow-on messages to the real one.
  if (robot.FailureCount() != failedBefore) return;
  if (auto fault = SpriteRecipeFault(recipe, partsCells); !fault.empty()) robot.Fail("entry", fault);
}

// Reads the tile origins in file order, tile t into Tiles[t].
void ReadTiles(const Node& src, TFloorLayout& layout, int sheetWidth, int sheetHeight) {
  auto tiles = src.Records("tile", "tile");
  if (tiles.size() != kFloorTiles) {
    src.Fail("tile", "has " + std::to_string(tiles.size()) + " tiles, not " + std::to_string(kFloorTiles));
    return;
  }
  for (int t = 0; t < kFloorTiles; ++t) {
    const std::size_t failedBefore = tiles[t].FailureCount();
    TTileOrigin& o = layout.Tiles[t];
    o.X = static_cast<std::int16_t>(tiles[t].Int("x", 0, INT16_MAX));
    o.Y = static_cast<std::int16_t>(tiles[t].Int("y", 0, INT16_MAX));
    // An origin is held against the sheet only if both numbers were read without a failure. A
    // fault is reported at x, even when y is the cause.
    if (tiles[t].FailureCount() == failedBefore)
      if (auto fault = TileOriginFault(o, sheetWidth, sheetHeight); !fault.empty()) tiles[t].Fail("x", fault);
  }
}

void ReadTemplates(const Node& src, TFloorLayout& layout) {
  auto templates = src.Records("template", "template");
  if (templates.size() != kFloorTemplates) {
    src.Fail("template",
             "has " + std::to_string(templates.size()) + " templates, not " + std::to_string(kFloorTemplates));
    return;
  }
  for (int i = 0; i < kFloorTemplates; ++i) {
    const Node& n = templates[i];
    const std::size_t failedBefore = n.FailureCount();
    const auto number = n.Int("n", 0, kFloorTemplates - 1);
    if (number != i) n.Fail("n", std::to_string(number) + " stands where template " + std::to_string(i) + " belongs");
    TObjectTemplate& t = layout.Templates[i];
    t.Width = static_cast<std::uint8_t>(n.Int("width", 0, kTemplateCells));
    t.Height = static_cast<std::uint8_t>(n.Int("height", 0, kTemplateCells));
    // Skips just this template, so the ones after it are still checked.
    if (n.FailureCount() != failedBefore) continue;
    // Each side may be as large as kTemplateCells by itself, so the area needs its own check. The
    // bytes are multiplied as int and don't wrap: 16 * 16 gives 256, not 0.
    if (t.Width * t.Height > kTemplateCells) {
      n.Fail("width", TemplateFault(t));
      continue;
    }
    // A template with no width or no height is allowed. It has no cells, so its tiles field isn't
    // read.
    if (t.Width * t.Height == 0) continue;
    // One tile number per cell is asked for, so a 3 x 2 template lists 6.
    auto cells = n.Ints("tiles", static_cast<std::size_t>(t.Width * t.Height), 0, kFloorTiles - 1);
    for (std::size_t c = 0; c < cells.size(); ++c) t.Tiles[c] = static_cast<std::uint8_t>(cells[c]);
  }
}

}  // namespace

void BuildFloor(const Node& src, const std::filesystem::path& sourceDir, std::vector<std::uint8_t>& bytes) {
  TFloorLayout layout{};
  // Starts from the buffer and not from an empty layout, because the version is already in its
  // first word and the copy back at the end would otherwise wipe it out.
  std::memcpy(&layout, bytes.data(), sizeof layout);

  const auto sheet = BmpSize(sourceDir / "pictures" / "object.bmp");
  const auto parts = BmpSize(sourceDir / "pictures" / "roboto.bmp");
  if (!sheet) src.Fail("tile", "pictures/object.bmp is missing or no bitmap");
  if (!parts) src.Fail("robot", "pictures/roboto.bmp is missing or no bitmap");
  // Both pictures are tried before giving up, so two missing ones are reported together. Without
  // their sizes the origins and recipes can't be checked.
  if (!sheet || !parts) return;
  if (auto fault = ObjectSheetFault(sheet->first, sheet->second); !fault.empty()) src.Fail("tile", fault);

  ReadTiles(src, layout, sheet->first, sheet->second);
  ReadTemplates(src, layout);

  auto robots = src.Records("robot", "robot");
  // The robots carry no number that is checked here; their order alone decides which recipe each
  // one fills.
  if (robots.size() != 3) {
    src.Fail("robot", "has " + std::to_string(robots.size()) + " robots, not 3 (work, carrier, universal)");
    return;
  }
  // Counts whole cells only: a strip at the right or bottom edge narrower than kSpriteSize adds
  // none.
  const int partsCells = (parts->first / kSpriteSize) * (parts->second / kSpriteSize);
  for (int k = 0; k < 3; ++k) ReadRecipe(robots[k], layout.Recipes[k], partsCells);
  // Copied back even if a check has failed, which does no harm, as BuildKit discards the files
  // once an error is recorded.
  std::memcpy(bytes.data(), &layout, sizeof layout);
}

}  // namespace mkdata
