// TSettings: the settings record, the whole of data file 11 ("data/settei"). Read at start,
// written back whole at exit.
#pragma once

#include <cstdint>

#include "base/Record.h"

// Window ids of TSettings::Windows.
enum WindowId : int {
  kWinTrialHub = 0,
  kWinHub = 1,
  kWinOrderBoard = 2,
  kWinAllowance = 3,
  kWinGarage = 4,
  kWinFloor = 6,
  kWinProgramEditor = 7,
  kWinNotebook = 8,
  kWinIntegrated = 9,
  kWinItemsetBusiness = 14,
  kWinItemsetTrial = 15,
  kWinMachineBusiness = 16,
  kWinMachineTrial = 17,
};
inline constexpr int kWindowCount = 18;

// Ids of TSettings::WindowOpen (1-based).
enum OpenWindowId : int {
  kOpenOrderBoard = 1,
  kOpenGarage = 2,
  kOpenMachineBusiness = 3,
  kOpenAllowance = 4,
  kOpenNotebook = 5,
  kOpenMachineTrial = 8,
};

#pragma pack(push, 1)
struct TWindowPlace {
  std::int32_t Left;
  std::int32_t Top;
};

struct TSettings {
  std::int32_t Version;
  std::uint8_t Wallpaper;       // 1 黄, 2 青, 3 オレンジ, 4 深緑, 5 ピンク, 6 緑
  std::uint8_t WarnUnattached;  // 0/1
  std::uint8_t WarnIdleRobots;  // 0/1
  std::uint8_t Unused7[5];
  TWindowPlace Windows[kWindowCount];  // WindowLeft[i] / WindowTop[i]
  // WindowOpen[j], j = 1..8, is WindowOpenAt[j - 1]. (Index 0 would fall on the last byte of
  // Windows[17].Top and is never used.)
  std::uint8_t WindowOpenAt[8];
  std::uint8_t HubPage;  // 0 rental, 1 inventory
  std::uint8_t Unused165;
  std::uint8_t ProgramWindow;
  std::uint8_t PlaceNames;
  std::uint8_t Unused168[3];
  char ButtonTexts[12][3];    // one double-byte character and a zero byte each
  char ProgramButton[5][3];   // ProgramButton[a], a = 1..5 (A..E), is ProgramButton[a - 1]
  std::uint8_t ProvisionalProgram;
  std::uint8_t ProvisionalRate;
  std::uint8_t AskMaintenance;
  std::uint8_t AutoMaintenance;
  std::uint8_t TrialWarning;
  std::uint8_t NoteTab;
  std::uint8_t NotePage1;
  std::uint8_t NotePage2;
  std::uint8_t NoteView;
  std::uint8_t Unused231;
  std::int32_t PrepWindowLeft;
  std::int32_t PrepWindowTop;
  std::int32_t StatusWindowLeft;
  std::int32_t StatusWindowTop;
  std::uint8_t Unused248[8];

  std::uint8_t& WindowOpen(int j) { return WindowOpenAt[j - 1]; }
  std::uint8_t WindowOpen(int j) const { return WindowOpenAt[j - 1]; }
};
#pragma pack(pop)

KV_RECORD_SIZE(TWindowPlace, 8);
KV_RECORD_SIZE(TSettings, 256);
KV_FIELD_AT(TSettings, Version, 0);
KV_FIELD_AT(TSettings, Wallpaper, 4);
KV_FIELD_AT(TSettings, WarnUnattached, 5);
KV_FIELD_AT(TSettings, WarnIdleRobots, 6);
KV_FIELD_AT(TSettings, Windows, 12);
KV_FIELD_AT(TSettings, WindowOpenAt, 156);
KV_FIELD_AT(TSettings, HubPage, 164);
KV_FIELD_AT(TSettings, ProgramWindow, 166);
KV_FIELD_AT(TSettings, PlaceNames, 167);
KV_FIELD_AT(TSettings, ButtonTexts, 171);
KV_FIELD_AT(TSettings, ProgramButton, 207);
KV_FIELD_AT(TSettings, ProvisionalProgram, 222);
KV_FIELD_AT(TSettings, ProvisionalRate, 223);
KV_FIELD_AT(TSettings, AskMaintenance, 224);
KV_FIELD_AT(TSettings, AutoMaintenance, 225);
KV_FIELD_AT(TSettings, TrialWarning, 226);
KV_FIELD_AT(TSettings, NoteTab, 227);
KV_FIELD_AT(TSettings, NotePage1, 228);
KV_FIELD_AT(TSettings, NotePage2, 229);
KV_FIELD_AT(TSettings, NoteView, 230);
KV_FIELD_AT(TSettings, PrepWindowLeft, 232);
KV_FIELD_AT(TSettings, PrepWindowTop, 236);
KV_FIELD_AT(TSettings, StatusWindowLeft, 240);
KV_FIELD_AT(TSettings, StatusWindowTop, 244);
KV_FIELD_AT(TSettings, Unused248, 248);
