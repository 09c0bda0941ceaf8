// The order book: accepting orders against the machines, what an accepted order writes into
// the game state and tells the office, the current order shown and cleared, walk-in orders,
// the board's texts, and the special allowances.
#include "factory/OrderBook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreTest.h"
#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/Random.h"
#include "factory/Allowances.h"
#include "mkdata/DataKit.h"

namespace fs = std::filesystem;

namespace {

// Every call the book makes to the office, in order.
class RecordingHooks : public OrderBookHooks, public OrderBoardLink {
 public:
  void NotifyOrderAccepted(int id) override { calls.push_back("notify " + std::to_string(id)); }
  void DropKeptPrograms() override { calls.push_back("drop programs"); }
  void ResetFactoryView() override { calls.push_back("reset view"); }
  // Keeps the panels of the latest call only, so a test that compares them checks the last order
  // shown, while the list still counts the call itself.
  void ShowOrderPanels(const OrderPanels& p) override {
    panels = p;
    calls.push_back("panels");
  }
  void ClearOrderPanels() override { calls.push_back("clear panels"); }
  void ShowMachineOrder() override { calls.push_back("machine order"); }
  void ClearMachineOrder() override { calls.push_back("clear machine order"); }
  void RemountHolders() override { calls.push_back("remount"); }
  void RefreshIrregularOffice() override { calls.push_back("irregular office"); }
  void RefreshIfShown() override { calls.push_back("board"); }

  // One list serves both interfaces, so the relative order of office calls and board refreshes can
  // be compared. Tests clear it after their preparation to see just the step under test.
  std::vector<std::string> calls;
  OrderPanels panels;
};

// Each test gets a freshly written data folder and a book built from it. The book holds pointers
// to the recorder, and since members are destroyed in reverse order, declaring the recorder first
// keeps it alive until the book is gone.
class OrderBookTest : public core_test::CoreTest {
 protected:
  void SetUp() override {
    mkdata::Errors errors;
    ASSERT_TRUE(mkdata::WriteKit(fs::path(KORVAT_SOURCE_DIR) / "data-src", Data(), errors));
    // This loader answers false on success, hence the inverted check. The table has to be in place
    // before the book is constructed, because the constructor already reads the catalogue.
    ASSERT_FALSE(LoadDataTable(DataCatalogue));
    book_ = std::make_unique<Tall_chu>();
    ASSERT_TRUE(book_->Loaded());
    book_->SetHooks(&hooks_);
    book_->SetBoard(&hooks_);
  }

  // Sets the gathering machines of one binding and leaves the other bindings as they are. Kind 1
  // is 中綴, 2 is 貼綴 and 3 is 糸綴; a count of zero is treated as having no machine for that binding.
  static void Machines(int kind, int gatherers) { GameState.Machines[kind].Gatherers = static_cast<std::uint8_t>(gatherers); }
  // A raw copy of the whole state, so that comparing two copies reveals a change in a field the
  // test does not name.
  static std::vector<std::uint8_t> Bytes() {
    std::vector<std::uint8_t> b(sizeof GameState);
    std::memcpy(b.data(), &GameState, sizeof GameState);
    return b;
  }

