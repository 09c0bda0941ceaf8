/*
 * Draws on small bitmaps through their canvases and compares the outcome with pictures made by
 * Art, one character per pixel and one line per row: a dot is white, # black, and r, g, b and y
 * are red, lime, blue and yellow. Pen, brush, font and copy mode stay set on a canvas between
 * calls, so the order of settings within a test matters. Later tests cover what spans several
 * operations: repeated copies, the record of changed areas, and flood fills started one inside
 * another. The text tests rely on the default Japanese font, which main sets up before any test
 * runs.
 */
#include "ui/picture/Canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "ui/picture/Bitmap.h"
#include "ui/picture/PixelArt.h"

using ui::Bitmap;
using ui::Canvas;
using ui::PixelFormat;
using ui::Rect;
using ui::TColor;

namespace {


// Each comparison adds 1 or 0, so the result is the number of pixels whose colour equals c
// exactly.
int Count(const Bitmap& b, TColor c) {
  int n = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) n += b.Pixel(x, y) == c;
  return n;
}

}  // namespace

// {1, 1, 3, 3} covers columns and rows 1 and 2 only. Parts off the bitmap are dropped, so {4, 3,
// 100, 100} leaves just the pixel (4, 3), and equal left and right edges paint nothing.
TEST(Canvas, FillRectExcludesRightAndBottomAndClips) {
  Bitmap b(5, 4);
  Canvas& c = b.Canvas();
  c.Brush().SetColor(ui::clRed);
  c.FillRect({1, 1, 3, 3});
  c.Brush().SetColor(ui::clBlue);
  c.FillRect({-10, -10, 1, 1});  // only the corner pixel lies on the bitmap
  c.FillRect({4, 3, 100, 100});
  c.FillRect({3, 0, 3, 4});  // empty
  EXPECT_EQ(Art(b),
            "b....\n"
            ".rr..\n"
            ".rr..\n"
            "....b\n");
}

// The flood fill starts on a matching white pixel, so only the clear brush can keep it from
// painting; all 9 pixels must stay white.
TEST(Canvas, ClearBrushFillsNothing) {
  Bitmap b(3, 3);
  b.Canvas().Brush().SetStyle(ui::BrushStyle::Clear);
  b.Canvas().FillRect({0, 0, 3, 3});
  b.Canvas().FrameRect({0, 0, 3, 3});
  b.Canvas().FloodFill(1, 1, ui::clWhite, ui::FillStyle::Surface);
  EXPECT_EQ(Count(b, ui::clWhite), 9);
}

// With right 4 and bottom 3 excluded, the frame lies on columns 0 and 3 and rows 0 and 2.
TEST(Canvas, FrameRectIsOnePixelInTheBrushColour) {
  Bitmap b(5, 4);
  b.Canvas().Pen().SetColor(ui::clRed);  // the pen plays no part
  b.Canvas().Brush().SetColor(ui::clBlue);
  b.Canvas().FrameRect({0, 0, 4, 3});
  EXPECT_EQ(Art(b),
            "bbbb.\n"
            "b..b.\n"
            "bbbb.\n"
            ".....\n");
}

// LineTo(5, 0) draws columns 0 to 4 yet leaves the pen at 5, so joined lines draw their shared
// corner once. The sloped line from (0, 1) to (3, 3) gives (0, 1), (1, 2) and (2, 2): its true
// height at column 1 is 1.67 and at column 2 is 2.33, both nearest to row 2.
TEST(Canvas, LineToLeavesOutItsEndPointAndMovesThePen) {
  Bitmap b(6, 4);
  Canvas& c = b.Canvas();
  c.MoveTo(0, 0);
  c.LineTo(5, 0);
  EXPECT_EQ(c.PenPos(), (ui::Point{5, 0}));
  c.LineTo(5, 3);  // starts where the last line left off: (5, 0) is drawn now
  c.MoveTo(0, 1);
  c.LineTo(3, 3);  // Bresenham steps from its start
  EXPECT_EQ(Art(b),
            "######\n"
            "#....#\n"
            ".##..#\n"
            "......\n");
}

// Moving a far end to the edge before computing the line would change its slope. The diagonal must
// pass through (0, 0), (1, 1) and (2, 2), and its own end (3, 3) is drawn only by the second line.
TEST(Canvas, LinesFromOutsideAreCutOffNotBent) {
  Bitmap b(4, 4);
  Canvas& c = b.Canvas();
  c.MoveTo(-3, -3);
  c.LineTo(3, 3);
  c.MoveTo(-100, 3);
  c.LineTo(100, 3);
  EXPECT_EQ(Art(b),
            "#...\n"
            ".#..\n"
            "..#.\n"
            "####\n");
}

// The result equals a 3x3 square centred on each thin-line point from x = 1 to 4: rows 1 to 3, and
// columns 0 to 5.
TEST(Canvas, WidePenIsCentredOnTheLine) {
  Bitmap b(7, 5);
  Canvas& c = b.Canvas();
  c.Pen().SetWidth(3);
  c.MoveTo(1, 2);
  c.LineTo(5, 2);
  EXPECT_EQ(Art(b),
            ".......\n"
            "######.\n"
            "######.\n"
            "######.\n"
            ".......\n");
}

// Yellow has full red and green; xor with lime clears the green and leaves red. Not turns yellow
// into its complement, blue. The polyline must visit the joint (3, 0) just once, since a second
// inversion would bring the yellow back.
TEST(Canvas, PenModesXorAndNot) {
  Bitmap b(4, 1);
  Canvas& c = b.Canvas();
  c.Brush().SetColor(ui::clYellow);
  c.FillRect({0, 0, 4, 1});
  c.Pen().SetMode(ui::PenMode::Xor);
  c.Pen().SetColor(ui::clLime);
  c.MoveTo(0, 0);
  c.LineTo(2, 0);
  EXPECT_EQ(Art(b), "rryy\n");
  c.MoveTo(0, 0);
  c.LineTo(2, 0);  // xor twice gives back the picture
  EXPECT_EQ(Art(b), "yyyy\n");
  c.Pen().SetMode(ui::PenMode::Not);
  c.Polyline({{0, 0}, {3, 0}, {3, 1}});
  EXPECT_EQ(Art(b), "bbbb\n");
}

