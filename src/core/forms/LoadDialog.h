// The title's load dialog TRoadf: the eight business slots on the left, the trial save on the
// right; "ロード" takes the selected one, "出る" takes nothing.
#pragma once

#include <cstdint>
#include <string>

#include "ui/Form.h"

namespace ui {
class Button;
class Label;
class ListBox;
}  // namespace ui

// The dialog's answer: nothing, the trial save, or a business slot 1..8.
inline constexpr std::uint8_t kLoadNothing = 255;
inline constexpr std::uint8_t kLoadTrial = 0;

class TRoadf : public ui::Form {
 public:
  explicit TRoadf(ui::Component* owner);
  ~TRoadf() override;
  std::string ClassName() const override { return "TRoadf"; }

  // Shows a new dialog modally, frees it and gives its choice.
  static std::uint8_t Run();

  std::uint8_t Choice() const { return choice_; }

  ui::Label* Label1 = nullptr;      // "ビジネスモード"
  ui::Label* Label2 = nullptr;      // "トライアルモード"
  ui::ListBox* ListBox1 = nullptr;  // the slots 1..8
  ui::ListBox* ListBox2 = nullptr;  // the trial save
  ui::Button* Button1 = nullptr;    // "ロード"
  ui::Button* Button2 = nullptr;    // "出る"

 private:
  void FormShow();
  void Button1Click();

  std::uint8_t choice_ = kLoadNothing;
};

// The load dialog while it is open, or nullptr.
extern TRoadf* Roadf;
