// コルバト: the program. Nothing to play yet but the data kit.
#include <cstdio>

#include "base/FileStore.h"
#include "base/GameFolder.h"

int main() {
  base::GameFolder folder = base::GameFolder::OfProgram();
  if (!base::FileExists(folder.DataFile("vj_data"))) {
    std::fprintf(stderr, "korvat: %s has no data/vj_data\n", folder.Root().c_str());
    return 1;
  }
  std::puts("コルバト: まだ遊べるものはありません (nothing to play yet).");
  return 0;
}
