/*
 * Moves the game clock and the day forward in the global GameState and tells the registered town
 * hooks what follows from it. AdvanceTime writes the new time first and then calls the hooks, so
 * they read the new hour; AdvanceTimeTo turns a target time into such a step. StartNewDay runs the
 * morning's work in a fixed order, and RebuildTown frees and reloads the per-game objects,
 * reporting failure through DataError. The farewell plan takes its lines from the hooks or from
 * fixed texts, by place.
 */
#include "town/TownMap.h"

#include <algorithm>

#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/Procedures.h"
#include "core/Random.h"
#include "ui/platform/Dialogs.h"

TFM_map* fm_map = nullptr;

namespace {

constexpr std::array<std::uint8_t, kTownCounterPlaces> kClosingHours = {18, 20, 19, 21, 22};

constexpr const char* kWeekdayNames[7] = {"日曜", "月曜", "火曜", "水曜", "木曜", "金曜", "土曜"};

constexpr const char* kOfficeFarewell = "じゃ、がんばって";
constexpr const char* kArenaFarewell = "またな";
constexpr const char* kArenaReminder = "今日は金曜だけど、\r\nエントリーは忘れてないか？";
constexpr const char* kStay = "まだやる事があった";
constexpr const char* kForgot = "忘れてた！";

// The married girl 1..3, or 0. A checked save never holds more; anything else counts as single.
int Wife() {
  const int g = GameState.MarriedGirl;
  return g >= 1 && g <= kGirlCount ? g : 0;
}

// The marriage form's greeting and talk of the day, each 1..3, drawn in that order.
void DrawWifeTextsOfDay() {
  // Drawn once, before the calls, so that all hooks get the same pair.
  const int greeting = 1 + Random(3);
  const int talk = 1 + Random(3);
  TownHookList().Each([&](TownHooks& h) { h.WifeTextsOfDay(greeting, talk); });
}

// The wife's mood and happiness after a night.
void WifeDailyChange(TGirl_Rec& wife) {
  // Mood follows the happiness held before tonight's loss: mood 10 with happiness 25 gives mood
  // 12, and happiness then falls to 23, or to 20 with PresentsToday set. Happiness of 0 to 9,
  // below -10 or above 200 leaves the mood alone. Gains stop once mood is above 30, so 30 can
  // still rise to 33.
  int mood = wife.Level;
  const std::int32_t happiness = wife.Points;
  if (happiness >= -10 && happiness <= -1) {
    mood = std::max(0, mood - 1);
  } else if (mood <= 30) {
    if (happiness >= 10 && happiness <= 19) mood += 1;
    else if (happiness >= 20 && happiness <= 59) mood += 2;
    else if (happiness >= 60 && happiness <= 200) mood += 3;
  }
  wife.Level = static_cast<std::uint8_t>(mood);
  // Without new happiness it sinks and comes to rest just below -8 (a child takes more of it).
  if (happiness > -8) wife.Points = happiness - (wife.PresentsToday != 0 ? 5 : 2);
}

}  // namespace

const char* WeekdayName(std::uint8_t weekday) { return kWeekdayNames[weekday % 7]; }

TFM_map::TFM_map(BlinkTimerSwitch* blink) : blink_(blink) {
  for (int p = 1; p <= kTownCounterPlaces; ++p) ClosingHours[p] = kClosingHours[p - 1];
  // After a data error the object stays incomplete and its blink timer is never started.
  if (DataError != 0) return;
  complete_ = true;
  EnableBlinkTimer(true);
}

TFM_map::~TFM_map() {
  // The town objects are freed while fm_map still points here.
  RebuildTown(false);
  EnableBlinkTimer(false);
  // Another instance may have taken the global pointer; it must not be cleared then.
  if (fm_map == this) fm_map = nullptr;
}

