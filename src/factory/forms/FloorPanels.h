// TFloorPanels: the floor's panels and controls at work. It builds the controls of
// FloorControls.h on the floor form, gives every one its handler and answers the floor's calls
// (FloorPanels): the robot list and the selection, program mode with its banner, bar and step
// panels, the edit lock of a break, the machine speed with its one-touch presets and the
// required pace, the game speed labels, the integrated-program buttons and their table, the
// memory panels, the sheet data of each gathering column, the order information, the pace
// meter, the options, clearing memories, the Shift key and the focus sink, and the places of
// the two tool windows.
//
// It reaches three neighbours through narrow links: the working day (FloorDayLink) and the
// program editor (ProgramEditorLink), each with a neutral stand-in until the real one is put
// in place, and the integrated programs with their form (IntegratedProgramsLink), which it
// makes itself (IntegratedProgramForm.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "factory/FloorPanelRules.h"
#include "core/OfficeHooks.h"
#include "factory/RobotProgram.h"
#include "factory/StepPanels.h"
#include "factory/forms/Floor.h"

class TIntegratedPrograms;
class Tal_sg;
class TPatDt;
class Tgopoint;
class Tsg_chu;

// The commands of the floor's menu and panels that the working day carries out.
enum class DayCommand { Pause, SkipBreak, Restart, ProgramWindow, Rearrange, Help, Pet };

// What the panels ask of the working day. The day owns the line, the robots and the worked
// order; the loop's state is 0 while it runs (anything else: stopped or asked to stop).
class FloorDayLink {
 public:
  virtual ~FloorDayLink() = default;
  virtual int LoopState() = 0;
  // A running loop is asked to pause (0 -> 1); anything else stays.
  virtual void RequestPause() = 0;
  virtual void Command(DayCommand command) = 0;
  // The status dialog asks whether to start the day again.
  virtual bool IsAskingBack() = 0;
  // The recommended machine pace of the opening.
  virtual std::int32_t MachinePace() = 0;
  virtual void DropNoTouch(bool flag) = 0;
  // Program mode went on or off: the status dialog steps aside or comes back.
  virtual void ProgramModeChanged(bool on) = 0;
  // The game speed bar moved.
  virtual void GameSpeedChanged(int position) = 0;
  virtual int RobotCount() = 0;
  virtual TPatDt* Robot(int index) = 0;
  virtual Tal_sg* Line() = 0;
  virtual const Tsg_chu* Order() = 0;
  // The order's fold worked on gathering machine c (1..8), 0 none.
  virtual int FoldOnMachine(int column) = 0;
  virtual std::int32_t LotsRemaining() = 0;
  virtual std::uint8_t ClockHour() = 0;
  virtual std::uint8_t ClockMinute() = 0;
  virtual std::int32_t TickTotal() = 0;
  // The pet has already been called today (its result is not 0).
  virtual bool PetUsed() = 0;
  // The machine settings shown modally, and after them the places, the line and the floor's
  // picture made anew for the machines as they are now.
  virtual void ShowMachineSettings() = 0;
  virtual void RebuildLine() = 0;
};

// What the panels ask of the program editor.
class ProgramEditorLink {
 public:
  virtual ~ProgramEditorLink() = default;
  virtual void RefreshRobot() = 0;
  virtual void SelectMemoryTab(int memory) = 0;
  // The selected robot runs memory m.
  virtual void SwitchMemory(int memory) = 0;
  // The selected robot runs the memory shown.
  virtual void ActivateTab() = 0;
  // from 0: the bar's box, 1: a robot list box.
  virtual void ToggleAutoRun(int from, int robot) = 0;
  virtual void ResetAfterClear(bool all) = 0;
  virtual void DeleteOne() = 0;
  virtual void ClearAll() = 0;
  // Its "１つ削除" button takes input (not during a break).
  virtual bool DeleteEnabled() = 0;
  virtual void ChooseStartStep(int line) = 0;
  virtual void ChooseAiLine(int line) = 0;
  // Its mode panel of the given mode (0 AI, 1 custom) is clicked.
  virtual void ClickModePanel(int mode) = 0;
  // Its tab := m, with the tab change's handling (the memory shown, the robot not switched).
  virtual void ShowTab(int memory) = 0;
  virtual int TabIndex() = 0;
  virtual void SetWaitLine(int line, bool on) = 0;
  virtual void SetEndActionLine(int line, const std::string& text) = 0;
  virtual void SetEditing(bool working) = 0;
  virtual void TellPlace(int place, bool programMode, bool leftClick, bool rightClick) = 0;
  virtual void Show() = 0;
  virtual void Close() = 0;
  virtual bool Visible() = 0;
  virtual bool Exists() = 0;
  virtual void WindowPlace(std::int32_t& left, std::int32_t& top) = 0;
  virtual void MoveWindow(std::int32_t left, std::int32_t top) = 0;
};

