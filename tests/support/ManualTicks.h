// A tick count that stands still until the test moves it: rules that time things by the tick
// count (the line's jam lamps) are tested without the ui layer's clock.
#pragma once

#include <cstdint>

#include "ui/platform/Ticks.h"

namespace support {

class ManualTicks : public ui::TimeSource {
 public:
  explicit ManualTicks(std::uint64_t start = 0) : now_(start), previous_(ui::CurrentTimeSource()) {
    ui::SetTimeSource(this);
  }
  ~ManualTicks() override { ui::SetTimeSource(previous_); }
  ManualTicks(const ManualTicks&) = delete;
  ManualTicks& operator=(const ManualTicks&) = delete;

  std::uint64_t Now() override { return now_; }
  void Sleep(std::uint32_t ms) override { now_ += ms; }
  void Advance(std::uint32_t ms) { now_ += ms; }

 private:
  std::uint64_t now_;
  ui::TimeSource* previous_;
};

}  // namespace support
