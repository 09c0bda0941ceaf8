// The trial mode's files as they lie on disk: the stage file (data file 13, fifty stages) and
// the trial save "trsave" (best times, stages cleared and what the last day of each stage
// left), and the rules a stage record must keep. Shared by the game and the data tool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Record.h"
#include "factory/OrderRecord.h"
#include "factory/OrderRules.h"
#include "factory/RobotProgram.h"

namespace trial {

inline constexpr int kStageFileIndex = 13;
inline constexpr int kStages = 50;
inline constexpr int kStagesPerArea = 5;
inline constexpr int kAreas = kStages / kStagesPerArea;
inline constexpr int kSlots = 6;              // the hub's robot slots
inline constexpr int kMaxRobotsOfKind = 5;    // the garage's slots per kind
inline constexpr std::uint8_t kAllCleared = 51;  // TrialStage once every stage is cleared
inline constexpr const char* kSaveName = "trsave";

}  // namespace trial

#pragma pack(push, 1)

struct TStage_Rec {
  std::uint8_t Lots;
  std::uint8_t Folds;              // signatures 1..8
  std::uint8_t Reserved2[2];
  std::uint32_t ThicknessDigits;   // one decimal digit a signature, signature 1 leftmost
  std::uint32_t CurlDigits;
  std::uint8_t FoldBundles[8];     // bundles on hand at the start, signature i at index i-1
  std::uint16_t Deadline;          // hour * 100 + minute
  std::uint8_t OrderId;            // the catalogue order giving title and binding kind
  std::uint8_t HasOperator;
  std::uint8_t OwnWork;
  std::uint8_t RentedWork;
  std::uint8_t OwnCarriers;
  std::uint8_t RentedCarriers;
  std::uint8_t OwnUniversal;
  std::uint8_t RentedUniversal;
  std::uint8_t Holders;
  std::uint8_t Arms;
  std::uint8_t Feet;
  std::uint8_t Turbos;
  std::uint8_t NeedCat;            // cleared only once the cat has crossed the floor
  std::uint8_t NeedNoTouch;        // cleared only untouched after the start
  std::uint8_t SlotAiChip[6];      // hub slot n at index n-1
  std::uint8_t GatheringMachines;  // of the binding machine, 1..8
  std::uint8_t FoldMachines[8];    // gathering machine of signature i, ascending
  std::uint8_t Reserved51;
};

struct TStageFile {
  std::int32_t Version;
  TStage_Rec Stages[trial::kStages];  // stage s at index s-1
};

struct TStageSave_Rec {
  std::uint8_t Played;                                      // 1: a day of the stage has ended
  TMemory_Rec Memories[trial::kSlots][program_rules::kMemories];  // hub slot n at index n-1
  TProgramBlock Programs;                                   // the integrated programs and their speeds
  std::uint8_t RatePresets[4];
};

struct TTrialSave {
  std::int32_t Cleared;
  std::int32_t BestTime[trial::kStages];  // hour * 100 + minute, 0 never cleared
  TStageSave_Rec StageSaves[trial::kStages];
};

#pragma pack(pop)

KV_RECORD_SIZE(TStage_Rec, 52);
KV_FIELD_AT(TStage_Rec, Folds, 1);
KV_FIELD_AT(TStage_Rec, ThicknessDigits, 4);
KV_FIELD_AT(TStage_Rec, CurlDigits, 8);
KV_FIELD_AT(TStage_Rec, FoldBundles, 12);
KV_FIELD_AT(TStage_Rec, Deadline, 20);
KV_FIELD_AT(TStage_Rec, OrderId, 22);
KV_FIELD_AT(TStage_Rec, HasOperator, 23);
KV_FIELD_AT(TStage_Rec, OwnWork, 24);
KV_FIELD_AT(TStage_Rec, RentedUniversal, 29);
KV_FIELD_AT(TStage_Rec, Holders, 30);
KV_FIELD_AT(TStage_Rec, Turbos, 33);
KV_FIELD_AT(TStage_Rec, NeedCat, 34);
KV_FIELD_AT(TStage_Rec, NeedNoTouch, 35);
KV_FIELD_AT(TStage_Rec, SlotAiChip, 36);
KV_FIELD_AT(TStage_Rec, GatheringMachines, 42);
KV_FIELD_AT(TStage_Rec, FoldMachines, 43);
KV_FIELD_AT(TStage_Rec, Reserved51, 51);
KV_RECORD_SIZE(TStageFile, 2604);
KV_FIELD_AT(TStageFile, Stages, 4);
KV_RECORD_SIZE(TStageSave_Rec, 1030);
KV_FIELD_AT(TStageSave_Rec, Memories, 1);
KV_FIELD_AT(TStageSave_Rec, Programs, 991);
KV_FIELD_AT(TStageSave_Rec, RatePresets, 1026);
KV_RECORD_SIZE(TTrialSave, 51704);
KV_FIELD_AT(TTrialSave, BestTime, 4);
KV_FIELD_AT(TTrialSave, StageSaves, 204);

