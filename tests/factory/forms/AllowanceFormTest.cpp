// The special-allowance form: the coupons and their state, a coupon's member orders, sending
// the board to a member, and awarding coupons.
#include <gtest/gtest.h>

#include <string>

#include "BoardTest.h"
#include "ui/Button.h"
#include "ui/picture/Canvas.h"
#include "ui/Panel.h"

namespace board_test {
namespace {

// Checks the special-allowance form by clicking its lists and comparing their lines with the game
// state written beforehand. Coupons count from 1 and list rows from 0, so coupon 4 is row 3. A
// chosen coupon fills the member list, and a chosen member moves the order board, which Board()
// opens when needed. CheckGroups turns recorded order successes into coupons and tells this
// counting hook to refresh, even when nothing is awarded.
class CountingShop : public AllowanceHooks {
 public:
  void RefreshCouponList() override { ++refreshed; }
  int refreshed = 0;
};

using AllowanceFormTest = BoardTest;

TEST_F(AllowanceFormTest, ListsTheCouponsAndTheirState) {
  // States 1 and 2 are different values, yet both are shown as 済 in the status column.
  GameState.AllowanceCoupons[4] = 1;
  GameState.AllowanceCoupons[10] = 2;
  bonus->Show();
  EXPECT_EQ(bonus->Caption(), "特別手当 取得情報");
  EXPECT_EQ(bonus->Label1->Caption(), "商品券リスト");
  EXPECT_EQ(bonus->Label2->Caption(), "成功させる必要がある注文");
  EXPECT_EQ(bonus->Label3->Caption(), "項目クリック・・・獲得条件確認");
  EXPECT_EQ(bonus->Label4->Caption(), "所持商品券");
  EXPECT_EQ(bonus->Button1->Caption(), "出る");
  ASSERT_EQ(bonus->ListBox1->Count(), 10);
  EXPECT_EQ(Line(*bonus->ListBox1, 0), "刷本ホルダー 引換券");
  EXPECT_EQ(Line(*bonus->ListBox1, 3), "Ａ Ｉ チップ 引換券");
  EXPECT_EQ(Line(*bonus->ListBox1, 9), "高精度ｱｼﾞｬｽﾀｰ 購入券");
  ASSERT_EQ(bonus->ListBox2->Count(), 10);
  EXPECT_EQ(Line(*bonus->ListBox2, 0), " 1");
  EXPECT_EQ(Line(*bonus->ListBox2, 3), "済");
  EXPECT_EQ(Line(*bonus->ListBox2, 9), "済");
  EXPECT_TRUE(bonus->ListBox2->Font().Bold());
  EXPECT_EQ(bonus->ListBox3->Count(), 0);
  EXPECT_EQ(bonus->Panel1->Caption(), "");
  driver().Click(*bonus->Button1);
  EXPECT_FALSE(bonus->Visible());
}

TEST_F(AllowanceFormTest, ACouponShowsItsMemberOrders) {
  GameState.BestTimes[12] = 1620;
  bonus->Show();
  ClickLine(*bonus->ListBox2, 2);  // the status column picks the coupon too
  EXPECT_EQ(bonus->ListBox1->ItemIndex(), 2);
  EXPECT_EQ(bonus->ListBox2->ItemIndex(), 2);
  EXPECT_EQ(bonus->Panel1->Caption(), "運搬ロボット 引換券");
  ASSERT_EQ(bonus->ListBox3->Count(), 4);
  EXPECT_EQ(Line(*bonus->ListBox3, 0), "月刊ファッション通信");
  EXPECT_EQ(Line(*bonus->ListBox3, 3), "イレギュラーNo.1");
  Shot("allowance-members.png");

  // Showing again starts with nothing chosen.
  bonus->Hide();
  bonus->Show();
  EXPECT_EQ(bonus->ListBox1->ItemIndex(), -1);
  EXPECT_EQ(bonus->ListBox2->ItemIndex(), -1);
  EXPECT_EQ(bonus->ListBox3->Count(), 0);
  EXPECT_EQ(bonus->Panel1->Caption(), "");
}

TEST_F(AllowanceFormTest, AMemberOrderTakesTheBoardToItUnlessARegularOrderIsTaken) {
  Tchumon& b = Board();
  bonus->Show();
  ClickLine(*bonus->ListBox1, 9);
  ClickLine(*bonus->ListBox3, 2);  // order 52
  EXPECT_EQ(b.Page(), 6);
  EXPECT_EQ(b.SelectedOrder(), 52);

  // With a regular order taken the board must stay on it. The holder is closed first so that
  // Board() shows the form anew; the earlier reference b is not used after this point.
  ASSERT_EQ(book_->AcceptOrder(4, 0), 4);
  holder_->Close();
  Tchumon& locked = Board();
  bonus->Show();
  ClickLine(*bonus->ListBox1, 9);
  ClickLine(*bonus->ListBox3, 0);  // order 44: the board stays on the order taken
  EXPECT_EQ(locked.Page(), 1);
  EXPECT_EQ(locked.SelectedOrder(), 4);
}

TEST_F(AllowanceFormTest, CheckGroupsAwardsOneCouponAndShowsIt) {
  CountingShop shop;
  bonus->SetHooks(&shop);
  bonus->Show();
  EXPECT_EQ(bonus->CheckGroups(), "");
  EXPECT_EQ(shop.refreshed, 1);

  // This completes two groups at once. One call awards one coupon, the lower group first, so group
  // 7 still shows its number after the first call and the third call finds nothing left.
  for (int id : {16, 20, 22, 26, 31, 68}) GameState.OrderSuccesses[id] = 1;  // groups 4 and 7
  EXPECT_EQ(bonus->CheckGroups(), "Ａ Ｉ チップ 引換券");
  EXPECT_EQ(Line(*bonus->ListBox2, 3), "済");
  EXPECT_EQ(Line(*bonus->ListBox2, 6), " 7");
  EXPECT_EQ(bonus->CheckGroups(), "貼綴丁合機 引換券");
  EXPECT_EQ(Line(*bonus->ListBox2, 6), "済");
  EXPECT_EQ(bonus->CheckGroups(), "");
  // One refresh from the call before the successes and three from the calls after them.
  EXPECT_EQ(shop.refreshed, 4);
  EXPECT_EQ(GameState.AllowanceCoupons[4], 1);
  EXPECT_EQ(GameState.AllowanceCoupons[7], 1);
}

TEST_F(AllowanceFormTest, MembersAreDrawnByTheirState) {
  GameState.BestTimes[25] = 1500;
  GameState.BestTimes[74] = 1610;
  using Look = Tbonus::MemberLook;
  // LookOf needs no open form: it reads the best times in the game state, where a recorded time
  // makes a member done.
  EXPECT_EQ(Tbonus::LookOf(25), (Look{ui::clSilver, false}));  // done
  EXPECT_EQ(Tbonus::LookOf(74), (Look{ui::clSilver, false}));
  EXPECT_EQ(Tbonus::LookOf(35), (Look{ui::clBlack, false}));
  EXPECT_EQ(Tbonus::LookOf(61), (Look{ui::clNavy, true}));
  EXPECT_EQ(Tbonus::LookOf(78), (Look{ui::clNavy, true}));
  EXPECT_EQ(Tbonus::LookOf(79), (Look{ui::clMaroon, true}));
  bonus->Show();
  ClickLine(*bonus->ListBox1, 7);  // group 8: 25, 35, 39, 42, 74, 79
  bonus->ListBox3->SetItemIndex(2);
  Shot("allowance-drawing.png");
}

TEST_F(AllowanceFormTest, TheBoardMarksMembersNeverCompleted) {
  Tchumon& b = Board();
  EXPECT_EQ(Line(*b.ListBox8, 2), "$2");
  // The mark goes by the success count, while the look of a coupon's member goes by its best time.
  // Row 2 is order 3, and the book has to be refreshed before the board shows the change; row 4
  // keeps its mark.
  GameState.OrderSuccesses[3] = 1;
  book_->RefreshCurrentOrder();
  EXPECT_EQ(Line(*b.ListBox8, 2), "");
  EXPECT_EQ(Line(*b.ListBox8, 4), "$2");
}

}  // namespace
}  // namespace board_test
