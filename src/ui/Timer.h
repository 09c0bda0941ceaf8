// Timer: calls OnTimer every Interval milliseconds while Enabled. A component of a form.
//
// A timer is created enabled with an interval of 1000 ms; the
// first tick comes one interval after the timer is enabled (or created); a change of Interval
// or Enabled starts the period afresh, while setting the value it already has changes
// nothing; an interval of 0 gives no ticks; disabling it inside OnTimer stops further ticks.
// Ticks do not pile up: a tick that comes late (the main thread was busy) is followed by the
// next one a whole interval later. The timer is freed with its owner and takes its pending
// tick with it, also when that happens inside its own OnTimer.
#pragma once

#include <cstdint>

#include "ui/Clock.h"
#include "ui/platform/Component.h"
#include "ui/platform/Types.h"

namespace ui {

class Timer : public Component {
 public:
  explicit Timer(Component* owner);
  ~Timer() override;
  std::string ClassName() const override { return "Timer"; }

  std::uint32_t Interval() const { return interval_; }
  void SetInterval(std::uint32_t ms);  // restarts the period when enabled
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);            // the first tick comes one interval after enabling

  NotifyEvent OnTimer;

 private:
  void Arm();
  void Fire();
  std::uint32_t interval_ = 1000;
  bool enabled_ = true;
  Clock::Id pending_ = 0;
};

}  // namespace ui
