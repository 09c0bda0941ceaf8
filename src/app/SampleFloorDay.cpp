/*
 * Sets up a playable factory day without the office: it takes an order from the catalogue, fits
 * the machines in GameState to its folds, builds a crew of up to six robots and hands both to the
 * floor. A robot's program is a list of place numbers made from its kind and the fold count. The
 * same list builder later supplies the programs kept for robots marked in use in GameState.
 */
#include "app/SampleFloorDay.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/GameState.h"
#include "core/Random.h"
#include "factory/FloorRobot.h"
#include "factory/OrderBook.h"
#include "factory/Orders.h"
#include "factory/Roster.h"
#include "factory/RobotRecords.h"
#include "factory/RobotProgram.h"
#include "factory/SpriteCompositor.h"
#include "factory/forms/Floor.h"
#include "factory/forms/FloorDay.h"

namespace sample_day {
namespace {

namespace pr = program_rules;

struct Plan {
  std::uint8_t kind;
  std::uint8_t mode;
  bool stations;  // the gathering stations (1..folds), else the pallets and the stack
};

// Place 1 the stack-up, 2 the restart switch, 2 + k fold k's station; 20 the carry-out,
// 20 + k fold k's pallet. A universal robot that does not serve the stations does it all.
TMemory_Rec SampleProgram(std::uint8_t kind, std::uint8_t mode, bool stations, int folds) {
  std::vector<std::uint8_t> places;
  if (kind == kUniversalRobot && !stations) {
    places.push_back(1);
    // Each fold's pallet comes just before its station: three folds give 1, 21, 3, 22, 4, 23, 5,
    // 2, 20.
    for (int k = 1; k <= folds; ++k) {
      places.push_back(static_cast<std::uint8_t>(20 + k));
      places.push_back(static_cast<std::uint8_t>(2 + k));
    }
    places.push_back(2);
    places.push_back(20);
  } else if (stations) {
    places = {1, 2};
    for (int k = 1; k <= folds; ++k) places.push_back(static_cast<std::uint8_t>(2 + k));
  } else {
    places = {20};
    // Three folds give 20, 21, 22, 23; with no folds only the carry-out is left.
    for (int k = 1; k <= folds; ++k) places.push_back(static_cast<std::uint8_t>(20 + k));
  }
  return ProgramMemory(mode, places);
}

}  // namespace

void KeepSamplePrograms(const Tdt_chu& order) {
  for (int kind = 0; kind < kRobotKinds; ++kind)
    for (int slot = 1; slot <= kRobotSlots; ++slot) {
      // Slots count from 1 while kinds count from 0; slots not in use keep whatever they had.
      if (GameState.Robots[kind][slot].InUse != 1) continue;
      TMemoryBlock block;
      for (int m = 0; m < pr::kMemories; ++m) block[m] = EmptyMemory(static_cast<std::uint8_t>(m));
      // Only work robots pass true for the stations, so a universal robot gets the full round. The
      // mode is custom for every robot, even those that OpenSampleDay starts in AI mode.
      block[0] = SampleProgram(static_cast<std::uint8_t>(kind), pr::kCustomMode, kind == kWorkRobot, order.Folds);
      KeptPrograms().KeepBlock(block, kind, slot);
    }
}

bool OpenSampleDay(Tkorvat& floor, int orderId, int robots, int hour, int minute, std::uint8_t operatorHired) {
  // This check and the order lookup come before the first write to GameState here.
  if (!floor.HasPictures() || !gareg_rb) return false;
  Tall_chu book;
  Tjb_chu* base = book.Order(orderId);
  if (!base) return false;
  // Rolled before the day's order is built from the same base further down, so that order is made
  // from the rolled values.
  RollSignatureValues(*base);
  const std::uint8_t kind = base->Kind;
  const int folds = base->Folds;
  GameState.Operator = operatorHired;
  // An order without folds still gets one gatherer.
  GameState.Machines[kind].Gatherers = static_cast<std::uint8_t>(std::max(folds, 1));
  // All eight columns are written, so nothing stays from an earlier day: with three folds, columns
  // 1 to 3 get a holder and their own number, 4 to 8 get zero.
  for (int c = 1; c <= 8; ++c) {
    GameState.Machines[kind].Holders[c] = c <= folds ? 1 : 0;
    GameState.Machines[kind].Wear[c] = 0;
    GameState.FoldMachine[c] = static_cast<std::uint8_t>(c <= folds ? c : 0);
  }
  auto order = std::make_unique<Tsg_chu>(*base, 0, 17);

  // A smaller crew takes the first entries, so two robots already cover both the stations and the
  // pallets.
  const Plan plans[6] = {{kWorkRobot, pr::kAiMode, true},      {kCarrierRobot, pr::kAiMode, false},
                         {kWorkRobot, pr::kCustomMode, true},  {kCarrierRobot, pr::kCustomMode, false},
                         {kUniversalRobot, pr::kAiMode, true}, {kUniversalRobot, pr::kCustomMode, false}};
  std::vector<std::unique_ptr<TPatDt>> crew;
  int perKind[kRobotKinds] = {};
  // The clamp keeps the index inside plans: 0 gives one robot, 9 gives six.
  for (int i = 0; i < std::clamp(robots, 1, 6); ++i) {
    const Plan& p = plans[i];
    TGareg_Rec rec{};
    rec.InUse = 1;
    rec.Colour = static_cast<std::uint8_t>(i);
    rec.AiChip = 1;
    // Slots count from 1 within a kind, so the third robot, the second work robot, gets slot 2.
    const std::uint8_t slot = static_cast<std::uint8_t>(++perKind[p.kind]);
    SetRobotName(rec, DefaultRobotName(p.kind, slot));
    // FirstFrameOf is given a pose but no robot, so the frames are read after this robot is
    // composed and before the next one is.
    gareg_rb->ComposeSpriteAt(p.kind, i, false);
    std::array<std::int16_t, floor_rules::kPoses> first{};
    for (int e = 0; e < floor_rules::kPoses; ++e) first[static_cast<std::size_t>(e)] = gareg_rb->FirstFrameOf(e);
    auto r = std::make_unique<TPatDt>(rec, static_cast<std::uint8_t>(i), slot, p.kind, first);
    TMemory_Rec all[pr::kMemories];
    for (int m = 0; m < pr::kMemories; ++m) all[m] = EmptyMemory(static_cast<std::uint8_t>(m));
    all[0] = SampleProgram(p.kind, p.mode, p.stations, folds);
    r->LoadMemories(all);
    crew.push_back(std::move(r));
  }
  // Kinds without a robot are set to zero as well: a crew of three gives two work robots, one
  // carrier and no universal robot.
  for (int k = 0; k < kRobotKinds; ++k) GameState.OwnedRobots[k] = static_cast<std::uint8_t>(perKind[k]);
  // The day takes ownership of the order and the crew here, and must have them before it opens.
  floor.Day().Prepare(std::move(order), std::move(crew));
  floor.Day().Open(hour, minute);
  return true;
}

}  // namespace sample_day
