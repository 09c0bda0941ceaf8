/*
 * Carries the game from one day to the next, with the clock, sleep balance, robots and orders in
 * the shared GameState and the night's plan in one TNight. A night runs from PlanSleep through an
 * optional SecondSleep to AddSleepBalance, and CommitSleepBalance can take it back. A finished
 * floor day goes from EndFactoryDay through CompleteOrder into NextDay, which rolls the next
 * oversleeping and assigns robots again. Effects on other parts of the game go through the
 * installed hooks.
 */
#include "factory/DayCycle.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GameState.h"
#include "core/Random.h"
#include "factory/OrderBook.h"
#include "factory/Orders.h"
#include "factory/Rental.h"
#include "factory/RobotRecords.h"

namespace {
DayCycleHooks* g_hooks = nullptr;

// Rounds non-negative minutes up to a multiple of ten: 41 gives 50, 40 stays 40.
int RaiseToTen(int minutes) { return (minutes + 9) / 10 * 10; }
}  // namespace

DayCycleHooks& NeutralDayCycle() {
  static DayCycleHooks neutral;
  return neutral;
}
// The pointer is kept without ownership, so the hooks must outlive their use; nullptr brings the
// neutral ones back.
void SetDayCycleHooks(DayCycleHooks* hooks) { g_hooks = hooks; }
DayCycleHooks& DayCycle() { return g_hooks ? *g_hooks : NeutralDayCycle(); }

bool IsTomorrowWorkday() {
  const TGameState& s = GameState;
  // Hours run on past 24 while Weekday already names the new day. Saturday therefore fails at any
  // hour: before midnight Sunday follows, after midnight the hero wakes on Saturday itself.
  if (s.Weekday == 6) return false;
  if (s.Weekday == 5 && s.Hour < 24) return false;
  if (s.Weekday == 0 && s.Hour >= 24) return false;
  return true;
}

const char* OrdersCaptionText() {
  const int w = GameState.Weekday;
  return w >= 1 && w <= 4 ? "明日の注文" : "月曜日の注文";
}

int SleepinessLevel(int balance) {
  if (balance <= -201) return 3;
  if (balance <= -101) return 2;
  if (balance <= -1) return 1;
  return 0;
}

int HoursNeeded(int level) { return level >= 2 ? 8 : 7; }

int Bedtime() {
  const int balance = GameState.SleepBalance;
  const int wake = IsTomorrowWorkday() ? day_cycle::kWakeWorkday : day_cycle::kWakeHoliday;
  int hours = balance / 60;
  int minutes = balance % 60;
  // A negative balance with minutes left borrows an hour, so no "hh60" ever appears.
  if (minutes < 0) {
    // Balance -130 splits into -2 hours and -10 minutes, which becomes -3 hours and 50 minutes.
    // Before a workday at level 2 that gives (30 - 8) * 100 - 300 + 50 = 1950, or 19:50.
    hours -= 1;
    minutes += 60;
  }
  return (wake - HoursNeeded(SleepinessLevel(balance))) * 100 + hours * 100 + minutes;
}

bool ItemsUnattached() {
  const TGameState& s = GameState;
  return s.ArmParts + s.FootParts + s.SheetHolders + s.TurboEngines + s.AiChips > 0;
}

std::string WorkRefusal() {
  const TGameState& s = GameState;
  // RobotCounters is only a snapshot, so it is recounted before the sums are read.
  CountRobots();
  const TRobotCounters& c = RobotCounters;
  const bool workers = c.Sum[0] > 0, carriers = c.Sum[1] > 0, universal = c.Sum[2] > 0;
  const bool robots = (workers && carriers) || universal;
  const bool final = s.CurrentOrder == day_cycle::kFinalOrder;
  const bool operatorOk = !final || s.Operator == 0 || (s.Operator == 2 && s.WifeExperience >= 10);
  if (robots && s.CurrentOrder != 0 && operatorOk) return {};
  if (s.CurrentOrder == 0) return kMsgNoOrder;
  if (c.RobotsAtWork == 0) return kMsgNoRobot;
  if (!universal && !workers) return kMsgNoWorker;
  if (!universal && !carriers) {
    std::string text = kMsgNoCarrier;
    const bool noneOwned = RobotCountOfKind(1) == 0 && RobotCountOfKind(2) == 0;
    if (s.RentedRobots[0] == 0 && noneOwned && s.Money < 20000) text += std::string("\n\n") + kMsgCarrierOnCredit;
    return text;
  }
  // An order and suitable robots are certain by here, so only the operator condition of the final
  // order can have failed.
  if (s.Operator == 1) return kMsgFinalWithHired;
  return kMsgWifeTooGreen;
}

