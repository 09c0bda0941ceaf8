/*
 * Turns the stored sleep balance, counted in minutes, into a sleepiness level, the hours needed
 * and a bedtime.
 */
#include "core/Sleep.h"

#include "core/GameState.h"

std::uint8_t SleepinessLevel(std::int16_t balance) {
  if (balance <= -201) return 3;
  if (balance <= -101) return 2;
  if (balance <= -1) return 1;
  return 0;
}

int SleepHoursNeeded(std::uint8_t level) { return level >= 2 ? 8 : 7; }

bool IsTomorrowWorkday(const TGameState& s) {
  if (s.Weekday == 6) return false;
  if (s.Weekday == 5 && s.Hour < 24) return false;
  if (s.Weekday == 0 && s.Hour >= 24) return false;
  return true;
}

int Bedtime(const TGameState& s) {
  const int wakeHour = IsTomorrowWorkday(s) ? 30 : 32;
  // Counted in minutes, so that a balance of whole hours gives a whole hour.
  const int t = (wakeHour - SleepHoursNeeded(SleepinessLevel(s.SleepBalance))) * 60 + s.SleepBalance;
  // Balance -90 before a working day: (30 - 7) * 60 - 90 = 1290 minutes, which gives 2130.
  return (t / 60) * 100 + t % 60;
}
