/*
 * Checks coroutine threads against a virtual clock. Execute runs up to a co_await of Synchronize,
 * Sleep or SuspendSelf, and goes on when Clock::Advance or Clock::RunDue serves the work that has
 * come due. Callbacks write to a shared log, often stamped with the virtual tick, so one
 * comparison proves both the order and the time. Each small thread class drives one pattern:
 * pacing by sleep, back-to-back steps, polling with self-suspension, or exceptions. The fixture
 * starts the clock at 0 and collects the exceptions that reach the ui handler.
 */
#include "ui/Thread.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/platform/Component.h"
#include "ui/Errors.h"
#include "ui/Timer.h"

namespace {

using ui::Clock;
using ui::TickCount;
using Log = std::vector<std::string>;

// Reads the clock when called, so it belongs inside the callback: "tick" served at 121 gives
// "tick@121".
std::string At(const std::string& what) { return what + "@" + std::to_string(TickCount()); }

// Notes when the coroutine frame of an Execute is destroyed.
struct FrameGuard {
  // May be null; otherwise the flag must outlive the coroutine frame.
  bool* gone;
  ~FrameGuard() {
    if (gone) *gone = true;
  }
};

// The floor's loop thread: one synchronized tick, then a sleep.
class LoopThread : public ui::Thread {
 public:
  LoopThread(std::function<void()> tick, std::uint32_t sleepMs, bool suspended = false)
      : Thread(suspended), tick_(std::move(tick)), sleepMs_(sleepMs) {}
  ~LoopThread() override {
    if (destroyed) *destroyed = true;
  }
  bool* destroyed = nullptr;
  // Copied into the guard when Execute starts, so a test has to set it before the clock first runs
  // the thread.
  bool* frameGone = nullptr;

 protected:
  ui::ThreadTask Execute() override {
    FrameGuard guard{frameGone};
    // The request to end is looked at only here, between a sleep and the next tick. A Terminate
    // during the sleep therefore gives no further tick, while one during the tick still lets the
    // coroutine reach Sleep.
    while (!Terminated()) {
      co_await Synchronize(tick_);
      co_await Sleep(sleepMs_);
    }
  }

 private:
  std::function<void()> tick_;
  std::uint32_t sleepMs_;
};

class ThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Clock::UseVirtual(0);
    // The handler captures the fixture, so TearDown must put the previous one back before the
    // fixture is gone.
    previousHandler =
        ui::SetExceptionHandler([this](std::exception_ptr e) { errors.push_back(ui::DescribeException(e)); });
  }
  void TearDown() override { ui::SetExceptionHandler(std::move(previousHandler)); }
  Log log;
  Log errors;
  ui::ExceptionHandler previousHandler;
};

TEST_F(ThreadTest, TimersAndAPacedThreadInterleaveByDueTime) {
  ui::Component form;
  auto* a = new ui::Timer(&form);
  a->SetInterval(30);
  a->OnTimer = [this](ui::Component*) { log.push_back(At("A")); };
  auto* b = new ui::Timer(&form);
  b->SetInterval(50);
  b->OnTimer = [this](ui::Component*) { log.push_back(At("B")); };
  LoopThread thread([this] { log.push_back(At("T")); }, 20);

  Clock::Advance(150);

  // Ties go by the order in which the work was scheduled: at 60 the timer was re-armed at 30,
  // the thread's sleep began at 40; at 150 B was re-armed at 100, A only at 120.
  EXPECT_EQ(log, (Log{"T@0", "T@20", "A@30", "T@40", "B@50", "A@60", "T@60", "T@80", "A@90", "B@100", "T@100",
                      "A@120", "T@120", "T@140", "B@150", "A@150"}));
  // The last tick was at 140, so the thread sleeps until 160 and has to be ended here while still
  // asleep.
  thread.Terminate();
  thread.WaitFor();
}

