/*
 * Implements a scroll bar and a pair of arrow buttons, each a control around its own widget. For
 * the scroll bar, keys and the widget's own actions arrive at ApplyPlayer, which calls OnScroll
 * and then SetPosition, and SetParams stores the values, updates the widget and calls OnChange if
 * the position moved. For the arrows, the widget turns mouse events into PressArrow calls,
 * repeated by a Clock timer while the button is held. Handlers may destroy the control, so an
 * alive token is tested before it is used again.
 */
#include "ui/ScrollBar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "ui/Clock.h"
#include "ui/internal/ControlInternal.h"
#include "ui/internal/ControlsShared.h"

namespace ui {

using internal::CallHandler;

// --- ScrollBar --------------------------------------------------------------------------------

namespace {
class ScrollBarControlWidget : public kinds::ScrollBarWidget {
 public:
  ScrollBarControlWidget() : ScrollBarWidget(false, nullptr) { setFocusPolicy(Qt::StrongFocus); }
  std::function<void(ScrollCode, int)> onKey;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const bool back = e->key() == Qt::Key_Up || e->key() == Qt::Key_Left;
    const bool fore = e->key() == Qt::Key_Down || e->key() == Qt::Key_Right;
    // Steps start from the widget's current position, and Report limits the target: at 95 of 100
    // with a large step of 10, Page Down asks for 105 and reports 100.
    if (back || fore) Report(back ? ScrollCode::LineUp : ScrollCode::LineDown, pos + (back ? -smallStep : smallStep));
    else if (e->key() == Qt::Key_PageUp) Report(ScrollCode::PageUp, pos - largeStep);
    else if (e->key() == Qt::Key_PageDown) Report(ScrollCode::PageDown, pos + largeStep);
    else if (e->key() == Qt::Key_Home) Report(ScrollCode::Top, min);
    else if (e->key() == Qt::Key_End) Report(ScrollCode::Bottom, max);
    else {
      QWidget::keyPressEvent(e);
      return;
    }
    e->accept();
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_Left || e->key() == Qt::Key_Right ||
        e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown || e->key() == Qt::Key_Home || e->key() == Qt::Key_End) {
      // A held key sends release events between its repeats; only the real release ends the
      // scroll.
      if (!e->isAutoRepeat()) Report(ScrollCode::EndScroll, pos);
      e->accept();
      return;
    }
    QWidget::keyReleaseEvent(e);
  }

 private:
  void Report(ScrollCode code, int p) {
    if (onAction) onAction(code, std::clamp(p, min, max));
  }
};

// The cast holds because the constructor gives every ScrollBar this widget type.
ScrollBarControlWidget* BarOf(const ScrollBar& s) { return static_cast<ScrollBarControlWidget*>(s.Widget()); }
}  // namespace

class ScrollBar::Impl {};

ScrollBar::ScrollBar(Control* parent) : Control(parent, new ScrollBarControlWidget) {
  ControlPrivate& d = ControlPrivate::Of(*this);
  d.canFocus = true;
  d.clickOnMouseUp = false;
  BarOf(*this)->onAction = [this](ScrollCode code, int pos) { ApplyPlayer(code, pos); };
  BarOf(*this)->resize(121, 16);
  Sync();
}

ScrollBar::~ScrollBar() = default;

// Copies the control's values into the widget, which has its own set for painting and keys. Every
// change of a field it copies has to be followed by this call.
void ScrollBar::Sync() {
  auto* w = BarOf(*this);
  w->vertical = kind_ == ScrollBarKind::Vertical;
  w->smallStep = smallChange_;
  w->largeStep = largeChange_;
  w->SetValues(min_, max_, position_, pageSize_);
  w->update();
}

void ScrollBar::SetKind(ScrollBarKind kind) {
  if (kind_ == kind) return;
  kind_ = kind;
  // The bar turns round: width and height change places.
  SetBounds(Left(), Top(), Height(), Width());
  Sync();
}

// The new limit wins over the old one: with 0 to 100, SetMin(150) makes the range 150 to 150, and
// SetMax(-5) makes it -5 to -5.
void ScrollBar::SetMin(int v) { SetParams(position_, v, std::max(v, max_)); }
void ScrollBar::SetMax(int v) { SetParams(position_, std::min(min_, v), v); }
void ScrollBar::SetPosition(int v) { SetParams(v, min_, max_); }