// Right and bottom are excluded as in FillRect, so the black outline runs along columns 0 and 4
// and rows 0 and 3, and the brush gets only what is left inside.
TEST(Canvas, RectangleHasItsOutlineInsideTheBounds) {
  Bitmap b(6, 5);
  Canvas& c = b.Canvas();
  c.Brush().SetColor(ui::clLime);
  c.Rectangle(0, 0, 5, 4);
  c.Pen().SetColor(ui::clRed);
  c.Rectangle(5, 4, 6, 5);  // one pixel: all outline
  EXPECT_EQ(Art(b),
            "#####.\n"
            "#ggg#.\n"
            "#ggg#.\n"
            "#####.\n"
            ".....r\n");
}

// The reversed corners mean the 5x5 square from (0, 0). A pen two wide grows inwards and takes
// columns 0, 1, 3 and 4, and the same rows, so only (2, 2) keeps its red under the clear brush.
TEST(Canvas, WidePenRectangleAndClearBrush) {
  Bitmap b(6, 6);
  Canvas& c = b.Canvas();
  c.Brush().SetColor(ui::clRed);
  c.FillRect({0, 0, 6, 6});
  c.Pen().SetWidth(2);
  c.Brush().SetStyle(ui::BrushStyle::Clear);
  c.Rectangle(5, 5, 0, 0);  // corners in any order
  EXPECT_EQ(Art(b),
            "#####r\n"
            "#####r\n"
            "##r##r\n"
            "#####r\n"
            "#####r\n"
            "rrrrrr\n");
}

// The bitmap leaves a margin of two pixels around the ellipse, which has to stay white. The sizes
// mix odd and even, flat and tall; at 1x1 the only pixel must be outline, as it is the top,
// bottom, left and right edge at once.
TEST(Canvas, EllipseIsSymmetricAndTouchesItsBounds) {
  for (const auto& [w, h] : {std::pair{1, 1}, {2, 2}, {5, 3}, {8, 8}, {13, 6}, {21, 30}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Bitmap b(w + 4, h + 4);
    Canvas& c = b.Canvas();
    c.Brush().SetColor(ui::clLime);
    c.Ellipse(2, 2, 2 + w, 2 + h);
    bool top = false, bottom = false, left = false, right = false;
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) {
        const TColor p = b.Pixel(x, y);
        const bool inBounds = x >= 2 && x < 2 + w && y >= 2 && y < 2 + h;
        if (!inBounds) {
          EXPECT_EQ(p, ui::clWhite) << x << "," << y;
          continue;
        }
        // The mirror of column x within the bounds: for w = 5 the columns are 2 to 6, and x = 3
        // pairs with 5.
        EXPECT_EQ(p, b.Pixel(2 + w - 1 - (x - 2), y)) << x << "," << y;
        EXPECT_EQ(p, b.Pixel(x, 2 + h - 1 - (y - 2))) << x << "," << y;
        if (p == ui::clBlack) {
          // The outline has to reach the first and last row and column of the bounds, not merely
          // stay within them.
          top |= y == 2;
          bottom |= y == 1 + h;
          left |= x == 2;
          right |= x == 1 + w;
        }
      }
    EXPECT_TRUE(top && bottom && left && right);
  }
}

// Pins the exact curve, which the checks for symmetry and reach leave open.
TEST(Canvas, SmallEllipse) {
  Bitmap b(9, 7);
  Canvas& c = b.Canvas();
  c.Brush().SetColor(ui::clLime);
  c.Ellipse(0, 0, 9, 7);
  EXPECT_EQ(Art(b),
            "..#####..\n"
            ".#ggggg#.\n"
            "#ggggggg#\n"
            "#ggggggg#\n"
            "#ggggggg#\n"
            ".#ggggg#.\n"
            "..#####..\n");
}

