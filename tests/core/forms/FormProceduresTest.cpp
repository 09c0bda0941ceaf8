// The form and control procedures, on the platform layer's offscreen screen.
#include "core/forms/FormProcedures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "support/OffscreenApplication.h"
#include "ui/Application.h"
#include "ui/picture/Bitmap.h"
#include "ui/picture/Canvas.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/ListView.h"
#include "ui/Screen.h"

namespace {


// Tables of inputs and exact results check the procedures that place forms, fill memos and lists,
// and draw text. A test builds a form with MakeForm, passes it or a control on it to one procedure
// and reads back the position or the content. The drawing test paints into bitmaps instead and
// measures the inked area with InkBox, so it depends on measured text sizes and not on glyph
// shapes. The screen is shared between tests, which is why its size is set both before and after
// each one.
class FormProcedures : public ::testing::Test {
 protected:
  void SetUp() override { ui::Screen().SetSize(1024, 768); }
  void TearDown() override { ui::Screen().SetSize(1024, 768); }

  std::unique_ptr<ui::Form> MakeForm(int left, int top, int width, int height) {
    auto form = std::make_unique<ui::Form>();
    form->SetBounds(left, top, width, height);
    return form;
  }
};

TEST_F(FormProcedures, CenterFormHalvesScreenAndFormSizes) {
  struct Case {
    int screenW, screenH, width, height, left, top;
  };
  // Screen and form are halved separately, each division dropping its remainder. A width of 301
  // gives 512 - 150 = 362, where (1024 - 301) / 2 would give 361. The last row keeps its negative
  // result, 512 - 600 = -88, so centring does no clamping.
  const Case cases[] = {
      {1024, 768, 300, 200, 362, 284},
      {1024, 768, 301, 201, 362, 284},  // 512 - 150, 384 - 100
      {800, 600, 300, 200, 250, 200},
      {1024, 768, 1200, 900, -88, -66},  // larger than the screen: off its edges
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    ui::Screen().SetSize(c.screenW, c.screenH);
    // The start at 5, 5 matches no expected corner, so a form left unmoved fails in every row.
    auto form = MakeForm(5, 5, c.width, c.height);
    CenterForm(*form);
    EXPECT_EQ(form->Left(), c.left);
    EXPECT_EQ(form->Top(), c.top);
  }
}

TEST_F(FormProcedures, KeepFormOnScreenTakesLeftRightTopBottomInThatOrder) {
  struct Case {
    int left, top, width, height, newLeft, newTop;
  };
  // A later correction overrides an earlier one. At 900, 700 the form would end at 1100, 800, so
  // it moves to 1024 - 200 = 824 and 768 - 100 = 668. With a width of 1100 the right edge gives
  // 1024 - 1100 = -76, and no second look at the left edge brings that back to 0.
  const Case cases[] = {
      {100, 100, 200, 100, 100, 100},
      {-5, 10, 200, 100, 0, 10},
      {900, 700, 200, 100, 824, 668},
      {-5, -5, 200, 100, 0, 0},
      {1024, 768, 200, 100, 824, 668},
      // Wider or taller than the screen: the right and bottom edges win, off the left and top.
      {10, 0, 1100, 100, -76, 0},
      {0, 10, 100, 800, 0, -32},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + ", " + std::to_string(c.top));
    auto form = MakeForm(c.left, c.top, c.width, c.height);
    KeepFormOnScreen(*form);
    EXPECT_EQ(form->Left(), c.newLeft);
    EXPECT_EQ(form->Top(), c.newTop);
  }
}

