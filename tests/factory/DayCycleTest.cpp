// The day cycle's rules: tomorrow worked or not, the refusals before a working day, the idle
// and unfitted questions' conditions, the night in bed, the bedtime, a completed order's pay
// and records, and the day change.
#include "factory/DayCycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreTest.h"
#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/Random.h"
#include "factory/OrderBook.h"
#include "factory/RobotRecords.h"
#include "mkdata/DataKit.h"

namespace fs = std::filesystem;

namespace {

// Writes down each hook call as text in the order it came. Comparing the whole list checks which
// calls were made, their arguments and their order at once.
class Recording : public DayCycleHooks {
 public:
  void AddWear(int kind) override { calls.push_back("wear " + std::to_string(kind)); }
  void StartNewDay(bool full) override { calls.push_back(full ? "new day full" : "new day"); }
  void ClearCurrentOrder() override { calls.push_back("clear order"); }
  void SetPresentState() override { calls.push_back("presents"); }
  void ShowWifeExperience() override { calls.push_back("wife"); }
  std::vector<std::string> calls;
};

class DayCycleTest : public core_test::CoreTest {
 protected:
  // The steps build on each other: the data files are generated, the catalogue is loaded (false
  // means success), and the order book is made and published as all_chu, where the rules look for
  // it. The fixed seed makes the random rolls repeatable.
  void SetUp() override {
    mkdata::Errors errors;
    ASSERT_TRUE(mkdata::WriteKit(fs::path(KORVAT_SOURCE_DIR) / "data-src", Data(), errors));
    ASSERT_FALSE(LoadDataTable(DataCatalogue));
    book_ = std::make_unique<Tall_chu>();
    ASSERT_TRUE(book_->Loaded());
    all_chu = book_.get();
    SetDayCycleHooks(&hooks_);
    SeedRandom(7);
  }
  // all_chu and the hooks are plain pointers to members of this fixture. They are cleared here,
  // before those members are destroyed.
  void TearDown() override {
    all_chu = nullptr;
    SetDayCycleHooks(nullptr);
  }
  // Gives n robots of a kind and puts the first atWork of them to work. Slots count from 1, and
  // those above n keep their old values. Kind 0 works, kind 1 carries, kind 2 does both.
  static void Own(int kind, int n, int atWork) {
    GameState.OwnedRobots[kind] = static_cast<std::uint8_t>(n);
    for (int slot = 1; slot <= n; ++slot) GameState.Robots[kind][slot].InUse = slot <= atWork ? 1 : 0;
  }
  // Weekday 0 is Sunday and 6 Saturday. Hours run on past midnight, so 25 means 1:00 at night.
  static void Clock(int weekday, int hour, int minute) {
    GameState.Weekday = static_cast<std::uint8_t>(weekday);
    GameState.Hour = static_cast<std::uint16_t>(hour);
    GameState.Minute = static_cast<std::uint16_t>(minute);
  }

