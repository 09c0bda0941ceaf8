// ImageList: pictures of one size, each with its mask, drawn by index.
//
// A mask marks what is left out: white pixels are transparent, every other pixel (black on a
// monochrome mask) is opaque, as a colour picture becomes a monochrome one on the platform.
// Draw puts down only the opaque pixels, at any position (cut off at the canvas's edges).
//
// Add takes as many pictures as the bitmap is wide (bitmap width div list width, at least
// one when the bitmap is as wide as the list), cut left to right from its top; a part of a
// cell that the bitmap does not cover is transparent. A bad index throws std::out_of_range
// ("Invalid ImageList Index") from Replace, Delete and GetBitmap; Draw ignores it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/platform/Color.h"
#include "ui/platform/Component.h"

namespace ui {

class Bitmap;
class Canvas;

class ImageList : public Component {
 public:
  explicit ImageList(Component* owner = nullptr, int width = 16, int height = 16);
  ~ImageList() override;
  std::string ClassName() const override { return "ImageList"; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Changing the size empties the list.
  void SetWidth(int width);
  void SetHeight(int height);
  void SetSize(int width, int height);
  int Count() const { return static_cast<int>(images_.size()); }

  // Returns the index of the first picture added, -1 when the bitmap is narrower than a cell.
  // Without a mask every pixel is opaque.
  int Add(const Bitmap& image, const Bitmap* mask);
  // The pixels of the key colour are transparent.
  int AddMasked(const Bitmap& image, TColor keyColor);
  void Replace(int index, const Bitmap& image, const Bitmap* mask);
  void Delete(int index);
  void Clear();

  // Makes the bitmap the list's size and draws the picture onto it (the transparent pixels
  // keep what the bitmap held).
  void GetBitmap(int index, Bitmap& into) const;
  void Draw(Canvas& canvas, int x, int y, int index) const;

 private:
  struct Cell {
    std::vector<TColor> colors;       // row by row, width x height
    std::vector<std::uint8_t> opaque;  // 1 = drawn
  };
  Cell Cut(const Bitmap& image, const Bitmap* mask, bool keyed, TColor key, int column) const;
  void Check(int index) const;

  int width_, height_;
  std::vector<Cell> images_;
};

}  // namespace ui
