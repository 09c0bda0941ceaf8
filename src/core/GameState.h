// TGameState: the whole business game in one fixed-layout record of 13200 bytes. A save file is
// this record byte for byte; everything else in memory is rebuilt from it when a game starts.
// Every subsystem reads and writes its own fields of the one global GameState in place.
//
// Arrays that the game numbers from 1 (or from any first index other than 0) are Ranged, so
// that GameState.Machines[1] is the 中綴 machine just as the game counts it. Records whose
// owners are not written yet keep their bytes as Raw or reserved arrays, at their full size;
// the owners name them field by field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/Record.h"
#include "base/ShiftJis.h"

#pragma pack(push, 1)

// A stored array indexed First..Last.
template <class T, int First, int Last>
struct Ranged {
  static_assert(Last >= First);
  static constexpr int kFirst = First;
  static constexpr int kLast = Last;
  static constexpr int kCount = Last - First + 1;

  T At[kCount];

  T& operator[](int i) { return At[i - First]; }
  const T& operator[](int i) const { return At[i - First]; }
};

// One garage robot. Slot 0 of each kind is the blank record copied into a slot that is
// inserted; slots 1..OwnedRobots[kind] are the own robots, the next RentedRobots[kind] the
// rented ones. Item flags are 1 fitted, 0 not.
struct TGareg_Rec {
  std::uint8_t InUse;       // +0: 1 put to work for the next factory day, 0 standby
  std::uint8_t Arm;         // +1: arm part
  std::uint8_t Foot;        // +2: foot part
  std::uint8_t Reserved3;   // +3: cleared together with the items
  std::uint8_t Turbo;       // +4: turbo engine
  std::uint8_t Sprite;      // +5: standing picture in the picture list, this run only
  std::uint8_t Colour;      // +6: 0..10, an entry of RobotColours
  std::uint8_t Rented;      // +7: 1 rented for the day
  char Name[17];            // +8: at most 16 bytes and a zero byte
  std::uint8_t Reserved25[7];
  std::uint8_t Busy;        // +32: still at work after a factory day finished untouched
  std::uint8_t AiChip;      // +33: AI chip
  std::uint8_t Reserved34[2];
};

// One binding machine (1 中綴, 2 貼綴, 3 糸綴).
struct TMachine_Rec {
  std::uint8_t Gatherers;             // +0: gathering machines, 0 = the machine is not owned, else 1..8
  Ranged<std::uint8_t, 1, 8> Holders; // +1..+8: sheet holders on gathering machine n, 0..2
  Ranged<std::uint8_t, 1, 8> Wear;    // +9..+16: wear of gathering machine n, 0 (new) .. 9
  std::uint8_t MaintUnit;             // +17: 1 = a maintenance unit is installed ("メンテ君有")
  std::uint8_t Reserved18;            // +18
  std::uint8_t FromSalesman;          // +19: gathering machines bought from the salesman
};

// One notebook information record.
struct TNote_Rec {
  std::uint8_t Raw[6];
};

// One shop girl; the wife's record too.
struct TGirl_Rec {
  std::uint8_t Level;         // +0: affection 1..6, 7 after an accepted proposal; the wife's mood
  std::uint8_t Reserved1[3];  // +1..+3
  std::int32_t Points;        // +4: affection points; the wife's happiness
  std::uint8_t TalkPhase;     // +8: first-meeting state
  std::uint8_t MenuFlags[5];  // +9..+13: today's one-time affection flags
  std::uint8_t PresentsToday; // +14: presents accepted today; for the wife: a child was born
  std::uint8_t GradeGiven[5]; // +15..+19: a present of grade 1..5 of her liked group was accepted
  char GirlName[12];          // +20
};

// One townsperson.
struct TPerson_Rec {
  std::uint8_t Raw0[11];    // +0..+10: talked, place, half-day, acquaintance, pending codes
  std::uint8_t Present;     // +11: in town during today's placement
  std::uint8_t Raw12[16];   // +12..+27: fixed place and hours, reserved
};

