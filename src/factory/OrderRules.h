// The arithmetic of orders that the game and the data tool share: books per bundle, the ticks
// of a factory day, the deadlines of walk-in orders, and the ranges a catalogue record must
// keep so that none of it divides by zero or runs out of its day.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "factory/OrderRecord.h"

namespace order_rules {

inline constexpr int kTicksPerMinute = 18;   // floor ticks per game minute
inline constexpr int kDayStartHour = 8;      // the working day starts at 8:00 ...
inline constexpr int kSetUpMinutes = 10;     // ... and production at 8:10
inline constexpr int kBundlesPerLot = 24;
inline constexpr int kCopiesPerThickness = 16;  // a signature bundle of thickness t holds 16 t sheets
inline constexpr int kMaxLots = 60;
inline constexpr int kMaxThickness = 5;
inline constexpr int kMaxCurl = 3;
inline constexpr int kMaxBundlesOnHand = 24;
inline constexpr int kMaxWalkInExtraLots = 2;  // a fixed walk-in order gets its base lots + 2
// Fees count in units of 10000 yen, and the money they become is a signed 32-bit sum: every
// fee the game pays, a walk-in order's grown fees among them, must stay within it in yen.
inline constexpr int kYenPerFeeUnit = 10000;
inline constexpr int kMinFee = 1;
inline constexpr std::int32_t kMaxFee = INT32_MAX / kYenPerFeeUnit;  // 214748
// The order board offers targets from 9:30 to 17:00; 17:00 is every order's latest deadline.
inline constexpr int kEarliestTargetHour = 9, kEarliestTargetMinute = 30;
inline constexpr int kLastHour = 17;

struct ClockTime {
  int hour = 0;
  int minute = 0;
  friend constexpr bool operator==(const ClockTime&, const ClockTime&) = default;
};

constexpr int MinutesOf(ClockTime t) { return t.hour * 60 + t.minute; }

// 2400 div ((folds mod 8) * 10 + the sum of 60 div thickness): with 8 signatures the first
// term is 0, not 80. thickness[i] for signatures i = 1..folds.
template <class Thickness>
constexpr int BooksPerBundle(int folds, const Thickness& thickness) {
  int s = 0;
  for (int i = 1; i <= folds; ++i) s += 60 / static_cast<int>(thickness[i]);
  return 2400 / ((folds % 8) * 10 + s);
}

// The ticks from 8:10 to the target.
constexpr int TicksAvailable(ClockTime target) {
  return ((target.hour - kDayStartHour) * 60 + target.minute - kSetUpMinutes) * kTicksPerMinute;
}

// A walk-in order's deadline for `lots` lots: its base minutes after 8:00 per base lot, times
// the lots; a minute that is not a multiple of 10 gets its ones digit once more (37 -> 44,
// 25 -> 30), 60 and more become the next hour; nothing ends after 17:00.
constexpr ClockTime WalkInDeadline(ClockTime base, int baseLots, int lots) {
  int t = ((base.hour - kDayStartHour) * 60 + base.minute) / baseLots * lots;
  ClockTime d{t / 60 + kDayStartHour, t % 60};
  if (d.minute % 10 != 0) d.minute += d.minute % 10;
  if (d.minute >= 60) {
    d.minute = 0;
    d.hour += 1;
  }
  if (d.hour > kLastHour || (d.hour == kLastHour && d.minute > 0)) d = {kLastHour, 0};
  return d;
}

constexpr bool IsWalkIn(int id) { return id >= kFirstWalkInOrder; }

// A walk-in order's fee with k more lots than its base: the base plus a quarter of it per lot.
// Worked in 64 bits so that a fee about to be refused can still be measured.
constexpr std::int64_t WalkInFee(std::int64_t baseFee, int k) { return baseFee + k * (baseFee / 4); }

// The largest base fee whose every walk-in variant stays within kMaxFee.
constexpr std::int32_t MaxWalkInBaseFee() {
  std::int32_t fee = kMaxFee;
  while (WalkInFee(fee, kMaxWalkInExtraLots) > kMaxFee) --fee;
  return fee;
}
static_assert(MaxWalkInBaseFee() == 143166);

// The fees a catalogue record of order `id` may carry.
constexpr std::int32_t MaxFee(int id) { return IsWalkIn(id) ? MaxWalkInBaseFee() : kMaxFee; }

// One thing wrong with a catalogue record: the field (as the data source names it) and what.
struct OrderFault {
  std::string field;
  std::string what;
};

// Every rule a record of order `id` must keep: a fee of 1..MaxFee(id), binding 1..3, lots
// 1..60, signatures 1..8, thickness 1..5, curl 1..3, fewest <= most <= 24 for each signature
// read; a walk-in order's base deadline between 8:00 and 17:00 that leaves each of its
// variants (base lots + 0..2) at least one tick per bundle for every target the order board
// offers.
inline std::vector<OrderFault> CheckOrderRecord(const TOrderRecord& r, int id) {
  std::vector<OrderFault> faults;
  auto range = [&faults](const std::string& field, int v, int lo, int hi) {
    if (v < lo || v > hi)
      faults.push_back({field, std::to_string(v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi)});
    return v >= lo && v <= hi;
  };
  range("fee", r.Fee, kMinFee, MaxFee(id));
  range("binding", r.Kind, 1, 3);
  bool lotsOk = range("lots", r.Lots, 1, kMaxLots);
  bool foldsOk = range("signatures", r.Folds, 1, kMaxSignatures);
  if (foldsOk) {
    for (int i = 0; i < r.Folds; ++i) {
      const TOrderSignatureRecord& s = r.Signatures[i];
      std::string at = "[" + std::to_string(i) + "]";
      range("thickness" + at, s.Thickness, 1, kMaxThickness);
      range("curl" + at, s.Curl, 1, kMaxCurl);
      range("most" + at, s.MostBundles, 0, kMaxBundlesOnHand);
      if (s.FewestBundles > s.MostBundles)
        faults.push_back({"fewest" + at, std::to_string(s.FewestBundles) + " is more than most (" +
                                             std::to_string(s.MostBundles) + ")"});
    }
  }
  auto clock = [](ClockTime t) {
    return std::to_string(t.hour) + ":" + (t.minute < 10 ? "0" : "") + std::to_string(t.minute);
  };
  if (IsWalkIn(id) && lotsOk) {
    bool hourOk = range("deadline_hour", r.DeadlineHour, kDayStartHour, kLastHour);
    bool minuteOk = range("deadline_minute", r.DeadlineMinute, 0, 59);
    ClockTime base{r.DeadlineHour, r.DeadlineMinute};
    if (hourOk && minuteOk && MinutesOf(base) > kLastHour * 60) {
      faults.push_back({"deadline_hour", "the deadline " + clock(base) + " is after 17:00"});
    } else if (hourOk && minuteOk) {
      const ClockTime earliest{kEarliestTargetHour, kEarliestTargetMinute};
      for (int k = 0; k <= kMaxWalkInExtraLots; ++k) {
        int lots = r.Lots + k;
        ClockTime d = WalkInDeadline(base, r.Lots, lots);
        ClockTime target = MinutesOf(d) < MinutesOf(earliest) ? d : earliest;
        if (TicksAvailable(target) / (lots * kBundlesPerLot) < 1) {
          faults.push_back({"deadline_hour", "with " + std::to_string(lots) + " lots the deadline " + clock(d) +
                                                 " leaves less than one tick per bundle"});
          break;
        }
      }
    }
  }
  return faults;
}

}  // namespace order_rules
