// The order catalogue, data file 2, as it lies on disk: its version, then one 80-byte record
// for each order id 1..102. Shared by the game's order book and the data tool.
#pragma once

#include "base/Record.h"

inline constexpr int kOrderCatalogueIndex = 2;
inline constexpr int kCatalogueOrders = 102;
inline constexpr int kLastRegularOrder = 60;    // 1..60 regular (the order board)
inline constexpr int kLastIrregularOrder = 86;  // 61..86 irregular (the irregular-order office)
inline constexpr int kFinalOrder = 86;          // 超百科事典
inline constexpr int kFirstWalkInOrder = 87;    // 87..102 walk-in, valued anew at every visit
inline constexpr int kTitleBytes = 33;
inline constexpr int kMaxSignatures = 8;

#pragma pack(push, 1)
struct TOrderSignatureRecord {
  std::uint8_t Thickness;      // 1 厚い (thick) .. 5 薄い (thin)
  std::uint8_t Curl;           // 1 良い, 2 普通, 3 悪い
  std::uint8_t FewestBundles;  // bundles on hand at day start, fewest; 0 = always the most
  std::uint8_t MostBundles;    // and most
};

struct TOrderRecord {
  char Title[kTitleBytes];     // Shift-JIS, ending with a zero byte
  std::uint8_t Kind;           // binding: 1 中綴, 2 貼綴, 3 糸綴
  std::uint8_t Unused34[2];
  std::int32_t Fee;            // in units of 10000 yen
  std::uint8_t Lots;
  std::uint8_t Folds;          // signatures, 1..8
  std::uint8_t Extra;          // copied with the order, read by nothing
  TOrderSignatureRecord Signatures[kMaxSignatures];  // signature i at index i-1; only the first Folds are read
  std::uint8_t DeadlineHour;   // read for the walk-in orders only; the others end at 17:00
  std::uint8_t DeadlineMinute;
  std::uint8_t Unused77[3];
};

struct TOrderCatalogueFile {
  std::int32_t Version;
  TOrderRecord Orders[kCatalogueOrders];  // order id n at index n-1
};
#pragma pack(pop)

KV_RECORD_SIZE(TOrderSignatureRecord, 4);
KV_RECORD_SIZE(TOrderRecord, 80);
KV_FIELD_AT(TOrderRecord, Title, 0);
KV_FIELD_AT(TOrderRecord, Kind, 33);
KV_FIELD_AT(TOrderRecord, Unused34, 34);
KV_FIELD_AT(TOrderRecord, Fee, 36);
KV_FIELD_AT(TOrderRecord, Lots, 40);
KV_FIELD_AT(TOrderRecord, Folds, 41);
KV_FIELD_AT(TOrderRecord, Extra, 42);
KV_FIELD_AT(TOrderRecord, Signatures, 43);
KV_FIELD_AT(TOrderRecord, DeadlineHour, 75);
KV_FIELD_AT(TOrderRecord, DeadlineMinute, 76);
KV_FIELD_AT(TOrderRecord, Unused77, 77);
KV_RECORD_SIZE(TOrderCatalogueFile, 8164);
KV_FIELD_AT(TOrderCatalogueFile, Orders, 4);