bool RobotsIdle() {
  CountRobots();
  // More than five at work means the six places are taken, so a robot left over does not count as
  // idle.
  if (RobotCounters.RobotsAtWork > 5) return false;
  for (int kind = 0; kind < kRobotKinds; ++kind)
    for (int slot = 1; slot <= RobotCountOfKind(kind); ++slot)
      if (GameState.Robots[kind][slot].InUse == 0) return true;
  return false;
}

// --- The night ---

TNight& Night() {
  static TNight night;
  return night;
}

void TNight::PlanSleep(bool workday) {
  TGameState& s = GameState;
  Workday = workday;
  SecondSleepDone = false;
  OversleptTonight = 0;
  WakeHour = static_cast<std::int16_t>(workday ? day_cycle::kWakeWorkday : day_cycle::kWakeHoliday);
  WakeMinute = 0;
  const int level = SleepinessLevel(s.SleepBalance);
  // Minutes in bed less minutes needed. Going to bed at 23:00 before a workday with balance -150
  // gives 1800 - 1380 - 480 = -60, and so a shortfall of 210.
  Surplus = WakeHour * 60 - (s.Hour * 60 + s.Minute) - 60 * HoursNeeded(level);
  int shortfall = SleepShortfall();
  int extra = 0;
  if (s.Overslept && level >= 2 && shortfall > 0) {
    OversleptTonight = 1;
    // With shortfall 210 and factor 2, 42 minutes are raised to 50. Waking moves to 30:50, Surplus
    // rises from -60 to -10 and 160 minutes stay owed.
    extra = RaiseToTen(static_cast<int>(std::nearbyint(shortfall / 10.0 * s.OversleepFactor)));
    // The limit leaves at most 180 extra minutes on a workday and 60 on a holiday.
    if (WakeHour * 60 + extra > day_cycle::kOversleepLimit) extra = day_cycle::kOversleepLimit - WakeHour * 60;
    Surplus += extra;
    shortfall = std::max(0, shortfall - extra);
  }
  WakeHour = static_cast<std::int16_t>(WakeHour + extra / 60);
  WakeMinute = static_cast<std::int16_t>(extra % 60);
  Rested = shortfall == 0 ? 1 : 0;
  // Kept so that CommitSleepBalance can restore it; planning itself leaves the balance in
  // GameState untouched.
  SavedBalance = s.SleepBalance;
}

int TNight::SleepShortfall() const {
  const int sum = GameState.SleepBalance + Surplus;
  return sum < 0 ? -sum : 0;
}

bool TNight::SecondSleep() {
  int a = SleepShortfall();
  if (Rested || IsTomorrowWorkday() || Workday || a == 0) return false;
  a = RaiseToTen(a);
  const int wake = WakeHour * 60 + WakeMinute;
  // From 32:00 a debt of 145 is raised to 150 and fits, so he wakes rested at 34:30. A debt of 300
  // is cut to the 240 minutes left before 36:00, and Rested stays 0.
  if (wake + a <= day_cycle::kSecondSleepLimit)
    Rested = 1;
  else
    a = day_cycle::kSecondSleepLimit - wake;
  const int woken = wake + a;
  WakeHour = static_cast<std::int16_t>(woken / 60);
  WakeMinute = static_cast<std::int16_t>(woken % 60);
  Surplus += a;
  SecondSleepDone = true;
  return true;
}

void TNight::AddSleepBalance() {
  // Call this once per night, after any second sleep: Surplus is not cleared here, so a repeated
  // call would count the night twice.
  const int b = std::clamp(GameState.SleepBalance + Surplus, day_cycle::kBalanceLow, day_cycle::kBalanceHigh);
  GameState.SleepBalance = static_cast<std::int16_t>(b);
}

// Needs an earlier PlanSleep, since SavedBalance is 0 until then.
void TNight::CommitSleepBalance() { GameState.SleepBalance = SavedBalance; }

std::vector<std::string> WakeTexts(const TNight& night) {
  // A second sleep replaces the whole sequence with one line. Otherwise the question about
  // sleeping on ends the list only on a holiday with Rested still 0.
  if (night.SecondSleepDone) return {night.Rested ? "よく寝た！！" : "まだ眠いが、もう起きよう・・・"};
  std::vector<std::string> texts;
  texts.push_back(night.OversleptTonight ? "寝坊してしまった！！" : night.Rested ? "よく寝た！" : "眠い・・・");
  if (!night.Workday) {
    if (night.OversleptTonight) {
      texts.push_back("しかし休日なので問題なし！");
      if (!night.Rested) {
        texts.push_back("でもまだ眠い・・・");
        texts.push_back("もう少し寝ますか？");
      }
    } else if (night.Rested) {
      texts.push_back("今日は休日です");
    } else {
      texts.push_back("今日は休日です・・・");
      texts.push_back("もう少し寝ますか？");
    }
  }
  return texts;
}

