/*
 * Pins down how an image list stores, cuts, masks and draws its cells, by drawing small letter
 * pictures and comparing the result with text. Paint turns a string into a bitmap and Fill makes a
 * one-colour background; a test adds the first to a list, draws a cell over the second, and reads
 * the outcome back through Art. The background colour is chosen to differ from the cell's, so a
 * pixel left transparent shows up as a different letter. The tests share no state. The last one
 * chains lists, brush, flood fill and mask sheet into one sprite.
 */
#include "ui/picture/ImageList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ui/picture/Bitmap.h"
#include "ui/picture/Canvas.h"
#include "ui/picture/PixelArt.h"

using ui::Bitmap;
using ui::ImageList;
using ui::TColor;

namespace {

// A w x h picture, each pixel the colour of its letter: r red, g lime, b blue, . white, # black.
Bitmap& Paint(Bitmap& b, int w, const std::string& rows) {
  // The height follows from the string: "rgbb" with w = 2 gives 4 / 2 = 2 rows. Letters that don't
  // fill a whole row are dropped by the division.
  const int h = static_cast<int>(rows.size()) / w;
  b.SetSize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // White is the starting value, so '.' needs no case, and an unlisted letter paints white
      // too.
      TColor c = ui::clWhite;
      switch (rows[static_cast<std::size_t>(y * w + x)]) {
        case 'r': c = ui::clRed; break;
        case 'g': c = ui::clLime; break;
        case 'b': c = ui::clBlue; break;
        case '#': c = ui::clBlack; break;
        case 'y': c = ui::clYellow; break;
      }
      b.SetPixel(x, y, c);
    }
  return b;
}


// Makes b a w x h picture of one colour through its canvas; this leaves b's brush set to c.
Bitmap& Fill(Bitmap& b, int w, int h, TColor c) {
  b.SetSize(w, h);
  b.Canvas().Brush().SetColor(c);
  b.Canvas().FillRect({0, 0, w, h});
  return b;
}

}  // namespace

TEST(ImageList, MaskWhiteIsTransparentAndEverythingElseDrawn) {
  ImageList list(nullptr, 2, 2);
  Bitmap image, mask;
  // The mask lets the left column through, red over blue, and hides the right one. Drawn at (1,
  // 1), the cell therefore changes only the middle column of the 3 x 3 background, in its lower
  // two rows.
  Paint(image, 2, "rg"
                  "bb");
  Paint(mask, 2, "#."
                 "r.");  // a colour mask: only white counts as transparent
  EXPECT_EQ(list.Add(image, &mask), 0);
  EXPECT_EQ(list.Count(), 1);
  Bitmap back;
  Fill(back, 3, 3, ui::clYellow);
  list.Draw(back.Canvas(), 1, 1, 0);
  EXPECT_EQ(Art(back),
            "yyy\n"
            "yry\n"
            "yby\n");
}

TEST(ImageList, MonochromeMaskSheet) {
  Bitmap sheet;
  Paint(sheet, 2, ".#"
                  "##");
  // Converted to one bit per pixel, the mask must act as the colour one does: its single white
  // pixel, top left, leaves the lime background showing.
  sheet.SetPixelFormat(ui::PixelFormat::pf1bit);
  ASSERT_TRUE(sheet.Monochrome());
  ImageList list(nullptr, 2, 2);
  Bitmap image;
  Fill(image, 2, 2, ui::clRed);
  list.Add(image, &sheet);
  Bitmap back;
  Fill(back, 2, 2, ui::clLime);
  list.Draw(back.Canvas(), 0, 0, 0);
  EXPECT_EQ(Art(back),
            "gr\n"
            "rr\n");
}

TEST(ImageList, AddMaskedLeavesOutTheKeyColour) {
  ImageList list(nullptr, 3, 1);
  Bitmap image;
  // The key colour takes the place of a mask: both red pixels become transparent and only the blue
  // middle is drawn.
  Paint(image, 3, "rbr");
  EXPECT_EQ(list.AddMasked(image, ui::clRed), 0);
  Bitmap back;
  Fill(back, 3, 1, ui::clLime);
  list.Draw(back.Canvas(), 0, 0, 0);
  EXPECT_EQ(Art(back), "gbg\n");
}

