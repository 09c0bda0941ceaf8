// The one check a loaded save passes before it replaces GameState: every field that selects an
// entry of a table must lie in the range the game gives it, or a damaged or foreign file would
// index past the game's tables. A save that fails is refused like one of the wrong size.
#pragma once

#include <string>

#include "core/GameState.h"

// Empty when the record may replace GameState; otherwise the first field out of range, named
// as in the record (e.g. "CurrentOrder", "Machines[2].Gatherers").
std::string SaveFault(const TGameState& state);
