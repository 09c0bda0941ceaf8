/*
 * Drives the gathering line in ticks and answers the robots that serve its places. Step gathers
 * ticks into machine cycles, lets the stations consume, counts books into bundles on the output
 * stack, and turns the cycle's result into a line state. AdvanceState holds the state changes, and
 * callers often set LineState first to choose which change it makes. Robots refill stations and
 * clear the output through the place methods, and those calls can bring a stopped line back to
 * ready. Place numbers are checked against the order's folds, and a wrong one shows a message and
 * gives a neutral answer.
 */
#include "factory/Line.h"

#include <algorithm>

#include "core/Random.h"
#include "factory/LineView.h"
#include "factory/Orders.h"
#include "ui/platform/Dialogs.h"

namespace rules = line_rules;

Tal_sg::Tal_sg(const Tsg_chu& order, LineView& view, const ColumnTable& holders, const ColumnTable& wear,
               const ColumnTable& columns)
    : order_(&order), view_(&view) {
  // The fold count bounds the stations, the StationColumns entries and the valid place numbers, so
  // a damaged order is clamped before it is used.
  folds_ = static_cast<std::uint8_t>(std::clamp<int>(order.Folds, 0, rules::kMaxFolds));
  // One Stack record serves two places: its upper spot is the stack-up place and its lower spot
  // the carry-out place.
  Stack.UpperX = view.PlaceUpperX(rules::kStackUpPlace);
  Stack.LowerX = view.PlaceLowerX(rules::kCarryOutPlace);
  Switch.UpperX = view.PlaceUpperX(rules::kSwitchPlace);
  const ui::TColor unlit = view.UnlitLampColour();
  Stations.reserve(folds_);
  for (int k = 1; k <= folds_; ++k) {
    const std::uint8_t c = columns[k];
    // A column that is no gathering machine (a damaged record) works with no holder and no wear.
    const bool known = c >= 1 && c <= rules::kMaxColumns;
    Stations.emplace_back(view, order, static_cast<std::uint8_t>(k), c, unlit, known ? wear[c] : 0,
                          known ? holders[c] : 0);
    StationColumns[static_cast<std::size_t>(k)] = c;
  }
  LineState = rules::kRunning;
}

void Tal_sg::Step() {
  if (LineState == rules::kRunning || LineState == rules::kStarting) ++TickCount;
  if (TickCount >= CycleDivisor) {
    TickCount = 0;
    CycleDone = 1;
    CycleResult r = CycleResult::Ok;
    // Every station consumes, even after another has reported trouble. The greatest result wins,
    // so the order of the CycleResult values is their precedence.
    for (Tch_sg& s : Stations) r = std::max(r, s.Consume());
    // A jammed or stopped cycle yields no book. A cycle that ran a station empty still does, and
    // is counted.
    if (r == CycleResult::Jam || r == CycleResult::Stop)
      UpdateRemaining();
    else
      ++CyclesInBundle;
    if (CyclesInBundle == order_->BooksPerBundle) {
      ++OutputLevel;
      ++BundlesDone;
      CyclesInBundle = 0;
      view_->AddOutputBundle(OutputLevel);
      if (OutputLevel == rules::kOutputStackFull) r = CycleResult::StackFull;
      // This test comes last so that a final bundle which also fills the stack ends the order
      // instead of just stopping the line.
      if (BundlesDone == order_->Lots() * rules::kBundlesPerPallet) r = CycleResult::Finished;
    }
    switch (r) {
      case CycleResult::Stop:
        // From kStopped, AdvanceState makes the line ready at once if the stations are stocked and
        // the output has room.
        LineState = rules::kStopped;
        StartFailures = 0;
        AdvanceState();
        break;
      case CycleResult::RanEmpty:
      case CycleResult::StackFull:
        // The state is forced to running because AdvanceState turns running into stopped. Left at
        // kStarting, the line would be moved on to running instead.
        LineState = rules::kRunning;
        StartFailures = 0;
        AdvanceState();
        break;
      case CycleResult::Finished:
        LineState = rules::kFinished;
        AdvanceState();
        break;
      default:
        break;
    }
    // Tested after the result is handled, so a cycle that stopped the line does not count towards
    // its start-up.
    if (LineState == rules::kStarting) StartupCheck();
  }
  // Runs on every step, also while the line stands still.
  CheckJams();
}

std::uint8_t Tal_sg::AnimToggle() {
  // The flag is used up here, so the phase flips at most once per finished cycle however often
  // this is called; several cycles between two calls make one flip.
  if (CycleDone != 0) {
    CycleDone = 0;
    AnimPhase = AnimPhase == 0 ? 1 : 0;
  }
  return AnimPhase;
}

