// Inside the platform layer only: what the control kinds (check boxes, edits, lists, grids,
// tabs, menus ...) share: widgets that draw themselves, presses handled before OnMouseDown,
// and the Canvas surfaces that owner-drawn controls hand to the game. Their look is in
// ClassicLook.h, the line editor in SjisLineEdit.h, the scroll bar in ScrollBarWidget.h.
#pragma once

#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRect>

#include <functional>
#include <memory>
#include <string>

#include "ui/platform/Color.h"
#include "ui/Control.h"
#include "ui/internal/BitmapQt.h"
#include "ui/internal/ClassicLook.h"
#include "ui/internal/ControlInternal.h"
#include "ui/internal/ScrollBarWidget.h"
#include "ui/internal/SjisLineEdit.h"
#include "ui/ScrollBar.h"  // ScrollCode
#include "ui/StdControls.h"

class QStyle;

namespace ui {

class Bitmap;
class Canvas;

namespace kinds {

// The widget of a control kind that draws itself: it takes focus by Tab and by click, keeps
// the input method off (keys come one by one), repaints as focus comes and goes (the focus
// rectangle follows it) and uses presses up (what a press does is the kind's press hook).
class FocusWidget : public QWidget {
 public:
  FocusWidget();

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
};

// A FocusWidget whose kind keeps its state in an Impl: painting goes to impl->Paint, a new
// size to impl->Refresh (bars, first line), both only while the control is alive.
template <class Impl>
class ImplWidget : public FocusWidget {
 public:
  Impl* impl = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    if (!impl) return;
    QPainter p(this);
    impl->Paint(p);
  }
  void resizeEvent(QResizeEvent*) override {
    if (impl) impl->Refresh();
  }
};

// Marks how a kind takes input (see ControlPrivate): no click on every release, focusable.
void SetInputStyle(Control& c, bool clickOnMouseUp, bool canFocus);

// The canvas as the platform hands it to an owner-drawn line or cell: the control's font, a
// black copying pen, a solid brush, copying blits.
void ResetItemCanvas(ui::Canvas& cv, const ui::Font& font);
// ResetItemCanvas, then a line's colours: the highlight and its text colour when selected,
// else the back colour, with grey text when disabled.
void PrepareItemCanvas(ui::Canvas& cv, const ui::Font& font, TColor back, bool selected, bool disabled);

// A bitmap-backed surface that owner-drawn controls hand to the game: a Bitmap of the control's
// client size whose Canvas the handlers draw on; the result is shown as an image.
class Surface {
 public:
  Surface();
  ~Surface();
  // Makes the bitmap w x h (content kept where it overlaps is not promised).
  void Resize(int w, int h);
  ui::Bitmap& Bitmap();
  ui::Canvas& Canvas();
  // The bitmap for the screen, converted again only where it changed.
  const QImage& Image() const;

 private:
  std::unique_ptr<ui::Bitmap> bitmap_;
  mutable ShownBitmap shown_;
};

// Presses that the platform handles before the control's OnMouseDown runs (a list selects
// the line under the mouse, so OnMouseDown sees the new selection). The hook runs for left,
// right and middle presses and double clicks on that widget, only when the control would take
// the input (its form not blocked by a modal run, the control effectively enabled).
void SetPressHook(QWidget* w, Control* c, std::function<void(QMouseEvent*)> hook);
void ClearPressHook(QWidget* w);

// Joins a list-like kind (list box, list view, grid) to its widget: window-coloured, taking
// the focus, every change refreshed and presses handled by impl->Press before OnMouseDown.
// DetachImpl undoes it when the control goes, so that late events find no Impl.
template <class Widget, class Impl>
void AttachImpl(Control& c, Widget* w, Impl* impl, bool clickOnMouseUp) {
  w->impl = impl;
  impl->widget = w;
  ControlPrivate& d = ControlPrivate::Of(c);
  d.defaultColor = clWindow;
  d.canFocus = true;
  d.clickOnMouseUp = clickOnMouseUp;
  d.changed = [impl] { impl->Refresh(); };
  SetPressHook(w, &c, [impl](QMouseEvent* e) { impl->Press(e); });
}
template <class Widget>
void DetachImpl(Widget* w) {
  ClearPressHook(w);
  w->impl = nullptr;
}

// UTF-8 and Qt strings.
inline QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
inline std::string U(const QString& s) { return s.toUtf8().toStdString(); }

}  // namespace kinds
}  // namespace ui
