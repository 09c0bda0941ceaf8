/*
 * Draws and drives a table of text rows under optional column headers, using Qt for painting and
 * input. Columns and items hold the data and report each change to the view, which either repaints
 * or, when the layout may shift, goes through Changed to Impl::Refresh to set up the scroll bar
 * and first visible row again. Mouse presses, navigation keys and ClickRow meet in Impl::Choose,
 * which moves selection and focus and scrolls the row into view. The view keeps plain pointers to
 * the selected and focused items, so an item has to pass through ItemRemoved before it is freed.
 */
#include "ui/ListView.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <stdexcept>

#include "ui/internal/ControlInternal.h"
#include "ui/internal/ControlsShared.h"

namespace ui {

using internal::CallHandler;
using kinds::Q;

namespace {
[[noreturn]] void OutOfBounds(int index) {
  throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

}  // namespace

// --- columns and items ------------------------------------------------------------------------

void ListColumn::SetCaption(const std::string& caption) {
  caption_ = caption;
  view_->Invalidate();
}

// A negative width becomes 0, so the x positions summed in painting and in TotalWidth never run
// backwards.
void ListColumn::SetWidth(int width) {
  width_ = std::max(0, width);
  view_->Changed();
}

void ListColumn::SetAlignment(TextAlignment a) {
  alignment_ = a;
  view_->Invalidate();
}

ListColumn& ListColumns::operator[](int index) const {
  if (index < 0 || index >= Count()) OutOfBounds(index);
  return *columns_[static_cast<std::size_t>(index)];
}

ListColumn& ListColumns::Add() {
  columns_.push_back(std::unique_ptr<ListColumn>(new ListColumn(view_)));
  // The column is already in the vector here, so Count() - 1 is its own position.
  columns_.back()->index_ = Count() - 1;
  view_->Changed();
  return *columns_.back();
}

void ListColumns::Delete(int index) {
  if (index < 0 || index >= Count()) OutOfBounds(index);
  columns_.erase(columns_.begin() + index);
  // Erasing shifts the later columns down by one, so their stored indexes are numbered afresh.
  for (int i = 0; i < Count(); ++i) columns_[static_cast<std::size_t>(i)]->index_ = i;
  view_->Changed();
}

void ListColumns::Clear() {
  columns_.clear();
  view_->Changed();
}

ListItem::ListItem(ListView* view) : view_(view), subItems_(std::make_unique<Strings>()) {
  // Sub-items repaint the view when they change.
  subItems_->OnChange = [view] { view->Invalidate(); };
}

void ListItem::SetCaption(const std::string& caption) {
  caption_ = caption;
  view_->Invalidate();
}

// Searches the list on each call, because items store no position; the result is therefore right
// after inserts and deletes, at a cost that grows with the row count.
int ListItem::Index() const { return view_->Items().IndexOf(this); }
bool ListItem::Selected() const { return view_->Selected() == this; }

void ListItem::SetSelected(bool on) {
  if (on) view_->SetSelected(this);
  else if (Selected()) view_->SetSelected(nullptr);
}

bool ListItem::Focused() const { return view_->ItemFocused() == this; }

void ListItem::SetFocused(bool on) {
  if (on) view_->SetItemFocused(this);
  else if (Focused()) view_->SetItemFocused(nullptr);
}

ListItem* ListItems::operator[](int index) const {
  if (index < 0 || index >= Count()) OutOfBounds(index);
  return items_[static_cast<std::size_t>(index)].get();
}

ListItem* ListItems::Add() { return Insert(Count()); }

// An index equal to Count() appends. The list holds pointers, so the returned item keeps its
// address when later inserts move the vector's storage; it stays valid until it is deleted or the
// list is cleared.
ListItem* ListItems::Insert(int index) {
  if (index < 0 || index > Count()) OutOfBounds(index);
  items_.insert(items_.begin() + index, std::unique_ptr<ListItem>(new ListItem(view_)));
  if (!updating_) view_->Changed();
  return items_[static_cast<std::size_t>(index)].get();
}

void ListItems::Delete(int index) {
  if (index < 0 || index >= Count()) OutOfBounds(index);
  ListItem* item = items_[static_cast<std::size_t>(index)].get();
  // Must come before the erase, which frees the item: it drops the view's selected and focused
  // pointers if they point here. OnSelectItem does not run for a row lost this way.
  view_->ItemRemoved(item);
  items_.erase(items_.begin() + index);
  if (!updating_) view_->Changed();
}

void ListItems::Clear() {
  for (auto& i : items_) view_->ItemRemoved(i.get());
  items_.clear();
  // Unlike Insert and Delete, this refreshes even between BeginUpdate and EndUpdate.
  view_->Changed();
}

int ListItems::IndexOf(const ListItem* item) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<std::size_t>(i)].get() == item) return i;
  return -1;
}

