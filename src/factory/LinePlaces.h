// The work places of the machine line: what a robot serves and what each place holds.
//
// Place numbers (the same numbers are stored in robot programs):
//   1        stack-up pallet, upper position ("積上げ"): a finished bundle onto the pallet
//   2        restart switch ("再起動")
//   2 + k    gathering station of fold k (k = 1..F): load a bundle from its pallet
//   20       stack-up pallet, lower position ("搬出"): carry the full pallet out
//   20 + k   pallet of fold k: push a new 24-bundle pallet up to the station
//   0        none
// Places 1..10 are served from the upper (machine) aisle, 20..28 from the lower (pallet) one;
// the AI group of a place is place div 20.
//
// A smaller priority is more urgent; the AI choice of the line (Tal_sg::ChoosePlace) compares
// them. "here" is true when the place is the one the robot reported as its current one.
#pragma once

#include <array>
#include <cstdint>

#include "ui/platform/Color.h"

class LineView;
class Tsg_chu;

namespace line_rules {

inline constexpr std::uint8_t kStackUpPlace = 1;
inline constexpr std::uint8_t kSwitchPlace = 2;
inline constexpr std::uint8_t kCarryOutPlace = 20;
inline constexpr int kFirstStationPlace = 3;  // station of fold k: 2 + k
inline constexpr int kFirstPalletPlace = 21;  // pallet of fold k: 20 + k
inline constexpr int kMaxFolds = 8;
inline constexpr int kMaxColumns = 8;

// The places of fold k and the fold of a station's or pallet's place.
constexpr std::uint8_t StationPlace(int fold) { return static_cast<std::uint8_t>(kFirstStationPlace - 1 + fold); }
constexpr std::uint8_t PalletPlace(int fold) { return static_cast<std::uint8_t>(kFirstPalletPlace - 1 + fold); }
constexpr int FoldOfStation(int place) { return place - (kFirstStationPlace - 1); }
constexpr int FoldOfPallet(int place) { return place - (kFirstPalletPlace - 1); }

inline constexpr int kBundlesPerPallet = 24;
inline constexpr int kOutputStackFull = 8;
inline constexpr std::uint32_t kJamLampMs = 500;

// Odds of a trouble by wear class 4..9 (one in n cycles), and of a trouble being a stop by wear
// class 7..9 (one in n troubles). Classes 0..3 have no troubles, 4..6 no stops.
inline constexpr int kFirstTroubleWear = 4;
inline constexpr int kFirstStopWear = 7;
inline constexpr int kMaxWear = 9;
inline constexpr std::array<std::uint16_t, 6> kTroubleOdds = {300, 160, 100, 50, 40, 30};
inline constexpr std::array<std::uint16_t, 3> kStopOdds = {15, 10, 5};

// The value drawn from Random(odds) that is a trouble, and from Random(stop odds) that is a stop.
inline constexpr int kTroubleDraw = 5;
inline constexpr int kStopDraw = 2;

// Stack-up priorities by output level 8 / 7 / 6 / 2..5 / 1: row 0 while the stack-up pallet has
// room, row 1 otherwise; 14 with an empty output stack.
inline constexpr std::array<std::uint8_t, 5> kStackRow0 = {1, 2, 4, 5, 6};
inline constexpr std::array<std::uint8_t, 5> kStackRow1 = {7, 8, 11, 12, 13};

// The lamp colours the line names.
inline constexpr ui::TColor kLampFinished = ui::clBlack;
inline constexpr ui::TColor kLampReady = ui::clFuchsia;  // magenta: waits for the restart switch
inline constexpr ui::TColor kLampStarting = ui::clYellow;
inline constexpr ui::TColor kLampStopped = ui::clRed;
inline constexpr ui::TColor kLampRunning = ui::clBlue;
inline constexpr ui::TColor kLampJam = ui::clYellow;
inline constexpr ui::TColor kLampStop = ui::clRed;
inline constexpr ui::TColor kLampEmpty = ui::clRed;
inline constexpr ui::TColor kLampLoaded = ui::clBlue;

// Wear beyond the worst class counts as the worst, so that no table is read past its end.
constexpr int WearClass(int wear) { return wear < 0 ? 0 : (wear > kMaxWear ? kMaxWear : wear); }
constexpr std::uint16_t TroubleOddsOf(int wear) {
  int w = WearClass(wear);
  return w >= kFirstTroubleWear ? kTroubleOdds[static_cast<std::size_t>(w - kFirstTroubleWear)] : 0;
}
constexpr std::uint16_t StopOddsOf(int wear) {
  int w = WearClass(wear);
  return w >= kFirstStopWear ? kStopOdds[static_cast<std::size_t>(w - kFirstStopWear)] : 0;
}
constexpr std::uint8_t LossMaxOf(int wear) {
  int w = WearClass(wear);
  return static_cast<std::uint8_t>(w >= kFirstTroubleWear ? w : 0);
}

// ceil(a / b) for b > 0, toward +infinity for negative a too.
constexpr std::int32_t CeilDiv(std::int32_t a, std::int32_t b) { return a >= 0 ? (a + b - 1) / b : -(-a / b); }

}  // namespace line_rules

