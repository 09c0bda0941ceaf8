// The fixture of the core tests: a fresh program folder with an empty data/, the game's globals
// reset, and the message boxes recorded.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/FileStore.h"
#include "core/DataFileTable.h"
#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/ProgramFolder.h"
#include "support/BoxRecorder.h"
#include "support/TempDir.h"

namespace core_test {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// The name and version each catalogue entry gets in these tests; 7 and 10 stay empty.
inline std::string TestName(int k) { return "d" + std::to_string(k); }
inline std::int32_t TestVersion(int k) { return 5000 + k; }

class CoreTest : public ::testing::Test {
 protected:
  CoreTest() {
    fs::create_directories(dir_.path() / "data");
    SetProgramFolder(base::GameFolder(dir_.path()));
    DataCatalogue = Vj_obj{};
    DataError = 0;
    Settings = TSettings{};
    GameState = TGameState{};
    TrialStage = 0;
  }

  fs::path Root() const { return dir_.path(); }
  fs::path Data() const { return dir_.path() / "data"; }

  static void Write(const fs::path& path, const Bytes& bytes) {
    ASSERT_TRUE(base::WriteWhole(path, bytes.data(), bytes.size()));
  }
  static Bytes Read(const fs::path& path) { return base::ReadAll(path).value_or(Bytes{}); }

  // A data file of `size` bytes: its version, then the bytes 1, 2, 3 ...
  static Bytes DataFileBytes(std::int32_t size, std::int32_t version) {
    Bytes b(static_cast<std::size_t>(size));
    for (std::size_t i = 4; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i);
    std::memcpy(b.data(), &version, 4);
    return b;
  }

  // A catalogue naming entry k `names[k-1]` with version TestVersion(k).
  void WriteCatalogue(std::int32_t version, const std::vector<std::string>& names) {
    TCatalogueRecord rec{};
    rec.Version = version;
    for (int k = 1; k <= kCatalogueEntries; ++k) {
      auto& e = rec.Entries[k - 1];
      e.Version = TestVersion(k);
      std::uint8_t plain[kCatalogueNameBytes] = {};
      const std::string& name = names[static_cast<std::size_t>(k - 1)];
      std::memcpy(plain, name.data(), std::min<std::size_t>(name.size(), kCatalogueNameBytes));
      for (int i = 0; i < kCatalogueNameBytes; ++i) e.Name[i] = static_cast<std::uint8_t>(plain[i] + kCatalogueNameShift);
    }
    Bytes b(sizeof rec);
    std::memcpy(b.data(), &rec, sizeof rec);
    Write(Data() / kCatalogueFileName, b);
  }

  static std::vector<std::string> TestNames() {
    std::vector<std::string> names;
    for (int k = 1; k <= kCatalogueEntries; ++k) names.push_back(k == 7 || k == 10 ? "" : TestName(k));
    names[kSettingsIndex - 1] = kSettingsFileName;
    return names;
  }

  // The whole data folder: the catalogue and every data file at its size and version.
  void WriteDataFolder() {
    WriteCatalogue(kCatalogueVersion, TestNames());
    for (const auto& f : kDataFileSizes)
      Write(Data() / TestNames()[static_cast<std::size_t>(f.index - 1)], DataFileBytes(f.bytes, TestVersion(f.index)));
  }

  testing_support::TempDir dir_;
  testing_support::BoxRecorder boxes_;
};

}  // namespace core_test
