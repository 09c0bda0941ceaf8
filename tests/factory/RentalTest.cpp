/*
 * Checks renting and returning robots, hiring the operator, and the records, counters and kept
 * programs underneath, all of which work on the global GameState. Robots sit in
 * GameState.Robots[kind][slot] with slots 1 to 5, the player's own first and the rented ones
 * behind them. A rental passes its limits and its message boxes before it changes money and
 * records, so the refusal tests compare the state before and after. BoxRecorder gives the prepared
 * answers and keeps the boxes shown, while Listener counts the calls made to the office. The
 * fixture clears the globals around each test.
 */
#include "factory/Rental.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "base/ShiftJis.h"
#include "core/GameState.h"
#include "core/OfficeHooks.h"
#include "core/Random.h"
#include "core/SaveValidation.h"
#include "factory/FloorRobot.h"
#include "factory/RobotRecords.h"
#include "factory/Roster.h"
#include "support/BoxRecorder.h"

namespace {

using testing_support::BoxRecorder;

// Puts an own robot of the kind into its next slot.
TGareg_Rec& AddOwn(int kind, bool atWork = true) {
  // The count is raised first, so the first robot lands in slot 1. The kind must own fewer than
  // five robots and have none rented, because the new slot follows from the owned count alone.
  // Colours run from 0 and names carry kind * 10 + slot, so the second carrier is number 12. The
  // reference points into GameState and lets a test alter the record.
  const int slot = ++GameState.OwnedRobots[kind];
  TGareg_Rec& r = GameState.Robots[kind][slot];
  r = TGareg_Rec{};
  r.InUse = atWork ? 1 : 0;
  r.Colour = static_cast<std::uint8_t>(slot - 1);
  SetRobotName(r, "自前" + std::to_string(kind * 10 + slot));
  return r;
}

// A zeroed state the save check passes but for the robots.
void MakeCheckable() {
  // Has to run before SaveFault is asked, so that an empty answer or a named fault speaks for the
  // robots alone.
  for (int g = 1; g <= kGirlCount; ++g) GameState.Girls[g].Level = 1;
}

// Counts what the office's hooks were asked.
struct Listener : OfficeHooks {
  // A test declares its Listener before the ScopedOfficeHooks that registers it, so the
  // registration ends while the listener still exists.
  int garage = 0, garageAll = 0, presets = 0, factoryView = 0;
  void RefreshGarage() override { ++garage; }
  void RefreshGarageAll() override { ++garageAll; }
  void ClearPacePresets() override { ++presets; }
  void ResetFactoryView() override { ++factoryView; }
};

class RentalTest : public ::testing::Test {
 protected:
  // GameState and the kept programs outlive a test, so both are reset here. The fixed seed makes
  // random choices repeatable.
  RentalTest() {
    GameState = TGameState{};
    KeptPrograms().FreeRobotPrograms();
    SeedRandom(7);
  }
  ~RentalTest() override { KeptPrograms().FreeRobotPrograms(); }

