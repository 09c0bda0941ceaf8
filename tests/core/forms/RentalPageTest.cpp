// The office hub's rental page and operator as the player works them: the request bars and
// the total, renting with the robots put to work on the icons, the refusals at the page's
// corner, returning everything, the operator's panel and the business items' list.
#include <gtest/gtest.h>

#include <string>

#include "core/GameState.h"
#include "core/OfficeHooks.h"
#include "core/forms/FormsTest.h"
#include "core/forms/OfficeHub.h"
#include "core/forms/Title.h"
#include "factory/OrderBook.h"
#include "factory/Rental.h"
#include "factory/RobotRecords.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollBar.h"
#include "ui/Edit.h"

namespace core_test {
namespace {

// Counts the garage refreshes the hub asks for, so a test can tell a refresh that happened from
// one that was rightly left out.
struct GarageWatch : OfficeHooks {
  int refreshed = 0;
  void RefreshGarageAll() override { ++refreshed; }
};

class RentalPageTest : public FormsTest {
 protected:
  // The hooks take the watcher by reference. garage_ is declared before watched_, so it is built
  // first and outlives the hooks that use it.
  RentalPageTest() : watched_(garage_) {}

  // Brings up the title and hub, enters the player's names and starts a new game (slot 0). The
  // names go in first because starting a game keeps them. Settling lets the start finish before
  // the hub is handed out.
  Tsmenu& NewGame() {
    CreateTitleAndHub()->Show();
    StoreName(GameState.FamilyName, "山田");
    StoreName(GameState.GivenName, "太郎");
    Open->StartBusiness(0);
    driver().Settle();
    return *smenu;
  }

