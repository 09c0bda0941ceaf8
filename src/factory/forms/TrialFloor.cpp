#include "factory/forms/TrialFloor.h"

#include <array>
#include <memory>
#include <vector>

#include "core/GameState.h"
#include "factory/FloorRobot.h"
#include "factory/Orders.h"
#include "factory/RobotRecords.h"
#include "factory/Roster.h"
#include "factory/SpriteCompositor.h"
#include "factory/forms/Floor.h"
#include "factory/forms/FloorDay.h"

namespace trial {

bool PrepareStageFloor(Tkorvat& floor, const Tdt_chu& order) {
  if (!floor.HasPictures() || !gareg_rb) return false;
  auto worked = std::make_unique<Tsg_chu>(order, order.DeadlineMinute(), order.DeadlineHour());
  std::vector<std::unique_ptr<TPatDt>> crew;
  // Kind order and slot order: the hub's slot order.
  for (int kind = 0; kind < kRobotKinds; ++kind) {
    const int count = GameState.OwnedRobots[kind] + GameState.RentedRobots[kind];
    for (int slot = 1; slot <= count && slot <= kRobotSlots; ++slot) {
      const TGareg_Rec& record = GameState.Robots[kind][slot];
      if (!record.InUse || crew.size() >= 6) continue;
      gareg_rb->ComposeSpriteAt(kind, record.Colour, record.Rented != 0);
      std::array<std::int16_t, floor_rules::kPoses> first{};
      for (int e = 0; e < floor_rules::kPoses; ++e) first[static_cast<std::size_t>(e)] = gareg_rb->FirstFrameOf(e);
      auto robot = std::make_unique<TPatDt>(record, static_cast<std::uint8_t>(crew.size()), static_cast<std::uint8_t>(slot),
                                            static_cast<std::uint8_t>(kind), first);
      KeptPrograms().HandTo(*robot);
      crew.push_back(std::move(robot));
    }
  }
  floor.Day().Prepare(std::move(worked), std::move(crew));
  floor.Day().Open(8, 0);
  return true;
}

}  // namespace trial
