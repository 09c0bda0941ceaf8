/*
 * Checks bitmaps pixel by pixel: resizing, palettes and nearest-colour storage, format conversion,
 * raw rows, transparency, change notification, and loading and saving. Good fixture files are
 * listed in a table whose formulas give the expected colour at each position, and the
 * parameterized tests run once per row with Qt as a second reader of the same file. Bad input is
 * made by spoiling bytes of a good file in memory, and a refused load has to leave the bitmap as
 * it was. Each test builds its own bitmaps and writes only to a temporary folder, so the tests
 * need no order among themselves.
 */
#include "ui/picture/Bitmap.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/FileStore.h"
#include "support/TempDir.h"
#include "ui/internal/BitmapQt.h"
#include "ui/picture/Canvas.h"

using ui::Bitmap;
using ui::PixelFormat;
using ui::TColor;

namespace {

// KORVAT_FIXTURES has to be a string macro supplied by the build.
std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(KORVAT_FIXTURES) / "ui" / "graphics" / name;
}

// A gtest ASSERT can only return from a void function, so a failed read is recorded with EXPECT
// and an empty vector is returned; the caller carries on with no bytes.
std::vector<std::uint8_t> FixtureBytes(const std::string& name) {
  auto bytes = base::ReadAll(Fixture(name));
  EXPECT_TRUE(bytes.has_value()) << name;
  return bytes.value_or(std::vector<std::uint8_t>{});
}

// The pixel formulas of tests/fixtures/ui/graphics/make_fixtures.py.
TColor Mono1(int x, int y) { return (x == y || x == 9) ? ui::RGB(255, 255, 0) : ui::RGB(0, 0, 128); }
// On the 5x3 fixture x + 5 * y runs from 0 to 14, so no two pixels share an index and a swapped
// row or nibble shows. At (4, 2) the index is 14 and the colour RGB(224, 31, 14).
TColor Four4(int x, int y) {
  const int i = (x + 5 * y) % 16;
  return ui::RGB(16 * i, 255 - 16 * i, i);
}
// At (2, 2) the sum is 6, and 6 % 4 picks entry 2, blue.
TColor Eight8(int x, int y) {
  const TColor pal[4] = {ui::RGB(255, 0, 0), ui::RGB(0, 128, 0), ui::RGB(0, 0, 255), ui::RGB(10, 20, 30)};
  return pal[(x + 2 * y) % 4];
}
// Each channel steps differently in x and y, so mirrored rows or exchanged channels cannot pass.
// (2, 1) gives RGB(170, 120, 55); the formula stays within 0 to 255 on the 3x2 fixture.
TColor Rgb24(int x, int y) { return ui::RGB(10 + 80 * x, 20 + 100 * y, 30 + 10 * x + 5 * y); }

// The expected reading of one file. paletteSize is 0 for true colour, and pixel counts y from the
// top whatever the row order in the file.
struct FixtureCase {
  const char* file;
  PixelFormat format;
  int width, height;
  std::size_t paletteSize;
  TColor (*pixel)(int, int);
};

// The two rgb24 files share one formula: a file stored top-down must load to the same picture as
// the other.
const FixtureCase kFixtures[] = {
    {"mono1.bmp", PixelFormat::pf1bit, 10, 3, 2, Mono1},
    {"four4.bmp", PixelFormat::pf4bit, 5, 3, 16, Four4},
    {"eight8.bmp", PixelFormat::pf8bit, 3, 3, 4, Eight8},
    {"rgb24.bmp", PixelFormat::pf24bit, 3, 2, 0, Rgb24},
    {"rgb24_topdown.bmp", PixelFormat::pf24bit, 3, 2, 0, Rgb24},
};

class BmpFixture : public testing::TestWithParam<FixtureCase> {};

// Drops Qt's alpha so that the value can be compared with a TColor.
TColor QtPixel(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return ui::RGB(qRed(p), qGreen(p), qBlue(p));
}

}  // namespace