  // The order work, carrier, universal is that of the kinds 0, 1 and 2.
  static RentalRequest Ask(int work, int carriers, int universal) { return {{work, carriers, universal}}; }
  // The click point. The boxes' expected positions are measured from it: the same height, and a
  // left edge that depends on the message.
  const ui::Point at{300, 400};
  BoxRecorder boxes;
};

TEST_F(RentalTest, OneOfEachKindCosts90000) {
  EXPECT_EQ(Ask(1, 1, 1).Total(), 90000);
  // Five work robots at 150000 make 30000 each. With the rent of 110000 for one, two and one
  // further down, a carrier comes to 20000 and a universal robot to 40000, together the 90000 for
  // one of each.
  EXPECT_EQ(Ask(5, 0, 0).Total(), 150000);
  EXPECT_EQ(PriceText(30000), "\\30000");
  // Money equal to the rent is enough, leaves exactly 0 and brings up no box.
  GameState.Money = 90000;
  AddOwn(kWorkRobot);
  ASSERT_TRUE(RentClick(Ask(1, 1, 1), at));
  EXPECT_EQ(GameState.Money, 0);
  EXPECT_EQ(GameState.RentedRobots[0] + GameState.RentedRobots[1] + GameState.RentedRobots[2], 3);
  EXPECT_EQ(boxes.Count(), 0u);
  // One own robot and three rented ones are at work. Sum is Rented plus Own for the kind.
  EXPECT_EQ(RobotCounters.RobotsAtWork, 4);
  EXPECT_EQ(RobotCounters.Rented[0], 1);
  EXPECT_EQ(RobotCounters.Own[0], 1);
  EXPECT_EQ(RobotCounters.Sum[0], 2);
}

TEST_F(RentalTest, RentedRobotsTakeTheLastSlotsWithTheRentalNameAndAFreeColour) {
  GameState.Money = 1000000;
  // The own carriers get colours 1 to 3, so the two rented ones have to share out 4 to 6 between
  // them without a repeat.
  for (int i = 0; i < 3; ++i) AddOwn(kCarrierRobot).Colour = static_cast<std::uint8_t>(i + 1);
  ASSERT_TRUE(RentClick(Ask(0, 2, 0), at));
  std::set<int> colours;
  for (int slot = 1; slot <= 5; ++slot) colours.insert(GameState.Robots[1][slot].Colour);
  EXPECT_EQ(colours.size(), 5u) << "colours unique within the kind";
  for (int slot : {4, 5}) {
    const TGareg_Rec& r = GameState.Robots[1][slot];
    EXPECT_EQ(r.Rented, 1);
    EXPECT_GE(r.Colour, 1);
    EXPECT_LE(r.Colour, 6);
    EXPECT_EQ(base::sjis::DecodeField(r.Name), "レンタ運搬ロボ");
  }
  EXPECT_EQ(GameState.OwnedRobots[1], 3);
  EXPECT_EQ(GameState.RentedRobots[1], 2);
}

TEST_F(RentalTest, ASixthRobotOfAKindIsRefusedWhateverTheOthersHold) {
  GameState.Money = 1000000;
  // Only two of the four are at work, but the garage counts them all: 4 + 2 is more than the five
  // slots. The robots at work would stay within six, so this refusal is the garage's.
  for (int i = 0; i < 4; ++i) AddOwn(kUniversalRobot, i < 2);
  // A refused rental must leave the whole state as it was, byte for byte, not just the money.
  const TGameState before = GameState;
  EXPECT_FALSE(RentClick(Ask(0, 0, 2), at));
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, kMsgGarageFull);
  EXPECT_EQ(boxes.Boxes()[0].type, ui::MsgType::Information);
  EXPECT_EQ(boxes.Boxes()[0].at, (ui::Point{290, 400}));
  EXPECT_EQ(std::memcmp(&before, &GameState, sizeof GameState), 0);
}

