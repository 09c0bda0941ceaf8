/*
 * Shared helpers for rounding, clock and weekday rules, text assembly, percentages and orderings.
 * The percentage functions work in floating point, pass through nearest and are then limited to 32
 * bits, so an oversized result stops at the limit instead of wrapping. RandomOrder draws keys and
 * leaves the arranging to FillByKeys, which gives the same order for the same keys.
 */
#include "core/Procedures.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include "core/GameState.h"
#include "core/Random.h"
#include "ui/platform/Dialogs.h"

namespace {

constexpr long double kInt64Max = 9223372036854775807.0L;
constexpr long double kInt64Min = -9223372036854775808.0L;

// Converting an out-of-range or NaN value to an integer is undefined in C++, so these tests must
// come before the cast. The comparisons include equality because the upper constant may round up
// to 2^63 where long double is no wider than double.
std::int64_t Saturate(long double whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= kInt64Max) return std::numeric_limits<std::int64_t>::max();
  if (whole <= kInt64Min) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(whole);
}

std::int32_t ToInt32(std::int64_t v) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::string TwoDigits(std::uint16_t minute) {
  return std::to_string(minute / 10) + std::to_string(minute % 10);
}

}  // namespace

// Rounds to the nearest whole number and sends exact halves to the even neighbour: 2.5 gives 2,
// 3.5 gives 4 and -2.5 gives -2.
std::int64_t nearest(long double x) {
  // Explicit, so that the result never depends on the floating-point rounding mode.
  long double down = std::floor(x);
  long double rest = x - down;  // exact
  if (rest > 0.5L || (rest == 0.5L && std::fmod(down, 2.0L) != 0)) down += 1;
  return Saturate(down);
}

std::int64_t Trunc(long double x) { return Saturate(std::trunc(x)); }

// Only hours 8 and 9 are padded with two spaces; other single-digit hours are not. Hour 25, minute
// 5 reads "1 : 05".
std::string ClockText(std::uint16_t hour, std::uint16_t minute) {
  std::string mm = TwoDigits(minute);
  if (hour == 8 || hour == 9) return "  " + std::to_string(hour) + " : " + mm;
  if (hour >= 10 && hour <= 23) return std::to_string(hour) + " : " + mm;
  // 0..7 show as they are (a clock that has not yet passed midnight); 24 and more as the next day's.
  int shown = hour >= 24 ? hour - 24 : hour;
  return std::to_string(shown) + " : " + mm;
}

void ReplaceToken(std::string_view token, std::string_view replacement, std::string& text) {
  if (token.empty()) return;
  std::size_t from = 0;
  for (;;) {
    std::size_t at = text.find(token, from);
    if (at == std::string::npos) return;
    text.replace(at, token.size(), replacement);
    // The search resumes behind the inserted text, so a replacement that contains the token is not
    // expanded again and the loop ends.
    from = at + replacement.size();
  }
}

// The first empty line ends the text, even if filled lines follow it.
std::string JoinLines(std::span<const std::string> lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size() && !lines[i].empty(); ++i) {
    if (i > 0) text += "\r\n";
    text += lines[i];
  }
  return text;
}

// Splits off the minutes and carries full hours: 1050 plus 75 has a minute sum of 125, giving 1000
// + 200 + 5 = 1205. There is no wrap at midnight, so 2350 plus 20 is 2410.
std::int32_t AddMinutes(std::int32_t hhmm, std::int32_t minutes) {
  std::int32_t m = hhmm % 100;
  std::int32_t s = m + minutes;
  return hhmm - m + (s / 60) * 100 + s % 60;
}

// From hour 24 on, the weekday already names the new calendar day while the night still counts as
// part of the day before. Hence Saturday (6) counts only from hour 24, and Monday (1) only before
// it.
bool IsWeekdayAt(std::uint8_t weekday, std::uint16_t hour) {
  if (weekday >= 2 && weekday <= 5) return true;
  if (weekday == 6) return hour >= 24;  // the night after Friday
  if (weekday == 1) return hour < 24;   // not the night after Sunday
  return false;
}

// Day 5 at hour 25 is therefore found under weekday 6, and weekday 5 at hour 25 belongs to day 4.
bool IsDayAt(std::uint8_t d, std::uint8_t weekday, std::uint16_t hour) {
  if (weekday == d && hour < 24) return true;
  std::uint8_t next = d == 6 ? 0 : static_cast<std::uint8_t>(d + 1);
  return weekday == next && hour >= 24;
}

bool IsWeekdayNow() { return IsWeekdayAt(GameState.Weekday, GameState.Hour); }

bool IsDayNow(std::uint8_t d) { return IsDayAt(d, GameState.Weekday, GameState.Hour); }

