// The trial mode's windows from the title: the stage selection opens on area 1 with stage 1,
// the hub shows the stage, a stage starts on the floor, and a clear's best time is kept.
#include "factory/forms/TrialHub.h"

#include <gtest/gtest.h>

#include "core/GameState.h"
#include "core/SettingsRecord.h"
#include "core/forms/Equipment.h"
#include "core/forms/FormsTest.h"
#include "core/forms/OfficeHub.h"
#include "core/forms/Title.h"
#include "factory/FloorRobot.h"
#include "factory/OrderBook.h"
#include "factory/forms/Floor.h"
#include "factory/forms/FloorInfo.h"
#include "factory/forms/FloorPanels.h"
#include "factory/forms/IntegratedProgramForm.h"
#include "factory/forms/MachineSettings.h"
#include "factory/forms/TrialConditions.h"
#include "core/DataLayer.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/Help.h"
#include "ui/Image.h"
#include "ui/Menus.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/StdControls.h"
#include "ui/picture/Canvas.h"

namespace {

// Walks the trial through its real forms: the title opens the stage selection, the selection leads
// to the hub, the hub starts a day on the floor, and the end of that day leads back. The forms are
// reached through global pointers, and TrialStage and GameState are shared by all of them. Opening
// and closing forms is finished by Settle(), so it has to run before a test looks at the result.
// Stages count from 1, while the arrays that keep them count from 0.
class TrialHubTest : public core_test::FormsTest {
 protected:
  // The data and an empty game state have to be in place before the forms are created. joho is
  // created separately because the day on the floor opens with it.
  TrialHubTest() {
    EXPECT_FALSE(LoadDataTable(DataCatalogue));
    GameState = {};
    CreateTitleAndHub();
    ui::Application().CreateForm(joho);
  }
  // TrialStage is a global, so it is put back to 0 for whichever test runs next.
  ~TrialHubTest() override { TrialStage = 0; }

