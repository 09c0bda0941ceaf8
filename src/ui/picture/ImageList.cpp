/*
 * Keeps equally sized pictures as colour and opacity arrays, separate from the bitmaps they came
 * from. Add, AddMasked and Replace all go through Cut, which turns one column of a bitmap into a
 * Cell; Draw later copies a Cell's opaque pixels to a canvas, and GetBitmap is a Draw onto a
 * resized bitmap. Cells are laid out for the size they were cut with, so a size change drops them
 * all, and deleting one shifts the indices after it.
 */
#include "ui/picture/ImageList.h"

#include <algorithm>
#include <stdexcept>

#include "ui/picture/Bitmap.h"
#include "ui/picture/Canvas.h"

namespace ui {

ImageList::ImageList(Component* owner, int width, int height)
    : Component(owner), width_(std::max(1, width)), height_(std::max(1, height)) {}

ImageList::~ImageList() = default;

void ImageList::SetWidth(int width) { SetSize(width, height_); }
void ImageList::SetHeight(int height) { SetSize(width_, height); }

void ImageList::SetSize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  // Compared after the clamp, so a request that comes to the present size keeps the pictures.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  images_.clear();
}

ImageList::Cell ImageList::Cut(const Bitmap& image, const Bitmap* mask, bool keyed, TColor key, int column) const {
  Cell cell;
  cell.colors.assign(static_cast<std::size_t>(width_) * height_, clBlack);
  cell.opaque.assign(cell.colors.size(), 0);
  // The key is brought to plain BGR before it is compared with pixels: clBtnFace, for one, becomes
  // 0xC8D0D4.
  key = ResolveColor(key);
  for (int y = 0; y < height_ && y < image.Height(); ++y)
    for (int x = 0; x < width_; ++x) {
      // In a list 16 wide, column 2 starts at source x 32.
      const int sx = column * width_ + x;
      if (sx >= image.Width()) break;
      const std::size_t i = static_cast<std::size_t>(y) * width_ + x;
      const TColor c = image.Pixel(sx, y);
      cell.colors[i] = c;
      if (mask)
        cell.opaque[i] = mask->Pixel(sx, y) != clWhite;
      else
        cell.opaque[i] = !keyed || c != key;
    }
  return cell;
}

int ImageList::Add(const Bitmap& image, const Bitmap* mask) {
  // The division drops a partial last column: a bitmap 40 wide gives 2 pictures of width 16.
  const int count = image.Width() / width_;
  if (count == 0 || image.Height() == 0) return -1;
  const int first = Count();
  for (int c = 0; c < count; ++c) images_.push_back(Cut(image, mask, false, 0, c));
  return first;
}

int ImageList::AddMasked(const Bitmap& image, TColor keyColor) {
  const int count = image.Width() / width_;
  if (count == 0 || image.Height() == 0) return -1;
  const int first = Count();
  for (int c = 0; c < count; ++c) images_.push_back(Cut(image, nullptr, true, keyColor, c));
  return first;
}

void ImageList::Check(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("Invalid ImageList Index");
}

void ImageList::Replace(int index, const Bitmap& image, const Bitmap* mask) {
  Check(index);
  // Only column 0 is used, and a bitmap narrower than a cell is accepted here, unlike in Add.
  images_[static_cast<std::size_t>(index)] = Cut(image, mask, false, 0, 0);
}

void ImageList::Delete(int index) {
  Check(index);
  images_.erase(images_.begin() + index);
}

void ImageList::Clear() { images_.clear(); }

void ImageList::GetBitmap(int index, Bitmap& into) const {
  Check(index);
  into.SetSize(width_, height_);
  Draw(into.Canvas(), 0, 0, index);
}

void ImageList::Draw(Canvas& canvas, int x, int y, int index) const {
  if (index < 0 || index >= Count()) return;
  const Cell& cell = images_[static_cast<std::size_t>(index)];
  Bitmap& target = canvas.Target();
  // The limits are in cell coordinates: a cell 16 wide at x = -5 draws columns 5 to 15.
  const int x0 = std::max(0, -x), x1 = std::min(width_, target.Width() - x);
  const int y0 = std::max(0, -y), y1 = std::min(height_, target.Height() - y);
  if (x0 >= x1 || y0 >= y1) return;
  const int bpp = target.BytesPerPixel();
  for (int cy = y0; cy < y1; ++cy) {
    const std::size_t row = static_cast<std::size_t>(cy) * width_;
    if (target.Indexed()) {
      for (int cx = x0; cx < x1; ++cx)
        if (cell.opaque[row + cx]) target.SetPixel(x + cx, y + cy, cell.colors[row + cx]);
      continue;
    }
    std::uint8_t* p = target.Row(y + cy) + static_cast<std::ptrdiff_t>(x + x0) * bpp;
    for (int cx = x0; cx < x1; ++cx, p += bpp) {
      if (!cell.opaque[row + cx]) continue;
      const TColor c = cell.colors[row + cx];
      p[0] = static_cast<std::uint8_t>(GetBValue(c));
      p[1] = static_cast<std::uint8_t>(GetGValue(c));
      p[2] = static_cast<std::uint8_t>(GetRValue(c));
    }
  }
  // The row writes above bypass SetPixel, so the touched rectangle is reported once at the end.
  target.Changed({x + x0, y + y0, x + x1, y + y1});
}

}  // namespace ui
