// ListBox and CheckListBox.
//
// - Items are UTF-8 texts, each with an optional integer object.
// - ItemIndex is the selected line (-1 none). Setting it in code runs no OnClick; the player's
//   selection (a click on a line, or the arrow keys) runs OnClick once the button is released.
//   A click below the last line selects the last line; a click into an empty list selects
//   nothing and runs nothing.
// - The selection follows its line when lines are inserted or deleted above it; deleting the
//   selected line leaves nothing selected.
// - Owner-drawn lists (Style OwnerDrawFixed) call OnDrawItem for every visible line with the
//   line's rectangle in client coordinates and its state; the handler draws through Canvas(),
//   whose brush and font are prepared as the platform does (the list's colour and font, or
//   the highlight colours on a selected line). Without a handler the line is drawn plainly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ui/Control.h"
#include "ui/Form.h"  // BorderStyle
#include "ui/Strings.h"

namespace ui {

class Canvas;

enum class ListBoxStyle { Standard, OwnerDrawFixed };

using OwnerDrawState = std::uint8_t;
inline constexpr OwnerDrawState odSelected = 1, odGrayed = 2, odDisabled = 4, odChecked = 8,
                                odFocused = 16, odComboBoxEdit = 32;

// The highlight of selected lines, as the platform's standard colours.
inline constexpr TColor clHighlightBack = 0x800000;  // navy
inline constexpr TColor clHighlightFore = 0xFFFFFF;  // white

using DrawItemEvent = std::function<void(Control* control, int index, Rect rect, OwnerDrawState state)>;

class ListBox : public Control {
 public:
  explicit ListBox(Control* parent);
  ~ListBox() override;
  std::string ClassName() const override { return "ListBox"; }

  Strings& Items();
  const Strings& Items() const;
  int Count() const { return Items().Count(); }
  void Clear() { Items().Clear(); }

  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);  // out of range: no selection; runs no OnClick
  bool Selected(int index) const { return index >= 0 && index == itemIndex_; }
  void SetSelected(int index, bool on);

  ListBoxStyle Style() const { return style_; }
  void SetStyle(ListBoxStyle style);
  // Line height in pixels; 0 means the font's line height (standard lists always use it).
  int ItemHeight() const;
  void SetItemHeight(int pixels);
  BorderStyle GetBorderStyle() const { return border_; }
  void SetBorderStyle(BorderStyle style);

  int TopIndex() const { return topIndex_; }
  void SetTopIndex(int index);
  // The line at a point of the client area; -1 when none there. With existing false a point
  // below the last line gives the index one past the last line.
  int ItemAtPos(Point p, bool existing) const;
  // The line's rectangle in client coordinates (it may lie outside the client area).
  Rect ItemRect(int index) const;
  // Lines that fit in the client area.
  int VisibleLines() const;

  int ClientWidth() const override;
  int ClientHeight() const override;
  void SetColor(TColor color) override;

  // OnClick; a player's press that selected no line (an empty list) clicks nothing.
  void Click() override;

  // Drawing surface for owner-drawn lines, valid inside OnDrawItem.
  ui::Canvas& Canvas();

  DrawItemEvent OnDrawItem;

  class Impl;

 protected:
  ListBox(Control* parent, bool checks);
  Impl& impl() const { return *impl_; }
  // Selects a line as the player's choice does (ItemIndex, OnClick when released).
  void PlayerSelect(int index);
  virtual void ItemsInserted(int index);
  virtual void ItemsDeleted(int index);  // -1: all

 private:
  friend class Impl;
  std::unique_ptr<Impl> impl_;
  int itemIndex_ = -1;
  int topIndex_ = 0;
  int itemHeight_ = 0;
  ListBoxStyle style_ = ListBoxStyle::Standard;
  BorderStyle border_ = BorderStyle::Single;
};

// A list box with a check box on every line. A click on a line's box toggles it and runs
// OnClickCheck (after the line has been selected as by any click).
class CheckListBox : public ListBox {
 public:
  explicit CheckListBox(Control* parent);
  ~CheckListBox() override;
  std::string ClassName() const override { return "CheckListBox"; }

  bool Checked(int index) const;
  void SetChecked(int index, bool on);  // in code: runs nothing

  // Toggles the line's box as the player's click on it does (runs OnClickCheck).
  void ClickCheck(int index);

  NotifyEvent OnClickCheck;

 private:
  friend class ListBox;
  void ItemsInserted(int index) override;
  void ItemsDeleted(int index) override;
  std::vector<bool> checked_;
};

}  // namespace ui
