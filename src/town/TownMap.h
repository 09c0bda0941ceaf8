// TFM_map: the town controller, the one object through which the game reaches the town. It
// keeps the closing hours of the counter places and the blink of the "▼" markers, rebuilds
// the per-game town objects when a game starts, and holds the game clock's operations: every
// visit, journey, battle and maintenance job moves the clock through AdvanceTime or
// AdvanceTimeTo, every day change goes through StartNewDay.
//
// The clock itself lives in GameState (Hour counts on past 23 until the next morning, Minute,
// Weekday 0 Sunday .. 6 Saturday, DayCounter). The work the clock and the day change ask of
// the hub, the map, the people, the girls, the shops, the apartments, the tournaments and the
// parties goes through the registered TownHooks (TownHooks.h), in the order given here.
//
// The controller has no window: its popups (the paged message, the reply list, the farewell)
// and its blink timer belong to the town's forms (town/forms/TownPopups.h), which switch the
// timer through BlinkTimerSwitch and define ShowFarewell.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "town/TownHooks.h"

namespace ui {
class Form;
}

// Switches the 500 ms blink timer; the forms side owns the timer and calls BlinkTimerTick.
class BlinkTimerSwitch {
 public:
  virtual ~BlinkTimerSwitch() = default;
  virtual void EnableBlinkTimer(bool on) = 0;
};

// Places 1..5 of the first district: machine shop, battle shop, department store, irregular-order
// office, arena. The farewell is said at each of them.
inline constexpr int kTownCounterPlaces = 5;

inline constexpr const char* kMsgTimeError = "時間経過エラー";

// What the farewell popup says and offers at a counter.
struct FarewellPlan {
  std::string line;             // into the counter's memo
  std::string leave;            // Button1: leave
  std::string stay;             // Button2: stay
  bool reminder = false;        // the arena's Friday reminder: the popup stands under the memo
};

class TFM_map {
 public:
  // As the hub creates it: the closing hours always; the rest only while no data file failed.
  explicit TFM_map(BlinkTimerSwitch* blink = nullptr);
  ~TFM_map();
  TFM_map(const TFM_map&) = delete;
  TFM_map& operator=(const TFM_map&) = delete;

  // 18, 20, 19, 21, 22: the hour each counter place of the first district closes.
  std::array<std::uint8_t, kTownCounterPlaces + 1> ClosingHours{};  // [1..5]
  // 0 at creation, then 1, 2, 3 at each blink.
  std::uint8_t BlinkPhase = 0;

  // Whether the town map's window is open (the map says so while it shows).
  bool IsMapOpen() const { return mapOpen_; }
  void SetMapOpen(bool open) { mapOpen_ = open; }

  // Whether the controller made its objects (no data file had failed when it was created).
  bool Complete() const { return complete_; }

  // Frees the per-game town objects and, when create, makes them anew from GameState. Stops at
  // the first load that fails, with DataError set; what was not made yet stays absent.
  void RebuildTown(bool create);

  // Moves the clock forward by hours and minutes (minutes >= 0; callers pass hours 0).
  void AdvanceTime(int hours, int minutes);
  // Moves the clock forward to hhmm = hour * 100 + minute. A time already past shows
  // "時間経過エラー" and changes nothing.
  void AdvanceTimeTo(std::uint16_t hhmm);
  // The day change; its callers set Hour, Minute and Weekday before. fullChange is false only
  // for a morning without a factory day: the order, the irregular offers and the operator stay.
  void StartNewDay(bool fullChange);
  // The clock text and the weekday on the map and on the hub.
  void UpdateClockDisplay();
  static ClockDisplay ClockDisplayNow();

  // Every open counter shows the money.
  void UpdateShopMoney();
  // The hub shows the money, and with it the notebook and the open counters.
  void UpdateMoneyDisplays();
  // The next journey's animation starts.
  void StartTravel();

  void EnableBlinkTimer(bool on);
  // Every 500 ms: the phase moves on, and the markers show while it is below 3.
  void BlinkTimerTick();

  // The farewell at counter place 1..5 (draws one Random(2) for the leave button).
  FarewellPlan PlanFarewell(std::uint8_t place);
  // Says the farewell over the counter's form: the line into its "memo1", the form disabled,
  // the popup shown. Defined with the popups (town/forms): it needs a window.
  void ShowFarewell(ui::Form& form, std::uint8_t place);

 private:
  bool mapOpen_ = false;
  BlinkTimerSwitch* blink_ = nullptr;
  bool complete_ = false;
};

// The town controller of the run, or nullptr (made by the office hub).
extern TFM_map* fm_map;

// The weekday's name ("日曜" .. "土曜"); an out-of-range weekday (never in a checked save)
// is taken modulo 7.
const char* WeekdayName(std::uint8_t weekday);