TEST_F(RentalTest, ShortOfMoney) {
  struct Case {
    const char* name;
    std::int32_t money;
    int ownCarriers;
    RentalRequest request;
    const char* box;  // nullptr: rented on credit
    int boxLeft;
  };
  // A carrier costs 20000. With 25000 one is affordable, so there is no credit and two are refused
  // for want of money. With 5000 and no carrier in the house, credit is open, but for a single
  // carrier and nothing else. An own carrier closes it.
  const Case cases[] = {
      {"rich enough for a carrier, not for two", 25000, 0, Ask(0, 2, 0), kMsgNoMoney, 300},
      {"a carrier owned already", 5000, 1, Ask(1, 0, 0), kMsgNoMoney, 300},
      {"two carriers on credit", 5000, 0, Ask(0, 2, 0), kMsgCreditOnly, 290},
      {"a work robot beside the carrier", 5000, 0, Ask(1, 1, 0), kMsgCreditOnly, 290},
      {"one carrier on credit", 5000, 0, Ask(0, 1, 0), nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one fixture, so the robots, money and boxes of the row before have to go
    // first.
    GameState = TGameState{};
    boxes.Clear();
    GameState.Money = c.money;
    // An own work robot is present in each row, which shows that it does not stand in the way of
    // the credit.
    AddOwn(kWorkRobot);
    for (int i = 0; i < c.ownCarriers; ++i) AddOwn(kCarrierRobot);
    const bool rented = RentClick(c.request, at);
    if (c.box) {
      EXPECT_FALSE(rented);
      ASSERT_EQ(boxes.Count(), 1u);
      EXPECT_EQ(boxes.Boxes()[0].text, c.box);
      EXPECT_EQ(boxes.Boxes()[0].at, (ui::Point{c.boxLeft, 400}));
      EXPECT_EQ(GameState.Money, c.money);
    } else {
      EXPECT_TRUE(rented);
      // 5000 less the carrier's 20000.
      EXPECT_EQ(GameState.Money, -15000);
      EXPECT_EQ(GameState.RentedRobots[1], 1);
    }
  }
}

TEST_F(RentalTest, ARentedWorkRobotClosesTheCredit) {
  // 40000 less 30000 leaves 10000, too little for a carrier. An own work robot would leave the
  // credit open, but a rented one ends it, so the answer is the plain lack of money.
  GameState.Money = 40000;
  ASSERT_TRUE(RentClick(Ask(1, 0, 0), at));
  EXPECT_EQ(GameState.Money, 10000);
  EXPECT_FALSE(RentClick(Ask(0, 1, 0), at));
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, kMsgNoMoney);
}

TEST_F(RentalTest, NothingAskedDoesNothing) {
  // An empty request returns false without a message, unlike the other refusals.
  EXPECT_FALSE(RentClick(Ask(0, 0, 0), at));
  EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(RentalTest, MoreThanSixRobotsAsksAndNoRentsNothing) {
  GameState.Money = 1000000;
  // Four at work and three asked for make seven. No kind goes past five and the money is ample, so
  // the question about more than six is the only box.
  for (int i = 0; i < 4; ++i) AddOwn(kWorkRobot);
  // The answer has to be laid ready before the call, because the box is answered while RentClick
  // runs.
  boxes.Answer(ui::mrNo);
  const TGameState before = GameState;
  EXPECT_FALSE(RentClick(Ask(0, 2, 1), at));
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, kMsgOverSix);
  EXPECT_EQ(boxes.Boxes()[0].buttons, ui::MsgButtons::YesNo);
  EXPECT_EQ(boxes.Boxes()[0].at, (ui::Point{200, 400}));
  EXPECT_EQ(std::memcmp(&before, &GameState, sizeof GameState), 0);
}

TEST_F(RentalTest, RobotsBeyondSixAtWorkWaitInTheGarage) {
  GameState.Money = 1000000;
  // Five work robots and a carrier already make six at work, so the three rented ones all arrive
  // with InUse 0. The new carrier takes slot 2, behind the own one.
  for (int i = 0; i < 5; ++i) AddOwn(kWorkRobot);
  AddOwn(kCarrierRobot);
  boxes.Answer(ui::mrYes);
  ASSERT_TRUE(RentClick(Ask(0, 1, 2), at));
  MakeCheckable();
  EXPECT_EQ(RobotCounters.RobotsAtWork, 6);
  EXPECT_EQ(GameState.Robots[1][2].InUse, 0);
  EXPECT_EQ(GameState.Robots[2][1].InUse, 0);
  EXPECT_EQ(GameState.Robots[2][2].InUse, 0);
  EXPECT_EQ(SaveFault(GameState), "");
}

