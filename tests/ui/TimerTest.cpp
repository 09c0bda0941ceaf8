/*
 * Checks when ui::Timer ticks, using a virtual clock that starts at 0 for every test. Timers
 * belong to the fixture's form, directly or through a dialog, and their handlers record the tick
 * count, so a test advances the clock and compares the list of times. Covered are changes of
 * interval and enabling from outside and inside a tick, freeing, late ticks and handlers that
 * throw.
 */
#include "ui/Timer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/Errors.h"

namespace {

using ui::Clock;
using ui::TickCount;
using Ticks = std::vector<std::uint32_t>;

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::UseVirtual(0);
    previousHandler =
        ui::SetExceptionHandler([this](std::exception_ptr e) { errors.push_back(ui::DescribeException(e)); });
  }
  void TearDown() override {
    // A test that frees the form itself sets the pointer to null, which makes this delete do
    // nothing.
    delete form;
    ui::SetExceptionHandler(std::move(previousHandler));
  }
  // The form owns the timer, so callers must not delete it. The interval is set before any time
  // passes, so the first tick comes one full interval after creation.
  ui::Timer* MakeTimer(std::uint32_t interval) {
    auto* t = new ui::Timer(form);
    t->SetInterval(interval);
    t->OnTimer = [this](ui::Component*) { ticks.push_back(TickCount()); };
    return t;
  }
  ui::Component* form = new ui::Component();
  Ticks ticks;
  std::vector<std::string> errors;
  ui::ExceptionHandler previousHandler;
};

TEST_F(TimerTest, TicksEveryIntervalFromCreation) {
  auto* t = MakeTimer(30);
  EXPECT_TRUE(t->Enabled());
  Clock::Advance(100);
  EXPECT_EQ(ticks, (Ticks{30, 60, 90}));
}

TEST_F(TimerTest, StartsEnabledWithASecond) {
  auto* t = new ui::Timer(form);
  EXPECT_EQ(t->Interval(), 1000u);
  EXPECT_TRUE(t->Enabled());
  EXPECT_EQ(t->ClassName(), "Timer");
  t->OnTimer = [this](ui::Component* sender) {
    EXPECT_EQ(sender->ClassName(), "Timer");
    ticks.push_back(TickCount());
  };
  // Stops at 2500, between the second tick and the third one due at 3000.
  Clock::Advance(2500);
  EXPECT_EQ(ticks, (Ticks{1000, 2000}));
}

// Changes of Interval and Enabled made at given ticks, and the ticks that follow up to 200.
struct Change {
  // An absolute tick. Changes must be in ascending order and not beyond 200, because the test
  // subtracts unsigned values to get each distance.
  std::uint32_t at;
  enum { Interval, Enabled } what;
  // The new interval, or for Enabled zero for off and anything else for on.
  std::uint32_t value;
};
struct RestartCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::uint32_t interval;
  std::vector<Change> changes;
  Ticks expected;
};

class TimerRestart : public TimerTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(TimerRestart, FollowsTheChanges) {
  const RestartCase& c = GetParam();
  auto* t = MakeTimer(c.interval);
  std::uint32_t now = 0;
  for (const Change& change : c.changes) {
    Clock::Advance(change.at - now);
    now = change.at;
    if (change.what == Change::Interval)
      t->SetInterval(change.value);
    else
      t->SetEnabled(change.value != 0);
  }
  Clock::Advance(200 - now);
  EXPECT_EQ(ticks, c.expected);
}

