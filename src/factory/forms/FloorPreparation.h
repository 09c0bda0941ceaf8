// The floor made ready for a working day: the robots put to work become floor robots with the
// programs kept for them, and the worked order with its target time goes onto the floor. The
// business day and the trial stages both prepare the floor this way, then open it.
#pragma once

#include <cstdint>

class Tdt_chu;
class Tkorvat;

// The robots with InUse 1 (work robots of slots 1..5, then carriers, then universal robots),
// each with its sprite composed and the memories kept for its record; the kept programs are
// then dropped. False (nothing changed) when the floor has no pictures or no robot is at work.
bool PrepareFloor(Tkorvat& floor, const Tdt_chu& order, std::uint8_t targetHour, std::uint8_t targetMinute);
