// The sample data kit: builds the game folder's data/ from the readable sources in data-src/.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "mkdata/Source.h"

namespace mkdata {

struct OutputFile {
  std::string name;  // file name inside data/
  std::vector<std::uint8_t> bytes;
};

// Fills one data file. `bytes` comes at the file's exact size, zeroed, its version already in
// its first 32-bit word; the builder writes the rest from the source.
// sourceDir is data-src/, for a builder that checks its source against a picture there.
using Builder = void (*)(const Node& source, const std::filesystem::path& sourceDir, std::vector<std::uint8_t>& bytes);

struct BuilderEntry {
  int index;           // catalogue index of the data file
  const char* source;  // data-src/<source>.toml
  Builder build;
};

// The data files that have content of their own; every other data file is its version
// followed by zeros.
const std::vector<BuilderEntry>& Builders();

// Reads every source, checks it, and returns the files to write (the catalogue first).
// Returns nothing when any check failed; the errors say what and where.
std::vector<OutputFile> BuildKit(const std::filesystem::path& sourceDir, Errors& errors);

// Builds the kit and writes it into outDir. Writes nothing when any source fails its checks.
// The settings file already there is kept when it is of the catalogue's version.
bool WriteKit(const std::filesystem::path& sourceDir, const std::filesystem::path& outDir, Errors& errors);

void BuildSettings(const Node& source, const std::filesystem::path& sourceDir, std::vector<std::uint8_t>& bytes);
void BuildOrders(const Node& source, const std::filesystem::path& sourceDir, std::vector<std::uint8_t>& bytes);
void BuildFloor(const Node& source, const std::filesystem::path& sourceDir, std::vector<std::uint8_t>& bytes);
void BuildTrial(const Node& source, const std::filesystem::path& sourceDir, std::vector<std::uint8_t>& bytes);

}  // namespace mkdata
