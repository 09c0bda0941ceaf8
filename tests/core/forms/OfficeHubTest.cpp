// The office hub and the game set-up: the steps in their order for a new game, a load from the
// title and a load from the hub; the data-error check points; the buttons by marriage; the
// robot icons, the money, page and clock panels; saving and loading from the menu; the window
// places; the settings menus; quitting and returning to the title.
#include "core/forms/OfficeHub.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/NewGame.h"
#include "core/OfficeHooks.h"
#include "core/SaveSlots.h"
#include "core/forms/FormsTest.h"
#include "core/forms/SetupThread.h"
#include "factory/OrderBook.h"
#include "factory/forms/AllowanceForm.h"
#include "factory/forms/Floor.h"
#include "factory/forms/OrderBoard.h"
#include "town/TownMap.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Menus.h"
#include "ui/Panel.h"
#include "ui/Screen.h"

namespace core_test {
namespace {

using Log = std::vector<std::string>;

// Writes down what the set-up and the hub ask of the parts around the office.
class RecordingOffice : public OfficeHooks {
 public:
  // The bare step number goes into the same log as the hook names, so the calls listed after "2"
  // and before "3" are the ones made during step 2.
  void StepStarts(int step) override { log.push_back(std::to_string(step)); }
  void ShowAdjusterPanel(bool on) override { log.push_back(on ? "adjuster on" : "adjuster off"); }
  void FreeRobotPrograms() override { log.push_back("free programs"); }
  // The flag is turned into two different words so that a log shows which kind of start ran: a new
  // game rolls the bundles, a load copies them.
  void UpdateOrderValues(bool newGame) override { log.push_back(newGame ? "roll bundles" : "copy bundles"); }
  void RestoreErrands() override { log.push_back("restore errands"); }
  void RefreshErrandTexts() override { log.push_back("errand texts"); }
  void CreateHolders() override { log.push_back("create holders"); }
  void SetPresentState() override { log.push_back("presents"); }
  void NewParty() override { log.push_back("new party"); }
  void ReloadParties() override { log.push_back("reload parties"); }
  void RefreshNotebook() override { log.push_back("notebook"); }
  void CountRobots() override { log.push_back("count robots"); }
  void RefreshItemLists() override { log.push_back("item lists"); }
  void ShowCoupons() override { log.push_back("coupons"); }
  void OrdersCaption() override { log.push_back("orders caption"); }
  void PrepareMachineForm() override { log.push_back("machine form"); }
  void ShowOperator() override { log.push_back("operator"); }
  void SelectRobot(std::uint8_t code) override { log.push_back("select " + std::to_string(code)); }
  void OpenWifeRoom() override { log.push_back("wife"); }

  // Open to the tests, which clear it just before the action they measure; whatever was logged
  // earlier would otherwise spoil the comparison of the whole list.
  Log log;
};

// The set-up's people placing, through the town's hooks.
class RecordingTown : public TownHooks {
 public:
  // Writes into the office's log instead of one of its own, so that the placing of the people
  // appears at its true position among the office's calls. The log must outlive this object.
  explicit RecordingTown(Log& log) : log_(log) {}
  void PlacePeople() override { log_.push_back("place people"); }
  // Fails for the one girl a test names in failGirl. A load is not logged, so the expected lists
  // hold no entry for it.
  bool LoadGirl(int girl) override {
    if (failGirl == girl) return false;
    return true;
  }
  int failGirl = 0;

