// The millisecond tick count and Sleep, as the game's rules see them. Real time by default;
// the ui layer's clock puts its virtual time in here while tests and scripts run on it, and a
// rules test may put in a time source of its own.
#pragma once

#include <cstdint>

namespace ui {

// Milliseconds since the clock started (wraps like the platform's 32-bit count).
std::uint32_t TickCount();

// Blocks the caller for ms milliseconds. Nothing else runs meanwhile; on a virtual clock it
// moves the time forward at once.
void Sleep(std::uint32_t ms);

// Milliseconds of real time since the first call in this run: what TickCount shows when no
// other source is in place.
std::uint64_t SteadyMilliseconds();

class TimeSource {
 public:
  virtual ~TimeSource() = default;
  virtual std::uint64_t Now() = 0;
  virtual void Sleep(std::uint32_t ms) = 0;
};

// Replaces the time source; nullptr brings back real time.
void SetTimeSource(TimeSource* source);
TimeSource* CurrentTimeSource();

}  // namespace ui
