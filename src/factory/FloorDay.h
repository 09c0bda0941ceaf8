// The working day on the factory floor as rules: the floor clock in ticks of 1/18 minute, its
// breaks and the order's deadline, the day's and the loop's states, the lots left, the loop's
// pacing by the game-speed bar, and the texts of the status and results dialogs. The floor
// form runs it and shows what it asks for through DayScreen; nothing here needs a widget.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "factory/FloorWork.h"

class Tsg_chu;
struct TGameState;

namespace day_rules {
// DayState.
inline constexpr std::uint8_t kBeforeStart = 0;
inline constexpr std::uint8_t kWorking = 1;
inline constexpr std::uint8_t kAllDone = 2;
inline constexpr std::uint8_t kEndedWithoutResults = 3;
// LoopState.
inline constexpr std::uint8_t kRunning = 0;
inline constexpr std::uint8_t kPauseRequested = 1;
inline constexpr std::uint8_t kPaused = 3;

inline constexpr int kTicksPerMinute = 18;
inline constexpr int kSpeedAtOpening = 8;
inline constexpr int kSlowestSpeed = 60;
inline constexpr int kFastestSpeed = -20;
inline constexpr std::uint32_t kHelpWaitMs = 3000;
inline constexpr std::uint32_t kBlinkMs = 460;
inline constexpr int kHelpContext = 6;

// The status dialog's messages.
inline constexpr int kMorning = 1;
inline constexpr int kBreak = 2;
inline constexpr int kBreakOver = 3;
inline constexpr int kTimeUp = 4;
inline constexpr int kAllDoneMessage = 5;
inline constexpr int kRedo = 6;
inline constexpr int kTrialFailed = 7;

inline constexpr const char* kSkipBreakQuestion =
    "     ＜ 休憩時間のスキップ ＞\n\n作業は進みませんがよろしいですか。？";
inline constexpr const char* kRelayoutQuestion = "ウインドゥを再配置しますか。？";
inline constexpr const char* kReadErrorExit = "ファイル読込エラーのため、コルバトを終了します。";
}  // namespace day_rules

// How the loop is paced: the sleep after each tick and how many ticks make one drawn frame.
struct LoopPacing {
  std::uint32_t sleepMs = 0;
  std::uint8_t frameSkip = 1;
  friend bool operator==(const LoopPacing&, const LoopPacing&) = default;
};
// The game-speed bar at p (-20..60): slower to the right, fewer frames drawn to the left of 1.
LoopPacing PacingFor(int position);
inline constexpr LoopPacing kPausedPacing{15, 2};

// Ticks since 8:00 at a clock time.
std::int32_t TicksSinceEight(int hour, int minute);
// A time given as hour x 100 + minute: "9:05", "17:30".
std::string FormatClock(int hhmm);

// The status dialog's message and buttons for a mode. A button at -100 is off the dialog.
struct JohoButton {
  const char* caption = "";
  int left = -100;
  int top = 38;
};
struct JohoLayout {
  std::string message;
  JohoButton first, second, third;
  int height = 97;
  bool settingGroup = false;
};
// `morning` is the morning text (see MorningText), `breakHour` the hour a break starts at,
// `beforeStart` whether the day has not started (redo asks about going back to preparation).
JohoLayout JohoModeLayout(int mode, const std::string& morning, int breakHour, bool beforeStart);
// The morning message: at exactly 8:00 one of three, drawn 1 in 3; otherwise the overslept one.
std::string MorningText(int hour, int minute);

// What the working day shows and asks of the floor around it: the status messages, the clock,
// the skip-break menu item, the edit lock of a break (panels and robots).
class DayScreen {
 public:
  virtual ~DayScreen() = default;
  virtual void ShowMessage(int mode) = 0;
  virtual void ShowClock() = 0;
  virtual void EnableSkipBreak(bool on) = 0;
  virtual bool SkipBreakEnabled() = 0;
  // A break starts (locked) or ends: the editor's lists, the status panel, the machine-speed
  // bar, and every robot paused to automatic running or back to its program.
  virtual void LockEditing(bool locked) = 0;
};

// One working day on one order: the clock, the states, the lots and the end.
class TFloorDay : public RobotDayHooks {
 public:
  explicit TFloorDay(DayScreen& screen) : screen_(&screen) {}

  // The floor opens at this clock on the order: the day before its start, the loop asked to
  // pause, every lot to deliver, the untouched state shown.
  void Open(const Tsg_chu& order, int hour, int minute, std::uint8_t operatorHired);
  // Back to the opening's clock with every lot to deliver.
  void Restart();

