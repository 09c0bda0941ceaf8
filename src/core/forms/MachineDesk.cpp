/*
 * Connects the machine form with the rest of the office through three interfaces on one object.
 * Questions from the form and the salesman go to the town map, the current order or the hub; the
 * office's hook calls go the other way, into form_. The object does not own the form, whose owner
 * is the application, but it does own the salesman's holder, made and dropped by the holder hooks.
 */
#include "core/forms/MachineDesk.h"

#include "core/GameState.h"
#include "core/forms/OfficeHub.h"
#include "factory/OrderBook.h"
#include "factory/Orders.h"
#include "factory/forms/Floor.h"
#include "town/TownMap.h"
#include "town/forms/TalkPopups.h"
#include "ui/Application.h"
#include "ui/Panel.h"
#include "ui/StdControls.h"

namespace {

// Null when there is no order book or no current order; the four order queries below then answer
// 0.
const Tdt_chu* Current() { return all_chu && GameState.CurrentOrder != 0 ? all_chu->Current() : nullptr; }

}  // namespace

TMachineDesk::TMachineDesk(Tsmenu& hub)
    : hub_(hub), form_(new Tmashin(&ui::Application())), registered_(*this) {
  form_->AttachLink(*this);
  if (korvat && korvat->HasPictures()) form_->SetSheet(&korvat->Art().object);
  form_->DrawMachines();
  form_->ShowConcentration();
}

TMachineDesk::~TMachineDesk() {
  // form_ is compared before it is used: it belongs to the application, so it is touched only
  // while mashin still names it.
  if (mashin == form_) form_->DetachLink();
}

// --- MachineFormLink ---

void TMachineDesk::AdvanceTime(int hours, int minutes) {
  if (fm_map) fm_map->AdvanceTime(hours, minutes);
}

void TMachineDesk::AdvanceTimeTo(int hhmm) {
  if (fm_map) fm_map->AdvanceTimeTo(static_cast<std::uint16_t>(hhmm));
}

int TMachineDesk::FoldThickness(int fold) {
  const Tdt_chu* order = Current();
  // Folds count from 1. With Folds at 12, fold 0 or 13 gives 0 and the array is not read.
  return order && fold >= 1 && fold <= order->Folds ? order->Thickness[static_cast<std::size_t>(fold)] : 0;
}

int TMachineDesk::FoldCurl(int fold) {
  const Tdt_chu* order = Current();
  return order && fold >= 1 && fold <= order->Folds ? order->Curl[static_cast<std::size_t>(fold)] : 0;
}

int TMachineDesk::OrderKind() {
  const Tdt_chu* order = Current();
  return order ? order->Kind : 0;
}

int TMachineDesk::OrderFolds() {
  const Tdt_chu* order = Current();
  return order ? order->Folds : 0;
}

bool TMachineDesk::MachineBusyMessage(int kind) { return hub_.MachineBusyMessage(kind); }
void TMachineDesk::HoldersChanged() { hub_.RefreshItemLists(); }
void TMachineDesk::MoneyPaid() { hub_.ShowMoney(); }
bool TMachineDesk::BusinessMode() { return TrialStage == 0; }

// --- SalesmanLink ---

bool TMachineDesk::AskYesNoUnder(ui::Control& control) {
  return town_windows ? town_windows->Reply.AskYesNoUnder(control) : false;
}

void TMachineDesk::MoneyChanged() { hub_.ShowMoney(); }

bool TMachineDesk::TryVisit() { return salesman_ && salesman_->TryVisit(&hub_); }

// --- OfficeHooks ---

void TMachineDesk::ShowAdjusterPanel(bool on) { form_->Panel3->SetVisible(on); }

void TMachineDesk::PrepareMachineForm() {
  form_->ShowButtons(true, true);
  form_->SetMode(0);
  form_->ShowConcentration();
}

void TMachineDesk::CreateHolders() {
  // A repeated call keeps the salesman already there with his state.
  if (!salesman_) salesman_ = std::make_unique<Tfm_houmon>(*this);
}

void TMachineDesk::FreeHolders() { salesman_.reset(); }

ui::Form* TMachineDesk::Window(OfficeWindow w) { return w == OfficeWindow::MachineForm ? form_ : nullptr; }

void TMachineDesk::OpenMachineForm() {
  if (GameState.CurrentOrder != 0) form_->ShowKind(OrderKind());
  else form_->DrawMachines();
  form_->SetMode(0);
  form_->Show();
  form_->SetFocus();
}

void TMachineDesk::ResetHolderOption() {
  form_->RadioButton1->SetChecked(true);
  form_->RadioButton2->SetChecked(false);
}

void TMachineDesk::ShowMachineOrder() {
  form_->ShowKind(OrderKind());
  // Mode 1 survives a refreshed order; modes other than 1 fall back to 0.
  form_->SetMode(form_->Mode() == 1 ? 1 : 0);
}

void TMachineDesk::ClearMachineOrder() {
  form_->HideOrderDetail();
  // Only mode 2 is left when the order goes; another mode stays as it is.
  if (form_->Mode() == 2) form_->SetMode(0);
}

void TMachineDesk::RemountHolders() { form_->RemountHolders(); }

void TMachineDesk::ShowMachineButtons(int a, int b) { form_->ShowButtons(a != 0, b != 0); }