// One district shop's goods.
struct TGoods_Rec {
  std::uint8_t Raw[6];
};

// One errand slot.
struct TErrand_Rec {
  std::uint8_t Raw[24];
};

// One apartment resident.
struct TRoom_Rec {
  std::uint8_t Raw[8];
};

// The values of one walk-in order.
struct TEvOrder_Rec {
  std::int32_t Fee;               // +0: in units of 10000 yen, 0 = pays nothing
  std::uint8_t Lots;              // +4: 0 = the walk-in order is not active
  std::uint8_t DeadlineHour;      // +5
  std::uint8_t DeadlineMinute;    // +6
  std::uint8_t Unused7;           // +7
};

// One battle robot.
struct TRobo_Rec {
  std::uint8_t Raw[76];
};

// One battle party; its five members are TRobo_Rec from +12.
struct TParty_Rec {
  std::uint8_t Raw[460];
};

// One stock entry (equipment or tool).
struct TStockItem_Rec {
  std::uint8_t Raw[4];
};

// One class's weekly tournament.
struct TTournState_Rec {
  std::uint8_t Raw[19];
};

inline constexpr int kRobotKinds = 3;      // 0 work, 1 carrier, 2 universal
inline constexpr int kRobotSlots = 5;      // slots 1..5 of a kind; slot 0 is the blank record
inline constexpr int kOrderCount = 102;    // order ids 1..102
inline constexpr int kPeopleCount = 38;
inline constexpr int kGirlCount = 3;

