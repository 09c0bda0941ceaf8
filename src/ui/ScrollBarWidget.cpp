/*
 * Draws a scroll bar and turns presses, drags and held buttons into scroll actions for onAction.
 * The part under the mouse is a number: 0 none, 1 and 2 the arrows, 3 and 4 the track before and
 * after the thumb, 5 the thumb. A press stores it in pressed_, which Step, Repeat, the moves and
 * the release then act on. Report hands out a wanted position but leaves pos alone; SetValues
 * takes in the new one.
 */
#include "ui/internal/ScrollBarWidget.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "ui/Clock.h"
#include "ui/internal/ClassicLook.h"
#include "ui/internal/ControlInternal.h"
#include "ui/internal/FormInternal.h"
#include "ui/internal/ScreenInternal.h"

namespace ui::kinds {

ScrollBarWidget::ScrollBarWidget(bool vert, QWidget* parent) : QWidget(parent), vertical(vert) {
  setAttribute(Qt::WA_NoMousePropagation);
  // The bar is part of its control's frame: the control's own mouse events do not see it.
  internal::RegisterWidget(this, nullptr);
}

ScrollBarWidget::~ScrollBarWidget() {
  *alive_ = false;
  if (repeat_) Clock::Cancel(repeat_);
  internal::UnregisterWidget(this);
}

void ScrollBarWidget::SetValues(int mn, int mx, int p, int pg) {
  // An inverted range collapses to mn, since std::clamp needs its low bound not above its high
  // one.
  if (mx < mn) mx = mn;
  p = std::clamp(p, mn, mx);
  if (mn == min && mx == max && p == pos && pg == page) return;
  min = mn;
  max = mx;
  pos = p;
  page = pg;
  update();
}

void ScrollBarWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  ScrollLook look{min, max, pos, page, isEnabled(), hover_ ? pressed_ : (pressed_ == 5 ? 5 : 0)};
  DrawScrollBar(p, rect(), vertical, look);
}

int ScrollBarWidget::PartAt(QPoint pt) const {
  if (!rect().contains(pt)) return 0;
  QRect track = ScrollTrackRect(rect(), vertical);
  int v = vertical ? pt.y() : pt.x();
  int t0 = vertical ? track.top() : track.left();
  int t1 = vertical ? track.bottom() : track.right();
  if (v < t0) return 1;
  if (v > t1) return 2;
  QRect thumb = ScrollThumbRect(rect(), vertical, {min, max, pos, page, true, 0});
  if (thumb.isEmpty()) return 0;
  int h0 = vertical ? thumb.top() : thumb.left();
  int h1 = vertical ? thumb.bottom() : thumb.right();
  if (v < h0) return 3;
  if (v > h1) return 4;
  return 5;
}

void ScrollBarWidget::Report(ScrollCode code, int position) {
  position = std::clamp(position, min, max);
  if (onAction) onAction(code, position);
}

void ScrollBarWidget::Step() {
  // A page size overrides largeStep: with pos 40 and page 10, PageDown asks for 50.
  int large = page > 0 ? page : largeStep;
  switch (pressed_) {
    case 1: Report(ScrollCode::LineUp, pos - smallStep); break;
    case 2: Report(ScrollCode::LineDown, pos + smallStep); break;
    case 3: Report(ScrollCode::PageUp, pos - large); break;
    case 4: Report(ScrollCode::PageDown, pos + large); break;
    default: break;
  }
}

void ScrollBarWidget::Repeat(std::uint32_t delay) {
  std::weak_ptr<bool> alive = alive_;
  repeat_ = Clock::Schedule(delay, [this, alive] {
    if (alive.expired()) return;
    // This timer has fired, so its id is dropped before a release could cancel it. The timer is
    // set again even when no step was made, so stepping resumes when the mouse comes back to the
    // part.
    repeat_ = 0;
    if (pressed_ < 1 || pressed_ > 4) return;
    // Paging stops once the thumb has reached the mouse.
    if (hover_ && PartAt(last_) == pressed_) Step();
    Repeat(50);
  });
}

int ScrollBarWidget::PosFromThumb(int thumbStart) const {
  QRect track = ScrollTrackRect(rect(), vertical);
  QRect thumb = ScrollThumbRect(rect(), vertical, {min, max, pos, page, true, 0});
  int len = vertical ? track.height() : track.width();
  int size = vertical ? thumb.height() : thumb.width();
  int room = len - size;
  if (room <= 0) return min;
  int offset = std::clamp(thumbStart - (vertical ? track.top() : track.left()), 0, room);
  // Rounds to the nearest position: with room 80, offset 43 and range 0..100, (4300 + 40) / 80
  // gives 54, where plain division gives 53. The product is long long because a wide range would
  // overflow int.
  return min + static_cast<int>((static_cast<long long>(offset) * (max - min) + room / 2) / room);
}

void ScrollBarWidget::mousePressEvent(QMouseEvent* e) {
  e->accept();
  if (e->button() != Qt::LeftButton || !Active()) return;
  last_ = e->position().toPoint();
  pressed_ = PartAt(last_);
  hover_ = true;
  if (pressed_ == 5) {
    QRect thumb = ScrollThumbRect(rect(), vertical, {min, max, pos, page, true, 0});
    // Keeps the grabbed point of the thumb under the mouse, so the thumb does not jump when the
    // drag begins.
    dragOffset_ = vertical ? e->position().toPoint().y() - thumb.top() : e->position().toPoint().x() - thumb.left();
  } else if (pressed_ != 0) {
    Step();
    Repeat(400);
  }
  update();
}

void ScrollBarWidget::mouseMoveEvent(QMouseEvent* e) {
  e->accept();
  if (pressed_ == 0) return;
  QPoint pt = e->position().toPoint();
  last_ = pt;
  if (pressed_ == 5) {
    int start = (vertical ? pt.y() : pt.x()) - dragOffset_;
    int p = PosFromThumb(start);
    if (p != pos) Report(ScrollCode::Track, p);
    return;
  }
  // An arrow needs the mouse on it, but paging accepts the whole bar because the thumb moves under
  // the mouse; Repeat makes the exact test.
  bool over = PartAt(pt) == pressed_ || (pressed_ >= 3 && rect().contains(pt));
  if (over != hover_) {
    hover_ = over;
    update();
  }
}

void ScrollBarWidget::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  if (e->button() != Qt::LeftButton || pressed_ == 0) return;
  int part = pressed_;
  pressed_ = 0;
  if (repeat_) {
    Clock::Cancel(repeat_);
    repeat_ = 0;
  }
  update();
  // A drag ends with Position and then EndScroll; arrows and paging end with EndScroll alone.
  if (part == 5) Report(ScrollCode::Position, pos);
  Report(ScrollCode::EndScroll, pos);
}

}  // namespace ui::kinds
