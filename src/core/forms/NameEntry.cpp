/*
 * Runs one edit, one prompt and two buttons as a small state machine on kind_. An Ask method calls
 * Prepare to set the kind, the length limit, the text and whether the window may close; the
 * buttons then store the name, move between the hero's two names, or close. Closing depends on
 * mayClose_, which OnCloseQuery checks, so a path that ends a compulsory entry sets it to 1 before
 * Close. Names go straight into GameState, or through the robot or member pointer kept by the Ask
 * method.
 */
#include "core/forms/NameEntry.h"

#include <cstring>

#include "core/forms/FormProcedures.h"
#include "core/forms/Title.h"
#include "ui/Button.h"
#include "ui/platform/Dialogs.h"
#include "ui/Edit.h"
#include "ui/FormLayout.h"
#include "ui/Panel.h"
#include "ui/Screen.h"

Tnamein* Namein = nullptr;

namespace {

// The field holds up to eight bytes and a zero byte, which matches the limit of 8 given to the
// edit for the hero's names.
std::string Decoded(const char (&field)[9]) { return base::sjis::DecodeField(field); }

// Nothing but half-width spaces, or nothing at all, names nothing.
bool NamesNothing(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

constexpr ui::ControlSpec kNameEntryControls[] = {
    {ui::Bind<&Tnamein::Panel1>, "Panel1", "", {8, 8, 244, 25}, "", 0, {.bevelOuter = ui::PanelBevel::Lowered}},
    {ui::Bind<&Tnamein::Edit1>, "Edit1", "", {50, 40, 160, 22}},
    {ui::Bind<&Tnamein::Button1>, "Button1", "", {40, 70, 80, 24}, "決定"},
    {ui::Bind<&Tnamein::Button2>, "Button2", "", {140, 70, 80, 24}, "キャンセル"},
};

constexpr ui::FormSpec kNameEntryForm{
    .className = "Tnamein",
    .name = "namein",
    .caption = "名前をつける",
    .border = ui::BorderStyle::ToolWindow,
    .systemMenu = false,
    .style = ui::FormStyle::StayOnTop,
    .clientWidth = 260,
    .clientHeight = 100,
    .controls = kNameEntryControls,
};
const ui::FormRegistration kNameEntryRegistered(kNameEntryForm);

}  // namespace

Tnamein::Tnamein(ui::Component* owner) : ui::Form(owner) {
  Namein = this;
  ui::BuildForm(*this, kNameEntryForm);
  Button1->SetDefault(true);
  Button1->OnClick = [this](ui::Component*) { Button1Click(); };
  Button2->OnClick = [this](ui::Component*) { Button2Click(); };

  OnShow = [this](ui::Component*) { SetActiveControl(Edit1); };
  OnCloseQuery = [this](ui::Component*, bool& canClose) { canClose = mayClose_ == 1; };
  OnClose = [this](ui::Component*, ui::CloseAction& action) {
    action = ui::CloseAction::Free;
    // The global is dropped at once, since the form may live on for a moment after the close; the
    // destructor covers a form freed without closing.
    if (Namein == this) Namein = nullptr;
  };
}

Tnamein::~Tnamein() {
  if (Namein == this) Namein = nullptr;
}

void Tnamein::Prepare(std::uint8_t kind, std::uint8_t mayClose, int maxBytes, const std::string& text,
                      const char* prompt) {
  mayClose_ = mayClose;
  Edit1->SetMaxLength(maxBytes);
  Edit1->SetText(text);
  Panel1->SetCaption(prompt);
  kind_ = kind;
}

void Tnamein::AskHeroName(std::uint8_t purpose) {
  purpose_ = purpose;
  // The raw fields are copied with their zero bytes, before the first confirmation can overwrite
  // the family name.
  std::memcpy(familyBefore_, GameState.FamilyName, sizeof familyBefore_);
  std::memcpy(givenBefore_, GameState.GivenName, sizeof givenBefore_);
  CenterForm(*this);
  // A new game proposes the default family name, a rename the present one; both start at kind 1
  // and cannot be closed until a button allows it.
  Prepare(1, 0, 8, purpose == 1 ? kDefaultFamilyName : Decoded(GameState.FamilyName), kPromptFamilyName);
}

void Tnamein::AskChildName() {
  SetTop(ui::Screen().Height() / 2);
  SetLeft(ui::Screen().Width() / 2 - Width() / 2);
  Prepare(3, 0, 8, "", kPromptChildName);
}

void Tnamein::AskRobotName(TGareg_Rec& robot) {
  // Only the address is kept, so the record must stay in place until the entry closes.
  robot_ = &robot;
  Prepare(4, 1, 16, base::sjis::DecodeField(robot.Name), kPromptNewName);
}

void Tnamein::AskCatName() { Prepare(5, 0, 8, kDefaultCatName, kPromptCatName); }

void Tnamein::AskMemberName(TMemberName& member) {
  // The member is read now for the edit's text and written again on confirmation, so it must
  // outlive the entry.
  member_ = &member;
  std::string name;
  member.GetName(name);
  Prepare(6, 1, 16, name, kPromptNewName);
}

void Tnamein::Button1Click() {
  const std::string text = Edit1->Text();
  if (NamesNothing(text)) {
    Edit1->SetFocus();
    return;
  }
  // Each name is cut to its field at a character boundary, whatever reached the edit.
  switch (kind_) {
    case 1:
      StoreName(GameState.FamilyName, text);
      Edit1->SetText(purpose_ == 1 ? kDefaultGivenName : Decoded(GameState.GivenName));
      Edit1->SetFocus();
      Panel1->SetCaption(kPromptGivenName);
      // The same window goes on to the given name: the next confirmation arrives as kind 2.
      kind_ = 2;
      return;
    case 2:
      StoreName(GameState.GivenName, text);
      if (purpose_ == 1) {
        if (Open) Open->StartBusiness(0);
      } else {
        ui::MessageDlg(kMsgNewName + Decoded(GameState.FamilyName) + Decoded(GameState.GivenName) + "\n\n" +
                           kMsgRenameLater,
                       ui::MsgType::Information, ui::MsgButtons::Ok);
      }
      mayClose_ = 1;
      Close();
      return;
    case 3:
      StoreName(GameState.ChildName, text);
      mayClose_ = 1;
      Close();
      return;
    case 4:
      if (robot_) StoreName(robot_->Name, text);
      // No change of mayClose_ is needed here, since AskRobotName prepared it as 1.
      Close();
      return;
    case 5:
      StoreName(GameState.PetName, text);
      mayClose_ = 1;
      Close();
      return;
    case 6:
      if (member_) member_->SetName(text);
      mayClose_ = 1;
      Close();
      return;
    default:
      return;
  }
}

void Tnamein::Button2Click() {
  switch (kind_) {
    case 1:
      if (purpose_ == 1 && Open) {
        Open->SetEnabled(true);
        Open->SetFocus();
      }
      if (purpose_ == 2) {
        // The family name may have been confirmed already: a cancelled rename changes nothing.
        std::memcpy(GameState.FamilyName, familyBefore_, sizeof familyBefore_);
        std::memcpy(GameState.GivenName, givenBefore_, sizeof givenBefore_);
      }
      mayClose_ = 1;
      Close();
      return;
    case 2:
      // Cancelling the given name goes one step back and shows the family name just stored, not
      // the default.
      Edit1->SetText(Decoded(GameState.FamilyName));
      Edit1->SetFocus();
      Panel1->SetCaption(kPromptFamilyName);
      kind_ = 1;
      return;
    case 3:
    case 5:
      // The child and the cat must be named: cancelling only empties the edit.
      Edit1->Clear();
      return;
    case 4:
    case 6:
      Close();
      return;
    default:
      return;
  }
}