TEST(Bitmap, NewBitmapIsEmptyTrueColour) {
  Bitmap b;
  EXPECT_TRUE(b.Empty());
  EXPECT_EQ(b.GetPixelFormat(), PixelFormat::pf24bit);
  EXPECT_EQ(b.Pixel(0, 0), ui::clInvalid);
}

// Shrinking to one row discards the blue pixel at (1, 1) for good, so growing back to three rows
// must show white there and not old memory.
TEST(Bitmap, ResizeKeepsTopLeftAndWhitensTheNewArea) {
  Bitmap b(2, 2);
  b.SetPixel(0, 0, ui::clRed);
  b.SetPixel(1, 1, ui::clBlue);
  b.SetSize(3, 1);
  EXPECT_EQ(b.Pixel(0, 0), ui::clRed);
  EXPECT_EQ(b.Pixel(1, 0), ui::clWhite);
  EXPECT_EQ(b.Pixel(2, 0), ui::clWhite);
  b.SetSize(3, 3);
  EXPECT_EQ(b.Pixel(1, 1), ui::clWhite);  // lost when the height shrank
  EXPECT_EQ(b.Pixel(2, 2), ui::clWhite);
  EXPECT_EQ(b.Pixel(3, 0), ui::clInvalid);
}

TEST(Bitmap, IndexedPictureStoresExactOrNearestPaletteEntry) {
  Bitmap b(4, 1, PixelFormat::pf8bit);
  b.SetPalette({ui::clBlack, ui::RGB(200, 0, 0), ui::RGB(0, 200, 0), ui::RGB(200, 0, 0)});
  b.SetPixel(0, 0, ui::RGB(200, 0, 0));  // exact: the first of the two equal entries
  b.SetPixel(1, 0, ui::RGB(150, 20, 0));  // nearest
  b.SetPixel(2, 0, ui::RGB(10, 10, 10));
  b.SetPixelIndex(3, 0, 7);  // beyond the palette
  EXPECT_EQ(b.PixelIndex(0, 0), 1);
  // (150, 20, 0) is 50 and 20 away from entry 1 but 150 and 20 away from black. Entry 3 is just as
  // near, and the lower index wins.
  EXPECT_EQ(b.PixelIndex(1, 0), 1);
  EXPECT_EQ(b.PixelIndex(2, 0), 0);
  // Index 7 lies past the four entries and reads as black, whereas a position off the bitmap gives
  // index -1.
  EXPECT_EQ(b.Pixel(3, 0), ui::clBlack);
  EXPECT_EQ(b.PixelIndex(-1, 0), -1);
  // A tie goes to the lower index: (110, 110, 0) is as far from red 200 as from green 200.
  EXPECT_EQ(ui::NearestPaletteIndex(b.Palette(), ui::RGB(110, 110, 0)), 1);
}

// The pixel keeps index 1 and only its meaning changes from lime to blue. The modified flag is
// cleared first so that the final check can only see the second SetPalette.
TEST(Bitmap, ChangingThePaletteRecoloursIndexedPixels) {
  Bitmap b(1, 1, PixelFormat::pf8bit);
  b.SetPalette({ui::clRed, ui::clLime});
  b.SetPixelIndex(0, 0, 1);
  b.SetPaletteModified(false);
  b.SetPalette({ui::clRed, ui::clBlue});
  EXPECT_EQ(b.Pixel(0, 0), ui::clBlue);
  EXPECT_TRUE(b.PaletteModified());
}

// Going through 4 bits loses the exact colour: RGB(250, 5, 5) becomes plain red and stays red when
// the depth grows to 32 bits. Rows then take four bytes a pixel, so the second pixel's blue is at
// byte 4 and the first one's spare byte, 3, is 0.
TEST(Bitmap, FormatChangesConvertByColour) {
  Bitmap b(2, 1);
  b.SetPixel(0, 0, ui::RGB(250, 5, 5));
  b.SetPixel(1, 0, ui::clTeal);
  b.SetPixelFormat(PixelFormat::pf4bit);  // the 16 standard colours
  EXPECT_EQ(b.Pixel(0, 0), ui::clRed);
  EXPECT_EQ(b.Pixel(1, 0), ui::clTeal);
  b.SetPixelFormat(PixelFormat::pf32bit);
  EXPECT_EQ(b.Pixel(0, 0), ui::clRed);
  EXPECT_EQ(b.ScanLine(0)[3], 0);
  EXPECT_EQ(b.ScanLine(0)[4 + 0], ui::GetBValue(ui::clTeal));
}