struct TGameState {
  // Names and money.
  char FamilyName[9];
  char GivenName[9];
  char ChildName[9];
  std::uint8_t ChildSex;                                    // 1 boy, 0 girl
  std::int32_t Money;                                       // yen; may be negative
  std::int32_t GiftVouchers;                                // yen
  // Garage robots [kind][slot]; robot code = 10 kind + slot.
  TGareg_Rec Robots[kRobotKinds][kRobotSlots + 1];
  Ranged<TMachine_Rec, 1, 3> Machines;
  // Robot counts, parts, operator, titles.
  std::uint8_t RobotSerial[kRobotKinds];
  std::uint8_t OwnedRobots[kRobotKinds];
  std::uint8_t RentedRobots[kRobotKinds];                   // owned + rented at most 5 per kind
  std::uint8_t ArmParts;
  std::uint8_t FootParts;
  std::uint8_t PrecisionAdjuster;
  std::uint8_t TurboEngines;
  std::uint8_t AiChips;
  std::uint8_t SheetHolders;
  std::uint8_t Operator;                                    // 0 none, 1 hired, 2 the wife
  std::uint8_t Titles;
  // Per-order records, allowance coupons, last orders.
  Ranged<std::uint8_t, 1, kOrderCount> OrderSuccesses;
  std::uint8_t Reserved35F;
  Ranged<std::int16_t, 1, kOrderCount> BestTimes;            // hour*100+minute, 0 none
  std::uint8_t Reserved42C;
  Ranged<std::uint8_t, 1, 10> AllowanceCoupons;              // 0 not earned, 1 held, 2 used
  std::uint8_t LastOrders[3];                               // newest first
  std::int16_t LastOrderTimes[3];
  // Notebook and knock-out wins.
  TNote_Rec Notes[20];
  std::uint8_t KnockOutWins;
  std::uint8_t Reserved4B9[3];
  // Girls, presents, marriage.
  Ranged<TGirl_Rec, 1, kGirlCount> Girls;
  Ranged<std::uint8_t, 1, 50> Presents;                      // by present code
  std::uint8_t MarriedGirl;                                 // 0 single, 1..3 the wife
  // Townspeople and irregular offers.
  Ranged<TPerson_Rec, 1, kPeopleCount> People;
  Ranged<std::uint8_t, 1, 26> IrregularOffers;               // order ids 61..86, rest 0
  std::uint8_t Reserved991;
  // Clock, wife, current order, untouched-day end.
  std::uint16_t DayCounter;
  std::uint16_t Hour;                                       // 24, 25 .. after midnight
  std::uint16_t Minute;
  std::uint8_t WifeHelpCounter;
  std::uint8_t WifeOffersHelp;
  std::uint16_t WifeExperience;
  std::uint8_t CurrentOrder;                                // 1..102, 0 none
  std::uint8_t MachineJobEndHour;
  std::uint8_t MachineJobEndMinute;
  std::uint8_t MachineJobKind;
  // Bundles on hand at day start, [order id][signature].
  Ranged<Ranged<std::uint8_t, 1, 8>, 1, kOrderCount> OrderBundles;
  // Pet, luck, fold assignment, maintenance.
  std::uint8_t PetState;                                    // 0..9 befriending, 10 the pet
  char PetName[9];
  std::uint8_t Luck;
  std::uint8_t CatMetToday;
  std::uint8_t FortuneTellerMetToday;
  std::uint8_t PetLevel;                                    // 0..7
  Ranged<std::uint8_t, 1, 8> FoldMachine;                    // gathering machine 1..8, 0 none
  std::uint8_t MaintenanceSkill;                            // 0..5
  std::uint8_t ReservedCE7;
  std::int32_t MaintenanceExp;
  std::uint8_t ReservedCEC;
  std::uint8_t CatBarred;
  // District shop goods [shop][goods].
  Ranged<Ranged<TGoods_Rec, 1, 30>, 1, 5> Goods;
  std::uint8_t Reserved1072[2];
  // Errands and story progress.
  TErrand_Rec Errands[3];
  Ranged<std::uint8_t, 1, 17> EventProgress;                 // 0 not started, 1..99 stage, 100 done
  std::uint8_t Reserved10CD;
  // Apartments [building][floor][room], and the events the managers hold.
  Ranged<Ranged<Ranged<TRoom_Rec, 1, 4>, 1, 5>, 1, 3> Rooms;
  Ranged<Ranged<std::uint8_t, 0, 20>, 1, 3> ManagerEvents;
  // Story flags and special items.
  std::uint8_t Event4Count;
  std::uint8_t Event6Order;
  std::uint8_t Event12Done;
  std::uint8_t Event12Order;
  std::uint8_t Reserved12F1;
  Ranged<std::uint8_t, 1, 7> CampaignWins;
  std::uint8_t Event13Hand;
  std::uint8_t Event13Wins;
  Ranged<std::uint8_t, 1, 15> SpecialItems;
  std::uint8_t Reserved130A[5];
  // Weekday, sleep, salesman.
  std::uint8_t Weekday;                                     // 0 Sunday .. 6 Saturday
  std::uint8_t Overslept;
  std::uint8_t Reserved1311;
  std::int16_t SleepBalance;
  std::int32_t OversleepFactor;
  std::uint8_t SalesmanVisited;
  std::uint8_t DaysSinceSalesman;
  std::uint8_t Reserved131A[2];
  // Walk-in orders 87..102: entry k for order 86 + k.
  Ranged<TEvOrder_Rec, 1, 16> EventOrders;
  // Counters and machine-shop stock.
  std::int32_t ErrandsDoneA;
  std::int32_t ErrandsDoneB;
  std::int32_t HoldersEarned;
  std::uint8_t MachineShopStock[8];                         // 255 unlimited, 0 sold out
  std::uint8_t HolderPrize;
  std::uint8_t WeddingWeek;
  std::uint8_t Reserved13B2[2];
  // Battle parties, stock robots, stock items.
  TParty_Rec Parties[10];
  TRobo_Rec StockRobots[40];
  TStockItem_Rec StockItems[89];                            // equipment 0..64, tools 65..88
  // Tournaments and battle options.
  std::uint8_t StockRobotCount;                             // at most 40
  Ranged<TTournState_Rec, 1, 7> Tournaments;
  std::uint8_t MessageWait;                                 // 0 by clicks, 1..5 automatic
  std::uint8_t LastFormation[7][3];                         // [class][level]: 1..3, 0 none
  std::uint8_t Reserved338C[4];
};

