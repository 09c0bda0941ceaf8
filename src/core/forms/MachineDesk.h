// The office's side of the machine settings and the salesman: it makes the machine form at
// start-up, answers what the form asks of the office (the town's clock, the current order, the
// busy machine's box, the item lists and the money) and the office's hooks for the form (its
// buttons, its order, the holders remounted, its window) and keeps the salesman's holder.
#pragma once

#include <memory>

#include "core/OfficeHooks.h"
#include "core/forms/Salesman.h"
#include "factory/forms/MachineSettings.h"

class Tsmenu;
class Tfm_houmon;

class TMachineDesk : public OfficeHooks, public MachineFormLink, public SalesmanLink {
 public:
  explicit TMachineDesk(Tsmenu& hub);
  ~TMachineDesk() override;

  Tmashin& Form() { return *form_; }
  Tfm_houmon* Salesman() const { return salesman_.get(); }

  // MachineFormLink
  void AdvanceTime(int hours, int minutes) override;
  void AdvanceTimeTo(int hhmm) override;
  int FoldThickness(int fold) override;
  int FoldCurl(int fold) override;
  int OrderKind() override;
  int OrderFolds() override;
  bool MachineBusyMessage(int kind) override;
  void HoldersChanged() override;
  void MoneyPaid() override;
  bool BusinessMode() override;

  // SalesmanLink
  bool AskYesNoUnder(ui::Control& control) override;
  void MoneyChanged() override;
  // After a business factory day (not after the final order): the salesman may call.
  bool TryVisit();

  // OfficeHooks
  void ShowAdjusterPanel(bool on) override;
  void PrepareMachineForm() override;
  void CreateHolders() override;
  void FreeHolders() override;
  ui::Form* Window(OfficeWindow w) override;
  void OpenMachineForm() override;
  void ResetHolderOption() override;
  void ShowMachineOrder() override;
  void ClearMachineOrder() override;
  void RemountHolders() override;
  void ShowMachineButtons(int a, int b) override;

 private:
  Tsmenu& hub_;
  Tmashin* form_;
  std::unique_ptr<Tfm_houmon> salesman_;
  ScopedOfficeHooks registered_;
};