TEST(Canvas, PolygonFillsEvenOddAndOutlinesItsCorners) {
  Bitmap b(6, 6);
  Canvas& c = b.Canvas();
  c.Brush().SetColor(ui::clLime);
  // The last corner is joined to the first without being repeated. Corners belong to the outline,
  // so the corner (4, 4) is drawn, while Rectangle would need 5, 5 to cover the same pixels.
  c.Polygon({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
  EXPECT_EQ(Art(b),
            "#####.\n"
            "#ggg#.\n"
            "#ggg#.\n"
            "#ggg#.\n"
            "#####.\n"
            "......\n");

  // A five-pointed star drawn in one stroke: the centre is crossed twice and stays empty.
  Bitmap star(41, 41);
  Canvas& s = star.Canvas();
  s.Pen().SetColor(ui::clLime);
  s.Brush().SetColor(ui::clRed);
  s.Polygon({{20, 0}, {32, 38}, {1, 14}, {39, 14}, {8, 38}});
  // Along row 22 two edges lie on each side of the centre, near x = 11 and 13 and near 27 and 29.
  // An even number of crossings means outside, so the brush skips it; at (20, 6) there is one edge
  // on each side, which is odd and filled.
  EXPECT_EQ(star.Pixel(20, 22), ui::clWhite);  // the centre
  EXPECT_EQ(star.Pixel(20, 6), ui::clRed);     // inside the top point
  EXPECT_EQ(star.Pixel(20, 0), ui::clLime);    // a corner belongs to the outline
  EXPECT_EQ(star.Pixel(0, 40), ui::clWhite);
}

// Border mode spreads over every colour except the given one, so the blue pixel is painted too.
// The clear brush is needed for the rectangle so that only its outline is drawn.
TEST(Canvas, FloodFillBorderStopsAtTheBorderColour) {
  Bitmap b(7, 5);
  Canvas& c = b.Canvas();
  c.Brush().SetStyle(ui::BrushStyle::Clear);
  c.Rectangle(0, 0, 5, 5);
  c.Brush().SetStyle(ui::BrushStyle::Solid);
  c.Brush().SetColor(ui::clRed);
  c.SetPixel(2, 2, ui::clBlue);  // not the border colour: filled over
  c.FloodFill(1, 1, ui::clBlack, ui::FillStyle::Border);
  EXPECT_EQ(Art(b),
            "#####..\n"
            "#rrr#..\n"
            "#rrr#..\n"
            "#rrr#..\n"
            "#####..\n");
}

TEST(Canvas, FloodFillIsFourConnected) {
  // A diagonal gap in the wall: an 8-connected fill would run through it.
  Bitmap b(5, 5);
  Canvas& c = b.Canvas();
  // The wall runs from (4, 0) down to (0, 4). Its pixels touch only at corners, so a diagonal step
  // from (3, 0) to (4, 1) would slip through.
  for (int i = 0; i < 5; ++i) c.SetPixel(4 - i, i, ui::clBlack);
  c.Brush().SetColor(ui::clLime);
  c.FloodFill(0, 0, ui::clWhite, ui::FillStyle::Surface);
  EXPECT_EQ(Art(b),
            "gggg#\n"
            "ggg#.\n"
            "gg#..\n"
            "g#...\n"
            "#....\n");
  c.Brush().SetColor(ui::clRed);
  // In border mode the lime pixels would be painted as well if the fill could reach them, so a
  // leak in this direction shows too.
  c.FloodFill(4, 4, ui::clBlack, ui::FillStyle::Border);
  EXPECT_EQ(Art(b),
            "gggg#\n"
            "ggg#r\n"
            "gg#rr\n"
            "g#rrr\n"
            "#rrrr\n");
}

// The four calls start on the border colour, on a colour other than the surface, left of the
// bitmap, and on row 3 just below the last one. None may paint a pixel.
TEST(Canvas, FloodFillStartingOnTheWrongColourOrOutsideDoesNothing) {
  Bitmap b(3, 3);
  Canvas& c = b.Canvas();
  c.SetPixel(1, 1, ui::clBlack);
  c.Brush().SetColor(ui::clRed);
  c.FloodFill(1, 1, ui::clBlack, ui::FillStyle::Border);
  c.FloodFill(1, 1, ui::clWhite, ui::FillStyle::Surface);
  c.FloodFill(-1, 0, ui::clBlack, ui::FillStyle::Border);
  c.FloodFill(0, 3, ui::clBlack, ui::FillStyle::Border);
  EXPECT_EQ(Count(b, ui::clRed), 0);
  // Filling a surface with its own colour ends.
  c.Brush().SetColor(ui::clWhite);
  // A pixel painted white still matches the surface, so the fill cannot rely on the colour change
  // alone to know where it has been. Eight white pixels remain beside the black one.
  c.FloodFill(0, 0, ui::clWhite, ui::FillStyle::Surface);
  EXPECT_EQ(Count(b, ui::clWhite), 8);
}

// The row holds indices 0, 2, 1, 0, which look white, white, black, white. RGB(250, 250, 250) is
// not in the palette and has to count as its nearest entry, white. The last pixel is white too but
// lies behind the black one, so it keeps index 0.
TEST(Canvas, FloodFillOnAnIndexedPictureComparesColours) {
  Bitmap b(4, 1, PixelFormat::pf8bit);
  b.SetPalette({ui::clWhite, ui::clBlack, ui::clWhite, ui::clRed});
  b.SetPixelIndex(0, 0, 0);
  b.SetPixelIndex(3, 0, 0);
  b.SetPixelIndex(1, 0, 2);  // white under another index: still the surface
  b.SetPixelIndex(2, 0, 1);
  b.Canvas().Brush().SetColor(ui::RGB(250, 10, 10));  // nearest: red
  b.Canvas().FloodFill(0, 0, ui::RGB(250, 250, 250), ui::FillStyle::Surface);
  EXPECT_EQ(b.PixelIndex(0, 0), 3);
  EXPECT_EQ(b.PixelIndex(1, 0), 3);
  EXPECT_EQ(b.PixelIndex(2, 0), 1);
  EXPECT_EQ(b.PixelIndex(3, 0), 0);
}

// Each colour is matched to the palette as it is stored: RGB(0, 0, 180) goes to entry 2, 20 away
// in blue. A true-colour source goes the same way, so RGB(10, 10, 10) arrives as entry 1, black.
TEST(Canvas, DrawingOnAnIndexedPictureStoresPaletteIndices) {
  Bitmap b(3, 1, PixelFormat::pf8bit);
  b.SetPalette({ui::clWhite, ui::clBlack, ui::RGB(0, 0, 200)});
  Canvas& c = b.Canvas();
  c.Brush().SetColor(ui::RGB(0, 0, 180));
  c.FillRect({0, 0, 2, 1});
  c.SetPixel(2, 0, ui::clBlack);
  EXPECT_EQ(b.PixelIndex(0, 0), 2);
  EXPECT_EQ(b.PixelIndex(1, 0), 2);
  EXPECT_EQ(b.PixelIndex(2, 0), 1);
  Bitmap source(1, 1);
  source.SetPixel(0, 0, ui::RGB(10, 10, 10));
  c.Draw(0, 0, source);
  EXPECT_EQ(b.PixelIndex(0, 0), 1);
}

namespace {
// One copy mode with the pixel it must produce; name also becomes the test's name, so it has to be
// unique.
struct CopyCase {
  const char* name;
  ui::CopyMode mode;
  TColor result;  // source 0x0F3355 over destination 0x3C0F99
};
// The modes work bit by bit. On the top byte, source 0F and destination 3C give 0C with and, 3F
// with or, and 33 with xor. SrcErase is the source and the inverted destination, 0F & C3 = 03;
// NotSrcCopy inverts the source alone, F0.
const CopyCase kCopyCases[] = {
    {"SrcCopy", ui::CopyMode::SrcCopy, 0x0F3355},   {"SrcAnd", ui::CopyMode::SrcAnd, 0x0C0311},
    {"SrcPaint", ui::CopyMode::SrcPaint, 0x3F3FDD}, {"SrcInvert", ui::CopyMode::SrcInvert, 0x333CCC},
    {"SrcErase", ui::CopyMode::SrcErase, 0x033044}, {"NotSrcCopy", ui::CopyMode::NotSrcCopy, 0xF0CCAA},
};
class CopyModes : public testing::TestWithParam<CopyCase> {};
}  // namespace

// Source and destination both hold a second pixel outside the copied area, so a copy running one
// pixel too far would change (1, 0). Both true-colour depths must agree.
TEST_P(CopyModes, CombineSourceAndDestination) {
  const CopyCase& k = GetParam();
  for (PixelFormat format : {PixelFormat::pf24bit, PixelFormat::pf32bit}) {
    Bitmap src(2, 1);
    src.SetPixel(0, 0, 0x0F3355);
    src.SetPixel(1, 0, 0x0F3355);
    Bitmap dst(3, 1, format);
    dst.SetPixel(0, 0, 0x3C0F99);
    dst.SetPixel(1, 0, 0x3C0F99);
    dst.Canvas().SetCopyMode(k.mode);
    dst.Canvas().CopyRect({0, 0, 1, 1}, src.Canvas(), {0, 0, 1, 1});
    EXPECT_EQ(dst.Pixel(0, 0), k.result);
    EXPECT_EQ(dst.Pixel(1, 0), 0x3C0F99);
    EXPECT_EQ(dst.Pixel(2, 0), ui::clWhite);
  }
}

INSTANTIATE_TEST_SUITE_P(All, CopyModes, testing::ValuesIn(kCopyCases),
                         [](const testing::TestParamInfo<CopyCase>& i) { return std::string(i.param.name); });

// The source's lime first becomes index 10, then the indices are combined, not the colours: 1001
// or 1010 is 1011, index 11. That this is yellow comes from the order of the standard colours.
TEST(Canvas, CopyModesOnAnIndexedPictureCombineIndices) {
  Bitmap dst(1, 1, PixelFormat::pf4bit);  // standard colours: 9 red, 10 lime, 11 yellow
  dst.SetPixelIndex(0, 0, 9);
  Bitmap src(1, 1);
  src.SetPixel(0, 0, ui::clLime);
  dst.Canvas().SetCopyMode(ui::CopyMode::SrcPaint);
  dst.Canvas().CopyRect({0, 0, 1, 1}, src.Canvas(), {0, 0, 1, 1});
  EXPECT_EQ(dst.PixelIndex(0, 0), 9 | 10);
  EXPECT_EQ(dst.Pixel(0, 0), ui::clYellow);
}

// In the first copy each source pixel becomes a 2x2 block. The second, with left 6 and right 4,
// covers columns 4 and 5 at the original size and exchanges them, so the source's red, lime row
// arrives as lime, red.
TEST(Canvas, CopyRectScalesAndMirrors) {
  Bitmap src(2, 2);
  src.SetPixel(0, 0, ui::clRed);
  src.SetPixel(1, 0, ui::clLime);
  src.SetPixel(0, 1, ui::clBlue);
  src.SetPixel(1, 1, ui::clBlack);
  Bitmap dst(6, 4);
  dst.Canvas().CopyRect({0, 0, 4, 4}, src.Canvas(), {0, 0, 2, 2});
  dst.Canvas().CopyRect({6, 0, 4, 2}, src.Canvas(), {0, 0, 2, 2});  // right before left: mirrored
  EXPECT_EQ(Art(dst),
            "rrgggr\n"
            "rrgg#b\n"
            "bb##..\n"
            "bb##..\n");
}

// Copying in place from left to right would read pixels already overwritten and smear the red
// across, giving rrrr. instead of rrgb.
TEST(Canvas, CopyWithinOneBitmapReadsTheOldPicture) {
  Bitmap b(5, 1);
  Canvas& c = b.Canvas();
  c.SetPixel(0, 0, ui::clRed);
  c.SetPixel(1, 0, ui::clLime);
  c.SetPixel(2, 0, ui::clBlue);
  c.CopyRect({1, 0, 4, 1}, c, {0, 0, 3, 1});  // overlapping, shifted right
  EXPECT_EQ(Art(b), "rrgb.\n");
}

// Source and destination are both 4x4, so the scale is one. The ring of destination pixels that
// maps to row or column -1 or 2 of the source is left untouched, not filled or stretched over.
TEST(Canvas, CopyRectLeavesOutSourcePixelsOffTheSource) {
  Bitmap src(2, 2);
  src.Canvas().Brush().SetColor(ui::clRed);
  src.Canvas().FillRect({0, 0, 2, 2});
  Bitmap dst(4, 4);
  dst.Canvas().CopyRect({0, 0, 4, 4}, src.Canvas(), {-1, -1, 3, 3});
  EXPECT_EQ(Art(dst),
            "....\n"
            ".rr.\n"
            ".rr.\n"
            "....\n");
}

// The sprite's rows are red, lime, red and blue, red, red. With red as the key only the lime and
// the blue pixel arrive, at (2, 1) and (1, 2).
TEST(Canvas, DrawLeavesOutTheTransparentColour) {
  Bitmap sprite(3, 2);
  sprite.Canvas().Brush().SetColor(ui::clRed);
  sprite.Canvas().FillRect({0, 0, 3, 2});
  sprite.SetPixel(1, 0, ui::clLime);
  sprite.SetPixel(0, 1, ui::clBlue);
  Bitmap back(5, 3);
  back.Canvas().Brush().SetColor(ui::clYellow);
  back.Canvas().FillRect({0, 0, 5, 3});

  sprite.SetTransparent(true);
  sprite.SetTransparentColor(ui::clRed);
  back.Canvas().Draw(1, 1, sprite);
  EXPECT_EQ(Art(back),
            "yyyyy\n"
            "yygyy\n"
            "ybyyy\n");

  sprite.ResetTransparentColor();  // the bottom-left pixel: blue
  // At (-1, -1) only the sprite's second row from column 1 on is visible, two red pixels; the blue
  // key lies in the column that is cut off.
  back.Canvas().Draw(-1, -1, sprite);
  EXPECT_EQ(Art(back),
            "rryyy\n"
            "yygyy\n"
            "ybyyy\n");

  sprite.SetTransparent(false);
  // Without the key the sprite is drawn whole, and only the first two pixels of its top row, red
  // and lime, fit into the corner.
  back.Canvas().Draw(3, 2, sprite);  // cut at the edges
  back.Canvas().Draw(50, 50, sprite);
  back.Canvas().Draw(-50, 0, sprite);
  EXPECT_EQ(Art(back),
            "rryyy\n"
            "yygyy\n"
            "ybyrg\n");
}

// Lime and yellow combine to lime under SrcAnd. The mode is still set for the keyed draw, where
// red and lime would give black, so the red result shows that the mode was left aside.
TEST(Canvas, DrawOfAnOpaqueBitmapFollowsTheCopyMode) {
  Bitmap src(1, 1);
  src.SetPixel(0, 0, ui::clLime);
  Bitmap dst(1, 1);
  dst.SetPixel(0, 0, ui::clYellow);
  dst.Canvas().SetCopyMode(ui::CopyMode::SrcAnd);
  dst.Canvas().Draw(0, 0, src);
  EXPECT_EQ(dst.Pixel(0, 0), ui::clLime);
  src.SetPixel(0, 0, ui::clRed);
  src.SetTransparent(true);
  src.SetTransparentColor(ui::clBlue);
  dst.Canvas().Draw(0, 0, src);  // keyed drawing copies
  EXPECT_EQ(dst.Pixel(0, 0), ui::clRed);
}

// The target is 4x4, shifted right by one, so each source pixel covers 2x2. The two white pixels
// are the key and leave the lime background in place.
TEST(Canvas, StretchDrawScalesByNearestPixelAndKeepsTheKey) {
  Bitmap src(2, 2);
  src.SetPixel(0, 0, ui::clRed);
  src.SetPixel(1, 1, ui::clBlue);
  src.SetTransparent(true);
  src.SetTransparentColor(ui::clWhite);
  Bitmap dst(5, 4);
  dst.Canvas().Brush().SetColor(ui::clLime);
  dst.Canvas().FillRect({0, 0, 5, 4});
  dst.Canvas().StretchDraw({1, 0, 5, 4}, src);
  EXPECT_EQ(Art(dst),
            "grrgg\n"
            "grrgg\n"
            "gggbb\n"
            "gggbb\n");
  dst.Canvas().StretchDraw({0, 0, 1, 1}, src);  // shrunk: the top-left pixel stands for all
  EXPECT_EQ(dst.Pixel(0, 0), ui::clRed);
}

// At height 12 two full-width characters take 2 * 12 = 24 pixels and two half-width ones 2 * 6 =
// 12. Another font would fail these exact widths.
TEST(Canvas, TextInTheJapaneseFont) {
  Bitmap b(80, 20);
  Canvas& c = b.Canvas();
  c.Font().SetHeight(12);
  const int wide = c.TextWidth("作業"), narrow = c.TextWidth("ab");
  EXPECT_GT(wide, narrow);
  EXPECT_GT(narrow, 0);
  // The Japanese font gives a full-width character the full height and a half-width one half.
  EXPECT_EQ(wide, 24);
  EXPECT_EQ(narrow, 12);
  EXPECT_GE(c.TextHeight("作"), 12);
  EXPECT_EQ(c.TextWidth(""), 0);

  c.Font().SetColor(ui::clRed);
  c.Brush().SetStyle(ui::BrushStyle::Clear);
  c.TextOut(3, 2, "作業");
  // The pen ends just right of the text on the same y, so a following line would start there.
  EXPECT_EQ(c.PenPos(), (ui::Point{3 + wide, 2}));
  // Drawn without antialiasing: every pixel is the font colour or untouched.
  int red = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      const TColor p = b.Pixel(x, y);
      EXPECT_TRUE(p == ui::clRed || p == ui::clWhite) << x << "," << y;
      if (p == ui::clRed) {
        ++red;
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 3 + wide);
      }
    }
  EXPECT_GT(red, 20);
}

