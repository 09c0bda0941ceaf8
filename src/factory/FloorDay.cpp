/*
 * Counts a working day's clock from ticks to minutes and works out the pacing, dialog contents and
 * records that go with it. Open stores the order's terms and the starting time, then Restart
 * resets everything that changes during the day. CheckDeadline moves the day to working; from then
 * on TickClock feeds MinuteTick, which announces breaks or ends the day at the deadline. DayState,
 * LotsLeft_ and the clock fields are shared by these steps, and what the player sees goes through
 * screen_. The free functions work from their arguments, so dialogs and saved state can be
 * computed without a running day.
 */
#include "factory/FloorDay.h"

#include <algorithm>

#include "core/GameState.h"
#include "core/Random.h"
#include "factory/Orders.h"

namespace dr = day_rules;

// From 1 upward the bar lengthens the sleep and draws each tick: 8 gives 17 ms. At 0 and below the
// sleep stays 3 ms and fewer ticks are drawn. The division truncates, so 0 to -3 give 1 tick a
// frame, -4 gives 2 and -20 gives 6.
LoopPacing PacingFor(int p) {
  p = std::clamp(p, dr::kFastestSpeed, dr::kSlowestSpeed);
  if (p >= 1) return {static_cast<std::uint32_t>(2 * p + 1), 1};
  return {3, static_cast<std::uint8_t>((p - 4) / -4)};
}

std::int32_t TicksSinceEight(int hour, int minute) {
  // 8640 is 8 x 60 x 18, the ticks from midnight to 8:00. 9:05 gives 545 x 18 - 8640 = 1170; a
  // time before 8:00 gives a negative count.
  return (hour * 60 + minute) * dr::kTicksPerMinute - 8640;
}

std::string FormatClock(int hhmm) {
  const int m = hhmm % 100;
  // The minute is written digit by digit to keep its leading zero: 905 leaves m = 5, written as
  // "0" and "5".
  return std::to_string(hhmm / 100) + ":" + std::to_string(m / 10) + std::to_string(m % 10);
}

std::string MorningText(int hour, int minute) {
  if (hour == 8 && minute == 0) {
    static constexpr const char* kEight[] = {"８時です。システム起動します。", "８時です。今日も一日がんばりましょう。",
                                             "８時です。オールシステム起動！！"};
    return kEight[Random(3)];
  }
  return "寝坊しましたが、がんばりましょう。";
}

// Buttons a mode doesn't set keep their place off the dialog, and an unknown mode gives an empty
// message with no button in view.
JohoLayout JohoModeLayout(int mode, const std::string& morning, int breakHour, bool beforeStart) {
  JohoLayout l;
  switch (mode) {
    case dr::kMorning:
      l.message = morning;
      l.first = {"スタート", 20, 64};
      l.height = 138;
      l.settingGroup = true;
      break;
    case dr::kBreak:
      l.message = breakHour == 10   ? "休憩時間です。全てオート運転にします。"
                  : breakHour == 12 ? "お昼休みです。食堂に行きましょう。"
                                    : "休憩時間です。リフレッシュルームへＧＯ！";
      l.first = {"ＯＫ", 56};
      l.second = {"セッティング", 148};
      break;
    case dr::kBreakOver:
      l.message = "休憩時間終了です。";
      l.third = {"ＯＫ", 102};
      break;
    case dr::kTimeUp:
      l.message = "時間切れです。";
      l.first = {"最初に戻る", 56};
      l.second = {"準備に戻る", 148};
      break;
    case dr::kAllDoneMessage:
      l.message = "全工程終了しました。";
      l.third = {"ＯＫ", 102};
      break;
    // In both variants the second button goes back to preparation and the third declines, so only
    // the first, starting over, disappears before the day has started.
    case dr::kRedo:
      if (beforeStart) {
        l.message = "準備に戻りますか？";
        l.second = {"はい", 56};
        l.third = {"いいえ", 148};
      } else {
        l.message = "作業のやり直し";
        l.first = {"最初から", 11};
        l.second = {"準備から", 99};
        l.third = {"キャンセル", 188};
      }
      break;
    case dr::kTrialFailed:
      l.message = "クリア条件を満たしていません。";
      l.first = {"最初に戻る", 56};
      l.second = {"準備に戻る", 148};
      break;
    default:
      break;
  }
  return l;
}

