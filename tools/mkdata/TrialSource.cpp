// data-src/trial.toml: the trial stages, data file 13. The list `stage` holds one table for
// each stage 1..50 in turn; see the file's head for the fields.
#include <cstdint>
#include <cstring>

#include "factory/TrialRecords.h"
#include "mkdata/DataKit.h"

namespace mkdata {
namespace {

// Packs a list into one decimal number, first entry as the highest digit: {3, 1, 4} becomes 314.
// Each value must be a single digit, or it would carry into its neighbour, and up to nine digits
// fit in 32 bits.
std::uint32_t Digits(const std::vector<std::int64_t>& values) {
  std::uint32_t n = 0;
  for (auto v : values) n = n * 10 + static_cast<std::uint32_t>(v);
  return n;
}

// Fills one stage record in place. The stage's position in the list decides its number s; the
// "stage" key only confirms it. failedBefore marks the length of the shared error list on entry,
// so a later equal count proves that this stage has had no fault so far.
void BuildStage(const Node& node, int s, TStage_Rec& r) {
  const std::size_t failedBefore = node.FailureCount();
  auto stated = node.Int("stage", INT32_MIN, INT32_MAX);
  // Compared only after a sound read; otherwise the INT32_MIN fallback would raise a second
  // complaint about the same key.
  if (node.FailureCount() == failedBefore && stated != s)
    node.Fail("stage", std::to_string(stated) + " stands where stage " + std::to_string(s) + " belongs");

  r.OrderId = static_cast<std::uint8_t>(node.Int("order", 1, kCatalogueOrders));
  r.Lots = static_cast<std::uint8_t>(node.Int("lots", 1, order_rules::kMaxLots));
  // Must be read before the lists below, since it sets how many entries thickness, curl, bundles
  // and fold_machines need.
  r.Folds = static_cast<std::uint8_t>(node.Int("signatures", 1, kMaxSignatures));
  r.ThicknessDigits = Digits(node.Ints("thickness", r.Folds, 1, order_rules::kMaxThickness));
  r.CurlDigits = Digits(node.Ints("curl", r.Folds, 1, order_rules::kMaxCurl));
  auto bundles = node.Ints("bundles", r.Folds, 0, order_rules::kMaxBundlesOnHand);
  // Slots from Folds onward are not written and keep what the incoming bytes held: with 3
  // signatures, slots 3 to 7 stay as they were.
  for (std::size_t i = 0; i < bundles.size() && i < 8; ++i) r.FoldBundles[i] = static_cast<std::uint8_t>(bundles[i]);
  r.Deadline = static_cast<std::uint16_t>(node.Int("deadline", 811, 1700));
  r.HasOperator = static_cast<std::uint8_t>(node.Int("operator", 0, 1));
  // Each of these three lists is a pair, own first and rented second: work = [2, 1] gives OwnWork
  // 2 and RentedWork 1.
  auto work = node.Ints("work", 2, 0, trial::kMaxRobotsOfKind);
  auto carriers = node.Ints("carriers", 2, 0, trial::kMaxRobotsOfKind);
  auto universal = node.Ints("universal", 2, 0, trial::kMaxRobotsOfKind);
  r.OwnWork = static_cast<std::uint8_t>(work[0]);
  r.RentedWork = static_cast<std::uint8_t>(work[1]);
  r.OwnCarriers = static_cast<std::uint8_t>(carriers[0]);
  r.RentedCarriers = static_cast<std::uint8_t>(carriers[1]);
  r.OwnUniversal = static_cast<std::uint8_t>(universal[0]);
  r.RentedUniversal = static_cast<std::uint8_t>(universal[1]);
  r.Holders = static_cast<std::uint8_t>(node.Int("holders", 0, 255));
  r.Arms = static_cast<std::uint8_t>(node.Int("arms", 0, 255));
  r.Feet = static_cast<std::uint8_t>(node.Int("feet", 0, 255));
  r.Turbos = static_cast<std::uint8_t>(node.Int("turbos", 0, 255));
  r.NeedCat = static_cast<std::uint8_t>(node.Int("need_cat", 0, 1));
  r.NeedNoTouch = static_cast<std::uint8_t>(node.Int("need_no_touch", 0, 1));
  auto chips = node.Ints("ai_chips", trial::kSlots, 0, 1);
  for (std::size_t n = 0; n < chips.size() && n < 6; ++n) r.SlotAiChip[n] = static_cast<std::uint8_t>(chips[n]);
  r.GatheringMachines = static_cast<std::uint8_t>(node.Int("gathering_machines", 1, kMaxSignatures));
  auto machines = node.Ints("fold_machines", r.Folds, 1, kMaxSignatures);
  for (std::size_t i = 0; i < machines.size() && i < 8; ++i) r.FoldMachines[i] = static_cast<std::uint8_t>(machines[i]);

  // The rules between fields, once every field has been read soundly.
  if (node.FailureCount() == failedBefore)
    for (const auto& fault : trial::CheckStageRecord(r)) node.Fail(fault.field, fault.what);
  // Calling the cat is a touch unless an operator runs the floor: without one such a stage
  // could never be cleared.
  if (r.NeedCat && r.NeedNoTouch && !r.HasOperator)
    node.Fail("operator", "0 with need_cat and need_no_touch: calling the cat would be a touch");
}

}  // namespace

// Copies the stage file out of the buffer, builds the stages into it and copies it back, so the
// buffer must hold at least sizeof file bytes and anything not set here survives.
void BuildTrial(const Node& src, const std::filesystem::path&, std::vector<std::uint8_t>& bytes) {
  TStageFile file;
  std::memcpy(&file, bytes.data(), sizeof file);
  auto stages = src.Records("stage", "stage");
  if (stages.size() != static_cast<std::size_t>(trial::kStages))
    src.Fail("stage", "has " + std::to_string(stages.size()) + " stages, not " + std::to_string(trial::kStages));
  // A wrong number of stages does not stop the build, so faults inside the stages surface in the
  // same run. With two too few, the ones present are still checked; with two too many, the last
  // two are left unread, which keeps the index inside file.Stages.
  for (std::size_t i = 0; i < stages.size() && i < static_cast<std::size_t>(trial::kStages); ++i)
    BuildStage(stages[i], static_cast<int>(i + 1), file.Stages[i]);
  std::memcpy(bytes.data(), &file, sizeof file);
}

}  // namespace mkdata
