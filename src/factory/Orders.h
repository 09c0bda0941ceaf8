// The order model: the orders of the catalogue (regular and irregular orders Tjb_chu, walk-in
// orders Tev_chu), the worked order Tsg_chu that the factory floor runs, and the arithmetic
// they share: books per bundle, pallets still to set, the machine pace a target needs, the
// recommended pace and its presets, and the pace offset of the floor's meter.
//
// The orders refer to the game state (GameState) for what lives there: the holder prize of
// the current order and the walk-in orders' values of the day.
//
// Signature arrays are indexed by signature number 1..8, as the game counts them; index 0 is
// unused. Times are hours and minutes of the working day, which starts at 8:00; the floor
// runs 18 ticks per game minute and production starts at 8:10.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "factory/OrderRecord.h"

struct TEvOrder_Rec;

// One order as the order book builds it from its catalogue record.
struct dt_hon {
  struct Signature {
    std::uint8_t Thickness = 0, Curl = 0, Fewest = 0, Most = 0;
  };
  std::uint8_t Id = 0;
  std::string Title;
  std::uint8_t Kind = 0;  // binding 1 中綴, 2 貼綴, 3 糸綴
  std::int32_t Fee = 0;   // in units of 10000 yen
  std::uint8_t Lots = 0;
  std::uint8_t Folds = 0;
  std::uint8_t Unread = 0;
  std::array<Signature, 9> Signatures{};  // [1..8]
  std::uint8_t DeadlineHour = 0;
  std::uint8_t DeadlineMinute = 0;
};

// The record of order `id` (1..102) in memory: orders up to 86 end at 17:00 whatever the
// file holds, walk-in orders keep the file's deadline as their base.
dt_hon OrderFromRecord(const TOrderRecord& record, std::uint8_t id);

// Every order. Fee, lots and deadline are virtual: a walk-in order answers with its values of
// the day, kept in the game state.
class Tdt_chu {
 public:
  virtual ~Tdt_chu() = default;

  virtual std::int32_t Fee() const { return fee_; }
  virtual std::uint8_t Lots() const { return lots_; }
  virtual std::uint8_t DeadlineHour() const { return deadlineHour_; }
  virtual std::uint8_t DeadlineMinute() const { return deadlineMinute_; }

  // Pallets of 24 bundles still to bring for signature i (1..Folds) to bind every lot.
  std::int32_t PalletsToSet(int i) const;
  // The machine pace (ticks per book) that binds every lot between the from-time (plus the
  // 10 minutes of setting up) and the target, held in single precision; 0.9 when it is below
  // 1 or the target is not later than the from-time.
  float RequiredRate(std::uint8_t targetHour, std::uint8_t targetMinute, std::uint8_t fromHour,
                     std::uint8_t fromMinute) const;
  // The required pace as text: "12.8", or "1↓" when even the fastest pace is not enough.
  std::string RateText(std::uint8_t targetHour, std::uint8_t targetMinute, std::uint8_t fromHour,
                       std::uint8_t fromMinute) const;

  std::uint8_t Id = 0;
  std::string Title;
  std::uint8_t Kind = 0;
  std::uint8_t Folds = 0;
  std::uint8_t Unread = 0;
  std::array<std::int32_t, 9> Thickness{};      // [1..8]
  std::array<std::int32_t, 9> Curl{};           // [1..8]
  std::array<std::int32_t, 9> BundlesOnHand{};  // [1..8]
  std::uint16_t BooksPerBundle = 0;

 protected:
  Tdt_chu() = default;
  Tdt_chu(const Tdt_chu&) = default;

  std::int32_t fee_ = 0;
  std::uint8_t lots_ = 0;
  std::uint8_t deadlineHour_ = 0;
  std::uint8_t deadlineMinute_ = 0;
};

// The pace text of a rate: Trunc(rate * 10) of 10 or more as "d.d", else "1↓".
std::string RateTextOf(float rate);

// A regular or irregular order (1..86), and the base of the walk-in orders.
class Tjb_chu : public Tdt_chu {
 public:
  explicit Tjb_chu(const dt_hon& record);