  Recording hooks_;
  std::unique_ptr<Tall_chu> book_;
};

TEST_F(DayCycleTest, TomorrowIsWorkedExceptOverTheWeekend) {
  struct Case {
    int weekday, hour;
    bool worked;
  };
  // From hour 24 the weekday is already the new day's, so "tomorrow" means that day itself. Friday
  // at 22 looks ahead to Saturday and is not worked, while Friday at 24 is the start of Friday and
  // is.
  const Case cases[] = {{1, 22, true}, {4, 25, true}, {5, 22, false}, {5, 24, true},
                        {6, 10, false}, {6, 25, false}, {0, 23, true}, {0, 24, false}};
  for (const Case& c : cases) {
    Clock(c.weekday, c.hour, 0);
    EXPECT_EQ(IsTomorrowWorkday(), c.worked) << c.weekday << " " << c.hour;
  }
  Clock(4, 20, 0);
  EXPECT_STREQ(OrdersCaptionText(), "明日の注文");
  Clock(5, 20, 0);
  EXPECT_STREQ(OrdersCaptionText(), "月曜日の注文");
}

TEST_F(DayCycleTest, TheWorkIsRefusedForTheFirstReasonThatApplies) {
  struct Case {
    int order, work, carriers, universal, op, wifeExp;
    std::int32_t money;
    std::string refusal;
  };
  // When the money is short the refusal gets a second paragraph about credit: with 10000 in hand
  // it appears, with 50000 it does not.
  const std::string credit = std::string(kMsgNoCarrier) + "\n\n" + kMsgCarrierOnCredit;
  // The rows follow the order of the checks: no order, no robot at all, no worker, no carrier.
  // Order 86 adds its own: operator 1 is refused, and operator 2 needs an experience of 10, so 9
  // fails. In the last row one universal robot fills both roles.
  const Case cases[] = {
      {0, 1, 1, 0, 0, 0, 0, kMsgNoOrder},
      {5, 0, 0, 0, 0, 0, 0, kMsgNoRobot},
      {5, 0, 1, 0, 0, 0, 0, kMsgNoWorker},
      {5, 1, 0, 0, 0, 0, 50000, kMsgNoCarrier},
      {5, 1, 0, 0, 0, 0, 10000, credit},
      {86, 1, 1, 0, 1, 0, 0, kMsgFinalWithHired},
      {86, 1, 1, 0, 2, 9, 0, kMsgWifeTooGreen},
      {86, 1, 1, 0, 2, 10, 0, ""},
      {86, 1, 1, 0, 0, 0, 0, ""},
      {5, 0, 0, 1, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    // Own leaves the slots above its count alone, so without a fresh state a robot at work in one
    // row would still be there in the next.
    GameState = TGameState{};
    GameState.CurrentOrder = static_cast<std::uint8_t>(c.order);
    Own(0, c.work, c.work);
    Own(1, c.carriers, c.carriers);
    Own(2, c.universal, c.universal);
    GameState.Operator = static_cast<std::uint8_t>(c.op);
    GameState.WifeExperience = static_cast<std::uint16_t>(c.wifeExp);
    GameState.Money = c.money;
    EXPECT_EQ(WorkRefusal(), c.refusal) << c.order << " " << c.work << c.carriers << c.universal;
  }
}

TEST_F(DayCycleTest, IdleRobotsAndUnfittedItems) {
  Own(0, 2, 1);
  Own(1, 1, 1);
  EXPECT_TRUE(RobotsIdle());
  Own(0, 2, 2);
  EXPECT_FALSE(RobotsIdle());
  // All five of kind 0 and one of kind 1 make six at work, the most there can be, so the robot
  // left over does not count as idle.
  Own(0, 5, 5);
  Own(1, 2, 1);  // six at work: the seventh may wait
  EXPECT_FALSE(RobotsIdle());
  EXPECT_FALSE(ItemsUnattached());
  // One chip in hand and none fitted to a robot is enough to raise the question.
  GameState.AiChips = 1;
  EXPECT_TRUE(ItemsUnattached());
}

// The surplus is the sleep until waking minus the need. A working day begins at hour 30, which is
// 6:00, so going to bed at 22:00 gives 480 minutes. The shortfall is what old balance and surplus
// still lack to zero. Oversleeping adds a tenth of it times the factor, raised to full tens.
TEST_F(DayCycleTest, TheNightFromTheBalance) {
  struct Case {
    int balance, hour, minute;
    bool workday, overslept;
    int factor;
    int surplus, wakeHour, wakeMinute, rested, oversleptTonight, after;
  };
  const Case cases[] = {
      // -150 at level 2 into a working day at 23:30: 390 - 480.
      {-150, 23, 30, true, false, 0, -90, 30, 0, 0, 0, -240},
      // Level 0 at 22:00: 480 - 420, capped at +60.
      {0, 22, 0, true, false, 0, 60, 30, 0, 1, 0, 60},
      // Level 1 needs 7 hours, level 2 eight.
      {-100, 23, 0, true, false, 0, 0, 30, 0, 0, 0, -100},
      {-101, 23, 0, true, false, 0, -60, 30, 0, 0, 0, -161},
      // Oversleeping: shortfall 300 / 10 * 3 = 90 minutes later, 7:30.
      {-180, 24, 0, true, true, 3, -120 + 90, 31, 30, 0, 1, -210},
      // 305 / 10 * 3 = 91.5, to the nearest even 92, raised to 100.
      {-185, 24, 0, true, true, 3, -120 + 100, 31, 40, 0, 1, -205},
      // Capped at 33:00: shortfall 310, 31 * 10 = 310 -> 180.
      {-190, 24, 0, true, true, 10, -120 + 180, 33, 0, 0, 1, -130},
      // Enough extra sleep leaves the hero rested: 141 -> 150.
      {-201, 21, 0, true, true, 10, 60 + 150, 32, 30, 1, 1, 9},
      // Level 1 never oversleeps.
      {-50, 25, 0, true, true, 4, -120, 30, 0, 0, 0, -170},
      // Before a holiday the hero wakes at 8:00.
      {-20, 23, 0, false, false, 0, 120, 32, 0, 1, 0, 60},
  };
  for (const Case& c : cases) {
    GameState.SleepBalance = static_cast<std::int16_t>(c.balance);
    GameState.Hour = static_cast<std::uint16_t>(c.hour);
    GameState.Minute = static_cast<std::uint16_t>(c.minute);
    GameState.Overslept = c.overslept ? 1 : 0;
    GameState.OversleepFactor = c.factor;
    TNight night;
    night.PlanSleep(c.workday);
    const std::string at = std::to_string(c.balance) + "@" + std::to_string(c.hour);
    EXPECT_EQ(night.Surplus, c.surplus) << at;
    EXPECT_EQ(night.WakeHour, c.wakeHour) << at;
    EXPECT_EQ(night.WakeMinute, c.wakeMinute) << at;
    EXPECT_EQ(night.Rested, c.rested) << at;
    EXPECT_EQ(night.OversleptTonight, c.oversleptTonight) << at;
    EXPECT_EQ(night.SavedBalance, c.balance) << at;
    // Adds the surplus to the stored balance but stops at +60: in the last row -20 + 120 gives 60,
    // not 100.
    night.AddSleepBalance();
    EXPECT_EQ(GameState.SleepBalance, c.after) << at;
    // Brings back the balance PlanSleep saved, so after this call the night has left no trace in
    // GameState.
    night.CommitSleepBalance();
    EXPECT_EQ(GameState.SleepBalance, c.balance) << at;
  }
}

TEST_F(DayCycleTest, ASecondSleepOnAHolidayMorning) {
  Clock(6, 26, 0);  // Saturday night, into Sunday
  GameState.SleepBalance = -200;
  TNight night;
  // On a holiday waking is at hour 32, so bed at 26:00 gives 360 minutes.
  night.PlanSleep(false);
  // 360 - 480 = -120; shortfall 320.
  EXPECT_EQ(night.SleepShortfall(), 320);
  EXPECT_EQ(night.Rested, 0);
  EXPECT_EQ(WakeTexts(night), (std::vector<std::string>{"眠い・・・", "今日は休日です・・・", "もう少し寝ますか？"}));
  ASSERT_TRUE(night.SecondSleep());
  // 8:00 + 320 minutes is past 36:00: he wakes at 12:00, not rested.
  EXPECT_EQ(night.WakeHour, 36);
  EXPECT_EQ(night.WakeMinute, 0);
  EXPECT_EQ(night.Rested, 0);
  // The second sleep is held to the four hours between 8:00 and 12:00. Of the 320 minutes needed
  // he gets 240, and 80 are still missing.
  EXPECT_EQ(night.Surplus, -120 + 240);
  EXPECT_EQ(WakeTexts(night), (std::vector<std::string>{"まだ眠いが、もう起きよう・・・"}));

  TNight small;
  GameState.SleepBalance = -30;
  Clock(6, 25, 0);
  // Here the second sleep covers the whole shortfall: 30 minutes past 8:00 brings the balance to
  // zero, which counts as rested.
  small.PlanSleep(false);  // 420 - 420: shortfall 30
  ASSERT_TRUE(small.SecondSleep());
  EXPECT_EQ(small.WakeHour, 32);
  EXPECT_EQ(small.WakeMinute, 30);
  EXPECT_EQ(small.Rested, 1);
  EXPECT_EQ(WakeTexts(small), (std::vector<std::string>{"よく寝た！！"}));
  EXPECT_FALSE(small.SecondSleep());  // rested now

  TNight workday;
  Clock(2, 25, 0);
  // Bed at 25:00 leaves only 300 minutes before a working day, so he is certainly not rested. The
  // refusal is due to the working day alone.
  workday.PlanSleep(true);
  EXPECT_FALSE(workday.SecondSleep());
}

TEST_F(DayCycleTest, WakeTexts) {
  // The fields are set by hand, without PlanSleep, because the texts depend only on them.
  // Oversleeping takes the place of the rested text, and the offer to sleep on comes only on a
  // holiday when he is not rested.
  TNight n;
  n.Workday = true;
  n.Rested = 1;
  EXPECT_EQ(WakeTexts(n), (std::vector<std::string>{"よく寝た！"}));
  n.OversleptTonight = 1;
  EXPECT_EQ(WakeTexts(n), (std::vector<std::string>{"寝坊してしまった！！"}));
  n.Workday = false;
  n.Rested = 0;
  EXPECT_EQ(WakeTexts(n), (std::vector<std::string>{"寝坊してしまった！！", "しかし休日なので問題なし！", "でもまだ眠い・・・", "もう少し寝ますか？"}));
  n.OversleptTonight = 0;
  n.Rested = 1;
  EXPECT_EQ(WakeTexts(n), (std::vector<std::string>{"よく寝た！", "今日は休日です"}));
}

TEST_F(DayCycleTest, BedtimeNeverShowsSixtyMinutes) {
  struct Case {
    int balance, bedtime;
  };
  Clock(2, 20, 0);
  // The result is hour * 100 + minute. It starts from 23:00, seven hours before 6:00, and moves by
  // the balance in minutes: -1 gives 22:59, so hours and minutes must be split before they are
  // joined. Below -100 eight hours are needed, so -120 gives 20:00 and not 21:00.
  const Case cases[] = {{-60, 2200}, {-120, 2000}, {-150, 1930}, {-1, 2259}, {0, 2300}, {30, 2330}, {60, 2400}, {-300, 1700}};
  for (const Case& c : cases) {
    GameState.SleepBalance = static_cast<std::int16_t>(c.balance);
    EXPECT_EQ(Bedtime(), c.bedtime) << c.balance;
  }
  Clock(6, 20, 0);
  GameState.SleepBalance = 0;
  // Before a holiday he may sleep until 8:00, which moves the bedtime two hours later, to 25:00.
  EXPECT_EQ(Bedtime(), 2500);
}

TEST_F(DayCycleTest, ACompletedOrderPaysAndRecords) {
  Clock(2, 15, 0);
  GameState.CurrentOrder = 5;
  GameState.Money = 1000;
  // One below the limit of 11, so the first completion reaches it and the second shows that it
  // holds.
  GameState.OrderSuccesses[5] = 10;
  GameState.BestTimes[5] = 1600;
  GameState.LastOrders[0] = 3;
  GameState.LastOrders[1] = 2;
  GameState.LastOrders[2] = 1;
  GameState.LastOrderTimes[0] = 1300;
  GameState.LastOrderTimes[1] = 1200;
  GameState.OwnedRobots[0] = 1;
  // The fee counts in units of 10000, hence the factor in the check below.
  const std::int32_t fee = book_->Order(5)->Fee();
  const std::uint16_t day = GameState.DayCounter;
  // Finishing at 15:43 is recorded exactly, as 1543, and beats the old best of 1600. The clock
  // itself goes on to the next full ten minutes, 15:50. The last orders move down one place to
  // make room at the front.
  CompleteOrder(15, 43);
  EXPECT_EQ(GameState.Money, 1000 + fee * 10000);
  EXPECT_EQ(GameState.OrderSuccesses[5], 11);
  EXPECT_EQ(GameState.LastOrders[0], 5);
  EXPECT_EQ(GameState.LastOrders[1], 3);
  EXPECT_EQ(GameState.LastOrders[2], 2);
  EXPECT_EQ(GameState.LastOrderTimes[0], 1543);
  EXPECT_EQ(GameState.LastOrderTimes[1], 1300);
  EXPECT_EQ(GameState.LastOrderTimes[2], 1200);
  EXPECT_EQ(GameState.BestTimes[5], 1543);
  EXPECT_EQ(GameState.Hour, 15);
  EXPECT_EQ(GameState.Minute, 50);
  EXPECT_EQ(GameState.Weekday, 3);
  EXPECT_EQ(GameState.CurrentOrder, 0);
  EXPECT_EQ(GameState.Robots[0][1].InUse, 1);  // put to work anew
  EXPECT_EQ(GameState.DayCounter, day);        // the town counts the days
  // The wear must come before the order is cleared, as it depends on that order's kind.
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"wear " + std::to_string(book_->Order(5)->Kind), "new day full", "clear order"}));

  // Successes stop at 11, the best time stays the smallest, a holder replaces the fee.
  GameState.CurrentOrder = 5;
  GameState.Hour = 15;
  // HolderPrize gives access to the order's own field, so this changes the order in the book for
  // the second completion.
  book_->Order(5)->HolderPrize() = 1;
  const std::int32_t money = GameState.Money;
  CompleteOrder(16, 0);
  EXPECT_EQ(GameState.OrderSuccesses[5], 11);
  EXPECT_EQ(GameState.BestTimes[5], 1543);
  EXPECT_EQ(GameState.Money, money);
  EXPECT_EQ(GameState.SheetHolders, 1);
  EXPECT_EQ(GameState.HoldersEarned, 1);
  EXPECT_EQ(GameState.Hour, 16);
  EXPECT_EQ(GameState.Minute, 0);
}