  RecordingHooks hooks_;
  std::unique_ptr<Tall_chu> book_;
};

// Order numbers start at 1 and end at 102, and the numbers just outside give null. Walk-in lookup
// also gives null for a regular number: 86 is the last order before the walk-ins begin at 87.
TEST_F(OrderBookTest, BuildsTheOrdersOfTheCatalogue) {
  EXPECT_EQ(book_->Order(1)->Title, "町内会だより");
  EXPECT_EQ(book_->Order(86)->Title, "超百科事典");
  EXPECT_EQ(book_->Order(86)->DeadlineHour(), 17);
  EXPECT_NE(book_->WalkIn(87), nullptr);
  EXPECT_EQ(book_->WalkIn(86), nullptr);
  EXPECT_EQ(book_->Order(0), nullptr);
  EXPECT_EQ(book_->Order(103), nullptr);
  EXPECT_EQ(book_->TargetHour, 17);
  EXPECT_EQ(book_->TargetMinute, 0);
  EXPECT_EQ(book_->Current(), nullptr);
}

TEST_F(OrderBookTest, AFailedLoadLeavesTheBookEmpty) {
  // The fixture's own book has already loaded by now, so removing the file affects only the second
  // book constructed below.
  fs::remove(Data() / "chumon");
  Tall_chu book;
  EXPECT_FALSE(book.Loaded());
  EXPECT_EQ(book.Order(1), nullptr);
  EXPECT_EQ(DataError, 1);
  EXPECT_EQ(book.AcceptOrder(1, 0), kAcceptNoOrder);
  EXPECT_EQ(book.PickEventOrder(false, false), 0);
  EXPECT_EQ(GameState.CurrentOrder, 0);
}

// Each kind of order with enough and with too few machines. The sample's orders:
// 5 中綴 3 signatures, 21 貼綴 3, 61 irregular 中綴 2, 86 the final 糸綴 8, 90 walk-in 中綴 3.
TEST_F(OrderBookTest, AcceptsOnlyWithTheMachinesOfTheBinding) {
  struct Case {
    int id;
    int kind, gatherers;
    std::uint8_t adjuster;
    std::uint16_t code;
    // The code alone cannot tell the outcome: order 86 answers kAcceptFinalOrder both when it is
    // refused for lack of the adjuster and when it is accepted with it. Other accepted orders
    // answer their own number.
    bool accepted;
  };
  const Case cases[] = {
      {5, 1, 3, 0, 5, true},
      {5, 1, 2, 0, kAcceptFewGatherers, false},
      {5, 1, 0, 0, kAcceptNoBinder, false},
      {21, 2, 0, 0, kAcceptNoBinder, false},
      {21, 2, 3, 0, 21, true},
      {61, 1, 2, 0, 61, true},
      {61, 1, 1, 0, kAcceptFewGatherers, false},
      {86, 3, 8, 0, kAcceptFinalOrder, false},
      {86, 3, 8, 1, kAcceptFinalOrder, true},
      {86, 3, 7, 1, kAcceptFewGatherers, false},
      {86, 3, 0, 1, kAcceptNoBinder, false},
      {90, 1, 3, 0, 90, true},
      {90, 1, 2, 0, kAcceptFewGatherers, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("order " + std::to_string(c.id) + " with " + std::to_string(c.gatherers) + " gathering machines");
    GameState = TGameState{};
    // A current order is set beforehand so that a refusal which cleared or replaced it would show
    // in the byte comparison.
    GameState.CurrentOrder = 1;
    GameState.PrecisionAdjuster = c.adjuster;
    Machines(c.kind, c.gatherers);
    hooks_.calls.clear();
    const auto before = Bytes();
    EXPECT_EQ(book_->AcceptOrder(c.id, 0), c.code);
    if (c.accepted) {
      EXPECT_EQ(GameState.CurrentOrder, c.id);
      EXPECT_EQ(book_->Current(), book_->Order(c.id));
    } else {
      EXPECT_EQ(Bytes(), before);  // a refusal changes nothing
      EXPECT_TRUE(hooks_.calls.empty());
    }
  }
}

TEST_F(OrderBookTest, AnAcceptedOrderIsWrittenIntoTheGameStateAndTold) {
  Machines(1, 8);
  // Filling the entries with 7 makes leftovers visible. Order 61 has two signatures, so entries 1
  // and 2 become 1 and 2, and entries 3 to 8 must be zeroed even though eight machines are owned.
  for (int i = 1; i <= 8; ++i) GameState.FoldMachine[i] = 7;
  EXPECT_EQ(book_->AcceptOrder(61, 1), 61);
  EXPECT_EQ(GameState.CurrentOrder, 61);
  EXPECT_EQ(GameState.HolderPrize, 1);
  EXPECT_EQ(GameState.FoldMachine[1], 1);
  EXPECT_EQ(GameState.FoldMachine[2], 2);
  for (int i = 3; i <= 8; ++i) EXPECT_EQ(GameState.FoldMachine[i], 0) << i;
  // The comparison fixes the sequence as well as the set of calls. Accepting does not refresh the
  // board, so no "board" entry appears.
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"notify 61", "drop programs", "reset view", "panels",
                                                    "machine order", "irregular office", "remount"}));
  // The panels hold colour, title, signatures, lots and payment. With the holder prize set, the
  // payment reads ホルダー instead of a fee.
  EXPECT_EQ(hooks_.panels, (OrderPanels{ui::clNavy, "商店会の福引き冊子", "2", "2", "ホルダー"}));
  EXPECT_EQ(book_->OrderColour(), ui::clNavy);

  // The board passes no holder prize: the fee shows, and the prize of the order before is gone.
  EXPECT_EQ(book_->AcceptOrder(12, 0), 12);
  EXPECT_EQ(GameState.HolderPrize, 0);
  EXPECT_EQ(hooks_.panels, (OrderPanels{ui::clBlack, "月刊ファッション通信", "3", "3", "14万円"}));
}

