// Inside the platform layer only: bitmaps to and from Qt pictures, for the controls that
// show them and for PNG and resource pictures.
#pragma once

#include <QImage>

#include <cstdint>

#include "ui/picture/Bitmap.h"

namespace ui {

// The bitmap as an RGB32 picture; a null picture for an empty bitmap.
QImage ToQImage(const Bitmap& bitmap);
// The bitmap as an ARGB32 picture in which the pixels of the key colour are fully
// transparent and every other pixel is opaque (an Image showing a transparent bitmap).
QImage ToQImageKeyed(const Bitmap& bitmap, TColor key);
// The Qt picture into a 24-bit bitmap (alpha is dropped); runs the bitmap's OnChange.
void FromQImage(const QImage& image, Bitmap& into);

// A bitmap kept as a Qt picture for the screen, the same as ToQImage (or ToQImageKeyed) would
// make it; each call converts only what changed in the bitmap since the call before.
class ShownBitmap {
 public:
  const QImage& Plain(const Bitmap& bitmap);
  const QImage& Keyed(const Bitmap& bitmap, TColor key);

 private:
  const QImage& Update(const Bitmap& bitmap, bool keyed, TColor key);
  QImage image_;
  const Bitmap* bitmap_ = nullptr;
  std::uint64_t count_ = 0;
  bool keyed_ = false;
  TColor key_ = 0;
};

}  // namespace ui