TEST_F(RentalTest, ReturningEveryRentedRobotRefundsTheFullRent) {
  Listener listener;
  ScopedOfficeHooks registered(listener);
  GameState.Money = 200000;
  AddOwn(kWorkRobot);
  ASSERT_TRUE(RentClick(Ask(1, 2, 1), at));
  // The rent is 30000 + 2 * 20000 + 40000 = 110000, and the return pays back the same sum.
  EXPECT_EQ(GameState.Money, 200000 - 110000);
  // On return the chip must come back to the player's stock and not leave with the robot.
  GameState.Robots[0][2].AiChip = 1;  // the player's chip fitted into the rented robot
  // The first rented carrier gets a kept program, which must go with the robot when it is
  // returned.
  TPatDt floorRobot(GameState.Robots[1][1], 0, 1, 1, {});
  KeptPrograms().Keep(floorRobot);
  ASSERT_TRUE(ReturnRentedRobots());
  EXPECT_EQ(GameState.Money, 200000);
  EXPECT_EQ(GameState.AiChips, 1);
  EXPECT_EQ(GameState.RentedRobots[0] + GameState.RentedRobots[1] + GameState.RentedRobots[2], 0);
  // Slot 1 of the work robots is the player's own and is checked by its name below.
  for (int kind = 0; kind < 3; ++kind)
    for (int slot = kind == 0 ? 2 : 1; slot <= 5; ++slot) EXPECT_EQ(GameState.Robots[kind][slot].Rented, 0);
  EXPECT_EQ(base::sjis::DecodeField(GameState.Robots[0][1].Name), "自前1");
  EXPECT_EQ(KeptPrograms().Count(), 0);
  EXPECT_EQ(RobotCounters.RobotsAtWork, 1);
  EXPECT_FALSE(ReturnRentedRobots()) << "nothing left to return";
}