TEST_F(OrderBookTest, AWalkInOrderSetsTheTargetToItsDeadlineOfTheDay) {
  Machines(1, 3);
  book_->TargetHour = 10;
  book_->TargetMinute = 30;
  // Walk-in slots count from 1 after order 86, so order 90 uses slot 90 - 86 = 4. The slot carries
  // fee 11, 2 lots and the deadline 14:10, which replaces the 10:30 set above.
  GameState.EventOrders[4] = {11, 2, 14, 10, 0};  // order 90
  EXPECT_EQ(book_->AcceptOrder(90, 0), 90);
  EXPECT_EQ(book_->TargetHour, 14);
  EXPECT_EQ(book_->TargetMinute, 10);
  EXPECT_EQ(hooks_.panels, (OrderPanels{ui::clGreen, "自費出版の句集", "3", "2", "11万円"}));
}

TEST_F(OrderBookTest, ClearingAndRefreshingTheCurrentOrder) {
  Machines(1, 3);
  book_->AcceptOrder(3, 0);
  hooks_.calls.clear();
  book_->ClearCurrentOrder();
  EXPECT_EQ(GameState.CurrentOrder, 0);
  EXPECT_EQ(book_->Current(), nullptr);
  EXPECT_EQ(book_->OrderColour(), ui::clBlack);
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"clear panels", "clear machine order"}));

  // A loaded game names its order: shown, the kept programs dropped, the board shown anew.
  GameState.CurrentOrder = 80;
  hooks_.calls.clear();
  // Unlike accepting, a refresh neither notifies the office nor resets the factory view nor
  // remounts the holders; the order was already taken before the game was saved.
  book_->RefreshCurrentOrder();
  EXPECT_EQ(book_->Current(), book_->Order(80));
  EXPECT_EQ(book_->OrderColour(), ui::clMaroon);
  EXPECT_EQ(hooks_.calls,
            (std::vector<std::string>{"panels", "machine order", "irregular office", "drop programs", "board"}));

  GameState.CurrentOrder = 0;
  hooks_.calls.clear();
  // With no order in the state the refresh takes the clearing path, yet still drops the programs
  // and refreshes the board, which ClearCurrentOrder does not do by itself.
  book_->RefreshCurrentOrder();
  EXPECT_EQ(book_->Current(), nullptr);
  EXPECT_EQ(hooks_.calls, (std::vector<std::string>{"clear panels", "clear machine order", "drop programs", "board"}));
}

TEST(OrderColour, ByRange) {
  // The pairs stand on both sides of each boundary: up to 60 black, 61 to 78 navy, 79 to 86
  // maroon, and from 87 green.
  const std::pair<int, ui::TColor> cases[] = {{1, ui::clBlack},  {60, ui::clBlack},   {61, ui::clNavy},
                                              {78, ui::clNavy},  {79, ui::clMaroon},  {86, ui::clMaroon},
                                              {87, ui::clGreen}, {102, ui::clGreen}};
  for (auto [id, colour] : cases) EXPECT_EQ(OrderColourOf(id), colour) << id;
}

TEST(OrderTimes, FormatTimeAndTheTargetBar) {
  // The time is packed as hour times 100 plus minute, so 905 means 9:05. A one-digit hour is
  // padded with a space to keep columns aligned, whereas TargetText further down adds no padding.
  EXPECT_EQ(FormatTime(930), " 9：30");
  EXPECT_EQ(FormatTime(905), " 9：05");
  EXPECT_EQ(FormatTime(1005), "10：05");
  EXPECT_EQ(FormatTime(1700), "17：00");

  EXPECT_EQ(TargetOfBar(1), (TargetTime{9, 30}));
  EXPECT_EQ(TargetOfBar(2), (TargetTime{10, 0}));
  EXPECT_EQ(TargetOfBar(9), (TargetTime{13, 30}));
  EXPECT_EQ(TargetOfBar(16), (TargetTime{17, 0}));
  // Going from place to time and back must return the same place for the whole bar, otherwise the
  // marker would move when a target is redisplayed.
  for (int p = 1; p <= 16; ++p) EXPECT_EQ(BarOfTarget(TargetOfBar(p).hour, TargetOfBar(p).minute), p) << p;
  // Targets the bar cannot show stand at the nearest place of the bar, never outside it.
  EXPECT_EQ(BarOfTarget(14, 10), 10);
  // The bar starts at 9:30 and ends at 17:00, so earlier times fall to place 1 and later ones to
  // 16. A time in between, such as 14:10 above, takes place 10 (14:00) because 14:30 is further
  // away.
  EXPECT_EQ(BarOfTarget(9, 0), 1);
  EXPECT_EQ(BarOfTarget(8, 40), 1);
  EXPECT_EQ(BarOfTarget(0, 0), 1);
  EXPECT_EQ(BarOfTarget(18, 0), 16);
  EXPECT_EQ(TargetText(9, 5), "9：05");
  EXPECT_EQ(TargetText(14, 10), "14：10");
}