// If the limits cross, max gives way to min, which also keeps the clamp valid. Fields and widget
// are up to date before OnChange runs. A change of range can trigger it too: at position 80,
// SetMax(50) moves to 50 and calls it.
void ScrollBar::SetParams(int position, int min, int max) {
  if (max < min) max = min;
  position = std::clamp(position, min, max);
  min_ = min;
  max_ = max;
  const bool changed = position != position_;
  position_ = position;
  Sync();
  if (changed) CallHandler(OnChange, this);
}

void ScrollBar::SetPageSize(int v) {
  pageSize_ = std::max(0, v);
  Sync();
}

void ScrollBar::ApplyPlayer(ScrollCode code, int position) {
  int p = position;
  std::weak_ptr<bool> alive = internal::AliveToken(*this);
  // OnScroll comes before the move, and the value in p afterwards is the one applied, clamped by
  // SetParams. If CallHandler gives false, the position stays.
  if (!CallHandler(OnScroll, this, code, p)) return;
  if (alive.expired()) return;
  SetPosition(p);
}

void ScrollBar::Scroll(ScrollCode code) {
  int p = position_;
  switch (code) {
    case ScrollCode::LineUp: p -= smallChange_; break;
    case ScrollCode::LineDown: p += smallChange_; break;
    case ScrollCode::PageUp: p -= largeChange_; break;
    case ScrollCode::PageDown: p += largeChange_; break;
    case ScrollCode::Top: p = min_; break;
    case ScrollCode::Bottom: p = max_; break;
    // Track, Position and EndScroll carry no step, so they are reported with the current position.
    default: break;
  }
  ApplyPlayer(code, std::clamp(p, min_, max_));
}

// Plays a whole drag: Track to the target, then Position and EndScroll. The last two read
// position_ again, because a handler may have led the bar elsewhere.
void ScrollBar::ScrollTo(int position) {
  position = std::clamp(position, min_, max_);
  ApplyPlayer(ScrollCode::Track, position);
  ApplyPlayer(ScrollCode::Position, position_);
  ApplyPlayer(ScrollCode::EndScroll, position_);
}

// --- UpDown -----------------------------------------------------------------------------------

class UpDown::Impl {
 public:
  explicit Impl(UpDown& u) : updown(u) {}
  UpDown& updown;
  int pressed = 0;  // 1 up/right arrow, 2 down/left arrow
  bool over = false;
  Clock::Id repeat = 0;
  // Held only by this Impl. Callbacks keep weak copies, which expire when it is destroyed.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);

  // The second arrow takes the odd pixel: a height of 25 gives 12 for the top and 13 for the
  // bottom.
  QRect ArrowRect(bool first, const QRect& all) const {
    if (updown.Orientation() == UDOrientation::Vertical) {
      int h = all.height() / 2;
      return first ? QRect(0, 0, all.width(), h) : QRect(0, h, all.width(), all.height() - h);
    }
    int w = all.width() / 2;
    return first ? QRect(0, 0, w, all.height()) : QRect(w, 0, all.width() - w, all.height());
  }
  // Which arrow a point lies on: 1 up/right, 2 down/left, 0 none.
  int PartAt(QPoint p, const QRect& all) const {
    const bool vertical = updown.Orientation() == UDOrientation::Vertical;
    if (ArrowRect(true, all).contains(p)) return vertical ? 1 : 2;   // top = up, left = down
    if (ArrowRect(false, all).contains(p)) return vertical ? 2 : 1;  // bottom = down, right = up
    return 0;
  }
  // Each timer fires once and sets up the next, so a held button steps at once, again after 400
  // and then after every 100. With the pointer off the arrow the timer runs on without stepping,
  // and stepping resumes when it returns.
  void Repeat(std::uint32_t delay) {
    std::weak_ptr<bool> token = alive;
    repeat = Clock::Schedule(delay, [this, token] {
      if (token.expired()) return;
      // This timer has fired, so Stop must not cancel its id any more.
      repeat = 0;
      if (pressed == 0) return;
      if (over) updown.PressArrow(pressed == 1);
      if (!token.expired() && pressed != 0) Repeat(100);
    });
  }
  void Stop() {
    pressed = 0;
    if (repeat) Clock::Cancel(repeat);
    repeat = 0;
  }
};

