// The night and the business day around the office: the hub's "寝る" with its checks and
// questions, the maintenance question Tbfsagyo, the floor made ready, the bedroom Tbedroom that
// shows the night passing and wakes the hero, and the office's side of the floor's day end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/Form.h"

class TNight;

namespace ui {
class Button;
class Label;
class Panel;
class Timer;
}  // namespace ui

inline constexpr std::uint32_t kBedroomTickMs = 35;

// "確認": the maintenance question; ShowModal gives the button's number 1..4, 0 when closed.
class Tbfsagyo : public ui::Form {
 public:
  explicit Tbfsagyo(ui::Component* owner);
  std::string ClassName() const override { return "Tbfsagyo"; }
  ui::Label* Label1 = nullptr;
  ui::Label* Label2 = nullptr;
  ui::Button* Button1 = nullptr;
  ui::Button* Button2 = nullptr;
  ui::Button* Button3 = nullptr;
  ui::Button* Button4 = nullptr;
};

// "ベッドルーム": the clock runs from bedtime to the wake time, then the texts on waking, one per
// click on "▼"; on a holiday morning still tired it offers a second sleep.
class Tbedroom : public ui::Form {
 public:
  Tbedroom(ui::Component* owner, TNight& night);
  ~Tbedroom() override;
  std::string ClassName() const override { return "Tbedroom"; }

  void Tick();
  void NextClick();
  void SecondSleep();

  ui::Panel* PanelT = nullptr;
  ui::Label* Label1 = nullptr;
  ui::Panel* PanelNX = nullptr;
  ui::Timer* Timer1 = nullptr;

  int ShownHour = 22;
  int ShownMinute = 0;
  int Ticks = 0;
  std::vector<std::string> Texts;
  std::size_t NextText = 0;
  bool SecondSleepDone = false;
  bool MayClose = false;
  bool Awake() const { return awake_; }

 private:
  void ShowTime();
  void Wake();
  TNight& night_;
  bool awake_ = false;
};

// The office's day: "寝る" and "明日の作業へ", the bedroom's wake-up, and the floor's end of the
// day handed back to the office. Installed once, after the hub and the floor exist.
void InstallDayCycle();
void UninstallDayCycle();
// The bedroom open now, or nullptr.
Tbedroom* OpenBedroom();