// --- The day change ---

void RollOversleep() {
  TGameState& s = GameState;
  const int level = SleepinessLevel(s.SleepBalance);
  // Level 2 oversleeps one time in three and level 3 one time in two; a lower level clears the
  // flag.
  if (level == 2)
    s.Overslept = Random(3) == 0 ? 1 : 0;
  else if (level == 3)
    s.Overslept = Random(2) == 0 ? 1 : 0;
  else
    s.Overslept = 0;
  // The factor counts tenths of the shortfall, because PlanSleep divides by ten: up to 4 at level
  // 2, up to 10 at level 3.
  if (s.Overslept)
    s.OversleepFactor = level == 2 ? Random(4) + 1 : Random(10) + 1;
  else
    s.OversleepFactor = 0;
}

void DrawDailyCondition(bool random) {
  TGameState& s = GameState;
  // A tens digit holds a fortune in waiting and moves down to the units, so 32 becomes 3. A tens
  // digit of 4 is not moved, as UpdateOrderValues already acts on it in that place; such a value
  // is redrawn or zeroed.
  if (s.Luck >= 10 && s.Luck / 10 != 4)
    s.Luck = static_cast<std::uint8_t>(s.Luck / 10);
  else
    s.Luck = random ? static_cast<std::uint8_t>(Random(5) + 1) : 0;
}

void UpdateOrderValues(bool fromRecord) {
  TGameState& s = GameState;
  if (!all_chu) return;
  // A 4 in either digit of Luck fills every signature with 24 bundles instead of rolling.
  const bool galore = s.Luck % 10 == 4 || s.Luck / 10 == 4;
  for (int id = 1; id <= kOrderCount; ++id) {
    Tjb_chu* order = all_chu->Order(id);
    if (!order) continue;
    for (int i = 1; i <= order->Folds && i <= 8; ++i) {
      if (fromRecord) {
        order->BundlesOnHand[i] = s.OrderBundles[id][i];
        continue;
      }
      if (galore) order->BundlesOnHand[i] = 24;
    }
    // The roll works on a whole order, so it stays outside the signature loop and must come before
    // the values are stored for a later load.
    if (!fromRecord && !galore) RollSignatureValues(*order);
    if (!fromRecord)
      for (int i = 1; i <= order->Folds && i <= 8; ++i)
        s.OrderBundles[id][i] = static_cast<std::uint8_t>(order->BundlesOnHand[i]);
  }
}

void ClearMachineJobs() {
  TGameState& s = GameState;
  s.MachineJobEndHour = s.MachineJobEndMinute = s.MachineJobKind = 0;
  // Goes through all slots, not just the occupied ones, so no stale Busy mark is left behind.
  for (int kind = 0; kind < kRobotKinds; ++kind)
    for (int slot = 1; slot <= kRobotSlots; ++slot) s.Robots[kind][slot].Busy = 0;
}

void AutoAssignRobots() {
  TGameState& s = GameState;
  RobotCounters = TRobotCounters{};
  int atWork = 0;
  auto visit = [&](TGareg_Rec& r) {
    r.InUse = atWork < kMaxRobotsAtWork ? 1 : 0;
    if (r.InUse) ++atWork;
  };
  // After kind 2, kinds 0 and 1 alternate slot by slot to share the remaining places. One
  // universal robot, four workers and four carriers yield the universal, three workers and two
  // carriers; the rest get InUse 0.
  for (int slot = 1; slot <= RobotCountOfKind(2); ++slot) visit(s.Robots[2][slot]);
  for (int slot = 1; slot <= kRobotSlots; ++slot) {
    if (slot <= RobotCountOfKind(0)) visit(s.Robots[0][slot]);
    if (slot <= RobotCountOfKind(1)) visit(s.Robots[1][slot]);
  }
  CountRobots();
  DayCycle().RobotsChanged();
}