TEST_F(FormProcedures, PlaceFormAtKeepsTheCornerOnTheScreen) {
  struct Case {
    int x, y, width, height, left, top;
  };
  // A negative x becomes 0 and the right edge is then left alone: x = -1 with a width of 1100
  // stays at 0, while x = 10 with the same width goes to -76. The fifth row also shows the axes to
  // be independent, as y = -1 becomes 0 there.
  const Case cases[] = {
      {100, 50, 200, 100, 100, 50},
      {-3, 50, 200, 100, 0, 50},
      {950, 700, 200, 100, 824, 668},
      {824, 668, 200, 100, 824, 668},  // exactly at the edges
      {10, -1, 1100, 100, -76, 0},     // too wide: the right edge wins
      {-1, 10, 1100, 100, 0, 10},      // unless x is negative
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    auto form = MakeForm(300, 300, c.width, c.height);
    PlaceFormAt(*form, c.x, c.y);
    EXPECT_EQ(form->Left(), c.left);
    EXPECT_EQ(form->Top(), c.top);
  }
}

TEST_F(FormProcedures, PopupPointsAreOnTheScreen) {
  auto form = MakeForm(100, 50, 400, 300);
  form->SetBorderStyle(ui::BorderStyle::Dialog);
  const ui::FrameMetrics frame = ui::FrameOf(ui::BorderStyle::Dialog);
  // Controls are placed relative to the client area, which starts inside the border on the left
  // and below border and caption at the top. Both offsets are needed to turn a control's position
  // into a screen point.
  const int originX = 100 + frame.border, originY = 50 + frame.border + frame.caption;

  // The box and later the memo are locals declared after the form they are built on, so they are
  // destroyed before it.
  ui::ListBox box(form.get());
  box.SetBounds(5, 6, 120, 100);
  for (const char* line : {"一", "二", "三", "四"}) box.Items().Add(line);
  box.SetItemIndex(2);
  const int lineHeight = box.Font().Height();
  // The point is the top left of the selected line: index 2 lies two line heights below the top of
  // the box, index 0 exactly at it.
  EXPECT_EQ(ListItemScreenPoint(box), (ui::Point{originX + 5, originY + 6 + 2 * lineHeight}));
  box.SetItemIndex(0);
  EXPECT_EQ(ListItemScreenPoint(box), (ui::Point{originX + 5, originY + 6}));

  ui::Memo memo(form.get());
  memo.SetBounds(20, 40, 60, 30);
  // The bottom is the memo's last row of pixels and not the one after it: a height of 30 gives an
  // offset of 29.
  EXPECT_EQ(ControlBottomLeft(memo), (ui::Point{originX + 20, originY + 40 + 29}));
}

TEST_F(FormProcedures, SetMemoTextScrollsOnlyPastMaxLines) {
  auto form = MakeForm(0, 0, 400, 300);
  ui::Memo memo(form.get());
  memo.SetBounds(0, 0, 300, 100);
  const std::string threeLines = "いち\r\nに\r\nさん";
  struct Case {
    std::uint8_t maxLines;
    ui::ScrollStyle bars;
  };
  // The limit itself still fits: three lines with a limit of 3 get no bar, with a limit of 2 they
  // do. One memo serves all the cases, so the second also proves that a bar set earlier is taken
  // away.
  for (const Case& c : {Case{2, ui::ScrollStyle::Vertical}, Case{3, ui::ScrollStyle::None}, Case{9, ui::ScrollStyle::None}}) {
    SCOPED_TRACE(int(c.maxLines));
    SetMemoText(memo, c.maxLines, threeLines);
    EXPECT_EQ(memo.Text(), threeLines);
    EXPECT_EQ(memo.ScrollBars(), c.bars);
  }
}

TEST_F(FormProcedures, ResetListRowsGivesEveryRowItsEmptyColumns) {
  auto form = MakeForm(0, 0, 400, 300);
  ui::ListView view(form.get());
  for (int c = 0; c < 3; ++c) view.Columns().Add();
  // The old row must vanish: afterwards the count is exactly 4 and no caption is left over.
  view.Items().Add()->SetCaption("old");
  ResetListRows(view, 4);
  ASSERT_EQ(view.Items().Count(), 4);
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(view.Items()[r]->Caption(), "");
    // The caption fills the first column, so three columns leave two sub-items for each row.
    ASSERT_EQ(view.Items()[r]->SubItems().Count(), 2);
    EXPECT_EQ(view.Items()[r]->SubItems()[1], "");
  }
  ResetListRows(view, 0);
  EXPECT_EQ(view.Items().Count(), 0);
}