// At three bytes a pixel, x = 1 starts at byte 3, and RGB(1, 2, 3) lies there as 3, 2, 1. A row
// number equal to the height gives a null pointer.
TEST(Bitmap, ScanLineIsBlueGreenRedTopDown) {
  Bitmap b(2, 2);
  b.SetPixel(1, 1, ui::RGB(1, 2, 3));
  const std::uint8_t* row = b.ScanLine(1);
  EXPECT_EQ(row[3], 3);
  EXPECT_EQ(row[4], 2);
  EXPECT_EQ(row[5], 1);
  EXPECT_EQ(b.ScanLine(2), nullptr);
}

// Until a colour is set, the answer is read afresh from pixel (0, height - 1), here (0, 1), so it
// follows later drawing. A set colour ignores that pixel until the reset.
TEST(Bitmap, TransparentColourIsBottomLeftUntilSet) {
  Bitmap b(2, 2);
  b.SetPixel(0, 1, ui::clRed);
  EXPECT_EQ(b.TransparentColor(), ui::clRed);
  b.SetPixel(0, 1, ui::clLime);
  EXPECT_EQ(b.TransparentColor(), ui::clLime);
  b.SetTransparentColor(ui::clWhite);
  b.SetPixel(0, 1, ui::clBlue);
  EXPECT_EQ(b.TransparentColor(), ui::clWhite);
  b.ResetTransparentColor();
  EXPECT_EQ(b.TransparentColor(), ui::clBlue);
}

// White differs from the mask colour by one in red and still turns black, so the match has to be
// exact.
TEST(Bitmap, MaskTurnsTheColourWhiteAndEverythingElseBlack) {
  Bitmap b(3, 1);
  b.SetPixel(0, 0, ui::clWhite);
  b.SetPixel(1, 0, ui::RGB(254, 255, 255));
  b.SetPixel(2, 0, ui::clRed);
  b.Mask(ui::RGB(254, 255, 255));
  EXPECT_TRUE(b.Monochrome());
  EXPECT_EQ(b.Pixel(0, 0), ui::clBlack);
  EXPECT_EQ(b.Pixel(1, 0), ui::clWhite);
  EXPECT_EQ(b.Pixel(2, 0), ui::clBlack);
}

// Rectangle fills and outlines but reports one change. Code that writes through SetPixel or
// ScanLine must call Modified itself to be noticed.
TEST(Bitmap, OnChangeRunsOncePerCanvasOperationNotForRawWrites) {
  Bitmap b(8, 8);
  int changes = 0;
  b.OnChange = [&] { ++changes; };
  b.Canvas().FillRect({0, 0, 8, 8});
  b.Canvas().Rectangle(1, 1, 7, 7);
  EXPECT_EQ(changes, 2);
  b.SetPixel(0, 0, ui::clRed);
  b.ScanLine(0)[0] = 1;
  EXPECT_EQ(changes, 2);
  b.Modified();
  EXPECT_EQ(changes, 3);
}

TEST_P(BmpFixture, LoadsEveryPixelAndThePalette) {
  const FixtureCase& c = GetParam();
  Bitmap b;
  std::string error;
  ASSERT_TRUE(b.LoadFromFile(Fixture(c.file), &error)) << error;
  EXPECT_EQ(b.GetPixelFormat(), c.format);
  ASSERT_EQ(b.Width(), c.width);
  ASSERT_EQ(b.Height(), c.height);
  EXPECT_EQ(b.Palette().size(), c.paletteSize);
  // Qt reads the same file as a second opinion.
  QImage qt(QString::fromStdString(Fixture(c.file).string()));
  ASSERT_FALSE(qt.isNull());
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      EXPECT_EQ(b.Pixel(x, y), c.pixel(x, y)) << x << "," << y;
      EXPECT_EQ(b.Pixel(x, y), QtPixel(qt, x, y)) << x << "," << y;
    }
}

