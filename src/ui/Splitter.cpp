/*
 * Lets the player resize the control beside the splitter by dragging. SplitterWidget turns mouse
 * movement into pixel steps and passes them to DragBy, which finds the control through Neighbour,
 * limits its new size and sets it. The splitter's own position is not set during a drag; it
 * follows from the layout of the aligned controls. OnMoved runs from the mouse release, so a
 * direct call of DragBy does not run it.
 */
#include "ui/Splitter.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "ui/internal/ControlInternal.h"
#include "ui/internal/ControlsShared.h"

namespace ui {

using internal::CallHandler;

class Splitter::Impl {
 public:
  bool dragging = false;
  QPoint start;
  // Pixels of this drag already turned into movement, positive to the right or down.
  int moved = 0;
};

namespace {
class SplitterWidget : public internal::ControlWidget {
 public:
  Splitter* owner = nullptr;
  Splitter::Impl* impl = nullptr;

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    e->accept();
    if (!impl || e->button() != Qt::LeftButton) return;
    impl->dragging = true;
    // Global coordinates, because the widget itself moves during the drag and local ones would
    // shift with it.
    impl->start = e->globalPosition().toPoint();
    impl->moved = 0;
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    e->accept();
    if (!impl) return;
    const bool across = owner->GetAlign() == Align::Left || owner->GetAlign() == Align::Right;
    if (!impl->dragging) {
      setCursor(across ? Qt::SplitHCursor : Qt::SplitVCursor);
      return;
    }
    const QPoint now = e->globalPosition().toPoint();
    // The full distance from the press less what was already applied: pressed at x 200, now at 230
    // with moved 20, the step is 10.
    const int delta = (across ? now.x() - impl->start.x() : now.y() - impl->start.y()) - impl->moved;
    if (delta == 0) return;
    const int before = owner->Neighbour() ? (across ? owner->Neighbour()->Width() : owner->Neighbour()->Height()) : 0;
    const int after = owner->DragBy(delta);
    // Only what the neighbour really moved counts, so the bar stays under the mouse.
    const bool grows = owner->GetAlign() == Align::Left || owner->GetAlign() == Align::Top;
    impl->moved += grows ? after - before : before - after;
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    if (!impl || e->button() != Qt::LeftButton || !impl->dragging) return;
    impl->dragging = false;
    // A drag that ends where it began has moved back at 0 and runs nothing.
    if (impl->moved != 0) CallHandler(owner->OnMoved, owner);
  }
};
}  // namespace

Splitter::Splitter(Control* parent) : Control(parent, new SplitterWidget), impl_(std::make_unique<Impl>()) {
  auto* w = static_cast<SplitterWidget*>(Widget());
  w->owner = this;
  w->impl = impl_.get();
  ControlPrivate& d = ControlPrivate::Of(*this);
  d.parentColor = true;
  d.clickOnMouseUp = false;
  w->setCursor(Qt::SplitHCursor);
  w->resize(3, 100);
  // A new splitter joins the left-aligned controls after those already there.
  int right = 0;
  if (parent)
    for (Control* c : parent->Controls())
      if (c != this && c->GetAlign() == Align::Left && c->Visible()) right = std::max(right, c->Left() + c->Width());
  SetLeft(right);
  SetAlign(Align::Left);
}

Splitter::~Splitter() {
  auto* w = static_cast<SplitterWidget*>(Widget());
  // impl_ is destroyed before the Control base that holds the widget, so the widget's pointers are
  // cleared first; its mouse handlers test impl.
  w->owner = nullptr;
  w->impl = nullptr;
}

Control* Splitter::Neighbour() const {
  if (!Parent()) return nullptr;
  const Align a = GetAlign();
  for (Control* c : Parent()->Controls()) {
    // Edges must meet exactly: a left-aligned control at 0 with width 120 matches a splitter whose
    // Left is 120, not 121. The first match in the parent's order wins.
    if (c == this || !c->Visible() || c->GetAlign() != a) continue;
    switch (a) {
      case Align::Left: if (c->Left() + c->Width() == Left()) return c; break;
      case Align::Right: if (c->Left() == Left() + Width()) return c; break;
      case Align::Top: if (c->Top() + c->Height() == Top()) return c; break;
      case Align::Bottom: if (c->Top() == Top() + Height()) return c; break;
      default: break;
    }
  }
  return nullptr;
}

int Splitter::DragBy(int delta) {
  Control* n = Neighbour();
  if (!n) return 0;
  const Align a = GetAlign();
  const bool horizontal = a == Align::Left || a == Align::Right;
  const int size = horizontal ? n->Width() : n->Height();
  // Dragging a left or top splitter right or down grows its neighbour; the others shrink it.
  int wanted = (a == Align::Left || a == Align::Top) ? size + delta : size - delta;
  // The neighbour keeps MinSize, and leaves the rest of the container at least MinSize too.
  int room = 0;
  if (Parent()) {
    int total = horizontal ? Parent()->ClientWidth() : Parent()->ClientHeight();
    int used = 0;
    for (Control* c : Parent()->Controls())
      if (c != n && c->Visible() && (horizontal ? (c->GetAlign() == Align::Left || c->GetAlign() == Align::Right)
                                                : (c->GetAlign() == Align::Top || c->GetAlign() == Align::Bottom)))
        used += horizontal ? c->Width() : c->Height();
    // The splitter is counted in used too. With a client width of 400, a splitter of 3, another
    // side panel of 97 and MinSize 30, the neighbour may grow to 270.
    room = total - used - minSize_;
  }
  // When the container is too small for both minimums, the inner max lets the neighbour's MinSize
  // win.
  wanted = std::max(minSize_, std::min(wanted, std::max(minSize_, room)));
  if (horizontal) n->SetWidth(wanted);
  else n->SetHeight(wanted);
  return wanted;
}

}  // namespace ui
