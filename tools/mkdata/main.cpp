// mkdata SOURCE_DIR OUT_DIR: writes the game folder's data/ from the sample data's sources.
#include <cstdio>

#include "mkdata/DataKit.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkdata SOURCE_DIR OUT_DIR\n");
    return 2;
  }
  mkdata::Errors errors;
  if (!mkdata::WriteKit(argv[1], argv[2], errors)) {
    for (const auto& e : errors.List()) std::fprintf(stderr, "mkdata: %s\n", e.c_str());
    std::fprintf(stderr, "mkdata: nothing written\n");
    return 1;
  }
  return 0;
}