TEST_F(DayCycleTest, TheLetterIsUsedAndTheWifeLearns) {
  GameState.CurrentOrder = 84;
  // Order 84 is the one that uses up special item 3.
  GameState.SpecialItems[3] = 1;
  GameState.Operator = 2;
  GameState.MachineJobEndHour = 12;  // a day finished untouched is pending
  CompleteOrder(14, 55);
  EXPECT_EQ(GameState.SpecialItems[3], 0);
  EXPECT_EQ(GameState.WifeExperience, 1);
  // The clock ends at 9:00 here and not at the finishing time, unlike in the test above.
  EXPECT_EQ(GameState.Hour, 9);
  EXPECT_EQ(GameState.Minute, 0);
  // Only the presence of these two calls matters here, not their place among the others.
  EXPECT_NE(std::find(hooks_.calls.begin(), hooks_.calls.end(), "presents"), hooks_.calls.end());
  EXPECT_NE(std::find(hooks_.calls.begin(), hooks_.calls.end(), "wife"), hooks_.calls.end());
}

TEST_F(DayCycleTest, TheHolidayDayChange) {
  Clock(6, 23, 30);
  GameState.Luck = 23;
  GameState.MachineJobEndHour = 12;
  GameState.Robots[1][2].Busy = 1;
  GameState.CurrentOrder = 5;
  // A day off: the current order stays, no order's kind is passed for wear, and the new day is
  // started as not full. The machine job and the busy robot are cleared all the same.
  NextDay(0, 9, 0);
  EXPECT_EQ(GameState.Weekday, 0);
  EXPECT_EQ(GameState.Hour, 9);
  // 23 becomes 2: the tens digit moves down to be today's value.
  EXPECT_EQ(GameState.Luck, 2);  // tomorrow's fortune is today's
  EXPECT_EQ(GameState.MachineJobEndHour, 0);
  EXPECT_EQ(GameState.Robots[1][2].Busy, 0);
  EXPECT_EQ(GameState.CurrentOrder, 5);
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"wear 0", "new day"}));
  // After midnight the weekday has already turned.
  Clock(0, 25, 0);
  GameState.Luck = 44;
  NextDay(0, 9, 0);
  EXPECT_EQ(GameState.Weekday, 0);
  EXPECT_EQ(GameState.Luck, 0);
}