// A real change starts a new period: going from 50 to 30 at 40 gives 70, not 50. Setting the value
// already held leaves the tick at 50 alone. With interval 0 the timer stays enabled but idle,
// until 25 set at 100 gives 125.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerRestart,
    ::testing::Values(
        RestartCase{"IntervalChangeRestartsThePeriod", 50, {{40, Change::Interval, 30}}, {70, 100, 130, 160, 190}},
        RestartCase{"SameIntervalChangesNothing", 50, {{40, Change::Interval, 50}}, {50, 100, 150, 200}},
        RestartCase{"EnablingAgainRestartsThePeriod", 50,
                    {{40, Change::Enabled, 0}, {65, Change::Enabled, 1}}, {115, 165}},
        RestartCase{"EnablingAnEnabledTimerChangesNothing", 50, {{40, Change::Enabled, 1}}, {50, 100, 150, 200}},
        RestartCase{"ZeroIntervalGivesNoTicks", 50,
                    {{40, Change::Interval, 0}, {100, Change::Interval, 25}}, {125, 150, 175, 200}},
        RestartCase{"DisabledTimerTakesANewIntervalWithoutTicking", 50,
                    {{10, Change::Enabled, 0}, {20, Change::Interval, 30}}, {}},
        RestartCase{"FirstTickOneIntervalAfterEnabling", 30,
                    {{0, Change::Enabled, 0}, {17, Change::Enabled, 1}}, {47, 77, 107, 137, 167, 197}}),
    [](const ::testing::TestParamInfo<RestartCase>& info) { return std::string(info.param.name); });

TEST_F(TimerTest, DisabledInsideItsOwnTickStopsFurtherTicks) {
  auto* t = MakeTimer(30);
  t->OnTimer = [this, t](ui::Component*) {
    ticks.push_back(TickCount());
    // The third tick is at 90; no tick for 120 may be left pending.
    if (ticks.size() == 3) t->SetEnabled(false);
  };
  Clock::Advance(300);
  EXPECT_EQ(ticks, (Ticks{30, 60, 90}));
  EXPECT_FALSE(Clock::HasPending());
}

TEST_F(TimerTest, IntervalChangedInsideItsOwnTickTakesEffectAtOnce) {
  auto* t = MakeTimer(30);
  t->OnTimer = [this, t](ui::Component*) {
    ticks.push_back(TickCount());
    // Set at 60, so the next tick is at 70 and not at 90.
    if (ticks.size() == 2) t->SetInterval(10);
  };
  Clock::Advance(80);
  EXPECT_EQ(ticks, (Ticks{30, 60, 70, 80}));
}

TEST_F(TimerTest, FreedWithItsOwnerTakingItsTickAlong) {
  MakeTimer(30);
  Clock::Advance(40);
  delete form;
  // Keeps TearDown from deleting the form a second time.
  form = nullptr;
  EXPECT_FALSE(Clock::HasPending());
  Clock::Advance(100);
  EXPECT_EQ(ticks, (Ticks{30}));
}

TEST_F(TimerTest, FreedInsideItsOwnTick) {
  // A results dialog whose animation tick closes and frees the dialog.
  auto* dialog = new ui::Component(form);
  auto* t = new ui::Timer(dialog);
  t->SetInterval(500);
  t->OnTimer = [this, dialog](ui::Component*) {
    ticks.push_back(TickCount());
    // Frees the timer whose handler is still running, so nothing may follow that uses either. The
    // dialog must also leave the form's list, or the form would delete it again.
    delete dialog;
  };
  Clock::Advance(2000);
  EXPECT_EQ(ticks, (Ticks{500}));
  EXPECT_FALSE(Clock::HasPending());
  EXPECT_TRUE(form->Components().empty());
}

TEST_F(TimerTest, LateTicksDoNotPileUp) {
  MakeTimer(10);
  // Moves the clock to 35 without serving ticks. RunDue then gives one tick for the three missed
  // periods, and the next is counted from 35, so it comes at 45 and not at 40.
  ui::Sleep(35);  // the main thread was busy over three periods
  Clock::RunDue();
  Clock::Advance(10);
  EXPECT_EQ(ticks, (Ticks{35, 45}));
}

TEST_F(TimerTest, ExceptionInTheHandlerIsReportedAndTheTimerGoesOn) {
  auto* t = MakeTimer(20);
  t->OnTimer = [this](ui::Component*) {
    ticks.push_back(TickCount());
    // Thrown only at 20; the timer has to be armed again despite it, giving 40 and 60.
    if (ticks.size() == 1) throw std::runtime_error("メッセージが読めません");
  };
  Clock::Advance(60);
  EXPECT_EQ(errors, (std::vector<std::string>{"メッセージが読めません"}));
  EXPECT_EQ(ticks, (Ticks{20, 40, 60}));
}

}  // namespace
