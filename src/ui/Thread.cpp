#include "ui/Thread.h"

#include <utility>

#include "ui/Errors.h"

namespace ui {

ThreadTask& ThreadTask::operator=(ThreadTask&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

ThreadTask::~ThreadTask() {
  if (handle_) handle_.destroy();
}

Thread::Thread(bool createSuspended) {
  if (createSuspended) {
    suspended_ = true;
    owed_ = true;  // the first turn waits for Resume
  } else {
    ScheduleStep(0);
  }
}

Thread::~Thread() {
  *alive_ = false;
  Clock::Cancel(pending_);
  pending_ = 0;
  // A frame that is running cannot be destroyed under its own feet; it is given up instead.
  if (resuming_) task_.Release();
}

void Thread::Terminate() { terminated_ = true; }

void Thread::Suspend() {
  if (finished_) return;
  // A turn already scheduled stays in the queue; when it comes while the thread is suspended
  // it is kept for Resume, so that a sleep goes on counting as it does on the platform.
  suspended_ = true;
}

void Thread::Resume() {
  if (!suspended_) return;
  suspended_ = false;
  if (owed_ && !finished_) {
    owed_ = false;
    ScheduleStep(0);
  }
}

void Thread::WaitFor() {
  // From the thread's own synchronized call, waiting could never end.
  if (finished_ || inTurn_) return;
  std::shared_ptr<bool> alive = alive_;
  waiting_ = true;
  while (!finished_ && !suspended_) {
    Clock::Cancel(pending_);
    pending_ = 0;
    Step();  // with waiting_ set, the turn after it is left to this loop: no sleeping
    if (!*alive) return;  // freed on terminate
  }
  waiting_ = false;
}

void Thread::ScheduleStep(std::uint32_t delayMs) {
  if (waiting_) return;
  if (delayMs == 0 && Clock::IsVirtual()) {
    const std::uint32_t now = TickCount();
    if (busyTurns_ > 0 && busyTick_ == now) {
      if (++busyTurns_ > kTurnsPerVirtualTick) {
        delayMs = 1;
        busyTurns_ = 0;
      }
    } else {
      busyTick_ = now;
      busyTurns_ = 1;
    }
  }
  pending_ = Clock::Schedule(delayMs, [this] { Step(); });
}

void Thread::Step() {
  pending_ = 0;
  if (finished_ || inTurn_) return;
  if (suspended_) {
    owed_ = true;
    return;
  }
  std::shared_ptr<bool> alive = alive_;
  inTurn_ = true;
  std::exception_ptr startError;
  if (!started_) {
    started_ = true;
    try {
      task_ = Execute();
    } catch (...) {
      startError = std::current_exception();
    }
  } else if (pendingWork_) {
    std::function<void()> work = std::exchange(pendingWork_, nullptr);
    try {
      work();
    } catch (...) {
      syncError_ = std::current_exception();  // comes out of the co_await in Execute
    }
    if (!*alive) return;  // the call freed the thread
    if (suspended_) {     // the call suspended the thread: Execute goes on after Resume
      owed_ = true;
      inTurn_ = false;
      return;
    }
  }

  std::coroutine_handle<ThreadTask::promise_type> h = task_.Handle();
  if (startError || !h || h.done()) {
    inTurn_ = false;
    if (startError) ReportException(startError);
    Finish();
    return;
  }
  nextDelay_ = 0;
  resuming_ = true;
  h.resume();
  if (!*alive) return;
  resuming_ = false;
  inTurn_ = false;
  if (h.done()) {
    Finish();
    return;
  }
  if (suspended_) {  // SuspendSelf, or Suspend() from Execute's body
    owed_ = true;
    return;
  }
  ScheduleStep(nextDelay_);
}

void Thread::Finish() {
  finished_ = true;
  waiting_ = false;
  if (std::coroutine_handle<ThreadTask::promise_type> h = task_.Handle()) {
    if (std::exception_ptr error = std::exchange(h.promise().error, nullptr)) ReportException(error);
  }
  std::shared_ptr<bool> alive = alive_;
  if (OnTerminate) {
    std::function<void(Thread*)> handler = OnTerminate;
    try {
      handler(this);
    } catch (...) {
      ReportException(std::current_exception());
    }
    if (!*alive) return;
  }
  if (freeOnTerminate_) delete this;
}

void Thread::SyncAwaiter::await_suspend(std::coroutine_handle<>) {
  thread->pendingWork_ = std::move(work);
  thread->nextDelay_ = 0;
}

void Thread::SyncAwaiter::await_resume() const {
  if (thread->syncError_) std::rethrow_exception(std::exchange(thread->syncError_, nullptr));
}

void Thread::SleepAwaiter::await_suspend(std::coroutine_handle<>) { thread->nextDelay_ = ms; }

void Thread::SuspendAwaiter::await_suspend(std::coroutine_handle<>) { thread->suspended_ = true; }

}  // namespace ui