void ListItems::BeginUpdate() { ++updating_; }

// Calls nest, and only the one that brings the counter back to 0 refreshes the view. A surplus
// call leaves the counter at 0 and does nothing.
void ListItems::EndUpdate() {
  if (updating_ > 0 && --updating_ == 0) view_->Changed();
}

// --- the view ---------------------------------------------------------------------------------

class ListViewWidget;

class ListView::Impl {
 public:
  explicit Impl(ListView& v) : view(v) {}
  ListView& view;
  ListViewWidget* widget = nullptr;
  kinds::ScrollBarWidget* vbar = nullptr;
  // Index of the first row shown. Refresh clamps it to 0..MaxTop(), so code that sets it calls
  // Refresh afterwards.
  int top = 0;

  QFont Font() const { return internal::QtFont(view.Font()); }
  int RowHeight() const { return QFontMetrics(Font()).height() + 3; }
  int HeaderHeight() const { return view.ShowColumnHeaders() ? QFontMetrics(Font()).height() + 6 : 0; }
  QRect Inner() const;  // inside the edge, left of the scroll bar
  QRect Rows() const {
    QRect r = Inner();
    r.setTop(r.top() + HeaderHeight());
    return r;
  }
  // Rows that fit completely, but at least 1 even in a tiny view. With 100 pixels for rows of 19
  // this gives 5, so 20 items make MaxTop() 15 and the last page shows rows 15 to 19.
  int WholeRows() const { return std::max(1, Rows().height() / RowHeight()); }
  int MaxTop() const { return std::max(0, view.Items().Count() - WholeRows()); }
  // Takes widget coordinates, not client ones. A row cut off at the bottom edge still counts; the
  // header, the border and the space below the last item give -1.
  int RowAt(QPoint p) const {
    QRect rows = Rows();
    if (!rows.contains(p)) return -1;
    int i = top + (p.y() - rows.top()) / RowHeight();
    return i < view.Items().Count() ? i : -1;
  }
  int TotalWidth() const {
    int w = 0;
    for (int i = 0; i < view.columns_.Count(); ++i) w += view.columns_[i].Width();
    return w;
  }
  void Refresh();
  void Paint(QPainter& p);
  void Press(QMouseEvent* e);
  // Scrolls no further than needed: a row above the view becomes the top one, a row below becomes
  // the last whole one. With top 0 and 5 whole rows, index 8 sets top to 4, showing rows 4 to 8.
  void MakeVisible(int index) {
    if (index < 0) return;
    if (index < top) top = index;
    else if (index >= top + WholeRows()) top = index - WholeRows() + 1;
    Refresh();
  }
  // The player's choice of a row: selected and focused, in view.
  void Choose(int index) {
    ListItem* item = index >= 0 ? view.items_[index] : nullptr;
    view.SetSelected(item);
    if (item) {
      view.SetItemFocused(item);
      MakeVisible(index);
    }
  }
};