TEST_F(DayCycleTest, OversleepRollsByLevel) {
  GameState.SleepBalance = -50;
  RollOversleep();
  EXPECT_EQ(GameState.Overslept, 0);
  EXPECT_EQ(GameState.OversleepFactor, 0);
  GameState.SleepBalance = -250;
  // The roll is random, so forty rounds check only the rule that ties the two fields together: a
  // factor from 1 to 10 with oversleeping, 0 without it.
  for (int i = 0; i < 40; ++i) {
    RollOversleep();
    if (GameState.Overslept) {
      EXPECT_GE(GameState.OversleepFactor, 1);
      EXPECT_LE(GameState.OversleepFactor, 10);
    } else {
      EXPECT_EQ(GameState.OversleepFactor, 0);
    }
  }
}

// Seven robots compete for six places. Both universal ones go in, and the other four places are
// split two and two, so the third robot of kind 0 waits.
TEST_F(DayCycleTest, SixRobotsAtMostUniversalFirst) {
  GameState.OwnedRobots[0] = 3;
  GameState.OwnedRobots[1] = 2;
  GameState.OwnedRobots[2] = 2;
  AutoAssignRobots();
  EXPECT_EQ(GameState.Robots[2][1].InUse, 1);
  EXPECT_EQ(GameState.Robots[2][2].InUse, 1);
  EXPECT_EQ(GameState.Robots[0][1].InUse, 1);
  EXPECT_EQ(GameState.Robots[1][1].InUse, 1);
  EXPECT_EQ(GameState.Robots[0][2].InUse, 1);
  EXPECT_EQ(GameState.Robots[1][2].InUse, 1);
  EXPECT_EQ(GameState.Robots[0][3].InUse, 0);
  EXPECT_EQ(RobotCounters.RobotsAtWork, 6);
}

