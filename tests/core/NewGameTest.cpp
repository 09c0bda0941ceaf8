#include "core/NewGame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/CoreTest.h"
#include "base/ShiftJis.h"

namespace core_test {
namespace {

// The new game's image built from the record's offsets alone, independent of the struct.
Bytes ExpectedImage(const std::string& family, const std::string& given, bool robotInUse) {
  Bytes b(13200, 0);
  auto put = [&](std::size_t at, const std::string& utf8) {
    std::string sjis = base::sjis::Encode(utf8);
    std::memcpy(b.data() + at, sjis.data(), sjis.size());
  };
  put(0x000, family);
  put(0x009, given);
  const std::int32_t money = 20000;
  std::memcpy(b.data() + 0x01C, &money, 4);
  const std::size_t robot = 0x024 + 216 * 0 + 36 * 1;  // work robot, slot 1
  b[robot + 0] = robotInUse ? 1 : 0;                   // InUse
  put(robot + 8, "作業ロボ1号");                       // Name
  b[0x298 + 20 * 1] = 3;                               // Machines[1].Gatherers: 中綴 with three
  b[0x2E8] = 1;                                        // RobotSerial[0]
  b[0x2EB] = 1;                                        // OwnedRobots[0]
  for (int i = 1; i <= 20; ++i) b[0x533 + 28 * i + 11] = 1;  // People[i].Present
  const char* girls[] = {"ひろこ", "ようこ", "さとみ"};
  for (int g = 1; g <= 3; ++g) {
    b[0x49C + 32 * g] = 1;             // Level
    put(0x49C + 32 * g + 20, girls[g - 1]);  // GirlName
  }
  put(0xCD1, "タマ");
  const std::uint8_t stock[8] = {2, 2, 1, 1, 0, 0, 1, 255};
  std::memcpy(b.data() + 0x13A8, stock, 8);
  return b;
}

Bytes Image() {
  Bytes b(sizeof GameState);
  std::memcpy(b.data(), &GameState, sizeof GameState);
  return b;
}

// Reports the first byte that differs, so a wrong field is named by its offset.
void ExpectSameImage(const Bytes& actual, const Bytes& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i)
    if (actual[i] != expected[i]) {
      ADD_FAILURE() << "byte 0x" << std::hex << i << " is " << int(actual[i]) << ", expected " << int(expected[i]);
      return;
    }
}

class NewGameTest : public CoreTest {
 protected:
  // What the name entry leaves behind, and the remains of a game played before.
  void PlayedBefore() {
    StoreName(GameState.FamilyName, "本田");
    StoreName(GameState.GivenName, "綴朗");
    std::memset(reinterpret_cast<char*>(&GameState) + 0x12, 0x5A, sizeof GameState - 0x12);
  }
};

TEST_F(NewGameTest, BusinessGameStartsFromTheFreshImage) {
  PlayedBefore();
  NewGameState();
  ExpectSameImage(Image(), ExpectedImage("本田", "綴朗", true));
  EXPECT_EQ(GameState.Money, 20000);
  EXPECT_EQ(GameState.DayCounter, 0);
  EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(NewGameTest, TrialStageLeavesTheFirstRobotOnStandby) {
  PlayedBefore();
  TrialStage = 12;
  NewGameState();
  ExpectSameImage(Image(), ExpectedImage("本田", "綴朗", false));
}

TEST_F(NewGameTest, KeepsNamesOfFullLengthAsTyped) {
  StoreName(GameState.FamilyName, "長谷川あ");  // eight bytes
  StoreName(GameState.GivenName, "abcdefgh");
  NewGameState();
  EXPECT_EQ(base::sjis::DecodeField(GameState.FamilyName), "長谷川あ");
  EXPECT_EQ(base::sjis::DecodeField(GameState.GivenName), "abcdefgh");
  EXPECT_EQ(GameState.ChildName[0], 0);
}

}  // namespace
}  // namespace core_test
