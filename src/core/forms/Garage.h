// The garage Tgarege2 ("ロボットガレージ"): the fifteen places of the workshop's robots, five of
// each kind, where a right click puts a robot to work or leaves it on standby and a left click
// opens the equipment form on it. Its holder Tfm_garege makes it when the player goes to the
// garage, remembers over the office's hiding whether it was open, and answers the office's
// calls that refresh it.
//
// The garage exists only while it is shown (garege2, nullptr while closed); it is freed when
// it closes.
#pragma once

#include <array>
#include <cstdint>

#include "core/OfficeHooks.h"
#include "ui/Form.h"

namespace ui {
class Button;
class Image;
class Label;
class Memo;
class Panel;
}  // namespace ui

class Tsmenu;

inline constexpr int kGarageSlots = 15;
inline constexpr const char* kStandbyCaption = "待機";

class Tgarege2 : public ui::Form {
 public:
  explicit Tgarege2(ui::Component* owner);
  ~Tgarege2() override;
  std::string ClassName() const override { return "Tgarege2"; }

  // Every place cleared and disabled, then each robot's picture drawn into its place.
  void RefreshImages();
  // The place of garage index 1..15 (5 * kind + slot): the robot's picture, enabled.
  void DrawSlot(int index);
  // The standby mark under place 1..15: shown while its robot is on standby.
  void ShowStandbyPanel(int index);
  void RefreshAll();
  // The list of the items no robot wears.
  void ShowItems();
  // A right click: the robot at work goes on standby, one on standby to work unless six
  // already are or it is still busy with a day that finished untouched.
  void ToggleInUse(int index);
  // A left click: the equipment form on the robot.
  void SelectSlot(int index);

  ui::Image* Slot(int index) const { return images_[static_cast<std::size_t>(index)]; }       // 1..15
  ui::Panel* Standby(int index) const { return panels_[static_cast<std::size_t>(index)]; }    // 1..15

  ui::Image* Image1 = nullptr;
  ui::Image* Image2 = nullptr;
  ui::Image* Image3 = nullptr;
  ui::Image* Image4 = nullptr;
  ui::Image* Image5 = nullptr;
  ui::Image* Image6 = nullptr;
  ui::Image* Image7 = nullptr;
  ui::Image* Image8 = nullptr;
  ui::Image* Image9 = nullptr;
  ui::Image* Image10 = nullptr;
  ui::Image* Image11 = nullptr;
  ui::Image* Image12 = nullptr;
  ui::Image* Image13 = nullptr;
  ui::Image* Image14 = nullptr;
  ui::Image* Image15 = nullptr;
  ui::Panel* Panel2 = nullptr;
  ui::Panel* Panel3 = nullptr;
  ui::Panel* Panel4 = nullptr;
  ui::Panel* Panel5 = nullptr;
  ui::Panel* Panel6 = nullptr;
  ui::Panel* Panel7 = nullptr;
  ui::Panel* Panel8 = nullptr;
  ui::Panel* Panel9 = nullptr;
  ui::Panel* Panel10 = nullptr;
  ui::Panel* Panel11 = nullptr;
  ui::Panel* Panel12 = nullptr;
  ui::Panel* Panel13 = nullptr;
  ui::Panel* Panel14 = nullptr;
  ui::Panel* Panel15 = nullptr;
  ui::Panel* Panel16 = nullptr;
  ui::Label* Label7 = nullptr;     // "未装備アイテム"
  ui::Memo* Memo7 = nullptr;
  ui::Panel* Panel17 = nullptr;    // "バトルの準備"
  ui::Button* Button1 = nullptr;   // "出る"

 private:
  void FormShow();
  void FormClose(ui::CloseAction& action);

  std::array<ui::Image*, kGarageSlots + 1> images_{};
  std::array<ui::Panel*, kGarageSlots + 1> panels_{};
};

// The garage while it is open, else nullptr.
extern Tgarege2* garege2;

// The hub's holder of the garage.
class Tfm_garege : public OfficeHooks {
 public:
  explicit Tfm_garege(Tsmenu& hub);
  ~Tfm_garege() override;

  // Focuses the open garage, or makes it (owner the hub) and shows it.
  void Show();
  // 0: the settings remember whether the garage is open; 1: it opens again if it was.
  void Open(int mode);

  // OfficeHooks
  ui::Form* Window(OfficeWindow w) override;
  void OpenGarage() override;
  void RefreshGarage() override;
  void RefreshGarageAll() override;
  void RefreshItemLists() override;
  void KeepOpenState(int mode) override;

 private:
  Tsmenu& hub_;
  ScopedOfficeHooks registered_;
};
