// The data catalogue "vj_data" as it lies on disk, and the exact sizes of the data files.
// Shared by the game's loader and by the data tool that writes the sample data.
#pragma once

#include <array>
#include <cstdint>

#include "base/Record.h"

inline constexpr std::int32_t kCatalogueVersion = 2231251;
inline constexpr int kCatalogueEntries = 24;
inline constexpr int kCatalogueNameBytes = 13;
// Every stored name byte is the name's byte raised by this value (modulo 256).
inline constexpr std::uint8_t kCatalogueNameShift = 0x2B;
inline constexpr const char* kCatalogueFileName = "vj_data";
inline constexpr int kSettingsIndex = 11;
inline constexpr const char* kSettingsFileName = "settei";

#pragma pack(push, 1)
struct TCatalogueEntryRecord {
  std::int32_t Version;
  std::uint8_t Name[kCatalogueNameBytes];  // scrambled
  std::uint8_t Unused[3];
};
struct TCatalogueRecord {
  std::int32_t Version;
  TCatalogueEntryRecord Entries[kCatalogueEntries];  // entry k at index k-1
};
#pragma pack(pop)
KV_RECORD_SIZE(TCatalogueEntryRecord, 20);
KV_FIELD_AT(TCatalogueEntryRecord, Name, 4);
KV_FIELD_AT(TCatalogueEntryRecord, Unused, 17);
KV_RECORD_SIZE(TCatalogueRecord, 484);
KV_FIELD_AT(TCatalogueRecord, Entries, 4);

struct DataFileSize {
  int index;
  std::int32_t bytes;
};

// Every data file the game loads, by catalogue index, with its one exact size.
// Entries 7 and 10 of the catalogue are loaded by nothing.
inline constexpr std::array<DataFileSize, 22> kDataFileSizes{{
    {1, 1108},   {2, 8164},   {3, 720},    {4, 7224},  {5, 59208}, {6, 6004},
    {8, 111724}, {9, 119960}, {11, 256},   {12, 76800}, {13, 2604}, {14, 216},
    {15, 3644},  {16, 3364},  {17, 524},   {18, 1720}, {19, 752},  {20, 10188},
    {21, 2916},  {22, 4228},  {23, 1384},  {24, 1488},
}};

// The size of data file `index`, or 0 for an index that names no data file.
constexpr std::int32_t DataFileBytes(int index) {
  for (const auto& f : kDataFileSizes)
    if (f.index == index) return f.bytes;
  return 0;
}
