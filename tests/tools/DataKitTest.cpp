/*
 * Runs the data tool on the sample sources, writes into temporary folders and reads the results
 * back. The tests of good data start from WriteSample; some then decode the catalogue, whose
 * entries lead to the name and version of every data file. The tests of bad data lay one broken
 * fixture over a copy of the sources and expect one exact error and no output folder. Apart from
 * these, one test runs the makefile's clean target on a made-up build folder.
 */
#include "mkdata/DataKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "base/FileStore.h"
#include "base/ShiftJis.h"
#include "core/DataFileTable.h"
#include "core/SettingsRecord.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

const fs::path kSources = fs::path(KORVAT_SOURCE_DIR) / "data-src";

// Owns the temporary folder, so the written data lives as long as the Kit. data() is only a path:
// nothing here creates that folder, WriteKit has to.
struct Kit {
  TempDir dir;
  fs::path data() const { return dir.path() / "data"; }
};

// The sample kit written into a temporary game folder.
void WriteSample(Kit& kit) {
  // A failed ASSERT leaves only this helper, not the test that called it. The conditional keeps
  // the message from indexing an empty list when WriteKit fails without recording an error.
  mkdata::Errors errors;
  ASSERT_TRUE(mkdata::WriteKit(kSources, kit.data(), errors)) << (errors.Any() ? errors.List()[0] : "");
}

TCatalogueRecord ReadCatalogue(const Kit& kit) {
  TCatalogueRecord cat{};
  EXPECT_EQ(base::ReadRecord(kit.data() / kCatalogueFileName, cat), base::ReadStatus::Ok);
  return cat;
}

// Undoes the stored shift byte by byte. k counts from 1, so k = 7 reads Entries[6]; the extra zero
// byte ends a name that fills the whole field.
std::string EntryName(const TCatalogueRecord& cat, int k) {
  char plain[kCatalogueNameBytes + 1] = {};
  for (int i = 0; i < kCatalogueNameBytes; ++i)
    plain[i] = static_cast<char>(cat.Entries[k - 1].Name[i] - kCatalogueNameShift);
  return plain;
}

}  // namespace

TEST(DataKit, CatalogueHoldsEveryDataFileUnderAScrambledName) {
  Kit kit;
  WriteSample(kit);
  TCatalogueRecord cat = ReadCatalogue(kit);
  EXPECT_EQ(cat.Version, kCatalogueVersion);
  // A set drops duplicates, so the size check after the loop fails if two files share a name.
  std::set<std::string> names;
  for (const auto& f : kDataFileSizes) {
    std::string name = EntryName(cat, f.index);
    EXPECT_TRUE(base::IsPlainFileName(name)) << f.index;
    names.insert(name);
    // Stored bytes are never the plain name: the scramble is applied to every byte.
    EXPECT_NE(cat.Entries[f.index - 1].Name[0], static_cast<std::uint8_t>(name[0]));
  }
  EXPECT_EQ(names.size(), kDataFileSizes.size());
  EXPECT_EQ(EntryName(cat, kSettingsIndex), "settei");
  // These entries name no file. The decoded text is empty only if the first stored byte is the
  // shift itself, that is, zero plus the shift.
  EXPECT_EQ(EntryName(cat, 7), "");
  EXPECT_EQ(EntryName(cat, 10), "");
}

TEST(DataKit, EveryDataFileHasItsExactSizeAndVersion) {
  Kit kit;
  WriteSample(kit);
  TCatalogueRecord cat = ReadCatalogue(kit);
  for (const auto& f : kDataFileSizes) {
    std::string name = EntryName(cat, f.index);
    auto bytes = base::ReadAll(kit.data() / name);
    // Must stop the test here, because the lines below dereference the optional.
    ASSERT_TRUE(bytes.has_value()) << name;
    EXPECT_EQ(bytes->size(), static_cast<std::size_t>(f.bytes)) << name;
    std::int32_t version;
    // The version is the first four bytes of the file, and it has to agree with the catalogue's
    // entry. The check for more than zero rules out both sides agreeing on an unset version.
    std::memcpy(&version, bytes->data(), 4);
    EXPECT_EQ(version, cat.Entries[f.index - 1].Version) << name;
    EXPECT_GT(version, 0) << name;
  }
}

