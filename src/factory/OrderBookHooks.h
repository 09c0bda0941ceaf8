// What the order book asks of the office around it when an order is accepted, shown or
// cleared: the errands and story events told, the robots' kept programs and the floor's
// memory switch dropped, the hub's order panels, the machine form's order and holders, the
// irregular-order office. The office implements these; until it exists (and in tests) the
// neutral stand-in does nothing, as an office with none of those windows open would.
#pragma once

#include <string>

#include "ui/platform/Color.h"

// The hub's four order panels: the order's colour, its title, signatures, lots, and the fee
// ("ホルダー" when the order pays a sheet holder instead).
struct OrderPanels {
  ui::TColor colour = ui::clBlack;
  std::string title;
  std::string folds;
  std::string lots;
  std::string fee;
  friend bool operator==(const OrderPanels&, const OrderPanels&) = default;
};

class OrderBookHooks {
 public:
  virtual ~OrderBookHooks() = default;

  // An order has been accepted: the errands are told first, then the story events.
  virtual void NotifyOrderAccepted(int id) = 0;
  // The robots' programs kept from the last factory day are dropped.
  virtual void DropKeptPrograms() = 0;
  // The floor's memory switch is freed.
  virtual void ResetFactoryView() = 0;
  // The hub's panels show the current order, or are emptied.
  virtual void ShowOrderPanels(const OrderPanels& panels) = 0;
  virtual void ClearOrderPanels() = 0;
  // The machine form shows the current order's signatures, or redraws its machines and hides
  // its order details.
  virtual void ShowMachineOrder() = 0;
  virtual void ClearMachineOrder() = 0;
  // The machine form remounts its sheet holders for the new order.
  virtual void RemountHolders() = 0;
  // The irregular-order office shows the current order anew.
  virtual void RefreshIrregularOffice() = 0;
};

class NeutralOrderBookHooks : public OrderBookHooks {
 public:
  void NotifyOrderAccepted(int) override {}
  void DropKeptPrograms() override {}
  void ResetFactoryView() override {}
  void ShowOrderPanels(const OrderPanels&) override {}
  void ClearOrderPanels() override {}
  void ShowMachineOrder() override {}
  void ClearMachineOrder() override {}
  void RemountHolders() override {}
  void RefreshIrregularOffice() override {}
};

inline OrderBookHooks& NeutralOrderBook() {
  static NeutralOrderBookHooks hooks;
  return hooks;
}

// The order board as the book sees it: shown anew when the current order changes from outside.
class OrderBoardLink {
 public:
  virtual ~OrderBoardLink() = default;
  // Shows the board's state anew if the board is open and visible.
  virtual void RefreshIfShown() = 0;
};