  // The current order pays one sheet holder instead of its fee (the game state's byte).
  std::uint8_t& HolderPrize() const { return *holderPrize_; }

  std::uint16_t AllowanceGroup = 0;           // 0, or the special-allowance group 1..10
  std::array<std::uint8_t, 9> FewestBundles{};  // [1..8]
  std::array<std::uint8_t, 9> MostBundles{};    // [1..8]

 private:
  std::uint8_t* holderPrize_;
};

// A walk-in order (87..102). Its fee, lots and deadline of the day live in the game state's
// EventOrders[Slot]; lots 0 means it is not active. The catalogue's values stay as the base.
class Tev_chu : public Tjb_chu {
 public:
  explicit Tev_chu(const dt_hon& record);

  std::int32_t Fee() const override;
  std::uint8_t Lots() const override;
  std::uint8_t DeadlineHour() const override;
  std::uint8_t DeadlineMinute() const override;

  std::int32_t BaseFee() const { return fee_; }
  std::uint8_t BaseLots() const { return lots_; }
  std::uint8_t BaseDeadlineHour() const { return deadlineHour_; }
  std::uint8_t BaseDeadlineMinute() const { return deadlineMinute_; }

  // Values the walk-in order for a visit: k := 2 when fixed, else Random(2); lots := base + k;
  // fee := 0 when free, else base + k * (base div 4); the deadline in proportion to the lots.
  void Schedule(bool free, bool fixed);
  // Fee, lots and deadline := 0: the walk-in order is no longer active.
  void Clear();

  std::uint8_t Slot = 0;  // id - 86, 1..16

 private:
  TEvOrder_Rec* values_;
};

// The order object for a catalogue record: a Tev_chu for the walk-in orders, else a Tjb_chu.
std::unique_ptr<Tjb_chu> CreateOrder(const dt_hon& record);

// The order being worked on the factory floor. Note the argument order: minute, then hour.
class Tsg_chu : public Tdt_chu {
 public:
  Tsg_chu(const Tdt_chu& order, std::uint8_t targetMinute, std::uint8_t targetHour);

  std::uint8_t& HolderPrize() const { return *holderPrize_; }

  // The required pace from now to the target, as a whole pace 1..20.
  std::int32_t RecommendedRate(std::uint8_t nowHour, std::uint8_t nowMinute) const;
  // c - 1, c, c + 1, c + 2 around the recommended pace c, clamped to 2..18.
  std::array<std::int32_t, 4> RatePresets(std::uint8_t nowHour, std::uint8_t nowMinute) const;
  // How far ahead of time (positive) or behind the floor is, -30..30, from the bundles stacked
  // and made and the floor's ticks since 8:00.
  std::int32_t PaceOffset(std::int32_t stacked, std::int32_t made, std::int32_t ticks) const;

  // "12：05": the target hour, a full-width colon and the minute as two digits.
  std::string TargetText() const;
  // "締切時刻" when the target is the deadline, else "目標タイム".
  std::string TargetCaption() const;

  std::uint8_t TargetHour = 0;
  std::uint8_t TargetMinute = 0;
  std::int32_t TicksAvailable = 0;  // from 8:10 to the target
  std::array<std::int32_t, 9> CopiesPerSignatureBundle{};  // [1..8], 16 x thickness
  std::int32_t TicksPerBundle = 1;  // at least 1

 private:
  std::uint8_t* holderPrize_;
};

// 1000 with no gathering machine, 1001 with fewer than the order's signatures, 2000 for the
// final order (which also needs the high-precision adjuster), otherwise the order's id.
std::uint16_t OrderRowCode(const Tdt_chu& order, std::uint8_t gatheringMachines);

// The day's bundles on hand: for each signature, fewest + Random(most - fewest + 1).
void RollSignatureValues(Tjb_chu& order);

// Data file 2. LoadOrderCatalogue reads it through the data layer and checks every record;
// a record that breaks the rules shows "ファイル読込みエラー" and sets DataError, as a file of
// the wrong size would. Returns whether the catalogue can be used (false while DataError is set).
bool OrderCatalogueIsSound(const TOrderCatalogueFile& file);
bool LoadOrderCatalogue(TOrderCatalogueFile& file);