// Frees first in both cases. A failed load ends the work at once and leaves the town partly built,
// so the caller has to look at DataError afterwards.
void TFM_map::RebuildTown(bool create) {
  TownHookList().Each([](TownHooks& h) { h.FreeTownObjects(); });
  if (!create) return;
  // Also true when DataError was already set, even if the loader itself reported success.
  auto failed = [](bool ok) {
    if (!ok) DataError = 1;
    return DataError != 0;
  };
  for (int g = 1; g <= kGirlCount; ++g) {
    if (g == Wife()) {
      if (failed(TownHookList().AllSucceed([g](TownHooks& h) { return h.LoadWife(g); }))) return;
      TownHookList().Each([](TownHooks& h) { h.ShowWifeRoom(); });
      DrawWifeTextsOfDay();
    } else {
      if (failed(TownHookList().AllSucceed([g](TownHooks& h) { return h.LoadGirl(g); }))) return;
    }
  }
  if (failed(TownHookList().AllSucceed([](TownHooks& h) { return h.CreateTalk(); }))) return;
  if (failed(TownHookList().AllSucceed([](TownHooks& h) { return h.CreateBattle(); }))) return;
  TownHookList().Each([](TownHooks& h) { h.CreateShopsAndApartments(); });
  if (Wife() == 0) TownHookList().Each([](TownHooks& h) { h.HideWifePicture(); });
}

void TFM_map::AdvanceTime(int hours, int minutes) {
  // The clock only moves forward.
  hours = std::max(0, hours);
  minutes = std::max(0, minutes);
  TGameState& s = GameState;
  const int oldHour = s.Hour;
  int hour = s.Hour;
  // Minutes carry before the hours are added: 13:50 plus 0 hours 20 minutes gives 70, hence 14:10.
  int minute = s.Minute + minutes;
  if (minute >= 60) {
    hour += minute / 60;
    minute %= 60;
  }
  hour += hours;
  s.Hour = static_cast<std::uint16_t>(hour);
  s.Minute = static_cast<std::uint16_t>(minute);

  // Comparing the old and new hour makes this fire once, on the step that crosses 14:00, however
  // long the step is.
  if (s.Hour >= 14 && oldHour < 14) TownHookList().Each([](TownHooks& h) { h.PlacePeople(); });
  // Once at midnight: the hours after it still count on (24, 25 ..) until the next morning.
  if (oldHour < 24 && s.Hour >= 24) s.Weekday = static_cast<std::uint8_t>((s.Weekday + 1) % 7);
  // An end hour of 0 means no job is running. A job ending at 15:30 is over at 15:30 exactly, not
  // a minute later.
  if (s.MachineJobEndHour > 0 &&
      (s.MachineJobEndHour < s.Hour || (s.MachineJobEndHour == s.Hour && s.MachineJobEndMinute <= s.Minute)))
    TownHookList().Each([](TownHooks& h) { h.ClearMachineJobs(); });

  UpdateClockDisplay();
  TownHookList().Each([](TownHooks& h) { h.UpdateTimedVisitors(); });
  TownHookList().Each([](TownHooks& h) { h.UpdateMapShading(); });
  TownHookList().Each([](TownHooks& h) { h.SettleTournaments(); });
}

void TFM_map::AdvanceTimeTo(std::uint16_t hhmm) {
  // The target is decimal hhmm: 1830 becomes 18 * 60 + 30 = 1110 minutes. Hours past midnight
  // count on, so 2530 is 1:30 of the same night.
  const int target = (hhmm / 100) * 60 + hhmm % 100;
  const int now = GameState.Hour * 60 + GameState.Minute;
  if (target < now) {
    // Time never runs backwards: the clock, the weekday and what follows stay as they are.
    ui::ShowMessage(kMsgTimeError);
    return;
  }
  // A target equal to the present time still passes through here with 0 minutes and refreshes the
  // displays.
  AdvanceTime(0, target - now);
}

