// Tkorvat, the factory floor form: it owns the floor's pictures (the object and parts sheets,
// the tile, parts, robot and pallet lists, the background and the frame), the place tags, the
// draw lists and the painter; it shows the frame's floor rectangle on its canvas, turns mouse
// positions into places and robots, and is the view of the machine line and the floor the
// robots report their marks to.
//
// The panels and controls around the picture are made with the form (FloorPanels.h), and so is
// its working day (FloorDay.h), which answers the floor's FloorDay calls.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "factory/DrawLists.h"
#include "factory/FloorHooks.h"
#include "factory/FloorLineView.h"
#include "factory/FloorPicture.h"
#include "factory/PlaceTags.h"
#include "factory/forms/FloorControls.h"
#include "ui/Form.h"

class TFloorPanels;
class TFloorDayRun;
class TGareg_Rb;
class TPatDt;
namespace ui {
class Label;
class Panel;
}  // namespace ui

// What the floor asks of its panels and controls: the program mode and its editor, the robot
// selection, the settings menu, the column labels and the lots panel, the integrated-program
// buttons. The neutral stand-in: program mode off, nothing ticked, no button enabled.
class FloorPanels : public FloorLabels {
 public:
  virtual bool ProgramMode() = 0;
  virtual void SetProgramMode(bool on) = 0;
  // The menu item "マウス移動で作業場所名表示" is ticked.
  virtual bool PlaceNamesTicked() = 0;
  // The selected robot changed (its list entry, the editor and the memory switch follow).
  virtual void RobotSelected(int robot) = 0;
  // The program editor is told the place under the mouse.
  virtual void TellEditorPlace(int place, bool programMode, bool leftClick, bool rightClick) = 0;
  virtual bool ProgramButtonEnabled(int program) = 0;
  virtual void RefreshRobotProgram(int robot, int memory) = 0;
};

class NeutralFloorPanels : public FloorPanels {
 public:
  void CountLoadedBundle(std::uint8_t) override {}
  void ShowRemaining(std::uint8_t, std::int32_t, std::int32_t) override {}
  void ShowLots(std::int32_t) override {}
  bool ProgramMode() override { return false; }
  void SetProgramMode(bool) override {}
  bool PlaceNamesTicked() override { return false; }
  void RobotSelected(int) override {}
  void TellEditorPlace(int, bool, bool, bool) override {}
  bool ProgramButtonEnabled(int) override { return false; }
  void RefreshRobotProgram(int, int) override {}
};

// What the floor asks of its day loop: the untouched-day state. The neutral stand-in: the
// untouched state already dropped. (Integrated programs are applied by the floor's panels.)
class FloorDay {
 public:
  virtual ~FloorDay() = default;
  virtual void DropNoTouch(bool flag) = 0;
  virtual bool NoTouchShown() = 0;
};

class NeutralFloorDay : public FloorDay {
 public:
  void DropNoTouch(bool) override {}
  bool NoTouchShown() override { return false; }
};

namespace floor_form {
inline constexpr int kWidth = 630;
inline constexpr int kHeight = 482;
// Under the menu bar.
inline constexpr int kClientHeight = 462;
inline constexpr int kPauseTop = 160;
}  // namespace floor_form

// The controls around the picture are TFloorControls, made and run by TFloorPanels.
class Tkorvat : public ui::Form, public TFloorLineView, public FloorHooks, public TFloorControls {
 public:
  explicit Tkorvat(ui::Component* owner = nullptr);
  ~Tkorvat() override;
  std::string ClassName() const override { return "Tkorvat"; }

  void AttachPanels(FloorPanels& panels);
  void AttachDay(FloorDay& day) { day_ = &day; }

  // Whether the pictures were loaded (not after a data error).
  bool HasPictures() const { return art_.loaded; }

  // The working day's places and background: fold k on the gathering machine FoldMachine[k]
  // of the order's binding kind, machines, holders from the game state; the pallet pictures
  // from the bundles on hand.
  void BindPlaceTags(int folds, const std::array<std::uint8_t, 8>& columns);
  void PaintFloor(bool line, const FloorScene& scene);
  void BuildPalletImages(int folds, const std::array<std::int32_t, 9>& bundlesOnHand);