void TFloorDay::Open(const Tsg_chu& order, int hour, int minute, std::uint8_t operatorHired) {
  DeadlineHour = order.DeadlineHour();
  DeadlineMinute = order.DeadlineMinute();
  Lots = order.Lots();
  Operator = operatorHired;
  ClockHour = static_cast<std::uint16_t>(hour);
  ClockMinute = static_cast<std::uint16_t>(minute);
  StartHour = ClockHour;
  StartMinute = ClockMinute;
  // Must come last: Restart copies Lots and the start time into the running fields.
  Restart();
}

void TFloorDay::Restart() {
  ClockHour = StartHour;
  ClockMinute = StartMinute;
  LotsLeft_ = Lots;
  LoopState = dr::kPauseRequested;
  Ended = false;
  EditLocked = false;
  DayState = dr::kBeforeStart;
  // Recomputed from the clock, so the total starts on a multiple of 18 and the first minute lasts
  // a full 18 ticks.
  TickTotal = TicksSinceEight(ClockHour, ClockMinute);
  TickCounter = 0;
  NoTouch = true;
  PetResult = 0;
  screen_->EnableSkipBreak(false);
  screen_->ShowClock();
}

bool TFloorDay::TickClock() {
  ++TickTotal;
  // The remainder is also 0 for negative multiples of 18, so minutes fall correctly before 8:00
  // too.
  if (TickTotal % dr::kTicksPerMinute != 0) return false;
  ++ClockMinute;
  return MinuteTick();
}

bool TFloorDay::AtDeadline() const { return ClockHour == DeadlineHour && ClockMinute == DeadlineMinute; }

bool TFloorDay::DeadlinePassed() const {
  return ClockHour > DeadlineHour || (ClockHour == DeadlineHour && ClockMinute >= DeadlineMinute);
}

// Expects ClockMinute to be already advanced, and carries at most one hour. The deadline is tested
// before the breaks, so a day that runs out at 12:00 shows time up and no lunch message.
bool TFloorDay::MinuteTick() {
  if (ClockMinute >= 60) {
    ClockMinute = 0;
    ++ClockHour;
  }
  screen_->ShowClock();
  // Tests for the exact minute, so time up is announced once, and not at all when no lots are
  // left.
  if (AtDeadline() && LotsLeft_ > 0) {
    DayState = dr::kEndedWithoutResults;
    screen_->EnableSkipBreak(false);
    screen_->ShowMessage(dr::kTimeUp);
    return true;
  }
  // Break messages appear only without an operator. The 10:30 and 15:30 endings also need the skip
  // item enabled, which SetWorkTime does when a break starts.
  if (Operator == 0) {
    const bool breakHour = ClockHour == 10 || ClockHour == 12 || ClockHour == 15;
    if (ClockMinute == 0 && breakHour && LotsLeft_ > 0)
      screen_->ShowMessage(dr::kBreak);
    else if (ClockHour == 13 && ClockMinute == 0)
      screen_->ShowMessage(dr::kBreakOver);
    else if (ClockMinute == 30 && (ClockHour == 10 || ClockHour == 15) && screen_->SkipBreakEnabled())
      screen_->ShowMessage(dr::kBreakOver);
  }
  return false;
}

bool TFloorDay::CheckDeadline() {
  if (!DeadlinePassed()) {
    DayState = dr::kWorking;
    return false;
  }
  DayState = dr::kEndedWithoutResults;
  screen_->EnableSkipBreak(false);
  return true;
}