// The game's set-up thread: nineteen steps, each through a synchronized call, then it ends,
// clears the hub's reference to it and is released.
class SetUpThread : public ui::Thread {
 public:
  // Takes the caller's pointer variable by reference, not its value, so that Execute can clear it
  // later.
  SetUpThread(Log& log, SetUpThread*& hubRef, bool& destroyed) : log_(log), hubRef_(hubRef), destroyed_(destroyed) {
    // The thread deletes itself once it has ended, so its creator must not delete it.
    SetFreeOnTerminate(true);
  }
  ~SetUpThread() override { destroyed_ = true; }

 protected:
  ui::ThreadTask Execute() override {
    while (!Terminated()) co_await Synchronize([this] { Step(); });
    // Has to happen while the object still exists: it is released after Execute ends, and the hub
    // would keep a dangling pointer.
    hubRef_ = nullptr;
  }

 private:
  void Step() {
    // The local copy lets the scheduled input carry its own number by value. That lambda holds the
    // log and not the thread, so it does not depend on the thread still existing when it is
    // served.
    const int n = ++step_;
    log_.push_back("step" + std::to_string(n));
    // Input that arrives meanwhile is served between two steps.
    Clock::Schedule(0, [&log = log_, n] { log.push_back("input" + std::to_string(n)); });
    // Execute tests Terminated right after this call returns, so there is no twentieth step.
    if (n == 19) Terminate();
  }
  Log& log_;
  SetUpThread*& hubRef_;
  bool& destroyed_;
  int step_ = 0;
};

TEST_F(ThreadTest, NineteenBackToBackStepsEachInItsOwnTurn) {
  SetUpThread* hubRef = nullptr;
  bool destroyed = false;
  // The variable is passed while still null and assigned afterwards. This works because Execute
  // waits for the event loop; had it run to its end in the constructor, the assignment would
  // overwrite the cleared reference.
  hubRef = new SetUpThread(log, hubRef, destroyed);
  // Scheduled after the thread was created, yet logged before step1: Execute first has to run up
  // to its Synchronize, and that call queues behind the click.
  Clock::Schedule(0, [this] { log.push_back("click"); });
  EXPECT_TRUE(log.empty());  // created running: the first step waits for the event loop

  Clock::RunDue();

  Log expected{"click"};
  for (int n = 1; n <= 19; ++n) {
    expected.push_back("step" + std::to_string(n));
    expected.push_back("input" + std::to_string(n));
  }
  EXPECT_EQ(log, expected);
  EXPECT_EQ(hubRef, nullptr);
  EXPECT_TRUE(destroyed);
  // All nineteen steps and inputs are served at tick 0, as none of them sleeps.
  EXPECT_EQ(TickCount(), 0u);
  EXPECT_FALSE(Clock::HasPending());
}

TEST_F(ThreadTest, TerminateAndWaitForServeThePendingSynchronizedCallWithoutSleeping) {
  int terminated = 0;
  auto* loop = new LoopThread([this] { log.push_back(At("tick")); }, 121);
  loop->OnTerminate = [&](ui::Thread* t) {
    EXPECT_TRUE(t->Finished());
    ++terminated;
  };
  // Starts the sleep before the closing is scheduled. Both are due at 121, and the earlier
  // scheduled one goes first, so the thread is awake when the floor closes.
  Clock::RunDue();
  ASSERT_EQ(log, (Log{"tick@0"}));
  // The floor closes at 121, after the thread woke from its sleep and asked for its next
  // synchronized tick, before that tick was served.
  Clock::Schedule(121, [&] {
    loop->Terminate();
    // Serves the waiting tick, then skips the 121 sleep that follows it, so the log says
    // closed@121 and not closed@242.
    loop->WaitFor();
    log.push_back(At(loop->Finished() ? "closed" : "still running"));
    delete loop;
  });
  Clock::Advance(500);
  EXPECT_EQ(log, (Log{"tick@0", "tick@121", "closed@121"}));
  EXPECT_EQ(terminated, 1);
  EXPECT_FALSE(Clock::HasPending());
}

