/*
 * Runs the salesman's visit as a small two-page dialogue. The first click moves from the greeting
 * to the offer and puts the question within that same click; a later click closes the form once
 * answered_ is set. Tfm_houmon runs the form modally and marks the visit only afterwards, so the
 * greeting can still tell a first call from a later one.
 */
#include "core/forms/Salesman.h"

#include "core/GameState.h"
#include "core/Procedures.h"
#include "core/Random.h"
#include "core/forms/FormProcedures.h"
#include "factory/Machines.h"
#include "factory/forms/MachineSettings.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/FormLayout.h"
#include "ui/Image.h"
#include "ui/Panel.h"

namespace {

constexpr ui::ControlSpec kVisitControls[] = {
    {ui::Bind<&Thoumon::Image1>, "Image1", "", {8, 8, 112, 128}, nullptr, 0, {.picture = "pictures/salesman.png"}},
    {ui::Bind<&Thoumon::Memo1>, "Memo1", "", {128, 8, 300, 96}, nullptr, 0, {.fontHeight = 13}},
    {ui::Bind<&Thoumon::Panel1>, "Panel1", "", {128, 110, 224, 26}, "", 0,
     {.color = ui::clWindow, .hidden = true, .bevelOuter = ui::PanelBevel::Lowered}},
    {ui::Bind<&Thoumon::Button1>, "Button1", "", {384, 110, 44, 26}, "▼", 0, {.bold = true}},
};

constexpr ui::FormSpec kVisitForm{
    .className = "Thoumon",
    .name = "houmon",
    .caption = "来客",
    .border = ui::BorderStyle::Dialog,
    .clientWidth = 436,
    .clientHeight = 144,
    .controls = kVisitControls,
};
const ui::FormRegistration kVisitRegistered(kVisitForm);

}  // namespace

Thoumon::Thoumon(ui::Component* owner, int kind, SalesmanLink& link) : ui::Form(owner), kind_(kind), link_(link) {
  ui::BuildForm(*this, kVisitForm);
  Memo1->SetReadOnly(true);
  Button1->OnClick = [this](ui::Component*) { NextClick(); };
  CenterForm(*this);
  Say(GameState.SalesmanVisited == 0 ? kSalesmanFirstVisit : kSalesmanAgain);
}

void Thoumon::Say(const std::string& text) { Memo1->SetCaption(text); }

void Thoumon::ShowMoney() {
  Panel1->SetCaption("所持金  " + std::to_string(GameState.Money) + " 円");
  Panel1->Show();
}

void Thoumon::NextClick() {
  if (page_ == 0) {
    page_ = 1;
    std::string offer = kSalesmanOffer;
    // kind_ indexes both the name and the price table, so it must be a valid entry in each.
    ReplaceToken("＠", machines::kProductName[static_cast<std::size_t>(kind_)], offer);
    ReplaceToken("％", std::to_string(machines::kSalesmanPrice[static_cast<std::size_t>(kind_)]), offer);
    Say(offer);
    ShowMoney();
    // page_ is already 1 here, so a click arriving while the question is open finds answered_
    // false and does nothing.
    Ask();
    return;
  }
  if (answered_) Close();
}

// Asks at most twice. A first no brings one of two persuading lines at random and the question
// again; a second no (no == 1) brings the farewell. No then yes still reaches Accept.
void Thoumon::Ask() {
  for (int no = 0;; ++no) {
    if (link_.AskYesNoUnder(*Panel1)) {
      Accept();
      break;
    }
    if (no == 1) {
      Say(kSalesmanBye);
      break;
    }
    Say(Random(2) == 0 ? kSalesmanNo1 : kSalesmanNo2);
  }
  // Set after a purchase, a refusal or too little money alike, since otherwise the button could
  // never close the form.
  answered_ = true;
}

void Thoumon::Accept() {
  // A failed purchase returns before the machines are redrawn or the office is told of new money.
  if (!BuyFromSalesman(GameState, kind_)) {
    Say(kSalesmanNoMoney);
    return;
  }
  if (mashin) mashin->DrawMachines();
  link_.MoneyChanged();
  ShowMoney();
  Say(kSalesmanThanks);
}

bool Tfm_houmon::TryVisit(ui::Component* owner) {
  int kind = 0;
  if (!::TryVisit(GameState, kind)) return false;
  Visit(owner, kind);
  return true;
}

void Tfm_houmon::Visit(ui::Component* owner, int kind) {
  {
    Thoumon visit(owner, kind, link_);
    visit.ShowModal();
  }
  // Set after the form has gone, because its constructor reads this flag to choose the greeting.
  GameState.SalesmanVisited = 1;
}
