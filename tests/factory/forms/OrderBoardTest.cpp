// The order board: its columns and pages, the target bar, the lock, the irregular and walk-in
// details, the replace questions and refusals, and its holder.
#include <gtest/gtest.h>

#include <string>

#include "BoardTest.h"
#include "core/SettingsRecord.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/ScrollBar.h"

namespace board_test {
namespace {

using OrderBoardTest = BoardTest;

TEST_F(OrderBoardTest, ShowsTheFirstPageWithNoOrderTaken) {
  // The stored position is set before Board() opens the window, which takes its place from it.
  Settings.Windows[kWinOrderBoard] = {440, 16};
  Tchumon& b = Board();
  EXPECT_EQ(b.Caption(), "通常注文");
  EXPECT_EQ(b.GetBorderStyle(), ui::BorderStyle::Dialog);
  EXPECT_EQ(b.Left(), 440);
  EXPECT_EQ(b.Top(), 16);
  EXPECT_EQ(b.Label1->Caption(), "成功  記録   綴方 折数           本の種類        注文数 工賃（万）");
  EXPECT_EQ(b.Label3->Caption(), "厚さ       くせ   Ｐset");
  EXPECT_EQ(b.Label4->Caption(), "製本機平均回転速度");
  EXPECT_EQ(b.GroupBox1->Caption(), "詳細");
  EXPECT_EQ(b.GroupBox2->Caption(), "目標タイム");
  EXPECT_EQ(b.Button1->Caption(), "決定");
  EXPECT_EQ(b.Button2->Caption(), "キャンセル");
  EXPECT_EQ(b.Button3->Caption(), "特別手当");
  EXPECT_EQ(b.Panel1->Caption(), "1");
  EXPECT_EQ(b.Page(), 1);
  EXPECT_EQ(b.UpDown1->Position(), 10);
  for (ui::ListBox* column : {b.ListBox1, b.ListBox2, b.ListBox3, b.ListBox4, b.ListBox5, b.ListBox6, b.ListBox7,
                              b.ListBox8})
    EXPECT_EQ(column->Count(), 10);
  // Order 2: 商店街お買物ガイド, 中綴, 2 signatures, 1 lot, 5 (10000 yen), allowance group 1.
  EXPECT_EQ(Line(*b.ListBox6, 1), "商店街お買物ガイド");
  EXPECT_EQ(Line(*b.ListBox3, 1), "1");
  EXPECT_EQ(Line(*b.ListBox7, 1), " ---");
  EXPECT_EQ(Line(*b.ListBox2, 1), "中綴");
  EXPECT_EQ(Line(*b.ListBox4, 1), " 2");
  EXPECT_EQ(Line(*b.ListBox5, 1), "  5");
  EXPECT_EQ(Line(*b.ListBox1, 1), "0");
  EXPECT_EQ(Line(*b.ListBox8, 1), "$1");
  EXPECT_EQ(Line(*b.ListBox8, 0), "");
  EXPECT_EQ(b.ListBox1->Font().Color(), ui::clFuchsia);
  EXPECT_EQ(b.ListBox7->Font().Color(), ui::clBlue);
  EXPECT_EQ(b.ListBox6->Font().Color(), ui::clBlack);
  EXPECT_EQ(b.ListBox8->Font().Color(), ui::clGreen);
  EXPECT_FALSE(b.Locked());
  EXPECT_FALSE(b.Panel7->Visible());
  EXPECT_EQ(b.ScrollBar1->Min(), 1);
  // Sixteen positions, half an hour apart: 1 is 9:30 and 16 is 9:30 plus 15 * 30 minutes, 17:00.
  EXPECT_EQ(b.ScrollBar1->Max(), 16);
  EXPECT_EQ(b.ScrollBar1->Position(), 16);
  EXPECT_EQ(b.Panel5->Caption(), "17：00");
  EXPECT_EQ(b.LabelKT->Caption(), "");
  EXPECT_EQ(b.SelectedRow(), -1);
  Shot("order-board.png");
}

TEST_F(OrderBoardTest, PagesRunFromOneToSixWithTheirRecords) {
  // Times are stored as hours * 100 + minutes, so 1530 appears as 15:30. The arrays are indexed by
  // order number, and order 55 is row 4 of page 6, which begins with order 51.
  GameState.BestTimes[55] = 1530;
  GameState.OrderSuccesses[55] = 12;
  GameState.OrderSuccesses[56] = 1;
  Tchumon& b = Board();
  for (int i = 0; i < 7; ++i) NextPage();  // two presses beyond the last page change nothing
  EXPECT_EQ(b.Page(), 6);
  EXPECT_EQ(b.Panel1->Caption(), "6");
  EXPECT_EQ(Line(*b.ListBox6, 0), "百人一首全釈");
  EXPECT_EQ(Line(*b.ListBox6, 9), "大百科事典");
  EXPECT_EQ(Line(*b.ListBox8, 9), "$10");
  EXPECT_EQ(Line(*b.ListBox7, 4), "15：30");
  // Twelve successes do not appear as a number; the column shows a star instead.
  EXPECT_EQ(Line(*b.ListBox1, 4), "*");
  EXPECT_EQ(Line(*b.ListBox8, 5), "");  // order 56 of group 10 has succeeded
  Shot("order-board-page6.png");
  PreviousPage();
  EXPECT_EQ(b.Page(), 5);
  EXPECT_EQ(Line(*b.ListBox6, 0), "医学用語辞典");
}

TEST_F(OrderBoardTest, TheTargetBarRunsFromNineThirtyToFiveAndARowResetsIt) {
  Tchumon& b = Board();
  ClickLine(*b.ListBox3, 4);  // order 5, picked in its lots column
  // The picked row is carried over to the other columns, so a click in any one of them is meant to
  // choose the whole order.
  EXPECT_EQ(b.SelectedOrder(), 5);
  for (ui::ListBox* column : {b.ListBox1, b.ListBox2, b.ListBox4, b.ListBox6, b.ListBox7, b.ListBox8})
    EXPECT_EQ(column->ItemIndex(), 4);
  const Tjb_chu& order = *book_->Order(5);
  EXPECT_EQ(b.MemoAT->Lines().Count(), 3);
  EXPECT_EQ(b.MemoAT->Lines()[0], "４－薄い");
  EXPECT_EQ(b.MemoKS->Lines()[2], "良い");
  EXPECT_EQ(b.MemoPS->Lines()[1], std::to_string(order.PalletsToSet(2)));
  EXPECT_EQ(b.LabelKT->Caption(), order.RateText(17, 0, 8, 0));

  b.ScrollBar1->ScrollTo(1);
  EXPECT_EQ(b.Panel5->Caption(), "9：30");
  EXPECT_EQ(book_->TargetHour, 9);
  EXPECT_EQ(book_->TargetMinute, 30);
  EXPECT_EQ(b.LabelKT->Caption(), order.RateText(9, 30, 8, 0));
  b.ScrollBar1->Scroll(ui::ScrollCode::LineUp);  // nothing before 9:30
  EXPECT_EQ(b.ScrollBar1->Position(), 1);
  b.ScrollBar1->Scroll(ui::ScrollCode::LineDown);
  EXPECT_EQ(b.Panel5->Caption(), "10：00");
  b.ScrollBar1->ScrollTo(16);
  EXPECT_EQ(b.Panel5->Caption(), "17：00");
  EXPECT_EQ(book_->TargetHour, 17);

  // Position 7 is 9:30 plus 6 * 30 minutes, 12:30. The target is moved away from 17:00 first, so
  // that the reset by the next row can be seen.
  b.ScrollBar1->ScrollTo(7);
  EXPECT_EQ(b.Panel5->Caption(), "12：30");
  ClickLine(*b.ListBox6, 0);
  EXPECT_EQ(b.ScrollBar1->Position(), 16);
  EXPECT_EQ(b.Panel5->Caption(), "17：00");
  EXPECT_EQ(book_->TargetHour, 17);
  EXPECT_EQ(book_->TargetMinute, 0);
}

TEST_F(OrderBoardTest, TakingAnOrderLocksTheBoardUntilCancelled) {
  Tchumon& b = Board();
  ClickLine(*b.ListBox6, 2);  // order 3
  // Position 12 is 9:30 plus 11 * 30 minutes, 15:00.
  b.ScrollBar1->ScrollTo(12);
  driver().Click(*b.Button1);
  EXPECT_TRUE(driver().Boxes().empty());
  EXPECT_EQ(GameState.CurrentOrder, 3);
  EXPECT_EQ(GameState.HolderPrize, 0);
  EXPECT_EQ(GameState.FoldMachine[2], 2);
  EXPECT_EQ(GameState.FoldMachine[3], 0);
  // The target the player chose stays the target of the day.
  EXPECT_EQ(book_->TargetHour, 15);
  EXPECT_EQ(book_->TargetMinute, 0);
  EXPECT_EQ(b.Panel5->Caption(), "15：00");
  EXPECT_TRUE(b.Locked());
  EXPECT_FALSE(b.Panel4->Enabled());
  EXPECT_FALSE(b.UpDown1->Enabled());
  // The lock covers the columns and the paging but not the bar, so the target can still be moved
  // after an order is taken.
  EXPECT_TRUE(b.ScrollBar1->IsEffectivelyEnabled());
  for (ui::ListBox* column : {b.ListBox1, b.ListBox2, b.ListBox3, b.ListBox4, b.ListBox5, b.ListBox6, b.ListBox7})
    EXPECT_EQ(column->Font().Color(), ui::clGray);
  // The allowance column is left out of the greying and keeps its green.
  EXPECT_EQ(b.ListBox8->Font().Color(), ui::clGreen);
  EXPECT_EQ(b.Panel3->Caption(), "小学校の学級文集");
  EXPECT_EQ(b.Panel3->Font().Color(), ui::clBlack);

  // Opened again, the board shows the order on its page, locked.
  holder_->Close();
  // The order is written straight into the state, so the book must be told through
  // ShowCurrentOrder before the board opens. Order 13 is row 2 of page 2: 10 + 2 + 1.
  GameState.CurrentOrder = 13;
  book_->ShowCurrentOrder();
  Tchumon& again = Board();
  EXPECT_EQ(again.Page(), 2);
  EXPECT_EQ(again.SelectedRow(), 2);
  EXPECT_TRUE(again.Locked());
  EXPECT_EQ(again.Panel3->Caption(), "自動車整備マニュアル");
  EXPECT_EQ(again.MemoAT->Lines().Count(), 4);  // the order's signatures
  EXPECT_FALSE(again.Panel7->Visible());
  Shot("order-board-locked.png");

  driver().Click(*again.Button2);
  EXPECT_EQ(GameState.CurrentOrder, 0);
  // Cancelling clears both the number in the state and the book's pointer to the order.
  EXPECT_EQ(book_->Current(), nullptr);
  EXPECT_FALSE(again.Locked());
  EXPECT_TRUE(again.Panel4->Enabled());
  EXPECT_TRUE(again.UpDown1->Enabled());
  EXPECT_EQ(again.ListBox1->Font().Color(), ui::clFuchsia);
  EXPECT_EQ(again.ListBox7->Font().Color(), ui::clBlue);
  EXPECT_EQ(again.ListBox2->Font().Color(), ui::clBlack);
  EXPECT_EQ(again.Panel3->Caption(), "");
  // キャンセル with nothing taken does nothing.
  driver().Click(*again.Button2);
  EXPECT_EQ(GameState.CurrentOrder, 0);
}

TEST_F(OrderBoardTest, RefusalsChangeNothing) {
  struct Case {
    int page, row;
    const char* box;
  };
  // A row stands for order (page - 1) * 10 + row + 1, so page 2, row 5 is order 16. The cases must
  // be sorted by page, because the loop only turns forwards.
  const Case cases[] = {
      {2, 5, "折数分の丁合機がありません"},     // order 16: five signatures, three gathering machines
      {3, 0, "この綴じ方の製本機はありません"},  // order 21: 貼綴
  };
  Tchumon& b = Board();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    while (b.Page() < c.page) NextPage();
    ClickLine(*b.ListBox6, c.row);
    // The boxes of the case before are dropped, so that exactly one is expected each time.
    driver().ClearBoxes();
    driver().Answer(ui::mrOk);
    driver().Click(*b.Button1);
    ASSERT_EQ(driver().Boxes().size(), 1u);
    EXPECT_EQ(driver().Boxes()[0].text, c.box);
    EXPECT_EQ(driver().Boxes()[0].type, ui::MsgType::Information);
    EXPECT_EQ(GameState.CurrentOrder, 0);
    EXPECT_FALSE(b.Locked());
  }
  // Nothing picked: 決定 does nothing.
  NextPage();
  // Turning the page has dropped the row picked in the last case, which is why the button finds
  // nothing to take.
  driver().ClearBoxes();
  driver().Click(*b.Button1);
  EXPECT_TRUE(driver().Boxes().empty());
}

TEST_F(OrderBoardTest, AnIrregularOrAWalkInOrderIsReplacedOnlyAfterTheQuestion) {
  struct Case {
    int current;
    const char* question;
  };
  const Case cases[] = {
      {61, "イレギュラー注文を受けています。\nキャンセルしてこの注文に替えますか？"},
      {90, "飛入注文を受けています。\nキャンセルしてこの注文に替えますか？"},
  };
  // Entry 4 belongs to order 90; its third and fourth values are the hour and minute of the
  // deadline, here 11:00.
  GameState.EventOrders[4] = {9, 1, 11, 0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    // AcceptOrder returns the number of the order now taken, so a refusal would stop the test
    // here.
    ASSERT_EQ(book_->AcceptOrder(c.current, 0), c.current);
    holder_->Close();
    Tchumon& b = Board();
    // Unlike an order of the board's own pages, these leave it unlocked, which is what allows a
    // row to be picked and the question to come up.
    EXPECT_FALSE(b.Locked());
    ClickLine(*b.ListBox6, 0);
    driver().ClearBoxes();
    // No is tried first, and must leave the order and the board as they were; yes then takes order
    // 1 and locks the board.
    driver().Answer(ui::mrNo);
    driver().Click(*b.Button1);
    ASSERT_EQ(driver().Boxes().size(), 1u);
    EXPECT_EQ(driver().Boxes()[0].text, c.question);
    EXPECT_EQ(driver().Boxes()[0].buttons, ui::MsgButtons::YesNo);
    EXPECT_EQ(GameState.CurrentOrder, c.current);
    EXPECT_FALSE(b.Locked());
    driver().Answer(ui::mrYes);
    driver().Click(*b.Button1);
    EXPECT_EQ(GameState.CurrentOrder, 1);
    EXPECT_TRUE(b.Locked());
    // Cancels order 1, so that the next case can accept its order with none taken.
    driver().Click(*b.Button2);
  }
}

TEST_F(OrderBoardTest, AnIrregularOrderShowsItsDetailsAndMark) {
  // The order has five signatures, more than the three gathering machines of a new game could
  // take.
  GameState.Machines[1].Gatherers = 8;
  ASSERT_EQ(book_->AcceptOrder(65, 0), 65);
  Tchumon& b = Board();
  EXPECT_FALSE(b.Locked());
  EXPECT_TRUE(b.Panel7->Visible());
  // The number on the mark is the order number less 60: 65 gives 5, and 83 further down gives 23.
  EXPECT_EQ(b.Panel7->Caption(), "IR No.5");
  EXPECT_EQ(b.Panel3->Caption(), "[IR] 家庭の防災マニュアル");
  EXPECT_EQ(b.Panel3->Font().Color(), ui::clNavy);
  EXPECT_EQ(b.SelectedRow(), -1);
  EXPECT_EQ(b.MemoAT->Lines().Count(), 5);
  EXPECT_EQ(b.LabelKT->Caption(), book_->Order(65)->RateText(17, 0, 8, 0));
  Shot("order-board-irregular.png");

  // A row picked hides the mark; another page brings the current order's details back.
  ClickLine(*b.ListBox6, 3);
  EXPECT_FALSE(b.Panel7->Visible());
  EXPECT_EQ(b.Panel3->Caption(), "");
  NextPage();
  EXPECT_TRUE(b.Panel7->Visible());
  EXPECT_EQ(b.Panel3->Caption(), "[IR] 家庭の防災マニュアル");
  EXPECT_EQ(b.MemoAT->Lines().Count(), 5);

  holder_->Close();
  // Written straight into the state and so not subject to the checks that accepting an order
  // makes.
  GameState.CurrentOrder = 83;
  book_->ShowCurrentOrder();
  EXPECT_EQ(Board().Panel7->Caption(), "IR No.23");
  EXPECT_EQ(Board().Panel3->Font().Color(), ui::clMaroon);
}

TEST_F(OrderBoardTest, OpeningTheBoardKeepsAWalkInDeadlineAsTheTarget) {
  struct Case {
    std::uint8_t hour, minute;
    int bar;
    const char* shown;
  };
  // The bar takes the half hour at or before the deadline, so 14:10 stands at position 10, which
  // is 14:00. Deadlines before 9:30 rest on position 1. The target itself keeps the exact time.
  const Case cases[] = {{14, 10, 10, "14：10"}, {9, 0, 1, "9：00"}, {8, 40, 1, "8：40"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // Each case needs a newly opened board, since it is the opening that must not overwrite the
    // deadline.
    holder_->Close();
    GameState.EventOrders[4] = {11, 2, c.hour, c.minute, 0};
    GameState.CurrentOrder = 90;
    book_->ShowCurrentOrder();
    Tchumon& b = Board();
    EXPECT_EQ(b.ScrollBar1->Position(), c.bar);
    EXPECT_EQ(book_->TargetHour, c.hour);
    EXPECT_EQ(book_->TargetMinute, c.minute);
    EXPECT_EQ(b.Panel5->Caption(), c.shown);
    EXPECT_EQ(b.Panel7->Caption(), "飛入注文");
    EXPECT_EQ(b.Panel3->Caption(), "[EX] 自費出版の句集");
    EXPECT_EQ(b.Panel3->Font().Color(), ui::clGreen);
    EXPECT_EQ(b.LabelKT->Caption(), book_->Order(90)->RateText(c.hour, c.minute, 8, 0));
  }
  // The target moves once the player moves the bar.
  Board().ScrollBar1->Scroll(ui::ScrollCode::LineDown);
  // The last case left the bar at 1 with a target of 8:40; one line down is position 2, and the
  // target now follows the bar to 10:00.
  EXPECT_EQ(book_->TargetHour, 10);
  EXPECT_EQ(book_->TargetMinute, 0);
}

TEST_F(OrderBoardTest, AWalkInOrderWithNothingToBindShowsNoPace) {
  GameState.CurrentOrder = 95;  // not brought today: no lots
  book_->ShowCurrentOrder();
  Tchumon& b = Board();
  EXPECT_EQ(b.Panel7->Caption(), "飛入注文");
  EXPECT_EQ(b.LabelKT->Caption(), "");
  // Moving the bar works the pace out anew, and it must stay blank here too.
  b.ScrollBar1->ScrollTo(8);
  EXPECT_EQ(b.LabelKT->Caption(), "");
}

TEST_F(OrderBoardTest, TheHolderShowsClosesAndSendsTheBoardToAnOrder) {
  Tchumon& b = Board();
  // The board's own close is refused.
  b.Close();
  EXPECT_TRUE(b.Visible());
  // The window belongs to its holder, and only the holder's Close lets go of it.
  EXPECT_EQ(holder_->Form(), &b);

  holder_->Refresh(47);
  // Order 47 is on page 5, which runs from 41 to 50.
  EXPECT_EQ(b.Page(), 5);
  EXPECT_EQ(b.SelectedOrder(), 47);
  EXPECT_EQ(b.MemoAT->Lines().Count(), 5);
  // Orders above 60 have no row on the six pages; with none of them taken, the details are emptied
  // as well.
  holder_->Refresh(70);
  EXPECT_EQ(b.SelectedRow(), -1);
  EXPECT_EQ(b.MemoAT->Lines().Count(), 0);
  EXPECT_EQ(b.LabelKT->Caption(), "");

  // With 0 the call only notes in the settings whether the board is open, as the 1 here and the 0
  // after closing show; with 1 it opens the board.
  holder_->ShowOrQuery(0);
  EXPECT_EQ(Settings.WindowOpen(kOpenOrderBoard), 1);
  // The window is moved first, so that the position stored by Close differs from the one it opened
  // with.
  b.SetLeft(123);
  b.SetTop(45);
  bonus->Show();
  // Closing also hides the allowance window. From here on the test goes through holder_->Form(),
  // because the holder has let go of the board that b refers to.
  holder_->Close();
  EXPECT_EQ(holder_->Form(), nullptr);
  EXPECT_FALSE(bonus->Visible());
  EXPECT_EQ(Settings.Windows[kWinOrderBoard].Left, 123);
  EXPECT_EQ(Settings.Windows[kWinOrderBoard].Top, 45);
  holder_->ShowOrQuery(0);
  EXPECT_EQ(Settings.WindowOpen(kOpenOrderBoard), 0);
  holder_->Refresh(5);  // closed: nothing
  holder_->ShowOrQuery(1);
  ASSERT_NE(holder_->Form(), nullptr);
  EXPECT_EQ(holder_->Form()->Left(), 123);

  // A game loaded with an order: the book shows it and the open board follows.
  GameState.CurrentOrder = 25;
  // The board is already open here, so the book has to pass the change on to it: order 25 turns it
  // to page 3 and locks it.
  book_->RefreshCurrentOrder();
  EXPECT_EQ(holder_->Form()->Page(), 3);
  EXPECT_TRUE(holder_->Form()->Locked());
}

}  // namespace
}  // namespace board_test