  // One drawn tick: the frame composed from the lists, and shown on the form when `show`;
  // then the lists restored and emptied and the click flags cleared.
  void ComposeFrame(const std::array<bool, 9>& waitingShown, bool show);
  void EndTick();
  // The frame's floor rectangle onto the form.
  void ShowFrame();
  // The wallpaper colour choice i of the object sheet (the hub and the trial screen).
  ui::TColor PaletteColor(int i) const { return painter_->PaletteColor(i); }
  // A robot's 42 x 19 item icon (the program editor and the hub).
  void DrawStepIcon(const std::array<std::uint8_t, 4>& state, int kind, ui::Bitmap& image) const {
    painter_->DrawStepIcon(state, kind, image);
  }
  // The lots panel shows the lots left.
  void ShowLots(std::int32_t lotsLeft) { panels_->ShowLots(lotsLeft); }

  // Hit tests by the selected robot's kind; a robot's hit is 100 + its floor index.
  int HitPlace(int kind) const { return tags_.HitPlace(kind, MouseX, MouseY); }
  // A place (1..99): its marks, its name label in program mode, and the editor is told. A
  // robot (100 + n): its hover marks; a left click selects it, a right click too and switches
  // program mode on. The click flags are cleared.
  void HoverOrClick(int hit, const TPatDt* robot = nullptr);
  void ShowPlaceName(const Txz_ki& tag);
  void SelectRobot(int robot);

  // FloorHooks.
  bool ProgramButtonEnabled(int program) override;
  void ApplyIntegratedProgram(int program, bool setSpeed) override;
  void RefreshRobotProgram(int robot, int memory) override;
  void DropNoTouch(bool flag) override;
  bool NoTouchShown() override;
  bool IsSelectedRobot(int robot) override { return robot == SelectedRobot; }
  void ShowMarks(const RobotMarks& marks) override { Marks = marks; }

  // The panels and controls around the picture, made with the form.
  TFloorPanels& Panels() { return *controls_; }
  // --- The working day (forms/FloorDay.h): the order, line and robots of the day, its loop
  // thread, clock, breaks, pause, status messages and end. The floor's own hooks for the
  // untouched state go to it.
  TFloorDayRun& Day() { return *dayRun_; }
  // --- end of the working day's block

  TFloorArt& Art() { return art_; }
  const TPlaceTags& Tags() const { return tags_; }
  TDrawLists& Lists() { return *lists_; }
  TFloorPainter& Painter() { return *painter_; }
  ui::Panel* PlaceNamePanel() const { return sgnamepnl; }
  ui::Panel* PausePanel() const { return pausePanel; }

  // The sprites tasks move: the finished bundle, one bundle per fold, the stack-up pallet,
  // one pallet per pallet place 21..28.
  TSpriteRec FinishedBundle;
  std::array<TSpriteRec, 9> FoldBundles;  // [1..8]
  TSpriteRec StackSprite;
  std::array<TSpriteRec, 9> PalletSprites;  // [1..8] for places 21..28

  std::int32_t MouseX = -1;
  std::int32_t MouseY = -1;
  // Whether this tick's hover showed the place-name label.
  bool NamePanelShown = false;
  bool LeftClick = false;
  bool RightClick = false;
  int SelectedRobot = 0;
  RobotMarks Marks;

 private:
  void FormCreate();

  TFloorArt art_;
  TPlaceTags tags_;
  std::unique_ptr<TDrawLists> lists_;
  std::unique_ptr<TFloorPainter> painter_;
  std::unique_ptr<TGareg_Rb> compositor_;
  ui::Bitmap maskImage_;
  FloorPanels* panels_;
  FloorDay* day_;
  std::unique_ptr<TFloorDayRun> dayRun_;  // the working day
  ui::Panel* sgnamepnl = nullptr;
  ui::Label* Label7 = nullptr;
  ui::Panel* pausePanel = nullptr;
  std::unique_ptr<TFloorPanels> controls_;
};

// The floor, made at start-up after the title.
extern Tkorvat* korvat;
