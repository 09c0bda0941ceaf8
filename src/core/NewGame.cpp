/*
 * Builds the new record apart from GameState and assigns it over the old one in the last step, so
 * whatever is not set here goes back to zero. The names must be copied before that assignment,
 * because the old record is their only source.
 */
#include "core/NewGame.h"

#include <cstring>
#include <memory>

#include "base/ShiftJis.h"
#include "core/GameState.h"

namespace {

// The fresh-state image: all zero but for what a new game starts with.
struct sabc {
  TGameState Image{};
};

constexpr const char* kGirlNames[kGirlCount] = {"ひろこ", "ようこ", "さとみ"};
constexpr std::uint8_t kMachineShopStock[8] = {2, 2, 1, 1, 0, 0, 1, 255};

}  // namespace

void NewGameState() {
  auto fresh = std::make_unique<sabc>();
  TGameState& s = fresh->Image;

  std::memcpy(s.FamilyName, GameState.FamilyName, sizeof s.FamilyName);
  std::memcpy(s.GivenName, GameState.GivenName, sizeof s.GivenName);
  s.Money = 20000;
  s.Machines[1].Gatherers = 3;  // the 中綴 machine with three gathering machines
  s.RobotSerial[0] = 1;
  s.OwnedRobots[0] = 1;

  TGareg_Rec& robot = s.Robots[0][1];
  robot.InUse = TrialStage == 0 ? 1 : 0;
  base::sjis::EncodeField("作業ロボ1号", robot.Name);

  // The people and girls used here are numbered from 1, which is why the 0-based name table is
  // read at g - 1.
  for (int i = 1; i <= 20; ++i) s.People[i].Present = 1;
  for (int g = 1; g <= kGirlCount; ++g) {
    s.Girls[g].Level = 1;
    base::sjis::EncodeField(kGirlNames[g - 1], s.Girls[g].GirlName);
  }
  base::sjis::EncodeField("タマ", s.PetName);
  std::memcpy(s.MachineShopStock, kMachineShopStock, sizeof s.MachineShopStock);

  GameState = s;
}
