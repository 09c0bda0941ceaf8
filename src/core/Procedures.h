// Small free procedures shared by the whole game: clock text, text tokens, packed times and
// the weekday of the game clock, percentages, random variation, ranking and shuffling.
// None of them keeps state; the game's numbers rely on their exact rules.
//
// Rounding and division follow one convention everywhere: nearest() rounds halves to the
// even neighbour, integer division and remainder truncate toward zero (as C++'s / and %).
// Intermediate real values are computed in extended precision (long double); where a value is
// stored in single precision the code says so and stores it in a float at exactly that point.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Saturates at the ends of the 64-bit range; a NaN gives 0.
std::int64_t nearest(long double x);
// The whole part, toward zero, saturating like nearest().
std::int64_t Trunc(long double x);

// "  9 : 05", "10 : 00"; hours from 24 on count as the next day's (25 gives "1 : 30").
std::string ClockText(std::uint16_t hour, std::uint16_t minute);

// Replaces every occurrence of token in text by replacement. The search goes on after the
// inserted text, so a replacement that holds its own token is inserted once per occurrence.
// An empty token changes nothing.
void ReplaceToken(std::string_view token, std::string_view replacement, std::string& text);

// The lines up to the first empty one, joined by "\r\n" (none after the last).
std::string JoinLines(std::span<const std::string> lines);

// hhmm (hour * 100 + minute) plus a non-negative number of minutes; the hour is not wrapped
// at 24 (2350 + 20 gives 2410).
std::int32_t AddMinutes(std::int32_t hhmm, std::int32_t minutes);

// The game clock's day: the record's weekday (0 Sunday .. 6 Saturday) turns at midnight while
// its hour counts on past 23, so hours of 24 and more still belong to the day before.
// Monday to Friday by that reckoning.
bool IsWeekdayAt(std::uint8_t weekday, std::uint16_t hour);
// Day d (0..6) by that reckoning.
bool IsDayAt(std::uint8_t d, std::uint8_t weekday, std::uint16_t hour);
// The same for the clock of GameState.
bool IsWeekdayNow();
bool IsDayNow(std::uint8_t d);

// p percent of a, rounded. a and the product are held in single precision.
std::int32_t PercentOf(std::int32_t a, std::uint8_t p);
// a as a percentage of b: nearest(100 / (b / a)), the quotient b / a held in single precision.
// 0 when a or b is 0.
std::int32_t RatioPercent(std::int32_t a, std::int32_t b);
// a varied at random by up to p percent either way: one draw Random(2p + 1).
// A negative p shows "％指定エラー" and the value is still computed.
std::int32_t VaryPercent(std::int32_t a, std::int32_t p);

// order[0..count-1] := the indices 0..count-1 of values, best first: direction 0 largest
// first, otherwise smallest first. Among equal values the lower index comes first.
void RankOrder(std::span<const std::int32_t> values, std::span<std::int32_t> order, std::uint8_t direction,
               std::uint8_t count);
void RankOrderAsc(std::span<const std::int32_t> values, std::span<std::int32_t> order, std::uint8_t count);

// order[0..n-1] := a random permutation of 0..n-1. Draws Random(1000000) for each index in
// turn, then Random(2) for the direction of filling.
void RandomOrder(std::int16_t n, std::span<std::int16_t> order);
// RandomOrder's filling once its keys are drawn: each place in turn (from the last place
// backwards when backwards is set) receives the index not yet taken with the largest key.
// Of equal largest keys the lowest index is taken, unless the highest index not yet taken
// holds that key: then that one.
void FillByKeys(std::span<const std::int32_t> keys, bool backwards, std::span<std::int16_t> order);
