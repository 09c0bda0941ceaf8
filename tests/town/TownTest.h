// The fixture of the town's rule tests: a fresh game state, the data-error flag clear, the
// boxes recorded, and one hook that writes down every call the town controller makes, in order.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/Random.h"
#include "support/BoxRecorder.h"
#include "town/TownHooks.h"
#include "town/TownMap.h"

namespace town_test {

using Calls = std::vector<std::string>;

// The texts pushed here are what the tests compare letter for letter, arguments included, so
// changing one means changing the expected lists as well. Apart from the loaders, the answering
// hooks return what the test put into the fields below.
class RecordingHooks : public TownHooks {
 public:
  // Grows until a test empties it. The controller's constructor and destructor also call hooks, so
  // tests clear it just before the step they examine.
  Calls calls;
  // The full values behind the "ShowClock" entries, in the same order, for tests that need more
  // than the fact of the call.
  std::vector<ClockDisplay> clocks;
  // A loader named here fails ("LoadGirl 2", "CreateTalk"); one named in setsDataError reports
  // success but leaves the data-error flag set, as a failed data file does.
  std::string fails;
  std::string setsDataError;
  // Answers given back unchanged by the two farewell hooks.
  std::string girlLine, clerkLine;
  bool unentered = false;

  void PlacePeople() override { calls.push_back("PlacePeople"); }
  // Does more than record: it also zeroes the three job fields, so a test that looks at the state
  // afterwards finds the job gone.
  void ClearMachineJobs() override {
    calls.push_back("ClearMachineJobs");
    GameState.MachineJobEndHour = GameState.MachineJobEndMinute = GameState.MachineJobKind = 0;
  }
  void ShowClock(const ClockDisplay& d) override {
    calls.push_back("ShowClock");
    clocks.push_back(d);
  }
  void UpdateTimedVisitors() override { calls.push_back("UpdateTimedVisitors"); }
  void UpdateMapShading() override { calls.push_back("UpdateMapShading"); }
  void SettleTournaments() override { calls.push_back("SettleTournaments"); }
  void WifeTextsOfDay(int g, int t) override {
    calls.push_back("WifeTextsOfDay " + std::to_string(g) + " " + std::to_string(t));
  }
  void CheckBaby() override { calls.push_back("CheckBaby"); }
  // The day number is the one passed in, which lets a test see whether the counter was raised
  // before this call.
  void TalkDailyUpdate(std::uint16_t day, bool full) override {
    calls.push_back("TalkDailyUpdate " + std::to_string(day) + (full ? " full" : " partial"));
  }
  void ClearOrder() override { calls.push_back("ClearOrder"); }
  void GenerateIrregularOrders() override { calls.push_back("GenerateIrregularOrders"); }
  // The operator is not an argument; it is read from GameState at the moment of the call. The
  // entry therefore shows whether a reset came before or after it.
  void ShowOperator() override { calls.push_back("ShowOperator " + std::to_string(GameState.Operator)); }
  // A girl who is not the wife gets no suffix, so a wrong flag shows up as a different text.
  void GirlNewDay(int g, bool wife) override {
    calls.push_back("GirlNewDay " + std::to_string(g) + (wife ? " wife" : ""));
  }
  void DailyRestock() override { calls.push_back("DailyRestock"); }
  void RandomizePresence() override { calls.push_back("RandomizePresence"); }
  void TournamentsWeeklyUpdate() override { calls.push_back("TournamentsWeeklyUpdate"); }
  void PartiesRestoreAll() override { calls.push_back("PartiesRestoreAll"); }
  void FreeTownObjects() override { calls.push_back("FreeTownObjects"); }
  bool LoadWife(int g) override { return Loader("LoadWife " + std::to_string(g)); }
  void ShowWifeRoom() override { calls.push_back("ShowWifeRoom"); }
  bool LoadGirl(int g) override { return Loader("LoadGirl " + std::to_string(g)); }
  bool CreateTalk() override { return Loader("CreateTalk"); }
  bool CreateBattle() override { return Loader("CreateBattle"); }
  void CreateShopsAndApartments() override { calls.push_back("CreateShopsAndApartments"); }
  void HideWifePicture() override { calls.push_back("HideWifePicture"); }
  void SetMarkers(bool on) override { calls.push_back(on ? "SetMarkers on" : "SetMarkers off"); }
  // The level is recorded but has no influence on the line returned.
  std::string GirlFarewellLine(int g, int level) override {
    calls.push_back("GirlFarewellLine " + std::to_string(g) + " " + std::to_string(level));
    return girlLine;
  }
  std::string ClerkFarewellLine() override {
    calls.push_back("ClerkFarewellLine");
    return clerkLine;
  }
  bool AnyUnenteredParty() override {
    calls.push_back("AnyUnenteredParty");
    return unentered;
  }

 private:
  // Writes the name down before deciding, so a load that fails is still the last entry of the log.
  // A name in setsDataError raises the flag and still returns true, while a name in fails returns
  // false and leaves the flag alone.
  bool Loader(const std::string& name) {
    calls.push_back(name);
    if (name == setsDataError) DataError = 1;
    return name != fails;
  }
};

class TownTest : public ::testing::Test {
 protected:
  // The game state, the data-error flag and the random generator are global, so they are put back
  // here before each test, or one test's leftovers would decide another's result. The fixed seed
  // makes runs repeatable; a test that predicts draws seeds again itself.
  TownTest() : scoped_(hooks_) {
    GameState = TGameState{};
    DataError = 0;
    SeedRandom(12345);
  }

  // The clock at hour:minute on a weekday.
  static void SetClock(int hour, int minute, int weekday = 1) {
    // The values are stored as given, without wrapping, so an hour of 25 can stand for the time
    // after midnight.
    GameState.Hour = static_cast<std::uint16_t>(hour);
    GameState.Minute = static_cast<std::uint16_t>(minute);
    GameState.Weekday = static_cast<std::uint8_t>(weekday);
  }

  RecordingHooks hooks_;
  // Must stay below hooks_: members are built in the order of declaration and destroyed in
  // reverse, so the recorder exists before scoped_ takes it and outlasts it.
  ScopedTownHooks scoped_;
  testing_support::BoxRecorder boxes_;
};

}  // namespace town_test