class ListViewWidget : public kinds::ImplWidget<ListView::Impl> {
 protected:
  void wheelEvent(QWheelEvent* e) override {
    e->accept();
    if (!impl) return;
    int steps = e->angleDelta().y() / 120;
    // Qt reports 120 units for one notch of a usual wheel, positive when turned away from the
    // user, so one notch up lowers top by three rows.
    impl->top = std::clamp(impl->top - 3 * steps, 0, impl->MaxTop());
    impl->Refresh();
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (!impl) return;
    const int n = impl->view.Items().Count();
    // Movement starts at the focused row, else at the selected one, else at -1, from where Down
    // reaches row 0. Page keys move one row less than a page, so one row of the old page stays in
    // sight.
    ListItem* f = impl->view.ItemFocused() ? impl->view.ItemFocused() : impl->view.Selected();
    int i = f ? f->Index() : -1;
    int to = i;
    switch (e->key()) {
      case Qt::Key_Up: to = i - 1; break;
      case Qt::Key_Down: to = i + 1; break;
      case Qt::Key_PageUp: to = i - (impl->WholeRows() - 1); break;
      case Qt::Key_PageDown: to = i + (impl->WholeRows() - 1); break;
      case Qt::Key_Home: to = 0; break;
      case Qt::Key_End: to = n - 1; break;
      default: QWidget::keyPressEvent(e); return;
    }
    e->accept();
    if (n == 0) return;
    to = std::clamp(to, 0, n - 1);
    // With nothing selected, a key that leaves the position unchanged still chooses the row, such
    // as Home when row 0 has the focus but a click on empty space cleared the selection.
    if (to != i || !impl->view.Selected()) impl->Choose(to);
  }
};

QRect ListView::Impl::Inner() const {
  return kinds::ClientArea(widget, view.GetBorderStyle() != BorderStyle::None, vbar);
}

void ListView::Impl::Refresh() {
  if (!widget) return;
  // The need for a bar is judged from the area inside the edge, without allowing for the bar
  // itself. The bar's visibility is settled before MaxTop() is used, since that goes through
  // Inner(), which takes the bar into account.
  const QRect r = kinds::InsideEdge(widget, view.GetBorderStyle() != BorderStyle::None);
  const int rowsHeight = r.height() - HeaderHeight();
  const bool bar = view.Items().Count() > std::max(1, rowsHeight / RowHeight());
  vbar->setVisible(bar);
  if (bar) vbar->setGeometry(kinds::RightBarRect(r));
  top = std::clamp(top, 0, MaxTop());
  vbar->SetValues(0, MaxTop(), top, WholeRows());
  vbar->setEnabled(view.Enabled());
  widget->update();
}