TEST_F(OrderBookTest, FoldDetailsOfAnOrder) {
  // Order 9: 3 signatures of thickness 4, curls 1, 1, 2, 2 lots.
  const FoldDetails d = book_->FillFoldDetails(9);
  EXPECT_EQ(d.thickness, (std::vector<std::string>{"４－薄い", "４－薄い", "４－薄い"}));
  EXPECT_EQ(d.curl, (std::vector<std::string>{"良い", "良い", "普通"}));
  const Tjb_chu& order = *book_->Order(9);
  // The pallet texts are indexed from 0 but PalletsToSet counts signatures from 1, so index 2
  // belongs to signature 3.
  EXPECT_EQ(d.pallets[2], std::to_string(order.PalletsToSet(3)));
  EXPECT_EQ(d.pace, order.RateText(17, 0, 8, 0));
  EXPECT_EQ(ThicknessText(1), "１－厚い");
  EXPECT_EQ(ThicknessText(3), "３－標準");
  EXPECT_EQ(ThicknessText(5), "５－薄い");
  EXPECT_EQ(CurlText(3), "悪い");
}

TEST_F(OrderBookTest, AWalkInOrderWithNoLotsShowsNoPace) {
  // A walk-in order has no lots until it is scheduled. The pace must then stay blank, since there
  // are no bundles to divide the time among, while the pallet counts still read 0.
  ASSERT_EQ(book_->Order(95)->Lots(), 0);
  const FoldDetails d = book_->FillFoldDetails(95);
  EXPECT_EQ(d.thickness.size(), 4u);
  EXPECT_EQ(d.pace, "");
  for (const std::string& p : d.pallets) EXPECT_EQ(p, "0");
}

TEST_F(OrderBookTest, BoardRowsShowTheRecordsAndTheAllowanceMark) {
  // Constructing the groups writes the group number into the book's orders. Without this object
  // the marks checked below would have nothing to show.
  AllowanceGroups groups(*book_);
  GameState.BestTimes[7] = 1405;
  GameState.OrderSuccesses[7] = 10;
  const BoardRow done = book_->Row(7);
  EXPECT_EQ(done.title, "週刊テレビ番組表");
  EXPECT_EQ(done.lots, "1");
  EXPECT_EQ(done.best, "14：05");
  EXPECT_EQ(done.binding, "中綴");
  EXPECT_EQ(done.folds, " 3");
  EXPECT_EQ(done.fee, "  8");
  // The column has room for one digit: 9 successes still show as "9", and 10 turn into an
  // asterisk.
  EXPECT_EQ(done.successes, "*");
  EXPECT_EQ(done.mark, "");  // a member order completed once shows no mark

  const BoardRow open = book_->Row(2);
  EXPECT_EQ(open.best, " ---");
  EXPECT_EQ(open.successes, "0");
  EXPECT_EQ(open.mark, "$1");
  EXPECT_EQ(book_->Row(60).mark, "$10");
  EXPECT_EQ(book_->Row(1).mark, "");  // in no group
  EXPECT_EQ(book_->Row(21).binding, "貼綴");
  EXPECT_EQ(book_->Row(36).binding, "糸綴");
  GameState.OrderSuccesses[2] = 9;
  EXPECT_EQ(book_->Row(2).successes, "9");
  EXPECT_EQ(book_->AllowanceMark(61), "$3");
}

