/*
 * Keeps the one folder value behind an optional: a first read with nothing set fills it, and a
 * later set replaces it.
 */
#include "core/ProgramFolder.h"

#include <optional>

namespace {

std::optional<base::GameFolder>& Current() {
  static std::optional<base::GameFolder> folder;
  return folder;
}

}  // namespace

const base::GameFolder& ProgramFolder() {
  auto& folder = Current();
  if (!folder) folder = base::GameFolder::OfProgram();
  return *folder;
}

void SetProgramFolder(base::GameFolder folder) { Current() = std::move(folder); }
