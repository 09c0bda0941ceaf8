// Inside the platform layer only: the one place a game font becomes a Qt font. A font the
// machine lacks (designs name fonts of other desktops) falls back to the Japanese font every
// text of the game is drawn with.
#pragma once

#include <QFont>
#include <QString>

#include <algorithm>

#include "ui/platform/Font.h"

namespace ui::internal {

// Controls draw their text smoothed; canvases draw it unsmoothed, so that colour keys and
// pixel tests stay exact.
enum class Smoothing { Default, None };

inline QFont BuildQFont(const Font& f, Smoothing smoothing) {
  QFont q;
  q.setFamilies({QString::fromStdString(f.Name()), QString::fromUtf8(kDefaultFontName)});
  q.setPixelSize(std::max(1, f.Height()));
  q.setBold(f.Bold());
  q.setItalic(f.Italic());
  q.setUnderline(f.Underline());
  q.setStyleStrategy(smoothing == Smoothing::None ? QFont::NoAntialias : QFont::PreferDefault);
  q.setHintingPreference(QFont::PreferFullHinting);
  return q;
}

}  // namespace ui::internal
