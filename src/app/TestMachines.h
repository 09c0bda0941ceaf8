// Test only: korvat-script's ways to the machine settings' days and the salesman's visit.
#pragma once

namespace scenario {

// The wear and the holders of two working days on the current order (`test-open worn-machines`).
void OpenWornMachines();
// The salesman calls now, as after a factory day (`test-open salesman`).
void OpenSalesman();

}  // namespace scenario
