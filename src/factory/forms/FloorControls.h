// The controls of the factory floor around its picture, as the floor form carries them: the
// robot list, the program-mode banner and bar, the step and AI panels, the memory panels, the
// integrated-program buttons, the machine and game speed bars with the one-touch presets, the
// sheet data of each gathering column, the order information, the pace meter, the menu and
// the focus sink. Tkorvat holds them through this base; BuildFloorControls makes them from
// the table in FloorControls.cpp, and TFloorPanels (FloorPanels.h) gives them their handlers.
#pragma once

#include "core/GameState.h"

namespace ui {
class Button;
class CheckBox;
class Form;
class GroupBox;
class Image;
class Label;
class MainMenu;
class MenuItem;
class Panel;
class RadioButton;
class ScrollBar;
}  // namespace ui

struct TFloorControls {
  // Over the floor.
  ui::Panel* Panel2 = nullptr;  // 作業中 / 休憩中
  ui::Panel* ClockPanel = nullptr;    // the floor clock
  ui::Panel* NoTouchPanel = nullptr;  // "No Touch" while the day is untouched
  ui::Panel* Panel5 = nullptr;  // the program-mode banner
  ui::Panel* Panel6 = nullptr;
  ui::Panel* Panel7 = nullptr;
  ui::Panel* Panel4 = nullptr;   // the memory-switch message
  ui::Panel* Panel23 = nullptr;  // the pet-absent message
  Ranged<ui::Panel*, 1, 8> mempnl{};
  Ranged<ui::Panel*, 1, 8> mnmpnl{};
  Ranged<ui::CheckBox*, 1, 8> memchkbx{};
  Ranged<ui::Panel*, 1, 10> aimempnl{};

  // The program-mode bar.
  ui::Panel* chuoupnl = nullptr;
  ui::CheckBox* CheckBox1 = nullptr;
  ui::Label* Label10 = nullptr;
  ui::Panel* Panel26 = nullptr;
  ui::Panel* atpanel0 = nullptr;
  ui::Panel* atpanel1 = nullptr;
  ui::Button* Button1 = nullptr;
  ui::Button* Button2 = nullptr;
  ui::Label* Label8 = nullptr;
  ui::Panel* Panel14 = nullptr;

  // The base panel.
  ui::Panel* basepnl = nullptr;
  ui::GroupBox* GroupBox8 = nullptr;
  Ranged<ui::Image*, 0, 5> rbimag{};
  Ranged<ui::CheckBox*, 0, 5> rbchkbox{};
  ui::GroupBox* GroupBox4 = nullptr;
  Ranged<ui::Panel*, 0, 4> submempnl{};
  Ranged<ui::Panel*, 0, 4> memblab{};
  ui::GroupBox* GroupBox6 = nullptr;
  Ranged<ui::Button*, 1, 5> memchbtn{};
  ui::Button* Button3 = nullptr;
  ui::Panel* Panel15 = nullptr;
  ui::Panel* Panel12 = nullptr;
  ui::GroupBox* GroupBox5 = nullptr;
  ui::Label* Label4 = nullptr;
  ui::Image* Image2 = nullptr;
  ui::Label* Label6 = nullptr;
  ui::Label* Label9 = nullptr;
  ui::GroupBox* GroupBox2 = nullptr;
  ui::Label* Label2 = nullptr;
  ui::ScrollBar* ScrollBar1 = nullptr;
  ui::Label* Label3 = nullptr;
  ui::Panel* Panel18 = nullptr;
  Ranged<ui::Button*, 1, 4> ajstbtn{};
  ui::Label* sktlabel = nullptr;
  ui::GroupBox* GroupBox3 = nullptr;
  ui::Label* Label1 = nullptr;
  ui::ScrollBar* ScrollBar2 = nullptr;
  ui::Label* Label5 = nullptr;
  ui::GroupBox* GroupBox1 = nullptr;
  ui::Panel* Panel8 = nullptr;
  Ranged<ui::Label*, 1, 8> atlabl{};
  Ranged<ui::Label*, 1, 8> kslabl{};
  Ranged<ui::Label*, 1, 8> tblabl{};
  Ranged<ui::Label*, 1, 8> pslabl{};
  ui::Panel* Panel16 = nullptr;
  ui::Label* Label14 = nullptr;
  ui::Panel* Panel19 = nullptr;
  ui::Label* Label17 = nullptr;
  ui::Panel* Panel20 = nullptr;
  ui::Label* Label15 = nullptr;
  ui::Panel* Panel21 = nullptr;
  ui::Panel* Panel9 = nullptr;
  ui::Panel* Panel11 = nullptr;
  ui::Label* Label16 = nullptr;
  ui::Panel* Panel22 = nullptr;
  ui::RadioButton* RadioButton1 = nullptr;  // the focus sink

  // The menu.
  ui::MainMenu* MainMenu1 = nullptr;
  ui::MenuItem* system1 = nullptr;
  ui::MenuItem* N9 = nullptr;
  ui::MenuItem* N20 = nullptr;
  ui::MenuItem* N12 = nullptr;
  ui::MenuItem* N2 = nullptr;
  ui::MenuItem* N8 = nullptr;
  ui::MenuItem* N5 = nullptr;
  ui::MenuItem* N7 = nullptr;
  ui::MenuItem* N13 = nullptr;
  ui::MenuItem* N3 = nullptr;
  ui::MenuItem* N4 = nullptr;
  ui::MenuItem* N11 = nullptr;
  ui::MenuItem* N6 = nullptr;
  ui::MenuItem* N15 = nullptr;
  ui::MenuItem* N16 = nullptr;
  ui::MenuItem* N17 = nullptr;
  ui::MenuItem* N21 = nullptr;
  ui::MenuItem* N14 = nullptr;
  ui::MenuItem* N19 = nullptr;
  ui::MenuItem* N18 = nullptr;
  ui::MenuItem* Help1 = nullptr;

  virtual ~TFloorControls() = default;
};

// Makes the floor's controls on the floor form (once; the form must be a Tkorvat).
void BuildFloorControls(ui::Form& floor);
