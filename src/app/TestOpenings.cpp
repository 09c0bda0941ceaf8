#include "app/TestOpenings.h"

#include "app/TalkCounter.h"

namespace scenario {

ScriptRunner::Openings TestOpenings() { return {{"talk-counter", OpenTalkCounter}}; }

void CloseTestOpenings() {}

}  // namespace scenario