// The box around every pixel of the colour.
ui::Rect InkBox(const ui::Bitmap& b, ui::TColor ink) {
  // The box starts inside out so that the first matching pixel sets all four sides. Right and
  // bottom are exclusive: a single pixel at 14, 20 gives 14, 20, 15, 21. Without a match the
  // starting values come back, with -1 for right and bottom.
  ui::Rect box{b.Width(), b.Height(), -1, -1};
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.Pixel(x, y) == ink) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
  return box;
}

TEST_F(FormProcedures, TextIsDrawnInsideItsRectangleAndCentredFromTopToBottom) {
  ui::Bitmap bitmap(240, 60);
  ui::Canvas& canvas = bitmap.Canvas();
  canvas.Brush().SetColor(ui::clWhite);
  canvas.FillRect({0, 0, 240, 60});
  canvas.Font().SetColor(ui::clBlack);
  const ui::Rect rect{10, 10, 110, 50};
  const std::string text = "製本";
  const int w = canvas.TextWidth(text), h = canvas.TextHeight(text);

  // Yellow differs from the white background, which makes the filled rectangle visible to the
  // pixel checks below.
  canvas.Brush().SetColor(ui::clYellow);
  DrawTextInRect(canvas, text, rect, 4);
  // The last argument, 4, is the left margin, so ink may begin at 10 + 4 = 14. The spare height is
  // shared above and below: a text 16 high would start at 10 + (40 - 16) / 2 = 22.
  const int top = 10 + (40 - h) / 2;
  ui::Rect ink = InkBox(bitmap, ui::clBlack);
  EXPECT_GE(ink.left, 14);
  EXPECT_LE(ink.right, 14 + w);
  EXPECT_GE(ink.top, top);
  EXPECT_LE(ink.bottom, top + h);
  EXPECT_EQ(bitmap.Pixel(10, 10), ui::clYellow);   // the rectangle takes the brush
  EXPECT_EQ(bitmap.Pixel(109, 49), ui::clYellow);
  EXPECT_EQ(bitmap.Pixel(110, 50), ui::clWhite);   // nothing outside it

  // Centred: (100 div 2 - w div 2) from the left; a text wider than the rectangle is cut off.
  ui::Bitmap second(240, 60);
  ui::Canvas& c2 = second.Canvas();
  c2.Brush().SetColor(ui::clWhite);
  c2.FillRect({0, 0, 240, 60});
  c2.Font().SetColor(ui::clBlack);
  DrawTextCentered(c2, text, {130, 10, 230, 50});
  ink = InkBox(second, ui::clBlack);
  EXPECT_GE(ink.left, 130 + 50 - w / 2);
  EXPECT_LE(ink.right, 130 + 50 - w / 2 + w);
  // The earlier text stays on this bitmap, so the ink box now spans both texts and its right side
  // is bounded by 230. The columns at 9 and 60, just outside the narrow rectangle, are what prove
  // the clipping.
  DrawTextCentered(c2, "とても長い題名の本です", {10, 10, 60, 50});
  ink = InkBox(second, ui::clBlack);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(InkBox(second, ui::clBlack).right, 230);
  for (int y = 0; y < 60; ++y) {
    EXPECT_NE(second.Pixel(60, y), ui::clBlack) << y;  // the long text stops at its rectangle
    EXPECT_NE(second.Pixel(9, y), ui::clBlack) << y;
  }

  if (const char* dir = std::getenv("KORVAT_TEST_PICTURES")) {
    bitmap.SaveToPng(std::filesystem::path(dir) / "text-in-rect.png");
    second.SaveToPng(std::filesystem::path(dir) / "text-centred.png");
  }
}

}  // namespace
