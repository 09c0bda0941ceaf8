/*
 * Turns catalogue records into order objects and works out what the floor and its displays need
 * from them. LoadOrderCatalogue reads and checks the file, OrderFromRecord decodes one record, and
 * CreateOrder picks the class by id; Tsg_chu then takes a fixed copy of an order together with a
 * target time. The shared arithmetic goes through the virtual Lots(), so it sees a walk-in order's
 * values of the day, which live in GameState and not in the object. RollSignatureValues has to run
 * before a Tsg_chu is made if the drawn bundles are to reach it.
 */
#include "factory/Orders.h"

#include <algorithm>

#include "base/ShiftJis.h"
#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/Procedures.h"
#include "core/Random.h"
#include "factory/OrderRules.h"
#include "ui/platform/Dialogs.h"

namespace rules = order_rules;

namespace {

int Minutes(int hour, int minute) { return hour * 60 + minute; }

// Pads with a leading zero: 5 gives "05". Meant for 0..59.
std::string TwoDigits(int minute) { return std::to_string(minute / 10) + std::to_string(minute % 10); }

}  // namespace

dt_hon OrderFromRecord(const TOrderRecord& record, std::uint8_t id) {
  dt_hon h;
  h.Id = id;
  h.Title = base::sjis::DecodeField(record.Title);
  h.Kind = record.Kind;
  h.Fee = record.Fee;
  h.Lots = record.Lots;
  h.Folds = record.Folds;
  h.Unread = record.Extra;
  // All eight signatures are copied whatever Folds says. The record counts from 0 and the memory
  // form from 1, hence the shift.
  for (int i = 1; i <= kMaxSignatures; ++i) {
    const TOrderSignatureRecord& s = record.Signatures[i - 1];
    h.Signatures[static_cast<std::size_t>(i)] = {s.Thickness, s.Curl, s.FewestBundles, s.MostBundles};
  }
  if (rules::IsWalkIn(id)) {
    h.DeadlineHour = record.DeadlineHour;
    h.DeadlineMinute = record.DeadlineMinute;
  } else {
    h.DeadlineHour = rules::kLastHour;
    h.DeadlineMinute = 0;
  }
  return h;
}

// --- Tdt_chu ---

std::int32_t Tdt_chu::PalletsToSet(int i) const {
  // Example: 2 lots of 50 books per bundle are 2 x 50 x 24 = 2400 books. At thickness 4 a bundle
  // holds 64 copies, so 38 bundles after rounding up, less 2 is 36. With 5 on hand 31 remain,
  // which round up to 2 pallets. The thickness of signature i is a divisor and must not be 0.
  std::int64_t books = static_cast<std::int64_t>(Lots()) * BooksPerBundle * rules::kBundlesPerLot;
  std::int64_t perBundle = rules::kCopiesPerThickness * static_cast<std::int64_t>(Thickness[static_cast<std::size_t>(i)]);
  std::int64_t needed = (books + perBundle - 1) / perBundle - 2;
  std::int64_t rest = needed - BundlesOnHand[static_cast<std::size_t>(i)];
  if (rest <= 0) return 0;
  return static_cast<std::int32_t>((rest + rules::kBundlesPerLot - 1) / rules::kBundlesPerLot);
}

float Tdt_chu::RequiredRate(std::uint8_t targetHour, std::uint8_t targetMinute, std::uint8_t fromHour,
                            std::uint8_t fromMinute) const {
  int target = Minutes(targetHour, targetMinute);
  int from = Minutes(fromHour, fromMinute);
  // 0.9 marks a target that cannot be met. It stays below 1, so RateTextOf shows "1↓" and
  // RecommendedRate falls back to 1.
  if (target <= from) return 0.9f;
  int minutes = target - from - rules::kSetUpMinutes;
  long double books = static_cast<long double>(Lots()) * BooksPerBundle * rules::kBundlesPerLot;
  // A larger rate is a slower machine. From 8:00 to 12:00 there are 230 minutes after setting up,
  // or 4140 ticks; for 1200 books that is 3.45 ticks per book. A target within the set-up time
  // gives 0 or less and ends up as 0.9 too.
  float rate = static_cast<float>(static_cast<long double>(minutes) * rules::kTicksPerMinute / books);
  return rate < 1.0f ? 0.9f : rate;
}

std::string RateTextOf(float rate) {
  // Tenths are cut, not rounded: 3.45 becomes 34 and shows as "3.4".
  std::int64_t e = Trunc(static_cast<long double>(rate) * 10);
  if (e >= 10) return std::to_string(e / 10) + "." + std::to_string(e % 10);
  return "1↓";
}

std::string Tdt_chu::RateText(std::uint8_t targetHour, std::uint8_t targetMinute, std::uint8_t fromHour,
                              std::uint8_t fromMinute) const {
  return RateTextOf(RequiredRate(targetHour, targetMinute, fromHour, fromMinute));
}

// --- Tjb_chu ---

