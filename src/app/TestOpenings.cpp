#include "app/TestOpenings.h"

#include "app/SampleFloorDay.h"
#include "app/TalkCounter.h"
#include "app/TestFloor.h"
#include "app/TestMachines.h"
#include "core/forms/MachineDesk.h"
#include "core/forms/OfficeHub.h"
#include "factory/OrderBook.h"
#include "factory/forms/Floor.h"
#include "factory/forms/FloorDay.h"
#include "ui/ScrollBar.h"

namespace scenario {
namespace {

// What the office does around the floor as far as it is built: it stands aside while the floor
// works and comes back when the floor is left; it names the allowance a completion earns.
class OfficeAroundTheFloor : public NeutralFloorDayHooks {
 public:
  void ShowOffice() override {
    if (!smenu) return;
    smenu->Show();
    smenu->SaveOrRestoreSubforms(1);
  }
  std::string CheckBonus() override { return smenu ? smenu->CheckBonus() : std::string(); }
  void TryVisit() override {
    if (smenu && smenu->MachineDesk()) smenu->MachineDesk()->TryVisit();
  }
};

// The floor's working day on sample order 9 (中綴, three signatures, two lots) with six robots
// at 8:00 and an operator hired, as the office's preparation of a working day will open it.
void OpenFloorDay() {
  static OfficeAroundTheFloor office;
  if (!korvat) return;
  korvat->Day().AttachHooks(office);
  if (smenu && smenu->Visible()) {
    smenu->SaveOrRestoreSubforms(0);
    smenu->CloseSubforms();
    smenu->Hide();
  }
  // The game-speed bar pushed all the way to the fastest, where the player would push it.
  if (sample_day::OpenSampleDay(*korvat, 9, 6)) korvat->ScrollBar2->SetPosition(day_rules::kFastestSpeed);
}

// The robots at work get the sample day's programs for the current order.
void KeepSamplePrograms() {
  if (all_chu && all_chu->Current()) sample_day::KeepSamplePrograms(*all_chu->Current());
}

}  // namespace

ScriptRunner::Openings TestOpenings() {
  return {{"talk-counter", OpenTalkCounter}, {"floor", OpenTestFloor}, {"floor-day", OpenFloorDay},
          {"sample-programs", KeepSamplePrograms}, {"worn-machines", OpenWornMachines}, {"salesman", OpenSalesman}};
}

void CloseTestOpenings() { CloseTestFloor(); }

}  // namespace scenario
