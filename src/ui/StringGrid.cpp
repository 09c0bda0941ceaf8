/*
 * Lays out, paints and drives a scrolling table of text cells with heading rows and columns.
 * HorzAxis and VertAxis pack one direction each into an Axis, and hit testing, cell positions and
 * painting share the same routines over it. Mouse and key input goes from GridWidget to Impl and
 * then to MoveTo, which asks OnSelectCell before the selection changes. Setters that alter the
 * geometry end in Impl::Refresh, which settles the scroll bars and pulls the first shown row and
 * column back into range. On both axes the code keeps fixed count <= first shown cell < cell
 * count, and the clamps rely on it.
 */
#include "ui/StringGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <stdexcept>

#include "ui/picture/Bitmap.h"
#include "ui/picture/Canvas.h"
#include "ui/internal/ControlInternal.h"
#include "ui/internal/ControlsShared.h"
#include "ui/ListBox.h"  // the highlight colours

namespace ui {

using internal::CallHandler;

class GridWidget;

// Holds the Qt side of the grid: the widget, its two bars and the off-screen surface. Counts,
// sizes, selection and scroll position stay in StringGrid and are reached through the grid
// reference.
class StringGrid::Impl {
 public:
  explicit Impl(StringGrid& g) : grid(g) {}
  StringGrid& grid;
  // Null until the constructor attaches the Impl; Refresh and the client size getters test it for
  // that reason.
  GridWidget* widget = nullptr;
  kinds::ScrollBarWidget* vbar = nullptr;
  kinds::ScrollBarWidget* hbar = nullptr;
  kinds::Surface surface;