// The yellow and blue pixels together must fill exactly w * h. That rules out blended edge
// colours, holes in the cell and paint outside it; the three checks on its neighbours fix where
// the cell lies.
TEST(Canvas, TextOutFillsItsCellWithASolidBrush) {
  Bitmap b(40, 20);
  Canvas& c = b.Canvas();
  c.Brush().SetColor(ui::clYellow);
  c.Font().SetColor(ui::clBlue);
  c.TextOut(5, 3, "ab");
  const int w = c.TextWidth("ab"), h = c.TextHeight("ab");
  EXPECT_EQ(Count(b, ui::clYellow) + Count(b, ui::clBlue), w * h);
  EXPECT_EQ(b.Pixel(5, 3), ui::clYellow);
  EXPECT_EQ(b.Pixel(4, 3), ui::clWhite);
  EXPECT_EQ(b.Pixel(5 + w, 3), ui::clWhite);
  EXPECT_EQ(b.Pixel(5, 3 + h), ui::clWhite);
}

TEST(Canvas, TextRectCutsTheTextAtTheRectangle) {
  Bitmap b(60, 20);
  Canvas& c = b.Canvas();
  c.Font().SetHeight(12);
  c.Font().SetColor(ui::clBlack);
  c.Brush().SetColor(ui::clLime);
  // The rectangle is 12 by 10, while the text is four full-width characters, 48 wide, and starts
  // at (4, 2), outside the rectangle on the left and above. It must be cut on all sides, and the
  // brush must cover the rectangle wherever no glyph does.
  const Rect r{10, 4, 22, 14};  // narrower and lower than the text
  c.TextRect(r, 4, 2, "作業作業");
  int black = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      const TColor p = b.Pixel(x, y);
      if (r.Contains({x, y})) {
        EXPECT_NE(p, ui::clWhite) << x << "," << y;
        black += p == ui::clBlack;
      } else {
        EXPECT_EQ(p, ui::clWhite) << x << "," << y;
      }
    }
  EXPECT_GT(black, 10);
}

