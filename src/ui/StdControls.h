// Check boxes, radio buttons and group boxes.
//
// - Setting Checked or State in code runs no OnClick; the player's click (or Click()) toggles
//   the box and then runs OnClick.
// - A press whose focus is taken away again at once (an OnEnter handler that moves the focus
//   on, as the floor's boxes do to keep no focus) is no click: the box does not toggle.
// - Radio buttons form one group per parent container: checking one (by the player or in
//   code) unchecks the others of the same parent.
// - A group box is a container with a caption frame; disabling it blocks every control in it
//   while their own Enabled stays true.
#pragma once

#include <string>

#include "ui/Control.h"

namespace ui {

enum class CheckBoxState { Unchecked, Checked, Grayed };
enum class TextAlignment { Left, Right, Center };

class CheckBox : public Control {
 public:
  explicit CheckBox(Control* parent);
  ~CheckBox() override;
  std::string ClassName() const override { return "CheckBox"; }

  bool Checked() const { return state_ == CheckBoxState::Checked; }
  void SetChecked(bool on) { SetState(on ? CheckBoxState::Checked : CheckBoxState::Unchecked); }
  CheckBoxState State() const { return state_; }
  void SetState(CheckBoxState state);
  // With AllowGrayed the player's clicks cycle unchecked, checked, grayed.
  bool AllowGrayed() const { return allowGrayed_; }
  void SetAllowGrayed(bool on) { allowGrayed_ = on; }
  // Which side of the box the caption stands on (Right: the usual, caption right of the box).
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a);

  void SetCaption(const std::string& text) override;
  // Toggles as the player's click does, then runs OnClick.
  void Click() override;

 private:
  friend class CheckWidget;
  CheckBoxState state_ = CheckBoxState::Unchecked;
  bool allowGrayed_ = false;
  TextAlignment alignment_ = TextAlignment::Right;
};

class RadioButton : public Control {
 public:
  explicit RadioButton(Control* parent);
  ~RadioButton() override;
  std::string ClassName() const override { return "RadioButton"; }

  bool Checked() const { return checked_; }
  // Checking unchecks the other radio buttons of the same parent; no OnClick runs.
  void SetChecked(bool on);
  TextAlignment Alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a);

  void SetCaption(const std::string& text) override;
  // Checks the button as the player's click does, then runs OnClick.
  void Click() override;

 private:
  friend class CheckWidget;
  bool checked_ = false;
  TextAlignment alignment_ = TextAlignment::Right;
};

class GroupBox : public Control {
 public:
  explicit GroupBox(Control* parent);
  ~GroupBox() override;
  std::string ClassName() const override { return "GroupBox"; }

  void SetCaption(const std::string& text) override;
  void SetColor(TColor color) override;
};

}  // namespace ui