  QRect Inner() const;  // the cells' area in widget coordinates
  void Refresh();
  void Paint(QPainter& p);
  void Press(QMouseEvent* e);
  int MaxTop() const;
  int MaxLeft() const;
  void Step(int dc, int dr);
};

class GridWidget : public kinds::ImplWidget<StringGrid::Impl> {
 protected:
  void wheelEvent(QWheelEvent* e) override {
    // Accepted before the impl test, so Qt does not pass the wheel on to a parent widget.
    e->accept();
    if (!impl) return;
    // A usual wheel notch reports 120. Turning away from the user gives a positive delta, which
    // lowers TopRow: from row 7, one notch leads to row 6. SetTopRow does the clamping.
    int steps = e->angleDelta().y() / 120;
    impl->grid.SetTopRow(impl->grid.TopRow() - steps);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if (!impl) return;
    switch (e->key()) {
      case Qt::Key_Left: impl->Step(-1, 0); break;
      case Qt::Key_Right: impl->Step(1, 0); break;
      case Qt::Key_Up: impl->Step(0, -1); break;
      case Qt::Key_Down: impl->Step(0, 1); break;
      // Other keys go to QWidget and return early, so the accept below does not swallow them.
      default: QWidget::keyPressEvent(e); return;
    }
    e->accept();
  }
};

// --- layout -----------------------------------------------------------------------------------

StringGrid::Axis StringGrid::HorzAxis() const {
  // Without goVertLine the line takes no room in any layout step, so the columns touch and the
  // fixed columns lose their lines too.
  const int line = (options_ & goVertLine) ? gridLineWidth_ : 0;
  return {&colWidths_, colCount_, fixedCols_, leftCol_, line, ClientWidth()};
}

StringGrid::Axis StringGrid::VertAxis() const {
  const int line = (options_ & goHorzLine) ? gridLineWidth_ : 0;
  return {&rowHeights_, rowCount_, fixedRows_, topRow_, line, ClientHeight()};
}

// The cell a coordinate falls in: each cell owns its extent and the grid line after it.
int StringGrid::CellAt(const Axis& a, int n) {
  // The fixed part is measured first because it hides scrolled cells. With one fixed column 64
  // wide, a line of 1 and LeftCol 3, x = 64 is still below the boundary of 65 and gives column 0,
  // while x = 65 starts the scrolled part and gives column 3. Columns 1 and 2 are scrolled away
  // and can't be hit.
  int fixedBoundary = 0;
  for (int i = 0; i < a.fixed; ++i) fixedBoundary += (*a.sizes)[static_cast<std::size_t>(i)] + a.line;
  int start, stop, pos;
  if (n < fixedBoundary) {
    start = 0;
    stop = a.fixed - 1;
    pos = 0;
  } else {
    start = a.first;
    stop = a.count - 1;
    pos = fixedBoundary;
  }
  for (int i = start; i <= stop; ++i) {
    pos += (*a.sizes)[static_cast<std::size_t>(i)] + a.line;
    if (n < pos) return i;
  }
  // Past the last cell, or a negative coordinate on an axis without fixed cells.
  return -1;
}

int StringGrid::CellStart(const Axis& a, int i) {
  if (i < 0 || i >= a.count) return -1;
  int pos = 0;
  // A scrolled cell starts after all the fixed ones plus the scrolled cells from a.first up to it.
  // One before a.first is scrolled away. A cell counts as shown as soon as its start lies inside
  // the extent, even if its far end is cut off.
  if (i >= a.fixed) {
    if (i < a.first) return -1;
    for (int k = 0; k < a.fixed; ++k) pos += (*a.sizes)[static_cast<std::size_t>(k)] + a.line;
    for (int k = a.first; k < i; ++k) {
      pos += (*a.sizes)[static_cast<std::size_t>(k)] + a.line;
      if (pos >= a.extent) return -1;
    }
  } else {
    for (int k = 0; k < i; ++k) pos += (*a.sizes)[static_cast<std::size_t>(k)] + a.line;
  }
  return pos < a.extent ? pos : -1;
}

void StringGrid::MouseToCell(int x, int y, int& col, int& row) const {
  col = CellAt(HorzAxis(), x);
  row = CellAt(VertAxis(), y);
}

Rect StringGrid::CellRect(int col, int row) const {
  const int x = CellStart(HorzAxis(), col), y = CellStart(VertAxis(), row);
  // Tested before the sizes are read: CellStart gives -1 for a bad index too, so the vectors below
  // are indexed only in range.
  if (x < 0 || y < 0) return {};
  return {x, y, x + colWidths_[static_cast<std::size_t>(col)], y + rowHeights_[static_cast<std::size_t>(row)]};
}

int StringGrid::VisibleColCount() const {
  Axis a = HorzAxis();
  int pos = 0, n = 0;
  for (int k = 0; k < fixedCols_; ++k) pos += colWidths_[static_cast<std::size_t>(k)] + a.line;
  for (int k = leftCol_; k < colCount_; ++k) {
    // The line is added only after the fit test, so a cell counts even if its line is cut off.
    // With columns of 64, a line of 1, one fixed column and an extent of 318, the scrolled cells
    // end at 129, 194, 259 and 324, which makes 3.
    pos += colWidths_[static_cast<std::size_t>(k)];
    if (pos > a.extent) break;
    pos += a.line;
    ++n;
  }
  return n;
}

int StringGrid::VisibleRowCount() const {
  Axis a = VertAxis();
  int pos = 0, n = 0;
  for (int k = 0; k < fixedRows_; ++k) pos += rowHeights_[static_cast<std::size_t>(k)] + a.line;
  for (int k = topRow_; k < rowCount_; ++k) {
    pos += rowHeights_[static_cast<std::size_t>(k)];
    if (pos > a.extent) break;
    pos += a.line;
    ++n;
  }
  return n;
}

// The last first-row that still fills the client area from the bottom.
int StringGrid::Impl::MaxTop() const {
  // Takes rows from the bottom up while they fit under the fixed ones. Comparing with -a.line lets
  // the last row's grid line fall outside. Five rows of 24 with a line of 1, one of them fixed, in
  // a height of 99: room goes 74, 49, 24, -1, so three rows fit and the result is 2. At a height
  // of 98 the third step would give -2, and the result is 3.
  StringGrid& g = grid;
  Axis a = g.VertAxis();
  int room = a.extent;
  for (int k = 0; k < g.fixedRows_; ++k) room -= g.rowHeights_[static_cast<std::size_t>(k)] + a.line;
  int top = g.rowCount_;
  while (top > g.fixedRows_ && room - (g.rowHeights_[static_cast<std::size_t>(top - 1)] + a.line) >= -a.line) {
    room -= g.rowHeights_[static_cast<std::size_t>(top - 1)] + a.line;
    --top;
  }
  // If not even the last row fits, top is still rowCount_; the min brings it back to a real row.
  return std::max(g.fixedRows_, std::min(top, g.rowCount_ - 1));
}

int StringGrid::Impl::MaxLeft() const {
  StringGrid& g = grid;
  Axis a = g.HorzAxis();
  int room = a.extent;
  for (int k = 0; k < g.fixedCols_; ++k) room -= g.colWidths_[static_cast<std::size_t>(k)] + a.line;
  int left = g.colCount_;
  while (left > g.fixedCols_ && room - (g.colWidths_[static_cast<std::size_t>(left - 1)] + a.line) >= -a.line) {
    room -= g.colWidths_[static_cast<std::size_t>(left - 1)] + a.line;
    --left;
  }
  return std::max(g.fixedCols_, std::min(left, g.colCount_ - 1));
}

QRect StringGrid::Impl::Inner() const {
  return kinds::ClientArea(widget, grid.border_ != BorderStyle::None, vbar, hbar);
}

// Order matters here: bars first, then the scroll position, then the bars' values, each step using
// the one before.
void StringGrid::Impl::Refresh() {
  if (!widget) return;
  StringGrid& g = grid;
  const QRect r = kinds::InsideEdge(widget, g.border_ != BorderStyle::None);
  auto total = [](const std::vector<int>& sizes, int line) {
    int t = 0;
    for (int s : sizes) t += s + line;
    return t;
  };
  const bool allowV = g.scrollBars_ == ScrollStyle::Vertical || g.scrollBars_ == ScrollStyle::Both;
  const bool allowH = g.scrollBars_ == ScrollStyle::Horizontal || g.scrollBars_ == ScrollStyle::Both;
  const int tw = total(g.colWidths_, g.HorzAxis().line), th = total(g.rowHeights_, g.VertAxis().line);
  // The line after the last cell needs no room, so it is taken off the total: five rows of 24 with
  // a line of 1 sum to 125 but fit in 124.
  bool needV = allowV && th - g.VertAxis().line > r.height();
  bool needH = allowH && tw - g.HorzAxis().line > r.width() - (needV ? kinds::kScrollBarSize : 0);
  // A horizontal bar takes height away, which can make the vertical one necessary after all. needH
  // is already true then, so a third pass would change nothing.
  if (!needV && needH) needV = allowV && th - g.VertAxis().line > r.height() - kinds::kScrollBarSize;
  // Visibility is set before MaxTop and MaxLeft run, because their extent comes from Inner(),
  // which is worked out from both bars.
  vbar->setVisible(needV);
  hbar->setVisible(needH);
  // When both bars show, each one stops short of the corner square, which Paint fills.
  if (needV) vbar->setGeometry(kinds::RightBarRect(r.adjusted(0, 0, 0, needH ? -kinds::kScrollBarSize : 0)));
  if (needH)
    hbar->setGeometry(r.left(), r.bottom() - kinds::kScrollBarSize + 1, r.width() - (needV ? kinds::kScrollBarSize : 0),
                      kinds::kScrollBarSize);
  // After the grid grows or loses rows, the old first row may lie past the last useful one; it is
  // pulled back here so that no needless blank space stays below.
  g.topRow_ = std::clamp(g.topRow_, g.fixedRows_, std::max(g.fixedRows_, MaxTop()));
  g.leftCol_ = std::clamp(g.leftCol_, g.fixedCols_, std::max(g.fixedCols_, MaxLeft()));
  vbar->SetValues(g.fixedRows_, std::max(g.fixedRows_, MaxTop()), g.topRow_);
  hbar->SetValues(g.fixedCols_, std::max(g.fixedCols_, MaxLeft()), g.leftCol_);
  widget->update();
}

void StringGrid::Impl::Paint(QPainter& p) {
  StringGrid& g = grid;
  QRect all = widget->rect();
  QRect in = Inner();
  // Cells are drawn in client coordinates on the surface, the same ones CellRect and MouseToCell
  // use, and moved to the inner area only when the image is copied.
  surface.Resize(in.width(), in.height());
  ui::Canvas& cv = surface.Canvas();
  cv.Brush().SetStyle(BrushStyle::Solid);
  cv.Brush().SetColor(g.Color());
  cv.FillRect({0, 0, in.width(), in.height()});
  const bool focused = widget->hasFocus();
  const Axis h = g.HorzAxis(), v = g.VertAxis();
  auto cellsOf = [](const Axis& a) {
    std::vector<int> v;
    // Fixed cells come first, then those from the first shown one on. As a.first is never below
    // a.fixed, no cell is listed twice.
    for (int i = 0; i < a.fixed && i < a.count; ++i) v.push_back(i);
    for (int i = a.first; i < a.count; ++i) v.push_back(i);
    return v;
  };
  const std::vector<int> cols = cellsOf(h), rows = cellsOf(v);
  for (int r : rows) {
    const int y = CellStart(v, r);
    if (y < 0) continue;
    for (int c : cols) {
      const int x = CellStart(h, c);
      if (x < 0) continue;
      Rect rect{x, y, x + g.colWidths_[static_cast<std::size_t>(c)], y + g.rowHeights_[static_cast<std::size_t>(r)]};
      GridDrawState state = 0;
      const bool fixed = c < g.fixedCols_ || r < g.fixedRows_;
      if (fixed) state |= gdFixed;
      // With goRowSelect the whole row of unfixed cells is marked selected, but gdFocused still
      // goes to the one cell at Col/Row.
      const bool current = (g.options_ & goRowSelect) ? r == g.row_ : (c == g.col_ && r == g.row_);
      if (!fixed && current) {
        state |= gdSelected;
        if (focused && c == g.col_ && r == g.row_) state |= gdFocused;
      }
      // All cells share one canvas. Only the highlight branch below sets a font colour, so the
      // other cells depend on this reset.
      kinds::ResetItemCanvas(cv, g.Font());
      if (g.defaultDrawing_) {
        if (fixed) {
          // With the default options a focused grid leaves its current cell in the normal colour
          // and marks it by the focus rectangle alone; the highlight appears once the grid loses
          // the focus. goDrawFocusSelected or goRowSelect keeps it in both cases.
          cv.Brush().SetColor(g.fixedColor_);
        } else if ((state & gdSelected) &&
                   (!(state & gdFocused) || (g.options_ & (goDrawFocusSelected | goRowSelect)))) {
          cv.Brush().SetColor(clHighlightBack);
          cv.Font().SetColor(clHighlightFore);
        } else {
          cv.Brush().SetColor(g.Color());
        }
        cv.FillRect(rect);
        cv.TextRect(rect, rect.left + 2, rect.top + 2, g.Cells(c, r));
      } else {
        // Without default drawing nothing is filled here; the handler just finds the brush already
        // set to the cell's background colour.
        cv.Brush().SetColor(fixed ? g.fixedColor_ : g.Color());
      }
      // The handler draws over the finished text and background. A false result ends the paint at
      // once, before the surface reaches the widget.
      if (g.OnDrawCell && !CallHandler(g.OnDrawCell, &g, c, r, rect, state)) return;
      if (g.defaultDrawing_ && fixed) {
        // The raised inner edge of a heading cell.
        cv.Pen().SetColor(clWhite);
        cv.MoveTo(rect.left, rect.bottom - 1);
        cv.LineTo(rect.left, rect.top);
        cv.LineTo(rect.right - 1, rect.top);
        cv.Pen().SetColor(clGray);
        cv.MoveTo(rect.right - 1, rect.top);
        cv.LineTo(rect.right - 1, rect.bottom - 1);
        cv.LineTo(rect.left - 1, rect.bottom - 1);
      }
    }
  }
  // Grid lines: black round the fixed cells, silver between the others.
  auto lines = [&](bool vertical) {
    const Axis& a = vertical ? h : v;
    if (a.line <= 0) return;
    const std::vector<int>& cells = vertical ? cols : rows;
    const int far = vertical ? in.height() : in.width();
    for (int i : cells) {
      const int s = CellStart(a, i);
      if (s < 0) continue;
      const int pos = s + (*a.sizes)[static_cast<std::size_t>(i)];
      const bool fixedLine = i < a.fixed;
      // The gap was already counted in the layout, so leaving the line out shows the background
      // there instead of moving the cells.
      if (fixedLine && !(g.options_ & (vertical ? goFixedVertLine : goFixedHorzLine))) continue;
      // A line runs across the fixed part in black and on in silver.
      const Axis& other = vertical ? v : h;
      int fixedEnd = 0;
      for (int k = 0; k < other.fixed; ++k) fixedEnd += (*other.sizes)[static_cast<std::size_t>(k)] + other.line;
      // Lines end at the last cell of the other axis instead of running on through the empty area.
      const int total = std::min(far, [&] {
        int t = fixedEnd;
        for (int k = other.first; k < other.count; ++k) t += (*other.sizes)[static_cast<std::size_t>(k)] + other.line;
        return t;
      }());
      cv.Brush().SetStyle(BrushStyle::Solid);
      if (fixedLine) {
        cv.Brush().SetColor(clBlack);
        vertical ? cv.FillRect({pos, 0, pos + a.line, total}) : cv.FillRect({0, pos, total, pos + a.line});
      } else {
        cv.Brush().SetColor(clBlack);
        if (fixedEnd > 0)
          vertical ? cv.FillRect({pos, 0, pos + a.line, fixedEnd}) : cv.FillRect({0, pos, fixedEnd, pos + a.line});
        cv.Brush().SetColor(clSilver);
        vertical ? cv.FillRect({pos, fixedEnd, pos + a.line, total}) : cv.FillRect({fixedEnd, pos, total, pos + a.line});
      }
    }
  };
  lines(true);
  lines(false);
  p.fillRect(all, internal::QtColor(g.Color()));
  p.drawImage(in.topLeft(), surface.Image());
  // Drawn on the widget's painter, hence the offset by the inner area's corner. A current cell
  // that is scrolled away has an empty rectangle and gets no mark.
  if (focused && g.defaultDrawing_ && !(g.options_ & goRowSelect)) {
    Rect fr = g.CellRect(g.col_, g.row_);
    if (fr.Width() > 0) kinds::DrawFocusRect(p, QRect(in.left() + fr.left, in.top() + fr.top, fr.Width(), fr.Height()));
  }
  if (vbar->isVisible() && hbar->isVisible())
    p.fillRect(QRect(vbar->x(), hbar->y(), kinds::kScrollBarSize, kinds::kScrollBarSize), kinds::FaceColor());
  if (g.border_ != BorderStyle::None) kinds::DrawSunkenEdge(p, all);
}

void StringGrid::Impl::Press(QMouseEvent* e) {
  // Qt reports the second press of a double click as another event type, so it neither selects nor
  // clicks.
  if (e->button() != Qt::LeftButton || e->type() != QEvent::MouseButtonPress) return;
  QRect in = Inner();
  QPoint pt = e->position().toPoint() - in.topLeft();
  if (pt.x() < 0 || pt.y() < 0 || pt.x() >= in.width() || pt.y() >= in.height()) return;
  int c = -1, r = -1;
  grid.MouseToCell(pt.x(), pt.y(), c, r);
  // Also rejects the -1 that MouseToCell gives past the last cell, since the fixed counts are
  // never negative.
  if (c < grid.fixedCols_ || r < grid.fixedRows_) return;
  std::weak_ptr<bool> alive = internal::AliveToken(grid);
  // MoveTo is true for the cell already selected, so pressing it again still runs OnClick. The
  // token guards against an OnSelectCell handler that destroys the grid.
  if (grid.MoveTo(c, r) && !alive.expired()) CallHandler(grid.OnClick, &grid);
}

void StringGrid::Impl::Step(int dc, int dr) {
  // The clamp needs fixedCols_ <= colCount_ - 1, which SetColCount and SetFixedCols both maintain.
  int c = std::clamp(grid.col_ + dc, grid.fixedCols_, grid.colCount_ - 1);
  int r = std::clamp(grid.row_ + dr, grid.fixedRows_, grid.rowCount_ - 1);
  // At the edge of the grid a key press asks no handler and runs no OnClick.
  if (c == grid.col_ && r == grid.row_) return;
  std::weak_ptr<bool> alive = internal::AliveToken(grid);
  if (!grid.MoveTo(c, r) || alive.expired()) return;
  // Keep the new cell in view.
  if (r < grid.topRow_) grid.SetTopRow(r);
  else if (r >= grid.topRow_ + std::max(1, grid.VisibleRowCount())) grid.SetTopRow(r - std::max(1, grid.VisibleRowCount()) + 1);
  if (c < grid.leftCol_) grid.SetLeftCol(c);
  else if (c >= grid.leftCol_ + std::max(1, grid.VisibleColCount())) grid.SetLeftCol(c - std::max(1, grid.VisibleColCount()) + 1);
  // Comes last because the handler may destroy the grid; nothing is touched after it.
  CallHandler(grid.OnClick, &grid);
}

// --- StringGrid -------------------------------------------------------------------------------

StringGrid::StringGrid(Control* parent) : Control(parent, new GridWidget), impl_(std::make_unique<Impl>(*this)) {
  auto* w = static_cast<GridWidget*>(Widget());
  // Children of w, so Qt deletes both bars together with it.
  impl_->vbar = new kinds::ScrollBarWidget(true, w);
  impl_->hbar = new kinds::ScrollBarWidget(false, w);
  impl_->vbar->hide();
  impl_->hbar->hide();
  impl_->vbar->onAction = [this](ScrollCode, int pos) { SetTopRow(pos); };
  impl_->hbar->onAction = [this](ScrollCode, int pos) { SetLeftCol(pos); };
  // Sizes and texts are filled to match the default counts before the Impl is attached, because
  // layout and painting index them without a check.
  colWidths_.assign(static_cast<std::size_t>(colCount_), defaultColWidth_);
  rowHeights_.assign(static_cast<std::size_t>(rowCount_), defaultRowHeight_);
  cells_.assign(static_cast<std::size_t>(rowCount_), std::vector<std::string>(static_cast<std::size_t>(colCount_)));
  kinds::AttachImpl(*this, w, impl_.get(), false);
  w->resize(320, 120);
}

StringGrid::~StringGrid() {
  // The widget belongs to the base class and outlives impl_, so the link is cut first; the event
  // handlers above test for that.
  kinds::DetachImpl(static_cast<GridWidget*>(Widget()));
}

// Columns that stay keep their widths and texts; dropped ones lose both.
void StringGrid::SetColCount(int n) {
  n = std::max(1, n);
  colCount_ = n;
  colWidths_.resize(static_cast<std::size_t>(n), defaultColWidth_);
  for (auto& row : cells_) row.resize(static_cast<std::size_t>(n));
  // Lowered first, as it is the lower bound of the clamps below. Going from 5 columns with one
  // fixed to a single column gives fixedCols_ 0 and col_ 0. The selection moves here without
  // asking OnSelectCell.
  fixedCols_ = std::min(fixedCols_, n - 1);
  col_ = std::clamp(col_, fixedCols_, n - 1);
  leftCol_ = std::clamp(leftCol_, fixedCols_, n - 1);
  impl_->Refresh();
}

void StringGrid::SetRowCount(int n) {
  n = std::max(1, n);
  rowCount_ = n;
  rowHeights_.resize(static_cast<std::size_t>(n), defaultRowHeight_);
  cells_.resize(static_cast<std::size_t>(n), std::vector<std::string>(static_cast<std::size_t>(colCount_)));
  fixedRows_ = std::min(fixedRows_, n - 1);
  row_ = std::clamp(row_, fixedRows_, n - 1);
  topRow_ = std::clamp(topRow_, fixedRows_, n - 1);
  impl_->Refresh();
}

void StringGrid::SetFixedCols(int n) {
  // Because at least one column must stay unfixed, a caller raising both counts has to set the
  // column count first.
  if (n < 0 || n >= colCount_) throw std::out_of_range("Fixed column count must be less than column count");
  fixedCols_ = n;
  col_ = std::max(col_, n);
  leftCol_ = std::max(leftCol_, n);
  impl_->Refresh();
}

void StringGrid::SetFixedRows(int n) {
  if (n < 0 || n >= rowCount_) throw std::out_of_range("Fixed row count must be less than row count");
  fixedRows_ = n;
  row_ = std::max(row_, n);
  topRow_ = std::max(topRow_, n);
  impl_->Refresh();
}

std::string StringGrid::Cells(int col, int row) const {
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return {};
  return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
}

void StringGrid::SetCells(int col, int row, const std::string& text) {
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) return;
  auto& cell = cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  if (cell == text) return;
  cell = text;
  Invalidate();
}