// Blue differs from navy in one channel only and from white by 255 in two, so the glyph pixels are
// stored as index 1.
TEST(Canvas, TextOnAnIndexedPictureUsesThePalette) {
  Bitmap b(30, 16, PixelFormat::pf8bit);
  b.SetPalette({ui::clWhite, ui::clNavy});
  b.Canvas().Font().SetColor(ui::clBlue);  // nearest: navy
  b.Canvas().Brush().SetStyle(ui::BrushStyle::Clear);
  b.Canvas().TextOut(0, 0, "あ");
  int navy = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) navy += b.PixelIndex(x, y) == 1;
  EXPECT_GT(navy, 10);
}

// One picture of every operation, to look at. Written to the temporary folder, and also to
// the path in KORVAT_GRAPHICS_SHEET when that is set.
TEST(Canvas, SampleSheet) {
  // The pixel check below covers one spot only; the rest of the sheet is for the eye.
  Bitmap sheet(320, 200);
  Canvas& c = sheet.Canvas();
  c.Brush().SetColor(ui::clSilver);
  c.FillRect({0, 0, 320, 200});

  c.Brush().SetColor(ui::clRed);
  c.FillRect({10, 10, 40, 30});
  c.Brush().SetColor(ui::clBlue);
  c.FrameRect({45, 10, 75, 30});
  c.Brush().SetColor(ui::clYellow);
  c.Rectangle(80, 10, 110, 30);
  c.Pen().SetWidth(3);
  c.Pen().SetColor(ui::clNavy);
  c.Rectangle(115, 10, 145, 30);
  c.Pen().SetWidth(1);
  c.Pen().SetColor(ui::clBlack);
  c.Brush().SetColor(ui::clAqua);
  c.Ellipse(150, 10, 200, 40);
  c.Brush().SetColor(ui::clFuchsia);
  c.Polygon({{230, 8}, {242, 46}, {211, 22}, {249, 22}, {218, 46}});
  c.MoveTo(260, 10);
  c.LineTo(310, 40);
  c.LineTo(260, 40);
  c.Pen().SetWidth(4);
  c.MoveTo(260, 50);
  c.LineTo(310, 50);
  c.Pen().SetWidth(1);

  // Flood fills: an outline filled to its border, then a surface.
  c.Brush().SetStyle(ui::BrushStyle::Clear);
  // The clear brush keeps the inside silver, so that the lime seen there comes from the flood fill
  // alone.
  c.Ellipse(10, 50, 70, 90);
  c.Brush().SetStyle(ui::BrushStyle::Solid);
  c.Brush().SetColor(ui::clLime);
  c.FloodFill(40, 70, ui::clBlack, ui::FillStyle::Border);
  c.Brush().SetColor(ui::clTeal);
  // Replaces all silver connected to (5, 95), so whatever is drawn from here on lies on teal.
  c.FloodFill(5, 95, ui::clSilver, ui::FillStyle::Surface);

  // A keyed sprite, stretched and plain, and the copy modes.
  Bitmap sprite(8, 8);
  sprite.Canvas().Brush().SetColor(ui::clWhite);
  sprite.Canvas().FillRect({0, 0, 8, 8});
  sprite.Canvas().Brush().SetColor(ui::clRed);
  sprite.Canvas().Ellipse(0, 0, 8, 8);
  sprite.SetTransparent(true);
  sprite.SetTransparentColor(ui::clWhite);
  c.Draw(80, 55, sprite);
  c.Draw(-4, 120, sprite);
  c.StretchDraw({95, 50, 135, 90}, sprite);
  const ui::CopyMode modes[] = {ui::CopyMode::SrcCopy, ui::CopyMode::SrcAnd, ui::CopyMode::SrcPaint,
                                ui::CopyMode::SrcInvert, ui::CopyMode::SrcErase, ui::CopyMode::NotSrcCopy};
  for (int i = 0; i < 6; ++i) {
    c.SetCopyMode(modes[i]);
    // Each copy enlarges the 8x8 sprite three times to 24 pixels. The copies start 28 apart,
    // leaving gaps of 4, and the sixth ends at 145 + 140 + 24 = 309, inside the 320 wide sheet.
    c.CopyRect({145 + 28 * i, 55, 145 + 28 * i + 24, 79}, sprite.Canvas(), {0, 0, 8, 8});
  }
  // The copy mode stays on the canvas, so it is put back before anything else is drawn.
  c.SetCopyMode(ui::CopyMode::SrcCopy);

  // Text.
  c.Font().SetColor(ui::clBlack);
  c.Brush().SetStyle(ui::BrushStyle::Clear);
  c.TextOut(10, 100, "作業ロボット abc 123");
  c.Font().SetHeight(16);
  c.Font().SetBold(true);
  c.Font().SetColor(ui::clMaroon);
  c.TextOut(10, 118, "コルバト");
  c.Font().SetBold(false);
  c.Font().SetHeight(12);
  c.Brush().SetStyle(ui::BrushStyle::Solid);
  c.Brush().SetColor(ui::clWhite);
  c.TextRect({10, 140, 90, 160}, 14, 144, "切り取られる長い文章です");

  testing_support::TempDir dir;
  ASSERT_TRUE(sheet.SaveToPng(dir / "sheet.png"));
  QImage png(QString::fromStdString((dir / "sheet.png").string()));
  ASSERT_EQ(png.width(), 320);
  // (20, 20) lies inside the first red rectangle, {10, 10, 40, 30}.
  EXPECT_EQ(png.pixel(20, 20), qRgb(255, 0, 0));
  if (const char* extra = std::getenv("KORVAT_GRAPHICS_SHEET")) {
    ASSERT_TRUE(sheet.SaveToPng(extra));
  }
}

