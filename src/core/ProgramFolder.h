// The program folder: the game folder every path of the game is relative to. It is a value the
// code is handed, never the process's current directory: the program sets it at start from its
// own path, tests point it at a temporary folder.
#pragma once

#include "base/GameFolder.h"

// The folder in use; until one is set, the folder of the running program.
const base::GameFolder& ProgramFolder();

void SetProgramFolder(base::GameFolder folder);
