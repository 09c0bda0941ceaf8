// ComboBox: a drop-down list (DropDownList, OwnerDrawFixed) or an editable line with a
// drop-down list (DropDown).
//
// - Items and ItemIndex as a list box; setting ItemIndex or Text in code runs no OnChange.
// - When the player picks a line from the list (or steps with the arrow keys) OnClick runs,
//   then OnSelect if it is set, else OnChange. In the editable style OnChange also runs after
//   every change the player makes to the text.
// - MaxLength counts Shift-JIS bytes of the editable text, as Edit does; a character
//   Shift-JIS cannot hold is refused.
// - The drop-down list lives inside the screen, above every form, never in a window of its own.
// - Owner-drawn combo boxes call OnDrawItem for the lines of the list and for the shown line
//   (with odComboBoxEdit in its state, index ItemIndex).
#pragma once

#include <memory>
#include <string>

#include "ui/Control.h"
#include "ui/ListBox.h"  // DrawItemEvent, OwnerDrawState
#include "ui/Strings.h"

namespace ui {

class Canvas;

enum class ComboBoxStyle { DropDown, DropDownList, OwnerDrawFixed };

class ComboBox : public Control {
 public:
  explicit ComboBox(Control* parent);
  ~ComboBox() override;
  std::string ClassName() const override { return "ComboBox"; }

  Strings& Items();
  const Strings& Items() const;
  void Clear();  // lines and text

  int ItemIndex() const { return itemIndex_; }
  void SetItemIndex(int index);  // -1 or out of range: none (the text is emptied)

  // The shown text: the selected line's text, or in the editable style what was typed.
  std::string Caption() const override;
  void SetCaption(const std::string& text) override;

  ComboBoxStyle Style() const { return style_; }
  void SetStyle(ComboBoxStyle style);
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int bytes);
  int ItemHeight() const;
  void SetItemHeight(int pixels);
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int lines) { dropDownCount_ = lines < 1 ? 1 : lines; }
  void SetColor(TColor color) override;
  void SetEnabled(bool on) override;

  // The editable text's selection, in characters (always 0 for the list styles).
  int SelStart() const;
  int SelLength() const;
  void SetSelStart(int start);
  void SetSelLength(int length);
  void SelectAll();

  bool DroppedDown() const;
  void SetDroppedDown(bool on);

  // Picks a line as the player's choice in the drop-down does (ItemIndex, text, OnChange,
  // the list closed). Out of range: nothing happens; returns whether a line was picked.
  bool PickItem(int index);
  // Inserts text into the editable line as the player's typing does (DropDown style only).
  bool TypeText(const std::string& text);

  ui::Canvas& Canvas();

  DrawItemEvent OnDrawItem;
  NotifyEvent OnDropDown;
  NotifyEvent OnSelect;  // after the player picked a line; when set, in place of OnChange

  class Impl;

 private:
  friend class Impl;
  std::unique_ptr<Impl> impl_;
  int itemIndex_ = -1;
  int itemHeight_ = 0;
  int maxLength_ = 0;
  int dropDownCount_ = 8;
  ComboBoxStyle style_ = ComboBoxStyle::DropDown;
};

}  // namespace ui
