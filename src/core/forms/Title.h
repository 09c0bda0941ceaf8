// The title screen Topen, the program's main form: closing it ends the program.
//
// Two states: the title (client area 640 x 480 filled by the title picture, the five menu
// panels and the menu bar, enabled) and the backdrop (the whole screen, painted with the
// chosen wallpaper behind every other window, disabled) while a game or the trial mode runs.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/platform/Color.h"
#include "ui/Form.h"

namespace ui {
class Image;
class MainMenu;
class MenuItem;
class Panel;
}  // namespace ui

// The title picture's client area in the title state. The picture fills it exactly; the frame
// and the menu bar come on top of it.
inline constexpr int kTitleClientWidth = 640;
inline constexpr int kTitleClientHeight = 480;
// The menu panels stand over the calm left part of the picture, one below the other.
inline constexpr int kTitlePanelLeft = 20;
inline constexpr int kTitlePanelTop = 250;
inline constexpr int kTitlePanelStep = 26;
inline constexpr int kTitlePanelWidth = 120;
inline constexpr int kTitlePanelHeight = 23;
// The wallpaper tiles and their staggered grid.
inline constexpr int kTileWidth = 96;
inline constexpr int kTileHeight = 64;

// The cursors of the program's resources, installed as screen cursors 1..4.
inline constexpr std::array<const char*, 4> kCursorResources = {"NEWCURSOR", "DRAGCURSOR", "ROBODRAG", "ROBODRAG2"};

class Topen : public ui::Form {
 public:
  // Builds the form and runs its creation: hint timing, the data catalogue and the settings,
  // the size, the tiles' transparency, the cursors.
  explicit Topen(ui::Component* owner);
  ~Topen() override;
  std::string ClassName() const override { return "Topen"; }

  // Starts a business game: 0 a new one (the names typed are in GameState), 1..8 that slot.
  void StartBusiness(std::uint8_t slot);
  // Enters the trial mode.
  void StartTrial();
  // 1 opens the trial hub and its stage selection, 0 keeps the hub's place and closes both.
  // Closing (0) keeps the hub's place in the settings unless keepPlace is false.
  void OpenTrialForms(std::uint8_t open, bool keepPlace = true);

  // Title -> backdrop and back.
  void EnterBackdrop();
  void ReturnToTitle();
  // Paints Image2 the size of the screen: the colour, then the wallpaper's tile (Image4 for
  // wallpaper 4, Image3 otherwise) in a staggered grid.
  void PaintBackdrop(ui::TColor colour);

  // The panels by number, as the handlers find them ("panel" + n).
  ui::Panel* PanelAt(int n) const { return panels_[static_cast<std::size_t>(n)]; }

  ui::Image* Image1 = nullptr;  // the title picture
  ui::Image* Image2 = nullptr;  // the backdrop
  ui::Image* Image3 = nullptr;  // wallpaper tile for every wallpaper but 4
  ui::Image* Image4 = nullptr;  // wallpaper tile for wallpaper 4 (深緑)
  ui::Panel* Panel1 = nullptr;  // "プロローグ"
  ui::Panel* Panel2 = nullptr;  // "ロード"
  ui::Panel* Panel3 = nullptr;  // "ビジネスモード"
  ui::Panel* Panel4 = nullptr;  // "トライアルモード"
  ui::Panel* Panel5 = nullptr;  // "ゲーム終了"
  ui::MainMenu* MainMenu1 = nullptr;
  ui::MenuItem* N1 = nullptr;  // "ヘルプ"
  ui::MenuItem* N2 = nullptr;  // "遊び方"
  ui::MenuItem* N3 = nullptr;  // "バージョン情報"

 private:
  void BuildControls();
  void FormCreate();
  void PanelsAqua();
  void PrologueClick();
  void BusinessClick();
  void LoadClick();
  void HowToPlayClick();
  void AboutClick();

  std::array<ui::Panel*, 6> panels_{};  // [1..5]
};

// The title form, created first at start-up; nullptr once it is gone.
extern Topen* Open;

// A check point: when DataError is set, shows "ファイル読込エラーのため、コルバトを終了します。"
// and closes the title, which ends the program without writing the settings. Returns whether
// DataError was set.
bool EndOnDataError();
