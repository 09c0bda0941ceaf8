// Edit (one line of text) and Memo (lines of text).
//
// Edit:
// - Text is UTF-8; MaxLength counts Shift-JIS bytes (0: no limit). Typing, pasting or an input
//   method's committed text that would pass the limit is cut at a character boundary; setting
//   Text in code is not cut (as the platform does).
// - A character that Shift-JIS (CP932) cannot hold is refused where the player types or pastes
//   it: nothing of that input is inserted and the edit stays as it was.
// - OnChange runs after every change of the text, from the player or from code.
// - OnKeyDown and OnKeyPress run before the key is applied; a handler that sets the key to 0
//   swallows it.
//
// Memo:
// - Lines are the memo's lines as it shows them: with WordWrap a long line is shown as several
//   lines, and Lines counts, reads and replaces those shown lines (as the platform's memo
//   does). A text's final line break starts no further line.
// - Top may be set freely (the prologue scrolls a memo by moving it inside its form).
#pragma once

#include <memory>
#include <string>

#include "ui/Control.h"
#include "ui/Form.h"  // BorderStyle
#include "ui/StdControls.h"  // TextAlignment
#include "ui/Strings.h"

namespace ui {

enum class ScrollStyle { None, Horizontal, Vertical, Both };

class Edit : public Control {
 public:
  explicit Edit(Control* parent);
  ~Edit() override;
  std::string ClassName() const override { return "Edit"; }

  std::string Caption() const override;
  void SetCaption(const std::string& text) override;  // Text; runs OnChange when it changes
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int bytes);
  bool ReadOnly() const;
  void SetReadOnly(bool on);
  BorderStyle GetBorderStyle() const { return border_; }
  void SetBorderStyle(BorderStyle style);
  void SetColor(TColor color) override;

  // Selection, in characters of the text.
  int SelStart() const;
  int SelLength() const;
  void SetSelStart(int start);
  void SetSelLength(int length);
  std::string SelText() const;
  void SelectAll();
  void Clear() { SetCaption(""); }

  // Inserts the text at the caret as the player's typing would (limit, refusal, OnChange);
  // returns false when it was refused. The test driver types through this.
  bool TypeText(const std::string& text);

 private:
  int maxLength_ = 0;
  BorderStyle border_ = BorderStyle::Single;
};

class Memo : public Control {
 public:
  explicit Memo(Control* parent);
  ~Memo() override;
  std::string ClassName() const override { return "Memo"; }

  Strings& Lines();
  const Strings& Lines() const;
  // The whole text, lines separated by "\r\n".
  std::string Caption() const override;
  void SetCaption(const std::string& text) override;
  void Clear() { SetCaption(""); }

  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool on);
  BorderStyle GetBorderStyle() const { return border_; }
  void SetBorderStyle(BorderStyle style);
  ScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(ScrollStyle style);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool on);
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a);
  void SetColor(TColor color) override;
  int ClientWidth() const override;
  int ClientHeight() const override;

  // The first shown line (scrolled by the scroll bar or the wheel).
  int TopLine() const;
  void SetTopLine(int line);

  // Inserts the text at the caret as the player's typing would (not in a read-only memo).
  bool TypeText(const std::string& text);

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
  bool readOnly_ = false, wordWrap_ = true;
  BorderStyle border_ = BorderStyle::Single;
  ScrollStyle scrollBars_ = ScrollStyle::None;
  TextAlignment alignment_ = TextAlignment::Left;
};

}  // namespace ui
