/*
 * Provides three self-painting controls: one shows a bitmap, one keeps a surface that the program
 * draws on, and one draws a geometric figure. Each constructor hands its widget a paint callback
 * that reads the control's fields when Qt asks for a paint. A picture's change travels from the
 * bitmap through Picture::Changed to Image::PictureChanged, which fits the size, settles whether
 * the control is opaque and repaints as little as it can.
 */
#include "ui/Image.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>

#include "ui/picture/Bitmap.h"
#include "ui/internal/BitmapQt.h"
#include "ui/picture/Canvas.h"
#include "ui/internal/ControlInternal.h"
#include "ui/internal/ControlsShared.h"

namespace ui {

using internal::CallHandler;

// --- Picture ----------------------------------------------------------------------------------

Picture::Picture() : bitmap_(std::make_unique<ui::Bitmap>()) {
  bitmap_->OnChange = [this] { Changed(); };
}

// The bitmap is destroyed after this body, so its handler, which holds this picture's address, is
// taken off first.
Picture::~Picture() { bitmap_->OnChange = nullptr; }

ui::Bitmap& Picture::Bitmap() { return *bitmap_; }
const ui::Bitmap& Picture::Bitmap() const { return *bitmap_; }
bool Picture::Empty() const { return bitmap_->Empty(); }
int Picture::Width() const { return bitmap_->Width(); }
int Picture::Height() const { return bitmap_->Height(); }

void Picture::Assign(const ui::Bitmap& bitmap) {
  // Assigning the picture's own bitmap to itself changes nothing, so no change is reported.
  if (&bitmap == bitmap_.get()) return;
  bitmap_->Assign(bitmap);
  Changed();
}

void Picture::Clear() {
  bitmap_->SetSize(0, 0);
  Changed();
}

bool Picture::LoadFromFile(const std::string& path) {
  // A failed read returns before Changed(), so the owner neither resizes nor repaints.
  if (!bitmap_->LoadFromFile(path)) return false;
  Changed();
  return true;
}

bool Picture::LoadFromResource(const std::string& name) {
  if (!bitmap_->LoadFromResource(name)) return false;
  Changed();
  return true;
}

void Picture::Changed() {
  // Calling an empty std::function throws, and a picture may have no listener.
  if (OnChange) OnChange();
}

// --- Image ------------------------------------------------------------------------------------

class Image::Impl {
 public:
  ShownBitmap shown;
  std::uint64_t notified = 0;  // the picture's change the widget was last told of
};

namespace {

// Where the picture lies in the control.
QRect PictureArea(Image& image) {
  // Stretch wins over Center. A centred bitmap larger than the control gets a negative origin: 205
  // wide in a control 105 wide starts at (105 - 205) / 2 = -50, so its middle stays in view.
  const ui::Bitmap& b = image.Picture().Bitmap();
  if (image.Stretch()) return image.Widget()->rect();
  if (image.Center())
    return QRect((image.Width() - b.Width()) / 2, (image.Height() - b.Height()) / 2, b.Width(), b.Height());
  return QRect(0, 0, b.Width(), b.Height());
}

// A picture that covers the whole control and shows every pixel hides whatever lies below, which
// then is not drawn for a change of the picture.
void UpdateOpaque(Image& image) {
  // Qt does not clear the background under a widget with this attribute, so it may be set only
  // when the bitmap fills the control. A 100 x 100 bitmap in a 105 x 105 control leaves a strip
  // uncovered and is not opaque; stretched, it is.
  const ui::Bitmap& b = image.Picture().Bitmap();
  const bool opaque = !b.Empty() && !b.Transparent() && PictureArea(image).contains(image.Widget()->rect());
  QWidget* w = image.Widget();
  if (w->testAttribute(Qt::WA_OpaquePaintEvent) != opaque) w->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

}  // namespace

Image::Image(Control* parent) : Control(parent), impl_(std::make_unique<Impl>()) {
  ControlPrivate& d = ControlPrivate::Of(*this);
  d.parentColor = true;
  d.clickOnMouseUp = true;
  // A new control size can cover or uncover the edges, so opacity is worked out again on layout.
  d.layout = [this] { UpdateOpaque(*this); };
  auto* w = static_cast<internal::ControlWidget*>(Widget());
  w->paint = [this](QPainter& p) {
    const ui::Bitmap& b = picture_.Bitmap();
    if (b.Empty()) return;
    const QImage& img = b.Transparent() ? impl_->shown.Keyed(b, b.TransparentColor()) : impl_->shown.Plain(b);
    p.drawImage(PictureArea(*this), img);
  };
  picture_.OnChange = [this] { PictureChanged(); };
  w->resize(105, 105);
}

Image::~Image() { picture_.OnChange = nullptr; }

Canvas& Image::Canvas() {
  ui::Bitmap& b = picture_.Bitmap();
  if (b.Empty()) b.SetSize(Width(), Height());
  return b.Canvas();
}

void Image::SetStretch(bool on) {
  stretch_ = on;
  UpdateOpaque(*this);
  Invalidate();
}

void Image::SetCenter(bool on) {
  center_ = on;
  UpdateOpaque(*this);
  Invalidate();
}

void Image::SetTransparent(bool on) {
  // Stored before the bitmap is touched: if SetTransparent reports a change, PictureChanged runs
  // at once, and an old true value there would switch the bitmap's flag back on.
  transparent_ = on;
  picture_.Bitmap().SetTransparent(on);
  UpdateOpaque(*this);
  Invalidate();
}

void Image::SetAutoSize(bool on) {
  autoSize_ = on;
  // Fits the control right away; switching off leaves the present size.
  PictureChanged();
}

void Image::PictureChanged() {
  ui::Bitmap& b = picture_.Bitmap();
  if (transparent_ && !b.Transparent()) {
    picture_.OnChange = nullptr;
    b.SetTransparent(true);
    picture_.OnChange = [this] { PictureChanged(); };
  }
  // An empty picture keeps the control's size instead of shrinking it to 0 x 0.
  if (autoSize_ && !b.Empty() && (b.Width() != Width() || b.Height() != Height()))
    SetBounds(Left(), Top(), b.Width(), b.Height());
  UpdateOpaque(*this);
  // Unscaled, only what changed is drawn again.
  QRegion changed;
  // Changed rectangles come in bitmap coordinates and move by the picture's origin: with the
  // picture at (10, 10), a change at (3, 4) is repainted at (13, 14). A stretched picture skips
  // this, as its pixels do not match the control's one to one.
  const QPoint at = PictureArea(*this).topLeft();
  const bool known = !stretch_ && b.ChangesSince(impl_->notified, [&](const Rect& a) {
    changed += QRect(a.left, a.top, a.right - a.left, a.bottom - a.top).translated(at);
  });
  impl_->notified = b.ChangeCount();
  if (!known) Invalidate();
  else if (!changed.isEmpty()) Widget()->update(changed);
}

// --- PaintBox ---------------------------------------------------------------------------------

class PaintBox::Impl {
 public:
  kinds::Surface surface;
  // True while the paint callback draws, so that its own changes do not ask for yet another paint.
  bool painting = false;
};

PaintBox::PaintBox(Control* parent) : Control(parent), impl_(std::make_unique<Impl>()) {
  ControlPrivate& d = ControlPrivate::Of(*this);
  d.parentColor = true;
  d.clickOnMouseUp = true;
  auto* w = static_cast<internal::ControlWidget*>(Widget());
  impl_->surface.Bitmap().OnChange = [this] {
    if (!impl_->painting) Invalidate();
  };
  w->paint = [this](QPainter& p) {
    kinds::Surface& s = impl_->surface;
    // Within a paint, only a change of size clears the surface to the control's colour; otherwise
    // the last drawing is still there when OnPaint runs.
    if (s.Bitmap().Width() != Width() || s.Bitmap().Height() != Height()) {
      impl_->painting = true;
      s.Resize(Width(), Height());
      s.Canvas().Brush().SetStyle(BrushStyle::Solid);
      s.Canvas().Brush().SetColor(Color());
      s.Canvas().FillRect({0, 0, Width(), Height()});
      impl_->painting = false;
    }
    impl_->painting = true;
    // Set afresh for each paint, so a font chosen in OnPaint does not carry over to the next one.
    s.Canvas().Font().Assign(Font());
    CallHandler(OnPaint, this);
    impl_->painting = false;
    p.drawImage(0, 0, s.Image());
  };
  w->resize(105, 105);
}

PaintBox::~PaintBox() { impl_->surface.Bitmap().OnChange = nullptr; }

Canvas& PaintBox::Canvas() {
  kinds::Surface& s = impl_->surface;
  if (s.Bitmap().Width() != Width() || s.Bitmap().Height() != Height()) s.Resize(Width(), Height());
  return s.Canvas();
}

// --- Shape ------------------------------------------------------------------------------------

class Shape::Impl {};

Shape::Shape(Control* parent) : Control(parent) {
  ControlPrivate& d = ControlPrivate::Of(*this);
  d.parentColor = true;
  d.clickOnMouseUp = true;
  auto* w = static_cast<internal::ControlWidget*>(Widget());
  w->paint = [this](QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    const int pw = std::max(1, penWidth_);
    QRect r(0, 0, Width(), Height());
    if (shape_ == ShapeType::Square || shape_ == ShapeType::RoundSquare || shape_ == ShapeType::Circle) {
      // The largest centred square: 100 x 60 gives side 60 at x = 20.
      int side = std::min(r.width(), r.height());
      r = QRect((r.width() - side) / 2, (r.height() - side) / 2, side, side);
    }
    // The pen lies inside the bounds, as the platform draws shapes.
    QRectF inner = QRectF(r).adjusted(pw / 2.0, pw / 2.0, -pw / 2.0, -pw / 2.0);
    QPen pen(internal::QtColor(penColor_), pw);
    // Qt joins lines with a bevel by default; mitred corners stay sharp under a thick pen.
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.setBrush(brushClear_ ? QBrush(Qt::NoBrush) : QBrush(internal::QtColor(brushColor_)));
    switch (shape_) {
      case ShapeType::Rectangle:
      case ShapeType::Square: p.drawRect(inner); break;
      case ShapeType::RoundRect:
      case ShapeType::RoundSquare: {
        // A quarter of the shorter side: 15 for 100 x 60.
        qreal radius = std::min(r.width(), r.height()) / 4.0;
        p.drawRoundedRect(inner, radius, radius);
        break;
      }
      case ShapeType::Ellipse:
      case ShapeType::Circle: p.drawEllipse(inner); break;
    }
  };
  w->resize(65, 65);
}

// Defined where Impl is a complete type, as the deleter of unique_ptr needs; impl_ itself stays
// null.
Shape::~Shape() = default;

void Shape::SetShape(ShapeType s) {
  shape_ = s;
  Invalidate();
}

void Shape::SetPenColor(TColor c) {
  penColor_ = c;
  Invalidate();
}

void Shape::SetPenWidth(int w) {
  penWidth_ = std::max(1, w);
  Invalidate();
}

void Shape::SetBrushColor(TColor c) {
  brushColor_ = c;
  Invalidate();
}

void Shape::SetBrushClear(bool on) {
  brushClear_ = on;
  Invalidate();
}

}  // namespace ui
