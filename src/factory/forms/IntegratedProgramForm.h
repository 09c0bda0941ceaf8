// The integrated programs on the floor: Tmemchng, the form "統合プログラム" where the player
// fills the five programs, names the floor's five buttons and keeps the caption candidates;
// and TIntegratedPrograms, the floor's side of them (the table the floor owns, the form it
// makes at every opening), which the floor's panels reach through IntegratedProgramsLink.
//
// The form's rows are the floor's robots by their floor index (0..5), its memory panels
// their memories 0..4: a memory panel's tag is 10 x robot + memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/GameState.h"
#include "factory/IntegratedPrograms.h"
#include "factory/forms/FloorPanels.h"
#include "ui/Form.h"

namespace ui {
class Button;
class Control;
class ComboBox;
class Label;
class ListBox;
class MenuItem;
class Panel;
class PopupMenu;
class RadioButton;
class StringGrid;
}  // namespace ui

class TFloorPanels;
class Tkorvat;

namespace integrated_form {
inline constexpr int kRowHeight = 16;  // a grid row; with its line 17 pixels
inline constexpr int kRowPitch = kRowHeight + 1;
inline constexpr int kParkColumn = 5;  // the sixth column belongs to no program
inline constexpr int kMemoryPanelPitch = 14;
// The confirmations stand at the form's left, this far below its top.
inline constexpr int kCaptionAskTop = 60;
inline constexpr int kDefaultsAskTop = 100;
}  // namespace integrated_form

class Tmemchng : public ui::Form {
 public:
  Tmemchng(Tkorvat& floor, TFloorPanels& panels);
  ~Tmemchng() override;
  std::string ClassName() const override { return "Tmemchng"; }

  // The floor's table, wherever it is now (none after it was dropped).
  void Attach(std::unique_ptr<Tmem_ch>& table) { table_ = &table; }
  // Rows for the floor's robots, every program shown, program 1 selected, the floor's
  // selected robot selected.
  void Refresh();
  void ShowProgram(int program);
  void UpdateProgramButton(int program, bool force);
  // Robot n's memory row: its active memory marked.
  void UpdateBlock(int robot);
  void SyncRobot();
  // Button a (on the floor and here) shows the text; the settings keep it (at most two bytes).
  void SetButtonCaption(int program, const std::string& text);
  void SetEditing(bool working);
  int SelectedProgram() const { return selected_; }
  int CandidateIndex() const { return candidate_; }

  ui::Label* Label2 = nullptr;  // ロボット一覧
  ui::ListBox* ListBox1 = nullptr;
  Ranged<ui::Panel*, 1, 6> colpnl{};
  ui::Panel* Panel2 = nullptr;  // the program buttons and their selection marks
  Ranged<ui::Panel*, 1, 5> cbpanel{};
  Ranged<ui::Button*, 1, 5> memcbtn{};
  ui::StringGrid* StringGrid1 = nullptr;
  ui::Label* Label3 = nullptr;  // 現在使用    メモリ
  Ranged<ui::Panel*, 1, 6> membkpnl{};
  Ranged<ui::Panel*, 1, 30> mempnl{};  // robot r (1..6), memory m (1..5): [5 (r - 1) + m]
  Ranged<ui::Label*, 1, 6> membklab{};
  ui::Label* Label4 = nullptr;  // 製本機 回転速度
  ui::StringGrid* StringGrid2 = nullptr;
  ui::Label* Label1 = nullptr;
  ui::ComboBox* ComboBox1 = nullptr;
  ui::Button* Button2 = nullptr;
  ui::Button* Button3 = nullptr;
  ui::Button* Button4 = nullptr;
  ui::Panel* Panel10 = nullptr;
  ui::Button* Button1 = nullptr;
  ui::Label* Label5 = nullptr;  // the hint
  ui::RadioButton* RadioButton1 = nullptr;
  ui::PopupMenu* PopupMenu1 = nullptr;
  ui::MenuItem* N1 = nullptr;
  ui::MenuItem* N2 = nullptr;

  ui::Panel* MemoryPanel(int robot, int memory) const { return mempnl[5 * robot + memory + 1]; }

 private:
  Tmem_ch* Table() const { return table_ ? table_->get() : nullptr; }
  int Robots() const;
  void Wire();
  void GridMouseDown(ui::StringGrid& grid, ui::MouseButton button, int x, int y);
  void ClearDraggedCell();
  void SelectProgram(int program);
  void NextProgram();
  void ShowSpeedReading();
  void ChangeCaption();
  void RestoreCaptions();
  void RestoreCandidates();
  void EditCandidate();
  void Sink();

  Tkorvat& floor_;
  TFloorPanels& panels_;
  std::unique_ptr<Tmem_ch>* table_ = nullptr;
  int clickCol_ = -1;
  int clickRow_ = -1;
  int clickGrid_ = 0;  // the grid's tag: 1 programs, 2 speeds
  int selected_ = 1;
  int candidate_ = 0;
  int designedHeight_ = 0;
  std::vector<std::pair<ui::Control*, int>> lower_;
  bool locked_ = false;
};

// The floor's integrated programs: the table kept from one working day to the next, and the
// form made anew at each opening.
class TIntegratedPrograms : public IntegratedProgramsLink, public MemorySwitchFloor {
 public:
  TIntegratedPrograms(Tkorvat& floor, TFloorPanels& panels);
  ~TIntegratedPrograms() override;

  Tmem_ch* Table() { return table_.get(); }
  Tmemchng* Form() { return form_; }

  // IntegratedProgramsLink.
  bool HasTable() override { return table_ != nullptr; }
  void CreateTable(bool withDefaults) override;
  void DropTable() override { table_.reset(); }
  bool IsSet(int program) override { return table_ && table_->IsSet(program); }
  void ResetProgram(int program) override;
  void LoadFrom(const TProgramBlock& block) override;
  int Apply(int program, bool setSpeed) override;
  void OpenForm() override;
  void FreeForm() override;
  void ShowForm() override;
  void HideForm() override;
  bool FormVisible() override;
  void SetButtonCaption(int program, const std::string& text) override;
  void Refresh() override;
  void UpdateBlock(int robot) override;
  void SyncRobot() override;
  void SetEditing(bool working) override;
  void WindowPlace(std::int32_t& left, std::int32_t& top) override;
  void MoveWindow(std::int32_t left, std::int32_t top) override;

  // MemorySwitchFloor.
  int RobotCount() override;
  TPatDt* Robot(int index) override;
  int SpeedPosition() override;
  void SetSpeedByProgram(int position) override;

 private:
  Tkorvat& floor_;
  TFloorPanels& panels_;
  std::unique_ptr<Tmem_ch> table_;
  Tmemchng* form_ = nullptr;
  bool editing_ = true;
};