TEST_F(ThreadTest, WaitForCutsASleepShort) {
  LoopThread loop([this] { log.push_back(At("tick")); }, 121);
  Clock::Advance(50);
  loop.Terminate();
  // The sleep would last until 121, but the thread ends at 50 without moving the clock, and
  // without a second tick because the loop sees the request first.
  loop.WaitFor();
  EXPECT_TRUE(loop.Finished());
  EXPECT_EQ(log, (Log{"tick@0"}));
  EXPECT_EQ(TickCount(), 50u);
  EXPECT_FALSE(Clock::HasPending());
  loop.WaitFor();  // finished: returns at once
}

// The travel thread: created suspended, restarted for each journey, polls the tick count at
// every synchronized step without sleeping and suspends itself on arrival.
class TravelThread : public ui::Thread {
 public:
  explicit TravelThread(Log& log) : Thread(true), log_(log) {}
  void Restart() {
    // Set before Resume, so that the first step already measures from the new journey.
    start_ = TickCount();
    Resume();
  }
  int steps = 0;

 protected:
  ui::ThreadTask Execute() override {
    while (!Terminated()) {
      co_await Synchronize([this] {
        ++steps;
        // Worked out afresh at every step. After a restart at 300 the first step gets 0, which
        // clears the true left over from the arrival at 150.
        arrived_ = TickCount() - start_ >= 100;
      });
      if (arrived_) {
        log_.push_back(At("arrived"));
        // Resume continues behind this line and does not start Execute again, hence "resumed@300"
        // before the next journey is polled.
        co_await SuspendSelf();
        log_.push_back(At("resumed"));
      }
    }
  }

 private:
  Log& log_;
  std::uint32_t start_ = 0;
  bool arrived_ = false;
};

TEST_F(ThreadTest, SuspendSelfAndResumeGoOnFromWhereItStopped) {
  TravelThread travel(log);
  Clock::Advance(50);
  EXPECT_EQ(travel.steps, 0);  // created suspended
  EXPECT_TRUE(travel.Suspended());

  // The journey starts at 50, not at creation, so 100 ticks later means arrival at 150.
  travel.Restart();
  Clock::RunDue();  // a thread that never sleeps must not hold the virtual clock for ever
  EXPECT_GT(travel.steps, 0);
  EXPECT_TRUE(log.empty());

  Clock::Advance(200);
  EXPECT_EQ(log, (Log{"arrived@150"}));
  EXPECT_TRUE(travel.Suspended());
  // Ticks 50 to 150 inclusive are 101 ticks, each allowing at most kTurnsPerVirtualTick + 1 steps.
  EXPECT_LE(travel.steps, 101 * (ui::Thread::kTurnsPerVirtualTick + 1));
  const int steps = travel.steps;
  EXPECT_FALSE(Clock::HasPending());
  Clock::Advance(50);
  EXPECT_EQ(travel.steps, steps);

  travel.Restart();
  Clock::Advance(100);
  EXPECT_EQ(log, (Log{"arrived@150", "resumed@300", "arrived@400"}));
}

// Suspend from inside the synchronized call, as the travel thread's step does on arrival.
class CountingThread : public ui::Thread {
 public:
  explicit CountingThread(Log& log) : log_(log) {}
  // Steps count from 1, so 0 never suspends.
  int suspendAt = 0;

 protected:
  ui::ThreadTask Execute() override {
    for (int n = 1; !Terminated(); ++n) {
      co_await Synchronize([this, n] {
        log_.push_back(At("step" + std::to_string(n)));
        // The call itself still completes; what is held back is the coroutine behind the await, so
        // "after" is logged only on Resume.
        if (n == suspendAt) Suspend();
      });
      log_.push_back(At("after" + std::to_string(n)));
      co_await Sleep(10);
    }
  }

 private:
  Log& log_;
};

