#include "core/SaveValidation.h"

#include <string>

// What is checked, and why each bound holds in every save the game writes:
//   Machines[k].Gatherers          0..8     gathering machines of a binding (0 = not owned)
//   Machines[k].Holders[n]         0..2     sheet holders on a gathering machine
//   Machines[k].Wear[n]            0..9     wear class of a gathering machine (troubles by class)
//   Machines[k].MaintUnit          0..1     the maintenance unit installed or not
//   Machines[k].FromSalesman       0..1, 0..2, 0..2 by kind: the salesman's limits
//   MaintenanceExp                 >= 0     levels maintained by hand (the skill table)
//   SalesmanVisited                0..1
//   OwnedRobots[k] + RentedRobots[k] <= 5   the robots of a kind fill slots 1..5
//   robots with InUse set          <= 6     at most six robots at work, counted over slots 1..count
//                                           of each kind
//   Operator                       0..2     none, hired, the wife
//   LastOrders[i]                  0..102   order ids (0 = fewer than three orders done)
//   Girls[g].Level                 1..6     for each girl who is not the wife (the wife's Level is
//                                           her mood and has no table behind it)
//   MarriedGirl                    0..3
//   IrregularOffers[i]             0, 61..86 irregular order ids
//   Minute                         0..59
//   CurrentOrder                   0..102
//   MachineJobKind                 0..3     binding kind (0 = no machine still at work)
//   PetState                       0..10
//   PetLevel                       0..7
//   FoldMachine[f]                 0..8     gathering machine of a signature (0 = none)
//   MaintenanceSkill               0..5
//   EventProgress[e]               0..100   story event stage
//   Weekday                        0..6
//   MessageWait                    0..5
//   LastFormation[c][l]            0..3     enemy formation (0 = none)
//   Robots[k][s].Colour            0..10    an entry of the robot colour table, every slot (the
//                                           blank slot 0 and the free slots too: a slot is
//                                           copied into place when a robot is added)
//   (Robots[k][s].Sprite is not checked: every robot's picture is composed anew after a load
//   and its index stored before anything draws it, and any byte names one of the at most 256
//   pictures.)
// The owners of further fields add their checks here.

namespace {

class Check {
 public:
  // Records the first field outside lo..hi.
  void Range(const std::string& field, int value, int lo, int hi) {
    if (fault_.empty() && (value < lo || value > hi)) fault_ = field;
  }
  void Fail(const std::string& field) {
    if (fault_.empty()) fault_ = field;
  }
  const std::string& Fault() const { return fault_; }

 private:
  std::string fault_;
};

std::string Indexed(const char* name, int i) { return std::string(name) + "[" + std::to_string(i) + "]"; }

}  // namespace

std::string SaveFault(const TGameState& s) {
  Check c;
  for (int k = 1; k <= 3; ++k) c.Range(Indexed("Machines", k) + ".Gatherers", s.Machines[k].Gatherers, 0, 8);
  for (int k = 1; k <= 3; ++k)
    for (int n = 1; n <= 8; ++n) {
      c.Range(Indexed("Machines", k) + Indexed(".Holders", n), s.Machines[k].Holders[n], 0, 2);
      c.Range(Indexed("Machines", k) + Indexed(".Wear", n), s.Machines[k].Wear[n], 0, 9);
    }
  for (int k = 1; k <= 3; ++k) {
    c.Range(Indexed("Machines", k) + ".MaintUnit", s.Machines[k].MaintUnit, 0, 1);
    c.Range(Indexed("Machines", k) + ".FromSalesman", s.Machines[k].FromSalesman, 0, k == 1 ? 1 : 2);
  }
  c.Range("MaintenanceExp", s.MaintenanceExp, 0, 0x7fffffff);
  c.Range("SalesmanVisited", s.SalesmanVisited, 0, 1);
  for (int k = 0; k < kRobotKinds; ++k)
    c.Range(Indexed("OwnedRobots", k) + " + " + Indexed("RentedRobots", k), s.OwnedRobots[k] + s.RentedRobots[k], 0,
            kRobotSlots);
  for (int k = 0; k < kRobotKinds; ++k)
    for (int slot = 0; slot <= kRobotSlots; ++slot)
      c.Range(Indexed("Robots", k) + "[" + std::to_string(slot) + "].Colour", s.Robots[k][slot].Colour, 0, 10);
  int atWork = 0;
  for (int k = 0; k < kRobotKinds; ++k)
    for (int slot = 1; slot <= s.OwnedRobots[k] + s.RentedRobots[k] && slot <= kRobotSlots; ++slot)
      atWork += s.Robots[k][slot].InUse != 0 ? 1 : 0;
  c.Range("Robots[].InUse", atWork, 0, 6);
  c.Range("Operator", s.Operator, 0, 2);
  for (int i = 0; i < 3; ++i) c.Range(Indexed("LastOrders", i), s.LastOrders[i], 0, kOrderCount);
  c.Range("MarriedGirl", s.MarriedGirl, 0, kGirlCount);
  for (int g = 1; g <= kGirlCount; ++g)
    if (g != s.MarriedGirl) c.Range(Indexed("Girls", g) + ".Level", s.Girls[g].Level, 1, 6);
  for (int i = 1; i <= 26; ++i) {
    int id = s.IrregularOffers[i];
    if (id != 0 && (id < 61 || id > 86)) c.Fail(Indexed("IrregularOffers", i));
  }
  c.Range("Minute", s.Minute, 0, 59);
  c.Range("CurrentOrder", s.CurrentOrder, 0, kOrderCount);
  c.Range("MachineJobKind", s.MachineJobKind, 0, 3);
  c.Range("PetState", s.PetState, 0, 10);
  c.Range("PetLevel", s.PetLevel, 0, 7);
  for (int f = 1; f <= 8; ++f) c.Range(Indexed("FoldMachine", f), s.FoldMachine[f], 0, 8);
  c.Range("MaintenanceSkill", s.MaintenanceSkill, 0, 5);
  for (int e = 1; e <= 17; ++e) c.Range(Indexed("EventProgress", e), s.EventProgress[e], 0, 100);
  c.Range("Weekday", s.Weekday, 0, 6);
  c.Range("MessageWait", s.MessageWait, 0, 5);
  for (int cl = 0; cl < 7; ++cl)
    for (int l = 0; l < 3; ++l)
      c.Range(Indexed("LastFormation", cl) + "[" + std::to_string(l) + "]", s.LastFormation[cl][l], 0, 3);
  return c.Fault();
}
