// The picture recipes of the three robot kinds as data file 1 stores them from byte 834, and
// the limits the compositor puts on a recipe and on the parts sheet it names tiles of. Shared
// by the game and by the data tool that writes the sample recipes.
#pragma once

#include <cstdint>
#include <string>

#include "base/Record.h"

#pragma pack(push, 1)

// One pose or movement of a robot: frame j of it is parts tile FirstTile + j.
struct TSpriteEntry {
  std::uint8_t FrameCount;   // +0: 0 = the entry is not used
  std::uint8_t FirstTile;    // +1
  std::uint8_t BaseTile;     // +2: the body tile whose inside takes the robot's colour
  std::uint8_t OverlayTile;  // +3: drawn over the coloured body of a rented robot
  std::int8_t DX;            // +4: where the base and overlay tiles lie in the picture
  std::int8_t DY;            // +5
};

struct TSpriteRecipe {
  TSpriteEntry Entries[15];
  std::uint8_t DefaultEntry;  // +90: the entry whose first frame is the standing picture
};

#pragma pack(pop)

KV_RECORD_SIZE(TSpriteEntry, 6);
KV_FIELD_AT(TSpriteEntry, FrameCount, 0);
KV_FIELD_AT(TSpriteEntry, FirstTile, 1);
KV_FIELD_AT(TSpriteEntry, BaseTile, 2);
KV_FIELD_AT(TSpriteEntry, OverlayTile, 3);
KV_FIELD_AT(TSpriteEntry, DX, 4);
KV_FIELD_AT(TSpriteEntry, DY, 5);
KV_RECORD_SIZE(TSpriteRecipe, 91);
KV_FIELD_AT(TSpriteRecipe, DefaultEntry, 90);

inline constexpr int kSpriteEntries = 15;
inline constexpr int kSpriteRecipesAt = 834;  // in data file 1: kinds 0, 1, 2
inline constexpr int kSpriteSize = 32;        // pictures and parts tiles are 32 x 32

// The mask of frame tile t is the cell at column t mod 9, row t div 9 of the mask sheet, which
// is only eight cells wide and ten high: a frame tile needs t mod 9 <= 7 and t < 90.
inline constexpr int kMaskRowStride = 9;
inline constexpr int kMaskColumns = 8;
inline constexpr int kMaskRows = 10;
inline constexpr bool FrameTileHasMask(int t) {
  return t >= 0 && t % kMaskRowStride < kMaskColumns && t / kMaskRowStride < kMaskRows;
}

// Picture indices are bytes: the standing pictures of all fifteen robots and the animation sets
// of the six robots at work share one list of at most 256 pictures.
inline constexpr int kMaxPictures = 256;
inline constexpr int kMaxFramesPerKind = (kMaxPictures - 15) / 6;  // 40

// What is wrong with the recipe of a kind for a parts sheet of `partsCells` cells; empty when
// the compositor can draw every picture of it: frame tiles with a mask cell, every tile inside
// the sheet (a base tile past it would leave the picture white and flood it whole), a default
// entry with frames, and at most kMaxFramesPerKind frames.
inline std::string SpriteRecipeFault(const TSpriteRecipe& r, int partsCells) {
  int frames = 0;
  for (int i = 0; i < kSpriteEntries; ++i) {
    const TSpriteEntry& e = r.Entries[i];
    const std::string at = "pose " + std::to_string(i) + ": ";
    frames += e.FrameCount;
    if (e.FrameCount == 0) continue;
    for (int j = 0; j < e.FrameCount; ++j) {
      const int t = e.FirstTile + j;
      if (!FrameTileHasMask(t))
        return at + "frame tile " + std::to_string(t) +
               (t % kMaskRowStride >= kMaskColumns ? " lies in column 8, which the mask sheet does not have"
                                                   : " lies below the mask sheet's ten rows");
      if (t >= partsCells) return at + "frame tile " + std::to_string(t) + " lies past the parts sheet";
    }
    if (e.BaseTile >= partsCells) return at + "base tile " + std::to_string(e.BaseTile) + " lies past the parts sheet";
    if (e.OverlayTile >= partsCells)
      return at + "overlay tile " + std::to_string(e.OverlayTile) + " lies past the parts sheet";
  }
  if (r.DefaultEntry >= kSpriteEntries) return "default entry " + std::to_string(r.DefaultEntry) + " is not a pose";
  if (r.Entries[r.DefaultEntry].FrameCount == 0)
    return "default entry: pose " + std::to_string(r.DefaultEntry) + " has no frames";
  if (frames > kMaxFramesPerKind)
    return std::to_string(frames) + " frames in all, more than " + std::to_string(kMaxFramesPerKind) +
           ": six robots at work and fifteen standing pictures must fit 256 pictures";
  return {};
}

// The first fault of the three recipes, named by kind.
inline std::string SpriteRecipesFault(const TSpriteRecipe (&recipes)[3], int partsCells) {
  for (int k = 0; k < 3; ++k)
    if (auto f = SpriteRecipeFault(recipes[k], partsCells); !f.empty()) return "robot " + std::to_string(k) + ": " + f;
  return {};
}
