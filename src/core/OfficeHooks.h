// What the game set-up and the office hub ask of the parts of the game around the office:
// the machine settings, the robots' programs and records, the rental and the operator, the
// garage and the equipment form, the bedroom, the floor, the errands and story events, the
// department store, the machine shop, the irregular-order office, the notebook, the parties,
// the wife and the battle preparation.
//
// Each of them registers one OfficeHooks object and overrides the calls it answers; every call
// goes to every registered object in the order of registration. What nobody answers does
// nothing, so a game can be set up and the office played before all of them exist, and the
// set-up's step list (core/forms/SetupThread.cpp) stays the one place that shows the order.
#pragma once

#include <cstdint>
#include <vector>

namespace ui {
class Form;
}

// The windows around the office that it places, hides and brings back.
enum class OfficeWindow { MachineForm, EquipmentForm, Garage, Notebook };

class OfficeHooks {
 public:
  virtual ~OfficeHooks() = default;

  // --- The game set-up, in the order of its steps ---
  // Notes the step about to run (1..19); only a log listens.
  virtual void StepStarts(int /*step*/) {}
  // The machine form's "高精度アジャスター取付" panel: hidden for a new record, shown when the
  // adjuster is owned.
  virtual void ShowAdjusterPanel(bool /*on*/) {}
  // The robots' programs kept from the last factory day are dropped.
  virtual void FreeRobotPrograms() {}
  // The orders' bundles on hand: copied from the record after a load, rolled for a new game.
  virtual void UpdateOrderValues(bool /*newGame*/) {}
  // The saved errands come back, and the talk refreshes their texts.
  virtual void RestoreErrands() {}
  virtual void RefreshErrandTexts() {}
  // The department store's presents held, from the record.
  virtual void SetPresentState() {}
  // A new game's first battle party, led by the first work robot; a loaded game's parties.
  virtual void NewParty() {}
  virtual void ReloadParties() {}
  virtual void RefreshNotebook() {}
  // The rental figures: the robots owned, rented and put to work.
  virtual void CountRobots() {}
  virtual void RefreshItemLists() {}
  // The machine shop's list of allowance coupons.
  virtual void ShowCoupons() {}
  // The hub's caption of the orders done.
  virtual void OrdersCaption() {}
  // The machine form in business mode: its maintenance and assignment buttons, mode 0, its
  // assignment button and concentration display.
  virtual void PrepareMachineForm() {}

  // The hub's holders of the garage, the bedroom, the salesman's visit and the notebook.
  virtual void CreateHolders() {}
  virtual void FreeHolders() {}
  // A holder's window over the office's hiding: 0 the settings remember whether it is open,
  // 1 it opens again if it was.
  virtual void KeepOpenState(int /*mode*/) {}

  // --- The office's windows ---
  // The window, or nullptr while it does not exist; the first answer counts.
  virtual ui::Form* Window(OfficeWindow) { return nullptr; }

  // --- The hub's buttons and menu items ---
  virtual void OpenMachineForm() {}
  // 寝る: the check before a working day and the night.
  virtual void GoToBed() {}
  // 町に出る: prepares and shows the town map; whether a map was shown (the hub then hides).
  virtual bool ShowMap() { return false; }
  virtual void OpenWifeRoom() {}
  virtual void OpenGarage() {}
  virtual void HireOperator() {}
  virtual void ShowOperator() {}
  virtual void OpenNotebook() {}
  virtual void OpenBattlePreparation() {}
  // The open garage shows the robots' new pictures.
  virtual void RefreshGarage() {}
  // The open garage shows everything anew: robots rented or returned.
  virtual void RefreshGarageAll() {}
  // The floor's pace presets are cleared (no robot's programs were kept).
  virtual void ClearPacePresets() {}
  // The notebook shows the money.
  virtual void ShowNotebookMoney() {}
  // A robot icon clicked: the equipment form shows the robot of that code.
  virtual void SelectRobot(std::uint8_t /*code*/) {}
  // The floor forgets that its last day had no result.
  virtual void ClearNoResultFlag() {}
  // The machine form's holder option goes back to "厚い折優先".
  virtual void ResetHolderOption() {}

  // --- The current order ---
  // An order has been accepted: the errands are told first, then the story events.
  virtual void NotifyOrderAccepted(int /*id*/) {}
  virtual void ResetFactoryView() {}
  virtual void ShowMachineOrder() {}
  virtual void ClearMachineOrder() {}
  virtual void RemountHolders() {}
  virtual void RefreshIrregularOffice() {}
  virtual void ShowMachineButtons(int /*a*/, int /*b*/) {}
};

class OfficeHookRegistry {
 public:
  void Add(OfficeHooks& hooks);
  void Remove(OfficeHooks& hooks);

  template <class Call>
  void Each(Call call) const {
    // A copy: a hook may register or remove hooks while it runs.
    const std::vector<OfficeHooks*> now = hooks_;
    for (OfficeHooks* h : now) call(*h);
  }
  template <class Call>
  bool Any(Call call) const {
    const std::vector<OfficeHooks*> now = hooks_;
    for (OfficeHooks* h : now)
      if (call(*h)) return true;
    return false;
  }
  ui::Form* Window(OfficeWindow w) const;

 private:
  std::vector<OfficeHooks*> hooks_;
};

// The one registry the set-up and the hub call.
OfficeHookRegistry& OfficeHookList();

// Registers the hooks for as long as it lives.
class ScopedOfficeHooks {
 public:
  explicit ScopedOfficeHooks(OfficeHooks& hooks) : hooks_(hooks) { OfficeHookList().Add(hooks_); }
  ~ScopedOfficeHooks() { OfficeHookList().Remove(hooks_); }
  ScopedOfficeHooks(const ScopedOfficeHooks&) = delete;
  ScopedOfficeHooks& operator=(const ScopedOfficeHooks&) = delete;

 private:
  OfficeHooks& hooks_;
};
