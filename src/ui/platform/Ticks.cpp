/*
 * Takes time and sleep from the installed TimeSource, which is not owned, or else from the steady
 * clock.
 */
#include "ui/platform/Ticks.h"

#include <chrono>
#include <thread>

namespace ui {
namespace {

TimeSource* g_source = nullptr;

}  // namespace

std::uint64_t SteadyMilliseconds() {
  static const auto epoch = std::chrono::steady_clock::now();
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - epoch).count());
}

// Keeps the low 32 bits, so the count wraps after about 49.7 days; compare ticks by signed
// difference.
std::uint32_t TickCount() { return static_cast<std::uint32_t>(g_source ? g_source->Now() : SteadyMilliseconds()); }

void Sleep(std::uint32_t ms) {
  if (g_source)
    g_source->Sleep(ms);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SetTimeSource(TimeSource* source) { g_source = source; }
TimeSource* CurrentTimeSource() { return g_source; }

}  // namespace ui
