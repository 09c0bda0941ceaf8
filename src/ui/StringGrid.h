// StringGrid: a grid of text cells with fixed (heading) rows and columns.
//
// Geometry, as the platform lays a grid out (client coordinates, x shown; y likewise):
// - The fixed columns stand from x = 0; the scrolled columns follow from LeftCol. A column's
//   cell spans its width, then comes a grid line of GridLineWidth pixels that belongs to the
//   cell before it: MouseToCell of a point on that line gives the column left of the line,
//   and the next column begins just after it.
// - CellRect is the cell without its grid line (right and bottom exclusive); a cell that is
//   not visible has an empty rectangle.
// - MouseToCell gives -1 for a point beyond the last column or row.
//
// Col/Row is the selected cell (never a fixed one). Setting it in code asks OnSelectCell and
// runs no OnClick (an index out of range throws). The player's left press on a cell asks
// OnSelectCell, moves the selection and runs OnClick, before OnMouseDown, as on the platform. OnDrawCell draws through Canvas(); with DefaultDrawing the grid first fills
// the cell and writes its text (2 pixels in), and draws the selection and focus marks after.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/Edit.h"  // ScrollStyle
#include "ui/Form.h"  // BorderStyle

namespace ui {

class Canvas;

using GridDrawState = std::uint8_t;
inline constexpr GridDrawState gdSelected = 1, gdFocused = 2, gdFixed = 4;

using GridOptions = std::uint32_t;
inline constexpr GridOptions goFixedVertLine = 1, goFixedHorzLine = 2, goVertLine = 4, goHorzLine = 8,
                             goRangeSelect = 16, goDrawFocusSelected = 32, goRowSelect = 64,
                             goThumbTracking = 128;

using DrawCellEvent = std::function<void(Component* sender, int col, int row, Rect rect, GridDrawState state)>;
using SelectCellEvent = std::function<void(Component* sender, int col, int row, bool& canSelect)>;

class StringGrid : public Control {
 public:
  explicit StringGrid(Control* parent);
  ~StringGrid() override;
  std::string ClassName() const override { return "StringGrid"; }

  int ColCount() const { return colCount_; }
  int RowCount() const { return rowCount_; }
  void SetColCount(int n);
  void SetRowCount(int n);
  int FixedCols() const { return fixedCols_; }
  int FixedRows() const { return fixedRows_; }
  void SetFixedCols(int n);
  void SetFixedRows(int n);

  // Cell texts; out-of-range cells read as empty and ignore writes.
  std::string Cells(int col, int row) const;
  void SetCells(int col, int row, const std::string& text);

  int Col() const { return col_; }
  int Row() const { return row_; }
  void SetCol(int col);
  void SetRow(int row);

  int DefaultColWidth() const { return defaultColWidth_; }
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultColWidth(int w);   // resets every column's width
  void SetDefaultRowHeight(int h);  // resets every row's height
  int ColWidths(int col) const;
  int RowHeights(int row) const;
  void SetColWidths(int col, int w);
  void SetRowHeights(int row, int h);
  int GridLineWidth() const { return gridLineWidth_; }
  void SetGridLineWidth(int w);
  GridOptions Options() const { return options_; }
  void SetOptions(GridOptions options);

  int TopRow() const { return topRow_; }
  int LeftCol() const { return leftCol_; }
  void SetTopRow(int row);
  void SetLeftCol(int col);
  int VisibleRowCount() const;  // scrolled rows that fit wholly
  int VisibleColCount() const;

  void MouseToCell(int x, int y, int& col, int& row) const;
  Rect CellRect(int col, int row) const;

  bool DefaultDrawing() const { return defaultDrawing_; }
  void SetDefaultDrawing(bool on) { defaultDrawing_ = on; Invalidate(); }
  TColor FixedColor() const { return fixedColor_; }
  void SetFixedColor(TColor c);
  ScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(ScrollStyle s);
  BorderStyle GetBorderStyle() const { return border_; }
  void SetBorderStyle(BorderStyle style);
  void SetColor(TColor color) override;
  int ClientWidth() const override;
  int ClientHeight() const override;

  // Drawing surface, valid inside OnDrawCell.
  ui::Canvas& Canvas();

  DrawCellEvent OnDrawCell;
  SelectCellEvent OnSelectCell;

  class Impl;

 private:
  friend class Impl;
  bool MoveTo(int col, int row);  // asks OnSelectCell; false when refused
  // One axis of the layout: sizes of the cells, fixed count, first scrolled cell, line width.
  struct Axis {
    const std::vector<int>* sizes;
    int count, fixed, first, line, extent;
  };
  Axis HorzAxis() const;
  Axis VertAxis() const;
  static int CellAt(const Axis& a, int n);
  static int CellStart(const Axis& a, int i);  // -1 when not shown
  std::unique_ptr<Impl> impl_;
  int colCount_ = 5, rowCount_ = 5, fixedCols_ = 1, fixedRows_ = 1;
  int col_ = 1, row_ = 1, topRow_ = 1, leftCol_ = 1;
  int defaultColWidth_ = 64, defaultRowHeight_ = 24, gridLineWidth_ = 1;
  std::vector<int> colWidths_, rowHeights_;
  std::vector<std::vector<std::string>> cells_;  // [row][col]
  GridOptions options_ = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
  bool defaultDrawing_ = true;
  TColor fixedColor_ = clBtnFace;
  ScrollStyle scrollBars_ = ScrollStyle::Both;
  BorderStyle border_ = BorderStyle::Single;
};

}  // namespace ui
