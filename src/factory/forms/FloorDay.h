// The working day of the floor form: the order, the machine line and the robots handed over
// by the office, the loop thread that paces the ticks on the event loop, the tick itself, the
// pause and the speed, the status messages through Tjoho, and the end of the day: results,
// back to the office, or a restart from the opening time.
//
// What the day asks of the floor's panels (the clock panel, the pause companion, the speed
// bars, the pace meter, the "No Touch" panel) goes through DayPanels, and what it asks of the
// office and the later screens through FloorDayHooks; both have neutral stand-ins.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "factory/FloorDay.h"
#include "factory/Pet.h"
#include "factory/FloorWorkView.h"
#include "factory/forms/Floor.h"
#include "factory/forms/FloorPanels.h"
#include "ui/Thread.h"

class Tal_sg;
class TPatDt;
class Tsg_chu;
class Tkorvat;

// What the day shows on the floor's panels and reads from its bars.
class DayPanels {
 public:
  virtual ~DayPanels() = default;
  // The clock panel.
  virtual void ShowClock(int hour, int minute) = 0;
  // The pause panel's companion: "スタート" while paused, "ポーズ" while running.
  virtual void ShowCompanion(const std::string& caption) = 0;
  virtual void UpdateRobotChecks() = 0;
  // The game-speed bar (-20..60) and the machine-speed bar (1..20).
  virtual int GameSpeed() = 0;
  virtual void SetGameSpeed(int position) = 0;
  virtual void SetMachineSpeed(int pace) = 0;
  // A break: "休憩中" and "< 登録不可 >", the machine-speed bar and the editor disabled; or
  // "作業中" and "< 作業場所ｸﾘｯｸ >" again.
  virtual void ShowBreak(bool onBreak) = 0;
  virtual void PlacePaceMeter() = 0;
  virtual void MovePaceMeter() = 0;
  virtual void ShowNoTouch(bool shown) = 0;
  virtual void ShowSkipBreak(bool enabled) = 0;
  // The program and integrated-program windows closed.
  virtual void CloseProgramWindows() = 0;
};

// Neutral panels: a speed bar that keeps what it is given, nothing shown.
class NeutralDayPanels : public DayPanels {
 public:
  void ShowClock(int, int) override {}
  void ShowCompanion(const std::string&) override {}
  void UpdateRobotChecks() override {}
  int GameSpeed() override { return speed; }
  void SetGameSpeed(int position) override { speed = position; }
  void SetMachineSpeed(int) override {}
  void ShowBreak(bool) override {}
  void PlacePaceMeter() override {}
  void MovePaceMeter() override {}
  void ShowNoTouch(bool) override {}
  void ShowSkipBreak(bool) override {}
  void CloseProgramWindows() override {}
  int speed = day_rules::kSpeedAtOpening;
};

// What the end of the day asks of the office and of the trial mode.
class FloorDayHooks {
 public:
  virtual ~FloorDayHooks() = default;
  // The office: the day over without completion (0) or completed and paid (1).
  virtual void EndFactoryDay(int completed) = 0;
  // The office's windows restored and the office shown.
  virtual void ShowOffice() = 0;
  // The special allowance earned by this completion, "" for none.
  virtual std::string CheckBonus() = 0;
  virtual void DrawDailyCondition(bool petCrossed) = 0;
  virtual void RefreshItemLists() = 0;
  // The salesman may call after a completed day.
  virtual void TryVisit() = 0;
  // The office keeps each robot's five memories for the next day on the order, or drops them.
  virtual void KeepPrograms(const std::vector<std::unique_ptr<TPatDt>>& robots) = 0;
  virtual void DropPrograms() = 0;
  // The floor closed while working: the program ends.
  virtual void EndProgram() = 0;
  // Trial mode: the stage's best time (0 none), the cleared stages, the save written, the
  // trial screen, its stage selection, back to the title.
  virtual std::int32_t TrialBestTime(int stage) = 0;
  virtual void SetTrialBestTime(int stage, std::int32_t hhmm) = 0;
  virtual int TrialCleared() = 0;
  virtual void SetTrialCleared(int cleared) = 0;
  virtual void WriteTrialSave() = 0;
  virtual void ShowTrialScreen() = 0;
  virtual void ShowStageSelect(bool firstClear) = 0;
  virtual void EndTrial() = 0;
  // Trial mode: whether the stage asks for an untouched day, for the pet's crossing.
  virtual void TrialConditions(bool& noTouch, bool& pet) = 0;
};