void Tal_sg::AdvanceState() {
  switch (LineState) {
    case rules::kFinished:
      view_->PaintStatusLamp(rules::kLampFinished);
      break;
    case rules::kStopped: {
      const bool stocked = std::all_of(Stations.begin(), Stations.end(), [](const Tch_sg& s) { return s.Units > 0; });
      // If a station is empty or the output is full the line simply stays stopped. LoadStation and
      // TakeFromOutput try again when they may have removed the cause.
      if (OutputLevel < rules::kOutputStackFull && stocked) {
        LineState = rules::kReady;
        view_->PaintStatusLamp(rules::kLampReady);
      }
      break;
    }
    case rules::kReady:
      LineState = rules::kStarting;
      StartCycles = 0;
      for (Tch_sg& s : Stations) {
        s.SetLamp(s.LampColour);
        s.SetJamLamp(s.LampColour);
      }
      view_->PaintStatusLamp(rules::kLampStarting);
      break;
    case rules::kRunning:
      LineState = rules::kStopped;
      view_->PaintStatusLamp(rules::kLampStopped);
      break;
    case rules::kStarting:
      LineState = rules::kRunning;
      StartCycles = 0;
      view_->PaintStatusLamp(rules::kLampRunning);
      break;
    default:
      break;
  }
}

void Tal_sg::StartupCheck() {
  // The failing cycle is drawn once per attempt, from a range that grows with earlier failures:
  // the single span at first, twice that after one failure. A longer range makes a draw inside the
  // start-up less likely.
  if (StartCycles == 0) StartFailPoint = static_cast<std::int16_t>(Random(rules::kStartupSpan * (StartFailures + 1)));
  ++StartCycles;
  // StartCycles is at least 1 here, so a draw of 0 lets the attempt succeed. If the fail point is
  // the last start-up cycle, the failure wins.
  if (StartCycles == StartFailPoint) {
    StartCycles = 0;
    if (StartFailures < rules::kMaxStartFailures) ++StartFailures;
    LineState = rules::kStopped;
    AdvanceState();
  } else if (StartCycles == rules::kStartupCycles && LineState == rules::kStarting) {
    StartCycles = 0;
    StartFailures = 0;
    AdvanceState();
  }
}

std::uint8_t Tal_sg::SetSpeed(bool set, std::uint8_t value) {
  // The value is ticks per cycle, so a larger one runs the line slower. With set false this only
  // reads it.
  if (set) CycleDivisor = value;
  return CycleDivisor;
}

// --- places ---

bool Tal_sg::IsStationPlace(std::uint8_t place) const {
  // Only the order's folds have places: with 4 folds, the first four station numbers are valid and
  // the fifth is refused.
  return place >= rules::kFirstStationPlace && place < rules::kFirstStationPlace + folds_;
}

bool Tal_sg::IsPalletPlace(std::uint8_t place) const {
  return place >= rules::kFirstPalletPlace && place < rules::kFirstPalletPlace + folds_;
}

bool Tal_sg::IsPlace(std::uint8_t place) const {
  return place == rules::kStackUpPlace || place == rules::kSwitchPlace || place == rules::kCarryOutPlace ||
         IsStationPlace(place) || IsPalletPlace(place);
}

void Tal_sg::OutOfRange() const {
  ui::MessageDlg(rules::kMsgPlaceOutOfRange, ui::MsgType::Confirmation, ui::MsgButtons::Ok);
}

// Shows the message itself and returns null, so callers need only answer 0 or do nothing.
Tch_sg* Tal_sg::StationAt(std::uint8_t place) {
  if (IsStationPlace(place)) return &Station(rules::FoldOfStation(place));
  OutOfRange();
  return nullptr;
}

Tch_sg* Tal_sg::PalletAt(std::uint8_t place) {
  if (IsPalletPlace(place)) return &Station(rules::FoldOfPallet(place));
  OutOfRange();
  return nullptr;
}

void Tal_sg::SetPlaceFlag(std::uint8_t place, std::uint8_t value) {
  if (place == rules::kStackUpPlace)
    Stack.SetOccupied(value);
  else if (place == rules::kSwitchPlace)
    Switch.SetOccupied(value);
  else if (IsStationPlace(place))
    Station(rules::FoldOfStation(place)).SetOccupied(value);
  else if (place == rules::kCarryOutPlace)
    Stack.SetSecondOccupied(value);
  else if (Tch_sg* s = PalletAt(place))
    s->SetSecondOccupied(value);
}