// Hour, minute and weekday are not changed here; the clock shows what the caller has left in them.
void TFM_map::StartNewDay(bool fullChange) {
  TGameState& s = GameState;
  s.DayCounter = static_cast<std::uint16_t>(s.DayCounter + 1);
  const int wife = Wife();
  if (wife != 0) {
    WifeDailyChange(s.Girls[wife]);
    DrawWifeTextsOfDay();
    if (fullChange) TownHookList().Each([](TownHooks& h) { h.CheckBaby(); });
  }
  UpdateClockDisplay();
  s.FortuneTellerMetToday = 0;
  const std::uint16_t day = s.DayCounter;
  TownHookList().Each([&](TownHooks& h) { h.TalkDailyUpdate(day, fullChange); });
  if (fullChange) {
    TownHookList().Each([](TownHooks& h) { h.ClearOrder(); });
    TownHookList().Each([](TownHooks& h) { h.GenerateIrregularOrders(); });
    // Has to come before Operator is cleared, because it tests who was the operator until now.
    if (s.Operator == 2) s.WifeHelpCounter = 12;
    s.Operator = 0;
    TownHookList().Each([](TownHooks& h) { h.ShowOperator(); });
    if (wife != 0) {
      // The draw is 0 to counter - 1, so a counter of 11 or less never gives an offer and 12 gives
      // one in 12. With wife level 20 the counter then grows by 10 to 22, and the next full day's
      // chance is 11 in 22.
      s.WifeOffersHelp = Random(s.WifeHelpCounter) > 10 ? 1 : 0;
      // At least 1, so the chance still grows at levels 0 and 1.
      const int gain = std::max(1, s.Girls[wife].Level / 2);
      s.WifeHelpCounter = static_cast<std::uint8_t>(s.WifeHelpCounter + gain);
    }
  }
  TownHookList().Each([](TownHooks& h) { h.PlacePeople(); });
  for (int g = 1; g <= kGirlCount; ++g) TownHookList().Each([&](TownHooks& h) { h.GirlNewDay(g, g == wife); });
  TownHookList().Each([](TownHooks& h) { h.DailyRestock(); });
  TownHookList().Each([](TownHooks& h) { h.RandomizePresence(); });
  TownHookList().Each([](TownHooks& h) { h.TournamentsWeeklyUpdate(); });
  TownHookList().Each([](TownHooks& h) { h.PartiesRestoreAll(); });
}

ClockDisplay TFM_map::ClockDisplayNow() {
  ClockDisplay d;
  d.time = ClockText(GameState.Hour, GameState.Minute);
  const std::uint8_t w = GameState.Weekday % 7;
  d.weekday = WeekdayName(w);
  d.colour = w == 0 ? ui::clRed : w == 6 ? ui::clBlue : ui::clBlack;
  return d;
}

void TFM_map::UpdateClockDisplay() {
  const ClockDisplay d = ClockDisplayNow();
  TownHookList().Each([&](TownHooks& h) { h.ShowClock(d); });
}

void TFM_map::UpdateShopMoney() {
  TownHookList().Each([](TownHooks& h) { h.ShowShopMoney(); });
}

void TFM_map::UpdateMoneyDisplays() {
  TownHookList().Each([](TownHooks& h) { h.ShowMoney(); });
}

void TFM_map::StartTravel() {
  TownHookList().Each([](TownHooks& h) { h.StartTravel(); });
}

void TFM_map::EnableBlinkTimer(bool on) {
  if (blink_) blink_->EnableBlinkTimer(on);
}

void TFM_map::BlinkTimerTick() {
  // The phase runs 1, 2, 3, 1: markers are shown for two ticks and hidden for one.
  BlinkPhase = BlinkPhase >= 3 ? 1 : static_cast<std::uint8_t>(BlinkPhase + 1);
  const bool on = BlinkPhase < 3;
  TownHookList().Each([on](TownHooks& h) { h.SetMarkers(on); });
}

FarewellPlan TFM_map::PlanFarewell(std::uint8_t place) {
  FarewellPlan plan;
  plan.stay = kStay;
  bool girlsCounter = false;
  if (place >= 1 && place <= 3) {
    // Wife() is 0 for a single player and so never matches a place here.
    if (place == Wife()) {
      TownHookList().Each([&](TownHooks& h) {
        // The first hook with a non-empty line wins; later ones are not asked.
        if (plan.line.empty()) plan.line = h.ClerkFarewellLine();
      });
    } else {
      girlsCounter = true;
      const int level = GameState.Girls[place].Level;
      TownHookList().Each([&](TownHooks& h) {
        if (plan.line.empty()) plan.line = h.GirlFarewellLine(place, level);
      });
    }
  } else if (place == 4) {
    plan.line = kOfficeFarewell;
  } else if (place == 5) {
    bool unentered = false;
    if (IsDayNow(5))
      TownHookList().Each([&](TownHooks& h) { unentered = unentered || h.AnyUnenteredParty(); });
    plan.reminder = unentered;
    plan.line = unentered ? kArenaReminder : kArenaFarewell;
  }
  // The reminder changes both answers, since staying now means going back to enter. A place
  // outside 1..5 keeps an empty line but still gets its two answers.
  if (plan.reminder) {
    plan.leave = Random(2) == 0 ? "いーの" : "だいじょーぶ";
    plan.stay = kForgot;
  } else if (girlsCounter) {
    plan.leave = Random(2) == 0 ? "バイバイ" : "じゃあね";
  } else {
    plan.leave = Random(2) == 0 ? "さいなら" : "じゃまた";
  }
  return plan;
}