namespace {

// Every pixel of the area of a equals that of b (the area's size), as stored.
bool SamePixels(const Bitmap& a, const Bitmap& b, int left = 0, int top = 0) {
  // A position off a's edge reads as clInvalid and so counts as a difference.
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (a.Pixel(left + x, top + y) != b.Pixel(x, y)) return false;
  return true;
}

// Selects the const ScanLine, which reads a row without opening it for writing.
const Bitmap& Const(const Bitmap& b) { return b; }

}  // namespace

// The floor copies its frame to the form over and over: each copy must give the whole source
// area, whatever changed in the source and whatever was drawn over the copy in between.
TEST(Canvas, RepeatedCopyAlwaysGivesTheWholeSourceArea) {
  // One change to the source or to the copy, made just before the next CopyRect. The steps share
  // both bitmaps and build on each other, so their order is part of the test.
  struct Step {
    const char* name;
    std::function<void(Bitmap& source, Bitmap& copy)> change;
  };
  const std::vector<Step> steps = {
      {"nothing", [](Bitmap&, Bitmap&) {}},
      {"fill", [](Bitmap& s, Bitmap&) {
         s.Canvas().Brush().SetColor(ui::clRed);
         s.Canvas().FillRect({2, 3, 9, 7});
       }},
      {"two far apart", [](Bitmap& s, Bitmap&) {
         s.Canvas().Brush().SetColor(ui::clBlue);
         s.Canvas().FillRect({0, 0, 2, 2});
         s.Canvas().FillRect({20, 14, 24, 16});
       }},
      {"pixel", [](Bitmap& s, Bitmap&) { s.SetPixel(23, 15, ui::clYellow); }},
      {"rows", [](Bitmap& s, Bitmap&) {
         // Raw writes: byte 15 is the blue of column 5 and byte 20 the red of column 6. Modified
         // then tells the bitmap that the row has changed.
         std::uint8_t* row = s.ScanLine(10);
         row[3 * 5] = 0x12;
         row[3 * 6 + 2] = 0x34;
         s.Modified();
       }},
      {"flood fill", [](Bitmap& s, Bitmap&) {
         s.Canvas().Brush().SetColor(ui::clLime);
         s.Canvas().FloodFill(12, 1, ui::clRed, ui::FillStyle::Border);
       }},
      {"drawn over the copy", [](Bitmap&, Bitmap& c) {
         c.Canvas().Brush().SetColor(ui::clBlack);
         c.Canvas().FillRect({0, 0, 40, 30});
       }},
      {"many small changes", [](Bitmap& s, Bitmap&) {
         // The positions repeat after 48 steps, the least common multiple of 24 and 16, so 100
         // writes touch 48 separate pixels, some of them repeatedly.
         for (int i = 0; i < 100; ++i) s.SetPixel((i * 7) % 24, (i * 5) % 16, i % 2 ? ui::clRed : ui::clBlue);
       }},
      {"text", [](Bitmap& s, Bitmap&) { s.Canvas().TextOut(1, 1, "A"); }},
      {"copy onto the source", [](Bitmap& s, Bitmap&) { s.Canvas().CopyRect({0, 8, 6, 12}, s.Canvas(), {4, 0, 10, 4}); }},
      {"rows not yet closed", [](Bitmap& s, Bitmap&) { s.ScanLine(11)[3 * 7 + 1] = 0x56; }},
      {"drawn over while rows are open", [](Bitmap&, Bitmap& c) {
         // Row 11 of the source is still open from the step before, as Modified has not been
         // called, while the copy beneath is wiped.
         c.Canvas().Brush().SetColor(ui::clBlack);
         c.Canvas().FillRect({0, 0, 40, 30});
       }},
      {"rows closed", [](Bitmap& s, Bitmap&) {
         s.ScanLine(12)[0] = 0x78;
         s.Modified();
       }},
      {"new size", [](Bitmap& s, Bitmap&) { s.SetSize(26, 16); }},
      {"loaded", [](Bitmap& s, Bitmap&) {
         // The loaded picture is 24x16 again, which undoes the step "new size" before the second
         // round.
         Bitmap other(24, 16);
         other.Canvas().Brush().SetColor(ui::clRed);
         other.Canvas().FillRect({0, 0, 24, 16});
         const auto bytes = other.SaveToMemory();
         ASSERT_TRUE(s.LoadFromMemory(bytes.data(), bytes.size()));
       }},
  };
  Bitmap source(24, 16), copy(40, 30);
  const Rect from{0, 0, 24, 16}, to{10, 9, 34, 25};
  // The second round also runs the early steps after the late ones: "nothing" then follows a
  // freshly loaded source.
  for (int round = 0; round < 2; ++round)
    for (const Step& step : steps) {
      step.change(source, copy);
      copy.Canvas().CopyRect(to, source.Canvas(), from);
      // A new bitmap holds no earlier copy to build on, so it shows what a complete copy of the
      // source gives now.
      Bitmap expected(24, 16);
      expected.Canvas().CopyRect(from, source.Canvas(), from);
      EXPECT_TRUE(SamePixels(copy, expected, 10, 9)) << step.name << " (round " << round << ")";
    }
}

