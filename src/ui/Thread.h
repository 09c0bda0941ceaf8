// Thread: the game's worker threads only pace work that runs in the main thread: they make a
// synchronized call, sleep, and go round again. Here they keep that shape but run on the event
// loop as coroutines, so every synchronized step runs in the main thread (also while a modal
// form or a box is up) and no lock is ever needed.
//
//   class TRoop_th : public ui::Thread {
//     ui::ThreadTask Execute() override {
//       while (!Terminated()) {
//         co_await Synchronize([this] { Tick(); });
//         co_await Sleep(delay_);
//       }
//     }
//   };
//
// A thread is created running: its Execute starts at the next turn of the event loop (on the
// virtual clock: at the next RunDue/Advance). Each co_await Synchronize(fn) yields to the event
// loop and runs fn at the thread's next turn; co_await Sleep(ms) resumes ms later on the clock.
//
// Rules:
// - An exception thrown by a synchronized call comes out of the co_await in Execute. One that
//   escapes Execute ends the thread (OnTerminate still runs) and is handed to
//   ui::ReportException; the program goes on.
// - A thread that synchronizes again and again without sleeping (the travel thread) would
//   hold the virtual clock at one tick for ever, while on the real platform time runs on as it
//   spins. On the virtual clock such a thread therefore gets at most kTurnsPerVirtualTick turns
//   in one millisecond; its next turn is then one millisecond later.
// - Deleting a thread is safe whenever Execute is waiting (sleeping, suspended, or its
//   synchronized call running): its pending turn is cancelled and Execute is dropped. Never
//   delete it from Execute's own body; use SetFreeOnTerminate.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "ui/Clock.h"
#include "ui/platform/Types.h"

namespace ui {

class Thread;

// The coroutine type of Thread::Execute.
class ThreadTask {
 public:
  struct promise_type {
    ThreadTask get_return_object() { return ThreadTask(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    std::exception_ptr error;
  };
  ThreadTask() = default;
  explicit ThreadTask(std::coroutine_handle<promise_type> h) : handle_(h) {}
  ThreadTask(ThreadTask&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  ThreadTask& operator=(ThreadTask&& o) noexcept;
  ~ThreadTask();
  std::coroutine_handle<promise_type> Handle() const { return handle_; }
  // Gives up the coroutine without destroying it (it is still running).
  void Release() { handle_ = {}; }

 private:
  std::coroutine_handle<promise_type> handle_;
};

class Thread {
 public:
  static constexpr int kTurnsPerVirtualTick = 32;

  // createSuspended: the thread waits for Resume() before its first step.
  explicit Thread(bool createSuspended = false);
  virtual ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Asks Execute to end; it sees Terminated() at its next turn.
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Main thread: runs the thread's remaining steps at once (no sleeping) until Execute returns,
  // so that a pending synchronized call is served instead of blocking. Returns at once when
  // the thread has finished. Where waiting could never end (the thread is suspended, or
  // WaitFor is called from the thread's own synchronized call) it returns without finishing
  // the thread.
  void WaitFor();
  // Suspend stops the thread after its current step; Resume lets it go on (and, for a thread
  // that suspended itself inside Execute, continues from there at the next turn).
  void Suspend();
  void Resume();
  bool Suspended() const { return suspended_; }
  bool Finished() const { return finished_; }
  // The thread deletes itself when Execute returns.
  void SetFreeOnTerminate(bool on) { freeOnTerminate_ = on; }
  // Accepted for the game's sake; the pacing is the same at every priority.
  void SetPriority(int) {}

  // Runs in the main thread when Execute has returned, before a free-on-terminate delete.
  std::function<void(Thread*)> OnTerminate;

 protected:
  virtual ThreadTask Execute() = 0;

  struct SyncAwaiter {
    Thread* thread;
    std::function<void()> work;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>);
    void await_resume() const;  // rethrows what the synchronized call threw
  };
  struct SleepAwaiter {
    Thread* thread;
    std::uint32_t ms;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>);
    void await_resume() const noexcept {}
  };
  // Suspends the thread from inside Execute (the travel thread's "suspend myself on arrival").
  struct SuspendAwaiter {
    Thread* thread;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>);
    void await_resume() const noexcept {}
  };
  SyncAwaiter Synchronize(std::function<void()> work) { return {this, std::move(work)}; }
  SleepAwaiter Sleep(std::uint32_t ms) { return {this, ms}; }
  SuspendAwaiter SuspendSelf() { return {this}; }

 private:
  friend struct SyncAwaiter;
  friend struct SleepAwaiter;
  friend struct SuspendAwaiter;
  void Step();
  void ScheduleStep(std::uint32_t delayMs);
  void Finish();

  ThreadTask task_;
  std::function<void()> pendingWork_;
  std::exception_ptr syncError_;       // thrown by the last synchronized call, for Execute
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // false once deleted
  Clock::Id pending_ = 0;
  std::uint32_t nextDelay_ = 0;        // what Execute's last co_await asked for
  std::uint32_t busyTick_ = 0;         // virtual clock: the tick of the last zero-delay turns
  int busyTurns_ = 0;                  // and how many there were at it
  bool started_ = false;
  bool terminated_ = false;
  bool suspended_ = false;
  bool owed_ = false;     // a turn came (or was due) while suspended: Resume gives it back
  bool inTurn_ = false;   // a turn of this thread is running
  bool resuming_ = false; // Execute's body is running (its frame must not be destroyed)
  bool finished_ = false;
  bool freeOnTerminate_ = false;
  bool waiting_ = false;  // inside WaitFor
};

}  // namespace ui