  // One running tick's clock: TickTotal + 1 and, every 18th, a minute (MinuteTick). True when
  // the minute ended the tick (time up).
  bool TickClock();
  bool MinuteTick();
  // Closing the morning message: work starts (false) or it is already too late (true).
  bool CheckDeadline();
  // A break starts (false) or ends (true).
  void SetWorkTime(bool working);
  // Skipping a break moves the clock to its end (10:30, 13:00, 15:30); the ticks since 8:00
  // stay. False when the hour has no break.
  bool SkipBreak();
  // The clock at or past the deadline.
  bool DeadlinePassed() const;
  bool BeforeDeadline() const { return !DeadlinePassed(); }
  bool AtDeadline() const;
  void RequestPause() {
    if (LoopState == day_rules::kRunning) LoopState = day_rules::kPauseRequested;
  }
  // The untouched state is dropped by the player's editing while working; an operator's
  // floor keeps it for an integrated program or the pet (flag).
  void DropNoTouch(bool flag);
  // The end of the day without results (true) or a restart (false) as the status dialog's
  // buttons ask; a restart is the floor's to do.
  void EndWithoutResults() {
    DayState = day_rules::kEndedWithoutResults;
    Ended = true;
  }
  // The day counts as finished: the clock at the deadline or every lot delivered or ended.
  bool Finished() const { return AtDeadline() || DayState > day_rules::kWorking; }
  std::int32_t ClockHhmm() const { return ClockHour * 100 + ClockMinute; }

  // RobotDayHooks.
  void DeliverLot() override {
    if (LotsLeft_ > 0) --LotsLeft_;
  }
  std::uint8_t LotsLeft() override { return LotsLeft_; }
  void ShowLots() override {}
  bool Working() override { return DayState == day_rules::kWorking; }
  void CompleteOrder() override;
  void CountPalletSet(std::uint8_t) override {}

  std::uint8_t DayState = day_rules::kBeforeStart;
  std::uint8_t LotsLeft_ = 0;
  std::uint8_t LoopState = day_rules::kPauseRequested;
  std::uint16_t ClockHour = 8;
  std::uint16_t ClockMinute = 0;
  std::uint16_t StartHour = 8;
  std::uint16_t StartMinute = 0;
  std::int32_t TickTotal = 0;
  std::uint8_t TickCounter = 0;
  std::uint8_t DeadlineHour = 17;
  std::uint8_t DeadlineMinute = 0;
  std::uint8_t Lots = 0;
  std::uint8_t Operator = 0;
  bool EditLocked = false;
  bool Ended = false;
  bool NoTouch = true;
  std::uint8_t PetResult = 0;

 private:
  DayScreen* screen_;
};

// The walking animation's phases, moved on every running tick: the pose changes at most once
// in three ticks and only on a drawn tick.
struct WalkAnimation {
  std::uint8_t sub = 0, slow = 0, fast = 0;
  void Advance(bool drawn);
};

// What the results dialog shows, with each label's text ("" hidden).
struct ResultLabels {
  std::string caption;
  std::string headline;
  std::array<std::string, 5> labels;  // [0] = label 1
  std::string button;
};
struct BusinessResult {
  std::string title;
  bool noTouch = false;
  bool petCrossed = false;
  std::string petName;
  std::string allowance;  // "" none
  bool holderPrize = false;
  std::int32_t fee = 0;
  int successes = 0;        // the order's earlier successes
  std::int32_t bestTime = 0;  // hh x 100 + mm
  std::int32_t finish = 0;
};
ResultLabels BusinessResultLabels(const BusinessResult& r);
struct TrialResult {
  std::string title;
  int stage = 1;
  std::int32_t bestTime = 0;  // 0: first clear
  std::int32_t finish = 0;
};
ResultLabels TrialResultLabels(const TrialResult& r);
// The results dialog's height for its labels, in business or trial mode: label 4 is 22 px in
// trial mode; labels are 18 px a line (0 hidden), under the headline area; then the buttons.
int ResultDialogHeight(const ResultLabels& labels, bool trial);
// Where label i (0..4) sits, or -1 hidden.
int ResultLabelTop(const ResultLabels& labels, int i, bool trial);

// What leaving the floor writes into the game state (business mode): after completion the
// rented robots go back, the garage's still-at-work flags are cleared, and an untouched day
// records when it ended and on which binding; a day ended without results changes nothing.
void RecordFloorRelease(TGameState& state, bool completed, bool noTouch, int hour, int minute,
                        std::uint8_t bindingKind);

// A cleared trial stage: a first clear counts one more stage cleared; the best time is kept or
// bettered; the whole trial is cleared when the 50th stage is cleared for the first time
// (whichever stage that is), or stage 50 is cleared again with all 50 cleared.
struct TrialRecordUpdate {
  bool firstClear = false;
  bool bestChanged = false;
  std::int32_t best = 0;
  int cleared = 0;
  bool allCleared = false;
};
TrialRecordUpdate TrialClearUpdate(int stage, std::int32_t bestTime, int cleared, std::int32_t finish);

// Garage slots beyond each kind's robot count become the blank record again.
void ClearUnusedGarageSlots(TGameState& state);

// The results picture: robots side by side in a 250 x 32 image; the gap between them.
int ResultRobotGap(int robots);
// The left of the first robot.
int ResultRobotsLeft(int robots);