TEST(ImageList, AddCutsAWideBitmapIntoCells) {
  ImageList list(nullptr, 2, 1);
  Bitmap strip;
  Paint(strip, 5, "rgbyr");  // two cells and a column left over
  // Add returns the index of the first cell it made, not how many: 5 / 2 gives two cells, and the
  // result is 0.
  EXPECT_EQ(list.Add(strip, nullptr), 0);
  EXPECT_EQ(list.Count(), 2);
  Bitmap narrow;
  Paint(narrow, 1, "r");
  // Narrower than one cell, the bitmap yields none, which Add reports as -1.
  EXPECT_EQ(list.Add(narrow, nullptr), -1);
  Bitmap cell;
  // Cell 1 starts at column 1 * 2, so it holds the third and fourth letters, "by".
  list.GetBitmap(1, cell);
  EXPECT_EQ(Art(cell), "by\n");
  // A result of 2 also shows that the refused narrow bitmap took up no index.
  EXPECT_EQ(list.Add(strip, nullptr), 2);
}

TEST(ImageList, AShortBitmapLeavesTheRestOfTheCellTransparent) {
  ImageList list(nullptr, 2, 2);
  Bitmap image;
  // One row for a cell two rows high: the bitmap is still accepted, and the uncovered second row
  // lets the blue through.
  Paint(image, 2, "rr");
  list.Add(image, nullptr);
  Bitmap back;
  Fill(back, 2, 2, ui::clBlue);
  list.Draw(back.Canvas(), 0, 0, 0);
  EXPECT_EQ(Art(back),
            "rr\n"
            "bb\n");
}

TEST(ImageList, DrawsAtNegativePositionsAndOffTheCanvas) {
  ImageList list(nullptr, 3, 3);
  Bitmap image;
  Paint(image, 3, "rgb"
                  "yrg"
                  "byr");
  list.Add(image, nullptr);
  Bitmap back;
  Fill(back, 3, 3, ui::clWhite);
  // Canvas pixel (x, y) shows cell pixel (x + 2, y + 1), so only the cell's last column is
  // visible, from its second row down: 'g', then 'r'.
  list.Draw(back.Canvas(), -2, -1, 0);
  // Here just the cell's top left pixel, 'r', lands on the canvas, in the bottom right corner.
  list.Draw(back.Canvas(), 2, 2, 0);
  list.Draw(back.Canvas(), -3, 0, 0);  // entirely off: nothing
  list.Draw(back.Canvas(), 0, 100, 0);
  EXPECT_EQ(Art(back),
            "g..\n"
            "r..\n"
            "..r\n");
}

