/*
 * Checks the clock that runs scheduled calls: on virtual time, which stands still until a test
 * moves it, and on real time through the Qt event loop. The virtual tests schedule calls, move
 * time with Advance, RunDue or Sleep, and compare what ran. The Log helper turns a call into text
 * such as "a@5", so one list shows both the order and the tick. The clock is static state shared
 * by the whole program, so tests that switch it put it back on virtual time 0 at their end.
 */
#include "ui/Clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/Errors.h"

namespace {

using ui::Clock;
using ui::TickCount;

class VirtualClock : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::UseVirtual(0);
    // The handler captures the fixture, so TearDown has to put the previous one back before the
    // fixture is gone.
    previousHandler =
        ui::SetExceptionHandler([this](std::exception_ptr e) { errors.push_back(ui::DescribeException(e)); });
  }
  void TearDown() override {
    ui::SetExceptionHandler(std::move(previousHandler));
    // Switching the clock also drops calls still waiting. Those made by Log hold a pointer to this
    // fixture and must not outlive it.
    Clock::UseVirtual(0);
  }
  // Schedules a call that logs its name and the tick it ran at.
  Clock::Id Log(std::uint32_t delay, std::string name) {
    // The name is captured by value because the call runs after Log has returned. The tick is read
    // when the call runs, so a late call shows its real time.
    return Clock::Schedule(delay, [this, name] { log.push_back(name + "@" + std::to_string(TickCount())); });
  }
  std::vector<std::string> log;
  std::vector<std::string> errors;
  ui::ExceptionHandler previousHandler;
};

TEST_F(VirtualClock, StandsStillUntilAdvanced) {
  Log(0, "a");
  EXPECT_EQ(TickCount(), 0u);
  EXPECT_TRUE(log.empty());
  Clock::Advance(0);
  EXPECT_EQ(log, (std::vector<std::string>{"a@0"}));
}

TEST_F(VirtualClock, RunsInOrderOfDueTimeWithTiesInSchedulingOrder) {
  Log(10, "c");
  Log(5, "a");
  Log(5, "b");
  Log(10, "d");
  Log(0, "e");
  Log(11, "late");
  // The end of the span counts: calls due at 10 run, while the one due at 11 stays as the next
  // due.
  Clock::Advance(10);
  EXPECT_EQ(log, (std::vector<std::string>{"e@0", "a@5", "b@5", "c@10", "d@10"}));
  EXPECT_EQ(TickCount(), 10u);
  ASSERT_TRUE(Clock::HasPending());
  EXPECT_EQ(Clock::NextDue(), 11u);
}

TEST_F(VirtualClock, HonoursWorkScheduledWhileAdvancingWithinTheSpan) {
  Clock::Schedule(10, [this] {
    log.push_back("first@" + std::to_string(TickCount()));
    Log(5, "inside");
    Log(0, "now");
    Log(50, "beyond");
  });
  // Delays count from the tick of the running call: "inside" is due at 10 + 5 = 15 and runs within
  // the span, "beyond" at 10 + 50 = 60 stays waiting.
  Clock::Advance(20);
  EXPECT_EQ(log, (std::vector<std::string>{"first@10", "now@10", "inside@15"}));
  EXPECT_EQ(TickCount(), 20u);
  EXPECT_EQ(Clock::NextDue(), 60u);
}

