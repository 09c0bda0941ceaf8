// Tjoho ("情報"), the floor's status dialog: the morning message, the breaks, time up, all
// done, the redo question and a failed trial condition, each with its buttons. It lives for
// the whole run and shows over the floor without blocking it.
#pragma once

#include <string>

#include "ui/Form.h"

namespace ui {
class Button;
class GroupBox;
class Panel;
}  // namespace ui
class Ttrhowto;

class Tjoho : public ui::Form {
 public:
  explicit Tjoho(ui::Component* owner = nullptr);
  ~Tjoho() override;
  std::string ClassName() const override { return "Tjoho"; }

  // Shows message m (1..7) as the floor's day stands.
  void ShowMode(int m);
  // The message and buttons of the current mode put in place.
  void Layout();
  // Over the floor (off screen in program mode, but for the redo question).
  void PlaceOverFloor();
  bool IsAskingBack() const { return Visible() && mode_ == 6; }
  int Mode() const { return mode_; }
  // The trial's clear-condition popup while the floor has one (made on the first warning).
  Ttrhowto* ConditionsPopup() const { return howto_; }

  ui::Panel* Panel1 = nullptr;      // the message
  ui::Button* Button1 = nullptr;    // first
  ui::Button* Button2 = nullptr;    // second
  ui::Button* Button3 = nullptr;    // third
  ui::GroupBox* GroupBox1 = nullptr;  // "セッティング"
  ui::Button* Button4 = nullptr;    // "ロボット"
  ui::Button* Button5 = nullptr;    // "製本機"

 private:
  void FirstClick();
  void SecondClick();
  void ThirdClick();
  void Closing(ui::CloseAction& action);
  // Hides the dialog without the closing rules (mode 0).
  void Dismiss();

  int mode_ = 0;
  int previous_ = 0;
  std::string morning_;
  int breakHour_ = 10;
  // The clear conditions are told once each time the morning message comes up.
  bool warned_ = false;
  Ttrhowto* howto_ = nullptr;
};

// Made at start-up with the floor.
extern Tjoho* joho;
