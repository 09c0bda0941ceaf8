/*
 * Turns the readable sources into the bytes of the catalogue and of each data file, then writes
 * them out. BuildKit reads and checks the catalogue first, since it supplies every file's name and
 * version; it then makes a zeroed buffer per data file, stamps the version and hands the buffer to
 * a builder if one is registered for that index. Problems gather in the shared Errors object, and
 * a single one makes BuildKit return nothing. WriteKit touches the disk only after the whole kit
 * has been built without errors.
 */
#include "mkdata/DataKit.h"

#include <cstring>
#include <map>
#include <set>

#include "base/FileStore.h"
#include "core/DataFileTable.h"

namespace mkdata {

// The table is static, so the pointers BuildKit keeps to its entries stay valid. The source name
// serves twice, as the TOML file's name and as the name of its root node.
const std::vector<BuilderEntry>& Builders() {
  static const std::vector<BuilderEntry> builders{
      {kSettingsIndex, "settei", &BuildSettings},
      {1, "kojo", &BuildFloor},     // the floor and the robots' picture recipes
      {2, "chumon", &BuildOrders},  // the order catalogue
      {13, "trial", &BuildTrial},   // the trial stages
  };
  return builders;
}

namespace {

struct CatalogueEntry {
  std::string name;
  std::int32_t version = 0;
};

// Reads data-src/catalogue.toml: the names and versions of the 24 entries.
std::map<int, CatalogueEntry> ReadCatalogue(const std::filesystem::path& sourceDir, Errors& errors) {
  // Entries that fail a check are still stored, so that reading goes on and reports further
  // problems; a caller must look at errors before using the map.
  std::map<int, CatalogueEntry> entries;
  auto file = SourceFile::Open(sourceDir / "catalogue.toml", errors);
  if (!file) return entries;
  Node root = file->Root("catalogue");
  // With equal lower and upper bounds, only this one version is accepted; the value itself isn't
  // needed.
  root.Int("version", kCatalogueVersion, kCatalogueVersion);
  std::set<std::string> names;
  for (const Node& e : root.Records("file", "file")) {
    int index = static_cast<int>(e.Int("index", 1, kCatalogueEntries));
    std::string name = e.Text("name", kCatalogueNameBytes + 1);
    auto version = static_cast<std::int32_t>(e.Int("version", 1, INT32_MAX));
    if (entries.count(index)) e.Fail("index", std::to_string(index) + " is listed twice");
    if (!name.empty() && !base::IsPlainFileName(name)) e.Fail("name", "\"" + name + "\" is not a plain file name");
    for (unsigned char c : name)
      if (c < 0x21 || c > 0x7E) {
        e.Fail("name", "\"" + name + "\" must be plain ASCII");
        // One message per name is enough, however many of its characters are out of range.
        break;
      }
    if (!names.insert(name).second) e.Fail("name", "\"" + name + "\" is used twice");
    if (name == kCatalogueFileName) e.Fail("name", "\"" + name + "\" is the catalogue's own name");
    if (index == kSettingsIndex && name != kSettingsFileName)
      e.Fail("name", std::string("entry 11 must be \"") + kSettingsFileName + "\": the settings are written back to that name");
    if (DataFileBytes(index) == 0) e.Fail("index", std::to_string(index) + " names no data file");
    entries[index] = {name, version};
  }
  // The reverse check: each data file must be listed too. BuildKit depends on it, because
  // entries.at throws for a missing index.
  for (const auto& f : kDataFileSizes)
    if (!entries.count(f.index))
      errors.Add("catalogue.toml: record catalogue: field file: data file " + std::to_string(f.index) + " is missing");
  return entries;
}

// Lays the entries out as the catalogue record. Indices run from 1 but the array from 0, so entry
// 1 goes to Entries[0]. An index without an entry keeps version 0 and a blank name.
std::vector<std::uint8_t> CatalogueBytes(const std::map<int, CatalogueEntry>& entries) {
  TCatalogueRecord rec{};
  rec.Version = kCatalogueVersion;
  for (int k = 1; k <= kCatalogueEntries; ++k) {
    TCatalogueEntryRecord& out = rec.Entries[k - 1];
    std::uint8_t plain[kCatalogueNameBytes] = {};
    if (auto it = entries.find(k); it != entries.end()) {
      out.Version = it->second.version;
      std::memcpy(plain, it->second.name.data(), std::min<std::size_t>(it->second.name.size(), kCatalogueNameBytes));
    }
    // The shift is applied to the full field, not just the name's letters, so the zero padding
    // after a short name is shifted as well.
    for (int i = 0; i < kCatalogueNameBytes; ++i)
      out.Name[i] = static_cast<std::uint8_t>(plain[i] + kCatalogueNameShift);
  }
  std::vector<std::uint8_t> bytes(sizeof rec);
  std::memcpy(bytes.data(), &rec, sizeof rec);
  return bytes;
}

// The settings file holds the player's choices (wallpaper, window places, button texts). A
// rebuild keeps it while the game can read it, and writes it only when it is missing, of
// another version or not a settings file at all.
bool KeepPlayersSettings(const std::filesystem::path& path, const std::vector<std::uint8_t>& fresh) {
  // The old file is read at the size of the fresh one, and then only the leading 32-bit version is
  // compared. A file with the same version but other choices is therefore kept.
  std::vector<std::uint8_t> old(fresh.size());
  if (old.size() < sizeof(std::int32_t)) return false;
  if (base::ReadExact(path, old.data(), old.size()) != base::ReadStatus::Ok) return false;
  return std::memcmp(old.data(), fresh.data(), sizeof(std::int32_t)) == 0;
}

}  // namespace

std::vector<OutputFile> BuildKit(const std::filesystem::path& sourceDir, Errors& errors) {
  auto entries = ReadCatalogue(sourceDir, errors);
  std::vector<OutputFile> files;
  // Must come before the loop below, which takes for granted that the catalogue is complete.
  if (errors.Any()) return {};
  files.push_back({kCatalogueFileName, CatalogueBytes(entries)});

  std::map<int, const BuilderEntry*> builders;
  for (const auto& b : Builders()) builders[b.index] = &b;

  for (const auto& f : kDataFileSizes) {
    const CatalogueEntry& entry = entries.at(f.index);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(f.bytes), 0);
    // Stamped before the builder runs, as builders expect to find the version in place.
    std::memcpy(bytes.data(), &entry.version, sizeof entry.version);
    if (auto it = builders.find(f.index); it != builders.end()) {
      auto source = SourceFile::Open(sourceDir / (std::string(it->second->source) + ".toml"), errors);
      if (source) it->second->build(source->Root(it->second->source), sourceDir, bytes);
      // The builder gets the vector itself and could resize it or overwrite the version, so both
      // are checked afterwards.
      if (bytes.size() != static_cast<std::size_t>(f.bytes))
        errors.Add(entry.name + ": the builder changed the file's size");
      std::int32_t version;
      std::memcpy(&version, bytes.data(), sizeof version);
      if (version != entry.version) errors.Add(entry.name + ": the builder changed the file's version");
    }
    files.push_back({entry.name, std::move(bytes)});
  }
  // Tested after the loop, so one run reports the problems of all the sources.
  if (errors.Any()) return {};
  return files;
}

bool WriteKit(const std::filesystem::path& sourceDir, const std::filesystem::path& outDir, Errors& errors) {
  auto files = BuildKit(sourceDir, errors);
  if (errors.Any()) return false;
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  // The error code is tested and not the return value, which is also false when the directory
  // already exists.
  if (ec) {
    errors.Add("cannot create " + outDir.string() + ": " + ec.message());
    return false;
  }
  for (const auto& f : files) {
    if (f.name == kSettingsFileName && KeepPlayersSettings(outDir / f.name, f.bytes)) continue;
    std::string error;
    if (!base::WriteWhole(outDir / f.name, f.bytes.data(), f.bytes.size(), &error)) {
      errors.Add(error);
      // Stops at the first failed write; files written before it stay in outDir.
      return false;
    }
  }
  return true;
}

}  // namespace mkdata