TEST_F(VirtualClock, RunDueFollowsWorkScheduledAsSoonAsPossibleButNotLater) {
  Clock::Schedule(0, [this] {
    log.push_back("one");
    Clock::Schedule(0, [this] {
      log.push_back("two");
      Log(1, "tomorrow");
    });
  });
  // RunDue keeps going until nothing is due at the present tick, so "two" runs as well. A delay of
  // 1 is enough to be left out, since RunDue does not move time.
  Clock::RunDue();
  EXPECT_EQ(log, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(TickCount(), 0u);
  ASSERT_TRUE(Clock::HasPending());
  EXPECT_EQ(Clock::NextDue(), 1u);
}

TEST_F(VirtualClock, SleepMovesTimeWithoutRunningAndPassedWorkRunsLate) {
  Log(10, "passed");
  Log(40, "ahead");
  // Tick 10 is passed without a run, so "passed" is run at 25 by the next RunDue.
  ui::Sleep(25);
  EXPECT_EQ(TickCount(), 25u);
  EXPECT_TRUE(log.empty());
  Clock::RunDue();
  EXPECT_EQ(log, (std::vector<std::string>{"passed@25"}));
  Clock::Advance(15);
  EXPECT_EQ(log, (std::vector<std::string>{"passed@25", "ahead@40"}));
}

TEST_F(VirtualClock, SleepInsideAdvancedWorkMakesTheRestLateButNeverTurnsTimeBack) {
  Clock::Schedule(10, [] { ui::Sleep(30); });
  Log(20, "passed");
  Log(45, "after");
  // The sleep starts at 10 and ends at 40, so the call due at 20 runs at 40. The span still ends
  // at 0 + 50, not 50 after the sleep.
  Clock::Advance(50);
  EXPECT_EQ(log, (std::vector<std::string>{"passed@40", "after@45"}));
  EXPECT_EQ(TickCount(), 50u);
}

TEST_F(VirtualClock, AdvanceFromInsideRunWorkGoesOnWithoutRunningAnythingTwice) {
  // A handler that runs a modal loop which the test drives by advancing the clock.
  Clock::Schedule(10, [this] {
    log.push_back("modal@" + std::to_string(TickCount()));
    Clock::Advance(30);
    log.push_back("modal-end@" + std::to_string(TickCount()));
  });
  Log(20, "b");
  Log(45, "c");
  Log(60, "d");
  // The nested Advance goes from 10 to 40 and runs "b" on its way. The outer one then carries on
  // from 40 to its own end at 50, which takes in "c" but not "d" at 60.
  Clock::Advance(50);
  EXPECT_EQ(log, (std::vector<std::string>{"modal@10", "b@20", "modal-end@40", "c@45"}));
  EXPECT_EQ(TickCount(), 50u);
}

TEST_F(VirtualClock, NestedAdvanceBeyondTheOuterSpanKeepsItsLaterTime) {
  Clock::Schedule(10, [] { Clock::Advance(100); });
  Log(20, "b");
  Log(45, "c");
  // The inner call reaches 10 + 100 = 110 and runs both logged calls. The outer end at 50 is by
  // then in the past and must not set the time back.
  Clock::Advance(50);
  EXPECT_EQ(log, (std::vector<std::string>{"b@20", "c@45"}));
  EXPECT_EQ(TickCount(), 110u);
  EXPECT_FALSE(Clock::HasPending());
}

TEST_F(VirtualClock, NestedRunDueRunsEachCallOnce) {
  Clock::Schedule(0, [this] {
    Log(0, "inner");
    Clock::RunDue();
    log.push_back("outer");
  });
  Log(0, "queued");
  // The nested RunDue takes over the rest of the queue: "queued" was scheduled before "inner", so
  // it comes first, and "outer" is logged after both.
  Clock::RunDue();
  EXPECT_EQ(log, (std::vector<std::string>{"queued@0", "inner@0", "outer"}));
}

TEST_F(VirtualClock, CancelledWorkDoesNotRun) {
  Clock::Id sameTick = 0, earlier = 0;
  Clock::Schedule(10, [&] { Clock::Cancel(sameTick); });  // by a call of the same tick, ahead of it
  // Scheduled after its canceller, because calls of the same tick run in scheduling order. The
  // lambda holds the variable by reference and so sees the id assigned here.
  sameTick = Log(10, "same-tick");
  Clock::Schedule(5, [&] { Clock::Cancel(earlier); });     // by an earlier call
  earlier = Log(10, "earlier");
  Log(10, "kept");
  // Id 0 and an id that was not handed out here are ignored and do not disturb "kept".
  Clock::Cancel(0);
  Clock::Cancel(12345);
  Clock::Advance(20);
  EXPECT_EQ(log, (std::vector<std::string>{"kept@10"}));
  EXPECT_FALSE(Clock::HasPending());
}

TEST_F(VirtualClock, TickCountWrapsLikeThePlatformsCount) {
  // Starts 16 ticks before the 32-bit count wraps. The due ticks are 0xFFFFFFFA and 4, so
  // comparing them as plain numbers would run "after" first. The end is 0xFFFFFFF0 + 32, which
  // wraps to 0x10.
  Clock::UseVirtual(0xFFFFFFF0u);
  Log(20, "after");
  Log(10, "before");
  Clock::Advance(32);
  EXPECT_EQ(log, (std::vector<std::string>{"before@" + std::to_string(0xFFFFFFFAu), "after@4"}));
  EXPECT_EQ(TickCount(), 0x10u);
}

TEST_F(VirtualClock, SwitchingClocksDropsWhatIsWaiting) {
  // Left over by an earlier test whose objects are gone: it must never run.
  Clock::Schedule(30, [] { ADD_FAILURE() << "a call from before the switch ran"; });
  Clock::UseVirtual(1000);
  EXPECT_FALSE(Clock::HasPending());
  EXPECT_EQ(TickCount(), 1000u);
  Log(20, "a");
  Clock::Advance(40);
  EXPECT_EQ(log, (std::vector<std::string>{"a@1020"}));
}

TEST_F(VirtualClock, ExceptionInScheduledWorkIsReportedAndTheRestRuns) {
  Clock::Schedule(5, [] { throw std::runtime_error("綴じ損じ"); });
  // Something not derived from std::exception must be caught too, and it is reported with a fixed
  // text.
  Clock::Schedule(5, [] { throw 42; });
  Log(5, "next");
  Clock::Advance(5);
  EXPECT_EQ(errors, (std::vector<std::string>{"綴じ損じ", "unknown exception"}));
  EXPECT_EQ(log, (std::vector<std::string>{"next@5"}));
}

// The real clock: only what cannot depend on how fast the machine is.
TEST(RealClock, ZeroDelayWorkRunsOnTheEventLoopAndNotDuringSleep) {
  Clock::UseReal();
  ASSERT_FALSE(Clock::IsVirtual());
  bool ran = false;
  Clock::Schedule(0, [&] { ran = true; });
  ui::Sleep(1);
  EXPECT_FALSE(ran);  // Sleep runs nothing
  // The loop is bounded, so a call that does not come fails the test instead of hanging it.
  for (int i = 0; i < 1000 && !ran; ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(ran);
  Clock::UseVirtual(0);
}

TEST(RealClock, CancelledWorkNeverRuns) {
  Clock::UseReal();
  bool cancelled = false, other = false;
  const Clock::Id id = Clock::Schedule(0, [&] { cancelled = true; });
  // This second call shows that the event loop has served waiting work. Without it, a cancelled
  // call that had merely not had its turn yet would look like success.
  Clock::Schedule(0, [&] { other = true; });
  Clock::Cancel(id);
  for (int i = 0; i < 1000 && !other; ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(other);
  EXPECT_FALSE(cancelled);
  Clock::UseVirtual(0);
}

}  // namespace