void TFloorDay::SetWorkTime(bool working) {
  // With no lots left, a break neither locks nor unlocks anything.
  if (LotsLeft_ == 0) return;
  if (!working) {
    EditLocked = true;
    screen_->LockEditing(true);
    screen_->EnableSkipBreak(true);
    return;
  }
  // SkipBreak can jump over the deadline minute, for example from 10:05 to 10:30 with a 10:15
  // deadline. The at-or-past test catches that, where MinuteTick's exact match would not.
  if (DeadlinePassed()) {
    screen_->EnableSkipBreak(false);
    Ended = true;
    return;
  }
  EditLocked = false;
  screen_->LockEditing(false);
}

// Looks only at the hour, so calling it at 10:45 would set the clock back to 10:30; callers must
// call it during the break itself.
bool TFloorDay::SkipBreak() {
  if (ClockHour == 10 || ClockHour == 15) {
    ClockMinute = 30;
  } else if (ClockHour == 12) {
    ClockHour = 13;
    ClockMinute = 0;
  } else {
    return false;
  }
  screen_->ShowClock();
  return true;
}

void TFloorDay::DropNoTouch(bool flag) {
  if (DayState != dr::kWorking) return;
  // With an operator present, a flagged cause leaves the day untouched; an unflagged one still
  // ends that state.
  if (flag && Operator > 0) return;
  NoTouch = false;
}

void TFloorDay::CompleteOrder() {
  // Only a running loop is changed; one already paused stays paused.
  RequestPause();
  DayState = dr::kAllDone;
  screen_->ShowMessage(dr::kAllDoneMessage);
}

// slow gains one every third tick and fast one every drawn tick; a drawn tick sets both to the
// smaller. Drawn every tick, the pose moves on the third. Drawn every sixth, slow reaches 2 but
// fast only 1, so the pose moves one step instead of jumping two.
void WalkAnimation::Advance(bool drawn) {
  if (++sub >= 3) {
    sub = 0;
    ++slow;
  }
  if (drawn) {
    ++fast;
    slow = fast = std::min(slow, fast);
  }
}

ResultLabels BusinessResultLabels(const BusinessResult& r) {
  ResultLabels out;
  out.caption = "業務終了";
  out.headline = r.title + " 成功 !!";
  out.button = "事務所へ";
  if (r.noTouch) out.labels[0] = "ノータッチクリア達成！";
  if (r.petCrossed) out.labels[1] = r.petName + "の横断成功！";
  if (!r.allowance.empty()) out.labels[2] = r.allowance + " ＧＥＴ";
  // Widened to 64 bits before multiplying, since a fee above 214748 would overflow 32 bits when
  // turned into yen.
  out.labels[3] = r.holderPrize ? "刷本ホルダー ＧＥＴ" : "工賃 " + std::to_string(static_cast<std::int64_t>(r.fee) * 10000) + "円 ＧＥＴ";
  // A finish that equals or misses the earlier best leaves this label empty, and so hidden.
  if (r.successes == 0)
    out.labels[4] = "終了時刻 " + FormatClock(r.finish) + "が記録されます";
  else if (r.finish < r.bestTime)
    out.labels[4] = "成功タイム記録更新 " + FormatClock(r.finish) + " （前" + FormatClock(r.bestTime) + "）";
  return out;
}

ResultLabels TrialResultLabels(const TrialResult& r) {
  ResultLabels out;
  out.headline = r.title + " 成功 !!";
  out.labels[3] = std::to_string(r.stage) + " 面クリア";
  // A best time of 0 means no earlier clear. A tie counts as a failure to better the record.
  if (r.bestTime == 0)
    out.labels[4] = "終了時刻 " + FormatClock(r.finish);
  else if (r.finish < r.bestTime)
    out.labels[4] = "成功タイム記録更新 " + FormatClock(r.finish) + "（前" + FormatClock(r.bestTime) + "）";
  else
    out.labels[4] = "記録更新失敗 " + FormatClock(r.finish) + "（前" + FormatClock(r.bestTime) + "）";
  out.button = r.stage >= 51 ? "ＧＯＡＬ ＩＮ" : "ＮＥＸＴ ＳＴＡＧＥ";
  return out;
}

