// Test only: what korvat-script opens for the machine settings until the working days exist.
#include "app/TestMachines.h"

#include "core/GameState.h"
#include "core/forms/MachineDesk.h"
#include "core/forms/OfficeHub.h"
#include "factory/Machines.h"
#include "factory/forms/MachineSettings.h"

namespace scenario {

void OpenWornMachines() {
  // Two working days on the current order, and the sheet holders they earned.
  const int kind = smenu && smenu->MachineDesk() ? smenu->MachineDesk()->OrderKind() : 1;
  for (int day = 0; day < 2; ++day) {
    if (mashin) mashin->AddWear(kind);
    else AddWear(GameState, kind);
  }
  GameState.SheetHolders = static_cast<std::uint8_t>(GameState.SheetHolders + 4);
  if (mashin) mashin->DrawMachines();
  if (smenu) smenu->RefreshItemLists();
}

void OpenSalesman() {
  if (!smenu || !smenu->MachineDesk()) return;
  const int kind = PickMachine(GameState);
  if (kind == 0) return;
  smenu->MachineDesk()->CreateHolders();
  smenu->MachineDesk()->Salesman()->Visit(smenu, kind);
}

}  // namespace scenario