  GarageWatch garage_;
  ScopedOfficeHooks watched_;
};

TEST_F(RentalPageTest, TheBarsShowTheirNumbersAndTheTotal) {
  Tsmenu& hub = NewGame();
  EXPECT_EQ(hub.Panelrtk->Caption(), "\\0 ");
  hub.ScrollBar1->ScrollTo(1);
  hub.ScrollBar2->ScrollTo(1);
  hub.ScrollBar3->ScrollTo(1);
  EXPECT_EQ(hub.Panelrt1->Caption(), "1");
  EXPECT_EQ(hub.Panelrt3->Caption(), "1");
  // One robot from each bar costs 90000 together, and the total is recomputed as the bars move,
  // without renting anything.
  EXPECT_EQ(hub.Panelrtk->Caption(), "\\90000 ");
  hub.ScrollBar1->ScrollTo(9);
  EXPECT_EQ(hub.Panelrt1->Caption(), "5") << "five at most";
  EXPECT_EQ(hub.ScrollBar1->Max(), 5);
}

// Follows the money both ways. One robot of the first bar and two of the second cost 70000, so
// 100000 falls to 30000, and returning them gives the full 70000 back.
TEST_F(RentalPageTest, RentingPutsTheRobotsOnTheIconsAndResetsTheBars) {
  Tsmenu& hub = NewGame();
  GameState.Money = 100000;
  hub.ScrollBar1->ScrollTo(1);
  hub.ScrollBar2->ScrollTo(2);
  ASSERT_TRUE(driver().Click("Tsmenu.Button3"));
  EXPECT_TRUE(driver().Boxes().empty());
  EXPECT_EQ(GameState.Money, 30000);
  EXPECT_EQ(hub.Panel1->Caption(), "所持金  30000 円");
  EXPECT_EQ(hub.Panelrtk->Caption(), "\\0 ");
  EXPECT_EQ(hub.Panelrt2->Caption(), "0");
  EXPECT_EQ(hub.ScrollBar2->Position(), 0);
  // The three rented robots join the one a new game already has at work.
  EXPECT_EQ(RobotCounters.RobotsAtWork, 4);
  // The robots at work fill the icons from the left: slots 1 and 2 of the first kind have tags 1
  // and 2, those of the second kind 11 and 12. An icon without a robot has tag 0.
  const int tags[] = {1, 2, 11, 12, 0, 0};
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(hub.Icon(i)->Tag(), tags[i - 1]) << i;
  EXPECT_EQ(garage_.refreshed, 1);
  Shot("rental-rented.png");

  ASSERT_TRUE(driver().Click("Tsmenu.Button4"));
  EXPECT_EQ(GameState.Money, 100000);
  EXPECT_EQ(hub.Panel1->Caption(), "所持金  100000 円");
  EXPECT_EQ(hub.Icon(2)->Tag(), 0);
  EXPECT_EQ(RobotCounters.RobotsAtWork, 1);
  EXPECT_EQ(garage_.refreshed, 2);
  // Nothing more to return: nothing is refreshed.
  ASSERT_TRUE(driver().Click("Tsmenu.Button4"));
  EXPECT_EQ(garage_.refreshed, 2);
}

TEST_F(RentalPageTest, ARefusalStandsAtTheGroupsCornerAndChangesNothing) {
  Tsmenu& hub = NewGame();
  GameState.Money = 5000;
  hub.ScrollBar3->ScrollTo(1);
  // The answer is queued before the click, because the box opens and must be closed while the
  // click is still being handled.
  driver().Answer(ui::mrOk);
  ASSERT_TRUE(driver().Click("Tsmenu.Button3"));
  ASSERT_EQ(driver().Boxes().size(), 1u);
  EXPECT_EQ(driver().Boxes()[0].text, kMsgCreditOnly);
  const ui::Point corner = hub.RentalMessagePlace();
  EXPECT_EQ(driver().Boxes()[0].at, (ui::Point{corner.x - 10, corner.y}));
  EXPECT_EQ(GameState.Money, 5000);
  EXPECT_EQ(hub.ScrollBar3->Position(), 1) << "the request stays for another try";
}

TEST_F(RentalPageTest, TheMessagePlaceStaysInsideTheScreen) {
  Tsmenu& hub = NewGame();
  // Pushes the hub almost off the lower right corner of a 1024 x 768 screen. The message place is
  // then held 100 pixels in from both edges, at 924, 668.
  hub.SetBounds(1000, 740, hub.Width(), hub.Height());
  const ui::Point at = hub.RentalMessagePlace();
  EXPECT_EQ(at.x, 1024 - 100);
  EXPECT_EQ(at.y, 768 - 100);
}

TEST_F(RentalPageTest, TheOperatorIsHiredAndCancelledWithItsMoney) {
  Tsmenu& hub = NewGame();
  EXPECT_EQ(hub.Panelop->Caption(), "いない");
  // Hiring costs 50000, so 80000 becomes 30000, and cancelling pays the same sum back. Each step
  // asks its own question, which makes two boxes in the end.
  GameState.Money = 80000;
  driver().Answer(ui::mrYes);
  ASSERT_TRUE(driver().Click("Tsmenu.Button8"));
  EXPECT_EQ(GameState.Operator, 1);
  EXPECT_EQ(hub.Panelop->Caption(), "派遣員");
  EXPECT_EQ(hub.Panel1->Caption(), "所持金  30000 円");
  Shot("rental-operator.png");
  driver().Answer(ui::mrYes);
  ASSERT_TRUE(driver().ChooseMenu("Tsmenu.N23"));
  EXPECT_EQ(GameState.Operator, 0);
  EXPECT_EQ(hub.Panelop->Caption(), "いない");
  EXPECT_EQ(hub.Panel1->Caption(), "所持金  80000 円");
  ASSERT_EQ(driver().Boxes().size(), 2u);
  EXPECT_EQ(driver().Boxes()[1].text, kMsgCancelOperator);
  // State 2 is set directly, so the panel shows it only once ShowOperator is called; 0, 1 and 2
  // each have their own caption.
  GameState.Operator = 2;
  hub.ShowOperator();
  EXPECT_EQ(hub.Panelop->Caption(), "奥さん");
}

TEST_F(RentalPageTest, TheBusinessItemsList) {
  Tsmenu& hub = NewGame();
  GameState.SheetHolders = 2;
  GameState.ArmParts = 1;
  GameState.AiChips = 3;
  GameState.Titles = 1;
  hub.RefreshItemLists();
  EXPECT_EQ(hub.Memo8->Lines().Text(),
            "刷本ホルダー  × 2\r\nアームパーツ  × 1\r\nＡＩチップ  × 3\r\nコルバトの称号 × 1\r\n");
  EXPECT_EQ(hub.Memo8->ScrollBars(), ui::ScrollStyle::Vertical);
  ui::Memo small(hub.shojipanel);
  // With these arguments the same counts give only the arm part and chip lines. Two lines need no
  // scroll bar, while the four above turn the vertical one on.
  hub.ListItems(small, 3, false);
  EXPECT_EQ(small.Lines().Text(), "アームパーツ  × 1\r\nＡＩチップ  × 3\r\n");
  EXPECT_EQ(small.ScrollBars(), ui::ScrollStyle::None);
}

TEST_F(RentalPageTest, KeptProgramsGoWithAnOrderTakenOrShownAnewAndWithANewGame) {
  NewGame();
  TMemoryBlock block{};
  // A block is kept again before each of the three steps, so that each step has something to drop
  // and is tested by itself.
  KeptPrograms().KeepBlock(block, 0, 1);
  ASSERT_EQ(all_chu->AcceptOrder(2, 0), 2);
  EXPECT_EQ(KeptPrograms().Count(), 0);
  KeptPrograms().KeepBlock(block, 0, 1);
  all_chu->RefreshCurrentOrder();
  EXPECT_EQ(KeptPrograms().Count(), 0);
  KeptPrograms().KeepBlock(block, 0, 1);
  smenu->StartSession(0, 0);
  driver().Settle();
  EXPECT_EQ(KeptPrograms().Count(), 0);
}

TEST_F(RentalPageTest, AMachineStillAtWorkIsRefusedOnlyAwayFromTheFloor) {
  Tsmenu& hub = NewGame();
  GameState.MachineJobKind = 1;
  GameState.MachineJobEndHour = 10;
  GameState.MachineJobEndMinute = 30;
  // With 2 the busy machine is let through without a box; with 1 it is refused and the box gives
  // the end time. The single box counted below belongs to the second call.
  EXPECT_FALSE(hub.MachineBusyMessage(2));
  driver().Answer(ui::mrOk);
  EXPECT_TRUE(hub.MachineBusyMessage(1));
  ASSERT_EQ(driver().Boxes().size(), 1u);
  EXPECT_EQ(driver().Boxes()[0].text, "この機械は現在使用中です。\n\n   < 終了時刻  10 : 30 >");
}

}  // namespace
}  // namespace core_test
