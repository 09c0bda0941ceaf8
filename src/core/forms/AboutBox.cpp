/*
 * Describes the version box as a table of controls, registers that description and builds the box
 * from it. Creating the object is the whole use of it: the constructor lays out, centres and shows
 * the box before it returns.
 */
#include "core/forms/AboutBox.h"

#include "core/forms/FormProcedures.h"
#include "ui/Button.h"
#include "ui/FormLayout.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Panel.h"

namespace {

constexpr ui::Look kLabelLook{.transparent = true};

constexpr ui::ControlSpec kAboutControls[] = {
    {ui::Bind<&TAboutBox::Panel1>, "Panel1", "", {8, 8, 314, 142}, "", 0,
     {.bevelOuter = ui::PanelBevel::Lowered, .bevelInner = ui::PanelBevel::Raised}},
    {ui::Bind<&TAboutBox::ProgramIcon>, "ProgramIcon", "Panel1", {16, 16, 64, 64}, nullptr, 0,
     {.transparent = true, .picture = "pictures/icon64.png"}},
    {ui::Bind<&TAboutBox::Comments>, "Comments", "Panel1", {96, 18}, kAboutComments, 0, kLabelLook},
    {ui::Bind<&TAboutBox::ProductName>, "ProductName", "Panel1", {96, 40}, kAboutProduct, 0,
     {.fontHeight = 32, .bold = true, .transparent = true}},
    {ui::Bind<&TAboutBox::Version>, "Version", "Panel1", {96, 104}, kAboutVersion, 0, kLabelLook},
    {ui::Bind<&TAboutBox::OKButton>, "OKButton", "", {127, 160, 75, 25}, "OK"},
};

constexpr ui::FormSpec kAboutForm{
    .className = "TAboutBox",
    .name = "AboutBox",
    .caption = kAboutCaption,
    .border = ui::BorderStyle::Dialog,
    .clientWidth = 330,
    .clientHeight = 196,
    .controls = kAboutControls,
};
const ui::FormRegistration kAboutRegistered(kAboutForm);

}  // namespace

TAboutBox::TAboutBox(ui::Component* owner) : ui::Form(owner) {
  // Has to come first: it creates the controls and sets the member pointers, and OKButton is used
  // right after.
  ui::BuildForm(*this, kAboutForm);
  OKButton->SetModalResult(ui::mrOk);
  OKButton->SetDefault(true);

  CenterForm(*this);
  // Blocks until the box closes, so any set-up of the controls must stand above this line.
  ShowModal();
}

TAboutBox::~TAboutBox() = default;
