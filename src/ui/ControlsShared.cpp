/*
 * Shared groundwork for the control kinds: a focusable base widget, hooks that run on a mouse
 * press, canvas set-up for drawing items and an off-screen drawing surface. SetPressHook stores a
 * hook per widget in one table and installs a single application-wide filter on its first call;
 * the filter looks up the pressed widget and runs its hook if the control can take input. The
 * filter lets the event travel on in every case.
 */
#include "ui/internal/ControlsShared.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QMouseEvent>

#include <algorithm>

#include "ui/picture/Bitmap.h"
#include "ui/internal/BitmapQt.h"
#include "ui/picture/Canvas.h"
#include "ui/internal/FormInternal.h"
#include "ui/ListBox.h"  // the highlight colours
#include "ui/internal/ScreenInternal.h"

namespace ui::kinds {

// Takes focus by Tab and by click. Input methods are off by default; a kind that accepts composed
// text turns them on again, as the memo does.
FocusWidget::FocusWidget() {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled, false);
}

// QWidget ignores a press by default, and Qt would then offer it to the parent widget as well.
void FocusWidget::mousePressEvent(QMouseEvent* e) { e->accept(); }

void FocusWidget::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  update();
}

void FocusWidget::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  update();
}

void SetInputStyle(Control& c, bool clickOnMouseUp, bool canFocus) {
  auto& d = ControlPrivate::Of(c);
  d.clickOnMouseUp = clickOnMouseUp;
  d.canFocus = canFocus;
}

// --- press hooks ------------------------------------------------------------------------------

namespace {

// The control pointer may outlive its control, so `alive` has to be checked before `control` is
// used.
struct PressHook {
  Control* control;
  std::weak_ptr<bool> alive;
  std::function<void(QMouseEvent*)> hook;
};

QHash<const QWidget*, PressHook>& PressHooks() {
  static QHash<const QWidget*, PressHook> hooks;
  return hooks;
}

// Installed on the application after the screen's input router, so it sees presses first.
class PressFilter : public QObject {
 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) return false;
    if (!obj->isWidgetType()) return false;
    // One event, one hook run, even if a filter put in meanwhile makes Qt pass it here again.
    const quint64 stamp = static_cast<QMouseEvent*>(e)->timestamp();
    // The address alone can't identify an event, since a later one may reuse it; object, timestamp
    // and type are compared too.
    if (e == last_ && obj == lastObj_ && stamp == lastStamp_ && e->type() == lastType_) return false;
    last_ = e;
    lastObj_ = obj;
    lastStamp_ = stamp;
    lastType_ = e->type();
    auto it = PressHooks().constFind(static_cast<QWidget*>(obj));
    if (it == PressHooks().constEnd()) return false;
    // Copied because the hook may set or clear hooks itself, which would invalidate the iterator
    // and the stored function.
    PressHook h = it.value();
    if (h.alive.expired() || !h.control->IsEffectivelyEnabled()) return false;
    Form* f = internal::FormOfWidget(static_cast<QWidget*>(obj));
    if (f && (internal::IsBlockedByModal(f) || !f->Enabled())) return false;
    if (internal::IsDragSource(h.control)) return false;
    Guarded(h.hook, static_cast<QMouseEvent*>(e));
    return false;
  }
  static void Guarded(const std::function<void(QMouseEvent*)>& hook, QMouseEvent* e) {
    internal::Guarded([&] { hook(e); });
  }
  QEvent* last_ = nullptr;
  QObject* lastObj_ = nullptr;
  quint64 lastStamp_ = 0;
  QEvent::Type lastType_ = QEvent::None;
};

}  // namespace

// Qt runs the filter installed last first, so the screen must exist before this one goes in. A
// second call for the same widget replaces its hook.
void SetPressHook(QWidget* w, Control* c, std::function<void(QMouseEvent*)> hook) {
  static PressFilter* filter = nullptr;
  if (!filter) {
    DesktopWidget();  // the screen and its input router come first
    filter = new PressFilter;
    qApp->installEventFilter(filter);
  }
  PressHooks().insert(w, PressHook{c, internal::AliveToken(*c), std::move(hook)});
}

void ClearPressHook(QWidget* w) { PressHooks().remove(w); }

// Clears what drawing the previous item may have left behind. The brush colour is not reset here;
// PrepareItemCanvas sets it.
void ResetItemCanvas(ui::Canvas& cv, const ui::Font& font) {
  cv.Font().Assign(font);
  cv.Pen().SetColor(clBlack);
  cv.Pen().SetMode(PenMode::Copy);
  cv.Brush().SetStyle(BrushStyle::Solid);
  cv.SetCopyMode(CopyMode::SrcCopy);
}

// Selection wins over the disabled look: a selected item gets the highlight colours even when
// `disabled` is true.
void PrepareItemCanvas(ui::Canvas& cv, const ui::Font& font, TColor back, bool selected, bool disabled) {
  ResetItemCanvas(cv, font);
  if (selected) {
    cv.Brush().SetColor(clHighlightBack);
    cv.Font().SetColor(clHighlightFore);
  } else {
    cv.Brush().SetColor(back);
    if (disabled) cv.Font().SetColor(clGray);
  }
}

// --- Surface ---------------------------------------------------------------------------------

Surface::Surface() : bitmap_(std::make_unique<ui::Bitmap>()) {}
Surface::~Surface() = default;

// Negative sizes count as 0. An unchanged size leaves the bitmap and its drawing alone.
void Surface::Resize(int w, int h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  if (bitmap_->Width() != w || bitmap_->Height() != h) bitmap_->SetSize(w, h);
}

ui::Bitmap& Surface::Bitmap() { return *bitmap_; }
ui::Canvas& Surface::Canvas() { return bitmap_->Canvas(); }
const QImage& Surface::Image() const { return shown_.Plain(*bitmap_); }

}  // namespace ui::kinds
