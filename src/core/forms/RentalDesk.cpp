/*
 * Turns the positions of the hub's three scroll bars into a rental request and keeps the count and
 * price panels in step with it. Request reads the bars afresh on every call, so no second copy of
 * the numbers can go stale. A rent or return that succeeds ends in RobotsChanged, which brings the
 * money, garage, counters and icons up to date together.
 */
#include "core/forms/RentalDesk.h"

#include <string>

#include "core/GameState.h"
#include "core/forms/OfficeHub.h"
#include "factory/RobotRecords.h"
#include "ui/Button.h"
#include "ui/Panel.h"
#include "ui/ScrollBar.h"

TRentalDesk::TRentalDesk(Tsmenu& hub) : hub_(hub), registered_(*this) {
  for (ui::ScrollBar* bar : {hub_.ScrollBar1, hub_.ScrollBar2, hub_.ScrollBar3}) {
    bar->SetParams(0, 0, kRobotSlots);
    bar->SetLargeChange(1);
    bar->OnChange = [this](ui::Component*) { ShowTotal(); };
  }
  for (ui::Panel* p : {hub_.Panelrt1, hub_.Panelrt2, hub_.Panelrt3, hub_.Panelop})
    p->SetAlignment(ui::TextAlignment::Center);
  hub_.Panelrtk->SetAlignment(ui::TextAlignment::Right);
  hub_.Button3->OnClick = [this](ui::Component*) { RentClick(); };
  hub_.Button4->OnClick = [this](ui::Component*) { ReturnAll(); };
  // No bar has moved yet, so the panels get their first captions here.
  ShowTotal();
}

TRentalDesk::~TRentalDesk() = default;

// Bar order fixes the index: bars at 2, 0 and 1 give robots {2, 0, 1}.
RentalRequest TRentalDesk::Request() const {
  return {{hub_.ScrollBar1->Position(), hub_.ScrollBar2->Position(), hub_.ScrollBar3->Position()}};
}

void TRentalDesk::ShowTotal() {
  const RentalRequest request = Request();
  hub_.Panelrt1->SetCaption(std::to_string(request.robots[0]));
  hub_.Panelrt2->SetCaption(std::to_string(request.robots[1]));
  hub_.Panelrt3->SetCaption(std::to_string(request.robots[2]));
  hub_.Panelrtk->SetCaption(PriceText(request.Total()) + " ");
}

void TRentalDesk::RentClick() {
  // On false the bars keep their positions, so the player can alter the same request.
  if (!::RentClick(Request(), hub_.RentalMessagePlace())) return;
  for (ui::ScrollBar* bar : {hub_.ScrollBar1, hub_.ScrollBar2, hub_.ScrollBar3}) bar->SetPosition(0);
  ShowTotal();
  RobotsChanged();
}

void TRentalDesk::ReturnAll() {
  if (ReturnRentedRobots()) RobotsChanged();
}

void TRentalDesk::RobotsChanged() {
  hub_.ShowMoney();
  OfficeHookList().Each([](OfficeHooks& h) { h.RefreshGarageAll(); });
  ::CountRobots();
  hub_.ShowRobotIcons(1);
}

void TRentalDesk::FreeRobotPrograms() { KeptPrograms().FreeRobotPrograms(); }

// Without the leading :: this method would call itself endlessly.
void TRentalDesk::CountRobots() { ::CountRobots(); }

void TRentalDesk::RefreshItemLists() {
  // The trial hub keeps its own list.
  if (TrialStage == 0) hub_.ListItems(*hub_.Memo8, 3, true);
}

void TRentalDesk::HireOperator() {
  ::HireOperator();
  hub_.ShowMoney();
  hub_.ShowOperator();
}

void TRentalDesk::ShowOperator() { hub_.Panelop->SetCaption(OperatorText(GameState.Operator, false, TrialStage != 0)); }
