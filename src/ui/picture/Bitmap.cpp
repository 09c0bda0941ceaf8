/*
 * Keeps a picture as one buffer of rows without padding, with a palette for the indexed formats,
 * loads and saves it, and converts it to Qt pictures. Operations that replace the buffer call
 * NewPicture, which restarts the change log; smaller edits go through NoteChange, which logs the
 * touched area under a rising number. Modified logs an area as well and then runs OnChange.
 * ShownBitmap remembers the last number it saw and asks ChangesSince for later areas, so that only
 * those are converted; a refusal there means converting the whole picture. Code that writes
 * through a row from ScanLine has to call Modified afterwards.
 */
#include "ui/picture/Bitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <utility>

#include "base/FileStore.h"
#include "ui/internal/BitmapQt.h"
#include "ui/picture/BmpFile.h"
#include "ui/picture/Canvas.h"

// The pictures are compiled into this library; a program that only draws (a rules test) must
// still find them.
static void InitPictureResources() { Q_INIT_RESOURCE(korvat); }

namespace ui {

namespace {

constexpr TColor kStandard16[16] = {clBlack, clMaroon, clGreen, clOlive, clNavy,   clPurple, clTeal, clSilver,
                                    clGray,  clRed,    clLime,  clYellow, clBlue, clFuchsia, clAqua, clWhite};

// 2, 16 or 256 entries for 1, 4 or 8 bits. The other formats may carry a palette too, of up to 256
// entries, which Reformat can use when the picture becomes indexed again.
int PaletteLimit(PixelFormat format) { return IsIndexed(format) ? 1 << BitsPerPixel(format) : 256; }

// Returns false in every case, so that a caller can fail in one statement; error may be null when
// the caller wants no message.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// One numbering for the changes of every bitmap, so that a number names one change only.
std::uint64_t NextChangeNumber() {
  // The first number given out is 1, so a count of 0 is older than any picture. Relaxed order is
  // enough because only the number itself has to be unique and rising.
  static std::atomic<std::uint64_t> last{0};
  return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Computed in 64 bits: 50000 x 50000 is 2.5 billion and would overflow an int.
long long AreaOf(const Rect& r) { return static_cast<long long>(r.right - r.left) * (r.bottom - r.top); }

// A change may take over the latest one when together they are not much larger than it: the
// latest one then counts as new again, so it must not be a large area of long ago.
bool Absorbs(const Rect& latest, const Rect& change) {
  // Two 10 x 10 areas shifted by 5 have a union of 150, not above 200, so they merge. One pixel
  // inside an older 100 x 100 area gives 10000 against 2 and gets its own entry.
  return AreaOf(BoundingUnion(latest, change)) <= 2 * AreaOf(change);
}

}  // namespace

int BitsPerPixel(PixelFormat format) {
  switch (format) {
    case PixelFormat::pf1bit: return 1;
    case PixelFormat::pf4bit: return 4;
    case PixelFormat::pf8bit: return 8;
    case PixelFormat::pf24bit: return 24;
    case PixelFormat::pf32bit: return 32;
  }
  return 24;
}

bool IsIndexed(PixelFormat format) {
  return format == PixelFormat::pf1bit || format == PixelFormat::pf4bit || format == PixelFormat::pf8bit;
}

std::vector<TColor> DefaultPalette(PixelFormat format) {
  switch (format) {
    case PixelFormat::pf1bit: return {clBlack, clWhite};
    case PixelFormat::pf4bit: return {std::begin(kStandard16), std::end(kStandard16)};
    case PixelFormat::pf8bit: {
      std::vector<TColor> p(std::begin(kStandard16), std::end(kStandard16));
      // The 6 x 6 x 6 colour cube has red running fastest, so its entries lie at 16 + 36b + 6g +
      // r. With the 16 standard colours before it and the 24 greys after it, the palette has
      // exactly 256 entries.
      for (int b = 0; b < 6; ++b)
        for (int g = 0; g < 6; ++g)
          for (int r = 0; r < 6; ++r) p.push_back(RGB(51 * r, 51 * g, 51 * b));
      for (int i = 0; i < 24; ++i) p.push_back(RGB(8 + 10 * i, 8 + 10 * i, 8 + 10 * i));
      return p;
    }
    default: return {};
  }
}

// Finds the entry with the smallest squared RGB distance; a tie goes to the lower index and an
// empty palette gives 0. With black and white, the grey (128, 128, 128) is 49152 from black and
// 48387 from white, so it becomes 1. Entries are read as plain RGB, which is why SetPalette
// resolves them before storing.
int NearestPaletteIndex(const std::vector<TColor>& palette, TColor color) {
  color = ResolveColor(color);
  const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
  int best = 0;
  long bestDistance = -1;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const int dr = GetRValue(palette[i]) - r, dg = GetGValue(palette[i]) - g, db = GetBValue(palette[i]) - b;
    const long d = long{dr} * dr + long{dg} * dg + long{db} * db;
    if (bestDistance < 0 || d < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = d;
      if (d == 0) break;
    }
  }
  return best;
}

Bitmap::Bitmap() { NewPicture(); }

Bitmap::Bitmap(int width, int height, PixelFormat format) {
  NewPicture();
  // The format is set while the picture is still empty, so no pixels need converting and SetSize
  // then fills with the white of the right palette.
  Reformat(format);
  SetSize(width, height);
}

// Defined here, where Canvas is a complete type, as deleting it through canvas_ requires.
Bitmap::~Bitmap() = default;

// Copies the pixels, palette and transparency settings, but neither OnChange nor the canvas, which
// stay this bitmap's own. OnChange runs last, when all fields agree; assigning a bitmap to itself
// runs nothing.
void Bitmap::Assign(const Bitmap& other) {
  if (&other == this) return;
  width_ = other.width_;
  height_ = other.height_;
  format_ = other.format_;
  pixels_ = other.pixels_;
  palette_ = other.palette_;
  paletteModified_ = true;
  transparent_ = other.transparent_;
  transparentFixed_ = other.transparentFixed_;
  transparentColor_ = other.transparentColor_;
  NewPicture();
  Modified();
}

// Moves the pixels and palette out of other and leaves it with size 0. The transparency settings
// of this bitmap stay as they were, and OnChange is not run: the caller calls Modified once the
// picture is in place.
void Bitmap::TakePicture(Bitmap& other) {
  width_ = other.width_;
  height_ = other.height_;
  format_ = other.format_;
  pixels_ = std::move(other.pixels_);
  palette_ = std::move(other.palette_);
  paletteModified_ = true;
  other.width_ = other.height_ = 0;
  NewPicture();
  other.NewPicture();
}

// Indexed pixels take a whole byte each whatever their format, so a pf1bit row 10 pixels wide is
// 10 bytes, not 2.
int Bitmap::BytesPerPixel() const {
  switch (format_) {
    case PixelFormat::pf24bit: return 3;
    case PixelFormat::pf32bit: return 4;
    default: return 1;
  }
}

// Gives the palette index for indexed formats, else the colour with blue in the low byte: pure red
// is 0xFF0000 and is stored as the bytes 00 00 FF.
std::uint32_t Bitmap::StoredValue(TColor color) const {
  color = ResolveColor(color);
  if (Indexed()) return static_cast<std::uint32_t>(NearestPaletteIndex(palette_, color));
  return static_cast<std::uint32_t>(GetBValue(color) | (GetGValue(color) << 8) | (GetRValue(color) << 16));
}

// Keeps the top left part that fits both sizes and fills the rest with white, or the palette entry
// nearest to it. Going from 2 x 2 to 3 x 1 keeps two pixels of the first row and adds one white
// one. Negative sizes count as 0, and an unchanged size does not run OnChange.
void Bitmap::SetSize(int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  if (width == width_ && height == height_) return;
  const int bpp = BytesPerPixel();
  std::vector<std::uint8_t> fresh(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bpp);
  const std::uint32_t white = StoredValue(clWhite);
  for (std::size_t i = 0; i < fresh.size(); i += bpp) {
    fresh[i] = static_cast<std::uint8_t>(white);
    if (bpp >= 3) {
      fresh[i + 1] = static_cast<std::uint8_t>(white >> 8);
      fresh[i + 2] = static_cast<std::uint8_t>(white >> 16);
    }
  }
  // Rows are copied one by one because the old and new row lengths differ; width_ and pixels_ must
  // still be the old ones here, since ScanLine finds the source row by them.
  const int keepW = std::min(width, width_), keepH = std::min(height, height_);
  for (int y = 0; y < keepH; ++y)
    std::memcpy(fresh.data() + static_cast<std::size_t>(y) * width * bpp, std::as_const(*this).ScanLine(y),
                static_cast<std::size_t>(keepW) * bpp);
  pixels_ = std::move(fresh);
  width_ = width;
  height_ = height;
  NewPicture();
  Modified();
}

// Converts the pixels without running OnChange. The palette is kept wherever it fits the new
// format: a pf1bit picture made pf8bit still has two colours, and one made pf24bit keeps its
// palette for a later way back. Ten entries do not fit pf1bit, so the default palette takes their
// place.
void Bitmap::Reformat(PixelFormat format) {
  if (format == format_) return;
  std::vector<TColor> palette = palette_;
  if (IsIndexed(format) && (palette.empty() || static_cast<int>(palette.size()) > PaletteLimit(format)))
    palette = DefaultPalette(format);
  // With the same palette on both sides the indices are copied as they are, which also keeps apart
  // two entries of equal colour that a search by colour would merge.
  const bool keepIndices = Indexed() && IsIndexed(format) && palette == palette_;

  Bitmap converted;
  converted.format_ = format;
  converted.palette_ = palette;
  converted.width_ = width_;
  converted.height_ = height_;
  const int bpp = converted.BytesPerPixel();
  converted.pixels_.assign(static_cast<std::size_t>(width_) * height_ * bpp, 0);
  // Runs of one colour reuse the last result and save a palette search for each pixel; clInvalid,
  // which Pixel gives for points outside the picture, stands for no colour yet.
  TColor lastColor = clInvalid;
  std::uint32_t lastValue = 0;
  for (int y = 0; y < height_; ++y) {
    std::uint8_t* dst = converted.Row(y);
    for (int x = 0; x < width_; ++x) {
      std::uint32_t v;
      if (keepIndices) {
        v = static_cast<std::uint32_t>(PixelIndex(x, y));
      } else {
        const TColor c = Pixel(x, y);
        if (c != lastColor) {
          lastColor = c;
          lastValue = converted.StoredValue(c);
        }
        v = lastValue;
      }
      if (bpp == 1) {
        dst[x] = static_cast<std::uint8_t>(v);
      } else {
        dst[bpp * x] = static_cast<std::uint8_t>(v);
        dst[bpp * x + 1] = static_cast<std::uint8_t>(v >> 8);
        dst[bpp * x + 2] = static_cast<std::uint8_t>(v >> 16);
      }
    }
  }
  format_ = format;
  pixels_ = std::move(converted.pixels_);
  if (palette != palette_) paletteModified_ = true;
  palette_ = std::move(palette);
  NewPicture();
}

void Bitmap::SetPixelFormat(PixelFormat format) {
  if (format == format_) return;
  Reformat(format);
  Modified();
}

TColor Bitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return clInvalid;
  const std::uint8_t* p = ScanLine(y);
  if (Indexed()) {
    const std::size_t i = p[x];
    // An index beyond the end of a short palette reads as black; ConvertArea follows the same
    // rule, so the screen agrees with Pixel.
    return i < palette_.size() ? palette_[i] : clBlack;
  }
  const int bpp = BytesPerPixel();
  return RGB(p[bpp * x + 2], p[bpp * x + 1], p[bpp * x]);
}