std::int32_t PercentOf(std::int32_t a, std::uint8_t p) {
  float single_a = static_cast<float>(a);
  // Narrowing to float before rounding settles tiny division errors: 15 percent of 230 becomes
  // exactly 34.5, which nearest takes to 34.
  float product = static_cast<float>(static_cast<long double>(single_a) / 100 * p);
  return ToInt32(nearest(product));
}

// Gives a as a percentage of b through the inverse ratio: 50 of 200 has the quotient 4, and 100 /
// 4 is 25.
std::int32_t RatioPercent(std::int32_t a, std::int32_t b) {
  // Nothing can be a share of nothing, and a share of 0 would divide by zero below.
  if (a == 0 || b == 0) return 0;
  float quotient = static_cast<float>(static_cast<long double>(b) / a);
  return ToInt32(nearest(100.0L / quotient));
}

std::int32_t VaryPercent(std::int32_t a, std::int32_t p) {
  if (p < 0) ui::ShowMessage("％指定エラー");
  // The span covers -p to p including 0. With a = 200 and p = 10, a draw of 0 gives 180 and a draw
  // of 20 gives 220.
  std::int64_t span = 2 * static_cast<std::int64_t>(p) + 1;
  std::int32_t draw = Random(ToInt32(span));
  std::int64_t k = draw - static_cast<std::int64_t>(p);
  return ToInt32(a + nearest(static_cast<long double>(a) / 100 * k));
}

// Writes 0-based indices into order, best first: direction 0 puts the largest value first,
// anything else the smallest. Values 5, 9, 5 with direction 0 give 1, 0, 2. The shortest of count,
// values and order sets the length, and later entries of order stay untouched.
void RankOrder(std::span<const std::int32_t> values, std::span<std::int32_t> order, std::uint8_t direction,
               std::uint8_t count) {
  std::size_t n = std::min({static_cast<std::size_t>(count), values.size(), order.size()});
  std::vector<std::int32_t> v(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(n));
  std::vector<bool> chosen(n, false);
  auto better = [direction](std::int32_t a, std::int32_t b) { return direction == 0 ? a > b : a < b; };
  for (std::size_t place = 0; place < n; ++place) {
    // Starts from the lowest index not yet chosen; one exists because fewer than n places have
    // been filled.
    std::size_t best = 0;
    while (chosen[best]) ++best;
    // Move to any strictly better index, scanning again from the start after each move:
    // equal values never displace the lower index.
    for (std::size_t j = 0; j < n;) {
      if (!chosen[j] && better(v[j], v[best])) {
        best = j;
        j = 0;
      } else {
        ++j;
      }
    }
    chosen[best] = true;
    order[place] = static_cast<std::int32_t>(best);
  }
}

void RankOrderAsc(std::span<const std::int32_t> values, std::span<std::int32_t> order, std::uint8_t count) {
  RankOrder(values, order, 1, count);
}

void RandomOrder(std::int16_t n, std::span<std::int16_t> order) {
  std::vector<std::int32_t> keys;
  for (std::int16_t i = 0; i < n; ++i) keys.push_back(Random(1000000));
  // Drawn after the keys, and even when n gives no keys, so moving it would change the sequence of
  // random draws.
  bool backwards = Random(2) == 1;
  FillByKeys(keys, backwards, order);
}

void FillByKeys(std::span<const std::int32_t> keys, bool backwards, std::span<std::int16_t> order) {
  std::size_t count = std::min(keys.size(), order.size());
  if (count == 0) return;
  // Indices grouped by key, largest key first, each group in ascending index order.
  std::map<std::int32_t, std::deque<std::int16_t>, std::greater<>> groups;
  // The indices not yet placed in any group; the highest of them decides which end of the current
  // group is taken.
  std::set<std::int16_t> untaken;
  for (std::size_t i = 0; i < count; ++i) {
    auto index = static_cast<std::int16_t>(i);
    groups[keys[i]].push_back(index);
    untaken.insert(index);
  }
  std::size_t filled = 0;
  for (auto& [key, group] : groups) {
    while (!group.empty()) {
      std::int16_t index;
      // Equal keys come out descending while the group's last index is also the highest one left,
      // otherwise ascending. Keys 7, 7, 7 give 2, 1, 0, but keys 5, 5, 3 give 0, 1, 2, because
      // index 2 is still waiting in a later group.
      if (*untaken.rbegin() == group.back()) {
        index = group.back();
        group.pop_back();
      } else {
        index = group.front();
        group.pop_front();
      }
      untaken.erase(index);
      order[backwards ? count - 1 - filled : filled] = index;
      ++filled;
    }
  }
}