TEST(DataKit, SettingsHoldTheDefaultsOfANewPlayer) {
  Kit kit;
  WriteSample(kit);
  TSettings s{};
  ASSERT_EQ(base::ReadRecord(kit.data() / kSettingsFileName, s), base::ReadStatus::Ok);
  EXPECT_EQ(s.Version, ReadCatalogue(kit).Entries[kSettingsIndex - 1].Version);
  EXPECT_EQ(s.Wallpaper, 1);
  const char* buttons[] = {"速", "遅", "丁", "積", "運", "再", "全", "Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ"};
  for (int c = 0; c < 12; ++c) {
    EXPECT_EQ(base::sjis::DecodeField(s.ButtonTexts[c]), buttons[c]) << c;
    // Each caption is one two-byte Shift-JIS character in bytes 0 and 1, the full-width letters
    // included, so byte 2 is its terminator.
    EXPECT_EQ(s.ButtonTexts[c][2], 0);
  }
  const char* program[] = {"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ"};
  for (int a = 0; a < 5; ++a) EXPECT_EQ(base::sjis::DecodeField(s.ProgramButton[a]), program[a]) << a;
  for (int i = 0; i < kWindowCount; ++i) {
    EXPECT_GE(s.Windows[i].Left, 0);
    EXPECT_LT(s.Windows[i].Left, 1024);
    EXPECT_GE(s.Windows[i].Top, 0);
    EXPECT_LT(s.Windows[i].Top, 768);
  }
  // For flags of 0 or 1, a sum of 1 means exactly one of the two is set.
  EXPECT_EQ(s.AskMaintenance + s.AutoMaintenance, 1);
  // Bytes the record leaves unused stay zero.
  const auto* raw = reinterpret_cast<const std::uint8_t*>(&s);
  for (int off : {7, 8, 9, 10, 11, 165, 168, 169, 170, 231, 248, 255}) EXPECT_EQ(raw[off], 0) << off;
}

// A rebuild writes the sample data again over the game folder's data/: the player's settings
// stay while they are of the catalogue's version, and are written anew when missing or of
// another version (or not a settings file at all).
TEST(DataKit, ARebuildKeepsThePlayersSettingsOfTheSameVersion) {
  Kit kit;
  WriteSample(kit);
  const fs::path settei = kit.data() / kSettingsFileName;
  TSettings fresh{};
  ASSERT_EQ(base::ReadRecord(settei, fresh), base::ReadStatus::Ok);
  // Starts from the fresh record every time, so changes do not pile up from one step to the next,
  // then rebuilds over the changed file.
  auto rewrite = [&](auto change) {
    TSettings s = fresh;
    change(s);
    ASSERT_TRUE(base::WriteRecord(settei, s));
    WriteSample(kit);
  };
  auto now = [&] {
    TSettings s{};
    EXPECT_EQ(base::ReadRecord(settei, s), base::ReadStatus::Ok);
    return s;
  };
  auto isFresh = [&] {
    TSettings s = now();
    // Compares the whole record, unused bytes included, not just the fields a player can change.
    return std::memcmp(&fresh, &s, sizeof fresh) == 0;
  };

  rewrite([](TSettings& s) { s.Wallpaper = 5; s.Windows[0] = {300, 200}; });  // the player's choices
  EXPECT_EQ(now().Wallpaper, 5);
  EXPECT_EQ(now().Windows[0].Left, 300);

  // The wallpaper is changed along with the version to show that the whole record is written anew:
  // correcting only the version number would leave the 5 in place.
  rewrite([](TSettings& s) { s.Version += 1; s.Wallpaper = 5; });  // another version
  EXPECT_EQ(now().Version, fresh.Version);
  EXPECT_EQ(now().Wallpaper, fresh.Wallpaper);

  ASSERT_TRUE(fs::remove(settei));  // missing
  WriteSample(kit);
  EXPECT_TRUE(isFresh());

  ASSERT_TRUE(base::WriteWhole(settei, "short", 5));  // not a settings file
  WriteSample(kit);
  EXPECT_TRUE(isFresh());
}

