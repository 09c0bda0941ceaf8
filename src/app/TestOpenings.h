// The windows korvat-script opens with "test-open" while the office that opens them in play is
// not built yet. For scenarios only: the program itself never offers these ways in.
#pragma once

#include "app/ScriptRunner.h"

namespace scenario {

// talk-counter: a counter over the title to talk at (paged messages, a reply list, a yes/no
// question, the farewell). floor: the factory floor on an order with three robots at work
// (TestFloor.h).
ScriptRunner::Openings TestOpenings();

// Frees what the openings made, before the program shuts down.
void CloseTestOpenings();

}  // namespace scenario
