// Every trial stage can be cleared: each is set up as the trial hub sets it up, its robots get
// the programs written for it below, its items are fitted, and its day runs on the floor, tick
// after tick without drawing, until the last lot is delivered before the deadline.
//
// The cat's stages are played as the conditions' popup tells: the carriers, which drive along
// the lower aisle, have a second memory that only waits at the carry-out; integrated program B
// switches them to it and A back to their work. At the start B, then the cat is called once
// nothing in the lower aisle would scare it, and once it has crossed, A. An operator runs the
// floor of every stage that also asks for no touching, so the buttons and the call keep it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/Random.h"
#include "core/forms/FormsTest.h"
#include "factory/FloorDay.h"
#include "factory/FloorRobot.h"
#include "factory/IntegratedPrograms.h"
#include "factory/Line.h"
#include "factory/OrderBook.h"
#include "factory/RobotProgram.h"
#include "factory/RobotRecords.h"
#include "factory/Roster.h"
#include "factory/TrialStage.h"
#include "factory/forms/Floor.h"
#include "factory/forms/FloorDayKit.h"
#include "factory/forms/FloorDay.h"
#include "factory/forms/FloorInfo.h"
#include "factory/forms/FloorPanels.h"
#include "factory/forms/IntegratedProgramForm.h"
#include "factory/forms/TrialFloor.h"
#include "ui/Button.h"

namespace {

namespace dr = day_rules;
namespace pr = program_rules;

// The programs, one letter a hub slot: S the AI over the stack-up, the restart switch and the
// stations; P the AI over the carry-out and the pallets. And the machine pace the player sets
// at the start (the speed bar's 1..20).
struct Program {
  const char* slots;
  int pace;
};
const Program kPrograms[trial::kStages] = {
    {"SP", 2}, {"SP", 2}, {"SP", 4}, {"SP", 3}, {"PS", 5},  // area 1
    {"SP", 7}, {"SP", 3}, {"SP", 4}, {"SP", 7}, {"SP", 8},  // area 2
    {"SPS", 1}, {"SPP", 4}, {"SSP", 5}, {"SSP", 1}, {"SPS", 3},  // area 3
    {"SPS", 1}, {"SSP", 5}, {"SPS", 3}, {"SSP", 3}, {"SPP", 8},  // area 4
    {"SP", 3}, {"SPS", 3}, {"SPP", 5}, {"SSP", 3}, {"SSPP", 3},  // area 5
    {"SPS", 3}, {"SPPS", 2}, {"SSPP", 4}, {"SSPP", 3}, {"SSPP", 1},  // area 6
    {"SP", 3}, {"SPS", 1}, {"SPPS", 2}, {"SSPP", 3}, {"SPSP", 4},  // area 7
    {"SSPPS", 1}, {"SSPPS", 2}, {"SSPPS", 3}, {"SSPPS", 4}, {"SSPPS", 2},  // area 8
    {"SSPPSP", 1}, {"SSSPPP", 6}, {"SSPPPS", 5}, {"SSPPPS", 5}, {"SSPPSP", 1},  // area 9
    {"SSPPSP", 3}, {"SSPPSP", 3}, {"SSPPSP", 3}, {"SSPPSP", 2}, {"SSPPSP", 5},  // area 10
};

// Memory 2 of a carrier on a cat's stage.
constexpr int kWaitMemory = 1;
constexpr int kWork = 1, kWait = 2;  // the integrated programs

TMemoryBlock* ProgramFor(char letter, int folds, bool cat, TMemoryBlock& block) {
  FillMemories(block, {});
  std::vector<std::uint8_t> stations{1, 2}, pallets{20};
  for (int k = 1; k <= folds; ++k) {
    stations.push_back(static_cast<std::uint8_t>(2 + k));
    pallets.push_back(static_cast<std::uint8_t>(20 + k));
  }
  if (letter == 'S') block[0] = ProgramMemory(pr::kAiMode, stations);
  if (letter == 'P') block[0] = ProgramMemory(pr::kAiMode, pallets);
  if (letter == 'P' && cat) block[kWaitMemory] = AiMemory({20});
  return &block;
}

// The floor asks the trial hub for the stage's clear conditions; here the stage played answers.
class StageHooks : public NeutralFloorDayHooks {
 public:
  const TStage_Rec* stage = nullptr;
  void TrialConditions(bool& noTouch, bool& pet) override {
    noTouch = stage && stage->NeedNoTouch;
    pet = stage && stage->NeedCat;
  }
};

class TrialStagesPlay : public FloorDayFixture<NeutralDayPanels, StageHooks> {
 protected:
  ~TrialStagesPlay() override { KeptPrograms().FreeRobotPrograms(); }

