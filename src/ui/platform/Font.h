// A font as the game describes one: name, size in points or height in pixels, colour, style.
#pragma once

#include <functional>
#include <string>

#include "ui/platform/Color.h"

namespace ui {

// The Japanese font every text of the game is drawn with unless a form names another.
inline constexpr const char* kDefaultFontName = "IPAGothic";

class Font {
 public:
  const std::string& Name() const { return name_; }
  // Size in points; Height is the pixel height of the character cell (negative in VCL terms
  // means "character height without internal leading"; here Height is always that pixel height).
  int Size() const { return size_; }
  int Height() const { return (size_ * 96 + 36) / 72; }
  TColor Color() const { return color_; }
  bool Bold() const { return bold_; }
  bool Italic() const { return italic_; }
  bool Underline() const { return underline_; }

  void SetName(std::string n) { name_ = std::move(n); Changed(); }
  void SetSize(int points) { size_ = points; Changed(); }
  void SetHeight(int pixels) { size_ = (pixels * 72 + 48) / 96; Changed(); }
  void SetColor(TColor c) { color_ = c; Changed(); }
  void SetBold(bool b) { bold_ = b; Changed(); }
  void SetItalic(bool b) { italic_ = b; Changed(); }
  void SetUnderline(bool b) { underline_ = b; Changed(); }

  // Copies the description but keeps this font's change callback.
  Font& Assign(const Font& other) {
    name_ = other.name_; size_ = other.size_; color_ = other.color_;
    bold_ = other.bold_; italic_ = other.italic_; underline_ = other.underline_;
    Changed();
    return *this;
  }

  // Called after every change, so that a control or canvas applies the new font.
  std::function<void()> OnChange;

 private:
  void Changed() { if (OnChange) OnChange(); }

  std::string name_ = kDefaultFontName;
  int size_ = 9;
  TColor color_ = clWindowText;
  bool bold_ = false, italic_ = false, underline_ = false;
};

}  // namespace ui
