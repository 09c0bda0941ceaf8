// The office hub's rental page and operator: the three request bars with their numbers and
// the total, "借りる" and "全て返却", "依頼する", the operator's panel, the business items' list.
// It answers the office's hooks for the robots' records, programs and the item lists.
#pragma once

#include "core/OfficeHooks.h"
#include "factory/Rental.h"

class Tsmenu;

class TRentalDesk : public OfficeHooks {
 public:
  explicit TRentalDesk(Tsmenu& hub);
  ~TRentalDesk() override;

  // The bars' request and the total shown.
  RentalRequest Request() const;
  void ShowTotal();
  void RentClick();
  void ReturnAll();

  // OfficeHooks
  void FreeRobotPrograms() override;
  void CountRobots() override;
  void RefreshItemLists() override;
  void HireOperator() override;
  void ShowOperator() override;

 private:
  // After robots came or went: the garage, the counters, the icons and the money.
  void RobotsChanged();

  Tsmenu& hub_;
  ScopedOfficeHooks registered_;
};
