#include "ui/Timer.h"

namespace ui {

Timer::Timer(Component* owner) : Component(owner) { Arm(); }

Timer::~Timer() { Clock::Cancel(pending_); }

void Timer::SetInterval(std::uint32_t ms) {
  if (ms == interval_) return;
  interval_ = ms;
  Arm();
}

void Timer::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  Arm();
}

void Timer::Arm() {
  Clock::Cancel(pending_);
  pending_ = 0;
  if (!enabled_ || interval_ == 0) return;
  pending_ = Clock::Schedule(interval_, [this] { Fire(); });
}

void Timer::Fire() {
  pending_ = 0;
  // The next tick is set before the handler runs: the handler may disable, re-time or free
  // the timer, and after it returns nothing here may touch the timer again.
  Arm();
  NotifyEvent handler = OnTimer;  // the handler may replace OnTimer while it runs
  if (handler) handler(this);
}

}  // namespace ui
