// A trial stage onto the factory floor: prepared as a business day is (the robots at work in
// slot order with the programs kept for them, the stage's order with its deadline as the
// target), then opened at 8:00 without a night before it.
#pragma once

class Tkorvat;
class Tdt_chu;

namespace trial {

// False when the floor has no pictures, no robot compositor or no robot at work (nothing
// changes then).
bool PrepareStageFloor(Tkorvat& floor, const Tdt_chu& order);

}  // namespace trial