TEST_F(OrderBookTest, PicksAWalkInOrderTheMachinesCanBind) {
  EXPECT_EQ(book_->PickEventOrder(false, false), 0);  // no machine at all
  Machines(1, 3);
  SeedRandom(7);
  std::vector<int> picked;
  // Six orders qualify, so twenty rounds leave room to reach the 0 that means none is left, and
  // still end the loop if an order were offered repeatedly.
  for (int n = 0; n < 20; ++n) {
    const int id = book_->PickEventOrder(false, true);
    if (id == 0) break;
    picked.push_back(id);
    const Tev_chu& order = *book_->WalkIn(id);
    EXPECT_EQ(order.Kind, 1);
    EXPECT_LE(order.Folds, 3);
    EXPECT_EQ(order.Lots(), order.BaseLots() + 2);  // fixed
  }
  // Each 中綴 walk-in order of at most three signatures once (87..92), then none is left.
  std::sort(picked.begin(), picked.end());
  EXPECT_EQ(picked, (std::vector<int>{87, 88, 89, 90, 91, 92}));
  EXPECT_EQ(book_->PickEventOrder(false, false), 0);

  // Finishing empties the slot, which makes the order available again. It is then the only
  // candidate, so the next pick must be 90 whatever the random draw.
  book_->FinishOrder(90);
  EXPECT_EQ(GameState.EventOrders[4].Lots, 0);
  EXPECT_EQ(GameState.EventOrders[4].Fee, 0);
  EXPECT_EQ(book_->PickEventOrder(true, false), 90);
  EXPECT_EQ(GameState.EventOrders[4].Fee, 0);  // free
  book_->FinishOrder(5);  // not a walk-in order: nothing
}

TEST_F(OrderBookTest, AllowanceGroupsMarkTheirMembers) {
  AllowanceGroups groups(*book_);
  EXPECT_EQ(groups.Count(), 10);
  EXPECT_EQ(book_->Order(2)->AllowanceGroup, 1);
  EXPECT_EQ(book_->Order(61)->AllowanceGroup, 3);
  EXPECT_EQ(book_->Order(82)->AllowanceGroup, 10);
  EXPECT_EQ(book_->Order(1)->AllowanceGroup, 0);
  EXPECT_EQ(groups.Members(10), (std::vector<int>{44, 47, 52, 56, 60, 76, 78, 81, 82}));
  // The table is indexed from 0 while groups are numbered from 1, so entry 9 describes group 10.
  EXPECT_STREQ(AllowanceTable()[9].coupon, "高精度ｱｼﾞｬｽﾀｰ 購入券");
}

TEST_F(OrderBookTest, CheckGroupsAwardsOneCouponPerCall) {
  AllowanceGroups groups(*book_);
  EXPECT_EQ(groups.CheckGroups(), "");

  // Group 1 (2, 7) and group 2 (3, 5, 9) complete: group 1 first, group 2 at the next call.
  for (int id : {2, 7, 3, 5, 9}) GameState.OrderSuccesses[id] = 1;
  // The call returns the coupon's text and records 1 for the group in the game state. That record
  // is what lets the following call pass on to group 2.
  EXPECT_EQ(groups.CheckGroups(), "刷本ホルダー 引換券");
  EXPECT_EQ(GameState.AllowanceCoupons[1], 1);
  EXPECT_EQ(GameState.AllowanceCoupons[2], 0);
  EXPECT_EQ(groups.CheckGroups(), "中綴丁合機 引換券");
  EXPECT_EQ(GameState.AllowanceCoupons[2], 1);
  EXPECT_EQ(groups.CheckGroups(), "");

  // A coupon used in the machine shop is not given again.
  GameState.AllowanceCoupons[1] = 2;
  EXPECT_EQ(groups.CheckGroups(), "");
  EXPECT_EQ(GameState.AllowanceCoupons[1], 2);
  EXPECT_EQ(AllowanceGroups::Status(1), "済");
  // A group without a coupon shows its number, padded to two characters.
  EXPECT_EQ(AllowanceGroups::Status(3), " 3");
  EXPECT_EQ(AllowanceGroups::Status(10), "10");
}

TEST_F(OrderBookTest, TheCurrentOrderCountsAsDoneForItsGroup) {
  AllowanceGroups groups(*book_);
  for (int id : {12, 15, 18}) GameState.OrderSuccesses[id] = 1;
  // Three of the four members are done, which is not enough; order 61 is still missing.
  EXPECT_FALSE(groups.Complete(3));
  GameState.CurrentOrder = 61;  // its last missing member, just completed on the floor
  EXPECT_TRUE(groups.Complete(3));
  EXPECT_EQ(groups.CheckGroups(), "運搬ロボット 引換券");
  EXPECT_EQ(GameState.AllowanceCoupons[3], 1);
}

}  // namespace