TEST_F(ThreadTest, SuspendedFromItsOwnSynchronizedCall) {
  CountingThread thread(log);
  thread.suspendAt = 2;
  Clock::Advance(100);
  EXPECT_EQ(log, (Log{"step1@0", "after1@0", "step2@10"}));
  // Resumed at 100: after2 is logged then, and the 10 tick sleep starts only now, which puts step3
  // at 110 and not at 20.
  thread.Resume();
  Clock::Advance(10);
  EXPECT_EQ(log, (Log{"step1@0", "after1@0", "step2@10", "after2@100", "step3@110", "after3@110"}));
  thread.Terminate();
  thread.WaitFor();
}

TEST_F(ThreadTest, SuspendedWhileSleepingTheSleepGoesOnCounting) {
  struct Case {
    std::uint32_t suspendAt, resumeAt;
    Log expected;
  };
  const Case cases[] = {
      {10, 80, {"T@0", "T@80", "T@130"}},   // the sleep ran out while suspended: on at Resume
      {10, 20, {"T@0", "T@50", "T@100"}},   // resumed before it ran out: as if never suspended
      {0, 0, {"T@0", "T@50", "T@100"}},     // never suspended
  };
  for (const Case& c : cases) {
    // Every case starts again from 0; the previous loop has been ended and destroyed by then.
    Clock::UseVirtual(0);
    log.clear();
    LoopThread loop([this] { log.push_back(At("T")); }, 50);
    if (c.suspendAt) {
      Clock::Advance(c.suspendAt);
      loop.Suspend();
      Clock::Advance(c.resumeAt - c.suspendAt);
      loop.Resume();
    }
    // Brings each case to exactly 130, whatever it has used so far: 50 more after a resume at 80,
    // 110 more after one at 20.
    Clock::Advance(130 - TickCount());
    EXPECT_EQ(log, c.expected) << "suspended at " << c.suspendAt << ", resumed at " << c.resumeAt;
    loop.Terminate();
    loop.WaitFor();
  }
}

TEST_F(ThreadTest, FreeOnTerminateDeletesAfterOnTerminate) {
  bool destroyed = false;
  auto* loop = new LoopThread([this] { log.push_back("tick"); }, 15);
  loop->destroyed = &destroyed;
  loop->SetFreeOnTerminate(true);
  // Reads the flag that the destructor sets, so the log itself shows which came first.
  loop->OnTerminate = [&](ui::Thread* t) {
    log.push_back(destroyed ? "terminate after delete" : "terminate");
    EXPECT_TRUE(t->Finished());
  };
  Clock::Advance(20);
  // The thread sleeps from 15 to 30, so at 20 nothing happens yet. At 30 it wakes, leaves the loop
  // and is deleted; loop must not be used after the next Advance.
  loop->Terminate();
  EXPECT_FALSE(destroyed);  // it sees the request at its next turn
  Clock::Advance(15);
  EXPECT_EQ(log, (Log{"tick", "tick", "terminate"}));
  EXPECT_TRUE(destroyed);
  EXPECT_FALSE(Clock::HasPending());
}

TEST_F(ThreadTest, DeletedWhileSleeping) {
  bool destroyed = false, frameGone = false;
  auto* loop = new LoopThread([this] { log.push_back(At("tick")); }, 40);
  loop->destroyed = &destroyed;
  loop->frameGone = &frameGone;
  Clock::Advance(10);
  // Must destroy the suspended coroutine frame and withdraw its wake-up at 40, which would
  // otherwise resume a frame that no longer exists.
  delete loop;
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(frameGone);
  EXPECT_FALSE(Clock::HasPending());
  Clock::Advance(100);
  EXPECT_EQ(log, (Log{"tick@0"}));
}

