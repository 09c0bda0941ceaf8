/*
 * Turns the robot records put to work into floor robots and hands them, with a new worked order,
 * to the floor's day in one call. Each robot takes its kept programs before the kept store is
 * emptied, so that order of steps matters.
 */
#include "factory/forms/FloorPreparation.h"

#include <array>
#include <memory>
#include <vector>

#include "core/GameState.h"
#include "factory/FloorRobot.h"
#include "factory/Orders.h"
#include "factory/RobotRecords.h"
#include "factory/SpriteCompositor.h"
#include "factory/forms/Floor.h"
#include "factory/forms/FloorDay.h"

bool PrepareFloor(Tkorvat& floor, const Tdt_chu& order, std::uint8_t targetHour, std::uint8_t targetMinute) {
  if (!floor.HasPictures() || !gareg_rb) return false;
  floor.Art().robots.Clear();
  std::vector<std::unique_ptr<TPatDt>> crew;
  for (int kind = 0; kind < kRobotKinds; ++kind)
    for (int slot = 1; slot <= kRobotSlots; ++slot) {
      const TGareg_Rec& rec = GameState.Robots[kind][slot];
      if (rec.InUse != 1 || static_cast<int>(crew.size()) >= kMaxRobotsAtWork) continue;
      // The first frames are read straight after composing, before the next robot is composed.
      gareg_rb->ComposeSpriteAt(kind, rec.Colour, rec.Rented != 0);
      std::array<std::int16_t, floor_rules::kPoses> first{};
      for (int e = 0; e < floor_rules::kPoses; ++e) first[static_cast<std::size_t>(e)] = gareg_rb->FirstFrameOf(e);
      // The crew's size before the push is the robot's index, so indices run 0, 1, 2 without gaps
      // even where slots between them are not at work.
      auto robot = std::make_unique<TPatDt>(rec, static_cast<std::uint8_t>(crew.size()), static_cast<std::uint8_t>(slot),
                                            static_cast<std::uint8_t>(kind), first);
      KeptPrograms().HandTo(*robot);
      crew.push_back(std::move(robot));
    }
  if (crew.empty()) return false;
  KeptPrograms().FreeRobotPrograms();
  floor.Day().Prepare(std::make_unique<Tsg_chu>(order, targetMinute, targetHour), std::move(crew));
  return true;
}
