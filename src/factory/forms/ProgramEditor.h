// Tgopoint "行動プログラム": the tool window that edits the floor's selected robot's five
// memories live while the floor is in program mode. It keeps no program of its own: every
// operation acts on the robot at once (the rules in TProgramEditing) and is mirrored on the
// floor's memory, step and AI panels.
//
// Keys, at the editor and at the floor in program mode: 1..5 switch the robot to that memory,
// Left / Right show the previous / next memory's tab, Enter runs the shown memory (or, when
// it runs already, starts or stops the robot).
#pragma once

#include <cstdint>
#include <string>

#include "factory/ProgramEditing.h"
#include "factory/forms/FloorPanels.h"
#include "ui/Form.h"

class Tkorvat;
namespace ui {
class Button;
class CheckBox;
class CheckListBox;
class ComboBox;
class Image;
class Label;
class ListBox;
class Panel;
class Splitter;
class TabControl;
}  // namespace ui

class Tgopoint : public ui::Form, public ProgramEditorLink {
 public:
  Tgopoint(Tkorvat& floor, TFloorPanels& panels);
  ~Tgopoint() override;
  std::string ClassName() const override { return "Tgopoint"; }

  // The work places of the order being worked, by its fold count.
  void FillPlaceLists(int folds);
  // A place added to the shown memory (from the lists or the floor).
  void AddPlace(std::uint8_t place);
  // The last custom step or the given AI place (0: the last) removed.
  void DeleteStep(std::uint8_t place);
  // A key the player pressed at the editor or the floor in program mode; whether it was used.
  bool HandleKey(std::uint16_t key);
  const TProgramEditing& Editing() const { return editing_; }

  // ProgramEditorLink.
  void RefreshRobot() override;
  void SelectMemoryTab(int memory) override;
  void SwitchMemory(int memory) override;
  void ActivateTab() override;
  void ToggleAutoRun(int from, int robot) override;
  void ResetAfterClear(bool all) override;
  void DeleteOne() override;
  void ClearAll() override;
  bool DeleteEnabled() override { return !editing_.Locked(); }
  void ChooseStartStep(int line) override;
  void ChooseAiLine(int line) override;
  void ClickModePanel(int mode) override;
  void ShowTab(int memory) override;
  int TabIndex() override { return shown_; }
  void SetWaitLine(int line, bool on) override;
  void SetEndActionLine(int line, const std::string& text) override;
  void SetEditing(bool working) override;
  void TellPlace(int place, bool programMode, bool leftClick, bool rightClick) override;
  void Show() override;
  void Close() override { Hide(); }
  bool Visible() override;
  bool Exists() override { return true; }
  void WindowPlace(std::int32_t& left, std::int32_t& top) override;
  void MoveWindow(std::int32_t left, std::int32_t top) override;

  ui::Image* Image1 = nullptr;
  ui::Image* Image2 = nullptr;
  ui::Panel* Panel2 = nullptr;
  ui::CheckBox* CheckBox1 = nullptr;
  ui::Button* Button6 = nullptr;
  ui::Button* Button7 = nullptr;
  Ranged<ui::Panel*, 0, 4> submempnl{};
  Ranged<ui::Label*, 0, 4> membklabl{};
  ui::TabControl* TabControl1 = nullptr;
  ui::Panel* autopanel0 = nullptr;
  ui::Panel* autopanel1 = nullptr;
  ui::Label* autotplabel0 = nullptr;
  ui::Label* autotplabel1 = nullptr;
  ui::Panel* listpanel0 = nullptr;
  ui::ListBox* ListBox4 = nullptr;
  ui::Panel* listpanel1 = nullptr;
  ui::ListBox* ListBox3 = nullptr;
  ui::CheckListBox* CheckListBox1 = nullptr;
  ui::ComboBox* ComboBox1 = nullptr;
  ui::ComboBox* ComboBox2 = nullptr;
  ui::Panel* placepanel = nullptr;
  ui::ListBox* ListBox1 = nullptr;
  ui::Splitter* Splitter1 = nullptr;
  ui::ListBox* ListBox2 = nullptr;
  ui::Button* Button2 = nullptr;
  ui::Button* Button3 = nullptr;
  ui::Button* Button4 = nullptr;

 private:
  void Wire();
  TPatDt* Robot();
  int RobotCount();
  // Every list and mark of the shown memory from the robot, and the floor's panels after it.
  void FillMemoryLists();
  void ShowMode(int mode);
  void ShowEndAction();
  void UpdateAutoRunBox();
  void PaintMemoryPanels();
  void RefreshTabMarks();
  void Mirror(const EditOutcome& done);
  // The robot's status on the editor and on the floor's program-mode bar.
  void ShowStatus(const TPatDt& r);
  void PlaceListWidths();

  Tkorvat& floor_;
  TFloorPanels& panels_;
  TProgramEditing editing_;
  int shown_ = 0;
  int folds_ = 0;
  int lastStepLine_ = -1;
  bool filling_ = false;
  bool placed_ = false;
};
