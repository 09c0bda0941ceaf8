// Button and BitBtn: push buttons.
//
// - A click (the player's, Enter or Space on the focused button, or Click()) first sets the
//   form's ModalResult to the button's own (so a button with a result ends a modal run once
//   its OnClick is done), then runs OnClick.
// - Enter on a form clicks the focused button, else the visible, enabled Default button;
//   Escape clicks the Cancel button (unless the focused control keeps those keys).
// - BitBtn adds a picture (Glyph) left of the caption. A Kind other than Custom gives the
//   button its standard caption, picture, modal result and Default/Cancel role; Close closes
//   the form instead of running OnClick.
#pragma once

#include <memory>
#include <string>

#include "ui/Control.h"

namespace ui {

class Bitmap;

class Button : public Control {
 public:
  explicit Button(Control* parent);
  ~Button() override;
  std::string ClassName() const override { return "Button"; }

  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  bool Default() const { return default_; }
  void SetDefault(bool on);
  bool Cancel() const { return cancel_; }
  void SetCancel(bool on) { cancel_ = on; }

  void Click() override;

  // Whether the button is drawn pressed now (the mouse or space bar holds it down).
  bool Down() const;

 private:
  int modalResult_ = mrNone;
  bool default_ = false;
  bool cancel_ = false;
};

enum class BitBtnKind { Custom, Ok, Cancel, Help, Yes, No, Close, Abort, Retry, Ignore, All };

class BitBtn : public Button {
 public:
  explicit BitBtn(Control* parent);
  ~BitBtn() override;
  std::string ClassName() const override { return "BitBtn"; }

  BitBtnKind Kind() const { return kind_; }
  void SetKind(BitBtnKind kind);
  // The picture: white-keyed by its bottom-left pixel, as the platform draws glyphs. With
  // NumGlyphs 2 the right half is the disabled picture.
  ui::Bitmap& Glyph();
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int n) { numGlyphs_ = n < 1 ? 1 : n; Invalidate(); }
  int Spacing() const { return spacing_; }
  void SetSpacing(int s) { spacing_ = s; Invalidate(); }

  void Click() override;

 private:
  BitBtnKind kind_ = BitBtnKind::Custom;
  std::unique_ptr<ui::Bitmap> glyph_;
  int numGlyphs_ = 1;
  int spacing_ = 4;
};

}  // namespace ui
