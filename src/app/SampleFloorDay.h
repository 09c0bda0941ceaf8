// A factory day on a sample order, prepared as the office will prepare it: the order's binding
// machine with a gathering machine per signature, six robots (two of each kind) with programs
// that serve the line, and the floor opened at 8:00. For korvat-script's test-open, the floor's
// tests and its benchmark only, until the office prepares the floor itself.
#pragma once

#include <cstdint>

class Tdt_chu;
class Tkorvat;

namespace sample_day {

// Opens the floor on catalogue order `orderId` (read from data file 2) with `robots` robots
// (1..6) at hour:minute; `operatorHired` leaves out the breaks. False when the catalogue or the
// floor's pictures could not be read, or the order does not exist.
bool OpenSampleDay(Tkorvat& floor, int orderId, int robots, int hour = 8, int minute = 0,
                   std::uint8_t operatorHired = 1);

// The robots at work keep the sample day's programs for the order (custom programs: work robots
// and universal robots serve the stations, carriers the pallets), as the program editor will
// let the player write them.
void KeepSamplePrograms(const Tdt_chu& order);

}  // namespace sample_day
