// The business day around the office's "寝る": whether tomorrow is worked, whether the work
// can be done, the night in bed (how rested the hero wakes, oversleeping, a second sleep),
// the completed order's pay and records, and the day change with its rolls (fortune, bundles
// on hand, oversleeping) and the robots put to work anew.
//
// What the day change asks of the town, the machine settings, the department store and the
// wife's room goes through DayCycleHooks; NeutralDayCycle() answers "no maintenance due, no
// wear" and does nothing else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace day_cycle {
inline constexpr int kFinalOrder = 86;
inline constexpr int kIntroductionOrder = 84;
inline constexpr int kIntroductionLetter = 3;  // the key item 紹介状
inline constexpr int kWakeWorkday = 30;        // 6:00 of the next day
inline constexpr int kWakeHoliday = 32;        // 8:00 of the next day
inline constexpr int kOversleepLimit = 1980;   // 33:00, in minutes
inline constexpr int kSecondSleepLimit = 2160; // 36:00, in minutes
inline constexpr int kBalanceLow = -300;
inline constexpr int kBalanceHigh = 60;
inline constexpr int kMaxSuccesses = 11;
}  // namespace day_cycle

inline constexpr const char* kMsgNoOrder = "まだ注文を取っていません。  ";
inline constexpr const char* kMsgNoRobot = "ロボットガレージで、使うロボットを決めて下さい。 ";
inline constexpr const char* kMsgNoWorker = "通常作業ができるロボットがいません。 ";
inline constexpr const char* kMsgNoCarrier = "運搬作業ができるロボットがいません。 ";
inline constexpr const char* kMsgCarrierOnCredit = "所持金不足の場合、運搬ロボ１体のみ、後払いでレンタルできます";
inline constexpr const char* kMsgFinalWithHired = "超百科事典は派遣員がいる時は出来ません ";
inline constexpr const char* kMsgWifeTooGreen = "奥さんのオペレーター経験が足りません ";
inline constexpr const char* kMsgUnattached = "未取り付けアイテムがありますが、よろしいですか。？";
inline constexpr const char* kMsgIdleRobots = "待機ロボットがいますが、よろしいですか。？";
inline constexpr const char* kMsgHolidayChoice = "休日二度寝選択エラー";
inline constexpr const char* kMsgSecondSleep = "二度寝エラー";

// What the day cycle asks of the later parts of the game.
class DayCycleHooks {
 public:
  virtual ~DayCycleHooks() = default;
  // The machine settings: whether maintenance is due, the automatic maintenance, the day's
  // wear for the binding kind worked (0: only the idle wear), the concentration display.
  virtual bool NeedsMaintenance() { return false; }
  virtual void ResetMaintenance() {}
  virtual void AddWear(int /*kind*/) {}
  virtual void ShowConcentration() {}
  // The town's day change (full after a working day).
  virtual void StartNewDay(bool /*fullChange*/) {}
  // The hub's order caption, the order book without a current order.
  virtual void OrdersCaption() {}
  virtual void ClearCurrentOrder() {}
  // The robots' counters and icons redrawn.
  virtual void RobotsChanged() {}
  // The department store's held presents rebuilt; the wife's room shows her experience.
  virtual void SetPresentState() {}
  virtual void ShowWifeExperience() {}
};
DayCycleHooks& NeutralDayCycle();
void SetDayCycleHooks(DayCycleHooks* hooks);
DayCycleHooks& DayCycle();

// False on Saturday, on Friday evening and in the night from Saturday into Sunday.
bool IsTomorrowWorkday();
// "明日の注文" or "月曜日の注文".
const char* OrdersCaptionText();

// The sleepiness level 0..3 of a balance, and the hours of sleep it needs.
int SleepinessLevel(int balance);
int HoursNeeded(int level);
// The latest bedtime (hour*100+minute) that still gives tonight's needed sleep.
int Bedtime();

// The reasons the working day cannot start, "" when it can: the first that applies.
std::string WorkRefusal();
// Whether items wait unfitted in the stock.
bool ItemsUnattached();
// Whether a robot owned or rented stands idle while there is room at work.
bool RobotsIdle();

// The night in bed: planned when the hero goes to bed, ended when he wakes.
class TNight {
 public:
  // Plans tonight from the clock and the balance.
  void PlanSleep(bool workday);
  // The sleep still owed after tonight, 0 when none.
  int SleepShortfall() const;
  // A second sleep on a holiday morning: false (nothing changed) when it is refused.
  bool SecondSleep();
  // The balance after the night, clamped.
  void AddSleepBalance();
  // The night undone: the balance from before it.
  void CommitSleepBalance();
  // The hub's or the floor's time after waking: the floor two hours, the hub one hour later.
  int OpenHour() const { return Workday ? WakeHour - 22 : WakeHour - 23; }

  std::int32_t Surplus = 0;
  std::uint8_t OversleptTonight = 0;
  std::uint8_t Rested = 0;
  std::int16_t WakeHour = day_cycle::kWakeWorkday;
  std::int16_t WakeMinute = 0;
  std::int16_t SavedBalance = 0;
  bool Workday = true;
  bool SecondSleepDone = false;
};
// The hub's night.
TNight& Night();

// The texts on waking, in order.
std::vector<std::string> WakeTexts(const TNight& night);

// Today's oversleeping roll for the coming night.
void RollOversleep();
// The fortune of the day.
void DrawDailyCondition(bool random);
// The bundles on hand: copied from the record after a load (true), else rolled and stored.
void UpdateOrderValues(bool fromRecord);
void ClearMachineJobs();
// Up to six robots put to work, universal robots first.
void AutoAssignRobots();
// The current order paid and recorded, then the next day at the floor's end time.
void CompleteOrder(int endHour, int endMinute);
// The day change: after a holiday night (mode 0) or a working day (mode 1).
void NextDay(int mode, int hour, int minute);
// The wedding's day change: 9:00, no weekday change, the rented robots returned.
void StartDayAtNine();
// The floor closed: without result (0) the night is undone; completed (1) pays and changes day.
void EndFactoryDay(int mode, int endHour, int endMinute);