Tjb_chu::Tjb_chu(const dt_hon& record) : holderPrize_(&GameState.HolderPrize) {
  Id = record.Id;
  Title = record.Title;
  Kind = record.Kind;
  fee_ = record.Fee;
  lots_ = record.Lots;
  Folds = record.Folds;
  Unread = record.Unread;
  deadlineHour_ = record.DeadlineHour;
  deadlineMinute_ = record.DeadlineMinute;
  // The cap at kMaxSignatures keeps the index inside the arrays even if Folds is larger. Entries
  // above Folds stay 0.
  for (int i = 1; i <= std::min<int>(Folds, kMaxSignatures); ++i) {
    auto at = static_cast<std::size_t>(i);
    const dt_hon::Signature& s = record.Signatures[at];
    Thickness[at] = s.Thickness;
    Curl[at] = s.Curl;
    FewestBundles[at] = s.Fewest;
    MostBundles[at] = s.Most;
    // A signature with a fewest of 0 starts with its most on hand; the others start at 0.
    // RollSignatureValues overwrites both.
    if (s.Fewest == 0) BundlesOnHand[at] = s.Most;
  }
  // Has to follow the loop, because it reads the thicknesses filled in there.
  BooksPerBundle = static_cast<std::uint16_t>(rules::BooksPerBundle(Folds, Thickness));
}

// --- Tev_chu ---

Tev_chu::Tev_chu(const dt_hon& record) : Tjb_chu(record) {
  Slot = static_cast<std::uint8_t>(record.Id - kLastIrregularOrder);
  // Only the pointer is set here. The values of the day are left as they are, so building the
  // object again does not undo a Schedule.
  values_ = &GameState.EventOrders[Slot];
}

std::int32_t Tev_chu::Fee() const { return values_->Fee; }
std::uint8_t Tev_chu::Lots() const { return values_->Lots; }
std::uint8_t Tev_chu::DeadlineHour() const { return values_->DeadlineHour; }
std::uint8_t Tev_chu::DeadlineMinute() const { return values_->DeadlineMinute; }

void Tev_chu::Schedule(bool free, bool fixed) {
  int k = fixed ? rules::kMaxWalkInExtraLots : Random(2);
  // Everything below starts from the catalogue's base, not from the last values of the day, so
  // repeated visits do not add up.
  int lots = BaseLots() + k;
  values_->Lots = static_cast<std::uint8_t>(lots);
  // With a base fee of 41 and k = 2 the fee is 41 + 2 x 10 = 61, the quarter being cut to a whole
  // number.
  values_->Fee = free ? 0 : static_cast<std::int32_t>(rules::WalkInFee(BaseFee(), k));
  rules::ClockTime d = rules::WalkInDeadline({BaseDeadlineHour(), BaseDeadlineMinute()}, BaseLots(), lots);
  values_->DeadlineHour = static_cast<std::uint8_t>(d.hour);
  values_->DeadlineMinute = static_cast<std::uint8_t>(d.minute);
}

// The base values in the object are untouched, so the order can be scheduled again later.
void Tev_chu::Clear() {
  values_->Fee = 0;
  values_->Lots = 0;
  values_->DeadlineHour = 0;
  values_->DeadlineMinute = 0;
}

std::unique_ptr<Tjb_chu> CreateOrder(const dt_hon& record) {
  if (rules::IsWalkIn(record.Id)) return std::make_unique<Tev_chu>(record);
  return std::make_unique<Tjb_chu>(record);
}

// --- Tsg_chu ---

Tsg_chu::Tsg_chu(const Tdt_chu& order, std::uint8_t targetMinute, std::uint8_t targetHour)
    : holderPrize_(&GameState.HolderPrize) {
  Id = order.Id;
  Title = order.Title;
  Kind = order.Kind;
  Folds = order.Folds;
  BooksPerBundle = order.BooksPerBundle;
  // Read through the virtual getters, so a walk-in order's values of the day are frozen here; a
  // later Schedule or Clear does not change the order being worked.
  fee_ = order.Fee();
  lots_ = order.Lots();
  deadlineHour_ = order.DeadlineHour();
  deadlineMinute_ = order.DeadlineMinute();
  for (int i = 1; i <= std::min<int>(Folds, kMaxSignatures); ++i) {
    auto at = static_cast<std::size_t>(i);
    Thickness[at] = order.Thickness[at];
    Curl[at] = order.Curl[at];
    BundlesOnHand[at] = order.BundlesOnHand[at];
    CopiesPerSignatureBundle[at] = rules::kCopiesPerThickness * Thickness[at];
  }
  // A target after the deadline is pulled back to it: deadline 15:00 with target 16:00 gives
  // 15:00.
  if (Minutes(deadlineHour_, deadlineMinute_) < Minutes(targetHour, targetMinute)) {
    TargetHour = deadlineHour_;
    TargetMinute = deadlineMinute_;
  } else {
    TargetHour = targetHour;
    TargetMinute = targetMinute;
  }
  // Needs the final target, so it comes after the choice above.
  TicksAvailable = rules::TicksAvailable({TargetHour, TargetMinute});
  // A target too close to 8:10 for the lots would leave no tick per bundle, and the pace
  // offset divides by this: at least one tick.
  int bundles = lots_ * rules::kBundlesPerLot;
  // For example, 4320 ticks for 2 lots, or 48 bundles, give 90 ticks per bundle. Without lots the
  // whole time counts as one bundle.
  TicksPerBundle = std::max(1, bundles > 0 ? TicksAvailable / bundles : TicksAvailable);
}

