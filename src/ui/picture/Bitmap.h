// Bitmap: a picture in memory, drawn on through its Canvas and copied onto other canvases.
//
// Pixel formats: 1-, 4- and 8-bit pictures hold a palette index per pixel (one byte a pixel
// in memory, whatever the depth, packed only in files); 24- and 32-bit pictures hold the
// colour itself, rows top-down, bytes blue, green, red (and a fourth byte, always 0, for
// 32-bit). ScanLine(y) gives row y in that layout, for the game's own per-pixel passes.
//
// Colours are TColor (0x00BBGGRR). On an indexed picture a colour is stored as the palette
// index of that exact colour, else of the nearest one (least sum of squared red, green and
// blue differences; the lowest index wins a tie). An index beyond the palette shows black.
//
// Size changes keep the picture's top-left part; the area that is new is white.
// A new bitmap is empty (0 x 0) and 24-bit.
//
// Transparent drawing: when Transparent() is on, Canvas::Draw and StretchDraw leave out the
// pixels of TransparentColor(). Until a transparent colour is set, it is the colour of the
// bottom-left pixel, as the platform's automatic mode has it.
//
// OnChange runs after each drawing operation of the bitmap's canvas (once per operation,
// not per pixel) and after loading, resizing, reformatting and palette changes. Writing
// through ScanLine or SetPixel does not run it; call Modified() when done.
//
// Changes are counted, so that whoever shows or copies the picture takes over only what
// changed: every change gets a number higher than any change before it, of any bitmap, and
// ChangesSince names areas that together hold every pixel changed after a given number. A row
// taken for writing through ScanLine leaves the bitmap unable to tell until Modified() runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/platform/Color.h"
#include "ui/platform/Types.h"

class QImage;

namespace ui {

class Canvas;

enum class PixelFormat { pf1bit, pf4bit, pf8bit, pf24bit, pf32bit };

// What Pixel() answers for a position outside the picture.
inline constexpr TColor clInvalid = -1;

int BitsPerPixel(PixelFormat format);
bool IsIndexed(PixelFormat format);

// The palette a new indexed picture gets: 1-bit black, white; 4-bit the sixteen standard
// colours (black, maroon, green, olive, navy, purple, teal, silver, gray, red, lime, yellow,
// blue, fuchsia, aqua, white); 8-bit those sixteen, a 6 x 6 x 6 colour cube (levels 0, 51,
// .., 255, red varying fastest) and 24 greys from 8 to 238 in steps of 10.
std::vector<TColor> DefaultPalette(PixelFormat format);

// The index of the palette entry nearest to the colour (rule above); 0 for an empty palette.
int NearestPaletteIndex(const std::vector<TColor>& palette, TColor color);

class Bitmap {
 public:
  Bitmap();
  Bitmap(int width, int height, PixelFormat format = PixelFormat::pf24bit);
  ~Bitmap();
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  // Copies picture, format, palette and transparency settings (not OnChange).
  void Assign(const Bitmap& other);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  void SetSize(int width, int height);  // negative sizes count as 0
  void SetWidth(int width) { SetSize(width, height_); }
  void SetHeight(int height) { SetSize(width_, height); }

  PixelFormat GetPixelFormat() const { return format_; }
  // Converts the picture: to an indexed format through the palette (the bitmap's own
  // palette when it has one, else the format's default), to true colour by colour.
  void SetPixelFormat(PixelFormat format);
  bool Indexed() const { return IsIndexed(format_); }
  bool Monochrome() const { return format_ == PixelFormat::pf1bit; }

  // The colour at (x, y); clInvalid outside the picture.
  TColor Pixel(int x, int y) const;
  // Stores the colour (nearest palette entry on an indexed picture); ignored outside.
  void SetPixel(int x, int y, TColor color);
  // The palette index at (x, y) of an indexed picture; -1 outside or for true colour.
  int PixelIndex(int x, int y) const;
  void SetPixelIndex(int x, int y, int index);

  // Row y (0 = top) in the memory layout above; nullptr outside.
  std::uint8_t* ScanLine(int y);
  const std::uint8_t* ScanLine(int y) const;
  int BytesPerPixel() const;

