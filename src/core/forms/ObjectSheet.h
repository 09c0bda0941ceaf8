// The floor's object sheet "data/object": a BMP file without extension holding the floor's
// tiles and parts, white transparent. The office hub and the trial hub take their wallpaper
// colours from it.
#pragma once

#include <cstdint>

#include "ui/platform/Color.h"

namespace ui {
class Bitmap;
}

inline constexpr const char* kObjectSheetName = "object";

// Reads data/object of the program folder into sheet. Skipped while flag is set. A missing
// file shows "ファイル object が見つかりません", one that is no readable bitmap
// "ファイル読込みエラー"; either sets flag and leaves the sheet as it was. Returns whether the
// sheet was read.
bool LoadObjectSheet(ui::Bitmap& sheet, std::uint8_t& flag);

// The colour the sheet keeps for entry i: its pixel (191 + 2i, 143). Wallpaper w is entry w.
ui::TColor SheetPaletteColor(const ui::Bitmap& sheet, int i);