// A part of the picture that changed is named by ChangesSince; a new picture is not.
TEST(Canvas, ChangesSinceNamesWhatTheOperationsTouched) {
  Bitmap b(50, 40);
  std::uint64_t seen = b.ChangeCount();
  // Returns the box around all areas reported since the previous call. An empty Rect means that
  // nothing changed, and the box of -1s that the bitmap cannot tell. Moving seen forward each time
  // limits every check to the operation just before it.
  auto changed = [&] {
    Rect all;
    bool any = false;
    const bool known = b.ChangesSince(seen, [&](const Rect& r) {
      all = any ? ui::BoundingUnion(all, r) : r;
      any = true;
    });
    seen = b.ChangeCount();
    return known ? all : Rect{-1, -1, -1, -1};
  };
  Canvas& c = b.Canvas();
  c.Brush().SetColor(ui::clRed);
  c.FillRect({3, 4, 10, 12});
  EXPECT_EQ(changed(), (Rect{3, 4, 10, 12}));
  c.FillRect({-5, -5, 2, 2});
  EXPECT_EQ(changed(), (Rect{0, 0, 2, 2}));  // cut to the picture
  c.FillRect({60, 60, 70, 70});
  EXPECT_EQ(changed(), Rect{});  // nothing on the picture
  c.MoveTo(10, 10);
  c.Pen().SetWidth(3);
  c.LineTo(20, 10);
  // The bounds are checked loosely, as a box larger than the line is acceptable. A pen three wide
  // on y = 10 touches rows 9 to 11, so the excluded bottom must be at least 12.
  const Rect line = changed();
  EXPECT_LE(line.left, 9);
  EXPECT_GE(line.right, 20);
  EXPECT_LE(line.top, 9);
  EXPECT_GE(line.bottom, 12);
  b.SetPixel(30, 31, ui::clBlue);
  EXPECT_EQ(changed(), (Rect{30, 31, 31, 32}));
  (void)b.ScanLine(5);
  EXPECT_EQ(changed(), (Rect{-1, -1, -1, -1}));  // a row is open for writing
  // The bitmap cannot see which bytes were written through the row pointer, so it names the whole
  // picture.
  b.Modified();
  EXPECT_EQ(changed(), (Rect{0, 0, 50, 40}));
  EXPECT_EQ(Const(b).ScanLine(5), Const(b).ScanLine(5));  // reading a row leaves it known
  EXPECT_EQ(changed(), Rect{});
  // Areas from before a resize mean nothing in the new size, so the changes count as unknown.
  b.SetSize(60, 40);
  EXPECT_EQ(changed(), (Rect{-1, -1, -1, -1}));
}