// Covers upper spots only; the carry-out and pallet places are asked through IsSecondOccupied and
// are refused here.
std::uint8_t Tal_sg::IsOccupied(std::uint8_t place) {
  if (place == rules::kStackUpPlace) return Stack.Occupied;
  if (place == rules::kSwitchPlace) return Switch.Occupied;
  Tch_sg* s = StationAt(place);
  return s != nullptr ? s->Occupied : 0;
}

std::uint8_t Tal_sg::IsSecondOccupied(std::uint8_t place) {
  if (place == rules::kCarryOutPlace) return Stack.LowerOccupied;
  Tch_sg* s = PalletAt(place);
  return s != nullptr ? s->LowerOccupied : 0;
}

std::uint8_t Tal_sg::GetPalletCount(std::uint8_t place) {
  if (place == rules::kStackUpPlace) return Stack.PalletCount;
  Tch_sg* s = StationAt(place);
  return s != nullptr ? s->PalletCount : 0;
}

std::uint8_t Tal_sg::IsCarrying(std::uint8_t place) {
  Tch_sg* s = StationAt(place);
  return s != nullptr ? s->InTransit : 0;
}

std::uint8_t Tal_sg::HasRoom(std::uint8_t place) {
  Tch_sg* s = StationAt(place);
  return s != nullptr ? s->HasRoom : 0;
}

void Tal_sg::TakeFromPallet(std::uint8_t place) {
  if (Tch_sg* s = StationAt(place)) s->TakeBundle();
}

void Tal_sg::LoadStation(std::uint8_t place) {
  Tch_sg* s = StationAt(place);
  if (s == nullptr) return;
  s->Load();
  // This load may have filled the last empty station. The test for kStopped matters, since
  // AdvanceState would stop a running line.
  if (LineState == rules::kStopped) AdvanceState();
}

std::uint8_t Tal_sg::HasPallet(std::uint8_t place) {
  Tch_sg* s = PalletAt(place);
  return s != nullptr ? s->PalletWaiting : 0;
}

void Tal_sg::SetHasPallet(std::uint8_t place, std::uint8_t v) {
  if (Tch_sg* s = PalletAt(place)) s->PalletWaiting = v;
}

std::uint8_t Tal_sg::GetSecondMark(std::uint8_t place) {
  if (place == rules::kCarryOutPlace) return Stack.PalletShown;
  Tch_sg* s = PalletAt(place);
  return s != nullptr ? s->PalletShown : 0;
}

void Tal_sg::SetSecondMark(std::uint8_t place, std::uint8_t v) {
  if (place == rules::kCarryOutPlace) {
    Stack.PalletShown = v;
  } else if (Tch_sg* s = PalletAt(place)) {
    s->PalletShown = v;
  }
}

// The two kinds of pallet reset in opposite ways: the stack pallet starts empty to be filled, a
// signature pallet starts full to be used up.
void Tal_sg::ResetPlace(std::uint8_t place) {
  if (place == rules::kCarryOutPlace) {
    Stack.PalletCount = 0;
  } else if (Tch_sg* s = PalletAt(place)) {
    s->PalletCount = rules::kBundlesPerPallet;
    view_->ShowFullPallet(s->Fold, s->Column);
  }
}

bool Tal_sg::CanTakeFromOutput() const { return Stack.PalletCount < rules::kBundlesPerPallet && OutputLevel > 0; }

void Tal_sg::TakeFromOutput() {
  // The picture goes before the count drops, because bundles are drawn under the level they raised
  // the stack to.
  view_->RemoveOutputBundle(OutputLevel);
  --OutputLevel;
  // True only when the stack was full until now, which is what kept the line from becoming ready.
  if (OutputLevel == rules::kOutputStackFull - 1) AdvanceState();
}

void Tal_sg::PutOnStackPallet() {
  // The count is passed before it rises, so the first bundle on the pallet is number 0, while
  // output bundles count from 1.
  view_->AddStackBundle(Stack.PalletCount);
  ++Stack.PalletCount;
}

std::uint8_t Tal_sg::StationColumn(std::uint8_t fold) {
  if (fold >= 1 && fold <= folds_) return Station(fold).Column;
  OutOfRange();
  return 0;
}

void Tal_sg::CheckJams() {
  for (Tch_sg& s : Stations) s.CheckJamLamp();
}

void Tal_sg::UpdateRemaining() {
  // For example, 2 lots of 10 bundles with 3 done leave 17; at 50 books each and 7 already in the
  // open bundle, 17 * 50 - 7 = 843 books remain for each station.
  const std::int32_t bundlesLeft = order_->Lots() * rules::kBundlesPerPallet - BundlesDone;
  const std::int32_t books = bundlesLeft * order_->BooksPerBundle - CyclesInBundle;
  for (Tch_sg& s : Stations) s.SetRemaining(books);
}
