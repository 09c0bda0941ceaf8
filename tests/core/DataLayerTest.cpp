/*
 * Checks the loading of the catalogue, the data files and the settings, and the saving of the
 * settings. Control runs in one order: the catalogue is read first and gives each numbered entry a
 * name and version, then a data file is loaded by entry number and checked against them. A shared
 * error flag links the steps: the first failure shows one box and sets it, and later loads given
 * the same flag do nothing. The load functions return true on failure, while the save functions
 * return true on success. The fixture resets the globals and records the boxes for each test.
 */
#include "core/DataLayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <ostream>

#include "core/CoreTest.h"
#include "ui/platform/Dialogs.h"

namespace core_test {
namespace {

using testing::ElementsAre;

class DataLayerTest : public CoreTest {
 protected:
  // Requires exactly one box since the recorder was last cleared. The count is asserted first
  // because the lines below index the first box; a failure there leaves only this helper, not the
  // test.
  void ExpectOneErrorBox(const std::string& text) {
    ASSERT_EQ(boxes_.Count(), 1u) << (boxes_.Count() ? boxes_.Boxes()[0].text : "");
    const ui::MessageRequest& box = boxes_.Boxes()[0];
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.type, ui::MsgType::Error);
    EXPECT_EQ(box.buttons, ui::MsgButtons::Ok);
    EXPECT_EQ(box.helpContext, 0);
  }
};

TEST_F(DataLayerTest, LoadsADataFileOfItsSizeAndVersion) {
  WriteDataFolder();
  ASSERT_FALSE(LoadDataTable(DataCatalogue));
  // The buffer size passed in is also the exact file size expected; the version occupies the first
  // four bytes and stays in the buffer as part of the data.
  std::vector<std::uint8_t> buffer(8164);
  std::uint8_t flag = 0;
  LoadDataFile(DataCatalogue, buffer.data(), 8164, flag, 2);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(buffer, DataFileBytes(8164, TestVersion(2)));
  EXPECT_EQ(boxes_.Count(), 0u);
}

// Each way a data file can fail: one box, the flag set, and the buffer untouched but for a
// version mismatch, which keeps what was read.
struct LoadFailure {
  // Becomes the test's name through the generator in the instantiation, so it may hold only
  // letters, digits and underscores and must be unique.
  const char* name;
  std::int32_t fileBytes;    // 0: no file
  std::int32_t fileVersion;
  const char* box;
  bool bufferFilled;

