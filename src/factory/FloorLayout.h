// Data file 1 "kojo": where the floor's 16 x 16 tiles lie in the object sheet, the object
// templates built of them (bundles, pallets, the place and robot marks), and the robots'
// picture recipes. Shared by the game, which checks the file when it loads it, and by the
// data tool, which refuses a source that would fail the same checks.
//
// The object sheet "data/object" holds the tiles and every other piece the floor copies by
// pixel; the checks here also say how large it must at least be for those pieces.
#pragma once

#include <cstdint>
#include <string>

#include "base/Record.h"
#include "factory/SpriteRecipe.h"

inline constexpr int kFloorTiles = 71;
inline constexpr int kFloorTemplates = 39;
inline constexpr int kTemplateCells = 12;  // width x height of a template, in tiles, at most
inline constexpr int kTileSize = 16;

// The pieces the floor copies by pixel reach x 248 (the item bars of the robot parts icon)
// and y 192; a smaller sheet cannot be the floor's.
inline constexpr int kObjectSheetMinWidth = 248;
inline constexpr int kObjectSheetMinHeight = 192;

#pragma pack(push, 1)

struct TTileOrigin {
  std::int16_t X;
  std::int16_t Y;
};

// Tiles row by row; only the first Width x Height are used.
struct TObjectTemplate {
  std::uint8_t Tiles[kTemplateCells];
  std::uint8_t Width;
  std::uint8_t Height;
};

struct TFloorLayout {
  std::int32_t Version;
  TTileOrigin Tiles[kFloorTiles];
  TObjectTemplate Templates[kFloorTemplates];
  TSpriteRecipe Recipes[3];  // work, carrier, universal
  std::uint8_t Reserved;
};

#pragma pack(pop)

KV_RECORD_SIZE(TTileOrigin, 4);
KV_RECORD_SIZE(TObjectTemplate, 14);
KV_FIELD_AT(TObjectTemplate, Width, 12);
KV_FIELD_AT(TObjectTemplate, Height, 13);
KV_RECORD_SIZE(TFloorLayout, 1108);
KV_FIELD_AT(TFloorLayout, Tiles, 4);
KV_FIELD_AT(TFloorLayout, Templates, 288);
KV_FIELD_AT(TFloorLayout, Recipes, kSpriteRecipesAt);
KV_FIELD_AT(TFloorLayout, Reserved, 1107);

// What is wrong with tile origin t in a sheet of the given size; empty when it is whole inside.
inline std::string TileOriginFault(const TTileOrigin& o, int sheetWidth, int sheetHeight) {
  if (o.X < 0 || o.Y < 0 || o.X + kTileSize > sheetWidth || o.Y + kTileSize > sheetHeight)
    return "tile at (" + std::to_string(o.X) + ", " + std::to_string(o.Y) + ") lies outside the " +
           std::to_string(sheetWidth) + " x " + std::to_string(sheetHeight) + " object sheet";
  return {};
}

inline std::string TemplateFault(const TObjectTemplate& t) {
  if (t.Width * t.Height > kTemplateCells)
    return std::to_string(t.Width) + " x " + std::to_string(t.Height) + " tiles is more than " +
           std::to_string(kTemplateCells);
  for (int i = 0; i < t.Width * t.Height; ++i)
    if (t.Tiles[i] >= kFloorTiles)
      return "tile " + std::to_string(t.Tiles[i]) + " is not below " + std::to_string(kFloorTiles);
  return {};
}

inline std::string ObjectSheetFault(int width, int height) {
  if (width < kObjectSheetMinWidth || height < kObjectSheetMinHeight)
    return "the object sheet is " + std::to_string(width) + " x " + std::to_string(height) + ", less than " +
           std::to_string(kObjectSheetMinWidth) + " x " + std::to_string(kObjectSheetMinHeight);
  return {};
}

// The first fault of the floor's part of the file (sheet size, tile origins, templates).
inline std::string FloorLayoutFault(const TFloorLayout& layout, int sheetWidth, int sheetHeight) {
  if (auto f = ObjectSheetFault(sheetWidth, sheetHeight); !f.empty()) return f;
  for (int t = 0; t < kFloorTiles; ++t)
    if (auto f = TileOriginFault(layout.Tiles[t], sheetWidth, sheetHeight); !f.empty())
      return "tile " + std::to_string(t) + ": " + f;
  for (int i = 0; i < kFloorTemplates; ++i)
    if (auto f = TemplateFault(layout.Templates[i]); !f.empty()) return "template " + std::to_string(i) + ": " + f;
  return {};
}