void ListView::Impl::Paint(QPainter& p) {
  QRect all = widget->rect();
  QRect in = Inner();
  const QColor back = internal::QtColor(view.Color());
  p.fillRect(all, back);
  QFont font = Font();
  QFontMetrics fm(font);
  p.setFont(font);
  const bool enabled = view.Enabled();
  const QColor fore = enabled ? internal::QtColor(view.Font().Color()) : kinds::GrayTextColor();
  const int rh = RowHeight();
  const int hh = HeaderHeight();
  const auto& cols = view.columns_;
  p.save();
  // Keeps wide columns and a partly visible last row off the edge and the scroll bar. The clip is
  // undone by restore() before the sunken edge is drawn around the whole widget.
  p.setClipRect(in);
  // Header: one raised button face per column, then an empty face to the end.
  if (hh > 0) {
    int x = in.left();
    for (int c = 0; c < cols.Count(); ++c) {
      QRect hr(x, in.top(), cols[c].Width(), hh);
      p.fillRect(hr, kinds::FaceColor());
      kinds::DrawRaisedEdge(p, hr);
      kinds::DrawCaption(p, hr.adjusted(6, 0, -6, 0), cols[c].Caption(), font, QColor(Qt::black),
                         kinds::AlignFlag(cols[c].Alignment()) | Qt::AlignVCenter, enabled);
      x += cols[c].Width();
    }
    // QRect::right() is the last pixel inside, so the first free x is right() + 1.
    if (x < in.right() + 1) {
      QRect rest(x, in.top(), in.right() + 1 - x, hh);
      p.fillRect(rest, kinds::FaceColor());
      kinds::DrawRaisedEdge(p, rest);
    }
  }
  const QRect rows = Rows();
  const bool focused = widget->hasFocus();
  const bool showSel = focused || !view.HideSelection();
  const int n = view.Items().Count();
  for (int i = top, y = rows.top(); i < n && y <= rows.bottom(); ++i, y += rh) {
    ListItem* item = view.items_[i];
    const bool sel = showSel && item == view.selected_;
    int x = in.left();
    // A view without columns is drawn as one column over the full width. Otherwise column 0 shows
    // the caption and column c shows sub-item c - 1, left blank if the item has too few.
    for (int c = 0; c < std::max(1, cols.Count()); ++c) {
      int w = cols.Count() ? cols[c].Width() : in.width();
      QRect cell(x, y, w, rh);
      std::string t = c == 0 ? item->Caption() : (c - 1 < item->SubItems().Count() ? item->SubItems().Get(c - 1) : "");
      QColor tc = fore;
      if (sel && (c == 0 || view.RowSelect())) {
        QRect hl = cell;
        // Without row select the highlight hugs the caption: a text 40 pixels wide gets 44, for
        // the 2 pixel padding on both sides, but never more than the column's width.
        if (c == 0 && !view.RowSelect()) hl.setWidth(std::min(w, fm.horizontalAdvance(Q(t)) + 4));
        p.fillRect(hl, focused ? kinds::HighlightColor() : kinds::FaceColor());
        tc = focused ? kinds::HighlightTextColor() : QColor(Qt::black);
      }
      p.setPen(tc);
      const int pad = c == 0 ? 2 : 6;
      p.drawText(cell.adjusted(pad, 0, -pad, 0),
                 kinds::AlignFlag(cols.Count() ? cols[c].Alignment() : TextAlignment::Left) | Qt::AlignVCenter | Qt::TextSingleLine,
                 fm.elidedText(Q(t), Qt::ElideRight, std::max(0, w - 2 * pad)));
      x += w;
    }
    // Drawn after the cells, so the lines stay visible across a highlighted row; each takes the
    // last pixel of its row or column.
    if (view.GridLines()) {
      p.fillRect(QRect(in.left(), y + rh - 1, std::max(in.width(), TotalWidth()), 1), kinds::FaceColor());
      int gx = in.left();
      for (int c = 0; c < cols.Count(); ++c) {
        gx += cols[c].Width();
        p.fillRect(QRect(gx - 1, y, 1, rh), kinds::FaceColor());
      }
    }
    if (focused && item == view.focused_) {
      int w = view.RowSelect() ? std::min(in.width(), std::max(TotalWidth(), 1)) : (cols.Count() ? cols[0].Width() : in.width());
      kinds::DrawFocusRect(p, QRect(in.left(), y, w, rh));
    }
  }
  p.restore();
  if (view.GetBorderStyle() != BorderStyle::None) kinds::DrawSunkenEdge(p, all);
}

// A press on the header or the edge leaves the selection alone, while one below the last row
// reaches Choose with -1 and clears it. The focused row is kept in that case.
void ListView::Impl::Press(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton && e->button() != Qt::RightButton) return;
  QPoint pt = e->position().toPoint();
  if (!Rows().contains(pt)) return;
  int row = RowAt(pt);
  // Without row select only the caption column takes a click on the row.
  if (row >= 0 && !view.RowSelect() && view.columns_.Count() > 0 && pt.x() - Inner().left() >= view.columns_[0].Width())
    row = -1;
  Choose(row);
}

ListView::ListView(Control* parent) : Control(parent, new ListViewWidget), impl_(std::make_unique<Impl>(*this)) {
  auto* w = static_cast<ListViewWidget*>(Widget());
  impl_->vbar = new kinds::ScrollBarWidget(true, w);
  impl_->vbar->hide();
  impl_->vbar->onAction = [this](ScrollCode, int pos) {
    impl_->top = pos;
    impl_->Refresh();
  };
  kinds::AttachImpl(*this, w, impl_.get(), true);
  w->resize(250, 150);
}