  // The palette: up to 2^bits entries for an indexed picture (changing it recolours the
  // pixels, which keep their indices); a true-colour picture may carry one too, used only by
  // whoever asks for it, and kept in its file.
  const std::vector<TColor>& Palette() const { return palette_; }
  void SetPalette(std::vector<TColor> palette);
  // Set by SetPalette and by loading; the one who reacts to it clears it.
  bool PaletteModified() const { return paletteModified_; }
  void SetPaletteModified(bool on) { paletteModified_ = on; }

  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on);
  TColor TransparentColor() const;
  void SetTransparentColor(TColor color);
  // Back to the automatic transparent colour (the bottom-left pixel).
  void ResetTransparentColor();

  // Makes the bitmap a monochrome mask of itself: pixels of the colour become white,
  // every other pixel black.
  void Mask(TColor transparentColor);

  // The bitmap's own canvas (made on first use).
  ui::Canvas& Canvas();

  // Reads a BMP file of any name, extension or none: 1, 4, 8, 24 or 32 bits, uncompressed,
  // bottom-up or top-down. On failure the bitmap is unchanged and error (when given) says why.
  bool LoadFromFile(const std::filesystem::path& path, std::string* error = nullptr);
  bool LoadFromMemory(const void* data, std::size_t size, std::string* error = nullptr);
  // A picture of the program's resources by name (":/name" or ":/name.bmp"): BMP, or any
  // picture format Qt reads (taken as 24-bit).
  bool LoadFromResource(const std::string& name, std::string* error = nullptr);
  // Writes the picture as BMP at its own depth with its palette.
  bool SaveToFile(const std::filesystem::path& path, std::string* error = nullptr) const;
  std::vector<std::uint8_t> SaveToMemory() const;
  // Writes the picture as a 24-bit PNG.
  bool SaveToPng(const std::filesystem::path& path, std::string* error = nullptr) const;

  // Runs OnChange; the whole picture counts as changed.
  void Modified();
  // Runs OnChange after a change to that area only (cut to the picture; may be empty): what
  // was written through ScanLine since counts as lying within it.
  void Modified(const Rect& area);
  std::function<void()> OnChange;

  // The number of the bitmap's latest change.
  std::uint64_t ChangeCount() const { return changeCount_; }
  // Calls area for rectangles that together hold every pixel changed after change number
  // `count`; false (calling nothing) when the bitmap cannot tell: the picture was replaced,
  // resized or reformatted since, the number is not one of this bitmap's, or rows are open.
  bool ChangesSince(std::uint64_t count, const std::function<void(const Rect&)>& area) const;

 private:
  // The drawing code works on the rows itself and says which area it changed.
  friend class Canvas;
  friend class ImageList;
  friend void FromQImage(const QImage& image, Bitmap& into);
  void Reformat(PixelFormat format);
  void TakePicture(Bitmap& other);  // moves other's picture and palette into this one
  std::uint32_t StoredValue(TColor color) const;
  std::uint8_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_ * BytesPerPixel(); }
  // Counts a change of the area (nothing when it is empty).
  void NoteChange(Rect area);
  // Counts it and runs OnChange.
  void Changed(const Rect& area) {
    NoteChange(area);
    if (OnChange) OnChange();
  }
  // Forgets what changed before: whoever asks from an earlier number takes everything.
  void NewPicture();

  struct Change {
    std::uint64_t count;
    Rect area;
  };
  static constexpr std::size_t kChangeLog = 32;
  std::uint64_t changeCount_ = 0;
  std::uint64_t knownSince_ = 0;  // changes after this number are all in the log
  Change changes_[kChangeLog];
  std::size_t changeLength_ = 0;
  bool rowsOpen_ = false;  // a row was handed out for writing since the last Modified()
  // The last plain copy onto this bitmap, so that the same copy again takes only what the
  // source changed since, as long as this bitmap did not change in between.
  struct CopyRecord {
    const Bitmap* source = nullptr;
    std::uint64_t sourceCount = 0, ownCount = 0;
    Rect dest, sourceRect;
  } lastCopy_;

  int width_ = 0, height_ = 0;
  PixelFormat format_ = PixelFormat::pf24bit;
  std::vector<std::uint8_t> pixels_;
  std::vector<TColor> palette_;
  bool paletteModified_ = false;
  bool transparent_ = false;
  bool transparentFixed_ = false;
  TColor transparentColor_ = clWhite;
  std::unique_ptr<ui::Canvas> canvas_;
};

}  // namespace ui