namespace trial {

// Digit i (1..folds) of a per-signature digit number: signature `folds` is the units digit.
constexpr int SignatureDigit(std::uint32_t digits, int folds, int i) {
  std::uint32_t c = 1;
  for (int k = folds; k > i; --k) c *= 10;
  return static_cast<int>((digits % (10 * c)) / c);
}

constexpr int RobotsOf(const TStage_Rec& s) {
  return s.OwnWork + s.RentedWork + s.OwnCarriers + s.RentedCarriers + s.OwnUniversal + s.RentedUniversal;
}

// One thing wrong with a stage record: the field (as the data source names it) and what.
struct StageFault {
  std::string field;
  std::string what;
};

// Every rule a stage record must keep before any rule divides by its signatures or indexes by
// its folds: lots 1..60, signatures 1..8 with thickness digits 1..5 and curl digits 1..3 and
// no digit beyond them, bundles 0..24 (0 past the signatures), order 1..102, flags 0 or 1, at
// most five robots of a kind and one to six in all, gathering machines signatures..8 and the
// fold machines ascending within them, and a deadline from 8:11 to 17:00 that leaves the pace
// meter at least one tick a bundle.
inline std::vector<StageFault> CheckStageRecord(const TStage_Rec& r) {
  namespace orules = order_rules;
  std::vector<StageFault> faults;
  auto range = [&faults](const std::string& field, long v, long lo, long hi) {
    bool ok = v >= lo && v <= hi;
    if (!ok) faults.push_back({field, std::to_string(v) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi)});
    return ok;
  };
  bool lotsOk = range("lots", r.Lots, 1, orules::kMaxLots);
  bool foldsOk = range("signatures", r.Folds, 1, kMaxSignatures);
  if (foldsOk) {
    std::uint32_t limit = 1;
    for (int i = 0; i < r.Folds; ++i) limit *= 10;
    if (r.ThicknessDigits >= limit) faults.push_back({"thickness", "has more digits than the " + std::to_string(r.Folds) + " signatures"});
    if (r.CurlDigits >= limit) faults.push_back({"curl", "has more digits than the " + std::to_string(r.Folds) + " signatures"});
    for (int i = 1; i <= r.Folds; ++i) {
      std::string at = "[" + std::to_string(i - 1) + "]";
      range("thickness" + at, SignatureDigit(r.ThicknessDigits, r.Folds, i), 1, orules::kMaxThickness);
      range("curl" + at, SignatureDigit(r.CurlDigits, r.Folds, i), 1, orules::kMaxCurl);
    }
    for (int i = 1; i <= kMaxSignatures; ++i) {
      std::string at = "[" + std::to_string(i - 1) + "]";
      range("bundles" + at, r.FoldBundles[i - 1], 0, i <= r.Folds ? orules::kMaxBundlesOnHand : 0);
    }
  }
  range("order", r.OrderId, 1, kCatalogueOrders);
  range("operator", r.HasOperator, 0, 1);
  range("need_cat", r.NeedCat, 0, 1);
  range("need_no_touch", r.NeedNoTouch, 0, 1);
  for (int n = 0; n < kSlots; ++n) range("ai_chip[" + std::to_string(n) + "]", r.SlotAiChip[n], 0, 1);
  range("work", r.OwnWork + r.RentedWork, 0, kMaxRobotsOfKind);
  range("carriers", r.OwnCarriers + r.RentedCarriers, 0, kMaxRobotsOfKind);
  range("universal", r.OwnUniversal + r.RentedUniversal, 0, kMaxRobotsOfKind);
  range("robots", RobotsOf(r), 1, kSlots);
  bool machinesOk = range("gathering_machines", r.GatheringMachines, foldsOk ? r.Folds : 1, kMaxSignatures);
  if (foldsOk && machinesOk) {
    int last = 0;
    for (int i = 1; i <= kMaxSignatures; ++i) {
      int m = r.FoldMachines[i - 1];
      std::string at = "fold_machines[" + std::to_string(i - 1) + "]";
      if (i > r.Folds) {
        range(at, m, 0, 0);
      } else if (range(at, m, 1, r.GatheringMachines) && m <= last) {
        faults.push_back({at, std::to_string(m) + " does not come after " + std::to_string(last)});
      }
      if (i <= r.Folds) last = m;
    }
  }
  const int hour = r.Deadline / 100, minute = r.Deadline % 100;
  const orules::ClockTime deadline{hour, minute};
  if (minute > 59 || orules::MinutesOf(deadline) <= orules::kDayStartHour * 60 + orules::kSetUpMinutes ||
      orules::MinutesOf(deadline) > orules::kLastHour * 60) {
    faults.push_back({"deadline", std::to_string(r.Deadline) + " is no time from 8:11 to 17:00"});
  } else if (lotsOk && orules::TicksAvailable(deadline) / (r.Lots * orules::kBundlesPerLot) < 1) {
    faults.push_back({"deadline", std::to_string(r.Deadline) + " leaves less than one tick per bundle for " +
                                      std::to_string(r.Lots) + " lots"});
  }
  return faults;
}

}  // namespace trial
