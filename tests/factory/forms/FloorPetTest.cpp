// The pet on the floor form: its menu item and message by mode, a call in vain with the
// message for a second, a call that brings it, its crossing counted in the day, its own visit,
// and a trial stage that asks for it.
#include <gtest/gtest.h>

#include "app/SampleFloorDay.h"
#include "base/ShiftJis.h"
#include "core/GameState.h"
#include "core/Random.h"
#include "core/forms/FormsTest.h"
#include "factory/Pet.h"
#include "factory/forms/FloorDayKit.h"
#include "factory/forms/Floor.h"
#include "factory/forms/FloorDay.h"
#include "factory/forms/FloorInfo.h"
#include "factory/forms/Results.h"
#include "factory/forms/TrialConditions.h"
#include "ui/Label.h"
#include "ui/Button.h"
#include "ui/Menus.h"
#include "ui/Panel.h"

namespace {

namespace dr = day_rules;

// The game speed stays where the test puts it.
class PinnedPanels : public NeutralDayPanels {
 public:
  void SetGameSpeed(int) override {}
};

// needPet has to be set before OpenDay, because the stage's conditions are put to the player as
// the day opens. The no-touch condition stays off, so a stage in these tests asks for the pet at
// most.
class PetHooks : public NeutralFloorDayHooks {
 public:
  void TrialConditions(bool& noTouch, bool& pet) override {
    noTouch = false;
    pet = needPet;
  }
  bool needPet = false;
};

class FloorPetTest : public FloorDayFixture<PinnedPanels, PetHooks> {
 protected:
  void OpenDay(int hour, int minute, std::uint8_t operatorHired = 0) { OpenSample(hour, minute, operatorHired, 1); }
  // Call this before OpenDay: a day opened without a pet has a null Pet(). Level 7 is the level at
  // which the call slots are filled, so a call made on such a day brings the pet unless a test
  // empties them.
  void OwnPet(const char* name) {
    GameState.PetState = 10;
    StoreName(GameState.PetName, name);
    GameState.PetLevel = 7;
  }
  void Start() { driver().Click(*joho->Button1); }
  // The argument is a total since the day began, not an addition: RunTicks(300) followed by
  // RunTicks(1400) runs about 1100 ticks more. The count of steps is capped at four per tick, so a
  // day that stands still ends the loop and fails the next expectation instead of hanging.
  void RunTicks(int ticks) {
    for (int i = 0; i < ticks * 4 && Day().TickTotal < ticks; ++i) driver().Advance(5);
  }
};

TEST_F(FloorPetTest, TheItemShowsOnlyWithAPet) {
  OpenDay(8, 0);
  EXPECT_FALSE(korvat->N20->Visible());
  EXPECT_EQ(korvat->Day().Pet(), nullptr);
  // The floor is closed and settled first, so that the second OpenDay builds its day with the pet
  // now owned.
  korvat->Close();
  driver().Settle();

  OwnPet("ミケ");
  OpenDay(8, 0);
  EXPECT_TRUE(korvat->N20->Visible());
  EXPECT_EQ(korvat->N20->Caption(), "ミケを呼ぶ");
  EXPECT_EQ(korvat->Panel23->Caption(), "ミケはいないようです");
  ASSERT_NE(korvat->Day().Pet(), nullptr);
  // Only the first and the last slot are read: 1 + 1 = 2 when both are filled.
  EXPECT_EQ(korvat->Day().Pet()->CallSlots[0] + korvat->Day().Pet()->CallSlots[13], 2) << "all fourteen at level 7";
}

TEST_F(FloorPetTest, AVainCallShowsTheMessageForASecondAndLosesTheUntouchedDay) {
  OwnPet("ミケ");
  OpenDay(8, 0);
  Start();
  // Whichever slot the call looks at now holds 0, so it fails without depending on chance. This
  // must follow the opening, which fills the slots for level 7.
  korvat->Day().Pet()->CallSlots.fill(0);
  ASSERT_TRUE(driver().ChooseMenu("Tkorvat.N20"));
  EXPECT_TRUE(korvat->Panel23->Visible());
  EXPECT_FALSE(Day().NoTouch) << "calling the pet touches the day";
  EXPECT_EQ(Day().PetResult, kPetNotCome);
  EXPECT_TRUE(korvat->N20->Enabled()) << "it may be called again";
  Shot("pet-absent.png");
  driver().Advance(1100);
  EXPECT_FALSE(korvat->Panel23->Visible());
}

TEST_F(FloorPetTest, ACalledPetCrossesAndTheDayCountsIt) {
  OwnPet("ミケ");
  OpenDay(8, 0, 1);
  Start();
  ASSERT_TRUE(driver().ChooseMenu("Tkorvat.N20"));
  Tall_cat* pet = korvat->Day().Pet();
  ASSERT_NE(pet, nullptr);
  EXPECT_TRUE(pet->OnFloor());
  EXPECT_EQ(Day().PetResult, kPetCame);
  EXPECT_FALSE(korvat->N20->Enabled()) << "once a day";
  EXPECT_TRUE(Day().NoTouch) << "an operator's floor keeps its untouched day";
  RunTicks(300);
  Shot("pet-walking.png");
  // The pet walks towards smaller X, so any progress puts it below its entry point.
  EXPECT_LT(pet->X, kPetEntryX);
  RunTicks(1400);
  EXPECT_FALSE(pet->OnFloor());
  EXPECT_EQ(Day().PetResult, kPetCrossed);
}

TEST_F(FloorPetTest, ItComesByItselfAtItsTime) {
  OwnPet("ミケ");
  OpenDay(8, 0);
  Tall_cat* pet = korvat->Day().Pet();
  ASSERT_NE(pet, nullptr);
  // The visit is set between the opening, which creates the pet, and Start, which lets the clock
  // run.
  pet->VisitHour = 8;
  pet->VisitMinute = 2;
  Start();
  // 8:02 is two minutes after the opening; at 18 ticks a minute that is 36 ticks, and 2 more leave
  // room for the visit to begin.
  RunTicks(18 * 2 + 2);
  EXPECT_TRUE(pet->OnFloor());
  EXPECT_EQ(Day().PetResult, kPetCame);
  EXPECT_FALSE(korvat->N20->Enabled());
}

TEST_F(FloorPetTest, ATrialStageWithThePetCallsItAgainAndAgain) {
  TrialStage = 4;
  hooks_.needPet = true;
  OpenDay(8, 0);
  EXPECT_TRUE(korvat->N20->Visible());
  EXPECT_EQ(korvat->N20->Caption(), "タマを呼ぶ");
  EXPECT_EQ(korvat->Panel23->Caption(), "タマはいないようです");
  // The stage's conditions are told first; the player reads them and goes on.
  ASSERT_NE(joho->ConditionsPopup(), nullptr);
  driver().Click(*joho->ConditionsPopup()->Button1);
  Start();
  ASSERT_TRUE(driver().ChooseMenu("Tkorvat.N20"));
  EXPECT_TRUE(korvat->N20->Enabled());
  EXPECT_TRUE(korvat->Day().Pet()->OnFloor());
  // The second call comes while the pet is already on the floor: it is accepted, shows no message
  // and leaves the result at kPetCame.
  ASSERT_TRUE(driver().ChooseMenu("Tkorvat.N20"));
  EXPECT_FALSE(korvat->Panel23->Visible()) << "no message in a trial stage";
  EXPECT_EQ(Day().PetResult, kPetCame);
}

// A completed business day: after a crossing the results say so and the level starts again
// from nought; without one the pet's level rises, up to seven.
TEST_F(FloorPetTest, ACompletedDayRecordsTheCrossingAndMovesTheLevel) {
  struct Case {
    bool crossed;
    std::uint8_t before, after;
  };
  for (const Case c : {Case{true, 5, 0}, Case{false, 3, 4}, Case{false, 7, 7}}) {
    OwnPet("ミケ");
    // OwnPet has just written level 7, so the case's own level must be set after it.
    GameState.PetLevel = c.before;
    panels_.speed = dr::kFastestSpeed;
    ASSERT_TRUE(sample_day::OpenSampleDay(*korvat, 9, 6, 8, 0, 1));
    driver().Settle();
    Start();
    // The result is written straight into the day, which spares the walk; the end of the day reads
    // the same field.
    if (c.crossed) Day().PetResult = kPetCrossed;
    // Runs at most 1200 steps of 100 ms and stops at the all-done message; the assertion below
    // catches a day that never got there.
    for (int i = 0; i < 1200 && !(joho->Visible() && joho->Mode() == dr::kAllDoneMessage); ++i) driver().Advance(100);
    ASSERT_EQ(joho->Mode(), dr::kAllDoneMessage);
    driver().Click(*joho->Button3);
    auto* done = dynamic_cast<Tchudone*>(driver().FindForm("Tchudone"));
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->Label2->Visible(), c.crossed);
    if (c.crossed) {
      EXPECT_EQ(done->Label2->Caption(), "ミケの横断成功！");
    }
    driver().Click(*done->Button1);
    EXPECT_EQ(GameState.PetLevel, c.after) << c.crossed << " " << int(c.before);
  }
}

}  // namespace
