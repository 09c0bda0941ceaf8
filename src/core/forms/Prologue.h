// The prologue Tprorog: the story so far, scrolling up through a small black window. Its
// creation shows it modally; it closes itself once the last line has left the window.
#pragma once

#include <array>
#include <string>

#include "ui/Form.h"

namespace ui {
class Memo;
class Timer;
}  // namespace ui

inline constexpr int kPrologueLineCount = 21;
// The memo starts below the window and moves up one pixel a tick.
inline constexpr int kPrologueStartTop = 177;
// The memo is at least this tall, and as tall as its lines need.
inline constexpr int kPrologueMemoHeight = 325;
inline constexpr unsigned kPrologueTickMs = 60;

// The prologue's lines, as the memo holds them.
const std::array<const char*, kPrologueLineCount>& PrologueLines();

class Tprorog : public ui::Form {
 public:
  // Builds the form, starts the scroll and shows it modally; returns when it has closed.
  explicit Tprorog(ui::Component* owner);
  ~Tprorog() override;
  std::string ClassName() const override { return "Tprorog"; }

  ui::Memo* Memo1 = nullptr;
  ui::Timer* Timer1 = nullptr;

 private:
  void Timer1Timer();
};
