/*
 * Moves robots and money between the player and the rental service by changing GameState directly.
 * RentClick decides whether the request fits and can be paid or taken on credit, then RentRobots
 * books it and fills the garage slots; ReturnRentedRobots undoes this with a full refund. Slots
 * count from 1, and slot 0 of each kind is the record copied over a slot when it is filled or
 * vacated.
 */
#include "factory/Rental.h"

#include "core/GameState.h"
#include "core/Random.h"
#include "factory/RobotRecords.h"
#include "factory/Roster.h"
#include "ui/platform/Dialogs.h"

std::int32_t RentalRequest::Total() const {
  std::int32_t total = 0;
  for (std::size_t k = 0; k < 3; ++k) total += robots[k] * kRentPrices[k];
  return total;
}

std::string PriceText(std::int32_t yen) { return "\\" + std::to_string(yen); }

namespace {

std::array<int, 3> NewTotals(const RentalRequest& request) {
  std::array<int, 3> totals{};
  for (int k = 0; k < kRobotKinds; ++k) totals[static_cast<std::size_t>(k)] = RobotCountOfKind(k) + request.robots[static_cast<std::size_t>(k)];
  return totals;
}

void Inform(const char* text, ui::Point at) {
  ui::MessageDlgPos(text, ui::MsgType::Information, ui::MsgButtons::Ok, 0, at.x, at.y);
}

bool ColourWorn(int kind, int colour) {
  for (int slot = 1; slot <= RobotCountOfKind(kind) && slot <= kRobotSlots; ++slot)
    if (GameState.Robots[kind][slot].Colour == colour) return true;
  return false;
}

}  // namespace

bool RentClick(const RentalRequest& request, ui::Point at) {
  if (request.Empty()) return false;
  const std::array<int, 3> totals = NewTotals(request);
  for (int n : totals)
    if (n > kRobotSlots) {
      Inform(kMsgGarageFull, {at.x - 10, at.y});
      return false;
    }
  if (GameState.Money >= request.Total()) return RentRobots(request, at);
  // Credit is ruled out once a work robot is rented, a carrier or universal robot is present, or
  // the money covers a carrier's 20000. A player with one work robot and 5000 who asks for one
  // carrier passes, and ends at -15000.
  if (GameState.RentedRobots[kWorkRobot] > 0 || RobotCountOfKind(kCarrierRobot) > 0 ||
      RobotCountOfKind(kUniversalRobot) > 0 || GameState.Money >= 20000) {
    Inform(kMsgNoMoney, at);
    return false;
  }
  // A workshop with one work robot and nothing else may take one carrier and pay afterwards.
  if (totals[0] == 1 && totals[1] == 1 && totals[2] == 0) return RentRobots(request, at);
  Inform(kMsgCreditOnly, {at.x - 10, at.y});
  return false;
}

bool RentRobots(const RentalRequest& request, ui::Point at) {
  // These limits are tested again because RentRobots can be called without RentClick; a negative
  // count would otherwise add money.
  for (int n : request.robots)
    if (n < 0) return false;
  const std::array<int, 3> totals = NewTotals(request);
  for (int n : totals)
    if (n > kRobotSlots) return false;
  if (totals[0] + totals[1] + totals[2] > kMaxRobotsAtWork &&
      ui::MessageDlgPos(kMsgOverSix, ui::MsgType::Confirmation, ui::MsgButtons::YesNo, 0, at.x - 100, at.y) !=
          ui::mrYes)
    return false;
  GameState.Money -= request.Total();
  // Counted afresh: the figures must not trust an older count to keep a seventh robot out.
  int atWork = CountRobots();
  for (int kind = 0; kind < kRobotKinds; ++kind)
    for (int n = 0; n < request.robots[static_cast<std::size_t>(kind)]; ++n) {
      int colour;
      // Drawn before the rented count goes up, so the slot about to be filled is not compared. The
      // loop ends only if a drawable colour is still free for this kind.
      do colour = Random(6) + 1;
      while (ColourWorn(kind, colour));
      // Must precede the lookup below, which uses the new count as the slot: with two robots of
      // the kind present, the third lands in slot 3.
      ++GameState.RentedRobots[kind];
      TGareg_Rec& robot = GameState.Robots[kind][RobotCountOfKind(kind)];
      robot = GameState.Robots[kind][0];
      InitRentalRobot(robot, kind, colour);
      if (atWork < kMaxRobotsAtWork) {
        robot.InUse = 1;
        ++atWork;
      }
    }
  CountRobots();
  return true;
}

bool ReturnRentedRobots() {
  bool any = false;
  for (int kind = 0; kind < kRobotKinds; ++kind) {
    // Fixed before the loop, because each return lowers RentedRobots and a fresh count could end
    // the loop before the last slots are reached.
    const int count = RobotCountOfKind(kind);
    for (int slot = 1; slot <= count && slot <= kRobotSlots; ++slot) {
      TGareg_Rec& robot = GameState.Robots[kind][slot];
      if (robot.Rented == 0) continue;
      // The player's own AI chip does not leave with the rented robot.
      StripRobotEquipment(robot);
      robot = GameState.Robots[kind][0];
      KeptPrograms().FreeRobotProgramOf(kind, slot);
      if (GameState.RentedRobots[kind] > 0) --GameState.RentedRobots[kind];
      GameState.Money += kRentPrices[static_cast<std::size_t>(kind)];
      any = true;
    }
  }
  if (any) CountRobots();
  return any;
}

// Cancelling pays back the whole fee. Money is checked only after the player agrees, and a refusal
// at either point leaves Operator as it was.
void HireOperator() {
  switch (GameState.Operator) {
    case 1:
      if (ui::MessageDlg(kMsgCancelOperator, ui::MsgType::Confirmation, ui::MsgButtons::YesNo) == ui::mrYes) {
        GameState.Money += kOperatorFee;
        GameState.Operator = 0;
      }
      break;
    case 2:
      ui::MessageDlg(kMsgWifeOperates, ui::MsgType::Information, ui::MsgButtons::Ok);
      break;
    default:
      if (ui::MessageDlg(kMsgHireOperator, ui::MsgType::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes) break;
      if (GameState.Money < kOperatorFee) {
        ui::MessageDlg(kMsgNoMoney, ui::MsgType::Information, ui::MsgButtons::Ok);
        break;
      }
      GameState.Money -= kOperatorFee;
      GameState.Operator = 1;
      break;
  }
}

const char* OperatorText(std::uint8_t op, bool floorPanel, bool trial) {
  switch (op) {
    case 1: return floorPanel && trial ? "いる" : "派遣員";
    case 2: return "奥さん";
    default: return "いない";
  }
}