// Changes the selection without scrolling to it; Step does that for the keys.
bool StringGrid::MoveTo(int col, int row) {
  if (col < 0 || row < 0 || col >= colCount_ || row >= rowCount_) throw std::out_of_range("Grid index out of range");
  // Staying put counts as success and asks no handler.
  if (col == col_ && row == row_) return true;
  // Starts true, so a handler that leaves it alone permits the move.
  bool can = true;
  std::weak_ptr<bool> alive = internal::AliveToken(*this);
  if (!CallHandler(OnSelectCell, this, col, row, can) || alive.expired() || !can) return false;
  col_ = col;
  row_ = row;
  Invalidate();
  return true;
}

// The result is dropped: after a refusal Col simply keeps its old value.
void StringGrid::SetCol(int col) { MoveTo(col, row_); }
void StringGrid::SetRow(int row) { MoveTo(col_, row); }

void StringGrid::SetDefaultColWidth(int w) {
  defaultColWidth_ = std::max(0, w);
  colWidths_.assign(static_cast<std::size_t>(colCount_), defaultColWidth_);
  impl_->Refresh();
}

void StringGrid::SetDefaultRowHeight(int h) {
  defaultRowHeight_ = std::max(0, h);
  rowHeights_.assign(static_cast<std::size_t>(rowCount_), defaultRowHeight_);
  impl_->Refresh();
}

