// Time as the game sees it: a millisecond tick count, Sleep, and the scheduler that runs
// timers and paced threads. In the game the clock is real time on Qt's event loop; in tests
// (and in the scenario runner) it is virtual: it stands still until the test advances it, and
// then everything that falls due runs in order of due time (ties in the order scheduled).
// The same inputs and the same random seed then give the same run, every time.
#pragma once

#include <cstdint>
#include <functional>

namespace ui {

// Milliseconds since the clock started (wraps like the platform's 32-bit count).
std::uint32_t TickCount();

// Blocks the caller for ms milliseconds. Nothing else runs meanwhile, as on the original
// platform; on the virtual clock it moves the time forward at once.
void Sleep(std::uint32_t ms);

class Clock {
 public:
  // Switches to the virtual clock, starting at tick `start`. Call before anything is scheduled.
  static void UseVirtual(std::uint32_t start = 0);
  static bool IsVirtual();

  // Virtual clock only: moves the time forward by ms, running everything that falls due on
  // the way, each at its own due time.
  static void Advance(std::uint32_t ms);
  // Runs everything already due (also work scheduled "as soon as possible").
  static void RunDue();

  // A scheduled call, run once at TickCount() >= due. Returns an id for Cancel.
  using Id = std::uint64_t;
  static Id Schedule(std::uint32_t delayMs, std::function<void()> work);
  static void Cancel(Id id);
  // Whether anything is waiting to run (tests use it to tell a quiet screen).
  static bool HasPending();
  static std::uint32_t NextDue();  // tick of the earliest pending work; only when HasPending()
};

}  // namespace ui
