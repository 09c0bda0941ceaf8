/*
 * Rebuilds the game in numbered steps, handing one Step at a time to the main thread until the
 * thread is terminated. The record comes first because the later steps read GameState; the town,
 * the hub's helpers and the displays follow, and the hub is shown or refreshed last. Much of the
 * work goes through the registered office hooks, so a step reaches whichever windows are
 * listening.
 */
#include "core/forms/SetupThread.h"

#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/NewGame.h"
#include "core/OfficeHooks.h"
#include "core/SaveSlots.h"
#include "core/forms/OfficeHub.h"
#include "core/forms/Title.h"
#include "factory/OrderBook.h"
#include "factory/forms/AllowanceForm.h"
#include "town/TownMap.h"
#include "ui/ComboBox.h"

namespace {

template <class Call>
void Tell(Call call) {
  OfficeHookList().Each(call);
}

}  // namespace

TCreat_Th::TCreat_Th(Tsmenu& hub, std::uint8_t slot, std::uint8_t showHub)
    : ui::Thread(false), hub_(hub), showHub_(showHub), slot_(slot) {}

TCreat_Th::~TCreat_Th() = default;

// Each round waits for its step to finish before testing Terminated, so a Terminate inside a step
// prevents the next one.
ui::ThreadTask TCreat_Th::Execute() {
  while (!Terminated()) co_await Synchronize([this] { Step(); });
}

// Terminate only raises a flag and does not cut short the running step, so a caller with more work
// in its case must return on true, as step 1 does.
bool TCreat_Th::CheckDataError() {
  if (!DataError) return false;
  Terminate();
  EndOnDataError();
  return true;
}

void TCreat_Th::Step() {
  ++step_;
  // step_ is raised first, so the hooks hear 1 for the first step.
  Tell([this](OfficeHooks& h) { h.StepStarts(step_); });
  switch (step_) {
    case 1:
      // The record: read from the slot, or a fresh one. A slot that cannot be read ends the
      // program here, before anything was built on it.
      if (slot_ != 0) {
        // ReadSaveSlot returns true on failure, which is why true becomes DataError 1.
        DataError = ReadSaveSlot(slot_) ? 1 : 0;
        if (CheckDataError()) return;
      } else {
        NewGameState();
      }
      Tell([](OfficeHooks& h) { h.ShowAdjusterPanel(false); });
      Tell([](OfficeHooks& h) { h.FreeRobotPrograms(); });
      Tell([this](OfficeHooks& h) { h.UpdateOrderValues(slot_ == 0); });
      break;
    case 2:
      if (fm_map) fm_map->RebuildTown(true);
      CheckDataError();
      break;
    case 3:
      Tell([](OfficeHooks& h) { h.RestoreErrands(); });
      break;
    case 4:
      Tell([](OfficeHooks& h) { h.RefreshErrandTexts(); });
      break;
    case 5:
      hub_.CreateHelpers();
      CheckDataError();
      break;
    case 6:
      hub_.ArrangeButtons();
      break;
    case 7:
      Tell([](OfficeHooks& h) { h.SetPresentState(); });
      // The test is on the day and not on slot_, so a loaded record still at day 0 takes this
      // branch too.
      if (GameState.DayCounter == 0) {
        // The first day begins on a Monday afternoon, on the first page of the hub.
        GameState.Hour = 15;
        GameState.Minute = 0;
        GameState.Weekday = 1;
        if (fm_map) fm_map->StartNewDay(true);
        Settings.HubPage = 0;
        hub_.ComboBox1->SetItemIndex(0);
        Tell([](OfficeHooks& h) { h.NewParty(); });
      } else {
        TownHookList().Each([](TownHooks& h) { h.PlacePeople(); });
        Tell([](OfficeHooks& h) { h.ReloadParties(); });
      }
      if (fm_map) fm_map->UpdateClockDisplay();
      break;
    case 8:
      Tell([](OfficeHooks& h) { h.RefreshNotebook(); });
      break;
    case 9:
      hub_.RebuildRobotImages();
      break;
    case 10:
      Tell([](OfficeHooks& h) { h.CountRobots(); });
      break;
    case 11:
      hub_.ShowRobotIcons(1);
      break;
    case 12:
      // The window may not exist, so the pointer is tested before its visibility.
      if (ui::Form* equipment = OfficeHookList().Window(OfficeWindow::EquipmentForm); equipment && equipment->Visible())
        equipment->Close();
      break;
    case 13:
      Tell([](OfficeHooks& h) { h.RefreshItemLists(); });
      break;
    case 14:
      Tell([](OfficeHooks& h) { h.ShowCoupons(); });
      break;
    case 15:
      if (all_chu) all_chu->RefreshCurrentOrder();
      break;
    case 16:
      if (bonus) bonus->Refresh();
      break;
    case 17:
      // Step 1 hid this panel; it comes back only when the record has the adjuster.
      if (GameState.PrecisionAdjuster != 0) Tell([](OfficeHooks& h) { h.ShowAdjusterPanel(true); });
      hub_.ShowPage();
      Tell([](OfficeHooks& h) { h.OrdersCaption(); });
      break;
    case 18:
      Tell([](OfficeHooks& h) { h.PrepareMachineForm(); });
      hub_.ShowCatItems(GameState.PetState >= 10);
      // With 1 the window calls run before Show; otherwise the hub is already on screen and is
      // only refreshed.
      if (showHub_ == 1) {
        hub_.SaveToolWindowPositions(1, 1);
        hub_.SaveWindowPositions(1);
        hub_.SaveOrRestoreSubforms(1);
        hub_.Show();
      } else {
        hub_.RefreshOnShow();
      }
      break;
    // Step 19 matches no case and ends the loop. A step added to the list must keep its number
    // below the one that lands here.
    default:
      Terminate();
      break;
  }
}