namespace {
constexpr int kBusinessHeadline = 76;
constexpr int kTrialHeadline = 90;
constexpr int kBusinessButtons = 46;
constexpr int kTrialButtons = 42;

int LabelHeight(const ResultLabels& labels, int i, bool trial) {
  if (labels.labels[static_cast<std::size_t>(i)].empty()) return 0;
  if (trial && i == 3) return 22;
  if (trial && i == 4) return 24;
  return 18;
}
}  // namespace

// Hidden labels take no height, so later ones move up. In business mode with labels 0 and 3 set,
// label 3 sits at 76 + 18 = 94.
int ResultLabelTop(const ResultLabels& labels, int i, bool trial) {
  if (LabelHeight(labels, i, trial) == 0) return -1;
  int top = trial ? kTrialHeadline : kBusinessHeadline;
  for (int k = 0; k < i; ++k) top += LabelHeight(labels, k, trial);
  return top;
}

int ResultDialogHeight(const ResultLabels& labels, bool trial) {
  int h = trial ? kTrialHeadline + kTrialButtons : kBusinessHeadline + kBusinessButtons;
  for (int i = 0; i < 5; ++i) h += LabelHeight(labels, i, trial);
  return h;
}

void RecordFloorRelease(TGameState& state, bool completed, bool noTouch, int hour, int minute,
                        std::uint8_t bindingKind) {
  if (completed) {
    for (auto& rented : state.RentedRobots) rented = 0;
    for (auto& kind : state.Robots)
      for (int slot = 1; slot <= kRobotSlots; ++slot) kind[slot].Busy = 0;
    if (noTouch) {
      state.MachineJobEndHour = static_cast<std::uint8_t>(hour);
      state.MachineJobEndMinute = static_cast<std::uint8_t>(minute);
      state.MachineJobKind = bindingKind;
    } else {
      // Clears any earlier record, so a completed day that was touched leaves no old job behind.
      state.MachineJobEndHour = state.MachineJobEndMinute = state.MachineJobKind = 0;
    }
  }
}

int ResultRobotGap(int n) {
  if (n <= 3) return 40 - 5 * n;
  if (n == 4) return 16;
  return 16 - n;
}

// Centres the row of 32-pixel robots. Three give 96 + 2 x 25 = 146, so left is 52; six give 242
// and left 4. Seven would need 278 and start at -14.
int ResultRobotsLeft(int n) {
  if (n <= 0) return 0;
  return (250 - (n * 32 + (n - 1) * ResultRobotGap(n))) / 2;
}

TrialRecordUpdate TrialClearUpdate(int stage, std::int32_t bestTime, int cleared, std::int32_t finish) {
  TrialRecordUpdate u;
  u.best = bestTime;
  u.cleared = cleared;
  // A best time of 0 marks a stage not cleared before, so repeating a stage can't raise the count
  // again.
  if (bestTime == 0) {
    u.firstClear = true;
    u.bestChanged = true;
    u.best = finish;
    u.cleared = cleared + 1;
    u.allCleared = u.cleared >= 50;
  } else {
    if (finish < bestTime) {
      u.bestChanged = true;
      u.best = finish;
    }
    u.allCleared = stage == 50 && cleared >= 50;
  }
  return u;
}

// Assumes each kind's robots fill the slots from 1 without gaps: with 2 owned and 1 rented, slots
// 4 and up are blanked. Once RentedRobots is zeroed, the rented slots are blanked too.
void ClearUnusedGarageSlots(TGameState& state) {
  for (int kind = 0; kind < kRobotKinds; ++kind) {
    const int count = state.OwnedRobots[kind] + state.RentedRobots[kind];
    for (int slot = count + 1; slot <= kRobotSlots; ++slot) state.Robots[kind][slot] = state.Robots[kind][0];
  }
}
