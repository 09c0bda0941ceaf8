// Ttrhowto ("クリア条件"), the small popup that tells the player, as the floor opens on a trial
// stage, which special clear conditions the stage asks for, with the longer explanation one
// click away. Closing it brings the floor's status dialog back.
#pragma once

#include <functional>
#include <string>

#include "ui/Form.h"

namespace ui {
class Button;
class Memo;
class Panel;
}  // namespace ui

namespace trial {
extern const char* const kNoTouchExplanation;
extern const char* const kCatExplanation;
// The short notice for the conditions asked ("" when none).
std::string ConditionsNotice(bool noTouch, bool cat);
// Rows a text takes in a memo `width` pixels wide with characters `fontHeight` pixels high.
int WrappedRows(const std::string& text, int width, int fontHeight);
}  // namespace trial

class Ttrhowto : public ui::Form {
 public:
  explicit Ttrhowto(ui::Component* owner = nullptr);
  std::string ClassName() const override { return "Ttrhowto"; }

  void ShowConditions(bool noTouch, bool cat);
  void ShowExplanation();

  // What closing does (the status dialog back over the floor).
  std::function<void()> OnDone;

  ui::Memo* Memo1 = nullptr;    // the short notice
  ui::Memo* Memo2 = nullptr;    // the explanation
  ui::Panel* Panel1 = nullptr;  // along the bottom
  ui::Button* Button1 = nullptr;  // "ＯＫ"
  ui::Button* Button2 = nullptr;  // "説明を見る"
};
