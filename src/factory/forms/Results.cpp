/*
 * Builds and runs the two dialogs that end a day, each from a constant control table that
 * BuildForm reads before the constructor touches a control. ShowResults fills Tchudone, fits its
 * height and button to the text and starts the timer, whose ticks call Flip to show the robots'
 * two poses in turn. Closing it stops the timer, asks for the form to be freed and passes the
 * first-clear flag to OnLeave at most once. Tclinfo needs no further call: its constructor writes
 * the whole text for the trial or the business game.
 */
#include "factory/forms/Results.h"

#include <algorithm>

#include "core/forms/FormProcedures.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/FormLayout.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/Timer.h"
#include "ui/picture/Bitmap.h"
#include "ui/picture/Canvas.h"

namespace {

constexpr int kWidth = 280;
constexpr int kPictureTop = 36;
constexpr int kButtonWidth = 100;
constexpr int kButtonMargin = 24;  // the caption's room inside the button's edges

// Image1 starts at 15 and is 250 wide, which leaves 15 on the right of kWidth as well. Flip paints
// a bitmap of the same 250 by 32, so the two sizes have to change together.
constexpr ui::ControlSpec kChudoneControls[] = {
    {ui::Bind<&Tchudone::Panel1>, "Panel1", "", {8, 6, 264, 24}, "", 0,
     {.color = ui::clNavy, .fontColor = ui::clWhite, .bold = true, .bevelOuter = ui::PanelBevel::Lowered}},
    {ui::Bind<&Tchudone::Image1>, "Image1", "", {15, kPictureTop, 250, 32}},
    {ui::Bind<&Tchudone::Label1>, "Label1", "", {16, 70}, "", 0, {.fontColor = ui::clRed, .bold = true}},
    {ui::Bind<&Tchudone::Label2>, "Label2", "", {16, 88}, "", 0, {.fontColor = ui::clGreen, .bold = true}},
    {ui::Bind<&Tchudone::Label3>, "Label3", "", {16, 106}, "", 0, {.fontColor = ui::clPurple, .bold = true}},
    {ui::Bind<&Tchudone::Label4>, "Label4", "", {16, 124}, "", 0, {.bold = true}},
    {ui::Bind<&Tchudone::Label5>, "Label5", "", {16, 142}, "", 0, {.fontColor = ui::clNavy}},
    {ui::Bind<&Tchudone::Button1>, "Button1", "", {(kWidth - kButtonWidth) / 2, 168, kButtonWidth, 28}, "事務所へ"},
    {ui::Make<ui::Timer>, "Timer1", "", {}, nullptr, 0, {.disabled = true}},
};

constexpr ui::FormSpec kChudoneForm{
    .className = "Tchudone",
    .name = "chudone",
    .caption = "業務終了",
    .border = ui::BorderStyle::Dialog,
    .style = ui::FormStyle::StayOnTop,
    .clientWidth = kWidth,
    .clientHeight = 200,
    .controls = kChudoneControls,
};
const ui::FormRegistration kChudoneRegistered(kChudoneForm);

constexpr ui::ControlSpec kClinfoControls[] = {
    {ui::Bind<&Tclinfo::Memo1>, "Memo1", "", {8, 8, 304, 120}},
    {ui::Bind<&Tclinfo::Button1>, "Button1", "", {110, 136, 100, 28}, "栄光の受理"},
};

constexpr ui::FormSpec kClinfoForm{
    .className = "Tclinfo",
    .name = "clinfo",
    .caption = "ゲームクリアー",
    .border = ui::BorderStyle::Dialog,
    .style = ui::FormStyle::StayOnTop,
    .clientWidth = 320,
    .clientHeight = 172,
    .controls = kClinfoControls,
};
const ui::FormRegistration kClinfoRegistered(kClinfoForm);

}  // namespace

