/*
 * Checks that SaveFault accepts a new game and names the field at fault when a value leaves its
 * range. The work is table driven: each row of kChanges alters a copy of the fresh game and states
 * the exact text expected, empty where the record must still pass. A new limit is covered by
 * adding a row for its edge and one for the step past it.
 */
#include "core/SaveValidation.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/CoreTest.h"
#include "core/NewGame.h"

namespace core_test {
namespace {

class SaveValidationTest : public CoreTest {
 protected:
  // NewGameState fills the global GameState; the copy keeps the rows independent of it.
  SaveValidationTest() {
    NewGameState();
    fresh_ = GameState;
  }
  TGameState fresh_;
};

// The basis for the table: if the fresh game had a fault of its own, the rows could not tell which
// change caused theirs.
TEST_F(SaveValidationTest, AFreshGamePasses) { EXPECT_EQ(SaveFault(fresh_), ""); }

// One row of the table. The fault text includes the array index, so it also proves that the right
// element was examined.
struct Change {
  const char* what;
  std::function<void(TGameState&)> change;
  const char* fault;  // "" : the record still passes
};

// Each field at the edge of its range, and one step past it.
const Change kChanges[] = {
    {"order 102", [](TGameState& s) { s.CurrentOrder = 102; }, ""},
    {"order 103", [](TGameState& s) { s.CurrentOrder = 103; }, "CurrentOrder"},
    {"operator 2", [](TGameState& s) { s.Operator = 2; }, ""},
    {"operator 3", [](TGameState& s) { s.Operator = 3; }, "Operator"},
    {"married 4", [](TGameState& s) { s.MarriedGirl = 4; }, "MarriedGirl"},
    {"weekday 6", [](TGameState& s) { s.Weekday = 6; }, ""},
    {"weekday 7", [](TGameState& s) { s.Weekday = 7; }, "Weekday"},
    {"minute 59", [](TGameState& s) { s.Minute = 59; }, ""},
    {"minute 60", [](TGameState& s) { s.Minute = 60; }, "Minute"},
    {"hour 27", [](TGameState& s) { s.Hour = 27; }, ""},  // after midnight the hour counts on
    {"eight gatherers", [](TGameState& s) { s.Machines[3].Gatherers = 8; }, ""},
    {"nine gatherers", [](TGameState& s) { s.Machines[2].Gatherers = 9; }, "Machines[2].Gatherers"},
    {"five robots of a kind",
     [](TGameState& s) {
       // Owned and rented robots share the five slots of a kind, so 3 + 2 just fits.
       s.OwnedRobots[1] = 3;
       s.RentedRobots[1] = 2;
     },
     ""},
    {"six robots of a kind",
     [](TGameState& s) {
       // Neither number is too large by itself; only the sum, 4 + 2 = 6, breaks the limit, which
       // is why the fault names both fields.
       s.OwnedRobots[2] = 4;
       s.RentedRobots[2] = 2;
     },
     "OwnedRobots[2] + RentedRobots[2]"},
    {"last order 103", [](TGameState& s) { s.LastOrders[1] = 103; }, "LastOrders[1]"},
    {"irregular 61 and 86",
     [](TGameState& s) {
       // The lowest and the highest offer allowed; 60 and 87 in the next rows lie just outside.
       s.IrregularOffers[1] = 61;
       s.IrregularOffers[2] = 86;
     },
     ""},
    {"irregular 60", [](TGameState& s) { s.IrregularOffers[3] = 60; }, "IrregularOffers[3]"},
    {"irregular 87", [](TGameState& s) { s.IrregularOffers[26] = 87; }, "IrregularOffers[26]"},
    {"girl level 6", [](TGameState& s) { s.Girls[2].Level = 6; }, ""},
    {"girl level 7", [](TGameState& s) { s.Girls[2].Level = 7; }, "Girls[2].Level"},
    {"girl level 0", [](TGameState& s) { s.Girls[1].Level = 0; }, "Girls[1].Level"},
    {"the wife's mood",
     [](TGameState& s) {
       // For the girl who is married the limit of 6 does not apply: her Level serves as the mood
       // and may reach 30. MarriedGirl has to name the same girl, or 30 would be refused.
       s.MarriedGirl = 3;
       s.Girls[3].Level = 30;
     },
     ""},
    {"machine job kind 4", [](TGameState& s) { s.MachineJobKind = 4; }, "MachineJobKind"},
    {"pet state 11", [](TGameState& s) { s.PetState = 11; }, "PetState"},
    {"pet level 8", [](TGameState& s) { s.PetLevel = 8; }, "PetLevel"},
    {"fold machine 9", [](TGameState& s) { s.FoldMachine[8] = 9; }, "FoldMachine[8]"},
    {"maintenance unit 1", [](TGameState& s) { s.Machines[2].MaintUnit = 1; }, ""},
    {"maintenance unit 2", [](TGameState& s) { s.Machines[2].MaintUnit = 2; }, "Machines[2].MaintUnit"},
    {"one from the salesman", [](TGameState& s) { s.Machines[1].FromSalesman = 1; }, ""},
    {"two 中綴 from the salesman", [](TGameState& s) { s.Machines[1].FromSalesman = 2; }, "Machines[1].FromSalesman"},
    {"three 糸綴 from the salesman", [](TGameState& s) { s.Machines[3].FromSalesman = 3; }, "Machines[3].FromSalesman"},
    {"negative experience", [](TGameState& s) { s.MaintenanceExp = -1; }, "MaintenanceExp"},
    {"salesman visited 2", [](TGameState& s) { s.SalesmanVisited = 2; }, "SalesmanVisited"},
    {"maintenance skill 6", [](TGameState& s) { s.MaintenanceSkill = 6; }, "MaintenanceSkill"},
    {"event finished", [](TGameState& s) { s.EventProgress[17] = 100; }, ""},
    {"event stage 101", [](TGameState& s) { s.EventProgress[5] = 101; }, "EventProgress[5]"},
    {"message wait 6", [](TGameState& s) { s.MessageWait = 6; }, "MessageWait"},
    {"formation 4", [](TGameState& s) { s.LastFormation[6][2] = 4; }, "LastFormation[6][2]"},
};

TEST_F(SaveValidationTest, FieldsThatIndexTablesMustBeInRange) {
  for (const auto& c : kChanges) {
    // A new copy for each row, so changes do not pile up and the fault reported can only come from
    // this row.
    TGameState s = fresh_;
    c.change(s);
    EXPECT_EQ(SaveFault(s), c.fault) << c.what;
  }
}

}  // namespace
}  // namespace core_test
