// StringGrid: where cells lie (MouseToCell at exact edges, CellRect with own row heights and
// after scrolling), the selection from code and from the player, and drawing through OnDrawCell.
#include <QImage>
#include <QWidget>

#include <string>
#include <vector>

#include "WidgetsTestSupport.h"
#include "ui/picture/Canvas.h"
#include "ui/StringGrid.h"

namespace {

using ui::internal::ClickControl;
using widgets_test::ScreenTest;

class GridTest : public ScreenTest {
 protected:
  // A grid without a border, so that client and widget coordinates agree: 4 columns of
  // 30 pixels (the first fixed), rows of 10, 30 and 5 pixels below a fixed row of 20.
  ui::StringGrid* MakeGrid() {
    ui::Form* f = MakeForm(400, 300);
    f->Show();
    auto* g = new ui::StringGrid(f);
    g->SetBorderStyle(ui::BorderStyle::None);
    g->SetBounds(0, 0, 300, 200);
    g->SetColCount(4);
    g->SetRowCount(4);
    g->SetDefaultColWidth(30);
    g->SetRowHeights(0, 20);
    g->SetRowHeights(1, 10);
    g->SetRowHeights(2, 30);
    g->SetRowHeights(3, 5);
    return g;
  }
};

struct CellCase {
  int x, y, col, row;
};

// Each cell owns its width and the one-pixel grid line after it.
const CellCase kCells[] = {
    {0, 0, 0, 0},     {29, 19, 0, 0},  {30, 20, 0, 0},  // on the lines: still the first cell
    {31, 21, 1, 1},   {61, 31, 1, 1},  {62, 32, 2, 2},
    {92, 62, 2, 2},   {93, 63, 3, 3},  {123, 68, 3, 3},
    {124, 69, -1, -1}, {299, 199, -1, -1},              // beyond the last column and row
};

TEST_F(GridTest, MouseToCellAtTheExactEdgesOfCells) {
  ui::StringGrid* g = MakeGrid();
  for (const CellCase& c : kCells) {
    int col = -2, row = -2;
    g->MouseToCell(c.x, c.y, col, row);
    EXPECT_EQ(col, c.col) << "x " << c.x;
    EXPECT_EQ(row, c.row) << "y " << c.y;
  }
}

TEST_F(GridTest, CellRectWithOwnRowHeightsLeavesOutTheGridLine) {
  ui::StringGrid* g = MakeGrid();
  EXPECT_EQ(g->CellRect(0, 0), (ui::Rect{0, 0, 30, 20}));
  EXPECT_EQ(g->CellRect(1, 1), (ui::Rect{31, 21, 61, 31}));
  EXPECT_EQ(g->CellRect(2, 2), (ui::Rect{62, 32, 92, 62}));
  EXPECT_EQ(g->CellRect(3, 3), (ui::Rect{93, 63, 123, 68}));
  EXPECT_EQ(g->CellRect(4, 0), (ui::Rect{}));  // no such column
  g->SetGridLineWidth(0);
  EXPECT_EQ(g->CellRect(2, 2), (ui::Rect{60, 30, 90, 60}));
}

TEST_F(GridTest, ScrolledRowsStartBelowTheFixedRow) {
  ui::StringGrid* g = MakeGrid();
  g->SetBounds(0, 0, 300, 50);  // room for the fixed row and about one more
  g->SetTopRow(2);
  EXPECT_EQ(g->TopRow(), 2);
  EXPECT_EQ(g->CellRect(1, 1), (ui::Rect{}));  // scrolled away
  EXPECT_EQ(g->CellRect(1, 2), (ui::Rect{31, 21, 61, 51}));
  int col = 0, row = 0;
  g->MouseToCell(40, 25, col, row);
  EXPECT_EQ(row, 2);
  g->MouseToCell(40, 5, col, row);
  EXPECT_EQ(row, 0);  // the fixed row does not scroll
}

TEST_F(GridTest, PlayersPressSelectsAndClicksBeforeOnMouseDownButCodeRunsNoClick) {
  ui::StringGrid* g = MakeGrid();
  std::vector<std::string> events;
  g->OnSelectCell = [&](ui::Component*, int c, int r, bool& can) {
    events.push_back("select " + std::to_string(c) + "," + std::to_string(r));
    can = c != 3;  // column 3 refuses
  };
  g->OnClick = [&](ui::Component*) { events.push_back("click"); };
  g->OnMouseDown = [&](ui::Component*, ui::MouseButton, ui::ShiftState, int x, int y) {
    int c, r;
    g->MouseToCell(x, y, c, r);
    events.push_back("down " + std::to_string(g->Col()) + " at " + std::to_string(c));
  };
  g->SetCol(2);
  EXPECT_EQ(events, (std::vector<std::string>{"select 2,1"}));
  EXPECT_EQ(g->Col(), 2);
  events.clear();
  ClickControl(*g, {45, 40});  // cell (1, 2)
  EXPECT_EQ(events, (std::vector<std::string>{"select 1,2", "click", "down 1 at 1"}));
  EXPECT_EQ(g->Row(), 2);
  events.clear();
  ClickControl(*g, {100, 40});  // column 3 refuses: the selection stays, no click
  EXPECT_EQ(events, (std::vector<std::string>{"select 3,2", "down 1 at 3"}));
  events.clear();
  ClickControl(*g, {10, 40});  // a fixed cell takes no selection
  EXPECT_EQ(events, (std::vector<std::string>{"down 1 at 0"}));
  EXPECT_THROW(g->SetCol(9), std::out_of_range);
}

TEST_F(GridTest, OwnerDrawnCellsGetTheirRectanglesAndStates) {
  ui::StringGrid* g = MakeGrid();
  g->SetCells(1, 1, " ･");
  g->SetDefaultDrawing(false);
  std::vector<std::pair<int, int>> fixed, selected;
  g->OnDrawCell = [&](ui::Component*, int c, int r, ui::Rect rect, ui::GridDrawState state) {
    EXPECT_EQ(rect, g->CellRect(c, r));
    if (state & ui::gdFixed) fixed.emplace_back(c, r);
    if (state & ui::gdSelected) selected.emplace_back(c, r);
    g->Canvas().Brush().SetColor((state & ui::gdFixed) ? ui::clGray : (c == 1 && r == 1) ? ui::clRed : ui::clWhite);
    g->Canvas().FillRect(rect);
  };
  const QImage img = g->Widget()->grab().toImage();
  EXPECT_EQ(fixed.size(), 7u);  // row 0 and column 0
  EXPECT_EQ(selected, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(img.pixelColor(31, 21), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(60, 30), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(61, 21), QColor(192, 192, 192));  // the silver grid line
  EXPECT_EQ(img.pixelColor(5, 5), QColor(128, 128, 128));
  EXPECT_EQ(g->Cells(1, 1), " ･");
  EXPECT_EQ(g->Cells(9, 9), "");
}

}  // namespace
