// Inside the platform layer only: bitmaps to and from Qt pictures, for the controls that
// show them and for PNG and resource pictures.
#pragma once

#include <QImage>

#include "ui/picture/Bitmap.h"

namespace ui {

// The bitmap as an RGB32 picture; a null picture for an empty bitmap.
QImage ToQImage(const Bitmap& bitmap);
// The bitmap as an ARGB32 picture in which the pixels of the key colour are fully
// transparent and every other pixel is opaque (an Image showing a transparent bitmap).
QImage ToQImageKeyed(const Bitmap& bitmap, TColor key);
// The Qt picture into a 24-bit bitmap (alpha is dropped); runs the bitmap's OnChange.
void FromQImage(const QImage& image, Bitmap& into);

}  // namespace ui
