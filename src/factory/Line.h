// The machine line of the factory floor: one gathering station per fold of the worked order, a
// binder that takes one sheet from every station per machine cycle and makes one book, the
// output stack that receives each finished bundle, the stack-up pallet and the restart switch.
//
// The floor owns the line and rebuilds it whenever the floor is set up or the machine settings
// change; it calls Step once per floor tick, robots call the place operations, and everything
// the line shows goes through the LineView.
//
// States: 0 finished (every bundle of the order made), 1 stopped, 2 ready to restart (waits for
// a robot at the switch), 3 running, 4 starting up (30 cycles). A jam costs a cycle and some
// sheets; a stop, an empty station or a full output stack stops the line until robots have
// mended it and pressed the switch.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/GameState.h"
#include "factory/LinePlaces.h"

class LineView;
class Tsg_chu;

namespace line_rules {
inline constexpr std::uint8_t kFinished = 0;
inline constexpr std::uint8_t kStopped = 1;
inline constexpr std::uint8_t kReady = 2;
inline constexpr std::uint8_t kRunning = 3;
inline constexpr std::uint8_t kStarting = 4;

inline constexpr int kStartupCycles = 30;
inline constexpr int kStartupSpan = 240;  // a start-up fails at Random(240 x (failures + 1))
inline constexpr int kMaxStartFailures = 5;
inline constexpr int kAiListLength = 10;
inline constexpr int kAisleChangeX = 140;  // where robots change aisles

inline constexpr const char* kMsgPlaceOutOfRange = "作業場所データクラス範囲外の処理命令";
}  // namespace line_rules

// The per-column tables of one binding machine (index = gathering machine 1..8) and the
// gathering machine of each fold.
using ColumnTable = Ranged<std::uint8_t, 1, 8>;

class Tal_sg {
 public:
  // The line for the worked order: holders and wear of the order's binding machine by column,
  // and the column of each fold (FoldMachine). Columns outside 1..8 have no holder and no wear.
  Tal_sg(const Tsg_chu& order, LineView& view, const ColumnTable& holders, const ColumnTable& wear,
         const ColumnTable& columns);
  Tal_sg(const Tal_sg&) = delete;
  Tal_sg& operator=(const Tal_sg&) = delete;

  // One floor tick.
  void Step();
  // Flips AnimPhase once after every machine cycle; returns it.
  std::uint8_t AnimToggle();
  // The transition out of the current state, with its status lamp.
  void AdvanceState();
  // Once per machine cycle while starting up.
  void StartupCheck();
  // When `set`, the floor ticks per machine cycle := value. Returns the divisor.
  std::uint8_t SetSpeed(bool set, std::uint8_t value);
  bool IsReadyForRestart() const { return LineState == line_rules::kReady; }

  // Place operations. A place outside an operation's range (or of a fold the order does not
  // have) shows kMsgPlaceOutOfRange and answers 0 without touching any place.
  void SetPlaceFlag(std::uint8_t place, std::uint8_t value);
  std::uint8_t IsOccupied(std::uint8_t place);
  std::uint8_t IsSecondOccupied(std::uint8_t place);
  std::uint8_t GetPalletCount(std::uint8_t place);
  std::uint8_t IsCarrying(std::uint8_t place);
  std::uint8_t HasRoom(std::uint8_t place);
  void TakeFromPallet(std::uint8_t place);
  void LoadStation(std::uint8_t place);
  std::uint8_t HasPallet(std::uint8_t place);
  void SetHasPallet(std::uint8_t place, std::uint8_t v);
  std::uint8_t GetSecondMark(std::uint8_t place);
  void SetSecondMark(std::uint8_t place, std::uint8_t v);
  void ResetPlace(std::uint8_t place);
  bool CanTakeFromOutput() const;
  void TakeFromOutput();
  void PutOnStackPallet();
  std::uint8_t StationColumn(std::uint8_t fold);

  // The AI choice: of the places in `list` (up to 10, ended by 0) the most urgent, the nearer
  // of equal ones, never `exclude`; with none chosen, `exclude` if it is not 0, else the
  // nearest. Distances count from x; `here` is the robot's current place.
  std::uint8_t ChoosePlace(std::uint8_t exclude, std::uint8_t here, std::span<const std::uint8_t> list,
                           std::int32_t x);
  // The candidates of `list`, nearest first (of equal distances the earlier in the list).
  std::vector<std::uint8_t> SortByDistance(std::span<const std::uint8_t> list, std::int32_t x) const;
  // The priority of a place (smaller is more urgent); 100 (never chosen) for a place out of range.
  std::uint8_t PlacePriority(std::uint8_t place, bool here);

  void CheckJams();
  void UpdateRemaining();

  std::uint8_t Folds() const { return folds_; }
  Tch_sg& Station(int fold) { return Stations[static_cast<std::size_t>(fold - 1)]; }
  const Tch_sg& Station(int fold) const { return Stations[static_cast<std::size_t>(fold - 1)]; }
  // Whether a place exists on this line: 1, 2, the order's stations, 20 and the order's pallets.
  bool IsPlace(std::uint8_t place) const;

  std::uint8_t CycleDivisor = 1;
  std::uint8_t OutputLevel = 0;
  std::uint8_t TickCount = 0;
  std::uint8_t StartFailures = 0;
  std::uint8_t StartCycles = 0;
  std::int16_t StartFailPoint = 0;
  std::uint16_t CyclesInBundle = 0;
  std::uint8_t AnimPhase = 0;
  std::uint8_t CycleDone = 0;
  std::uint8_t LineState = line_rules::kRunning;
  Ttm_sg Stack;
  Tsk_sg Switch;
  std::vector<Tch_sg> Stations;  // fold k at index k - 1
  std::uint16_t BundlesDone = 0;
  std::uint16_t BundlesStacked = 0;  // counted by the floor
  std::array<std::uint8_t, 9> StationColumns{};  // [1..8]

 private:
  // The station of place 2 + k or 20 + k, or nullptr (with the box) when there is none.
  Tch_sg* StationAt(std::uint8_t place);
  Tch_sg* PalletAt(std::uint8_t place);
  bool IsStationPlace(std::uint8_t place) const;
  bool IsPalletPlace(std::uint8_t place) const;
  void OutOfRange() const;
  std::int32_t Distance(std::uint8_t place, std::int32_t x) const;

  const Tsg_chu* order_;
  LineView* view_;
  std::uint8_t folds_ = 0;
};