TEST_F(RentalTest, TheOperator) {
  struct Case {
    const char* name;
    std::uint8_t op;
    std::int32_t money;
    int answer;  // 0: no question
    std::vector<std::string> texts;
    std::uint8_t opAfter;
    std::int32_t moneyAfter;
  };
  // The operator costs 50000, so 49999 is one short: the question is still asked first and the
  // lack of money is told after the yes. Cancelling pays the 50000 back. With operator 2 there is
  // only a notice, and nothing changes.
  const Case cases[] = {
      {"hired", 0, 60000, ui::mrYes, {kMsgHireOperator}, 1, 10000},
      {"not hired", 0, 60000, ui::mrNo, {kMsgHireOperator}, 0, 60000},
      {"too poor", 0, 49999, ui::mrYes, {kMsgHireOperator, kMsgNoMoney}, 0, 49999},
      {"cancelled", 1, 10000, ui::mrYes, {kMsgCancelOperator}, 0, 60000},
      {"kept", 1, 10000, ui::mrNo, {kMsgCancelOperator}, 1, 10000},
      {"the wife", 2, 10000, 0, {kMsgWifeOperates}, 2, 10000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.Clear();
    GameState.Operator = c.op;
    GameState.Money = c.money;
    // The last row asks nothing, so no answer is laid ready that would stay unused.
    if (c.answer) boxes.Answer(c.answer);
    HireOperator();
    EXPECT_EQ(boxes.Texts(), c.texts);
    EXPECT_EQ(GameState.Operator, c.opAfter);
    EXPECT_EQ(GameState.Money, c.moneyAfter);
  }
  // For a hired operator the short form appears only when both flags are set; either one alone
  // gives the longer word.
  EXPECT_STREQ(OperatorText(0, false, false), "いない");
  EXPECT_STREQ(OperatorText(1, false, true), "派遣員");
  EXPECT_STREQ(OperatorText(1, true, true), "いる");
  EXPECT_STREQ(OperatorText(1, true, false), "派遣員");
  EXPECT_STREQ(OperatorText(2, true, true), "奥さん");
}

// --- Records, counters, holders ---

class RecordsTest : public RentalTest {};

TEST_F(RecordsTest, RobotRecordByCode) {
  // A code is kind * 10 + slot, so 15 is kind 1, slot 5. 10 and 26 fail on slots 0 and 6, and 31
  // on kind 3.
  EXPECT_EQ(&RobotRecord(1), &GameState.Robots[0][1]);
  EXPECT_EQ(&RobotRecord(15), &GameState.Robots[1][5]);
  EXPECT_EQ(&RobotRecord(23), &GameState.Robots[2][3]);
  EXPECT_TRUE(IsRobotCode(25));
  EXPECT_FALSE(IsRobotCode(10));
  EXPECT_FALSE(IsRobotCode(26));
  EXPECT_FALSE(IsRobotCode(31));
}

TEST_F(RecordsTest, InsertShiftsUpAndBlanksTheSlotWithItsHolderFollowing) {
  AddOwn(kWorkRobot);
  AddOwn(kWorkRobot);
  TPatDt second(GameState.Robots[0][2], 0, 2, 0, {});
  second.Memories[0].Steps[1] = 7;
  KeptPrograms().Keep(second);
  // The arguments are the kind, the number of records to move up and the slot to free. Two records
  // starting at slot 1 move to slots 2 and 3.
  ASSERT_TRUE(InsertRobotRecord(kWorkRobot, 2, 1));
  EXPECT_EQ(GameState.Robots[0][1].InUse, 0);
  EXPECT_EQ(GameState.Robots[0][1].Name[0], 0);
  EXPECT_EQ(base::sjis::DecodeField(GameState.Robots[0][2].Name), "自前1");
  EXPECT_EQ(base::sjis::DecodeField(GameState.Robots[0][3].Name), "自前2");
  EXPECT_EQ(KeptPrograms().FindProgramHolder(0, 2), 0);
  // A holder's number counts from 1, and 0 means none. The kept program has to follow its robot to
  // slot 3, both in the search and in the record it refers to, or another robot would inherit it.
  const int h = KeptPrograms().FindProgramHolder(0, 3);
  ASSERT_NE(h, 0);
  EXPECT_EQ(KeptPrograms().Holder(h)->Memories[0].Steps[1], 7);
  EXPECT_EQ(&KeptPrograms().Holder(h)->Record(), &GameState.Robots[0][3]);
  // At the end of the kind: nothing to shift.
  ASSERT_TRUE(InsertRobotRecord(kWorkRobot, 0, 4));
}

TEST_F(RecordsTest, AFullKindRefusesAnInsertAndTheNextKindStaysWhole) {
  for (int i = 0; i < 5; ++i) AddOwn(kWorkRobot);
  AddOwn(kCarrierRobot);
  const TGameState before = GameState;
  // With five owned robots even an insert that moves nothing is refused, as the next line shows
  // with slot 5.
  EXPECT_FALSE(InsertRobotRecord(kWorkRobot, 5, 1));
  EXPECT_FALSE(InsertRobotRecord(kWorkRobot, 0, 5));
  EXPECT_EQ(std::memcmp(&before, &GameState, sizeof GameState), 0);
  // A shift that would push a record out past slot 5 is refused even in a kind with room.
  GameState.OwnedRobots[0] = 4;
  EXPECT_FALSE(InsertRobotRecord(kWorkRobot, 5, 1));
  // Four records from slot 1 end in slot 5, the last that exists. A fifth would run into the rows
  // of the next kind, which is why Robots[1] is compared afterwards.
  EXPECT_TRUE(InsertRobotRecord(kWorkRobot, 4, 1));
  EXPECT_EQ(std::memcmp(&before.Robots[1], &GameState.Robots[1], sizeof GameState.Robots[1]), 0);
}

TEST_F(RecordsTest, RemoveShiftsDownBlanksSlotFiveAndDropsTheHolder) {
  Listener listener;
  ScopedOfficeHooks registered(listener);
  for (int i = 0; i < 5; ++i) AddOwn(kCarrierRobot);
  TPatDt first(GameState.Robots[1][1], 0, 1, 1, {});
  TPatDt last(GameState.Robots[1][5], 1, 5, 1, {});
  KeptPrograms().Keep(first);
  KeptPrograms().Keep(last);
  // The slot comes first here and the kind second. Robots 12 to 15 move down to slots 1 to 4, the
  // holder of robot 11 goes, and that of robot 15 is found under slot 4.
  RemoveRobotRecord(1, kCarrierRobot);
  EXPECT_EQ(base::sjis::DecodeField(GameState.Robots[1][1].Name), "自前12");
  EXPECT_EQ(base::sjis::DecodeField(GameState.Robots[1][4].Name), "自前15");
  EXPECT_EQ(GameState.Robots[1][5].Name[0], 0);
  EXPECT_EQ(KeptPrograms().Count(), 1);
  EXPECT_NE(KeptPrograms().FindProgramHolder(1, 4), 0);
  EXPECT_EQ(listener.garage, 1);
  // Slot 4 now holds robot 15, so this removal takes the one holder left.
  RemoveRobotRecord(4, kCarrierRobot);
  EXPECT_EQ(KeptPrograms().Count(), 0);
  EXPECT_EQ(GameState.Robots[1][4].Name[0], 0);
}

TEST_F(RecordsTest, CountersCountOnlyTheRobotsOfEachKindAtWork) {
  Listener listener;
  ScopedOfficeHooks registered(listener);
  AddOwn(kWorkRobot);
  AddOwn(kWorkRobot, false);
  AddOwn(kUniversalRobot);
  // The flag on the record decides the column, not the kind's totals: OwnedRobots[2] is 1 here,
  // yet the robot counts as rented.
  GameState.Robots[2][1].Rented = 1;
  GameState.Robots[1][3].InUse = 1;  // beyond the kind's robots: not counted
  EXPECT_EQ(CountRobots(), 2);
  EXPECT_EQ(RobotCounters.Own[0], 1);
  EXPECT_EQ(RobotCounters.Sum[1], 0);
  EXPECT_EQ(RobotCounters.Rented[2], 1);
  EXPECT_EQ(RobotCounters.Own[2], 0);
  EXPECT_EQ(listener.factoryView, 1);
}

TEST_F(RecordsTest, HoldersKeepTheMemoriesAndAreDroppedWhole) {
  Listener listener;
  ScopedOfficeHooks registered(listener);
  // Nothing is kept at this point, and that is when the presets are cleared. The later call finds
  // holders to free and leaves the presets alone, so the count stays at 1.
  KeptPrograms().FreeRobotPrograms();
  EXPECT_EQ(listener.presets, 1) << "no programs kept: the pace presets go";
  AddOwn(kWorkRobot);
  TPatDt robot(GameState.Robots[0][1], 0, 1, 0, {});
  robot.Memories[2].Mode = 1;
  robot.Memories[2].Steps[1] = 3;
  ASSERT_EQ(KeptPrograms().Keep(robot), 1);
  // Keeping the same robot again overwrites its holder instead of taking a second, so the block
  // saved below has step 4.
  robot.Memories[2].Steps[1] = 4;
  ASSERT_EQ(KeptPrograms().Keep(robot), 1) << "a robot keeps one holder";
  TMemoryBlock block{};
  KeptPrograms().Holder(1)->SaveTo(block);
  EXPECT_EQ(block[2].Steps[1], 4);
  EXPECT_EQ(KeptPrograms().KeepBlock(block, 2, 3), 2);
  EXPECT_EQ(KeptPrograms().FindProgramHolder(2, 3), 2);
  KeptPrograms().FreeRobotPrograms();
  EXPECT_EQ(listener.presets, 1);
  EXPECT_EQ(KeptPrograms().Count(), 0);
  // Six holders at most.
  for (int s = 1; s <= 6; ++s) {
    // s / 4 is the kind and 1 + s % 4 the slot: 1 to 3 give work robots 2 to 4, and 4 to 6 give
    // carriers 1 to 3. All six differ, so each takes a holder of its own.
    TPatDt r(GameState.Robots[s / 4][1 + s % 4], 0, static_cast<std::uint8_t>(1 + s % 4), static_cast<std::uint8_t>(s / 4), {});
    EXPECT_EQ(KeptPrograms().Keep(r), s);
  }
  TPatDt seventh(GameState.Robots[2][5], 0, 5, 2, {});
  // With all six holders taken, Keep answers 0, which is no holder number.
  EXPECT_EQ(KeptPrograms().Keep(seventh), 0);
}

TEST_F(RecordsTest, ARobotFindsItsProgramsOnTheNextDay) {
  AddOwn(kWorkRobot);
  AddOwn(kWorkRobot);
  TPatDt today(GameState.Robots[0][2], 1, 2, 0, {});
  today.Memories[1].Mode = program_rules::kCustomMode;
  today.Memories[1].Steps[1] = 3;
  today.Memories[1].Steps[2] = 20;
  today.Memories[1].EndAction = 1;
  ASSERT_NE(KeptPrograms().Keep(today), 0);
  // The next day the robots may stand in other places on the floor: the record decides.
  TPatDt tomorrow(GameState.Robots[0][2], 0, 2, 0, {});
  // This robot stands where the programmed one stood the day before. It must get nothing, since
  // the search goes by kind and slot.
  TPatDt other(GameState.Robots[0][1], 1, 1, 0, {});
  ASSERT_TRUE(KeptPrograms().HandTo(tomorrow));
  EXPECT_FALSE(KeptPrograms().HandTo(other));
  EXPECT_EQ(std::memcmp(&tomorrow.Memories[1], &today.Memories[1], sizeof(TMemory_Rec)), 0);
  EXPECT_EQ(other.Memories[1].Steps[1], 0);
}

TEST_F(RecordsTest, BusyMessages) {
  TGareg_Rec& r = AddOwn(kWorkRobot);
  EXPECT_FALSE(RobotBusyMessage(r));
  r.Busy = 1;
  // The minute 5 must come out as 05 in the box text.
  GameState.MachineJobEndHour = 11;
  GameState.MachineJobEndMinute = 5;
  EXPECT_TRUE(RobotBusyMessage(r));
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "自前1は現在作業中です。\n\n   < 終了時刻  11 : 05 >");
  EXPECT_EQ(boxes.Boxes()[0].type, ui::MsgType::Confirmation);
  EXPECT_EQ(boxes.Boxes()[0].buttons, ui::MsgButtons::Ok);
  boxes.Clear();
  // GameState is still zeroed, so the job kind is 0 and matches no machine. The message needs the
  // same job kind as asked for and the floor not shown.
  EXPECT_FALSE(MachineBusyMessage(1, false, {10, 20})) << "no machine still at work";
  GameState.MachineJobKind = 2;
  EXPECT_FALSE(MachineBusyMessage(1, false, {10, 20})) << "another binding";
  EXPECT_FALSE(MachineBusyMessage(2, true, {10, 20})) << "the floor is shown";
  EXPECT_EQ(boxes.Count(), 0u);
  EXPECT_TRUE(MachineBusyMessage(2, false, {10, 20}));
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "この機械は現在使用中です。\n\n   < 終了時刻  11 : 05 >");
  // The box lies 120 to the right of the given point and 100 below it.
  EXPECT_EQ(boxes.Boxes()[0].at, (ui::Point{130, 120}));
}

TEST_F(RecordsTest, TheSaveCheckRefusesASeventhRobotAtWork) {
  for (int i = 0; i < 5; ++i) AddOwn(kWorkRobot);
  AddOwn(kCarrierRobot);
  MakeCheckable();
  EXPECT_EQ(SaveFault(GameState), "");
  // Five work robots and two carriers are seven at work, one over the limit.
  AddOwn(kCarrierRobot);
  EXPECT_EQ(SaveFault(GameState), "Robots[].InUse");
  // Sending one carrier to the garage brings the number at work back to six, so the fault found
  // next is the other limit: 5 owned and 1 rented are more than five of a kind.
  GameState.Robots[1][2].InUse = 0;
  GameState.RentedRobots[0] = 1;
  EXPECT_EQ(SaveFault(GameState), "OwnedRobots[0] + RentedRobots[0]");
}

}  // namespace
