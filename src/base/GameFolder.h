// The program folder (the game folder): every path of the game is relative to it, and the
// data files lie in its data/ subfolder. It is a value handed to the code, never the process's
// current directory, so that tests run in temporary folders.
#pragma once

#include <filesystem>
#include <string_view>

namespace base {

class GameFolder {
 public:
  explicit GameFolder(std::filesystem::path root) : root_(std::move(root)) {}

  // The folder that holds the running program.
  static GameFolder OfProgram();

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path File(std::string_view name) const { return root_ / std::filesystem::path(name); }
  std::filesystem::path DataFolder() const { return root_ / "data"; }
  std::filesystem::path DataFile(std::string_view name) const { return DataFolder() / std::filesystem::path(name); }

 private:
  std::filesystem::path root_;
};

}  // namespace base