#pragma pack(pop)

KV_RECORD_SIZE(TGareg_Rec, 36);
KV_FIELD_AT(TGareg_Rec, InUse, 0);
KV_FIELD_AT(TGareg_Rec, Arm, 1);
KV_FIELD_AT(TGareg_Rec, Foot, 2);
KV_FIELD_AT(TGareg_Rec, Reserved3, 3);
KV_FIELD_AT(TGareg_Rec, Turbo, 4);
KV_FIELD_AT(TGareg_Rec, Sprite, 5);
KV_FIELD_AT(TGareg_Rec, Colour, 6);
KV_FIELD_AT(TGareg_Rec, Rented, 7);
KV_FIELD_AT(TGareg_Rec, Name, 8);
KV_FIELD_AT(TGareg_Rec, Reserved25, 25);
KV_FIELD_AT(TGareg_Rec, Busy, 32);
KV_FIELD_AT(TGareg_Rec, AiChip, 33);
KV_FIELD_AT(TGareg_Rec, Reserved34, 34);
KV_RECORD_SIZE(TMachine_Rec, 20);
KV_FIELD_AT(TMachine_Rec, Gatherers, 0);
KV_FIELD_AT(TMachine_Rec, Holders, 1);
KV_FIELD_AT(TMachine_Rec, Wear, 9);
KV_FIELD_AT(TMachine_Rec, MaintUnit, 17);
KV_FIELD_AT(TMachine_Rec, FromSalesman, 19);
KV_RECORD_SIZE(TNote_Rec, 6);
KV_RECORD_SIZE(TGirl_Rec, 32);
KV_FIELD_AT(TGirl_Rec, Level, 0);
KV_FIELD_AT(TGirl_Rec, Points, 4);
KV_FIELD_AT(TGirl_Rec, TalkPhase, 8);
KV_FIELD_AT(TGirl_Rec, MenuFlags, 9);
KV_FIELD_AT(TGirl_Rec, PresentsToday, 14);
KV_FIELD_AT(TGirl_Rec, GradeGiven, 15);
KV_FIELD_AT(TGirl_Rec, GirlName, 20);
KV_RECORD_SIZE(TPerson_Rec, 28);
KV_FIELD_AT(TPerson_Rec, Present, 11);
KV_FIELD_AT(TPerson_Rec, Raw12, 12);
KV_RECORD_SIZE(TGoods_Rec, 6);
KV_RECORD_SIZE(TErrand_Rec, 24);
KV_RECORD_SIZE(TRoom_Rec, 8);
KV_RECORD_SIZE(TEvOrder_Rec, 8);
KV_FIELD_AT(TEvOrder_Rec, Lots, 4);
KV_FIELD_AT(TEvOrder_Rec, DeadlineHour, 5);
KV_FIELD_AT(TEvOrder_Rec, DeadlineMinute, 6);
KV_RECORD_SIZE(TRobo_Rec, 76);
KV_RECORD_SIZE(TParty_Rec, 460);
KV_RECORD_SIZE(TStockItem_Rec, 4);
KV_RECORD_SIZE(TTournState_Rec, 19);

