// The program entry, shared by the game and the scenario runner.
#pragma once

// Start-up: initialises the application (title "コルバト", help file "korvat.hlp"), creates the
// forms that live for the whole run in their order, ends the program at once when a data file
// failed to load, and otherwise shows the title. The program folder, the clock and the screen
// are set up by the caller before.
void StartProgram();

// The game: the program folder is the program's own, the clock real time; creates the Qt
// application and the screen, starts the program and runs its message loop until the title
// closes. Returns the process's exit code.
int RunProgram(int argc, char** argv);
