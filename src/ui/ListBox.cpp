/*
 * Implements a single-selection list and its variant with check boxes. Impl holds the items,
 * scroll bar and drawing surface, while the selection and top line live in the box. Item changes
 * go through Impl::Items, which first updates the strings, then lets the box shift its indices,
 * then calls Refresh to clamp the top line and repaint. Keys select through PlayerSelect, which
 * raises OnClick; presses and drags only move the selection, and Click raises the event for them.
 * Paint draws the lines on the surface, copies it to the widget and adds boxes, focus and edge on
 * top.
 */
#include "ui/ListBox.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

#include "ui/picture/Bitmap.h"
#include "ui/picture/Canvas.h"
#include "ui/internal/ControlInternal.h"
#include "ui/internal/ControlsShared.h"

namespace ui {

using internal::CallHandler;

namespace {
constexpr int kCheckArea = kinds::kCheckSize + 2;  // a check-list line's box, left of its text
}

class ListWidget;

class ListBox::Impl {
 public:
  Impl(ListBox& b, bool checks) : box(b), hasChecks(checks) {}
  ListBox& box;
  bool hasChecks;
  ListWidget* widget = nullptr;
  kinds::ScrollBarWidget* vbar = nullptr;
  kinds::Surface surface;
  bool pressing = false;     // a left press selected a line; its release is the click
  bool playerPress = false;  // a left press of the player's is under way
  bool painting = false;

  // The items; every change reaches the box so that the selection and the checks follow.
  class Items : public Strings {
   public:
    explicit Items(Impl& i) : impl(i) {}
    Impl& impl;
    void Put(int index, const std::string& text) override {
      Strings::Put(index, text);
      impl.Refresh();
    }
    void Insert(int index, const std::string& text) override {
      Strings::Insert(index, text);
      // The box shifts its selection, and a check list its marks, before Refresh repaints, so no
      // line is drawn with another line's state.
      impl.box.ItemsInserted(index);
      impl.Refresh();
    }
    void Delete(int index) override {
      Strings::Delete(index);
      impl.box.ItemsDeleted(index);
      impl.Refresh();
    }
    void Clear() override {
      Strings::Clear();
      // An index of -1 tells the box that all items went.
      impl.box.ItemsDeleted(-1);
      impl.Refresh();
    }
  };
  Items items{*this};