  // Found by googletest through argument lookup; without it a failing case would be printed as raw
  // bytes.
  friend void PrintTo(const LoadFailure& c, std::ostream* os) { *os << c.name; }
};

class DataFileFailure : public DataLayerTest, public testing::WithParamInterface<LoadFailure> {};

TEST_P(DataFileFailure, ShowsOneBoxAndSetsTheFlag) {
  const LoadFailure& c = GetParam();
  WriteDataFolder();
  // WriteDataFolder has just made a good d4. Removing it gives the missing case, and the other
  // cases then write their own version of it.
  std::filesystem::remove(Data() / "d4");
  if (c.fileBytes) Write(Data() / "d4", DataFileBytes(c.fileBytes, c.fileVersion));
  ASSERT_FALSE(LoadDataTable(DataCatalogue));

  std::vector<std::uint8_t> buffer(7224, 0xEE);
  std::uint8_t flag = 0;
  LoadDataFile(DataCatalogue, buffer.data(), 7224, flag, 4);
  EXPECT_EQ(flag, 1);
  ExpectOneErrorBox(c.box);
  if (c.bufferFilled)
    EXPECT_EQ(buffer, DataFileBytes(7224, c.fileVersion));
  else
    EXPECT_EQ(buffer, std::vector<std::uint8_t>(7224, 0xEE));
}

// The sizes lie one byte to either side of 7224. The wrong version is 5004 + 1 = 5005; it is
// compared only after the whole file has been read, which is why that row alone leaves the buffer
// filled.
INSTANTIATE_TEST_SUITE_P(
    Table, DataFileFailure,
    testing::Values(LoadFailure{"Missing", 0, 0, "ファイル d4 が見つかりません", false},
                    LoadFailure{"OneByteShort", 7223, TestVersion(4), "ファイル読込みエラー", false},
                    LoadFailure{"OneByteLong", 7225, TestVersion(4), "ファイル読込みエラー", false},
                    LoadFailure{"OtherVersion", 7224, TestVersion(4) + 1, "ファイル d4 のバージョンが違います", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataLayerTest, ASetFlagSkipsTheLoad) {
  WriteDataFolder();
  ASSERT_FALSE(LoadDataTable(DataCatalogue));
  std::filesystem::remove(Data() / "d5");  // would show a box if it were looked at
  std::vector<std::uint8_t> buffer(59208, 0xEE);
  std::uint8_t flag = 1;
  LoadDataFile(DataCatalogue, buffer.data(), 59208, flag, 5);
  // A different entry and size with the same flag is skipped as well, so a chain of loads after
  // one failure stays silent.
  LoadDataFile(DataCatalogue, buffer.data(), 3364, flag, 16);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(boxes_.Count(), 0u);
  EXPECT_EQ(buffer, std::vector<std::uint8_t>(59208, 0xEE));
}

TEST_F(DataLayerTest, CatalogueReadUnscramblesEveryEntry) {
  WriteDataFolder();
  EXPECT_FALSE(LoadDataTable(DataCatalogue));
  // Catalogue entries count from 1 and the vector of names from 0, hence k - 1. The shift was
  // added to the zero padding too, so the empty names of entries 7 and 10 come back empty only if
  // every byte is shifted back.
  for (int k = 1; k <= kCatalogueEntries; ++k) {
    EXPECT_EQ(DataCatalogue[k].Version, TestVersion(k)) << k;
    EXPECT_EQ(DataCatalogue[k].Name, TestNames()[k - 1]) << k;
  }
  EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(DataLayerTest, CatalogueOfAnotherVersionFillsEveryEntryAndStopsEveryLaterLoad) {
  WriteDataFolder();
  // Only the catalogue is replaced; the data files and settings on disk are still good. What is
  // not loaded below is therefore held back by the flag alone.
  WriteCatalogue(kCatalogueVersion + 1, TestNames());
  ReadCatalogueAndSettings();
  EXPECT_EQ(DataError, 1);
  ExpectOneErrorBox("ファイル vj_data のバージョンが違います");
  for (int k = 1; k <= kCatalogueEntries; ++k) {
    EXPECT_EQ(DataCatalogue[k].Version, TestVersion(k)) << k;
    EXPECT_EQ(DataCatalogue[k].Name, TestNames()[k - 1]) << k;
  }
  // The settings were not read, and no later load shows anything.
  EXPECT_EQ(Settings.Version, 0);
  std::vector<std::uint8_t> orders(8164, 0xEE);
  LoadDataFile(DataCatalogue, orders.data(), 8164, DataError, 2);
  EXPECT_EQ(orders, std::vector<std::uint8_t>(8164, 0xEE));
  EXPECT_EQ(boxes_.Count(), 1u);
}

TEST_F(DataLayerTest, CatalogueMissingOrOfAnotherSizeLeavesTheTableEmpty) {
  // The fixture leaves data/ empty, so no catalogue exists yet.
  EXPECT_TRUE(LoadDataTable(DataCatalogue));
  ExpectOneErrorBox("ファイル vj_data が見つかりません");

  boxes_.Clear();
  Write(Data() / kCatalogueFileName, Bytes(483, 0x2B));
  EXPECT_TRUE(LoadDataTable(DataCatalogue));
  ExpectOneErrorBox("ファイル読込みエラー");
  // The table was empty before both loads, so this shows that a failed load puts nothing in it,
  // not that it would clear a filled one.
  for (int k = 1; k <= kCatalogueEntries; ++k) {
    EXPECT_EQ(DataCatalogue[k].Version, 0);
    EXPECT_EQ(DataCatalogue[k].Name, "");
  }
}

// A catalogue names files in data/, never paths: a name that would reach another folder is
// a missing file, even when a file lies there.
TEST_F(DataLayerTest, ANameThatIsNoPlainFileNameIsAMissingFile) {
  WriteDataFolder();
  // Both decoys have the right size and version, so following ../d2 or sub/d2 as a path would load
  // them without a box.
  Write(Root() / "d2", DataFileBytes(8164, TestVersion(2)));
  std::filesystem::create_directories(Data() / "sub");
  Write(Data() / "sub" / "d2", DataFileBytes(8164, TestVersion(2)));
  for (const std::string name : {"../d2", "sub/d2", "sub\\d2", ".."}) {
    SCOPED_TRACE(name);
    boxes_.Clear();
    auto names = TestNames();
    // Index 1 is catalogue entry 2, the one loaded below.
    names[1] = name;
    WriteCatalogue(kCatalogueVersion, names);
    ASSERT_FALSE(LoadDataTable(DataCatalogue));
    std::vector<std::uint8_t> buffer(8164, 0xEE);
    std::uint8_t flag = 0;
    LoadDataFile(DataCatalogue, buffer.data(), 8164, flag, 2);
    EXPECT_EQ(flag, 1);
    ExpectOneErrorBox("ファイル " + name + " が見つかりません");
    EXPECT_EQ(buffer, std::vector<std::uint8_t>(8164, 0xEE));
  }
}

TEST_F(DataLayerTest, AnUnusedEntryNamesNoFile) {
  WriteDataFolder();
  ASSERT_FALSE(LoadDataTable(DataCatalogue));
  std::vector<std::uint8_t> buffer(16);
  std::uint8_t flag = 0;
  LoadDataFile(DataCatalogue, buffer.data(), 16, flag, 7);
  EXPECT_EQ(flag, 1);
  // The two spaces in the text are where the empty name stands. Joined to the folder, an empty
  // name would give data/ itself.
  ExpectOneErrorBox("ファイル  が見つかりません");
}

TEST_F(DataLayerTest, BlockFileComesFromTheDataFolderOrTheProgramFolder) {
  Write(Data() / "indata", Bytes{1, 2, 3});
  Write(Root() / "inroot", Bytes{4, 5, 6});
  std::array<std::uint8_t, 3> buffer{};
  EXPECT_FALSE(ReadBlockFile(true, buffer.data(), "indata", 3));
  EXPECT_THAT(buffer, ElementsAre(1, 2, 3));
  EXPECT_FALSE(ReadBlockFile(false, buffer.data(), "inroot", 3));
  EXPECT_THAT(buffer, ElementsAre(4, 5, 6));
  EXPECT_EQ(boxes_.Count(), 0u);

  // Each file is now asked for in the other folder. There is no fallback between the two, and the
  // failed reads leave 4, 5, 6 from the last good one.
  EXPECT_TRUE(ReadBlockFile(false, buffer.data(), "indata", 3));
  EXPECT_TRUE(ReadBlockFile(true, buffer.data(), "inroot", 3));
  EXPECT_THAT(boxes_.Texts(), ElementsAre("ファイル indata が見つかりません", "ファイル inroot が見つかりません"));
  EXPECT_THAT(buffer, ElementsAre(4, 5, 6));
}

TEST_F(DataLayerTest, CharArrayToStrTakesTheTextUpToTheFirstZero) {
  char text[301] = {};
  std::string sjis = base::sjis::Encode("こんにちは");
  std::memcpy(text, sjis.data(), sjis.size());
  // Five kana take ten bytes, so the zero is at index 10 and the x at index 11.
  text[sjis.size() + 1] = 'x';  // after the zero: not part of the text
  EXPECT_EQ(CharArrayToStr(text), "こんにちは");

  char full[301];
  std::memset(full, 'a', sizeof full);  // no zero byte: all 301 characters
  EXPECT_EQ(CharArrayToStr(full), std::string(301, 'a'));

  char empty[301] = {};
  EXPECT_EQ(CharArrayToStr(empty), "");
}

TEST_F(DataLayerTest, SettingsAreReadAtStartAndWrittenWhole) {
  WriteDataFolder();
  Bytes settei = DataFileBytes(256, TestVersion(kSettingsIndex));
  // Byte 4 follows the four-byte version. The bytes after it hold 5, 6 and 7, so reading back
  // exactly 3 also shows that Wallpaper is a single byte.
  settei[4] = 3;  // Wallpaper オレンジ
  Write(Data() / kSettingsFileName, settei);
  ReadCatalogueAndSettings();
  EXPECT_EQ(DataError, 0);
  EXPECT_EQ(Settings.Wallpaper, 3);
  EXPECT_EQ(Settings.Version, TestVersion(kSettingsIndex));

  Settings.Windows[kWinHub] = {123, 45};
  EXPECT_TRUE(SaveSettingsAtExit());
  Bytes written = Read(Data() / kSettingsFileName);
  ASSERT_EQ(written.size(), 256u);
  EXPECT_EQ(std::memcmp(written.data(), &Settings, 256), 0);
  // The window positions start at byte 12 and take eight bytes each. 123 fits in the low byte,
  // which comes first in little-endian order.
  EXPECT_EQ(written[12 + 8 * kWinHub], 123);
  EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(DataLayerTest, SettingsOfAnotherVersionSetTheFlag) {
  WriteDataFolder();
  // The size is right, so only the version, 77 instead of TestVersion(kSettingsIndex), can cause
  // the failure.
  Write(Data() / kSettingsFileName, DataFileBytes(256, 77));
  ReadCatalogueAndSettings();
  EXPECT_EQ(DataError, 1);
  ExpectOneErrorBox("ファイル settei のバージョンが違います");
}

TEST_F(DataLayerTest, SettingsAreNotWrittenWhileTheFlagIsSet) {
  Bytes old = DataFileBytes(256, 9);
  Write(Data() / kSettingsFileName, old);
  // With the flag set, the settings in memory may never have come from the file, so saving them
  // could overwrite good ones. The skipped save returns false but shows no box.
  DataError = 1;
  Settings.Wallpaper = 6;
  EXPECT_FALSE(SaveSettingsAtExit());
  EXPECT_EQ(Read(Data() / kSettingsFileName), old);
  EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(DataLayerTest, AFailedSettingsWriteKeepsTheOldFileAndSaysWhy) {
  Bytes old = DataFileBytes(256, 9);
  Write(Data() / kSettingsFileName, old);
  std::filesystem::create_directory(Data() / "settei.tmp");  // the write cannot be made
  Settings.Wallpaper = 6;
  // A failed save does not roll back the settings in memory: Wallpaper stays 6 although the file
  // keeps its old value.
  TSettings before = Settings;
  EXPECT_FALSE(SaveSettings());
  EXPECT_EQ(Read(Data() / kSettingsFileName), old);
  ASSERT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].type, ui::MsgType::Error);
  EXPECT_EQ(boxes_.Boxes()[0].buttons, ui::MsgButtons::Ok);
  EXPECT_EQ(boxes_.Boxes()[0].text, "ファイル settei に書き込めません（一時ファイルを作る場所にフォルダ settei.tmp があります）。");
  EXPECT_EQ(std::memcmp(&before, &Settings, sizeof Settings), 0);
}

TEST_F(DataLayerTest, SettingsMadeReadOnlyAreKeptAndTheBoxSaysSo) {
  Bytes old = DataFileBytes(256, 9);
  Write(Data() / kSettingsFileName, old);
  std::filesystem::permissions(Data() / kSettingsFileName, std::filesystem::perms::owner_read);
  Settings.Wallpaper = 6;
  EXPECT_FALSE(SaveSettings());
  EXPECT_EQ(Read(Data() / kSettingsFileName), old);
  ExpectOneErrorBox("ファイル settei に書き込めません（読み取り専用になっています）。");
}

TEST_F(DataLayerTest, AFolderInPlaceOfADataFileIsNotFound) {
  WriteDataFolder();
  ASSERT_FALSE(LoadDataTable(DataCatalogue));
  std::filesystem::remove(Data() / kSettingsFileName);
  std::filesystem::create_directory(Data() / kSettingsFileName);
  // This reads the catalogue again and then the settings. A folder at that name gives the
  // not-found box, although ReadExact reports a folder as IoError.
  ReadCatalogueAndSettings();
  EXPECT_EQ(DataError, 1);
  ExpectOneErrorBox("ファイル settei が見つかりません");
}

}  // namespace
}  // namespace core_test
