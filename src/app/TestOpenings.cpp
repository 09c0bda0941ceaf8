#include "app/TestOpenings.h"

#include "app/TalkCounter.h"
#include "app/TestFloor.h"

namespace scenario {

ScriptRunner::Openings TestOpenings() { return {{"talk-counter", OpenTalkCounter}, {"floor", OpenTestFloor}}; }

void CloseTestOpenings() { CloseTestFloor(); }

}  // namespace scenario