class NeutralFloorDayHooks : public FloorDayHooks {
 public:
  void EndFactoryDay(int) override {}
  void ShowOffice() override {}
  std::string CheckBonus() override { return {}; }
  void DrawDailyCondition(bool) override {}
  void RefreshItemLists() override {}
  void TryVisit() override {}
  void KeepPrograms(const std::vector<std::unique_ptr<TPatDt>>&) override {}
  void DropPrograms() override {}
  void EndProgram() override {}
  std::int32_t TrialBestTime(int) override { return 0; }
  void SetTrialBestTime(int, std::int32_t) override {}
  int TrialCleared() override { return 0; }
  void SetTrialCleared(int) override {}
  void WriteTrialSave() override {}
  void ShowTrialScreen() override {}
  void ShowStageSelect(bool) override {}
  void EndTrial() override {}
  void TrialConditions(bool& noTouch, bool& pet) override { noTouch = pet = false; }
};

// The loop thread: hands each tick to the main thread, then sleeps as the speed says.
class TRoop_th : public ui::Thread {
 public:
  explicit TRoop_th(class TFloorDayRun& run) : run_(run) {}

 protected:
  ui::ThreadTask Execute() override;

 private:
  TFloorDayRun& run_;
};

// The floor's own panels and controls as the day sees them.
class PanelsOfTheFloor : public DayPanels {
 public:
  explicit PanelsOfTheFloor(Tkorvat& floor) : floor_(floor) {}
  void ShowClock(int hour, int minute) override;
  void ShowCompanion(const std::string& caption) override;
  void UpdateRobotChecks() override;
  int GameSpeed() override;
  void SetGameSpeed(int position) override;
  void SetMachineSpeed(int pace) override;
  void ShowBreak(bool onBreak) override;
  void PlacePaceMeter() override;
  void MovePaceMeter() override;
  void ShowNoTouch(bool shown) override;
  void ShowSkipBreak(bool enabled) override;
  void CloseProgramWindows() override;

 private:
  Tkorvat& floor_;
};

// The floor as the pet sees it: the day's clock, the walking animation, the draw lists and
// the robots in its way.
class PetOnFloor : public PetFloor {
 public:
  explicit PetOnFloor(class TFloorDayRun& run) : run_(run) {}
  int ClockHour() override;
  int ClockMinute() override;
  std::uint8_t AnimFast() override;
  void DrawPet(int templ, std::int32_t x, std::int32_t y) override;
  bool Blocked(std::int32_t x) override;

 private:
  TFloorDayRun& run_;
};

// The floor form's working day (one per floor form). It is the panels' FloorDayLink while a
// day is on the floor.
class TFloorDayRun : public FloorDay, public DayScreen, public FloorDayLink {
 public:
  explicit TFloorDayRun(Tkorvat& floor);
  ~TFloorDayRun() override;

  void AttachPanels(DayPanels& panels) { panels_ = &panels; }
  void AttachHooks(FloorDayHooks& hooks) { hooks_ = &hooks; }
  FloorDayHooks& AttachedHooks() const { return *hooks_; }

  // The office hands over the worked order and the day's robots (1..6, list order).
  void Prepare(std::unique_ptr<Tsg_chu> order, std::vector<std::unique_ptr<TPatDt>> robots);
  // The floor opens at the clock: shown, the morning message, the loop started.
  void Open(int hour, int minute);
  void StartLoop();
  // One tick of the loop, in the main thread.
  void Tick();

  // The menu's commands.
  void PauseCommand();   // ポーズ / スタート
  void SkipBreak();      // 休憩時間のスキップ
  void Redo();           // やり直す
  void Help();           // ヘルプ
  void Relayout();       // 再配置
  // The game-speed bar moved (applied only while running).
  void ApplySpeed();