void CompleteOrder(int endHour, int endMinute) {
  TGameState& s = GameState;
  const int id = s.CurrentOrder;
  Tjb_chu* order = all_chu ? all_chu->Order(id) : nullptr;
  if (order) {
    // A holder prize replaces the money fee; the two are not paid together.
    if (order->HolderPrize()) {
      s.SheetHolders = static_cast<std::uint8_t>(s.SheetHolders + 1);
      s.HoldersEarned += 1;
    } else {
      s.Money += order->Fee() * 10000;
    }
  }
  // Keeps an id outside the book from indexing the per-order arrays.
  if (id >= 1 && id <= kOrderCount) {
    if (s.OrderSuccesses[id] < day_cycle::kMaxSuccesses) s.OrderSuccesses[id] += 1;
    const auto time = static_cast<std::int16_t>(endHour * 100 + endMinute);
    // Shifts from the oldest entry backwards, orders and times in step; the other direction would
    // overwrite entries before they were copied.
    s.LastOrders[2] = s.LastOrders[1];
    s.LastOrderTimes[2] = s.LastOrderTimes[1];
    s.LastOrders[1] = s.LastOrders[0];
    s.LastOrderTimes[1] = s.LastOrderTimes[0];
    s.LastOrders[0] = static_cast<std::uint8_t>(id);
    s.LastOrderTimes[0] = time;
    // Zero means no time yet. Times are hour * 100 + minute, so 18:05 is 1805 and a plain
    // comparison finds the faster one.
    if (s.BestTimes[id] == 0 || s.BestTimes[id] > time) s.BestTimes[id] = time;
  }
  UpdateOrderValues(false);
  if (id == day_cycle::kIntroductionOrder && s.SpecialItems[day_cycle::kIntroductionLetter] != 0) {
    s.SpecialItems[day_cycle::kIntroductionLetter] = 0;
    DayCycle().SetPresentState();
  }
  if (s.Operator == 2) {
    s.WifeExperience = static_cast<std::uint16_t>(s.WifeExperience + 1);
    DayCycle().ShowWifeExperience();
  }
  // Has to come last, because NextDay still reads the current order's kind and then clears the
  // order.
  NextDay(1, endHour, endMinute);
}

void NextDay(int mode, int hour, int minute) {
  TGameState& s = GameState;
  const int kindWorked = mode == 1 && all_chu && all_chu->Order(s.CurrentOrder) ? all_chu->Order(s.CurrentOrder)->Kind : 0;
  // Tested before the clock is overwritten below: past midnight Weekday has already moved on and
  // must not advance twice.
  if (s.Hour < 24) s.Weekday = static_cast<std::uint8_t>((s.Weekday + 1) % 7);
  if (mode == 0) {
    s.Hour = static_cast<std::uint16_t>(hour);
    s.Minute = static_cast<std::uint16_t>(minute);
    ClearMachineJobs();
    DrawDailyCondition(false);
  } else if (s.MachineJobEndHour != 0) {
    s.Hour = 9;
    s.Minute = 0;
  } else {
    // Rounding can carry into the hour: 17:55 gives m = 60 and so 18:00.
    const int m = RaiseToTen(minute);
    s.Hour = static_cast<std::uint16_t>(hour + m / 60);
    s.Minute = static_cast<std::uint16_t>(m % 60);
  }
  DayCycle().AddWear(kindWorked);
  DayCycle().OrdersCaption();
  s.WeddingWeek = 0;
  DayCycle().StartNewDay(mode == 1);
  RollOversleep();
  if (s.PetState < 10) s.CatMetToday = 0;
  DayCycle().ShowConcentration();
  if (mode == 1) {
    s.CurrentOrder = 0;
    DayCycle().ClearCurrentOrder();
    AutoAssignRobots();
  }
}

void StartDayAtNine() {
  TGameState& s = GameState;
  s.Hour = 9;
  s.Minute = 0;
  ClearMachineJobs();
  // Set directly instead of through DrawDailyCondition, so a fortune waiting in the tens digit is
  // dropped too.
  s.Luck = 0;
  DayCycle().OrdersCaption();
  DayCycle().StartNewDay(true);
  RollOversleep();
  if (s.PetState < 10) s.CatMetToday = 0;
  DayCycle().ShowConcentration();
  s.CurrentOrder = 0;
  DayCycle().ClearCurrentOrder();
  // Rented robots go back before the assignment, so that places at work are handed out from what
  // remains.
  ReturnRentedRobots();
  AutoAssignRobots();
}

void EndFactoryDay(int mode, int endHour, int endMinute) {
  if (mode == 0) {
    Night().CommitSleepBalance();
    return;
  }
  // Takes every robot off work for the close; AutoAssignRobots, reached through CompleteOrder and
  // NextDay, fills the places again.
  for (int kind = 0; kind < kRobotKinds; ++kind)
    for (int slot = 1; slot <= kRobotSlots; ++slot) GameState.Robots[kind][slot].InUse = 0;
  CountRobots();
  DayCycle().RobotsChanged();
  CompleteOrder(endHour, endMinute);
}
