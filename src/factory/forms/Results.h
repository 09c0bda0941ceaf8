// The end of a completed day: Tchudone, the results with the day's robots cheering in turns,
// and Tclinfo ("ゲームクリアー"), the ending after the final order or the last trial stage.
#pragma once

#include <functional>
#include <string>

#include "factory/FloorDay.h"
#include "ui/Form.h"

namespace ui {
class Bitmap;
class Button;
class Image;
class Label;
class Memo;
class Panel;
class Timer;
}  // namespace ui

class Tchudone : public ui::Form {
 public:
  explicit Tchudone(ui::Component* owner = nullptr);
  ~Tchudone() override;
  std::string ClassName() const override { return "Tchudone"; }

  // The labels put in place (the dialog's height follows them), centred on the screen and
  // shown without blocking. `firstClear` is handed back when the dialog closes.
  void ShowResults(const ResultLabels& labels, bool trial, bool firstClear);
  // Draws the robots in one of their two poses (the floor does it).
  std::function<void(int pose, ui::Bitmap& into)> DrawRobots;
  // The dialog closed: the floor is left.
  std::function<void(bool firstClear)> OnLeave;

  ui::Panel* Panel1 = nullptr;   // the headline
  ui::Image* Image1 = nullptr;   // the robots, 250 x 32
  ui::Label* Label1 = nullptr;
  ui::Label* Label2 = nullptr;
  ui::Label* Label3 = nullptr;
  ui::Label* Label4 = nullptr;
  ui::Label* Label5 = nullptr;
  ui::Button* Button1 = nullptr;
  ui::Timer* Timer1 = nullptr;

 private:
  void Flip();
  int pose_ = 0;
  bool firstClear_ = false;
  bool left_ = false;
};

class Tclinfo : public ui::Form {
 public:
  // The trial's ending or the business game's.
  explicit Tclinfo(bool trial, ui::Component* owner = nullptr);
  std::string ClassName() const override { return "Tclinfo"; }

  ui::Memo* Memo1 = nullptr;
  ui::Button* Button1 = nullptr;  // "栄光の受理"
};
