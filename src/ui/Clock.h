// Time as the game sees it: a millisecond tick count, Sleep, and the scheduler that runs
// timers and paced threads. In the game the clock is real time on Qt's event loop; in tests
// (and in the scenario runner) it is virtual: it stands still until the test advances it, and
// then everything that falls due runs in order of due time (ties in the order scheduled).
// The same inputs and the same random seed then give the same run, every time.
//
// Everything here belongs to the main thread: schedule, cancel and advance only from there.
// An exception that escapes a scheduled call is handed to ui::ReportException (ui/Errors.h)
// and the scheduler goes on with the next call.
#pragma once

#include <cstdint>
#include <functional>

#include "ui/platform/Ticks.h"

namespace ui {

// TickCount and Sleep (ui/platform/Ticks.h) follow this clock: on the virtual clock Sleep moves
// the time forward at once, and the work it passes over runs late, at the next RunDue/Advance.

class Clock {
 public:
  // Switches to the virtual clock, starting at tick `start`. Call before anything is
  // scheduled: whatever is still waiting is dropped unrun, so that every test starts from a
  // quiet clock and no call left over by an earlier one can run into freed objects.
  static void UseVirtual(std::uint32_t start = 0);
  // Back to real time on Qt's event loop (the default); drops what is waiting, likewise.
  static void UseReal();
  static bool IsVirtual();

  // Virtual clock only (does nothing on the real one): moves the time forward by ms, running
  // everything that falls due on the way, each at its own due time, work scheduled meanwhile
  // included when it falls due within the span. Called again from inside a call it runs (a
  // modal loop driven by a test), it goes on from there; the time never goes back.
  static void Advance(std::uint32_t ms);
  // Runs everything already due (also work scheduled "as soon as possible"), until nothing
  // is due. On the real clock: one turn, what was due when it was called.
  static void RunDue();

  // A scheduled call, run once at TickCount() >= due. Returns an id for Cancel.
  using Id = std::uint64_t;
  static Id Schedule(std::uint32_t delayMs, std::function<void()> work);
  // Forgets the call; an id that has already run, or 0, is ignored.
  static void Cancel(Id id);
  // Whether anything is waiting to run (tests use it to tell a quiet screen).
  static bool HasPending();
  static std::uint32_t NextDue();  // tick of the earliest pending work; only when HasPending()
};

}  // namespace ui