TEST_F(DayCycleTest, BundlesOnHandRolledStoredAndCopiedBack) {
  GameState.Luck = 0;
  // With false new numbers are rolled and also stored in GameState; with true the stored ones are
  // copied back into the order. Folds count from 1.
  UpdateOrderValues(false);
  const Tjb_chu& o = *book_->Order(5);
  for (int i = 1; i <= o.Folds; ++i) {
    EXPECT_GE(o.BundlesOnHand[i], o.FewestBundles[i]);
    EXPECT_LE(o.BundlesOnHand[i], o.MostBundles[i]);
    EXPECT_EQ(GameState.OrderBundles[5][i], o.BundlesOnHand[i]);
  }
  GameState.Luck = 41;
  UpdateOrderValues(false);
  EXPECT_EQ(book_->Order(5)->BundlesOnHand[1], 24);
  // Differs from the 24 just rolled, so finding 9 in the order shows that it came from GameState.
  GameState.OrderBundles[5][1] = 9;
  UpdateOrderValues(true);
  EXPECT_EQ(book_->Order(5)->BundlesOnHand[1], 9);
}

TEST_F(DayCycleTest, WithoutResultTheNightIsUndone) {
  GameState.SleepBalance = -90;
  // Uses the shared night, the one EndFactoryDay works on, and not a local one as in the tests
  // above.
  Night().PlanSleep(true);
  Night().AddSleepBalance();
  // Makes sure the night did change the balance, so that there is something to undo.
  EXPECT_NE(GameState.SleepBalance, -90);
  // A first argument of 0 means the day ended without a completed order, and the balance returns
  // to its value before the night.
  EndFactoryDay(0, 17, 0);
  EXPECT_EQ(GameState.SleepBalance, -90);
}

}  // namespace
