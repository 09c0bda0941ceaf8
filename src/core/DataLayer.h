// The data layer: the catalogue of data files, the one loader every table of the game goes
// through, the whole-file reader, and the settings record with its writer.
//
// Every data file lies in data/ of the program folder, must exist, have exactly its size and
// begin with the version the catalogue gives for it. Any failure shows one error box and sets
// DataError; while it is set every further load is skipped, and the program ends at its next
// check point (kMsgDataErrorQuit) without writing the settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/DataFileTable.h"
#include "core/SettingsRecord.h"

// One catalogue entry: the version the program expects and the file's name (UTF-8).
struct Vj_Data {
  std::int32_t Version = 0;
  std::string Name;
};

// The catalogue, entries 1..24.
struct Vj_obj {
  std::array<Vj_Data, kCatalogueEntries> Entries;

  Vj_Data& operator[](int k) { return Entries[static_cast<std::size_t>(k - 1)]; }
  const Vj_Data& operator[](int k) const { return Entries[static_cast<std::size_t>(k - 1)]; }
};

extern Vj_obj DataCatalogue;
// 1 once any load has failed. Only the save-slot read of the game set-up writes 0 into it.
extern std::uint8_t DataError;
// The settings, data file 11, read at start and written back whole at exit.
extern TSettings Settings;

// Box texts of the data layer.
std::string MsgFileNotFound(const std::string& name);   // "ファイル " + name + " が見つかりません"
std::string MsgWrongVersion(const std::string& name);   // "ファイル " + name + " のバージョンが違います"
inline constexpr const char* kMsgReadError = "ファイル読込みエラー";
// Shown at a check point when DataError is set; the program then ends.
inline constexpr const char* kMsgDataErrorQuit = "ファイル読込エラーのため、コルバトを終了します。";

// Reads the catalogue data/vj_data into table. Returns true on error (its box shown). A
// catalogue of another version still fills all 24 entries.
bool LoadDataTable(Vj_obj& table);

// Reads the whole file `name` (data/ of the program folder when inDataFolder, else the program
// folder itself) into buffer when it is exactly `size` bytes. Returns true on error, with its
// box shown and the buffer untouched. A name that is not a plain file name (a path separator,
// "..") counts as a missing file: the catalogue and the callers name files, never paths.
bool ReadBlockFile(bool inDataFolder, void* buffer, const std::string& name, std::int32_t size);

// Reads data file `index` of the table into buffer. Skipped while flag is set; sets flag on
// any failure. The buffer's first 32-bit word is the file's version: on a version mismatch it
// holds the file all the same.
void LoadDataFile(const Vj_obj& table, void* buffer, std::int32_t size, std::uint8_t& flag, int index);

template <class Record>
void LoadDataFile(const Vj_obj& table, Record& record, std::uint8_t& flag, int index) {
  LoadDataFile(table, &record, static_cast<std::int32_t>(sizeof record), flag, index);
}

// The text of a data file's 301-byte text field: the characters up to the first zero byte.
std::string CharArrayToStr(const char (&src)[301]);

// The title's first loads: the catalogue into DataCatalogue (its result is DataError), then
// the settings, which are not read when the catalogue failed.
void ReadCatalogueAndSettings();

// Writes the 256 bytes of Settings to data/settei, whole or not at all. Checks nothing else.
// A failed write shows the failure in an error box; returns false then.
bool SaveSettings();

// Closing the program: the settings are written unless DataError is set. Returns whether
// they were written.
bool SaveSettingsAtExit();