  // From the title into the trial, stage 1 chosen with "決定": the hub shows it.
  void EnterHub() {
    Open->StartTrial();
    driver().Settle();
    // A failed ASSERT leaves this helper only, not the test that called it.
    ASSERT_NE(mencho, nullptr);
    driver().Click(*mencho->Button3);
    driver().Settle();
  }
};

TEST_F(TrialHubTest, TheTitleOpensAreaOneOnStageOneAndTheHubShowsIt) {
  Open->StartTrial();
  driver().Settle();
  ASSERT_NE(mencho, nullptr);
  ASSERT_NE(traial, nullptr);
  EXPECT_TRUE(mencho->Visible());
  EXPECT_EQ(TrialStage, 1);
  EXPECT_EQ(mencho->Label8->Caption(), "1");
  // A new save stands in the first area with the next one still closed, so there is nowhere to
  // move in either direction.
  EXPECT_FALSE(mencho->Button4->Enabled());
  EXPECT_FALSE(mencho->Button5->Enabled());
  EXPECT_EQ(mencho->stlabel[1]->Caption(), "1 面");
  EXPECT_FALSE(mencho->label[1]->Visible());
  Shot("trial-stage-select.png");
  driver().Click(*mencho->Button3);
  driver().Settle();
  EXPECT_TRUE(traial->Visible());
  EXPECT_EQ(traial->Panel1->Caption(), "ＳＴＡＧＥ  1");
  EXPECT_EQ(traial->Label9->Caption(), "×");
  EXPECT_FALSE(traial->Label6->Visible());
  Shot("trial-hub.png");
  // A block of another stage selects it and sets it up.
  mencho->BlockClick(3);
  EXPECT_EQ(TrialStage, 3);
  EXPECT_EQ(traial->Panel1->Caption(), "ＳＴＡＧＥ  3");
}

TEST_F(TrialHubTest, ABestTimeShowsOnTheStageSelectionAfterARestart) {
  TTrialSave save{};
  save.Cleared = 5;
  // Times are kept as hour times 100 plus minute: 905 is shown as 9:05. Index 0 belongs to stage
  // 1.
  save.BestTime[0] = 905;
  // The save is written before StartTrial, which is when the trial reads it.
  ASSERT_TRUE(trial::WriteTrialSave(save));
  Open->StartTrial();
  driver().Settle();
  ASSERT_NE(mencho, nullptr);
  // With five stages cleared the selection opens on area 2 instead of area 1.
  EXPECT_EQ(mencho->Area, 2);
  EXPECT_TRUE(mencho->Button4->Enabled());
  EXPECT_FALSE(mencho->Button5->Enabled());
  mencho->Up();
  EXPECT_EQ(mencho->Area, 1);
  EXPECT_EQ(TrialStage, 2);  // the first uncleared
  EXPECT_TRUE(mencho->label[1]->Visible());
  EXPECT_EQ(mencho->label[1]->Caption(), "クリア 9:05");
}

TEST_F(TrialHubTest, TheGameStartOpensTheFloorOnTheStage) {
  EnterHub();
  traial->StartStage();
  driver().Settle();
  EXPECT_TRUE(korvat->Visible());
  EXPECT_FALSE(traial->Visible());
  EXPECT_EQ(korvat->Caption(), "中綴工場 ／ トライアル  1 面");
  // Where the player keeps the floor, as in the business game.
  EXPECT_EQ(korvat->Left(), Settings.Windows[kWinFloor].Left);
  EXPECT_EQ(korvat->Top(), Settings.Windows[kWinFloor].Top);
  // Rules out that the two positions agree merely because both are zero.
  EXPECT_NE(korvat->Top(), 0);
  EXPECT_EQ(korvat->Day().RobotCount(), 2);
  // The hub is a form and a set of hooks at once, so the cast picks the base whose address is
  // compared.
  EXPECT_EQ(&korvat->Day().AttachedHooks(), static_cast<FloorDayHooks*>(traial));
}

TEST_F(TrialHubTest, LeavingTheTrialGivesTheFloorItsHooksBack) {
  NeutralFloorDayHooks office;
  // Hooks attached before the trial is entered; the trial puts its own in their place and must
  // remember these.
  korvat->Day().AttachHooks(office);
  EnterHub();
  traial->StartStage();
  driver().Settle();
  // The day is ended by hand, without results, so that FormClose finds a finished day and the
  // trial can be left.
  korvat->Day().Day().DayState = day_rules::kEndedWithoutResults;
  korvat->Day().Day().Ended = true;
  korvat->Day().FormClose();
  Open->OpenTrialForms(0);
  EXPECT_EQ(traial, nullptr);
  EXPECT_EQ(&korvat->Day().AttachedHooks(), static_cast<FloorDayHooks*>(&office));
}

TEST_F(TrialHubTest, TheFloorOpensWithTheClearConditionsWhenTheWarningIsOn) {
  Settings.TrialWarning = 1;
  EnterHub();
  // The requirement is set on the stage list already loaded by the hub, and before StartStage,
  // which reads it for the opening.
  traial->Stages.Stages[TrialStage - 1].NeedNoTouch = 1;
  traial->StartStage();
  driver().Settle();
  ASSERT_NE(joho->ConditionsPopup(), nullptr);
  Ttrhowto& popup = *joho->ConditionsPopup();
  EXPECT_TRUE(popup.Visible());
  EXPECT_EQ(popup.Memo1->Caption(), "このステージは\r\nノータッチクリアが必要です");
  // While the popup is up the floor is disabled and joho waits wholly above the screen. OK hands
  // over: the floor is enabled and joho comes down to 170 pixels below the floor's top.
  EXPECT_FALSE(korvat->Enabled());
  EXPECT_LT(joho->Top() + joho->Height(), 0);
  driver().Click(*popup.Button1);
  EXPECT_FALSE(popup.Visible());
  EXPECT_TRUE(korvat->Enabled());
  EXPECT_TRUE(joho->Visible());
  EXPECT_EQ(joho->Mode(), day_rules::kMorning);
  EXPECT_EQ(joho->Top(), korvat->Top() + 170);
  Settings.TrialWarning = 0;
}

TEST_F(TrialHubTest, NoConditionsPopupWithTheWarningOff) {
  Settings.TrialWarning = 0;
  EnterHub();
  // The stage does have a condition, so the setting alone is what holds the popup back.
  traial->Stages.Stages[TrialStage - 1].NeedNoTouch = 1;
  traial->StartStage();
  driver().Settle();
  // The popup may never have been created or may just be hidden; either is right.
  EXPECT_TRUE(joho->ConditionsPopup() == nullptr || !joho->ConditionsPopup()->Visible());
  EXPECT_TRUE(joho->Visible());
}

TEST_F(TrialHubTest, ASlotClickOpensTheEquipmentFormOnItsRobot) {
  EnterHub();
  ASSERT_NE(Itemset, nullptr);
  ASSERT_GE(traial->Slots.Count, 2);
  ASSERT_TRUE(driver().MouseDown("Ttraial.Image2", {5, 5}));
  driver().Settle();
  // Image2 stands for slot 2, and the equipment form is opened on the robot code held by that
  // slot.
  EXPECT_EQ(traial->SelectedSlot, 2);
  EXPECT_EQ(smenu->SelectedRobot, traial->Slots.Codes[2]);
  EXPECT_TRUE(Itemset->Visible());
  // The form asks the hub for the stage's colours and gives the clicked slot its new one.
  const std::vector<std::uint8_t> colours = traial->SlotColours();
  ASSERT_EQ(colours.size(), static_cast<std::size_t>(traial->Slots.Count));
  // Slots count from 1 and the returned vector from 0, so colours[1] is slot 2. Setting a colour
  // changes the selected slot and leaves slot 1 as it was.
  EXPECT_EQ(colours[1], traial->Slots.Colours[2]);
  traial->SetSlotColour(7);
  EXPECT_EQ(traial->Slots.Colours[2], 7);
  EXPECT_EQ(traial->Slots.Colours[1], colours[0]);
}

TEST_F(TrialHubTest, AStagePlayedBeforeGetsItsPacesBackAndAFreshOneNone) {
  Open->StartTrial();
  driver().Settle();
  TStageSave_Rec& saved = traial->Save.StageSaves[0];
  saved.Played = 1;
  // One preset is 0, so an unused pace between used ones has to keep its position.
  const std::uint8_t presets[4] = {30, 0, 45, 12};
  for (int k = 0; k < 4; ++k) saved.RatePresets[k] = presets[k];
  TrialStage = 1;
  traial->SetupStage();
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(korvat->Panels().RatePreset(k), presets[k - 1]) << k;
  // The old paces are still in the record; the Played flag alone decides that they are not brought
  // back.
  saved.Played = 0;
  traial->SetupStage();
  EXPECT_TRUE(korvat->Panels().PresetsEmpty());
}

TEST_F(TrialHubTest, AStageDayKeepsTheFloorsPaces) {
  EnterHub();
  traial->StartStage();
  driver().Settle();
  korvat->Panels().SetRatePreset(2, 40);
  const std::vector<std::unique_ptr<TPatDt>> none;
  // Even with no robots to keep, the stage is marked as played and the floor's paces are stored.
  // Pace 2 lands at index 1.
  traial->KeepPrograms(none);
  const TStageSave_Rec& saved = traial->Save.StageSaves[TrialStage - 1];
  EXPECT_EQ(saved.Played, 1);
  EXPECT_EQ(saved.RatePresets[1], 40);
}

TEST_F(TrialHubTest, TheItemButtonsMountAndRemoveTheSheetHolders) {
  EnterHub();
  ASSERT_NE(mashin, nullptr);
  // TrialStage itself is the counter, because SetupStage works on the stage it names. If no stage
  // fits, it ends one past the last and the check after the loop fails.
  for (TrialStage = 1; TrialStage <= trial::kStages; ++TrialStage) {
    traial->SetupStage();
    if (GameState.SheetHolders > 0) break;
  }
  ASSERT_LE(TrialStage, trial::kStages) << "no stage brings sheet holders";
  const int stock = GameState.SheetHolders;
  driver().Click(*traial->Button2);
  // How many holders get mounted depends on the stage, so the test asks for fewer in stock, and
  // for the exact old stock after removal.
  EXPECT_LT(GameState.SheetHolders, stock);
  driver().Click(*traial->Button4);
  EXPECT_EQ(GameState.SheetHolders, stock);
}

// The hub's way to the machine form: the stage's binding machine, without maintenance or
// assignment; the form's being open is remembered over the day on the floor.
TEST_F(TrialHubTest, TheMachineButtonShowsTheStagesMachineAndTheDayRemembersIt) {
  EnterHub();
  ASSERT_NE(mashin, nullptr);
  ASSERT_NE(all_chu, nullptr);
  // The stage's order stands as the book's current one, its deadline the target.
  EXPECT_EQ(all_chu->Current(), traial->StageOrder.get());
  // The book keeps the target as hour and minute, the stage as one number: 17 and 0 would match
  // 1700.
  EXPECT_EQ(all_chu->TargetHour * 100 + all_chu->TargetMinute, traial->Stages.Stages[0].Deadline);
  EXPECT_FALSE(mashin->Visible());
  driver().Click(*traial->Button1);
  EXPECT_TRUE(mashin->Visible());
  EXPECT_EQ(mashin->ShownKind(), traial->StageOrder->Kind);
  EXPECT_FALSE(mashin->Button2->Visible());  // メンテナンス
  EXPECT_FALSE(mashin->Button7->Visible());  // 割振切替え
  EXPECT_FALSE(mashin->Panel3->Visible());
  Shot("trial-hub-machines.png");
  traial->StartStage();
  driver().Settle();
  EXPECT_FALSE(mashin->Visible());
  // The form is hidden for the day, and this setting is what remembers that it was open.
  EXPECT_EQ(Settings.WindowOpen(kOpenMachineTrial), 1);
  // Back on the hub (a day without a clear) the machine form is shown again.
  korvat->Day().Day().Ended = true;
  // Showing the hub takes up the ended day: it reopens the machine form and clears Ended, ready
  // for another start.
  traial->Show();
  EXPECT_TRUE(mashin->Visible());
  EXPECT_FALSE(korvat->Day().Day().Ended);
  // Leaving the trial lets go of the stage's order.
  EXPECT_TRUE(driver().ChooseMenu("Ttraial.N6"));
  driver().Settle();
  EXPECT_EQ(traial, nullptr);
  EXPECT_EQ(all_chu->Current(), nullptr);
  EXPECT_FALSE(mashin->Visible());
}

TEST_F(TrialHubTest, RelayoutCentresTheHubAndTheMachineFormOnlyOnYes) {
  EnterHub();
  driver().Click(*traial->Button1);
  // An odd corner position, so that a hub left alone can be told from a centred one.
  traial->SetBounds(3, 5, traial->Width(), traial->Height());
  // The answer is given in advance, because the box is asked and answered while the menu choice is
  // still running.
  driver().Answer(ui::mrNo);
  EXPECT_TRUE(driver().ChooseMenu("Ttraial.N15"));
  ASSERT_NE(driver().LastBox(), nullptr);
  EXPECT_EQ(driver().LastBox()->text, "ウインドゥを再配置しますか。？");
  EXPECT_EQ(traial->Left(), 3);
  driver().Answer(ui::mrYes);
  EXPECT_TRUE(driver().ChooseMenu("Ttraial.N15"));
  const int w = ui::Screen().Width(), h = ui::Screen().Height();
  EXPECT_EQ(traial->Left(), w / 2 - traial->Width() / 2);
  EXPECT_EQ(traial->Top(), h / 2 - traial->Height() / 2);
  EXPECT_EQ(mashin->Left(), w / 2 - mashin->Width() / 2);
  EXPECT_EQ(mencho->Left(), w / 2 - mencho->Width() / 2);
  // The selection is centred across but ends at the middle of the screen: its top is a whole
  // height above that line, not half of one.
  EXPECT_EQ(mencho->Top(), h / 2 - mencho->Height());
}

TEST_F(TrialHubTest, AWallpaperIsCheckedAloneAndPaintsTheBackdrop) {
  Settings.Wallpaper = 3;
  EnterHub();
  EXPECT_TRUE(traial->N18->Checked());  // オレンジ
  EXPECT_FALSE(traial->N16->Checked());
  // Choosing from the menu changes the setting, moves the check mark and repaints the title's
  // backdrop at once, with palette colour 2 for wallpaper 2.
  EXPECT_TRUE(driver().ChooseMenu("Ttraial.N17"));  // 青
  EXPECT_EQ(Settings.Wallpaper, 2);
  EXPECT_TRUE(traial->N17->Checked());
  EXPECT_FALSE(traial->N18->Checked());
  ASSERT_TRUE(korvat->HasPictures());
  EXPECT_EQ(Open->Image2->Canvas().Pixel(0, 0), korvat->PaletteColor(2));
}

TEST_F(TrialHubTest, HelpOpensTheContents) {
  EnterHub();
  EXPECT_TRUE(driver().ChooseMenu("Ttraial.Help1"));
  EXPECT_TRUE(ui::CurrentHelp().open);
  EXPECT_EQ(ui::CurrentHelp().context, 0);
}

TEST_F(TrialHubTest, TheGameEndAsksAndNoKeepsTheTrial) {
  EnterHub();
  driver().Answer(ui::mrNo);
  EXPECT_TRUE(driver().ChooseMenu("Ttraial.N7"));
  driver().Settle();
  ASSERT_NE(driver().LastBox(), nullptr);
  EXPECT_EQ(driver().LastBox()->text, "ゲームを終了しますか。？");
  // "No" has to leave the hub alive, as the same menu item is chosen again below.
  ASSERT_NE(traial, nullptr);
  EXPECT_TRUE(traial->Visible());
  EXPECT_FALSE(ui::Application().Terminated());
  driver().Answer(ui::mrYes);
  EXPECT_TRUE(driver().ChooseMenu("Ttraial.N7"));
  driver().Settle();
  EXPECT_TRUE(ui::Application().Terminated());
}

// Under each slot's robot its fitted items: the automatic fitting draws the arm's bar in.
TEST_F(TrialHubTest, ThePartsIconsShowTheItemsFitted) {
  EnterHub();
  ASSERT_TRUE(korvat->HasPictures());
  for (TrialStage = 1; TrialStage <= trial::kStages; ++TrialStage) {
    traial->SetupStage();
    // Arm parts alone are not enough: without an owned work robot the fitting would have nowhere
    // to put them.
    if (GameState.ArmParts > 0 && GameState.OwnedRobots[0] > 0) break;
  }
  ASSERT_LE(TrialStage, trial::kStages) << "no stage brings arm parts for its own work robots";
  ASSERT_TRUE(traial->tritimg1->Visible());
  // The icon is drawn one pixel in from the corner, so point 20, 4 of the bar at 208, 160 on the
  // sheet appears at 21, 5 of the slot's image.
  const ui::TColor armBar = SampleSheetPixel(208 + 20, 160 + 4);
  const ui::TColor empty = traial->tritimg1->Canvas().Pixel(21, 5);
  // If the bar had the colour of the empty icon, the comparisons below would prove nothing.
  ASSERT_NE(armBar, empty);
  driver().Click(*traial->Button2);
  EXPECT_EQ(traial->tritimg1->Canvas().Pixel(21, 5), armBar);
  // The sixth icon may be visible only when the stage has at least six slots.
  EXPECT_FALSE(traial->tritimg6->Visible() && traial->Slots.Count < 6);
  Shot("trial-hub-parts.png");
  driver().Click(*traial->Button4);
  EXPECT_EQ(traial->tritimg1->Canvas().Pixel(21, 5), empty);
}

// Nothing of one stage carries into another but what the trial save keeps: the integrated
// programs of a stage just played are gone on a stage never played.
TEST_F(TrialHubTest, AnotherStageStartsWithoutTheIntegratedProgramsOfTheLast) {
  Open->StartTrial();
  driver().Settle();
  korvat->Panels().Programs().CreateTable(true);
  ASSERT_TRUE(korvat->Panels().Programs().HasTable());
  // Selecting another block sets that stage up, and the setup is what drops the table.
  mencho->BlockClick(2);
  EXPECT_FALSE(korvat->Panels().Programs().HasTable());
}

// The stage selection's close box is its "決定".
TEST_F(TrialHubTest, ClosingTheStageSelectionBringsTheHub) {
  Open->StartTrial();
  driver().Settle();
  mencho->Close();
  driver().Settle();
  EXPECT_FALSE(mencho->Visible());
  EXPECT_TRUE(traial->Visible());
}

// A day without a clear brings the hub back on the stage as it was played: the next start
// gives the robots the programs of that day.
TEST_F(TrialHubTest, ADayWithoutAClearKeepsTheRobotsProgramsForTheNextStart) {
  EnterHub();
  traial->StartStage();
  driver().Settle();
  ASSERT_GE(korvat->Day().RobotCount(), 1);
  TPatDt& robot = *korvat->Day().Robots()[0];
  // Places in an AI program count from 1, so a single place goes to index 1 with AiCount at 1.
  robot.Memories[1].AiPlaces[1] = 20;
  robot.Memories[1].AiCount = 1;
  robot.Memories[1].AiGroup = 1;
  korvat->Day().Day().DayState = day_rules::kEndedWithoutResults;
  // As at a real end of day, the state and the flag are both set before FormClose, which keeps the
  // programs and brings the hub back.
  korvat->Day().Day().Ended = true;
  korvat->Day().FormClose();
  driver().Settle();
  ASSERT_TRUE(traial->Visible());
  traial->StartStage();
  driver().Settle();
  ASSERT_GE(korvat->Day().RobotCount(), 1);
  // The robots are fetched again, since the second start sets up the day anew and the earlier
  // reference may no longer hold.
  EXPECT_EQ(korvat->Day().Robots()[0]->Memories[1].AiPlaces[1], 20);
}

}  // namespace