// A work place with one position, in the upper aisle.
class Ttj_st {
 public:
  void SetOccupied(std::uint8_t v) { Occupied = v; }

  std::uint8_t Occupied = 0;  // 1 while a robot has claimed the position
  std::int32_t UpperX = 0;    // where a robot in the upper aisle stands to serve the place
};

// A work place that also has a position in the lower aisle, where pallets come and go.
class Twb_st : public Ttj_st {
 public:
  void SetSecondOccupied(std::uint8_t v) { LowerOccupied = v; }

  std::uint8_t PalletWaiting = 0;  // a new full pallet stands at the lower position
  std::uint8_t PalletShown = 0;    // the waiting pallet is drawn at the lower position
  std::uint8_t LowerOccupied = 0;  // a robot has claimed the lower position
  std::uint8_t PalletCount = 0;    // bundles on the place's pallet, 0..24
  std::int32_t LowerX = 0;
};

// The stack-up pallet: place 1 above, place 20 (carry-out) below.
class Ttm_sg : public Twb_st {
 public:
  std::uint8_t Priority(std::uint8_t outputLevel) const;
  std::uint8_t CarryPriority(bool here, std::uint8_t outputLevel) const;
};

// The restart switch, place 2.
class Tsk_sg : public Ttj_st {
 public:
  std::uint8_t Priority(std::uint8_t lineState) const;
};

// What one machine cycle came to, in rising weight: the line acts on the heaviest of its
// stations' results, which the binder may raise to a full output stack or the order's last
// bundle.
enum class CycleResult : std::uint8_t { Ok = 0, Jam = 1, Stop = 2, RanEmpty = 3, StackFull = 4, Finished = 5 };

// The gathering station of one fold: place 2 + fold above, place 20 + fold below. It holds
// Units sheets of its fold, one for each book still to gather; a cycle of the binder takes one.
class Tch_sg : public Twb_st {
 public:
  // Station of `fold` on gathering machine `column`, with that machine's wear class and
  // sheet holders; `lampColour` is the unlit lamp colour. Stock and curl come from the order.
  Tch_sg(LineView& view, const Tsg_chu& order, std::uint8_t fold, std::uint8_t column, ui::TColor lampColour,
         std::uint8_t wear, std::uint8_t holders);

  // One machine cycle: ok, a jam, a stop or ran empty. Draws Random(TroubleOdds) every cycle;
  // after a trouble Random(StopOdds) when the machine can stop, then Random(LossMax).
  CycleResult Consume();
  // A bundle from a robot goes in.
  void Load();
  // A robot takes one bundle off the station's pallet.
  void TakeBundle();
  std::uint8_t Priority() const;
  std::uint8_t PalletPriority(bool here) const;
  void SetLamp(ui::TColor colour);     // the first lamp (stock)
  void SetJamLamp(ui::TColor colour);  // the second lamp (jams and stops)
  // The timed jam lamp goes back to unlit once its time has passed.
  void CheckJamLamp();
  // Shows the bundles still to load and pallets still to set for `remainingBooks` books.
  void SetRemaining(std::int32_t remainingBooks);

  std::int32_t Capacity = 0;        // UnitsPerBundle x (holders + 1)
  std::int32_t UnitsPerBundle = 0;  // 16 x ThicknessClass
  std::int32_t Units = 0;
  std::uint8_t InTransit = 0;  // a bundle taken from this pallet is on its way to the station
  std::uint8_t HasRoom = 0;    // the station accepts one more bundle
  std::uint8_t Fold = 0;
  std::uint8_t Column = 0;
  std::int32_t ThicknessClass = 1;  // 1 thick .. 5 thin
  std::int32_t Curl = 1;            // 1..3
  std::uint16_t TroubleOdds = 0;
  std::uint16_t StopOdds = 0;
  std::uint8_t LossMax = 0;
  ui::TColor LampColour = 0;
  std::int32_t JamUntil = 0;  // tick count until which the jam lamp stays yellow; 0 none

 private:
  std::int32_t Levels() const { return line_rules::CeilDiv(Units, ThicknessClass); }

  LineView* view_;
};
