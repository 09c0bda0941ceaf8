#include "app/TestOpenings.h"

#include "app/SampleFloorDay.h"
#include "app/TalkCounter.h"
#include "app/TestFloor.h"
#include "factory/forms/Floor.h"
#include "factory/forms/FloorDay.h"

namespace scenario {
namespace {

// Until the office prepares a working day, the scenario's floor has its game-speed bar pushed
// all the way to the fastest, where the player would push it.
class FastestSpeedPanels : public NeutralDayPanels {
 public:
  int GameSpeed() override { return day_rules::kFastestSpeed; }
  void SetGameSpeed(int) override {}
};

// The floor's working day on sample order 9 (中綴, three signatures, two lots) with six robots
// at 8:00 and an operator hired, as the office's preparation of a working day will open it.
void OpenFloorDay() {
  static FastestSpeedPanels panels;
  if (!korvat) return;
  korvat->Day().AttachPanels(panels);
  sample_day::OpenSampleDay(*korvat, 9, 6);
}

}  // namespace

ScriptRunner::Openings TestOpenings() {
  return {{"talk-counter", OpenTalkCounter}, {"floor", OpenTestFloor}, {"floor-day", OpenFloorDay}};
}

void CloseTestOpenings() { CloseTestFloor(); }

}  // namespace scenario
