// The version box TAboutBox of the title's menu "バージョン情報". Its creation shows it
// modally; "OK" closes it.
#pragma once

#include <string>

#include "ui/Form.h"

namespace ui {
class Button;
class Image;
class Label;
class Panel;
}  // namespace ui

inline constexpr const char* kAboutCaption = "ﾊﾞｰｼﾞｮﾝ情報";
inline constexpr const char* kAboutComments = "近未来製本作業シミュレーション";
inline constexpr const char* kAboutProduct = "コルバト";
inline constexpr const char* kAboutVersion = "バージョン  ５．1１a";

class TAboutBox : public ui::Form {
 public:
  // Builds the box, centres it on the screen and shows it modally; returns when it has closed.
  explicit TAboutBox(ui::Component* owner);
  ~TAboutBox() override;
  std::string ClassName() const override { return "TAboutBox"; }

  ui::Panel* Panel1 = nullptr;
  ui::Image* ProgramIcon = nullptr;
  ui::Label* ProductName = nullptr;
  ui::Label* Version = nullptr;
  ui::Label* Comments = nullptr;
  ui::Button* OKButton = nullptr;
};