KV_RECORD_SIZE(TGameState, 13200);
KV_FIELD_AT(TGameState, FamilyName, 0x000);
KV_FIELD_AT(TGameState, GivenName, 0x009);
KV_FIELD_AT(TGameState, ChildName, 0x012);
KV_FIELD_AT(TGameState, ChildSex, 0x01B);
KV_FIELD_AT(TGameState, Money, 0x01C);
KV_FIELD_AT(TGameState, GiftVouchers, 0x020);
KV_FIELD_AT(TGameState, Robots, 0x024);
KV_FIELD_AT(TGameState, Machines, 0x2AC);
KV_FIELD_AT(TGameState, RobotSerial, 0x2E8);
KV_FIELD_AT(TGameState, OwnedRobots, 0x2EB);
KV_FIELD_AT(TGameState, RentedRobots, 0x2EE);
KV_FIELD_AT(TGameState, ArmParts, 0x2F1);
KV_FIELD_AT(TGameState, FootParts, 0x2F2);
KV_FIELD_AT(TGameState, PrecisionAdjuster, 0x2F3);
KV_FIELD_AT(TGameState, TurboEngines, 0x2F4);
KV_FIELD_AT(TGameState, AiChips, 0x2F5);
KV_FIELD_AT(TGameState, SheetHolders, 0x2F6);
KV_FIELD_AT(TGameState, Operator, 0x2F7);
KV_FIELD_AT(TGameState, Titles, 0x2F8);
KV_FIELD_AT(TGameState, OrderSuccesses, 0x2F9);
KV_FIELD_AT(TGameState, Reserved35F, 0x35F);
KV_FIELD_AT(TGameState, BestTimes, 0x360);
KV_FIELD_AT(TGameState, Reserved42C, 0x42C);
KV_FIELD_AT(TGameState, AllowanceCoupons, 0x42D);
KV_FIELD_AT(TGameState, LastOrders, 0x437);
KV_FIELD_AT(TGameState, LastOrderTimes, 0x43A);
KV_FIELD_AT(TGameState, Notes, 0x440);
KV_FIELD_AT(TGameState, KnockOutWins, 0x4B8);
KV_FIELD_AT(TGameState, Reserved4B9, 0x4B9);
KV_FIELD_AT(TGameState, Girls, 0x4BC);
KV_FIELD_AT(TGameState, Presents, 0x51C);
KV_FIELD_AT(TGameState, MarriedGirl, 0x54E);
KV_FIELD_AT(TGameState, People, 0x54F);
KV_FIELD_AT(TGameState, IrregularOffers, 0x977);
KV_FIELD_AT(TGameState, Reserved991, 0x991);
KV_FIELD_AT(TGameState, DayCounter, 0x992);
KV_FIELD_AT(TGameState, Hour, 0x994);
KV_FIELD_AT(TGameState, Minute, 0x996);
KV_FIELD_AT(TGameState, WifeHelpCounter, 0x998);
KV_FIELD_AT(TGameState, WifeOffersHelp, 0x999);
KV_FIELD_AT(TGameState, WifeExperience, 0x99A);
KV_FIELD_AT(TGameState, CurrentOrder, 0x99C);
KV_FIELD_AT(TGameState, MachineJobEndHour, 0x99D);
KV_FIELD_AT(TGameState, MachineJobEndMinute, 0x99E);
KV_FIELD_AT(TGameState, MachineJobKind, 0x99F);
KV_FIELD_AT(TGameState, OrderBundles, 0x9A0);
KV_FIELD_AT(TGameState, PetState, 0xCD0);
KV_FIELD_AT(TGameState, PetName, 0xCD1);
KV_FIELD_AT(TGameState, Luck, 0xCDA);
KV_FIELD_AT(TGameState, CatMetToday, 0xCDB);
KV_FIELD_AT(TGameState, FortuneTellerMetToday, 0xCDC);
KV_FIELD_AT(TGameState, PetLevel, 0xCDD);
KV_FIELD_AT(TGameState, FoldMachine, 0xCDE);
KV_FIELD_AT(TGameState, MaintenanceSkill, 0xCE6);
KV_FIELD_AT(TGameState, ReservedCE7, 0xCE7);
KV_FIELD_AT(TGameState, MaintenanceExp, 0xCE8);
KV_FIELD_AT(TGameState, ReservedCEC, 0xCEC);
KV_FIELD_AT(TGameState, CatBarred, 0xCED);
KV_FIELD_AT(TGameState, Goods, 0xCEE);
KV_FIELD_AT(TGameState, Reserved1072, 0x1072);
KV_FIELD_AT(TGameState, Errands, 0x1074);
KV_FIELD_AT(TGameState, EventProgress, 0x10BC);
KV_FIELD_AT(TGameState, Reserved10CD, 0x10CD);
KV_FIELD_AT(TGameState, Rooms, 0x10CE);
KV_FIELD_AT(TGameState, ManagerEvents, 0x12AE);
KV_FIELD_AT(TGameState, Event4Count, 0x12ED);
KV_FIELD_AT(TGameState, Event6Order, 0x12EE);
KV_FIELD_AT(TGameState, Event12Done, 0x12EF);
KV_FIELD_AT(TGameState, Event12Order, 0x12F0);
KV_FIELD_AT(TGameState, Reserved12F1, 0x12F1);
KV_FIELD_AT(TGameState, CampaignWins, 0x12F2);
KV_FIELD_AT(TGameState, Event13Hand, 0x12F9);
KV_FIELD_AT(TGameState, Event13Wins, 0x12FA);
KV_FIELD_AT(TGameState, SpecialItems, 0x12FB);
KV_FIELD_AT(TGameState, Reserved130A, 0x130A);
KV_FIELD_AT(TGameState, Weekday, 0x130F);
KV_FIELD_AT(TGameState, Overslept, 0x1310);
KV_FIELD_AT(TGameState, Reserved1311, 0x1311);
KV_FIELD_AT(TGameState, SleepBalance, 0x1312);
KV_FIELD_AT(TGameState, OversleepFactor, 0x1314);
KV_FIELD_AT(TGameState, SalesmanVisited, 0x1318);
KV_FIELD_AT(TGameState, DaysSinceSalesman, 0x1319);
KV_FIELD_AT(TGameState, Reserved131A, 0x131A);
KV_FIELD_AT(TGameState, EventOrders, 0x131C);
KV_FIELD_AT(TGameState, ErrandsDoneA, 0x139C);
KV_FIELD_AT(TGameState, ErrandsDoneB, 0x13A0);
KV_FIELD_AT(TGameState, HoldersEarned, 0x13A4);
KV_FIELD_AT(TGameState, MachineShopStock, 0x13A8);
KV_FIELD_AT(TGameState, HolderPrize, 0x13B0);
KV_FIELD_AT(TGameState, WeddingWeek, 0x13B1);
KV_FIELD_AT(TGameState, Reserved13B2, 0x13B2);
KV_FIELD_AT(TGameState, Parties, 0x13B4);
KV_FIELD_AT(TGameState, StockRobots, 0x25AC);
KV_FIELD_AT(TGameState, StockItems, 0x318C);
KV_FIELD_AT(TGameState, StockRobotCount, 0x32F0);
KV_FIELD_AT(TGameState, Tournaments, 0x32F1);
KV_FIELD_AT(TGameState, MessageWait, 0x3376);
KV_FIELD_AT(TGameState, LastFormation, 0x3377);
KV_FIELD_AT(TGameState, Reserved338C, 0x338C);

// The game in play. Replaced whole by a new game, a load or each trial stage.
extern TGameState GameState;

// 0 the business game, 1..50 the trial stage selected or played, 51 all stages cleared.
extern std::uint8_t TrialStage;

// Stores a name the player typed (UTF-8) into one of the record's text fields: at most n - 1
// Shift-JIS bytes, cut at a character boundary, zero bytes to the field's end, never past it.
// Returns false when the name had to be cut.
template <std::size_t N>
bool StoreName(char (&field)[N], std::string_view utf8) {
  return base::sjis::EncodeField(utf8, field);
}