int StringGrid::ColWidths(int col) const {
  if (col < 0 || col >= colCount_) return defaultColWidth_;
  return colWidths_[static_cast<std::size_t>(col)];
}

int StringGrid::RowHeights(int row) const {
  if (row < 0 || row >= rowCount_) return defaultRowHeight_;
  return rowHeights_[static_cast<std::size_t>(row)];
}

void StringGrid::SetColWidths(int col, int w) {
  if (col < 0 || col >= colCount_) return;
  // A width of 0 collapses the column, but its grid line still takes up room.
  colWidths_[static_cast<std::size_t>(col)] = std::max(0, w);
  impl_->Refresh();
}

void StringGrid::SetRowHeights(int row, int h) {
  if (row < 0 || row >= rowCount_) return;
  rowHeights_[static_cast<std::size_t>(row)] = std::max(0, h);
  impl_->Refresh();
}

void StringGrid::SetGridLineWidth(int w) {
  gridLineWidth_ = std::max(0, w);
  impl_->Refresh();
}

void StringGrid::SetOptions(GridOptions options) {
  options_ = options;
  // goVertLine and goHorzLine change the line width used in the layout, so a repaint alone would
  // not do.
  impl_->Refresh();
}

void StringGrid::SetTopRow(int row) {
  // Wheel, bar and keys pass their target unchecked and rely on this clamp.
  row = std::clamp(row, fixedRows_, std::max(fixedRows_, impl_->MaxTop()));
  if (row == topRow_) return;
  topRow_ = row;
  impl_->Refresh();
}

void StringGrid::SetLeftCol(int col) {
  col = std::clamp(col, fixedCols_, std::max(fixedCols_, impl_->MaxLeft()));
  if (col == leftCol_) return;
  leftCol_ = col;
  impl_->Refresh();
}

void StringGrid::SetFixedColor(TColor c) {
  fixedColor_ = c;
  Invalidate();
}

void StringGrid::SetScrollBars(ScrollStyle s) {
  scrollBars_ = s;
  impl_->Refresh();
}

void StringGrid::SetBorderStyle(BorderStyle style) {
  border_ = style;
  impl_->Refresh();
}

void StringGrid::SetColor(TColor color) { Control::SetColor(color); }

// Before the widget is attached, the control's full size stands in.
int StringGrid::ClientWidth() const { return impl_->widget ? impl_->Inner().width() : Width(); }
int StringGrid::ClientHeight() const { return impl_->widget ? impl_->Inner().height() : Height(); }

Canvas& StringGrid::Canvas() { return impl_->surface.Canvas(); }

}  // namespace ui
