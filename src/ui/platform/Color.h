// Colours are Windows BGR values: 0x00BBGGRR. System colours have the top byte set.
#pragma once

#include <cstdint>

namespace ui {

using TColor = std::int32_t;

inline constexpr TColor RGB(int r, int g, int b) { return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16); }
inline constexpr int GetRValue(TColor c) { return c & 0xFF; }
inline constexpr int GetGValue(TColor c) { return (c >> 8) & 0xFF; }
inline constexpr int GetBValue(TColor c) { return (c >> 16) & 0xFF; }

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;

// System colours resolve to fixed values, so that every desktop draws the same pixels.
inline constexpr TColor clBtnFace = static_cast<TColor>(0xFF00000F);
inline constexpr TColor clWindow = static_cast<TColor>(0xFF000005);
inline constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);
inline constexpr TColor clNone = 0x1FFFFFFF;

// The plain BGR value a colour stands for (system colours resolved).
constexpr TColor ResolveColor(TColor c) {
  switch (static_cast<std::uint32_t>(c)) {
    case 0xFF00000Fu: return RGB(0xD4, 0xD0, 0xC8);  // button face
    case 0xFF000005u: return clWhite;                  // window background
    case 0xFF000008u: return clBlack;                  // window text
    default: return c & 0xFFFFFF;
  }
}

}  // namespace ui
