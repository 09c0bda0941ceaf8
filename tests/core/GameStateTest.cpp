/*
 * Pins the byte layout of the global game record and the way names are stored in it. The layout
 * tests compare the record's size and the address of chosen array elements with fixed numbers, so
 * a field that is added, resized or padded differently shows up here. The name test works on a
 * local record and leaves the global one alone.
 */
#include "core/GameState.h"

#include <gtest/gtest.h>

#include <cstring>

#include "base/ShiftJis.h"

namespace {

// Gives the distance in bytes from the start of GameState, so the pointer must lie inside that
// global. Only addresses are used; the contents do not matter.
std::size_t At(const void* p) {
  return static_cast<std::size_t>(static_cast<const char*>(p) - reinterpret_cast<const char*>(&GameState));
}

TEST(GameStateRecord, IsThirteenThousandTwoHundredBytes) { EXPECT_EQ(sizeof(TGameState), 13200u); }

// The arrays counted from 1 (or from another first index) lie where the record's formulas put
// each element.
TEST(GameStateRecord, NumberedEntriesLieWhereTheRecordPutsThem) {
  // Each offset is a base plus stride times index. Robots[2][5] gives 36 + 432 + 180 = 648. Where
  // the formula uses the index less one, as in 19 * 6 for Tournaments[7], the base is the first
  // element's own place; elsewhere it is where index 0 falls.
  struct Case {
    const char* what;
    const void* entry;
    std::size_t offset;
  } cases[] = {
      {"Robots[2][5]", &GameState.Robots[2][5], 0x024 + 216 * 2 + 36 * 5},
      {"Machines[3]", &GameState.Machines[3], 0x298 + 20 * 3},
      {"OrderSuccesses[102]", &GameState.OrderSuccesses[102], 0x2F8 + 102},
      {"BestTimes[102]", &GameState.BestTimes[102], 0x35E + 2 * 102},
      {"AllowanceCoupons[10]", &GameState.AllowanceCoupons[10], 0x42C + 10},
      {"Notes[19]", &GameState.Notes[19], 0x440 + 6 * 19},
      {"Girls[3]", &GameState.Girls[3], 0x49C + 32 * 3},
      {"Presents[50]", &GameState.Presents[50], 0x51B + 50},
      {"People[38]", &GameState.People[38], 0x533 + 28 * 38},
      {"OrderBundles[102][8]", &GameState.OrderBundles[102][8], 0x9A0 + 8 * 101 + 7},
      {"Goods[5][30]", &GameState.Goods[5][30], 0xC34 + 180 * 5 + 6 * 30},
      {"Errands[2]", &GameState.Errands[2], 0x1074 + 24 * 2},
      {"EventProgress[17]", &GameState.EventProgress[17], 0x10BB + 17},
      {"Rooms[3][5][4]", &GameState.Rooms[3][5][4], 0x1006 + 160 * 3 + 32 * 5 + 8 * 4},
      {"ManagerEvents[3][20]", &GameState.ManagerEvents[3][20], 0x1299 + 21 * 3 + 20},
      {"CampaignWins[7]", &GameState.CampaignWins[7], 0x12F1 + 7},
      {"SpecialItems[15]", &GameState.SpecialItems[15], 0x12FA + 15},
      {"EventOrders[16]", &GameState.EventOrders[16], 0x131C + 8 * 15},
      {"Parties[9]", &GameState.Parties[9], 0x13B4 + 460 * 9},
      {"StockRobots[39]", &GameState.StockRobots[39], 0x25AC + 76 * 39},
      {"Tournaments[7]", &GameState.Tournaments[7], 0x32F1 + 19 * 6},
      {"LastFormation[6][2]", &GameState.LastFormation[6][2], 0x3377 + 3 * 6 + 2},
  };
  for (const auto& c : cases) EXPECT_EQ(At(c.entry), c.offset) << c.what;
}

TEST(GameStateRecord, ANameIsCutAtACharacterBoundaryInsideItsField) {
  TGameState s{};
  // Filled without a zero byte, so a single byte written past FamilyName would show in the final
  // loop.
  std::memset(s.GivenName, 'g', sizeof s.GivenName);
  // Five full-width characters are ten bytes: four fit before the zero byte.
  EXPECT_FALSE(StoreName(s.FamilyName, "ほんだほん"));
  EXPECT_EQ(base::sjis::DecodeField(s.FamilyName), "ほんだほ");
  EXPECT_EQ(s.FamilyName[8], 0);
  // A half-width letter then full-width ones: the cut falls before a character, not inside it.
  EXPECT_FALSE(StoreName(s.FamilyName, "aほんだほ"));
  // One byte and three double-byte characters make 7; a fourth would make 9 and leave no room for
  // the zero.
  EXPECT_EQ(base::sjis::DecodeField(s.FamilyName), "aほんだ");
  EXPECT_EQ(s.FamilyName[7], 0);
  for (char c : s.GivenName) EXPECT_EQ(c, 'g');  // the next field is never touched

  // Eleven bytes of text fit whole, so StoreName returns true.
  EXPECT_TRUE(StoreName(s.Robots[0][1].Name, "作業ロボ1号"));
  EXPECT_EQ(base::sjis::DecodeField(s.Robots[0][1].Name), "作業ロボ1号");
}

}  // namespace
