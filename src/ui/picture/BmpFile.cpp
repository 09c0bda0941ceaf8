/*
 * Decodes BMP bytes into a Bitmap and encodes a Bitmap back into BMP bytes, one row at a time.
 * Read works in two phases: it first checks header, palette and pixel extent against the buffer
 * size, then changes the target, so a refusal leaves the target untouched. Write builds the file
 * in order, with sizes and offsets computed up front because the header states them before the
 * data follows. The small helpers do the little-endian field access for both directions.
 */
#include "ui/picture/BmpFile.h"

#include <cstdlib>
#include <cstring>

#include "ui/picture/Bitmap.h"

namespace ui::bmp {

namespace {

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
  // Each byte is widened to unsigned before shifting; a top byte of 0x80 or more shifted as a
  // signed int would not fit.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::int32_t I32(const std::uint8_t* p) { return static_cast<std::int32_t>(U32(p)); }

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Returns false in every case, so a check in Read can report and leave in one statement.
bool Fail(std::string* error, const std::string& why) {
  if (error) *error = "Bitmap image is not valid: " + why;
  return false;
}

// Sizes beyond this are refused rather than allocated: no picture of the game comes near it.
constexpr std::int64_t kMaxSide = 32767;

}  // namespace

bool Read(const std::uint8_t* data, std::size_t size, Bitmap& into, std::string* error) {
  // 26 bytes cover the file header and the smallest info header, so the fields of the 12-byte form
  // can be read without another check.
  if (size < 14 + 12) return Fail(error, "the file is too short for a bitmap header");
  if (data[0] != 'B' || data[1] != 'M') return Fail(error, "the file does not begin with \"BM\"");
  const std::uint32_t offBits = U32(data + 10);
  const std::uint32_t headerSize = U32(data + 14);

  std::int64_t width = 0, height = 0;
  int planes = 1, bits = 0;
  std::uint32_t compression = 0, colorsUsed = 0;
  std::size_t paletteEntrySize = 4;
  std::size_t paletteOffset = 14 + static_cast<std::size_t>(headerSize);
  if (headerSize == 12) {
    width = U16(data + 18);
    // The short header has 16-bit sizes; the height goes through a signed type so that a negative
    // one still means top-down rows.
    height = static_cast<std::int16_t>(U16(data + 20));
    planes = U16(data + 22);
    bits = U16(data + 24);
    paletteEntrySize = 3;
  } else if (headerSize >= 40 && headerSize <= 1024) {
    if (size < 14 + static_cast<std::size_t>(headerSize)) return Fail(error, "the header is cut short");
    width = I32(data + 18);
    height = I32(data + 22);
    planes = U16(data + 26);
    bits = U16(data + 28);
    compression = U32(data + 30);
    colorsUsed = U32(data + 46);
  } else {
    return Fail(error, "unknown header size " + std::to_string(headerSize));
  }
  if (planes != 1) return Fail(error, "the plane count is not 1");
  const bool topDown = height < 0;
  // Height is held in 64 bits, so even the lowest 32-bit value can be negated here before the size
  // limit refuses it.
  height = std::llabs(height);
  if (width <= 0 || height <= 0) return Fail(error, "the picture has no pixels");
  if (width > kMaxSide || height > kMaxSide) return Fail(error, "the picture is too large");

  PixelFormat format;
  switch (bits) {
    case 1: format = PixelFormat::pf1bit; break;
    case 4: format = PixelFormat::pf4bit; break;
    case 8: format = PixelFormat::pf8bit; break;
    case 24: format = PixelFormat::pf24bit; break;
    case 32: format = PixelFormat::pf32bit; break;
    default: return Fail(error, std::to_string(bits) + " bits per pixel are not supported");
  }
  if (compression == 3 && bits == 32) {
    // Bit fields are accepted only when they describe the plain layout.
    const std::size_t masksAt = 14 + 40;
    if (size < masksAt + 12) return Fail(error, "the colour masks are cut short");
    if (U32(data + masksAt) != 0xFF0000 || U32(data + masksAt + 4) != 0xFF00 || U32(data + masksAt + 8) != 0xFF)
      return Fail(error, "colour masks other than 8 bits each are not supported");
    // After a 40-byte header the masks are extra data and push the palette back 12 bytes; a longer
    // header is taken to include them in its size.
    if (headerSize == 40) paletteOffset += 12;
  } else if (compression != 0) {
    return Fail(error, "compressed bitmaps are not supported");
  }

  std::size_t entries = colorsUsed;
  // A count of 0 means a full table for indexed depths, such as 16 entries at 4 bits; for true
  // colour it means no palette.
  if (bits <= 8 && entries == 0) entries = std::size_t{1} << bits;
  if (entries > 256) return Fail(error, "the palette has more than 256 entries");
  if (paletteOffset + entries * paletteEntrySize > size) return Fail(error, "the palette is cut short");
  std::vector<TColor> palette(entries);
  for (std::size_t i = 0; i < entries; ++i) {
    const std::uint8_t* q = data + paletteOffset + i * paletteEntrySize;
    palette[i] = RGB(q[2], q[1], q[0]);
  }
  // Surplus entries are dropped: a 1-bit file listing 4 colours keeps the first 2. Pixels are
  // located by offBits, so this does not shift them.
  if (bits <= 8 && palette.size() > (std::size_t{1} << bits)) palette.resize(std::size_t{1} << bits);

  // Rows are padded to 4 bytes: 5 pixels at 24 bits give (120 + 31) / 32 = 4 words, 16 bytes for
  // 15 used.
  const std::size_t rowBytes = static_cast<std::size_t>((width * bits + 31) / 32) * 4;
  // The offset is tested first, since size - offBits is unsigned and would wrap if the offset were
  // larger.
  if (offBits > size || rowBytes * static_cast<std::size_t>(height) > size - offBits)
    return Fail(error, "the pixel data is cut short");

  Bitmap& picture = into;
  // Nothing below can refuse the file. The format is set before the palette because it decides how
  // many entries the palette may have.
  picture.SetPixelFormat(format);
  picture.SetSize(static_cast<int>(width), static_cast<int>(height));
  picture.SetPalette(std::move(palette));
  const int w = static_cast<int>(width);
  for (int y = 0; y < height; ++y) {
    // For a bottom-up file of 3 rows, picture row 0 comes from file row 2.
    const int fileRow = topDown ? y : static_cast<int>(height) - 1 - y;
    const std::uint8_t* src = data + offBits + rowBytes * static_cast<std::size_t>(fileRow);
    // This opens the rows for writing and Read does not call Modified(), so that is left to the
    // caller.
    std::uint8_t* dst = picture.ScanLine(y);
    switch (bits) {
      case 1:
        // The leftmost pixel is the highest bit: x = 10 takes byte 1, shifted right by 5.
        for (int x = 0; x < w; ++x) dst[x] = (src[x >> 3] >> (7 - (x & 7))) & 1;
        break;
      case 4:
        for (int x = 0; x < w; ++x) dst[x] = (x & 1) ? (src[x >> 1] & 0x0F) : (src[x >> 1] >> 4);
        break;
      case 8:
        std::memcpy(dst, src, static_cast<std::size_t>(w));
        break;
      case 24:
        std::memcpy(dst, src, static_cast<std::size_t>(w) * 3);
        break;
      case 32:
        for (int x = 0; x < w; ++x) {
          dst[4 * x] = src[4 * x];
          dst[4 * x + 1] = src[4 * x + 1];
          dst[4 * x + 2] = src[4 * x + 2];
          dst[4 * x + 3] = 0;
        }
        break;
    }
  }
  return true;
}

std::vector<std::uint8_t> Write(const Bitmap& bitmap) {
  const int bits = BitsPerPixel(bitmap.GetPixelFormat());
  const int w = bitmap.Width(), h = bitmap.Height();
  std::vector<TColor> palette = bitmap.Palette();
  // An indexed file with a colour count of 0 promises a full table, so an empty palette is
  // replaced by the default one.
  if (bitmap.Indexed() && palette.empty()) palette = DefaultPalette(bitmap.GetPixelFormat());
  const std::size_t rowBytes = static_cast<std::size_t>((static_cast<std::int64_t>(w) * bits + 31) / 32) * 4;
  const std::size_t paletteBytes = palette.size() * 4;
  const std::size_t offBits = 14 + 40 + paletteBytes;
  const std::size_t total = offBits + rowBytes * static_cast<std::size_t>(h);

  std::vector<std::uint8_t> out;
  out.reserve(total);
  out.push_back('B');
  out.push_back('M');
  Put32(out, static_cast<std::uint32_t>(total));
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(offBits));
  Put32(out, 40);
  Put32(out, static_cast<std::uint32_t>(w));
  // A positive height declares bottom-up rows, which the loop below must match.
  Put32(out, static_cast<std::uint32_t>(h));
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(bits));
  Put32(out, 0);  // uncompressed
  Put32(out, static_cast<std::uint32_t>(rowBytes * static_cast<std::size_t>(h)));
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, static_cast<std::uint32_t>(palette.size()));
  Put32(out, 0);
  for (TColor c : palette) {
    out.push_back(static_cast<std::uint8_t>(GetBValue(c)));
    out.push_back(static_cast<std::uint8_t>(GetGValue(c)));
    out.push_back(static_cast<std::uint8_t>(GetRValue(c)));
    out.push_back(0);
  }
  std::vector<std::uint8_t> row(rowBytes);
  for (int fileRow = 0; fileRow < h; ++fileRow) {
    const std::uint8_t* src = bitmap.ScanLine(h - 1 - fileRow);
    // The 1- and 4-bit cases only OR bits in, so leftovers of the previous row must go; this also
    // zeroes the padding.
    std::fill(row.begin(), row.end(), 0);
    switch (bits) {
      case 1:
        for (int x = 0; x < w; ++x)
          if (src[x] & 1) row[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7));
        break;
      case 4:
        for (int x = 0; x < w; ++x)
          row[x >> 1] |= static_cast<std::uint8_t>((x & 1) ? (src[x] & 0x0F) : ((src[x] & 0x0F) << 4));
        break;
      case 8: std::memcpy(row.data(), src, static_cast<std::size_t>(w)); break;
      case 24: std::memcpy(row.data(), src, static_cast<std::size_t>(w) * 3); break;
      case 32: std::memcpy(row.data(), src, static_cast<std::size_t>(w) * 4); break;
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace ui::bmp