// The fill's own bookkeeping is left clear for the next fill, of any size, even one made from
// the bitmap's change handler.
TEST(Canvas, FloodFillsOneAfterAnotherOnBitmapsOfEverySize) {
  // Draws a black frame one pixel in from the edge, leaving a white rim outside it and a white
  // square of size - 4 a side within.
  auto ring = [](Bitmap& b, int size) {
    b.SetSize(size, size);
    b.Canvas().Brush().SetColor(ui::clWhite);
    b.Canvas().FillRect({0, 0, size, size});
    b.Canvas().Brush().SetColor(ui::clBlack);
    b.Canvas().FrameRect({1, 1, size - 1, size - 1});
  };
  // Sizes go up and down, so marks left over from a large fill would disturb a smaller one and the
  // other way round. For size 6 the fill covers 2 * 2 = 4 pixels and the rim 4 * 6 - 4 = 20.
  for (int size : {6, 40, 9, 40, 5}) {
    Bitmap b;
    ring(b, size);
    b.Canvas().Brush().SetColor(ui::clRed);
    b.Canvas().FloodFill(2, 2, ui::clBlack, ui::FillStyle::Border);
    EXPECT_EQ(Count(b, ui::clRed), (size - 4) * (size - 4)) << size;
    EXPECT_EQ(Count(b, ui::clWhite), 4 * size - 4) << size;
  }
  Bitmap a, b;
  ring(a, 12);
  ring(b, 8);
  // Set only after both rings are drawn, so that it answers the drawing below. It touches b alone;
  // drawing on a from here would call the handler again.
  a.OnChange = [&] {
    b.Canvas().Brush().SetColor(ui::clBlue);
    b.Canvas().FloodFill(3, 3, ui::clBlack, ui::FillStyle::Border);
  };
  a.Canvas().Brush().SetColor(ui::clRed);
  a.Canvas().FloodFill(5, 5, ui::clBlack, ui::FillStyle::Border);
  // Both fills must be complete: 8 * 8 pixels in the ring of size 12 and 4 * 4 in the ring of size
  // 8.
  EXPECT_EQ(Count(a, ui::clRed), 64);
  EXPECT_EQ(Count(b, ui::clBlue), 16);
}

// Keyed drawing reads a sprite's pixels four bytes at a time: the last pixel of the picture
// must come out right too, at every edge of the target.
TEST(Canvas, KeyedDrawOfATrueColourSpriteAtTheEdges) {
  Bitmap sprite(3, 2);
  sprite.Canvas().Brush().SetColor(ui::clRed);
  sprite.Canvas().FillRect({0, 0, 3, 2});
  sprite.SetPixel(1, 0, ui::clWhite);
  sprite.SetPixel(2, 1, ui::clBlue);  // the picture's very last pixel
  sprite.SetTransparentColor(ui::clWhite);
  sprite.SetTransparent(true);
  Bitmap floor(5, 4);
  floor.Canvas().Brush().SetColor(ui::clLime);
  floor.Canvas().FillRect({0, 0, 5, 4});
  // Cuts off the left column, so the blue last pixel lands at (1, 1) and the white key leaves (0,
  // 0) lime. The second draw is cut on the right instead and shows the sprite's first two columns
  // in the bottom corner.
  floor.Canvas().Draw(-1, 0, sprite);
  floor.Canvas().Draw(3, 2, sprite);
  EXPECT_EQ(Art(floor),
            "grggg\n"
            "rbggg\n"
            "gggrg\n"
            "gggrr\n");
}
