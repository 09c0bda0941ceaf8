// A trial stage onto the factory floor: the worked order from the stage's order with its
// deadline as the target, the robots at work in slot order with the programs kept for them,
// the floor opened at 8:00. One function, so that the day cycle's own preparation of the floor
// can take its place.
#pragma once

class Tkorvat;
class Tdt_chu;

namespace trial {

// False when the floor has no pictures or no robot compositor (nothing changes then).
bool PrepareStageFloor(Tkorvat& floor, const Tdt_chu& order);

}  // namespace trial
