// A picture as text for pixel checks, a row per line: white '.', black '#', red 'r', lime 'g',
// blue 'b', yellow 'y', anything else '?'.
#pragma once

#include <string>

#include "ui/picture/Bitmap.h"
#include "ui/platform/Color.h"

inline std::string Art(const ui::Bitmap& b) {
  std::string s;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      switch (b.Pixel(x, y)) {
        case ui::clWhite: s += '.'; break;
        case ui::clBlack: s += '#'; break;
        case ui::clRed: s += 'r'; break;
        case ui::clLime: s += 'g'; break;
        case ui::clBlue: s += 'b'; break;
        case ui::clYellow: s += 'y'; break;
        default: s += '?'; break;
      }
    }
    s += '\n';
  }
  return s;
}