// Logs the one pixel but does not run OnChange. The row comes from Row and not from ScanLine,
// which would set rowsOpen_ and make the next conversion a full one.
void Bitmap::SetPixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const std::uint32_t v = StoredValue(color);
  std::uint8_t* p = Row(y);
  NoteChange({x, y, x + 1, y + 1});
  if (Indexed()) {
    p[x] = static_cast<std::uint8_t>(v);
    return;
  }
  const int bpp = BytesPerPixel();
  p[bpp * x] = static_cast<std::uint8_t>(v);
  p[bpp * x + 1] = static_cast<std::uint8_t>(v >> 8);
  p[bpp * x + 2] = static_cast<std::uint8_t>(v >> 16);
}

int Bitmap::PixelIndex(int x, int y) const {
  if (!Indexed() || x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
  return ScanLine(y)[x];
}

void Bitmap::SetPixelIndex(int x, int y, int index) {
  if (!Indexed() || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // Keeps the index within the format's range by its low bits: 17 in a pf4bit picture becomes 1.
  Row(y)[x] = static_cast<std::uint8_t>(index & (PaletteLimit(format_) - 1));
  NoteChange({x, y, x + 1, y + 1});
}

// Fetch the row again for writes made after Modified: a pointer kept from before does not set
// rowsOpen_ anew, so such writes would go unnoticed. The pointer ends with the buffer, for
// instance at SetSize or a change of format.
std::uint8_t* Bitmap::ScanLine(int y) {
  if (y < 0 || y >= height_) return nullptr;
  // What is written through the row is known only once Modified() says so.
  rowsOpen_ = true;
  return Row(y);
}

const std::uint8_t* Bitmap::ScanLine(int y) const {
  if (y < 0 || y >= height_) return nullptr;
  return pixels_.data() + static_cast<std::size_t>(y) * width_ * BytesPerPixel();
}

void Bitmap::SetPalette(std::vector<TColor> palette) {
  if (static_cast<int>(palette.size()) > PaletteLimit(format_)) palette.resize(PaletteLimit(format_));
  for (TColor& c : palette) c = ResolveColor(c);
  palette_ = std::move(palette);
  paletteModified_ = true;
  Modified();
}

void Bitmap::SetTransparent(bool on) {
  if (on == transparent_) return;
  transparent_ = on;
  Modified();
}

TColor Bitmap::TransparentColor() const {
  // Without a fixed colour this is the bottom left pixel as it is now, so drawing there changes
  // the answer; an empty bitmap gives clInvalid.
  return transparentFixed_ ? transparentColor_ : Pixel(0, height_ - 1);
}

void Bitmap::SetTransparentColor(TColor color) {
  transparentColor_ = ResolveColor(color);
  transparentFixed_ = true;
  Modified();
}

void Bitmap::ResetTransparentColor() {
  transparentFixed_ = false;
  Modified();
}

// Turns the picture into a pf1bit one that is white where it had the given colour and black
// elsewhere. The result is built aside because Pixel still reads the old buffer, format and
// palette during the loop.
void Bitmap::Mask(TColor transparentColor) {
  transparentColor = ResolveColor(transparentColor);
  std::vector<std::uint8_t> mask(static_cast<std::size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      mask[static_cast<std::size_t>(y) * width_ + x] = Pixel(x, y) == transparentColor ? 1 : 0;
  pixels_ = std::move(mask);
  format_ = PixelFormat::pf1bit;
  palette_ = {clBlack, clWhite};
  paletteModified_ = true;
  NewPicture();
  Modified();
}

ui::Canvas& Bitmap::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<ui::Canvas>(*this);
  return *canvas_;
}

bool Bitmap::LoadFromFile(const std::filesystem::path& path, std::string* error) {
  const auto bytes = base::ReadAll(path);
  if (!bytes) return Fail(error, "Cannot open file \"" + path.string() + "\"");
  return LoadFromMemory(bytes->data(), bytes->size(), error);
}

bool Bitmap::LoadFromMemory(const void* data, std::size_t size, std::string* error) {
  // Read into a picture of its own, so that a failed load leaves this bitmap unchanged.
  Bitmap picture;
  if (!bmp::Read(static_cast<const std::uint8_t*>(data), size, picture, error)) return false;
  TakePicture(picture);
  Modified();
  return true;
}

bool Bitmap::LoadFromResource(const std::string& name, std::string* error) {
  static const bool registered = (InitPictureResources(), true);
  (void)registered;
  QFile file(QString::fromStdString(":/" + name));
  if (!file.exists()) file.setFileName(QString::fromStdString(":/" + name + ".bmp"));
  if (!file.open(QIODevice::ReadOnly)) return Fail(error, "Resource " + name + " not found");
  const QByteArray bytes = file.readAll();
  // Data starting with "BM" goes to the program's own BMP reader; anything else is decoded by Qt
  // and arrives without its alpha.
  if (bytes.startsWith("BM")) return LoadFromMemory(bytes.constData(), static_cast<std::size_t>(bytes.size()), error);
  QImage image;
  if (!image.loadFromData(bytes)) return Fail(error, "Resource " + name + " is not a picture");
  Bitmap picture;
  FromQImage(image, picture);
  TakePicture(picture);
  Modified();
  return true;
}

std::vector<std::uint8_t> Bitmap::SaveToMemory() const { return bmp::Write(*this); }

bool Bitmap::SaveToFile(const std::filesystem::path& path, std::string* error) const {
  const std::vector<std::uint8_t> bytes = SaveToMemory();
  return base::WriteWhole(path, bytes.data(), bytes.size(), error);
}

bool Bitmap::SaveToPng(const std::filesystem::path& path, std::string* error) const {
  if (Empty()) return Fail(error, "An empty bitmap cannot be saved as PNG");
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Encoded in memory first, so a failed encoding never touches the file at path.
  if (!ToQImage(*this).convertToFormat(QImage::Format_RGB888).save(&buffer, "PNG"))
    return Fail(error, "PNG encoding failed");
  return base::WriteWhole(path, bytes.constData(), static_cast<std::size_t>(bytes.size()), error);
}

void Bitmap::Modified() {
  rowsOpen_ = false;
  NoteChange({0, 0, width_, height_});
  if (OnChange) OnChange();
}

// The area must cover everything written through rows since the last Modified: this clears
// rowsOpen_, and what lies outside the area would keep its old look on the screen.
void Bitmap::Modified(const Rect& area) {
  rowsOpen_ = false;
  NoteChange(area);
  if (OnChange) OnChange();
}

void Bitmap::NoteChange(Rect area) {
  area = Intersection(area, {0, 0, width_, height_});
  // A change wholly outside the picture gets no number, though Modified still runs OnChange.
  if (IsEmptyRect(area)) return;
  changeCount_ = NextChangeNumber();
  if (changeLength_ > 0 && Absorbs(changes_[changeLength_ - 1].area, area)) {
    Change& last = changes_[changeLength_ - 1];
    last.area = BoundingUnion(last.area, area);
    last.count = changeCount_;
    return;
  }
  if (changeLength_ == kChangeLog) {
    // The two oldest become one: what is asked for is nearly always recent.
    changes_[1].area = BoundingUnion(changes_[0].area, changes_[1].area);
    // The merged entry keeps the newer of the two numbers, so whoever has missed either change
    // still gets an area that covers it.
    std::move(changes_ + 1, changes_ + changeLength_, changes_);
    --changeLength_;
  }
  changes_[changeLength_++] = {changeCount_, area};
}

// Raising knownSince_ to a fresh number makes ChangesSince refuse all earlier counts, since areas
// logged for the old buffer say nothing about the new one.
void Bitmap::NewPicture() {
  changeCount_ = NextChangeNumber();
  knownSince_ = changeCount_;
  changeLength_ = 0;
  rowsOpen_ = false;
  lastCopy_ = {};
}

// Calls area for each logged change newer than count, or returns false before any call when the
// log cannot tell. With knownSince_ at 40 and changes 41 and 45, a count of 41 gets only the area
// of 45, and 39 gets false.
bool Bitmap::ChangesSince(std::uint64_t count, const std::function<void(const Rect&)>& area) const {
  if (rowsOpen_ || count < knownSince_) return false;
  for (std::size_t i = 0; i < changeLength_; ++i)
    if (changes_[i].count > count) area(changes_[i].area);
  return true;
}

// ---- Qt pictures ----

namespace {

static_assert(std::endian::native == std::endian::little, "pixels are read four bytes at a time");

// Converts one area of the bitmap into a picture of the bitmap's size: RGB32, or ARGB32 with
// the key colour fully transparent.
void ConvertArea(const Bitmap& bitmap, Rect area, QImage& image, bool keyed, TColor key) {
  area = Intersection(area, {0, 0, bitmap.Width(), bitmap.Height()});
  if (IsEmptyRect(area)) return;
  key = ResolveColor(key);
  const QRgb keyRgb = qRgb(GetRValue(key), GetGValue(key), GetBValue(key));
  // A full 256 entries, so that any stored byte is a valid index; an entry of the key colour
  // becomes 0, which is fully transparent.
  QRgb lookup[256];
  if (bitmap.Indexed()) {
    for (std::size_t i = 0; i < 256; ++i) {
      const TColor c = i < bitmap.Palette().size() ? bitmap.Palette()[i] : clBlack;
      lookup[i] = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
      if (keyed && lookup[i] == keyRgb) lookup[i] = 0;
    }
  }
  const int bpp = bitmap.BytesPerPixel();
  const int n = area.right - area.left;
  const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(bitmap.Width()) * bpp;
  const std::uint8_t* const pixels = bitmap.ScanLine(0);
  const std::uint8_t* const end = pixels + stride * bitmap.Height();
  uchar* const bits = image.bits();
  const qsizetype bytesPerLine = image.bytesPerLine();
  for (int y = area.top; y < area.bottom; ++y) {
    const std::uint8_t* src = pixels + stride * y + static_cast<std::ptrdiff_t>(area.left) * bpp;
    auto* dst = reinterpret_cast<QRgb*>(bits + bytesPerLine * y) + area.left;
    if (bpp == 1) {
      for (int i = 0; i < n; ++i) dst[i] = lookup[src[i]];
      continue;
    }
    // Four bytes at a time where the picture goes on past the pixel's three.
    const int wide = src + static_cast<std::ptrdiff_t>(n) * bpp < end ? n : n - 1;
    // The low three bytes are blue, green and red, which read as little-endian give Qt's pixel
    // value; the mask drops the fourth byte, which may belong to the next pixel.
    for (int i = 0; i < wide; ++i) {
      std::uint32_t v;
      std::memcpy(&v, src + static_cast<std::ptrdiff_t>(i) * bpp, 4);
      dst[i] = 0xFF000000u | (v & 0xFFFFFFu);
    }
    // The picture's very last pixel is put together byte by byte: in a 2 x 1 pf24bit picture of 6
    // bytes, reading four bytes from offset 3 would run one past the end.
    for (int i = wide; i < n; ++i) {
      const std::uint8_t* q = src + static_cast<std::ptrdiff_t>(i) * bpp;
      dst[i] = 0xFF000000u | (q[2] << 16) | (q[1] << 8) | q[0];
    }
    if (keyed)
      for (int i = 0; i < n; ++i)
        if (dst[i] == keyRgb) dst[i] = 0;
  }
}

QImage Converted(const Bitmap& bitmap, bool keyed, TColor key) {
  if (bitmap.Empty()) return {};
  QImage image(bitmap.Width(), bitmap.Height(), keyed ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  ConvertArea(bitmap, {0, 0, bitmap.Width(), bitmap.Height()}, image, keyed, key);
  return image;
}

}  // namespace

QImage ToQImage(const Bitmap& bitmap) { return Converted(bitmap, false, 0); }

QImage ToQImageKeyed(const Bitmap& bitmap, TColor key) { return Converted(bitmap, true, key); }

const QImage& ShownBitmap::Plain(const Bitmap& bitmap) { return Update(bitmap, false, 0); }

const QImage& ShownBitmap::Keyed(const Bitmap& bitmap, TColor key) { return Update(bitmap, true, ResolveColor(key)); }

const QImage& ShownBitmap::Update(const Bitmap& bitmap, bool keyed, TColor key) {
  // A new bitmap at the address of a freed one passes this test, but its knownSince_ is above
  // count_, so ChangesSince refuses and the picture is converted afresh.
  const bool same = bitmap_ == &bitmap && keyed_ == keyed && (!keyed || key_ == key) && !image_.isNull() &&
                    image_.width() == bitmap.Width() && image_.height() == bitmap.Height();
  if (!same || !bitmap.ChangesSince(count_, [&](const Rect& area) { ConvertArea(bitmap, area, image_, keyed, key); })) {
    image_ = Converted(bitmap, keyed, key);
    bitmap_ = &bitmap;
    keyed_ = keyed;
    key_ = key;
  }
  count_ = bitmap.ChangeCount();
  return image_;
}

void FromQImage(const QImage& image, Bitmap& into) {
  // BGR888 has the byte order of the bitmap's own rows. They are still copied singly, because Qt
  // may pad its lines and the bitmap does not.
  const QImage rgb = image.convertToFormat(QImage::Format_BGR888);
  Bitmap picture;
  picture.SetSize(rgb.width(), rgb.height());
  for (int y = 0; y < rgb.height(); ++y)
    std::memcpy(picture.ScanLine(y), rgb.constScanLine(y), static_cast<std::size_t>(rgb.width()) * 3);
  into.TakePicture(picture);
  into.Modified();
}

}  // namespace ui
