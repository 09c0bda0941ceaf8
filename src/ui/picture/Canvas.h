// Canvas: drawing on a bitmap with a pen, a brush and a font.
//
// Geometry:
// - Rectangles exclude their right and bottom edge: FillRect({0, 0, 2, 2}) fills 4 pixels.
// - LineTo draws from the pen position up to, not including, the end point, and moves the pen
//   there. Lines are Bresenham lines stepped from their start.
// - Rectangle and Ellipse draw their pen outline inside the bounds (a pen of width w takes the
//   outer w pixels) and fill the rest with the brush. A pixel belongs to an ellipse when its
//   centre lies inside the ellipse of the bounds.
// - Polygon fills the pixels inside by the even-odd rule (left and top sides included, right
//   and bottom ones not, as for a rectangle) and then outlines every side, closing side
//   included, with the pen; so it covers its corner points, unlike Rectangle.
// - A pen wider than 1 draws a square of pen width at every point of the line, centred on it
//   (rows y - w/2 .. y - w/2 + w - 1, columns likewise).
// - Drawing outside the bitmap is cut off silently; negative positions work.
// - FloodFill is 4-connected: a fill does not leak through a gap that is only diagonal.
//
// Colours: pen, brush and font colours go through ResolveColor; on an 8-bit bitmap each is
// stored as its palette index (see Bitmap.h). Pen modes and copy modes combine the stored
// values bit by bit: blue, green and red bytes on a true-colour bitmap, palette indices on
// an indexed one.
//
// Each operation counts the area it may have touched as one change of the bitmap (see
// Bitmap.h), so that what shows or copies the bitmap takes over only that area.
//
// Text is drawn with Qt in the canvas font (the Japanese default font unless another is set),
// without antialiasing, so that every text pixel is exactly the font colour. TextOut and
// TextRect first fill the text's background with the brush unless the brush is clear.
#pragma once

#include <string>
#include <vector>

#include "ui/platform/Color.h"
#include "ui/platform/Font.h"
#include "ui/platform/Types.h"

namespace ui {

class Bitmap;

// Copy: the pen colour; Xor: the pixel xor the pen colour; Not: the pixel inverted.
enum class PenMode { Copy, Xor, Not };

class Pen {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor c) { color_ = c; }
  int Width() const { return width_; }
  void SetWidth(int w) { width_ = w < 1 ? 1 : w; }  // 0 draws as 1, as on the platform
  PenMode Mode() const { return mode_; }
  void SetMode(PenMode m) { mode_ = m; }

 private:
  TColor color_ = clBlack;
  int width_ = 1;
  PenMode mode_ = PenMode::Copy;
};

enum class BrushStyle { Solid, Clear };

class Brush {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor c) { color_ = c; }
  BrushStyle Style() const { return style_; }
  void SetStyle(BrushStyle s) { style_ = s; }

 private:
  TColor color_ = clWhite;
  BrushStyle style_ = BrushStyle::Solid;
};

// How CopyRect and Draw combine source S with destination D.
enum class CopyMode {
  SrcCopy,     // S
  SrcAnd,      // S and D
  SrcPaint,    // S or D
  SrcInvert,   // S xor D
  SrcErase,    // S and not D
  NotSrcCopy,  // not S
};

// Border: fill everything reachable that is not the colour; Surface: fill everything
// reachable that is the colour.
enum class FillStyle { Border, Surface };

class Canvas {
 public:
  explicit Canvas(Bitmap& target);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  Bitmap& Target() const { return *target_; }

  ui::Pen& Pen() { return pen_; }
  ui::Brush& Brush() { return brush_; }
  ui::Font& Font() { return font_; }
  ui::CopyMode CopyMode() const { return copyMode_; }
  void SetCopyMode(ui::CopyMode m) { copyMode_ = m; }

  Point PenPos() const { return penPos_; }
  void SetPenPos(Point p) { penPos_ = p; }
  void MoveTo(int x, int y) { penPos_ = {x, y}; }
  void LineTo(int x, int y);
  // Lines through the points; like LineTo, the last point is not drawn. The pen stays.
  void Polyline(const std::vector<Point>& points);
  void Polygon(const std::vector<Point>& points);

  void FillRect(const Rect& r);   // with the brush
  void FrameRect(const Rect& r);  // a 1-pixel frame in the brush colour
  void Rectangle(const Rect& r);
  void Rectangle(int left, int top, int right, int bottom) { Rectangle(Rect{left, top, right, bottom}); }
  void Ellipse(const Rect& r);
  void Ellipse(int left, int top, int right, int bottom) { Ellipse(Rect{left, top, right, bottom}); }
  // Fills with the brush colour from (x, y); a clear brush fills nothing.
  void FloodFill(int x, int y, TColor color, FillStyle style);

  TColor Pixel(int x, int y) const;           // clInvalid outside
  void SetPixel(int x, int y, TColor color);  // ignored outside

  // Text with its top-left corner at (x, y); the pen moves to (x + width, y).
  void TextOut(int x, int y, const std::string& text);
  // Text at (x, y) cut off at the rectangle, whose whole area the brush fills first.
  void TextRect(const Rect& r, int x, int y, const std::string& text);
  int TextWidth(const std::string& text) const;
  int TextHeight(const std::string& text) const;

  // Copies the source rectangle of the source canvas onto the destination rectangle with the
  // copy mode, scaled (nearest pixel) when the sizes differ; a rectangle whose right lies
  // left of its left (or bottom above top) mirrors the picture.
  void CopyRect(const Rect& dest, const Canvas& source, const Rect& sourceRect);
  // The whole bitmap at (x, y): leaving out its transparent colour when it is Transparent,
  // else with the copy mode.
  void Draw(int x, int y, const Bitmap& bitmap);
  // The whole bitmap scaled (nearest pixel) onto the rectangle; transparency as Draw.
  void StretchDraw(const Rect& r, const Bitmap& bitmap);

 private:
  void Blit(const Rect& dest, const Bitmap& source, const Rect& sourceRect, bool keyed, TColor key);
  // Returns the area the glyphs may have touched.
  Rect DrawText(const Rect* clip, int x, int y, const std::string& text);
  // Counts the change of the area and runs the bitmap's OnChange.
  void Changed(const Rect& area);

  Bitmap* target_;
  ui::Pen pen_;
  ui::Brush brush_;
  ui::Font font_;
  ui::CopyMode copyMode_ = ui::CopyMode::SrcCopy;
  Point penPos_;
};

}  // namespace ui