  // Plays stage s; returns the finish time, or 0 when the day did not complete.
  std::int32_t Play(int s, const TStage_Rec& stage, Tall_chu& book) {
    hooks_.stage = &stage;
    const Tjb_chu* base = book.Order(stage.OrderId);
    SeedRandom(static_cast<std::uint32_t>(s));  // each stage plays the same day, whatever ran before
    TrialStage = static_cast<std::uint8_t>(s);
    auto slots = trial::SetupStageState(stage, base->Kind);
    trial::AttachAllItems(true, slots);
    const std::string programs = kPrograms[s - 1].slots;
    EXPECT_EQ(programs.size(), static_cast<std::size_t>(slots.Count));
    for (int n = 1; n <= slots.Count && n <= static_cast<int>(programs.size()); ++n) {
      TMemoryBlock block;
      const int code = slots.Codes[static_cast<std::size_t>(n)];
      KeptPrograms().KeepBlock(*ProgramFor(programs[static_cast<std::size_t>(n - 1)], stage.Folds, stage.NeedCat, block),
                               RobotKindOf(code), RobotSlotOf(code));
    }
    Tjb_chu order(trial::StageOrderRecord(stage, s, base->Title, base->Kind));
    Settings.TrialWarning = 0;  // the conditions' popup has its own tests
    if (!trial::PrepareStageFloor(*korvat, order)) return 0;
    if (stage.NeedCat) WriteCatPrograms(programs);
    TFloorDayRun& run = korvat->Day();
    run.Drawing = false;
    const int chosen = kPrograms[s - 1].pace;
    if (chosen > 0) {
      run.MachinePace_ = static_cast<std::uint8_t>(chosen);
      run.Line()->SetSpeed(true, chosen);
    }
    for (int guard = 0; guard < 40000 && !run.Day().Finished(); ++guard) {
      if (joho->Visible() && joho->Mode() == dr::kBreakOver) {
        driver().Click(*joho->Button3);
      } else if (joho->Visible() && !joho->IsAskingBack()) {
        driver().Click(*joho->Button1);
      }
      if (stage.NeedCat) HelpTheCatAcross();
      run.Tick();
    }
    const bool done = run.Day().DayState == dr::kAllDone;
    const std::int32_t finish = run.Day().ClockHhmm();
    noTouch_ = run.Day().NoTouch;
    crossed_ = run.Day().PetResult == 2;
    joho->Hide();
    run.Day().DayState = dr::kEndedWithoutResults;  // leave without results or boxes
    run.Day().Ended = true;
    run.FormClose();
    KeptPrograms().FreeRobotPrograms();
    return done ? finish : 0;
  }

  // What the player enters in the integrated programs' editor before the start.
  void WriteCatPrograms(const std::string& programs) {
    TIntegratedPrograms& link = korvat->Panels().Programs();
    if (!link.HasTable()) link.CreateTable(false);
    Tmem_ch& table = *link.Table();
    for (int a = 1; a <= 5; ++a) table.ClearProgram(a);
    for (std::size_t n = 0; n < programs.size(); ++n) {
      if (programs[n] != 'P') continue;
      table.Programs[kWork][n] = 0;
      table.Programs[kWait][n] = kWaitMemory;
    }
    link.Refresh();
    cat_ = Cat::Working;
  }

  bool CouldScareTheCat() {
    for (const auto& r : korvat->Day().Robots())
      for (int x = -24; x <= 640; x += 4)
        if (r->Collides(x)) return true;
    return false;
  }

  void HelpTheCatAcross() {
    TFloorDayRun& run = korvat->Day();
    if (run.Day().LoopState != dr::kRunning || !run.Pet()) return;
    const bool crossed = run.Day().PetResult == 2;
    switch (cat_) {
      case Cat::Working:
        if (crossed) return;
        driver().Click(*korvat->memchbtn[kWait]);
        cat_ = Cat::Waiting;
        return;
      case Cat::Waiting:
        if (CouldScareTheCat()) return;
        run.CallPet();
        cat_ = Cat::Crossing;
        return;
      case Cat::Crossing:
        if (run.Pet()->OnFloor() && !crossed) return;
        driver().Click(*korvat->memchbtn[kWork]);
        cat_ = Cat::Working;  // scared back: it is called again
        return;
    }
  }

  enum class Cat { Working, Waiting, Crossing };
  Cat cat_ = Cat::Working;
  bool noTouch_ = false;
  bool crossed_ = false;
};

TEST_F(TrialStagesPlay, EveryStageIsClearedByItsProgramBeforeItsDeadline) {
  ASSERT_TRUE(korvat->HasPictures());
  TStageFile stages{};
  std::uint8_t failed = 0;
  ASSERT_TRUE(trial::LoadStageFile(stages, failed));
  Tall_chu book;
  for (int s = 1; s <= trial::kStages; ++s) {
    SCOPED_TRACE("stage " + std::to_string(s));
    const TStage_Rec& stage = stages.Stages[s - 1];
    const std::int32_t finish = Play(s, stage, book);
    EXPECT_GT(finish, 0) << "not completed";
    EXPECT_LE(finish, stage.Deadline);
    if (stage.NeedNoTouch) {
      EXPECT_TRUE(noTouch_) << "touched";
    }
    if (stage.NeedCat) {
      EXPECT_TRUE(crossed_) << "the cat did not cross";
    }
  }
}

}  // namespace
