// Timer: calls OnTimer every Interval milliseconds while Enabled. A component of a form.
#pragma once

#include <cstdint>

#include "ui/Clock.h"
#include "ui/Component.h"
#include "ui/Types.h"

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
  std::uint32_t interval_ = 1000;
  bool enabled_ = true;
  Clock::Id pending_ = 0;
};

}  // namespace ui
