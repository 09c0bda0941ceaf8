/*
 * Shows the saved games in two lists and turns the player's click into one byte. Run makes the
 * form, blocks in ShowModal and reads choice_ before it frees the form. The constructor lets only
 * one list hold a selection, and the load button tries the business list first, then the trial
 * one. A way out that sets no choice leaves kLoadNothing.
 */
#include "core/forms/LoadDialog.h"


#include "base/FileStore.h"
#include "core/DataLayer.h"
#include "core/forms/FormProcedures.h"
#include "core/GameState.h"
#include "core/ProgramFolder.h"
#include "core/SaveSlots.h"
#include "core/forms/OfficeHub.h"
#include "ui/ComboBox.h"
#include "ui/Button.h"
#include "ui/FormLayout.h"
#include "ui/platform/Dialogs.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Screen.h"

TRoadf* Roadf = nullptr;

namespace {

// The same check as the hub's load: exactly one record, and one the game can play. A slot
// that fails it would end the whole program in the game set-up, so the dialog refuses it.
bool SlotLoads(int slot) { return ReadCheckedSave(SlotFileName(slot), false) != nullptr; }

constexpr ui::ControlSpec kLoadControls[] = {
    {ui::Bind<&TRoadf::Label1>, "Label1", "", {12, 8}, "ビジネスモード"},
    {ui::Bind<&TRoadf::ListBox1>, "ListBox1", "", {12, 26, 176, 124}},
    {ui::Bind<&TRoadf::Label2>, "Label2", "", {200, 8}, "トライアルモード"},
    {ui::Bind<&TRoadf::ListBox2>, "ListBox2", "", {200, 26, 124, 40}},
    {ui::Bind<&TRoadf::Button1>, "Button1", "", {70, 162, 80, 25}, "ロード"},
    {ui::Bind<&TRoadf::Button2>, "Button2", "", {186, 162, 80, 25}, "出る"},
};

constexpr ui::FormSpec kLoadForm{
    .className = "TRoadf",
    .name = "Roadf",
    .caption = "データロード",
    .border = ui::BorderStyle::ToolWindow,
    .style = ui::FormStyle::StayOnTop,
    .clientWidth = 336,
    .clientHeight = 196,
    .controls = kLoadControls,
};
const ui::FormRegistration kLoadRegistered(kLoadForm);

}  // namespace

TRoadf::TRoadf(ui::Component* owner) : ui::Form(owner) {
  Roadf = this;
  ui::BuildForm(*this, kLoadForm);
  Button1->OnClick = [this](ui::Component*) { Button1Click(); };
  Button2->OnClick = [this](ui::Component*) { Close(); };

  // A line chosen in one list takes the choice away from the other.
  ListBox1->OnClick = [this](ui::Component*) { ListBox2->SetItemIndex(-1); };
  ListBox2->OnClick = [this](ui::Component*) { ListBox1->SetItemIndex(-1); };
  OnShow = [this](ui::Component*) { FormShow(); };
}

TRoadf::~TRoadf() {
  // Clears the global only if it still names this dialog, so a newer one that took Roadf over
  // stays reachable.
  if (Roadf == this) Roadf = nullptr;
}

std::uint8_t TRoadf::Run() {
  auto* dialog = new TRoadf(nullptr);
  dialog->ShowModal();
  const std::uint8_t choice = dialog->choice_;
  delete dialog;
  return choice;
}

void TRoadf::FormShow() {
  SetLeft(ui::Screen().Width() / 2 - Width() / 2);
  SetTop(ui::Screen().Height() / 2 - Height() / 2);
  // Both lists are emptied first, so a second showing does not double the lines.
  ListBox1->Clear();
  ListBox2->Clear();
  ListBox2->Items().Add(TrialSaveLine());
  for (const std::string& line : SlotLines()) ListBox1->Items().Add(line);
  SetActiveControl(Button1);
}

void TRoadf::Button1Click() {
  const int line = ListBox1->ItemIndex();
  if (line >= 0) {
    const int slot = line + 1;
    // An empty slot gives no message; the dialog simply stays open for another choice.
    if (!SlotFileExists(slot)) return;
    if (!SlotLoads(slot)) {
      ui::MessageDlg(kMsgReadError, ui::MsgType::Error, ui::MsgButtons::Ok);
      return;
    }
    if (smenu) smenu->ComboBox1->SetItemIndex(Settings.HubPage);
    TrialStage = 0;
    choice_ = static_cast<std::uint8_t>(slot);
    Close();
    return;
  }
  if (ListBox2->ItemIndex() >= 0) {
    choice_ = kLoadTrial;
    // A dialog 200 pixels high goes to -400, out of sight above the screen, before it closes.
    SetTop(-2 * Height());
    Close();
  }
}
