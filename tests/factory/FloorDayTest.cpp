// The working day's rules: pacing, the floor clock with its breaks and deadline, the status
// messages' texts and buttons, the results' labels and what leaving the floor records.
#include "factory/FloorDay.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "core/CoreTest.h"
#include "core/GameState.h"
#include "core/Random.h"
#include "factory/OrderTestKit.h"
#include "factory/Orders.h"

namespace {

namespace dr = day_rules;

// Stands in for the real window and notes the calls it gets, so tests can compare whole sequences
// of messages and locks. skip is also read back by the day through SkipBreakEnabled, so a test
// that sets it changes how the clock behaves.
class RecordingScreen : public DayScreen {
 public:
  void ShowMessage(int mode) override { messages.push_back(mode); }
  void ShowClock() override { ++clocks; }
  void EnableSkipBreak(bool on) override { skip = on; }
  bool SkipBreakEnabled() override { return skip; }
  void LockEditing(bool locked) override { locks.push_back(locked); }
  std::vector<int> messages;
  std::vector<bool> locks;
  int clocks = 0;
  bool skip = false;
};

TEST(LoopPacingTest, TheSpeedBarSetsTheSleepAndTheFrameSkip) {
  struct Case {
    int position;
    LoopPacing pacing;
  };
  // From 1 up, the sleep is twice the position plus 1 (8 gives 17) and no lower position goes
  // under 3. Below zero the second number grows by one for each full four steps: -3 gives 1, -4
  // and -7 give 2, -8 gives 3.
  const Case cases[] = {{60, {121, 1}}, {8, {17, 1}}, {1, {3, 1}},   {0, {3, 1}},   {-3, {3, 1}},
                        {-4, {3, 2}},   {-7, {3, 2}}, {-8, {3, 3}}, {-16, {3, 5}}, {-20, {3, 6}}};
  for (const Case& c : cases) EXPECT_EQ(PacingFor(c.position), c.pacing) << c.position;
  EXPECT_EQ(kPausedPacing, (LoopPacing{15, 2}));
}

// day_ is built on screen_, and order_ on *base_, so the declaration order matters: members are
// destroyed in reverse, and the order goes before its base.
class FloorDayTest : public core_test::CoreTest {
 protected:
  FloorDayTest() {
    base_ = std::make_unique<Tjb_chu>(order_test::Hon(9, 2, {{4, 1, 10, 22}}));
    order_ = std::make_unique<Tsg_chu>(*base_, 0, 17);
  }
  // Runs the clock until hour:minute (whole minutes from where it is).
  void RunTo(int hour, int minute) {
    // The time is compared between whole minutes only. A target already passed runs no ticks at
    // all, and a clock that stopped moving would keep this loop going for ever.
    while (day_.ClockHour * 60 + day_.ClockMinute < hour * 60 + minute)
      for (int i = 0; i < dr::kTicksPerMinute; ++i) day_.TickClock();
  }
  RecordingScreen screen_;
  TFloorDay day_{screen_};
  std::unique_ptr<Tjb_chu> base_;
  std::unique_ptr<Tsg_chu> order_;
};

TEST_F(FloorDayTest, OpeningAtEightAndLate) {
  day_.Open(*order_, 8, 0, 0);
  EXPECT_EQ(day_.TickTotal, 0);
  EXPECT_EQ(day_.DayState, dr::kBeforeStart);
  EXPECT_EQ(day_.LoopState, dr::kPauseRequested);
  EXPECT_EQ(day_.LotsLeft(), 2);
  EXPECT_TRUE(day_.NoTouch);
  day_.Open(*order_, 8, 50, 0);
  // Opening late counts the ticks since eight as already gone: 50 minutes at 18 ticks each are
  // 900.
  EXPECT_EQ(day_.TickTotal, 900);
  EXPECT_EQ(day_.StartHour, 8);
  EXPECT_EQ(day_.StartMinute, 50);
  EXPECT_EQ(MorningText(8, 50), "寝坊しましたが、がんばりましょう。");
  const std::set<std::string> eight = {"８時です。システム起動します。", "８時です。今日も一日がんばりましょう。",
                                       "８時です。オールシステム起動！！"};
  std::set<std::string> seen;
  // The greeting at eight is drawn at random. With a fixed seed and 60 draws from three texts,
  // comparing the sets catches both a text that never comes up and one that does not belong.
  SeedRandom(1);
  for (int i = 0; i < 60; ++i) seen.insert(MorningText(8, 0));
  EXPECT_EQ(seen, eight);
}

TEST_F(FloorDayTest, BreaksWithoutAnOperatorAndNoneWithOne) {
  day_.Open(*order_, 8, 0, 0);
  // CheckDeadline does two jobs: it returns whether the day is over, and if it is not, it moves
  // the day from before the start to working.
  EXPECT_FALSE(day_.CheckDeadline());
  EXPECT_EQ(day_.DayState, dr::kWorking);
  day_.LoopState = dr::kRunning;
  RunTo(10, 0);
  EXPECT_EQ(screen_.messages, std::vector<int>{dr::kBreak});
  // The clock merely shows the message when a break begins. Locking the editing and enabling the
  // skip item happen in SetWorkTime, which the test calls itself.
  day_.SetWorkTime(false);
  EXPECT_TRUE(day_.EditLocked);
  EXPECT_TRUE(screen_.skip) << "the break can be skipped";
  RunTo(10, 30);
  EXPECT_EQ(screen_.messages, (std::vector<int>{dr::kBreak, dr::kBreakOver}));
  day_.SetWorkTime(true);
  EXPECT_FALSE(day_.EditLocked);
  // From here on SetWorkTime is not called again, so the skip item stays off. The 13:00 message
  // still comes, since that end does not depend on the item; the one at 15:30 does.
  screen_.skip = false;
  RunTo(12, 0);
  RunTo(13, 0);
  RunTo(15, 0);
  EXPECT_EQ(screen_.messages, (std::vector<int>{dr::kBreak, dr::kBreakOver, dr::kBreak, dr::kBreakOver, dr::kBreak}));
  // 15:30 ends the break only while it is on (the skip-break item enabled).
  RunTo(15, 30);
  EXPECT_EQ(screen_.messages.size(), 5u);
  EXPECT_EQ(screen_.locks, (std::vector<bool>{true, false}));

  screen_.messages.clear();
  // The last argument gives the day an operator. CheckDeadline is called again because Open puts
  // the day back to before the start.
  day_.Open(*order_, 8, 0, 1);
  day_.CheckDeadline();
  RunTo(16, 0);
  EXPECT_TRUE(screen_.messages.empty()) << "an operator runs the floor through the breaks";
}

TEST_F(FloorDayTest, SkippingABreakMovesTheClockButNotTheTicks) {
  struct Case {
    int hour, minute, toHour, toMinute;
  };
  // The hour alone decides where the clock lands: 10 goes to 10:30, 12 to 13:00 and 15 to 15:30,
  // whatever the minute within the break.
  for (const Case c : {Case{10, 5, 10, 30}, Case{12, 0, 13, 0}, Case{12, 40, 13, 0}, Case{15, 12, 15, 30}}) {
    day_.Open(*order_, 8, 0, 0);
    day_.ClockHour = static_cast<std::uint16_t>(c.hour);
    day_.ClockMinute = static_cast<std::uint16_t>(c.minute);
    // Any number would do here; it must come through unchanged, because a skipped break is not
    // time worked.
    day_.TickTotal = 1234;
    EXPECT_TRUE(day_.SkipBreak());
    EXPECT_EQ(day_.ClockHour, c.toHour);
    EXPECT_EQ(day_.ClockMinute, c.toMinute);
    EXPECT_EQ(day_.TickTotal, 1234);
  }
  // The minute is still 30 from the last case, so this is 11:30, outside the breaks: SkipBreak
  // returns false and leaves the hour alone.
  day_.ClockHour = 11;
  EXPECT_FALSE(day_.SkipBreak());
  EXPECT_EQ(day_.ClockHour, 11);
}

TEST_F(FloorDayTest, TheDeadlineTakesEffectOnTheExactMinute) {
  day_.Open(*order_, 16, 58, 1);
  day_.CheckDeadline();
  RunTo(16, 59);
  EXPECT_EQ(day_.DayState, dr::kWorking);
  bool timeUp = false;
  // TickClock stands first so that it is still called after it has returned true once. With the
  // operands swapped, || would skip the remaining ticks.
  for (int i = 0; i < dr::kTicksPerMinute; ++i) timeUp = day_.TickClock() || timeUp;
  EXPECT_TRUE(timeUp);
  EXPECT_EQ(day_.DayState, dr::kEndedWithoutResults);
  EXPECT_EQ(screen_.messages, std::vector<int>{dr::kTimeUp});
  EXPECT_TRUE(day_.Finished());
  const JohoLayout l = JohoModeLayout(dr::kTimeUp, "", 0, false);
  EXPECT_EQ(l.message, "時間切れです。");
  EXPECT_STREQ(l.first.caption, "最初に戻る");
  EXPECT_STREQ(l.second.caption, "準備に戻る");

  // Opened after it: the minute never equals it, but the morning check ends the day.
  screen_.messages.clear();
  // Five minutes past the deadline the clock can't meet the exact minute any more, so
  // CheckDeadline has to end the day. It does so through its return value and the state, without a
  // message, and running on to 17:30 adds none.
  day_.Open(*order_, 17, 5, 1);
  EXPECT_TRUE(day_.CheckDeadline());
  EXPECT_EQ(day_.DayState, dr::kEndedWithoutResults);
  day_.LoopState = dr::kRunning;
  RunTo(17, 30);
  EXPECT_TRUE(screen_.messages.empty());
}

TEST_F(FloorDayTest, TheEndOfABreakPastTheDeadlineEndsTheDay) {
  day_.Open(*order_, 8, 0, 0);
  day_.ClockHour = 17;
  day_.ClockMinute = 0;
  // Ending a break checks the deadline before it unlocks. At 17:00 the day is over, so the screen
  // gets no lock call.
  day_.SetWorkTime(true);
  EXPECT_TRUE(day_.Ended);
  EXPECT_TRUE(screen_.locks.empty());
}

TEST_F(FloorDayTest, LotsNeverGoBelowZeroAndTheLastOneCompletes) {
  day_.Open(*order_, 8, 0, 0);
  day_.CheckDeadline();
  day_.LoopState = dr::kRunning;
  EXPECT_TRUE(day_.Working());
  // The order has two lots, so the last two of the four deliveries find the count at zero and must
  // leave it there.
  for (int i = 0; i < 4; ++i) day_.DeliverLot();
  EXPECT_EQ(day_.LotsLeft(), 0);
  day_.CompleteOrder();
  EXPECT_EQ(day_.DayState, dr::kAllDone);
  EXPECT_EQ(day_.LoopState, dr::kPauseRequested);
  EXPECT_EQ(screen_.messages, std::vector<int>{dr::kAllDoneMessage});
  // With no lot left a break neither locks nor unlocks.
  day_.SetWorkTime(false);
  EXPECT_TRUE(screen_.locks.empty());
}

// DropNoTouch clears the flag only while the day is working. Its argument says whether to keep the
// flag when an operator is present, as here; Restart sets it again.
TEST_F(FloorDayTest, TheUntouchedStateDropsWhileWorkingUnlessTheOperatorKeepsIt) {
  day_.Open(*order_, 8, 0, 1);
  day_.DropNoTouch(false);
  EXPECT_TRUE(day_.NoTouch) << "before the start nothing counts";
  day_.CheckDeadline();
  day_.DropNoTouch(true);
  EXPECT_TRUE(day_.NoTouch) << "an integrated program with an operator";
  day_.DropNoTouch(false);
  EXPECT_FALSE(day_.NoTouch);
  day_.Restart();
  EXPECT_TRUE(day_.NoTouch);
}

TEST(JohoLayoutTest, EveryModeHasItsTextsAndButtons) {
  struct Button {
    std::string caption;
    int left;
  };
  struct Case {
    int mode;
    bool beforeStart;
    int breakHour;
    std::string message;
    Button first, second, third;
    int height;
  };
  // A button that is not used has an empty caption and stands at -100, outside the window.
  const Button none{"", -100};
  // Two modes need more than their number: mode 2 picks its text by the hour of the break, and
  // mode 6 changes text and buttons depending on whether the day has started. Mode 1 shows the
  // morning text passed in and is the tallest, as it alone has the setting group, which also
  // pushes its buttons down from 38 to 64.
  const Case cases[] = {
      {1, true, 0, "朝", {"スタート", 20}, none, none, 138},
      {2, false, 10, "休憩時間です。全てオート運転にします。", {"ＯＫ", 56}, {"セッティング", 148}, none, 97},
      {2, false, 12, "お昼休みです。食堂に行きましょう。", {"ＯＫ", 56}, {"セッティング", 148}, none, 97},
      {2, false, 15, "休憩時間です。リフレッシュルームへＧＯ！", {"ＯＫ", 56}, {"セッティング", 148}, none, 97},
      {3, false, 0, "休憩時間終了です。", none, none, {"ＯＫ", 102}, 97},
      {4, false, 0, "時間切れです。", {"最初に戻る", 56}, {"準備に戻る", 148}, none, 97},
      {5, false, 0, "全工程終了しました。", none, none, {"ＯＫ", 102}, 97},
      {6, true, 0, "準備に戻りますか？", none, {"はい", 56}, {"いいえ", 148}, 97},
      {6, false, 0, "作業のやり直し", {"最初から", 11}, {"準備から", 99}, {"キャンセル", 188}, 97},
      {7, false, 0, "クリア条件を満たしていません。", {"最初に戻る", 56}, {"準備に戻る", 148}, none, 97},
  };
  for (const Case& c : cases) {
    const JohoLayout l = JohoModeLayout(c.mode, "朝", c.breakHour, c.beforeStart);
    SCOPED_TRACE(c.message);
    EXPECT_EQ(l.message, c.message);
    EXPECT_EQ(l.first.caption, c.first.caption);
    EXPECT_EQ(l.first.left, c.first.left);
    EXPECT_EQ(l.second.caption, c.second.caption);
    EXPECT_EQ(l.second.left, c.second.left);
    EXPECT_EQ(l.third.caption, c.third.caption);
    EXPECT_EQ(l.third.left, c.third.left);
    EXPECT_EQ(l.height, c.height);
    EXPECT_EQ(l.settingGroup, c.mode == 1);
    EXPECT_EQ(l.first.top, c.mode == 1 ? 64 : 38);
  }
}

TEST(ResultLabelsTest, BusinessFeeRecordTimeAndEndTime) {
  BusinessResult r;
  r.title = "料理教室のレシピ集";
  // The fee counts units of 10,000 yen, so 10 is shown as 100000. Times are hour * 100 + minute:
  // 1546 is 15:46.
  r.fee = 10;
  r.finish = 1546;
  ResultLabels first = BusinessResultLabels(r);
  EXPECT_EQ(first.caption, "業務終了");
  EXPECT_EQ(first.headline, "料理教室のレシピ集 成功 !!");
  EXPECT_EQ(first.button, "事務所へ");
  EXPECT_EQ(first.labels[0], "");
  EXPECT_EQ(first.labels[3], "工賃 100000円 ＧＥＴ");
  EXPECT_EQ(first.labels[4], "終了時刻 15:46が記録されます");

  // With earlier successes the end time is measured against bestTime: 15:46 beats 16:05 and names
  // both. Below, against 15:00, it is no record and the label stays empty.
  r.successes = 2;
  r.bestTime = 1605;
  r.noTouch = true;
  r.petCrossed = true;
  r.petName = "タマ";
  r.allowance = "商品券A";
  ResultLabels better = BusinessResultLabels(r);
  EXPECT_EQ(better.labels[0], "ノータッチクリア達成！");
  EXPECT_EQ(better.labels[1], "タマの横断成功！");
  EXPECT_EQ(better.labels[2], "商品券A ＧＥＴ");
  EXPECT_EQ(better.labels[4], "成功タイム記録更新 15:46 （前16:05）");
  r.bestTime = 1500;
  EXPECT_EQ(BusinessResultLabels(r).labels[4], "") << "no record, no label";
  // The holder prize takes the place of the fee in the same label.
  r.holderPrize = true;
  EXPECT_EQ(BusinessResultLabels(r).labels[3], "刷本ホルダー ＧＥＴ");

  // The height follows the labels shown, 18 px each.
  EXPECT_EQ(ResultDialogHeight(better, false) - ResultDialogHeight(first, false), 3 * 18);
  // An empty label takes no row and reports -1 as its top, so the shown labels close up.
  EXPECT_EQ(ResultLabelTop(first, 0, false), -1);
  EXPECT_EQ(ResultLabelTop(first, 4, false), ResultLabelTop(first, 3, false) + 18);
}

TEST(ResultLabelsTest, TrialStageRecordsAndTheirHeights) {
  // The fields are the title, the stage, the best time so far and the finish time. A best time of
  // 0 means the stage was not cleared before, so the label gives just the end time. Unlike the
  // business result, a slower time gets a text of its own.
  TrialResult t{"面", 12, 0, 1130};
  ResultLabels first = TrialResultLabels(t);
  EXPECT_EQ(first.caption, "");
  EXPECT_EQ(first.labels[3], "12 面クリア");
  EXPECT_EQ(first.labels[4], "終了時刻 11:30");
  EXPECT_EQ(first.button, "ＮＥＸＴ ＳＴＡＧＥ");
  t.bestTime = 1200;
  EXPECT_EQ(TrialResultLabels(t).labels[4], "成功タイム記録更新 11:30（前12:00）");
  t.bestTime = 1100;
  EXPECT_EQ(TrialResultLabels(t).labels[4], "記録更新失敗 11:30（前11:00）");
  t.stage = 51;
  EXPECT_EQ(TrialResultLabels(t).button, "ＧＯＡＬ ＩＮ");
  // 90 px of headline, label 4 22 px, label 5 24 px, 42 px of buttons.
  EXPECT_EQ(ResultDialogHeight(first, true), 90 + 22 + 24 + 42);
}

TEST(TrialClearTest, TheFiftiethClearEndsTheTrialWhicheverStageItIs) {
  // The arguments are the stage, its best time so far, the number of stages cleared and the finish
  // time. A best of 0 marks a first clear and adds one: 49 becomes 50, which ends the trial.
  TrialRecordUpdate u = TrialClearUpdate(17, 0, 49, 1130);
  EXPECT_TRUE(u.firstClear);
  EXPECT_EQ(u.cleared, 50);
  EXPECT_EQ(u.best, 1130);
  EXPECT_TRUE(u.allCleared);
  u = TrialClearUpdate(50, 0, 10, 1130);
  EXPECT_FALSE(u.allCleared) << "stage 50 cleared first with others still open";
  // Stage 50 cleared again: the count is not raised, but it is 50 already, so the trial counts as
  // all cleared. With 49, as in the next call, a repeat does not get there.
  u = TrialClearUpdate(50, 1200, 50, 1130);
  EXPECT_TRUE(u.allCleared);
  EXPECT_TRUE(u.bestChanged);
  EXPECT_EQ(u.best, 1130);
  u = TrialClearUpdate(50, 1100, 49, 1130);
  EXPECT_FALSE(u.allCleared);
  EXPECT_FALSE(u.bestChanged);
  EXPECT_EQ(u.best, 1100);
}

class FloorReleaseTest : public core_test::CoreTest {};

TEST_F(FloorReleaseTest, ACompletedUntouchedDayRecordsItsEndAndATimedOutDayNothing) {
  GameState = {};
  GameState.RentedRobots[0] = 1;
  GameState.RentedRobots[2] = 2;
  GameState.Robots[1][3].Busy = 1;
  // A copy from before the call lets memcmp notice a change anywhere in the state, including
  // fields the test does not name.
  const TGameState before = GameState;
  RecordFloorRelease(GameState, false, true, 17, 0, 1);
  EXPECT_EQ(std::memcmp(&before, &GameState, sizeof GameState), 0) << "a day ended without results changes nothing";

  // A completed day gives back the rented robots and frees the busy ones. As it was also
  // untouched, its end time and the job kind are recorded.
  RecordFloorRelease(GameState, true, true, 15, 42, 2);
  EXPECT_EQ(GameState.RentedRobots[0], 0);
  EXPECT_EQ(GameState.RentedRobots[2], 0);
  EXPECT_EQ(GameState.Robots[1][3].Busy, 0);
  EXPECT_EQ(GameState.MachineJobEndHour, 15);
  EXPECT_EQ(GameState.MachineJobEndMinute, 42);
  EXPECT_EQ(GameState.MachineJobKind, 2);
  // A completed day that was touched writes zeros over the earlier 15:42, so no old record stays
  // behind.
  RecordFloorRelease(GameState, true, false, 16, 0, 2);
  EXPECT_EQ(GameState.MachineJobEndHour, 0);
  EXPECT_EQ(GameState.MachineJobKind, 0);
}

TEST_F(FloorReleaseTest, SlotsBeyondTheRobotCountBecomeBlank) {
  GameState = {};
  GameState.OwnedRobots[0] = 2;
  // Slot 0 serves as the blank robot. With two robots owned, slots 1 and 2 keep their colours and
  // the later ones take over slot 0's 9.
  GameState.Robots[0][0].Colour = 9;
  for (int s = 1; s <= kRobotSlots; ++s) GameState.Robots[0][s].Colour = static_cast<std::uint8_t>(s);
  ClearUnusedGarageSlots(GameState);
  EXPECT_EQ(GameState.Robots[0][2].Colour, 2);
  EXPECT_EQ(GameState.Robots[0][3].Colour, 9);
  EXPECT_EQ(GameState.Robots[0][5].Colour, 9);
}

TEST(FloorClockTest, ClockTextsAndTicks) {
  EXPECT_EQ(FormatClock(905), "9:05");
  EXPECT_EQ(FormatClock(1730), "17:30");
  EXPECT_EQ(TicksSinceEight(8, 0), 0);
  // Nine hours are 540 minutes, at 18 ticks each.
  EXPECT_EQ(TicksSinceEight(17, 0), 9720);
  EXPECT_EQ(ResultRobotGap(1), 35);
  EXPECT_EQ(ResultRobotGap(3), 25);
  EXPECT_EQ(ResultRobotGap(4), 16);
  EXPECT_EQ(ResultRobotGap(6), 10);
  // The row is centred in 250 px: six robots of 32 px and five gaps of 10 px take 242, which
  // leaves 4 px on the left.
  EXPECT_EQ(ResultRobotsLeft(6), (250 - 6 * 32 - 5 * 10) / 2);
}

}  // namespace