TEST_P(BmpFixture, SaveAndLoadAgainKeepsDepthPaletteAndPixels) {
  const FixtureCase& c = GetParam();
  testing_support::TempDir dir;
  Bitmap b;
  ASSERT_TRUE(b.LoadFromFile(Fixture(c.file)));
  std::string error;
  ASSERT_TRUE(b.SaveToFile(dir / "again", &error)) << error;
  Bitmap back;
  ASSERT_TRUE(back.LoadFromFile(dir / "again", &error)) << error;
  EXPECT_EQ(back.GetPixelFormat(), b.GetPixelFormat());
  EXPECT_EQ(back.Palette(), b.Palette());
  ASSERT_EQ(back.Width(), b.Width());
  ASSERT_EQ(back.Height(), b.Height());
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      EXPECT_EQ(back.Pixel(x, y), b.Pixel(x, y));
      // Indices are compared too, because a palette with equal entries could be renumbered without
      // any colour changing.
      EXPECT_EQ(back.PixelIndex(x, y), b.PixelIndex(x, y));
    }
  // The saved name has no extension, so Qt is told the format.
  QImage qt(QString::fromStdString((dir / "again").string()), "BMP");
  ASSERT_FALSE(qt.isNull());
  EXPECT_EQ(QtPixel(qt, c.width - 1, c.height - 1), c.pixel(c.width - 1, c.height - 1));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BmpFixture, testing::ValuesIn(kFixtures),
                         [](const testing::TestParamInfo<FixtureCase>& info) {
                           // Gtest allows only letters, digits and underscores in these names, so
                           // the name is cut at the dot: "mono1.bmp" becomes "mono1".
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

TEST(Bitmap, ThirtyTwoBitSavesAndLoads) {
  testing_support::TempDir dir;
  Bitmap b(3, 2, PixelFormat::pf32bit);
  b.SetPixel(2, 1, ui::RGB(9, 8, 7));
  ASSERT_TRUE(b.SaveToFile(dir / "deep.bmp"));
  Bitmap back;
  ASSERT_TRUE(back.LoadFromFile(dir / "deep.bmp"));
  EXPECT_EQ(back.GetPixelFormat(), PixelFormat::pf32bit);
  EXPECT_EQ(back.Pixel(2, 1), ui::RGB(9, 8, 7));
  EXPECT_EQ(back.Pixel(0, 0), ui::clWhite);
}

// With no extension to go by, the loader has to recognise the content itself.
TEST(Bitmap, LoadsAFileWithoutExtension) {
  testing_support::TempDir dir;
  const auto bytes = FixtureBytes("eight8.bmp");
  ASSERT_TRUE(base::WriteWhole(dir / "object", bytes.data(), bytes.size()));
  Bitmap b;
  ASSERT_TRUE(b.LoadFromFile(dir / "object"));
  EXPECT_EQ(b.Pixel(2, 2), Eight8(2, 2));
}

// A load replaces size and pixels but not the transparency settings, and the handler runs once for
// the whole load.
TEST(Bitmap, LoadingKeepsTransparencyAndRunsOnChange) {
  Bitmap b;
  b.SetTransparent(true);
  b.SetTransparentColor(ui::clRed);
  int changes = 0;
  b.OnChange = [&] { ++changes; };
  ASSERT_TRUE(b.LoadFromFile(Fixture("rgb24.bmp")));
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(b.Transparent());
  EXPECT_EQ(b.TransparentColor(), ui::clRed);
}

namespace {

// spoil edits a copy of a good file in place.
struct BadFile {
  const char* name;
  std::function<void(std::vector<std::uint8_t>&)> spoil;
  const char* reason;  // a part of the error text
};

// Stores v low byte first, as BMP headers do: 100000 becomes A0 86 01 00. The four bytes from at
// must lie within b, since nothing here checks it.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

// The offsets are BMP header fields: 10 start of the pixels, 14 header size, 18 width, 28 bits per
// pixel, 30 compression, 46 palette entries used. Cut to 60 bytes, the file cannot hold its two
// 12-byte rows (9 bytes padded to a multiple of four) after the headers.
TEST(Bitmap, RefusesBadFilesAndStaysAsItWas) {
  const BadFile cases[] = {
      {"Truncated", [](auto& b) { b.resize(60); }, "pixel data is cut short"},
      {"NoSignature", [](auto& b) { b[0] = 'P'; }, "\"BM\""},
      {"HeaderOnly", [](auto& b) { b.resize(20); }, "too short"},
      {"RunLengthCoded", [](auto& b) { Put32(b, 30, 1); }, "compressed"},
      {"SixteenBits", [](auto& b) { b[28] = 16; }, "16 bits"},
      {"ZeroWidth", [](auto& b) { Put32(b, 18, 0); }, "no pixels"},
      {"Huge", [](auto& b) { Put32(b, 18, 100000); }, "too large"},
      {"UnknownHeader", [](auto& b) { Put32(b, 14, 20); }, "header size"},
      {"OffsetBeyondEnd", [](auto& b) { Put32(b, 10, 5000); }, "cut short"},
      {"PaletteBeyondEnd", [](auto& b) { Put32(b, 46, 200); }, "palette is cut short"},
  };
  const auto good = FixtureBytes("rgb24.bmp");
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so one case's damage does not reach the next and hide its
    // reason.
    std::vector<std::uint8_t> bytes = good;
    c.spoil(bytes);
    // A bitmap with known content shows whether a failed load had already begun to overwrite it.
    Bitmap b(1, 1);
    b.SetPixel(0, 0, ui::clRed);
    std::string error;
    EXPECT_FALSE(b.LoadFromMemory(bytes.data(), bytes.size(), &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(b.Width(), 1);
    EXPECT_EQ(b.Pixel(0, 0), ui::clRed);
  }
}

TEST(Bitmap, RefusesTheTruncatedFixtureAndAMissingFile) {
  Bitmap b;
  std::string error;
  EXPECT_FALSE(b.LoadFromFile(Fixture("rgb24_truncated.bmp"), &error));
  EXPECT_NE(error.find("cut short"), std::string::npos) << error;
  EXPECT_FALSE(b.LoadFromFile(Fixture("no-such-file.bmp"), &error));
  EXPECT_NE(error.find("no-such-file.bmp"), std::string::npos) << error;
  EXPECT_TRUE(b.Empty());
}

TEST(Bitmap, UnknownResourceIsRefused) {
  Bitmap b;
  std::string error;
  EXPECT_FALSE(b.LoadFromResource("NOSUCHPICTURE", &error));
  EXPECT_NE(error.find("NOSUCHPICTURE"), std::string::npos);
}

TEST(Bitmap, PngHoldsTheSamePixels) {
  testing_support::TempDir dir;
  Bitmap b;
  ASSERT_TRUE(b.LoadFromFile(Fixture("four4.bmp")));
  std::string error;
  ASSERT_TRUE(b.SaveToPng(dir / "four.png", &error)) << error;
  QImage png(QString::fromStdString((dir / "four.png").string()), "PNG");
  ASSERT_FALSE(png.isNull());
  ASSERT_EQ(png.width(), 5);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(QtPixel(png, x, y), Four4(x, y));
  // A bitmap without pixels cannot be written as PNG, and the save reports that by returning
  // false.
  EXPECT_FALSE(Bitmap().SaveToPng(dir / "empty.png", &error));
}

TEST(BitmapQt, KeyedPictureIsTransparentOnlyAtTheKey) {
  Bitmap b(2, 1);
  b.SetPixel(0, 0, ui::clFuchsia);
  const QImage keyed = ui::ToQImageKeyed(b, ui::clFuchsia);
  EXPECT_EQ(qAlpha(keyed.pixel(0, 0)), 0);
  // qRgb sets alpha to 255, so this also checks that the white pixel is fully opaque.
  EXPECT_EQ(keyed.pixel(1, 0), qRgb(255, 255, 255));
  Bitmap back;
  ui::FromQImage(ui::ToQImage(b), back);
  EXPECT_EQ(back.Pixel(0, 0), ui::clFuchsia);
}