// `make clean` takes away what the build made and leaves the player's saves and settings.
TEST(MakeClean, KeepsTheSavedGamesAndTheSettingsOfTheGameFolder) {
  TempDir dir;
  const fs::path build = dir / "build";
  // Each kept file holds its own name as its text, so the check at the end notices a changed file
  // as well as a missing one. Among the others, sv9 and sv1.tmp resemble saves but must go, so a
  // clean that spared everything starting with sv would fail.
  const char* kept[] = {"game/sv1", "game/sv8", "game/trsave", "game/data/settei"};
  const char* gone[] = {"CMakeCache.txt", "game/korvat", "game/korvat.hlp", "game/data/chumon",
                        "game/sv9", "game/sv1.tmp", "tests/base/test_base", "src/CMakeFiles/x.o"};
  for (const char* name : kept) {
    fs::create_directories((build / name).parent_path());
    ASSERT_TRUE(base::WriteWhole(build / name, name, std::strlen(name)));
  }
  for (const char* name : gone) {
    fs::create_directories((build / name).parent_path());
    ASSERT_TRUE(base::WriteWhole(build / name, "x", 1));
  }
  // BUILD given on the command line overrides the makefile's own value, which points the clean at
  // the temporary folder. The quotes keep paths with spaces whole.
  const std::string command = "make -s -C '" + std::string(KORVAT_SOURCE_DIR) + "' clean BUILD='" + build.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // A missing file reads as an empty string here, which differs from its name and fails.
  for (const char* name : kept) EXPECT_EQ(base::ReadText(build / name).value_or(""), name);
  for (const char* name : gone) EXPECT_FALSE(fs::exists(build / name)) << name;
  EXPECT_FALSE(fs::exists(build / "tests"));
  EXPECT_FALSE(fs::exists(build / "src"));
}

struct BadSource {
  const char* replaces;  // the sample source the fixture stands in for
  const char* fixture;
  const char* message;   // what the tool must say
};

// GoogleTest finds this by argument-dependent lookup and prints the fixture's name for a failing
// case instead of the struct's raw bytes.
void PrintTo(const BadSource& c, std::ostream* os) { *os << c.fixture; }

class DataKitRefuses : public ::testing::TestWithParam<BadSource> {};

TEST_P(DataKitRefuses, ABrokenConstraintNamingFileRecordAndField) {
  const BadSource& c = GetParam();
  TempDir src;
  // The rest of the sources stay those of the sample, so the single error expected below can only
  // come from the fixture.
  fs::copy(kSources, src.path(), fs::copy_options::recursive);
  fs::copy_file(fs::path(KORVAT_FIXTURES) / "datakit" / c.fixture, src / c.replaces,
                fs::copy_options::overwrite_existing);
  TempDir out;
  mkdata::Errors errors;
  EXPECT_FALSE(mkdata::WriteKit(src.path(), out.path() / "data", errors));
  ASSERT_EQ(errors.List().size(), 1u);
  EXPECT_EQ(errors.List()[0], c.message);
  // A refused kit must leave nothing behind, not even an empty data folder.
  EXPECT_FALSE(fs::exists(out.path() / "data"));
}

// The messages are compared whole, so any rewording in the tool has to be repeated here. In the
// first case the caption has two characters of two bytes each in Shift-JIS, 4 bytes against a
// limit of 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataKitRefuses,
    ::testing::Values(
        BadSource{"settei.toml", "settei-long-caption.toml",
                  "settei.toml: record settei: field button_texts[0]: \"速い\" is 4 bytes, more than 2"},
        BadSource{"settei.toml", "settei-bad-wallpaper.toml",
                  "settei.toml: record settei: field wallpaper: 7 is outside 1..6"},
        BadSource{"settei.toml", "settei-off-screen.toml",
                  "settei.toml: record settei.windows: field hub: (0, 900) is not on the 1024 x 768 screen"},
        BadSource{"catalogue.toml", "catalogue-settings-renamed.toml",
                  "catalogue.toml: record file 9: field name: entry 11 must be \"settei\": the settings are "
                  "written back to that name"},
        BadSource{"catalogue.toml", "catalogue-path-name.toml",
                  "catalogue.toml: record file 2: field name: \"../chumon\" is not a plain file name"},
        BadSource{"trial.toml", "trial-cat-untouched-alone.toml",
                  "trial.toml: record stage 35: field operator: 0 with need_cat and need_no_touch: calling "
                  "the cat would be a touch"}),
    [](const ::testing::TestParamInfo<BadSource>& info) {
      // GoogleTest accepts only letters, digits and underscores in a case name, so
      // settei-long-caption.toml becomes settei_long_caption_toml.
      std::string name = info.param.fixture;
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });
