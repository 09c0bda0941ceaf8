/*
 * Reuses the business day's floor preparation with the stage order's own deadline, and opens the
 * day only when that preparation succeeds.
 */
#include "factory/forms/TrialFloor.h"

#include "factory/Orders.h"
#include "factory/forms/Floor.h"
#include "factory/forms/FloorDay.h"
#include "factory/forms/FloorPreparation.h"

namespace trial {

bool PrepareStageFloor(Tkorvat& floor, const Tdt_chu& order) {
  if (!PrepareFloor(floor, order, static_cast<std::uint8_t>(order.DeadlineHour()),
                    static_cast<std::uint8_t>(order.DeadlineMinute())))
    return false;
  // A stage's day always starts at eight.
  floor.Day().Open(8, 0);
  return true;
}

}  // namespace trial