TEST_F(ThreadTest, DeletedFromItsOwnSynchronizedCall) {
  bool destroyed = false, frameGone = false;
  // Declared ahead of the thread so that the lambda can capture the variable and find the finished
  // pointer in it at tick 30.
  LoopThread* loop = nullptr;
  loop = new LoopThread(
      [&] {
        log.push_back(At("tick"));
        if (TickCount() == 30) delete loop;
      },
      15);
  loop->destroyed = &destroyed;
  loop->frameGone = &frameGone;
  Clock::Advance(100);
  EXPECT_EQ(log, (Log{"tick@0", "tick@15", "tick@30"}));
  EXPECT_TRUE(destroyed);
  EXPECT_TRUE(frameGone);
  EXPECT_FALSE(Clock::HasPending());
}

TEST_F(ThreadTest, ExceptionInAStepIsReportedAndTheProgramGoesOn) {
  ui::Component form;
  auto* timer = new ui::Timer(&form);
  timer->SetInterval(25);
  timer->OnTimer = [this](ui::Component*) { log.push_back(At("timer")); };
  int terminated = 0;
  LoopThread loop(
      [this] {
        log.push_back(At("tick"));
        // LoopThread catches nothing, so this leaves Execute and ends the thread. OnTerminate
        // still comes once, and the timer keeps ticking to 100.
        if (TickCount() == 20) throw std::runtime_error("作業場所データクラス範囲外の処理命令");
      },
      20);
  loop.OnTerminate = [&](ui::Thread*) { ++terminated; };
  Clock::Advance(100);
  EXPECT_EQ(errors, (Log{"作業場所データクラス範囲外の処理命令"}));
  EXPECT_TRUE(loop.Finished());
  EXPECT_EQ(terminated, 1);
  EXPECT_EQ(log, (Log{"tick@0", "tick@20", "timer@25", "timer@50", "timer@75", "timer@100"}));
}

class CatchingThread : public ui::Thread {
 public:
  explicit CatchingThread(Log& log) : log_(log) {}

 protected:
  ui::ThreadTask Execute() override {
    for (int n = 1; n <= 3; ++n) {
      try {
        // The exception is raised again at the co_await, inside the coroutine's own try block.
        // Step 2 thus skips its "ok" and the loop goes on to 3.
        co_await Synchronize([n] {
          if (n == 2) throw std::runtime_error("boom");
        });
        log_.push_back("ok" + std::to_string(n));
      } catch (const std::runtime_error& e) {
        log_.push_back(std::string("caught ") + e.what());
      }
    }
    // Outside the try block, so it reaches the exception handler and finishes the thread.
    throw std::logic_error("out of Execute");
  }

 private:
  Log& log_;
};

TEST_F(ThreadTest, ASynchronizedCallsExceptionComesOutOfTheAwait) {
  CatchingThread thread(log);
  Clock::RunDue();
  EXPECT_EQ(log, (Log{"ok1", "caught boom", "ok3"}));
  EXPECT_EQ(errors, (Log{"out of Execute"}));
  EXPECT_TRUE(thread.Finished());
}

TEST_F(ThreadTest, WaitForThatCannotFinishReturns) {
  // Suspended: waiting could never end.
  LoopThread suspended([this] { log.push_back("never"); }, 10, true);
  suspended.Terminate();
  suspended.WaitFor();
  EXPECT_FALSE(suspended.Finished());

  // From the thread's own synchronized call: likewise.
  LoopThread* self = nullptr;
  LoopThread loop(
      [&] {
        log.push_back(At("tick"));
        self->Terminate();
        // Execute is waiting for this very call, so it cannot end before WaitFor returns.
        self->WaitFor();
        log.push_back(self->Finished() ? "finished inside" : "returned");
      },
      10);
  // Must be set before the clock runs, as the first tick dereferences it.
  self = &loop;
  // The request made at 0 takes effect when the sleep ends at 10, so there is no second tick.
  Clock::Advance(20);
  EXPECT_EQ(log, (Log{"tick@0", "returned"}));
  EXPECT_TRUE(loop.Finished());
}

}  // namespace
