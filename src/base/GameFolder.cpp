/*
 * Finds the program's folder through the /proc/self/exe link, or takes the current directory when
 * that fails.
 */
#include "base/GameFolder.h"

namespace base {

GameFolder GameFolder::OfProgram() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return GameFolder(std::filesystem::current_path());
  return GameFolder(exe.parent_path());
}

}  // namespace base
