/*
 * Loads the catalogue, then uses its names and versions to load and check the other data files.
 * ReadBlockFile does the reading and shows a box for each failure, returning true on error.
 * LoadDataFile turns that into a flag which makes later loads return at once, so the catalogue
 * must be read first. Settings are written back only while DataError is clear.
 */
#include "core/DataLayer.h"

#include <cstring>
#include <string>

#include "base/FileStore.h"
#include "base/ShiftJis.h"
#include "core/ProgramFolder.h"
#include "ui/platform/Dialogs.h"

Vj_obj DataCatalogue;
std::uint8_t DataError = 0;
TSettings Settings{};

namespace {

void ErrorBox(const std::string& text) { ui::MessageDlg(text, ui::MsgType::Error, ui::MsgButtons::Ok); }

}  // namespace

std::string MsgFileNotFound(const std::string& name) { return "ファイル " + name + " が見つかりません"; }

std::string MsgWrongVersion(const std::string& name) { return "ファイル " + name + " のバージョンが違います"; }

bool LoadDataTable(Vj_obj& table) {
  TCatalogueRecord rec;
  if (ReadBlockFile(true, &rec, kCatalogueFileName, sizeof rec)) return true;
  bool error = false;
  if (rec.Version != kCatalogueVersion) {
    ErrorBox(MsgWrongVersion(kCatalogueFileName));
    error = true;
  }
  // The entries are filled even from a catalogue of another version.
  for (int k = 1; k <= kCatalogueEntries; ++k) {
    const TCatalogueEntryRecord& stored = rec.Entries[k - 1];
    char plain[kCatalogueNameBytes];
    // Undoes the shift modulo 256: a stored 0xA1 gives 0x76, "v", and a stored 0x2B gives the zero
    // byte that ends the name. The cast wraps negative differences.
    for (int i = 0; i < kCatalogueNameBytes; ++i)
      plain[i] = static_cast<char>(static_cast<std::uint8_t>(stored.Name[i] - kCatalogueNameShift));
    table[k].Version = stored.Version;
    table[k].Name = base::sjis::DecodeField(plain, kCatalogueNameBytes);
  }
  return error;
}

bool ReadBlockFile(bool inDataFolder, void* buffer, const std::string& name, std::int32_t size) {
  if (!base::IsPlainFileName(name)) {
    ErrorBox(MsgFileNotFound(name));
    return true;
  }
  const base::GameFolder& folder = ProgramFolder();
  std::filesystem::path path = inDataFolder ? folder.DataFile(name) : folder.File(name);
  if (!base::FileExists(path)) {
    ErrorBox(MsgFileNotFound(name));
    return true;
  }
  std::string error;
  // A negative size becomes 0, as the cast alone would turn it into a huge number.
  switch (base::ReadExact(path, buffer, size < 0 ? 0 : static_cast<std::size_t>(size), &error)) {
    case base::ReadStatus::Ok:
      return false;
    case base::ReadStatus::Missing:  // gone between the look and the read
      ErrorBox(MsgFileNotFound(name));
      return true;
    case base::ReadStatus::WrongSize:
      ErrorBox(kMsgReadError);
      return true;
    case base::ReadStatus::IoError:
      break;
  }
  // The system failed while opening or reading: which file and why, and the action stops.
  ErrorBox(error);
  return true;
}

void LoadDataFile(const Vj_obj& table, void* buffer, std::int32_t size, std::uint8_t& flag, int index) {
  // Keeps one failure from raising a box for every load after it.
  if (flag) return;
  if (index < 1 || index > kCatalogueEntries) {
    // No such entry: it names no file.
    ErrorBox(MsgFileNotFound(""));
    flag = 1;
    return;
  }
  const Vj_Data& entry = table[index];
  flag = ReadBlockFile(true, buffer, entry.Name, size) ? 1 : 0;
  if (flag) return;
  std::int32_t version = 0;
  // A buffer under four bytes has no version word, so version stays 0. memcpy works whatever the
  // buffer's alignment.
  if (size >= static_cast<std::int32_t>(sizeof version)) std::memcpy(&version, buffer, sizeof version);
  if (version != entry.Version) {
    ErrorBox(MsgWrongVersion(entry.Name));
    flag = 1;
  }
}

std::string CharArrayToStr(const char (&src)[301]) { return base::sjis::DecodeField(src); }

// The settings' file name and version come from catalogue entry 11, hence the order.
void ReadCatalogueAndSettings() {
  DataError = LoadDataTable(DataCatalogue) ? 1 : 0;
  LoadDataFile(DataCatalogue, Settings, DataError, kSettingsIndex);
}

// Writes to a fixed name, whereas loading takes the name from the catalogue; the two must agree.
bool SaveSettings() {
  std::string error;
  if (base::WriteRecord(ProgramFolder().DataFile(kSettingsFileName), Settings, &error)) return true;
  ErrorBox(error);
  return false;
}

// After a failed load Settings may still be all zeros, and saving would replace the player's file
// with them.
bool SaveSettingsAtExit() {
  if (DataError) return false;
  return SaveSettings();
}