ListView::~ListView() {
  // Comes first because the widget is reached through the base class, which outlives impl_; the
  // widget's input handlers test for a missing impl.
  kinds::DetachImpl(static_cast<ListViewWidget*>(Widget()));
  // Items and columns go with their lists; nothing may call back into the view then.
  selected_ = focused_ = nullptr;
  OnSelectItem = nullptr;
}

// Ignores an item of another view and runs no events if nothing changes. The new selection is
// stored before the handlers run, so they already see it.
void ListView::SetSelected(ListItem* item) {
  if (item && item->view_ != this) return;
  if (item == selected_) return;
  ListItem* old = selected_;
  selected_ = item;
  Invalidate();
  // The handler for the old row may destroy the view or select something else. Going from row 2 to
  // row 5, if that handler selects row 7, the nested call reports 7 and the check below skips the
  // outdated report for 5.
  std::weak_ptr<bool> alive = internal::AliveToken(*this);
  if (old) CallHandler(OnSelectItem, this, old, false);
  if (alive.expired()) return;
  if (item && selected_ == item) CallHandler(OnSelectItem, this, item, true);
}

int ListView::ItemIndex() const { return selected_ ? selected_->Index() : -1; }

void ListView::SetItemIndex(int index) {
  SetSelected(index >= 0 && index < items_.Count() ? items_[index] : nullptr);
}

void ListView::SetItemFocused(ListItem* item) {
  if (item && item->view_ != this) return;
  focused_ = item;
  Invalidate();
}

ListItem* ListView::GetItemAt(int x, int y) const {
  QRect in = impl_->Inner();
  // Client coordinates start at Inner()'s corner, so its offset is added to get the widget
  // coordinates RowAt expects.
  int row = impl_->RowAt(QPoint(x + in.left(), y + in.top()));
  return row >= 0 ? items_[row] : nullptr;
}

ListItem* ListView::TopItem() const { return impl_->top < items_.Count() ? items_[impl_->top] : nullptr; }
int ListView::VisibleRowCount() const { return impl_->WholeRows(); }

Rect ListView::RowRect(int index) const {
  QRect in = impl_->Inner();
  // With a header of 22 pixels, rows of 19 and top 3, row 5 spans y 22 + 2 * 19 = 60 to 79. Rows
  // scrolled out of view get positions outside the visible area.
  const int y = impl_->HeaderHeight() + (index - impl_->top) * impl_->RowHeight();
  return {0, y, in.width(), y + impl_->RowHeight()};
}

void ListView::SetShowColumnHeaders(bool on) {
  showHeaders_ = on;
  // The header takes height from the rows, so the scroll bar and top are worked out again, not
  // just repainted.
  impl_->Refresh();
}

void ListView::SetRowSelect(bool on) {
  rowSelect_ = on;
  Invalidate();
}

void ListView::SetGridLines(bool on) {
  gridLines_ = on;
  Invalidate();
}

void ListView::SetHideSelection(bool on) {
  hideSelection_ = on;
  Invalidate();
}

void ListView::SetBorderStyle(BorderStyle style) {
  border_ = style;
  impl_->Refresh();
}

void ListView::SetColor(TColor color) { Control::SetColor(color); }
int ListView::ClientWidth() const { return impl_->Inner().width(); }
int ListView::ClientHeight() const { return impl_->Inner().height(); }

// Does nothing while the view is disabled. OnSelectItem runs inside Choose, ahead of Click(), and
// an index out of range acts as a click on no row.
void ListView::ClickRow(int index) {
  if (!IsEffectivelyEnabled()) return;
  impl_->Choose(index >= 0 && index < items_.Count() ? index : -1);
  Click();
}

void ListView::ItemRemoved(ListItem* item) {
  if (selected_ == item) selected_ = nullptr;
  if (focused_ == item) focused_ = nullptr;
}

void ListView::Changed() {
  if (impl_) impl_->Refresh();
}

void ListItem::MakeVisible() { view_->impl_->MakeVisible(Index()); }

}  // namespace ui