std::int32_t Tsg_chu::RecommendedRate(std::uint8_t nowHour, std::uint8_t nowMinute) const {
  float rate = RequiredRate(TargetHour, TargetMinute, nowHour, nowMinute);
  // Rounding down picks the faster pace, so the target is still met: 12.8 becomes 128, then 12.
  std::int64_t r = Trunc(static_cast<long double>(rate) * 10) / 10;
  if (r <= 0) return 1;
  if (r >= 20) return 20;
  return static_cast<std::int32_t>(r);
}

std::array<std::int32_t, 4> Tsg_chu::RatePresets(std::uint8_t nowHour, std::uint8_t nowMinute) const {
  // The clamp keeps all four presets within 1..20: c = 2 gives 1 to 4, c = 18 gives 17 to 20.
  std::int32_t c = std::clamp(RecommendedRate(nowHour, nowMinute), 2, 18);
  return {c - 1, c, c + 1, c + 2};
}

std::int32_t Tsg_chu::PaceOffset(std::int32_t stacked, std::int32_t made, std::int32_t ticks) const {
  const std::int64_t whole = static_cast<std::int64_t>(Lots()) * 72;  // 3 for each of Lots x 24 bundles
  // Stacking weighs twice as much as making, so a bundle counted in both is worth 3, the same unit
  // as whole and expected.
  const std::int64_t progress = 2 * static_cast<std::int64_t>(stacked) + made;
  std::int64_t expected = 3 * static_cast<std::int64_t>(ticks / TicksPerBundle);
  std::int64_t d;
  // The first half of the time compares the work left. With 2 lots, 90 ticks per bundle, tick 1800
  // and progress 72, the work left is 72 against an expected 84, or 86 percent, so d is 14 and the
  // result 7. With at least one lot, expected is still below whole here, so the divisor is
  // positive.
  if (2 * static_cast<std::int64_t>(ticks) < TicksAvailable) {
    d = 100 - nearest(static_cast<long double>(whole - progress) / static_cast<long double>(whole - expected) * 100);
  } else {
    // TicksPerBundle is rounded down, so expected can pass whole before the time is up. An order
    // fully stacked by then reads as on time; 180 ticks are ten game minutes.
    if (expected > whole && stacked == Lots() * rules::kBundlesPerLot && ticks <= TicksAvailable + 180)
      expected = progress;
    // Nothing expected yet (a day with no ticks to spare) is on time.
    d = expected == 0 ? 0 : nearest(static_cast<long double>(progress) / static_cast<long double>(expected) * 100 - 100);
  }
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(d / 2, -30, 30));
}

std::string Tsg_chu::TargetText() const { return std::to_string(TargetHour) + "：" + TwoDigits(TargetMinute); }

std::string Tsg_chu::TargetCaption() const {
  // Also true when a later target was asked for, since the constructor pulls it back to the
  // deadline.
  bool atDeadline = TargetHour == DeadlineHour() && TargetMinute == DeadlineMinute();
  return atDeadline ? "締切時刻" : "目標タイム";
}

// --- free operations ---

std::uint16_t OrderRowCode(const Tdt_chu& order, std::uint8_t gatheringMachines) {
  // The machine checks come first, so the final order shows 1000 or 1001 while machines are
  // lacking.
  if (gatheringMachines == 0) return 1000;
  if (gatheringMachines < order.Folds) return 1001;
  if (order.Id == kFinalOrder) return 2000;
  return order.Id;
}

void RollSignatureValues(Tjb_chu& order) {
  for (int i = 1; i <= std::min<int>(order.Folds, kMaxSignatures); ++i) {
    auto at = static_cast<std::size_t>(i);
    // Both ends can be drawn: fewest 3 and most 5 give 3, 4 or 5. Equal bounds give that number.
    order.BundlesOnHand[at] = order.FewestBundles[at] + Random(order.MostBundles[at] - order.FewestBundles[at] + 1);
  }
}

bool OrderCatalogueIsSound(const TOrderCatalogueFile& file) {
  for (int id = 1; id <= kCatalogueOrders; ++id)
    if (!rules::CheckOrderRecord(file.Orders[id - 1], id).empty()) return false;
  return true;
}

bool LoadOrderCatalogue(TOrderCatalogueFile& file) {
  // DataError is kept between calls: after one failure no further read is tried.
  if (DataError) return false;
  LoadDataFile(DataCatalogue, file, DataError, kOrderCatalogueIndex);
  if (DataError) return false;
  // Checked only after a successful read, so the records are known to be filled.
  if (!OrderCatalogueIsSound(file)) {
    ui::MessageDlg(kMsgReadError, ui::MsgType::Error, ui::MsgButtons::Ok);
    DataError = 1;
    return false;
  }
  return true;
}
