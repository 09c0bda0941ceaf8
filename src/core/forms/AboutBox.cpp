#include "core/forms/AboutBox.h"

#include "core/forms/FormProcedures.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Panel.h"

namespace {

ui::Label* MakeLabel(ui::Panel* panel, const char* name, const char* caption, int left, int top) {
  auto* label = new ui::Label(panel);
  label->SetName(name);
  label->SetLeft(left);
  label->SetTop(top);
  label->SetTransparent(true);
  label->SetCaption(caption);
  return label;
}

}  // namespace

TAboutBox::TAboutBox(ui::Component* owner) : ui::Form(owner) {
  SetName("AboutBox");
  SetCaption(kAboutCaption);
  SetBorderStyle(ui::BorderStyle::Dialog);
  SetSystemMenu(true);
  SetClientWidth(330);
  SetClientHeight(196);

  Panel1 = new ui::Panel(this);
  Panel1->SetName("Panel1");
  Panel1->SetCaption("");
  Panel1->SetBounds(8, 8, 314, 142);
  Panel1->SetBevelOuter(ui::PanelBevel::Lowered);
  Panel1->SetBevelInner(ui::PanelBevel::Raised);

  ProgramIcon = new ui::Image(Panel1);
  ProgramIcon->SetName("ProgramIcon");
  ProgramIcon->SetBounds(16, 16, 64, 64);
  ProgramIcon->Picture().LoadFromResource("pictures/icon64.png");
  ProgramIcon->SetTransparent(true);

  Comments = MakeLabel(Panel1, "Comments", kAboutComments, 96, 18);
  ProductName = MakeLabel(Panel1, "ProductName", kAboutProduct, 96, 40);
  ProductName->Font().SetHeight(32);
  ProductName->Font().SetBold(true);
  Version = MakeLabel(Panel1, "Version", kAboutVersion, 96, 104);

  OKButton = new ui::Button(this);
  OKButton->SetName("OKButton");
  OKButton->SetCaption("OK");
  OKButton->SetBounds(127, 160, 75, 25);
  OKButton->SetModalResult(ui::mrOk);
  OKButton->SetDefault(true);

  CenterForm(*this);
  ShowModal();
}

TAboutBox::~TAboutBox() = default;
