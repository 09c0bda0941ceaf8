// data-src/kojo.toml: data file 1, the floor's tile origins, object templates and the robots'
// picture recipes. Only the recipes (bytes 834..1106) have a source yet; the tile origins and
// the object templates (bytes 4..833) stay zero until the floor's tiles are drawn, and byte
// 1107 is reserved.
#include <cstring>
#include <string>

#include "factory/SpriteRecipe.h"
#include "mkdata/DataKit.h"

namespace mkdata {
namespace {

void ReadRecipe(const Node& robot, TSpriteRecipe& recipe) {
  const std::size_t failedBefore = robot.FailureCount();
  auto entries = robot.Records("entry", "entry");
  if (entries.size() != kSpriteEntries) {
    robot.Fail("entry", "has " + std::to_string(entries.size()) + " poses, not " + std::to_string(kSpriteEntries));
    return;
  }
  int frames = 0;
  for (int i = 0; i < kSpriteEntries; ++i) {
    const Node& e = entries[i];
    TSpriteEntry& out = recipe.Entries[i];
    const auto pose = e.Int("pose", 0, kSpriteEntries - 1);
    if (pose != i) e.Fail("pose", std::to_string(pose) + " stands where pose " + std::to_string(i) + " belongs");
    out.FrameCount = static_cast<std::uint8_t>(e.Int("frames", 0, kMaxFramesPerKind));
    out.FirstTile = static_cast<std::uint8_t>(e.Int("first", 0, 255));
    out.BaseTile = static_cast<std::uint8_t>(e.Int("base", 0, 255));
    out.OverlayTile = static_cast<std::uint8_t>(e.Int("overlay", 0, 255));
    out.DX = static_cast<std::int8_t>(e.Int("dx", -128, 127));
    out.DY = static_cast<std::int8_t>(e.Int("dy", -128, 127));
    frames += out.FrameCount;
    // A frame's mask is read at column t mod 9 of the eight-column mask sheet.
    for (int j = 0; j < out.FrameCount; ++j) {
      const int t = out.FirstTile + j;
      if (!FrameTileHasMask(t)) {
        e.Fail("first", "frame tile " + std::to_string(t) +
                            (t % kMaskRowStride >= kMaskColumns ? " lies in column 8, which the mask sheet does not have"
                                                                : " lies below the mask sheet's ten rows"));
        break;
      }
    }
  }
  recipe.DefaultEntry = static_cast<std::uint8_t>(robot.Int("default_entry", 0, kSpriteEntries - 1));
  if (robot.FailureCount() != failedBefore) return;
  if (recipe.Entries[recipe.DefaultEntry].FrameCount == 0)
    robot.Fail("default_entry", "pose " + std::to_string(recipe.DefaultEntry) + " has no frames");
  if (frames > kMaxFramesPerKind)
    robot.Fail("entry", std::to_string(frames) + " frames in all, more than " + std::to_string(kMaxFramesPerKind) +
                            ": six robots at work and fifteen standing pictures must fit 256 pictures");
}

}  // namespace

void BuildFloor(const Node& src, std::vector<std::uint8_t>& bytes) {
  auto robots = src.Records("robot", "robot");
  if (robots.size() != 3) {
    src.Fail("robot", "has " + std::to_string(robots.size()) + " robots, not 3 (work, carrier, universal)");
    return;
  }
  TSpriteRecipe recipes[3] = {};
  for (int k = 0; k < 3; ++k) ReadRecipe(robots[k], recipes[k]);
  std::memcpy(bytes.data() + kSpriteRecipesAt, recipes, sizeof recipes);
}

}  // namespace mkdata