  void Resume();
  bool CheckDeadline();
  void SetWorkTime(bool working);
  bool CheckTrialClear();
  // A trial stage with special clear conditions and the warning setting on: the conditions.
  bool NeedTrialWarning(bool& noTouch, bool& pet);
  void EndOrRestart(bool end);
  void RestartDay();
  // The floor is closed (its close box, or the status dialog's end): the day is handed back.
  void FormClose();
  void ReleaseFloor();
  void FreeRobotsAndOrder();
  void ShowOrderDone();
  void LeaveFloor(bool firstClear);
  void DrawResultRobots(int pose, ui::Bitmap& into);
  // The pet menu item: the pet called.
  void CallPet();
  // The day's pet, or nullptr when the day has none.
  Tall_cat* Pet() const { return pet_.get(); }
  // Program mode, as the status dialog's "ロボット" and "セッティング" switch it on.
  void ProgramModeOn();
  bool ProgramModeActive() { return ProgramMode(); }

  // FloorDayLink.
  int LoopState() override { return day_.LoopState; }
  void RequestPause() override { day_.RequestPause(); }
  void Command(DayCommand command) override;
  bool IsAskingBack() override;
  std::int32_t MachinePace() override { return MachinePace_; }
  void ProgramModeChanged(bool on) override;
  void GameSpeedChanged(int) override { ApplySpeed(); }
  int RobotCount() override { return static_cast<int>(robots_.size()); }
  TPatDt* Robot(int index) override;
  Tal_sg* Line() override { return line_.get(); }
  const Tsg_chu* Order() override { return order_.get(); }
  int FoldOnMachine(int column) override;
  std::int32_t LotsRemaining() override { return day_.LotsLeft(); }
  std::uint8_t ClockHour() override { return static_cast<std::uint8_t>(day_.ClockHour); }
  std::uint8_t ClockMinute() override { return static_cast<std::uint8_t>(day_.ClockMinute); }
  std::int32_t TickTotal() override { return day_.TickTotal; }
  bool PetUsed() override { return day_.PetResult != 0; }
  void ShowMachineSettings() override;
  void RebuildLine() override;

  // FloorDay (and FloorDayLink).
  void DropNoTouch(bool flag) override;
  bool NoTouchShown() override { return day_.NoTouch; }
  // DayScreen.
  void ShowMessage(int mode) override;
  void ShowClock() override;
  void EnableSkipBreak(bool on) override;
  bool SkipBreakEnabled() override { return skipBreak_; }
  void LockEditing(bool locked) override;

  TFloorDay& Day() { return day_; }
  const TFloorDay& Day() const { return day_; }
  Tsg_chu* WorkedOrder() const { return order_.get(); }
  const std::vector<std::unique_ptr<TPatDt>>& Robots() const { return robots_; }
  bool LoopRunning() const { return loop_ != nullptr; }
  bool IsOpen() const { return open_; }

  LoopPacing Pacing;
  std::uint8_t FrameCounter = 0;
  WalkAnimation Anim;
  std::uint32_t HelpWaitUntil = 0;
  std::uint32_t SwitchMessageUntil = 0;
  std::uint32_t PetMessageUntil = 0;
  std::uint8_t MachinePace_ = 1;
  // Ticks run and frames composed since the floor opened (the benchmark's and tests' count).
  std::uint64_t TicksRun = 0;
  std::uint64_t FramesComposed = 0;
  // Drawing can be left out (a benchmark of the rules alone).
  bool Drawing = true;

 private:
  void BuildLine();
  void PaintBackground();
  void QueueSprites();
  void ResetRobots();
  // The pet's menu item and message at the opening; the day's pet made when it shows.
  void PreparePet();
  void MakePet();
  bool ProgramMode();
  void SetProgramMode(bool on);

  Tkorvat& floor_;
  PanelsOfTheFloor floorPanels_;
  TFloorDay day_;
  DayPanels* panels_;
  FloorDayHooks* hooks_;
  std::unique_ptr<Tsg_chu> order_;
  std::unique_ptr<Tal_sg> line_;
  std::vector<std::unique_ptr<TPatDt>> robots_;
  std::unique_ptr<TFloorWork> work_;
  std::unique_ptr<TRoop_th> loop_;
  PetOnFloor petFloor_;
  std::unique_ptr<Tall_cat> pet_;
  std::array<std::uint8_t, 8> columns_{};
  FloorScene scene_;
  bool skipBreak_ = false;
  bool open_ = false;
  friend class PetOnFloor;
  bool closing_ = false;
};