  QRect ClientRect() const;  // inside the edge and left of the scroll bar, in widget coordinates
  // At least 1, because line positions are divided by it.
  int Height() const { return std::max(1, box.ItemHeight()); }
  int WholeLines() const { return std::max(1, ClientRect().height() / Height()); }
  int MaxTop() const { return std::max(0, items.Count() - WholeLines()); }
  void Refresh();  // scroll bar, top line and repaint
  void ScrollIntoView(int index);
  void Paint(QPainter& p);
  void Press(QMouseEvent* e);
  void Select(int index) { box.PlayerSelect(index); }
};

class ListWidget : public kinds::ImplWidget<ListBox::Impl> {
 protected:
  void mouseMoveEvent(QMouseEvent* e) override {
    e->accept();
    if (!impl || !impl->pressing || !(e->buttons() & Qt::LeftButton)) return;
    // While the button is held the selection follows the mouse (the list scrolls at its ends).
    ListBox& box = impl->box;
    // The clamp below needs a valid range, which an empty list cannot give.
    if (box.Count() == 0) return;
    QRect cr = impl->ClientRect();
    int y = e->position().toPoint().y() - cr.top();
    int index = box.TopIndex() + (y < 0 ? -1 : y / impl->Height());
    index = std::clamp(index, 0, box.Count() - 1);
    if (index != box.ItemIndex()) box.SetItemIndex(index);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    e->accept();
    if (impl && e->button() == Qt::LeftButton) impl->pressing = impl->playerPress = false;
  }
  void wheelEvent(QWheelEvent* e) override {
    e->accept();
    if (!impl) return;
    // A wheel notch is 120 units and moves three lines: 240 gives 2 steps, so the top line goes
    // back by 6. SetTopIndex keeps it in range.
    int steps = e->angleDelta().y() / 120;
    if (steps) impl->box.SetTopIndex(impl->box.TopIndex() - 3 * steps);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (!impl) return;
    ListBox& box = impl->box;
    const int n = box.Count();
    int i = box.ItemIndex();
    int to = i;
    switch (e->key()) {
      case Qt::Key_Up: to = i < 0 ? 0 : i - 1; break;
      case Qt::Key_Down: to = i + 1; break;
      case Qt::Key_PageUp: to = (i < 0 ? 0 : i) - (impl->WholeLines() - 1); break;
      case Qt::Key_PageDown: to = (i < 0 ? 0 : i) + (impl->WholeLines() - 1); break;
      case Qt::Key_Home: to = 0; break;
      case Qt::Key_End: to = n - 1; break;
      case Qt::Key_Space:
        // The cast holds because only CheckListBox passes true for the checks flag.
        if (impl->hasChecks && i >= 0) static_cast<CheckListBox&>(box).ClickCheck(i);
        e->accept();
        return;
      default: QWidget::keyPressEvent(e); return;
    }
    e->accept();
    if (n == 0) return;
    to = std::clamp(to, 0, n - 1);
    // At either end of the list the key changes nothing, so OnClick is not raised.
    if (to == i) return;
    impl->Select(to);
  }
};

QRect ListBox::Impl::ClientRect() const {
  return kinds::ClientArea(widget, box.GetBorderStyle() != BorderStyle::None, vbar);
}

void ListBox::Impl::Refresh() {
  if (!widget) return;
  // Measured without regard to the bar, since whether the bar shows is what is being decided here.
  const QRect r = kinds::InsideEdge(widget, box.GetBorderStyle() != BorderStyle::None);
  // The bar shows only when the lines do not all fit.
  const int whole = std::max(1, r.height() / Height());
  const bool bar = items.Count() > whole;
  if (bar) {
    vbar->setGeometry(kinds::RightBarRect(r));
    vbar->show();
  } else {
    vbar->hide();
  }
  // Deleted items or taller lines can leave the old top line past the new limit.
  box.topIndex_ = std::clamp(box.topIndex_, 0, MaxTop());
  vbar->SetValues(0, MaxTop(), box.topIndex_, WholeLines());
  vbar->setEnabled(box.Enabled());
  widget->update();
}

void ListBox::Impl::ScrollIntoView(int index) {
  if (index < 0) return;
  if (index < box.topIndex_) box.topIndex_ = index;
  else if (index >= box.topIndex_ + WholeLines()) box.topIndex_ = index - WholeLines() + 1;
  Refresh();
}

// Lines are laid out on the surface with the client area's corner as origin; cr's corner is added
// only when drawing on the widget. The loop runs while a line's top is inside, so a partly visible
// last line is drawn too.
void ListBox::Impl::Paint(QPainter& p) {
  QRect all = widget->rect();
  QRect cr = ClientRect();
  const TColor back = box.Color();
  surface.Resize(cr.width(), cr.height());
  // Qualified because the member function ListBox::Canvas hides the type's name here.
  ui::Canvas& cv = surface.Canvas();
  cv.Brush().SetColor(back);
  cv.Brush().SetStyle(BrushStyle::Solid);
  cv.FillRect({0, 0, cr.width(), cr.height()});
  const int ih = Height();
  const int n = items.Count();
  const bool focused = widget->hasFocus();
  Rect focusRect{};
  painting = true;
  for (int i = box.TopIndex(), y = 0; i < n && y < cr.height(); ++i, y += ih) {
    Rect r{0, y, cr.width(), y + ih};
    OwnerDrawState state = 0;
    if (i == box.ItemIndex()) state |= odSelected;
    if (focused && i == box.ItemIndex()) state |= odFocused;
    if (!box.Enabled()) state |= odDisabled;
    if (hasChecks) {
      auto& clb = static_cast<CheckListBox&>(box);
      if (clb.Checked(i)) state |= odChecked;
      // The box area keeps the list's own colour, so selection colours and the focus frame cover
      // only the text part.
      cv.Brush().SetColor(back);
      cv.FillRect({0, y, kCheckArea, y + ih});
      r.left = kCheckArea;
    }
    kinds::PrepareItemCanvas(cv, box.Font(), back, state & odSelected, state & odDisabled);
    if (box.Style() == ListBoxStyle::OwnerDrawFixed && box.OnDrawItem) {
      // A false result ends the drawing of lines for this paint; the lines already drawn are still
      // shown.
      if (!CallHandler(box.OnDrawItem, &box, i, r, state)) break;
    } else {
      cv.FillRect(r);
      const std::string text = items.Get(i);
      cv.Brush().SetStyle(BrushStyle::Clear);
      // Centres the text in its line: height 16 and text 12 high leave 2 pixels above. An empty
      // string is measured as "0" to get a usual text height.
      cv.TextOut(r.left + 2, r.top + (ih - cv.TextHeight(text.empty() ? std::string("0") : text)) / 2, text);
    }
    if (state & odFocused) focusRect = r;
  }
  painting = false;
  p.fillRect(all, internal::QtColor(back));
  p.drawImage(cr.topLeft(), surface.Image());
  if (hasChecks) {
    auto& clb = static_cast<CheckListBox&>(box);
    // The boxes are drawn straight on the widget, so this has to follow the image copy, which
    // would cover them.
    for (int i = box.TopIndex(), y = 0; i < n && y < cr.height(); ++i, y += ih)
      kinds::DrawCheckBox(p, QPoint(cr.left() + 1, cr.top() + y + (ih - kinds::kCheckSize) / 2),
                          clb.Checked(i) ? CheckBoxState::Checked : CheckBoxState::Unchecked, box.Enabled(), false);
  }
  if (focusRect.Width() > 0) {
    p.save();
    // Combining white by exclusive or inverts the pixels beneath, so the dots stand out on any
    // colours the line was drawn in.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    QRect fr(cr.left() + focusRect.left, cr.top() + focusRect.top, focusRect.Width(), focusRect.Height());
    p.setClipRect(cr);
    for (int x = fr.left(); x <= fr.right(); x += 2) {
      p.fillRect(QRect(x, fr.top(), 1, 1), Qt::white);
      p.fillRect(QRect(x, fr.bottom(), 1, 1), Qt::white);
    }
    // The sides skip the top and bottom rows: inverting a corner dot a second time would erase it.
    for (int y = fr.top() + 2; y < fr.bottom(); y += 2) {
      p.fillRect(QRect(fr.left(), y, 1, 1), Qt::white);
      p.fillRect(QRect(fr.right(), y, 1, 1), Qt::white);
    }
    p.restore();
  }
  if (box.GetBorderStyle() != BorderStyle::None) kinds::DrawSunkenEdge(p, all);
}

void ListBox::Impl::Press(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  // Set before any test, so that Click can tell a press that took no line from a call made with no
  // press at all.
  playerPress = true;
  pressing = false;
  QRect cr = ClientRect();
  QPoint pt = e->position().toPoint();
  if (!cr.contains(pt)) return;
  const int n = items.Count();
  if (n == 0) return;
  // A press below the last line takes the last line.
  int index = std::min(box.TopIndex() + (pt.y() - cr.top()) / Height(), n - 1);
  pressing = true;
  box.SetItemIndex(index);
  // The toggle needs a press on a real line's box, so the line is worked out again without the
  // cap: below the last line the selection moves but no box changes. The second press of a double
  // click has another event type and does not toggle again.
  if (hasChecks && pt.x() - cr.left() < kCheckArea && (pt.y() - cr.top()) / Height() + box.TopIndex() < n &&
      e->type() == QEvent::MouseButtonPress)
    static_cast<CheckListBox&>(box).ClickCheck(index);
}

// --- ListBox ----------------------------------------------------------------------------------

ListBox::ListBox(Control* parent) : ListBox(parent, false) {}

ListBox::ListBox(Control* parent, bool checks)
    : Control(parent, new ListWidget), impl_(std::make_unique<Impl>(*this, checks)) {
  auto* w = static_cast<ListWidget*>(Widget());
  impl_->vbar = new kinds::ScrollBarWidget(true, w);
  impl_->vbar->hide();
  // The bar only reports a position; SetTopIndex clamps it and Refresh then writes the resulting
  // value back to the bar.
  impl_->vbar->onAction = [this](ScrollCode, int pos) { SetTopIndex(pos); };
  kinds::AttachImpl(*this, w, impl_.get(), true);
  w->resize(121, 97);
}

ListBox::~ListBox() {
  // Cuts the widget's link while impl_ still exists; the widget's event handlers test that link
  // before using it.
  kinds::DetachImpl(static_cast<ListWidget*>(Widget()));
}

Strings& ListBox::Items() { return impl_->items; }
const Strings& ListBox::Items() const { return impl_->items; }

void ListBox::SetItemIndex(int index) {
  // Any index out of range means no selection, so callers can pass -1 to clear it. No event is
  // raised here.
  if (index < 0 || index >= Count()) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  impl_->ScrollIntoView(index);
  Invalidate();
}

void ListBox::SetSelected(int index, bool on) {
  // Only one line can be selected, so switching on replaces the old selection, and switching off a
  // line that is not selected does nothing.
  if (on) SetItemIndex(index);
  else if (index == itemIndex_) SetItemIndex(-1);
}

void ListBox::PlayerSelect(int index) {
  SetItemIndex(index);
  CallHandler(OnClick, this);
}

// While a left press is under way, OnClick is raised only if that press took a line; one on the
// edge or in an empty list is ignored. With no press under way, the event is raised
// unconditionally.
void ListBox::Click() {
  if (impl_->playerPress && !impl_->pressing) return;
  CallHandler(OnClick, this);
}

void ListBox::SetStyle(ListBoxStyle style) {
  style_ = style;
  impl_->Refresh();
}

// The Standard style follows the font and ignores a set height; the other styles use the set
// height, or 16 when it is 0.
int ListBox::ItemHeight() const {
  if (style_ == ListBoxStyle::Standard || itemHeight_ <= 0) {
    if (style_ != ListBoxStyle::Standard) return 16;
    return QFontMetrics(internal::QtFont(const_cast<ListBox*>(this)->Font())).height();
  }
  return itemHeight_;
}

void ListBox::SetItemHeight(int pixels) {
  itemHeight_ = std::max(0, pixels);
  // The height decides how many lines fit, so the bar and the top line must be worked out again.
  impl_->Refresh();
}

void ListBox::SetBorderStyle(BorderStyle style) {
  border_ = style;
  impl_->Refresh();
}

void ListBox::SetTopIndex(int index) {
  index = std::clamp(index, 0, impl_->MaxTop());
  if (index == topIndex_) return;
  topIndex_ = index;
  impl_->Refresh();
}

int ListBox::ItemAtPos(Point p, bool existing) const {
  if (p.x < 0 || p.y < 0 || p.x >= ClientWidth() || p.y >= ClientHeight()) return -1;
  int index = topIndex_ + p.y / std::max(1, ItemHeight());
  if (index >= Count()) return existing ? -1 : Count();
  return index;
}

Rect ListBox::ItemRect(int index) const {
  const int ih = ItemHeight();
  const int top = (index - topIndex_) * ih;
  return {0, top, ClientWidth(), top + ih};
}

int ListBox::VisibleLines() const { return impl_->WholeLines(); }

int ListBox::ClientWidth() const { return impl_->ClientRect().width(); }
int ListBox::ClientHeight() const { return impl_->ClientRect().height(); }

void ListBox::SetColor(TColor color) { Control::SetColor(color); }

Canvas& ListBox::Canvas() { return impl_->surface.Canvas(); }

// Keeps the same item selected: with 3 selected, an insert at 1 or at 3 makes it 4. The field is
// written directly, so the view does not scroll to the selection.
void ListBox::ItemsInserted(int index) {
  if (itemIndex_ >= index && itemIndex_ >= 0) ++itemIndex_;
}

// Deleting the selected item leaves none selected rather than its neighbour; deleting one above
// moves the index down by one.
void ListBox::ItemsDeleted(int index) {
  if (index < 0) {
    itemIndex_ = -1;
    topIndex_ = 0;
    return;
  }
  if (itemIndex_ == index) itemIndex_ = -1;
  else if (itemIndex_ > index) --itemIndex_;
}

// --- CheckListBox -----------------------------------------------------------------------------

CheckListBox::CheckListBox(Control* parent) : ListBox(parent, true) {}
CheckListBox::~CheckListBox() = default;

bool CheckListBox::Checked(int index) const {
  // An index without a stored mark reads as unchecked.
  return index >= 0 && index < static_cast<int>(checked_.size()) && checked_[static_cast<std::size_t>(index)];
}

void CheckListBox::SetChecked(int index, bool on) {
  if (index < 0 || index >= static_cast<int>(checked_.size())) return;
  if (checked_[static_cast<std::size_t>(index)] == on) return;
  checked_[static_cast<std::size_t>(index)] = on;
  Invalidate();
}

// The player's way to toggle, by mouse or space bar; unlike SetChecked it raises OnClickCheck,
// after the new state is stored.
void CheckListBox::ClickCheck(int index) {
  if (index < 0 || index >= Count()) return;
  SetChecked(index, !Checked(index));
  CallHandler(OnClickCheck, this);
}

void CheckListBox::ItemsInserted(int index) {
  ListBox::ItemsInserted(index);
  // checked_ runs parallel to the items, so a new unchecked mark goes in at the same index, capped
  // at the end, and later marks stay with their lines.
  checked_.insert(checked_.begin() + std::min<std::size_t>(static_cast<std::size_t>(index), checked_.size()), false);
}

void CheckListBox::ItemsDeleted(int index) {
  ListBox::ItemsDeleted(index);
  // Removes the mark along with its line; otherwise every later line would take over its
  // predecessor's mark.
  if (index < 0) checked_.clear();
  else if (index < static_cast<int>(checked_.size())) checked_.erase(checked_.begin() + index);
}

}  // namespace ui
