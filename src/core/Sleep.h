// The hero's sleep as the office and the machine settings reckon it: how sleepy the balance
// makes him, whether tomorrow is a working day, and the latest bedtime that still gives the
// sleep he needs.
#pragma once

#include <cstdint>

struct TGameState;

// 3 for a balance of -300..-201, 2 for -200..-101, 1 for -100..-1, 0 from 0 up.
std::uint8_t SleepinessLevel(std::int16_t balance);
// Hours of sleep needed at a sleepiness level 0..3: 7, 7, 8, 8.
int SleepHoursNeeded(std::uint8_t level);
// False on Saturday, on Friday before midnight and on the night from Saturday into Sunday
// (weekday Sunday with the hour at 24 or more).
bool IsTomorrowWorkday(const TGameState& s);
// The latest bedtime as hour * 100 + minute (hours run past 23): the wake-up of tonight (6:00
// of the next day before a working day, 8:00 before a holiday) less the hours needed, moved by
// the sleep balance.
int Bedtime(const TGameState& s);