TEST(ImageList, ReplaceDeleteClearAndBadIndices) {
  ImageList list(nullptr, 1, 1);
  Bitmap r, g, b;
  Paint(r, 1, "r");
  Paint(g, 1, "g");
  Paint(b, 1, "b");
  list.Add(r, nullptr);
  list.Add(g, nullptr);
  list.Add(b, nullptr);
  // Deleting moves the later cells down by one, so green is now at 0 and blue at 1.
  list.Delete(0);
  Bitmap cell;
  list.GetBitmap(0, cell);
  EXPECT_EQ(Art(cell), "g\n");
  list.Replace(1, r, nullptr);
  list.GetBitmap(1, cell);
  EXPECT_EQ(Art(cell), "r\n");
  // Two cells remain, so these are the nearest indices outside the valid range 0 to 1.
  for (int bad : {-1, 2}) {
    EXPECT_THROW(list.Delete(bad), std::out_of_range);
    EXPECT_THROW(list.Replace(bad, r, nullptr), std::out_of_range);
    EXPECT_THROW(list.GetBitmap(bad, cell), std::out_of_range);
  }
  try {
    list.Delete(5);
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Invalid ImageList Index");
  }
  Bitmap back;
  Fill(back, 1, 1, ui::clYellow);
  // Unlike Delete, Replace and GetBitmap, Draw takes a bad index without throwing and leaves the
  // canvas as it was.
  list.Draw(back.Canvas(), 0, 0, 7);  // ignored
  EXPECT_EQ(back.Pixel(0, 0), ui::clYellow);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(ImageList, GetBitmapSizesTheBitmapAndKeepsItUnderTransparentPixels) {
  ImageList list(nullptr, 2, 1);
  Bitmap image;
  Paint(image, 2, "r.");
  list.AddMasked(image, ui::clWhite);
  Bitmap into;
  // Both the size and the colour matter: 5 x 5 must shrink to the 2 x 1 cell, and the blue must
  // survive where the cell is transparent.
  Fill(into, 5, 5, ui::clBlue);
  list.GetBitmap(0, into);
  EXPECT_EQ(Art(into), "rb\n");
}

TEST(ImageList, ChangingTheSizeEmptiesTheList) {
  ImageList list;
  EXPECT_EQ(list.Width(), 16);
  EXPECT_EQ(list.Height(), 16);
  Bitmap image(16, 16);
  list.Add(image, nullptr);
  // Setting the size the list already has must keep its pictures; only a real change, as below,
  // drops them.
  list.SetSize(16, 16);
  EXPECT_EQ(list.Count(), 1);
  list.SetWidth(32);
  EXPECT_EQ(list.Count(), 0);
}

TEST(ImageList, DrawOntoAnIndexedCanvasUsesThePalette) {
  ImageList list(nullptr, 1, 1);
  Bitmap image(1, 1);
  // Not a pure red, so the draw has to match it to a palette entry to get an index.
  image.SetPixel(0, 0, ui::RGB(240, 10, 10));
  list.Add(image, nullptr);
  Bitmap back(1, 1, ui::PixelFormat::pf4bit);
  list.Draw(back.Canvas(), 0, 0, 0);
  EXPECT_EQ(back.PixelIndex(0, 0), 9);  // standard red
}

TEST(ImageList, RunsTheCanvasBitmapsOnChangeOnce) {
  ImageList list(nullptr, 2, 2);
  Bitmap image(2, 2);
  list.Add(image, nullptr);
  Bitmap back(4, 4);
  int changes = 0;
  // Set after the bitmap is made, so only the draw is counted: it covers four pixels but must
  // notify once.
  back.OnChange = [&] { ++changes; };
  list.Draw(back.Canvas(), 1, 1, 0);
  EXPECT_EQ(changes, 1);
}

// A robot sprite built the way the garage compositor builds one: a white work bitmap, the
// body tile drawn with its mask, the white area round the middle flood-filled with the robot
// colour, the frame tile over it, and a mask cut from a monochrome silhouette sheet.
TEST(ImageList, ComposesASpriteFromTilesFillAndMaskSheet) {
  constexpr int kTile = 8;
  ImageList parts(nullptr, kTile, kTile);
  Bitmap body, bodyMask, frame;
  Paint(body, kTile,
        "........"
        ".######."
        ".#....#."
        ".#....#."
        ".#....#."
        ".#....#."
        ".######."
        "........");
  Paint(bodyMask, kTile,
        "........"
        ".######."
        ".######."
        ".######."
        ".######."
        ".######."
        ".######."
        "........");
  // Becomes cell 0. The mask is solid where the body is hollow, so the body's white middle is
  // drawn as well.
  parts.Add(body, &bodyMask);
  Paint(frame, kTile,
        "........"
        "........"
        "..#..#.."
        "........"
        "........"
        "........"
        "........"
        "........");
  parts.AddMasked(frame, ui::clWhite);

  Bitmap work;
  Fill(work, kTile, kTile, ui::clWhite);
  parts.Draw(work.Canvas(), 0, 0, 0);
  work.Canvas().Brush().SetColor(ui::clRed);
  // Starts at (4, 4) and spreads over connected white. The black outline stops it, so the 4 x 4
  // middle turns red and the white outside stays.
  work.Canvas().FloodFill(kTile / 2, kTile / 2, ui::clWhite, ui::FillStyle::Surface);
  // Drawn after the fill, since its two black pixels at (2, 2) and (5, 2) lie inside the filled
  // area.
  parts.Draw(work.Canvas(), 0, 0, 1);

  Bitmap sheet;  // two silhouettes side by side, black = opaque
  Paint(sheet, 2 * kTile,
        "################"
        "#######..######."
        "#######..######."
        "#######..######."
        "#######..######."
        "#######..######."
        "#######..######."
        "################");
  sheet.SetPixelFormat(ui::PixelFormat::pf1bit);
  Bitmap mask(kTile, kTile);
  // Takes the right-hand silhouette, columns 8 to 15 of the sheet. Its top and bottom rows are all
  // black, hence opaque, which is why the sprite's white shows there in the expected picture.
  mask.Canvas().CopyRect({0, 0, kTile, kTile}, sheet.Canvas(), {kTile, 0, 2 * kTile, kTile});
  ImageList pictures(nullptr, kTile, kTile);
  pictures.Add(work, &mask);

  Bitmap floor;
  Fill(floor, kTile + 2, kTile, ui::clLime);
  // Two columns in, so floor columns 0 and 1 stay lime, and so do columns 2 and 9 in the six
  // middle rows, where the mask is white.
  pictures.Draw(floor.Canvas(), 2, 0, 0);
  EXPECT_EQ(Art(floor),
            "gg........\n"
            "ggg######g\n"
            "ggg##rr##g\n"
            "ggg#rrrr#g\n"
            "ggg#rrrr#g\n"
            "ggg#rrrr#g\n"
            "ggg######g\n"
            "gg........\n");
}