// What the panels ask of the integrated programs (the table and its form).
class IntegratedProgramsLink {
 public:
  virtual ~IntegratedProgramsLink() = default;
  virtual bool HasTable() = 0;
  virtual void CreateTable(bool withDefaults) = 0;
  virtual void DropTable() = 0;
  virtual bool IsSet(int program) = 0;
  virtual void ResetProgram(int program) = 0;
  virtual void LoadFrom(const TProgramBlock& block) = 0;
  // -1 the program sets no speed, 0 the bar did not move, 1 it moved down, 2 up.
  virtual int Apply(int program, bool setSpeed) = 0;
  virtual void OpenForm() = 0;
  virtual void FreeForm() = 0;
  virtual void ShowForm() = 0;
  virtual void HideForm() = 0;
  virtual bool FormVisible() = 0;
  virtual void SetButtonCaption(int program, const std::string& text) = 0;
  virtual void Refresh() = 0;
  virtual void UpdateBlock(int robot) = 0;
  virtual void SyncRobot() = 0;
  virtual void SetEditing(bool working) = 0;
  virtual void WindowPlace(std::int32_t& left, std::int32_t& top) = 0;
  virtual void MoveWindow(std::int32_t left, std::int32_t top) = 0;
};

class TFloorPanels : public FloorPanels {
 public:
  // Builds the controls on the floor and attaches itself to it, with the program editor. The
  // links stay neutral until the day and the integrated programs attach themselves.
  explicit TFloorPanels(Tkorvat& floor);
  ~TFloorPanels() override;

  void AttachDay(FloorDayLink& day) { day_ = &day; }
  // Back to the neutral day (the day is over and gone).
  void DetachDay();
  void AttachEditor(ProgramEditorLink& editor) { editor_ = &editor; }
  void AttachPrograms(IntegratedProgramsLink& programs) { programs_ = &programs; }
  FloorDayLink& Day() { return *day_; }
  // The floor's own integrated programs and their form (attached from the start).
  TIntegratedPrograms& Programs() { return *ownPrograms_; }

  // FloorPanels.
  void CountLoadedBundle(std::uint8_t column) override;
  void ShowRemaining(std::uint8_t column, std::int32_t bundles, std::int32_t pallets) override;
  void ShowLots(std::int32_t lotsLeft) override;
  bool ProgramMode() override { return programMode_; }
  void SetProgramMode(bool on) override;
  bool PlaceNamesTicked() override;
  void RobotSelected(int robot) override;
  void TellEditorPlace(int place, bool programMode, bool leftClick, bool rightClick) override;
  bool ProgramButtonEnabled(int program) override;
  void RefreshRobotProgram(int robot, int memory) override;

  // The robot list.
  void ShowRobots();
  void DrawIcon(int entry);
  void DrawSelectedRobot(int entry);
  void UpdateRobotChecks();
  // The tick's blink in program mode, while the floor is stopped (now: the tick count).
  void Blink(std::uint32_t now);

  void SetEditMode(bool working);
  bool EditLocked() const { return editLocked_; }

  // What the working day shows and reads on the panels.
  // The pause panel's companion: "スタート" while paused, "ポーズ" while running.
  void ShowCompanion(const std::string& caption);
  int GameSpeed() const;
  void SetGameSpeed(int position);
  void SetMachineSpeed(int pace);
  void ShowBreak(bool onBreak) { SetEditMode(!onBreak); }
  void PlacePaceMeter() { UpdatePaceMeter(); }
  void MovePaceMeter() { UpdatePaceMeter(); }
  void ShowSkipBreak(bool enabled);
  // The program editor and the integrated-program form closed.
  void CloseProgramWindows();