 private:
  Log& log_;
};

// The steps that run the same way for every start, from step 8 to the end.
const Log kLaterSteps = {"8", "notebook", "9", "10", "count robots", "11", "12", "13", "item lists", "14",
                         "coupons", "15", "free programs", "16", "17", "orders caption", "18", "machine form"};

// Takes the head by value and extends that copy, so the shared kLaterSteps is left untouched and
// calls can be nested to add a last part.
Log Joined(Log head, const Log& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

class OfficeHubTest : public FormsTest {
 protected:
  // The members are built in the order of their declaration: the office first, because the town
  // takes a reference to its log, and then the two scoped hooks, which take references to both.
  // Reordering the members would hand out references to objects not yet built.
  OfficeHubTest() : town_(office_.log), officeHooks_(office_), townHooks_(town_) {}

  Tsmenu& Hub() { return *smenu; }
  Bytes SettingsFile() const { return Read(Data() / "settei"); }

  // The program as start-up makes it, then a new game started as the name entry starts it.
  Tsmenu& NewGame() {
    CreateTitleAndHub()->Show();
    StoreName(GameState.FamilyName, "山田");
    StoreName(GameState.GivenName, "太郎");
    // The argument is 0 for a new game; the loading tests pass the slot's number instead, such as
    // 4 for the fourth slot.
    Open->StartBusiness(0);
    // StartBusiness returns while the set-up is still under way; settling runs it to its end, so
    // callers get a hub that is ready.
    driver().Settle();
    return Hub();
  }

  // A slot holding a played game: day 12, that much money, a Wednesday at 19:30.
  void WriteSlot(int slot, std::int32_t money) {
    // The record is built in the global GameState, so the game in play is set aside first. The
    // copy lives on the heap, as the record is large for a stack frame.
    const auto current = std::make_unique<TGameState>(GameState);
    NewGameState();
    StoreName(GameState.FamilyName, "山田");
    StoreName(GameState.GivenName, "太郎");
    GameState.Money = money;
    GameState.DayCounter = 12;
    GameState.Hour = 19;
    GameState.Minute = 30;
    GameState.Weekday = 3;
    Bytes b(sizeof GameState);
    // A slot file is the plain memory image of the record, with nothing before or after it.
    std::memcpy(b.data(), &GameState, sizeof GameState);
    // Puts the game in play back before the file is written, so a test can prepare a slot in the
    // middle of a game, as the load from the hub does.
    GameState = *current;
    Write(Root() / SlotFileName(slot), b);
  }

  RecordingOffice office_;
  RecordingTown town_;
  ScopedOfficeHooks officeHooks_;
  ScopedTownHooks townHooks_;
};

TEST_F(OfficeHubTest, ANewGameRunsTheStepsInOrderAndOpensTheHubOnPageZero) {
  CreateTitleAndHub()->Show();
  // Set to the other page beforehand, so that the 0 expected below proves that a new game resets
  // it. The load from the title starts from the same 1 and must keep it.
  Settings.HubPage = 1;
  office_.log.clear();
  Open->StartBusiness(0);
  // The set-up thread exists as soon as the start is asked for and is gone once everything has
  // settled; the hub drops it itself.
  EXPECT_NE(Hub().SetupThread(), nullptr);
  driver().Settle();
  EXPECT_EQ(Hub().SetupThread(), nullptr);
  const Log head = {"1", "adjuster off", "free programs", "roll bundles", "2", "3", "restore errands", "4",
                    "errand texts", "5", "create holders", "6", "7", "presents",
                    // the first day's morning: the operator shown, the people placed
                    "operator", "place people", "new party"};
  // The hub's showing asks for the operator.
  EXPECT_EQ(office_.log, Joined(Joined(head, kLaterSteps), {"operator", "19"}));
  EXPECT_TRUE(Hub().IsShowing());
  EXPECT_EQ(GameState.DayCounter, 1);
  EXPECT_EQ(GameState.Hour, 15);
  EXPECT_EQ(GameState.Minute, 0);
  EXPECT_EQ(GameState.Weekday, 1);
  EXPECT_EQ(Settings.HubPage, 0);
  EXPECT_EQ(Hub().ComboBox1->ItemIndex(), 0);
  EXPECT_TRUE(Hub().rentpanel->Visible());
  EXPECT_FALSE(Hub().shojipanel->Visible());
  EXPECT_EQ(Hub().Panel7->Caption(), "15 : 00");
  EXPECT_EQ(Hub().Panel16->Caption(), "月曜");
  EXPECT_EQ(Hub().Panel1->Caption(), "所持金  20000 円");
  EXPECT_NE(Hub().OrderBoardHolder(), nullptr);
  EXPECT_TRUE(driver().Boxes().empty());
}

TEST_F(OfficeHubTest, ALoadFromTheTitlePlacesThePeopleAndRebuildsTheParties) {
  // The values differ from those of a new game (20000 yen, day 1, 15:00, Monday), so each one
  // checked below can only have come from the slot.
  WriteSlot(4, 98765);
  CreateTitleAndHub()->Show();
  Settings.HubPage = 1;
  office_.log.clear();
  Open->StartBusiness(4);
  driver().Settle();
  const Log head = {"1", "adjuster off", "free programs", "copy bundles", "2", "3", "restore errands", "4",
                    "errand texts", "5", "create holders", "6", "7", "presents", "place people", "reload parties"};
  EXPECT_EQ(office_.log, Joined(Joined(head, kLaterSteps), {"operator", "19"}));
  EXPECT_EQ(GameState.Money, 98765);
  EXPECT_EQ(GameState.DayCounter, 12);
  EXPECT_EQ(Hub().ComboBox1->ItemIndex(), 1);
  EXPECT_TRUE(Hub().shojipanel->Visible());
  EXPECT_EQ(Hub().Panel7->Caption(), "19 : 30");
  EXPECT_EQ(Hub().Panel16->Caption(), "水曜");
  EXPECT_TRUE(Hub().IsShowing());
}

TEST_F(OfficeHubTest, ALoadFromTheHubRefreshesTheShownHubWithoutPlacingItAgain) {
  NewGame();
  WriteSlot(6, 4321);
  // The stored place differs from where the window is put on the next line. If the load placed the
  // hub again it would move to 300, 200; it has to stay at 40, 50.
  Settings.Windows[kWinHub] = {300, 200};
  Hub().SetBounds(40, 50, Hub().Width(), Hub().Height());
  office_.log.clear();
  // The answer is queued before the menu is chosen, because the question is asked, and must be
  // answered, while ChooseMenu is still running.
  driver().Answer(ui::mrYes);
  ASSERT_TRUE(driver().ChooseMenu("Tsmenu.r6"));
  ASSERT_EQ(driver().Boxes().size(), 1u);
  EXPECT_EQ(driver().Boxes()[0].text, "ロードしますか？");
  driver().Settle();
  const Log head = {"1", "adjuster off", "free programs", "copy bundles", "2", "3", "restore errands", "4",
                    "errand texts", "5", "create holders", "6", "7", "presents", "place people", "reload parties"};
  EXPECT_EQ(office_.log, Joined(Joined(head, kLaterSteps), {"operator", "19"}));
  EXPECT_EQ(GameState.Money, 4321);
  EXPECT_EQ(Hub().Panel1->Caption(), "所持金  4321 円");
  EXPECT_EQ(Hub().Left(), 40);
  EXPECT_EQ(Hub().Top(), 50);
  EXPECT_TRUE(Hub().IsShowing());
}

TEST_F(OfficeHubTest, AHubLoadOfARefusedSlotLeavesTheGameAsItWas) {
  NewGame();
  GameState.Money = 777;
  // A file of 13199 zero bytes is one that the load refuses.
  Write(Root() / SlotFileName(2), Bytes(13199, 0));
  const auto before = std::make_unique<TGameState>(GameState);
  driver().Answer(ui::mrOk);
  ASSERT_TRUE(driver().ChooseMenu("Tsmenu.r2"));
  ASSERT_EQ(driver().Boxes().size(), 1u);
  EXPECT_EQ(driver().Boxes()[0].text, "ファイル読込みエラー");
  driver().Settle();
  EXPECT_EQ(Hub().SetupThread(), nullptr);
  // The whole record is compared, not just the money, so a load that had overwritten any part of
  // the game before refusing the file would be noticed.
  EXPECT_EQ(std::memcmp(&GameState, before.get(), sizeof GameState), 0);
  EXPECT_EQ(DataError, 0);
  EXPECT_FALSE(ui::Application().Terminated());
}

TEST_F(OfficeHubTest, AFailedTownLoadEndsTheProgramAtStepTwoWithoutWritingTheSettings) {
  const Bytes before = SettingsFile();
  CreateTitleAndHub()->Show();
  // Changed in memory only. The file is compared with its earlier bytes at the end, so settings
  // written on the way out would show up there.
  Settings.Wallpaper = 5;
  town_.failGirl = 2;
  office_.log.clear();
  driver().Answer(ui::mrOk);
  Open->StartBusiness(0);
  driver().Settle();
  // The log ends with "2": the failure in that step stops the set-up before step 3 starts, so no
  // errands are restored and no people are placed.
  EXPECT_EQ(office_.log, (Log{"1", "adjuster off", "free programs", "roll bundles", "2"}));
  ASSERT_EQ(driver().Boxes().size(), 1u);
  EXPECT_EQ(driver().Boxes()[0].text, "ファイル読込エラーのため、コルバトを終了します。");
  EXPECT_TRUE(ui::Application().Terminated());
  EXPECT_EQ(Hub().SetupThread(), nullptr);
  EXPECT_FALSE(Hub().IsShowing());
  EXPECT_EQ(SettingsFile(), before);
}

TEST_F(OfficeHubTest, TheBottomButtonsFollowTheMarriage) {
  Tsmenu& hub = NewGame();
  auto lefts = [&] {
    return std::vector<int>{hub.Button1->Left(), hub.Button5->Left(), hub.Button2->Left()};
  };
  // Unmarried, three buttons 104 wide stand 120 apart, which leaves 16 pixels between them: 18 +
  // 120 = 138 and 138 + 120 = 258.
  EXPECT_EQ(lefts(), (std::vector<int>{18, 138, 258}));
  EXPECT_EQ(hub.Button1->Width(), 104);
  EXPECT_FALSE(hub.Button9->Visible());
  EXPECT_FALSE(hub.N25->Visible());

  GameState.MarriedGirl = 2;
  hub.ArrangeButtons();
  // Married, the buttons shrink to 87 and the step to 92: 13 + 92 = 105. The third stands two
  // steps on, 105 + 184 = 289, leaving one place free in the row while a fourth button, Button9,
  // is showing.
  EXPECT_EQ(lefts(), (std::vector<int>{13, 105, 289}));
  for (ui::Button* b : {hub.Button1, hub.Button5, hub.Button2}) EXPECT_EQ(b->Width(), 87);
  EXPECT_TRUE(hub.Button9->IsShowing());
  EXPECT_TRUE(hub.N25->Visible());
  // Arranging again without a change moves nothing.
  hub.Button1->SetLeft(1);
  hub.ArrangeButtons();
  // The 1 is a marker: had the buttons been laid out again, Button1 would be back at 13. The
  // layout is redone only when the marriage has changed, so this call does not repair a button
  // moved by other means.
  EXPECT_EQ(hub.Button1->Left(), 1);

  GameState.MarriedGirl = 0;
  hub.ArrangeButtons();
  EXPECT_EQ(lefts(), (std::vector<int>{18, 138, 258}));
  EXPECT_EQ(hub.Button2->Width(), 104);
  EXPECT_FALSE(hub.Button9->Visible());
}

TEST_F(OfficeHubTest, TheWifeIsAsleepFromElevenOClock) {
  Tsmenu& hub = NewGame();
  GameState.MarriedGirl = 1;
  // Button9 is hidden while unmarried, so the row has to be arranged for the marriage before the
  // button can be clicked.
  hub.ArrangeButtons();
  office_.log.clear();
  GameState.Hour = 22;
  driver().Click("Tsmenu.Button9");
  EXPECT_EQ(office_.log, (Log{"wife"}));
  // 22 is the last hour at which the room opens; from 23 the click brings a message instead.
  GameState.Hour = 23;
  driver().Answer(ui::mrOk);
  driver().Click("Tsmenu.Button9");
  ASSERT_EQ(driver().Boxes().size(), 1u);
  EXPECT_EQ(driver().Boxes()[0].text, "もう、寝てしまったようです");
  // Still the single entry from the click at 22, so the second click never reached the hook.
  EXPECT_EQ(office_.log, (Log{"wife"}));
}

TEST_F(OfficeHubTest, TheIconsShowTheRobotsAtWorkInKindOrder) {
  Tsmenu& hub = NewGame();
  GameState.Robots[2][2].InUse = 1;  // a universal robot
  GameState.Robots[1][1].InUse = 1;  // a carrier
  hub.ShowRobotIcons(1);
  // A tag is the robot's code, ten times the first index plus the second: Robots[1][1] gives 11
  // and Robots[2][2] gives 22. The 1 is Robots[0][1], which a new game already has at work. A tag
  // of 0 marks an icon without a robot, and such an icon is disabled.
  const int tags[] = {1, 11, 22, 0, 0, 0};
  const char* captions[] = {"作業ﾛﾎﾞ", "運搬ﾛﾎﾞ", "万能ﾛﾎﾞ", "", "", ""};
  for (int i = 1; i <= 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(hub.Icon(i)->Tag(), tags[i - 1]);
    EXPECT_EQ(hub.Icon(i)->Enabled(), tags[i - 1] != 0);
    EXPECT_EQ(hub.IconCaption(i)->Caption(), captions[i - 1]);
  }
  // Each robot at work shows its sprite and, under it, its item marks.
  EXPECT_TRUE(hub.ITImage1->IsShowing());
  EXPECT_EQ(hub.ITImage1->Picture().Bitmap().Width(), 42);
  const ui::Bitmap& sprite = hub.Icon(1)->Picture().Bitmap();
  // A drawn sprite differs at its centre from the background in its corner; a blank icon, checked
  // next, has the same colour at both points.
  EXPECT_NE(sprite.Pixel(16, 16), sprite.Pixel(0, 0));
  EXPECT_EQ(hub.Icon(4)->Picture().Bitmap().Pixel(16, 16), hub.Icon(4)->Picture().Bitmap().Pixel(0, 0));
  EXPECT_FALSE(hub.ITImage4->Visible());
  office_.log.clear();
  driver().MouseDown("Tsmenu.Image3", {8, 8}, ui::MouseButton::Left);
  driver().MouseUp("Tsmenu.Image3", {8, 8}, ui::MouseButton::Left);
  // The third icon carries tag 22, and that code, not the icon's position, is what gets selected
  // and passed to the hook.
  EXPECT_EQ(hub.SelectedRobot, 22);
  EXPECT_EQ(office_.log, (Log{"select 22"}));
  // A robot taken off work leaves its icon blank.
  GameState.Robots[1][1].InUse = 0;
  hub.ShowRobotIcons(1);
  // The icons are packed without gaps: with the carrier gone, the universal robot moves up from
  // the third icon to the second and the third becomes the blank one. An icon's position therefore
  // does not identify a robot; its tag does.
  EXPECT_EQ(hub.Icon(2)->Tag(), 22);
  EXPECT_EQ(hub.Icon(3)->Tag(), 0);
  EXPECT_FALSE(hub.Icon(3)->Enabled());
  Shot("office-icons.png");
}

TEST_F(OfficeHubTest, TheMoneyPageAndClockPanels) {
  Tsmenu& hub = NewGame();
  GameState.Money = -1500;
  GameState.GiftVouchers = 3000;
  hub.ShowMoney();
  EXPECT_EQ(hub.Panel1->Caption(), "所持金  -1500 円");
  EXPECT_EQ(hub.Panel14->Caption(), "ｷﾞﾌﾄ券  3000 円");
  hub.ComboBox1->PickItem(1);
  EXPECT_TRUE(hub.shojipanel->Visible());
  EXPECT_FALSE(hub.rentpanel->Visible());
  hub.ComboBox1->PickItem(0);
  EXPECT_TRUE(hub.rentpanel->Visible());
  EXPECT_FALSE(hub.shojipanel->Visible());
  GameState.Weekday = 0;
  // Hours past midnight run on above 23 and are reduced only for display: 25 shows as 1. The
  // minute is padded to two digits and the hour is not, hence "1 : 05".
  GameState.Hour = 25;
  GameState.Minute = 5;
  // The clock is refreshed through the map form, yet the panels that change belong to the hub.
  fm_map->UpdateClockDisplay();
  EXPECT_EQ(hub.Panel7->Caption(), "1 : 05");
  EXPECT_EQ(hub.Panel16->Caption(), "日曜");
  // Weekday counts from 0 for Sunday, whose name is shown in red; 1 is Monday and 3 is Wednesday
  // in the tests above.
  EXPECT_EQ(hub.Panel16->Font().Color(), ui::clRed);
}

TEST_F(OfficeHubTest, AnOrderTakenShowsOnThePanelsAndGoesWithTheClear) {
  Tsmenu& hub = NewGame();
  // The call returns the number of the order taken, here 2, and fills the hub's panels by itself,
  // with no refresh asked for.
  ASSERT_EQ(all_chu->AcceptOrder(2, 0), 2);
  EXPECT_EQ(hub.Panel3->Caption(), all_chu->Order(2)->Title);
  EXPECT_EQ(hub.Panel6->Caption(), std::to_string(all_chu->Order(2)->Fee()) + "万円");
  hub.ClearOrder();
  EXPECT_EQ(GameState.CurrentOrder, 0);
  for (ui::Panel* p : {hub.Panel3, hub.Panel4, hub.Panel5, hub.Panel6}) EXPECT_EQ(p->Caption(), "");
}

TEST_F(OfficeHubTest, SavingOverASlotAsksFirstAndThenWritesTheRecord) {
  NewGame();
  GameState.Money = 1111;
  ASSERT_TRUE(driver().ChooseMenu("Tsmenu.s3"));
  // Slot 3 has no file yet, so the first save goes ahead without a question; only a save over an
  // existing file asks.
  EXPECT_TRUE(driver().Boxes().empty());
  Bytes record(sizeof GameState);
  std::memcpy(record.data(), &GameState, sizeof GameState);
  // The record is copied after the save and must equal the file byte for byte, so whatever the
  // save changes in GameState has to be changed before the file is written.
  EXPECT_EQ(Read(Root() / "sv3"), record);
  // A load item is enabled only for a slot that has a file, and the save updates this at once: 3
  // becomes available while 4 stays off.
  EXPECT_TRUE(Hub().LoadItem(3)->Enabled());
  EXPECT_FALSE(Hub().LoadItem(4)->Enabled());
  EXPECT_NE(Hub().SaveItem(3)->Caption(), "3");

  GameState.Money = 2222;
  driver().Answer(ui::mrNo);
  ASSERT_TRUE(driver().ChooseMenu("Tsmenu.s3"));
  ASSERT_EQ(driver().Boxes().size(), 1u);
  EXPECT_EQ(driver().Boxes()[0].text, "上書きしますか。？");
  // The answer was No, so the file still holds the earlier record with 1111, although the game now
  // has 2222.
  EXPECT_EQ(Read(Root() / "sv3"), record);
  driver().Answer(ui::mrYes);
  ASSERT_TRUE(driver().ChooseMenu("Tsmenu.s3"));
  std::memcpy(record.data(), &GameState, sizeof GameState);
  EXPECT_EQ(Read(Root() / "sv3"), record);
}

TEST_F(OfficeHubTest, WindowPlacesAreRestoredOntoTheScreenAndKeptAtTheEnd) {
  CreateTitleAndHub()->Show();
  // Both values lie off the 1024 by 768 screen: 5000 is pulled back until the right edge fits, and
  // -300 becomes 0.
  Settings.Windows[kWinHub] = {5000, -300};
  Settings.Windows[kWinAllowance] = {100, 120};
  // Each coordinate is corrected on its own: -70 becomes 0 while the valid 30 is kept.
  Settings.Windows[kWinFloor] = {-70, 30};
  Open->StartBusiness(0);
  driver().Settle();
  // Never off the screen, on any edge.
  EXPECT_EQ(Hub().Left(), 1024 - Hub().Width());
  EXPECT_EQ(Hub().Top(), 0);
  EXPECT_EQ(bonus->Left(), 100);
  EXPECT_EQ(bonus->Top(), 120);
  EXPECT_EQ(korvat->Left(), 0);
  EXPECT_EQ(korvat->Top(), 30);
  // A hub standing within 16 pixels of the right edge is centred when shown.
  Hub().Hide();
  // A left of 1014 leaves only 10 pixels of the window on the screen, which is within the 16.
  Hub().SetLeft(1024 - 10);
  Hub().Show();
  EXPECT_EQ(Hub().Left(), 512 - Hub().Width() / 2);
  Hub().SetBounds(33, 44, Hub().Width(), Hub().Height());
  Open->Close();
  EXPECT_EQ(Settings.Windows[kWinHub].Left, 33);
  EXPECT_EQ(Settings.Windows[kWinHub].Top, 44);
  TSettings written{};
  // The file is read back, since the checks above only show that the settings in memory were
  // updated.
  ASSERT_EQ(base::ReadRecord(Data() / "settei", written), base::ReadStatus::Ok);
  EXPECT_EQ(written.Windows[kWinHub].Left, 33);
}

TEST_F(OfficeHubTest, TheSettingsMenusWriteTheSettings) {
  Tsmenu& hub = NewGame();
  EXPECT_TRUE(hub.WallpaperItem(Settings.Wallpaper)->Checked());
  ASSERT_TRUE(driver().ChooseMenu("Tsmenu.n16"));
  EXPECT_EQ(Settings.Wallpaper, 4);
  // The wallpaper items act as a group: choosing one unchecks the others, so exactly one of the
  // six stays checked.
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(hub.WallpaperItem(i)->Checked(), i == 4) << i;
  EXPECT_EQ(Open->Image2->Picture().Bitmap().Pixel(1023, 767), SampleSheetPixel(199, 143));

  // Read first, so that the toggle is checked against whatever value the settings started with.
  const std::uint8_t unattached = Settings.WarnUnattached;
  ASSERT_TRUE(driver().ChooseMenu("Tsmenu.N28"));
  EXPECT_EQ(Settings.WarnUnattached, unattached ? 0 : 1);
  // N33 and N32 are two sides of one choice: each sets its own flag and clears the other's, so
  // asking and automatic maintenance are not both on.
  ASSERT_TRUE(driver().ChooseMenu("Tsmenu.N33"));
  EXPECT_EQ(Settings.AskMaintenance, 0);
  EXPECT_EQ(Settings.AutoMaintenance, 1);
  ASSERT_TRUE(driver().ChooseMenu("Tsmenu.N32"));
  EXPECT_EQ(Settings.AskMaintenance, 1);
  EXPECT_EQ(Settings.AutoMaintenance, 0);
  EXPECT_FALSE(hub.N33->Checked());

  // The cat's item only with a pet, named after it.
  EXPECT_FALSE(hub.N35->Visible());
  // A non-zero pet state stands for a cat here; the item's caption is built from the pet's name,
  // which nothing in this test sets.
  GameState.PetState = 10;
  hub.ShowCatItems(true);
  EXPECT_TRUE(hub.N35->Visible());
  EXPECT_EQ(hub.N35->Caption(), "タマは勝手に入って来ちゃﾀﾞﾒ");
  ASSERT_TRUE(driver().ChooseMenu("Tsmenu.N35"));
  EXPECT_EQ(GameState.CatBarred, 1);
  EXPECT_TRUE(hub.N35->Checked());
}

TEST_F(OfficeHubTest, QuittingAsksFirstAndEndsWithoutSaving) {
  Tsmenu& hub = NewGame();
  // Turned to page 1 so that the setting checked after quitting shows the page was stored on the
  // way out.
  hub.ComboBox1->PickItem(1);
  driver().Answer(ui::mrNo);
  ASSERT_TRUE(driver().ChooseMenu("Tsmenu.N6"));
  EXPECT_EQ(driver().Boxes().back().text, "ゲームを終了しますか。？");
  EXPECT_TRUE(hub.IsShowing());
  EXPECT_FALSE(ui::Application().Terminated());
  driver().Answer(ui::mrYes);
  ASSERT_TRUE(driver().ChooseMenu("Tsmenu.N6"));
  EXPECT_TRUE(ui::Application().Terminated());
  EXPECT_EQ(fm_map, nullptr);
  EXPECT_EQ(Settings.HubPage, 1);
  // None of the eight slots has a file: quitting does not save the game in play.
  for (int n = 1; n <= 8; ++n) EXPECT_FALSE(SlotFileExists(n)) << n;
}

TEST_F(OfficeHubTest, ReturningToTheTitleFreesTheGamesHoldersAndKeepsThePage) {
  Tsmenu& hub = NewGame();
  // This button opens the order board, whose open state has to survive the return to the title.
  driver().Click("Tsmenu.BitBtn1");
  ASSERT_NE(fm_chumon, nullptr);
  hub.ComboBox1->PickItem(1);
  ASSERT_TRUE(driver().ChooseMenu("Tsmenu.N5"));
  EXPECT_FALSE(hub.Visible());
  EXPECT_EQ(hub.OrderBoardHolder(), nullptr);
  // The holder is already freed at this point, so the fact that the board was open must have been
  // noted before it went.
  EXPECT_EQ(Settings.WindowOpen(kOpenOrderBoard), 1);
  EXPECT_EQ(Settings.HubPage, 1);
  EXPECT_TRUE(Open->Enabled());
  EXPECT_TRUE(Open->Image1->IsShowing());
  EXPECT_FALSE(ui::Application().Terminated());
  // The next game reopens the board that was open.
  Open->StartBusiness(0);
  driver().Settle();
  ASSERT_NE(fm_chumon, nullptr);
  ASSERT_NE(fm_chumon->Form(), nullptr);
  EXPECT_TRUE(fm_chumon->Form()->IsShowing());
}

}  // namespace
}  // namespace core_test
