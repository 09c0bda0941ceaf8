// Image (shows a picture), PaintBox (a surface the game paints in OnPaint) and Shape.
//
// Image:
// - Picture() holds a bitmap. Drawing on Canvas() draws into that bitmap (an empty picture
//   first becomes a white bitmap of the control's size, as on the platform) and the image
//   repaints itself.
// - Stretch scales the picture to the control; otherwise it stands at the top-left (Center:
//   centred). Transparent leaves the pixels of the bitmap's transparent colour undrawn, so
//   what lies below shows through. AutoSize makes the control as large as its picture.
//
// PaintBox: OnPaint runs whenever the box must be drawn; the handler draws on Canvas(), a
// surface of the box's size that keeps what was drawn until the next paint.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/Control.h"

namespace ui {

class Bitmap;
class Canvas;

class Picture {
 public:
  Picture();
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  ui::Bitmap& Bitmap();  // the picture's bitmap (empty 0 x 0 when nothing was loaded)
  const ui::Bitmap& Bitmap() const;
  bool Empty() const;
  int Width() const;
  int Height() const;
  void Assign(const ui::Bitmap& bitmap);
  void Clear();
  // Reads a BMP file; false when it cannot be read (the picture is then unchanged).
  bool LoadFromFile(const std::string& path);
  bool LoadFromResource(const std::string& name);

  std::function<void()> OnChange;

 private:
  void Changed();
  std::unique_ptr<ui::Bitmap> bitmap_;
};

class Image : public Control {
 public:
  explicit Image(Control* parent);
  ~Image() override;
  std::string ClassName() const override { return "Image"; }

  ui::Picture& Picture() { return picture_; }
  // The picture's canvas; an empty picture becomes a white bitmap of the control's size.
  ui::Canvas& Canvas();

  bool Stretch() const { return stretch_; }
  void SetStretch(bool on);
  bool Center() const { return center_; }
  void SetCenter(bool on);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on);

  class Impl;

 private:
  void PictureChanged();
  std::unique_ptr<Impl> impl_;
  ui::Picture picture_;
  bool stretch_ = false, center_ = false, transparent_ = false, autoSize_ = false;
};

class PaintBox : public Control {
 public:
  explicit PaintBox(Control* parent);
  ~PaintBox() override;
  std::string ClassName() const override { return "PaintBox"; }

  ui::Canvas& Canvas();

  NotifyEvent OnPaint;

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

enum class ShapeType { Rectangle, Square, RoundRect, RoundSquare, Ellipse, Circle };

class Shape : public Control {
 public:
  explicit Shape(Control* parent);
  ~Shape() override;
  std::string ClassName() const override { return "Shape"; }

  ShapeType GetShape() const { return shape_; }
  void SetShape(ShapeType s);
  TColor PenColor() const { return penColor_; }
  void SetPenColor(TColor c);
  int PenWidth() const { return penWidth_; }
  void SetPenWidth(int w);
  TColor BrushColor() const { return brushColor_; }
  void SetBrushColor(TColor c);
  // A clear brush leaves the inside undrawn.
  bool BrushClear() const { return brushClear_; }
  void SetBrushClear(bool on);

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
  ShapeType shape_ = ShapeType::Rectangle;
  TColor penColor_ = clBlack, brushColor_ = clWhite;
  int penWidth_ = 1;
  bool brushClear_ = false;
};

}  // namespace ui