  // Machine speed.
  void SetRatePreset(int k, std::int32_t value);
  void ClearRatePresets();
  std::int32_t RatePreset(int k) const { return presets_.Value(k); }
  bool PresetsEmpty() const { return presets_.AllEmpty(); }

  // Integrated programs.
  void SetupMemorySwitch(bool create);
  void LoadMemorySwitch(const TProgramBlock& block);
  void SwitchMemory(int program, bool setSpeed);
  void RefreshRobotMemory(int robot);
  void SetMemoryCaption(int program, const std::string& text);
  // The tick shows the switch message until its time is past.
  void ShowSwitchMessage(std::uint32_t now);
  std::uint32_t SwitchMessageUntil = 0;

  // Program-mode bar.
  void ShowAutoMode(int mode);
  void ShowMemoryKind();

  // The status dialog's "製本機": the machine settings, then the line and its sheet data anew
  // at the bar's speed.
  void OpenMachineSettings();

  // The operator panel: "いない", "派遣員" ("いる" in a trial stage) or "奥さん".
  void ShowOperator();

  // Sheet data, order, pace.
  void ShowSheetData();
  void ShowOrderInfo();
  void UpdatePaceMeter();
  const panel_rules::SheetCounters& Counters(int column) const { return counters_[column]; }

  // Clearing memories: all five (N18) or the ones in use (N19).
  void ClearMemories(bool all);
  // 0 stores the two tool windows' places into the settings, 1 moves them back there.
  void SaveToolWindows(int mode);

  // A pallet pushed up at the column's station: one fewer to set.
  void CountPalletSet(std::uint8_t column);

  Tal_memp& StepPanels() { return steps_; }
  // The program editor the floor made with its panels.
  Tgopoint& Editor() { return *ownEditor_; }
  // The working day's robots, loop state (0 running) and worked order, as the editor reads them.
  int RobotCount() { return day_->RobotCount(); }
  int LoopState() { return day_->LoopState(); }
  const Tsg_chu* Order() { return day_->Order(); }
  // The floor's robot n (0..5), or nullptr.
  TPatDt* Robot(int index);
  // The selected robot's shown memory onto the floor's panels and the bar.
  void ShowShownMemory();
  // The step and AI panels onto the floor as Tal_memp has them.
  void SyncStepPanels();

 private:
  void Wire();
  void Sink();
  TPatDt* Selected();
  void ShowCounters(int column);
  void SetSpeedBar(int position);
  void ToggleOption(ui::MenuItem& item);

  // The office's side: ResetFactoryView (an order accepted, the robots recounted) drops the
  // memory switch; ClearPacePresets (no programs kept) clears the presets; ShowOperator shows
  // the operator on the floor too.
  class OfficeSide : public OfficeHooks {
   public:
    explicit OfficeSide(TFloorPanels& panels) : panels_(panels) {}
    void ResetFactoryView() override { panels_.SetupMemorySwitch(false); }
    void ClearPacePresets() override { panels_.ClearRatePresets(); }
    void ShowOperator() override { panels_.ShowOperator(); }

   private:
    TFloorPanels& panels_;
  };

  Tkorvat& floor_;
  OfficeSide office_{*this};
  ScopedOfficeHooks officeRegistration_{office_};
  FloorDayLink* day_;
  ProgramEditorLink* editor_;
  IntegratedProgramsLink* programs_;
  std::unique_ptr<TIntegratedPrograms> ownPrograms_;
  // Made with the panels; the floor owns it as its tool window.
  Tgopoint* ownEditor_ = nullptr;
  Tal_memp steps_;
  panel_rules::RatePresetRow presets_;
  Ranged<panel_rules::SheetCounters, 1, 8> counters_{};
  bool programMode_ = false;
  bool editLocked_ = false;
  bool blinkPhase_ = true;
  std::uint32_t blinkTime_ = 0;
  int prevSelected_ = 0;
};
