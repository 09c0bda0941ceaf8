// test-open floor: the factory floor opened on the current game's first order the new game's
// machine can bind, with three robots and their programs, as the office's preparation of a
// working day will open it. A small stand-in of the working day runs the ticks (machine line,
// robots, the drawn frame) while the floor is not paused. For scenarios only.
#pragma once

namespace scenario {

void OpenTestFloor();
void CloseTestFloor();

}  // namespace scenario