Tchudone::Tchudone(ui::Component* owner) : ui::Form(owner) {
  ui::BuildForm(*this, kChudoneForm);
  // The table creates Timer1 with Make and not Bind, so the member stays null until this lookup.
  // The name has to match the table's entry, because the next line uses the pointer unchecked.
  Timer1 = dynamic_cast<ui::Timer*>(FindComponent("Timer1"));
  Timer1->SetInterval(500);
  Timer1->OnTimer = [this](ui::Component*) { Flip(); };
  Button1->OnClick = [this](ui::Component*) { Close(); };
  OnClose = [this](ui::Component*, ui::CloseAction& action) {
    // Puts the window a screen width plus its own width to the left, out of view before OnLeave
    // runs.
    SetLeft(-ui::Screen().Width() - Width());
    Timer1->SetEnabled(false);
    action = ui::CloseAction::Free;
    // The flag is set before the call, so a second close, even one made from inside OnLeave, does
    // not report the day again.
    if (!left_) {
      left_ = true;
      if (OnLeave) OnLeave(firstClear_);
    }
  };
}

Tchudone::~Tchudone() = default;

void Tchudone::ShowResults(const ResultLabels& labels, bool trial, bool firstClear) {
  firstClear_ = firstClear;
  SetCaption(labels.caption);
  Panel1->SetCaption(labels.headline);
  ui::Label* row[5] = {Label1, Label2, Label3, Label4, Label5};
  row[3]->Font().SetSize(trial ? 14 : 11);
  for (int i = 0; i < 5; ++i) {
    const int top = ResultLabelTop(labels, i, trial);
    row[i]->SetCaption(labels.labels[static_cast<std::size_t>(i)]);
    // A negative top means that the label has no place in this layout; it is hidden and keeps its
    // old position.
    row[i]->SetVisible(top >= 0);
    if (top >= 0) row[i]->SetTop(top);
  }
  const int height = ResultDialogHeight(labels, trial);
  const int strip = trial ? 42 : 46;
  // "ＮＥＸＴ ＳＴＡＧＥ" is wider than "事務所へ": the button grows with its caption, centred.
  ui::Bitmap measure(1, 1);
  // The button's font has to be in the canvas before TextWidth, or the caption is measured in
  // another font.
  measure.Canvas().Font().Assign(Button1->Font());
  // A caption 120 pixels wide gives max(100, 144) = 144 and a left edge of (280 - 144) / 2 = 68;
  // one of 60 stays at 100, with its left edge at 90.
  const int buttonWidth = std::max(kButtonWidth, measure.Canvas().TextWidth(labels.button) + kButtonMargin);
  Button1->SetCaption(labels.button);
  Button1->SetBounds((kWidth - buttonWidth) / 2, height - strip + (trial ? 5 : 10), buttonWidth, Button1->Height());
  SetClientHeight(height);
  CenterForm(*this);
  // Draws a pose at once; otherwise the picture would stay empty until the first tick, half a
  // second after the dialog appears.
  Flip();
  Timer1->SetEnabled(true);
  Show();
}

void Tchudone::Flip() {
  ui::Bitmap picture(250, 32);
  // The background is painted first, so without a DrawRobots handler the picture is a plain strip
  // in the form's colour.
  picture.Canvas().Brush().SetColor(ui::clBtnFace);
  picture.Canvas().FillRect({0, 0, 250, 32});
  if (DrawRobots) DrawRobots(pose_, picture);
  Image1->Picture().Assign(picture);
  pose_ ^= 1;
}

Tclinfo::Tclinfo(bool trial, ui::Component* owner) : ui::Form(owner) {
  ui::BuildForm(*this, kClinfoForm);
  Memo1->SetReadOnly(true);
  Memo1->SetWordWrap(true);
  if (trial) {
    Memo1->Lines().Add("           おめでとう");
    Memo1->Lines().Add(" ");
    Memo1->Lines().Add("トライアルモード全５０面をクリアしました。いやあよくクリア出来ましたね。遊んでくれてありがとうございます。");
  } else {
    Memo1->Lines().Add("      超百科事典成功！！");
    Memo1->Lines().Add(" ");
    Memo1->Lines().Add("幾多の試練をのり越え、コルバトの称号を手に入れることができました。うーんすごい！遊んでくれてありがとうございます。");
  }
  // The button has no click handler; its modal result is the dialog's answer.
  Button1->SetModalResult(ui::mrOk);
  CenterForm(*this);
}