namespace {
class UpDownWidget : public QWidget {
 public:
  UpDown::Impl* impl = nullptr;

 protected:
  void paintEvent(QPaintEvent*) override {
    // The widget exists before the Impl is attached and may outlive it, so each event tests the
    // pointer.
    if (!impl) return;
    QPainter p(this);
    const bool vertical = impl->updown.Orientation() == UDOrientation::Vertical;
    const bool enabled = impl->updown.Enabled();
    QRect a = impl->ArrowRect(true, rect()), b = impl->ArrowRect(false, rect());
    int pa = vertical ? 1 : 2, pb = vertical ? 2 : 1;
    kinds::DrawArrowButton(p, a, vertical ? kinds::Arrow::Up : kinds::Arrow::Left, enabled,
                           impl->pressed == pa && impl->over);
    kinds::DrawArrowButton(p, b, vertical ? kinds::Arrow::Down : kinds::Arrow::Right, enabled,
                           impl->pressed == pb && impl->over);
  }
  void mousePressEvent(QMouseEvent* e) override {
    e->accept();
    if (!impl || e->button() != Qt::LeftButton) return;
    int part = impl->PartAt(e->position().toPoint(), rect());
    if (!part) return;
    impl->pressed = part;
    impl->over = true;
    update();
    std::weak_ptr<bool> token = impl->alive;
    impl->updown.PressArrow(part == 1);
    // The first step's handlers may have destroyed the control or hidden it, which stops the
    // press; then no repeat may start.
    if (token.expired() || impl->pressed == 0) return;
    impl->Repeat(400);
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    e->accept();
    if (!impl || !impl->pressed) return;
    bool over = impl->PartAt(e->position().toPoint(), rect()) == impl->pressed;
    if (over != impl->over) {
      impl->over = over;
      update();
    }
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    if (!impl || e->button() != Qt::LeftButton) return;
    impl->Stop();
    update();
  }
  void hideEvent(QHideEvent* e) override {
    QWidget::hideEvent(e);
    // A widget hidden while held may never see the release, and the timer would go on stepping.
    if (impl) impl->Stop();
  }
};
}  // namespace

UpDown::UpDown(Control* parent) : Control(parent, new UpDownWidget), impl_(std::make_unique<Impl>(*this)) {
  static_cast<UpDownWidget*>(Widget())->impl = impl_.get();
  ControlPrivate& d = ControlPrivate::Of(*this);
  d.clickOnMouseUp = false;
  Widget()->resize(17, 25);
}

UpDown::~UpDown() {
  *impl_->alive = false;
  impl_->Stop();
  // impl_ is freed before the Control base goes, so later events on the widget must find null.
  static_cast<UpDownWidget*>(Widget())->impl = nullptr;
}

// Moves the other limit along if they would cross, as std::clamp needs min not above max. No
// handler is called, here or in SetMax and SetPosition.
void UpDown::SetMin(int v) {
  min_ = v;
  if (max_ < min_) max_ = min_;
  position_ = std::clamp(position_, min_, max_);
}

void UpDown::SetMax(int v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  position_ = std::clamp(position_, min_, max_);
}

void UpDown::SetPosition(int v) { position_ = std::clamp(v, min_, max_); }

void UpDown::SetOrientation(UDOrientation o) {
  orientation_ = o;
  Invalidate();
}

// Wrapping jumps to the far limit without carrying the rest: at 99 of 0 to 100 with increment 5,
// 104 becomes 0, or 100 without wrap. At a limit without wrap nothing changes and no handler runs.
void UpDown::PressArrow(bool upOrRight) {
  int next = position_ + (upOrRight ? increment_ : -increment_);
  if (next > max_) next = wrap_ ? min_ : max_;
  if (next < min_) next = wrap_ ? max_ : min_;
  if (next == position_) return;
  bool allow = true;
  std::weak_ptr<bool> alive = internal::AliveToken(*this);
  // OnChanging runs while position_ still has the old value, and the step is dropped if it is
  // refused or the control is gone.
  if (!CallHandler(OnChanging, this, allow) || alive.expired() || !allow) return;
  const int old = position_;
  position_ = next;
  CallHandler(OnClick, this, next > old ? UDBtnType::Next : UDBtnType::Prev);
}

}  // namespace ui
