#include "core/forms/Prologue.h"

#include <algorithm>

#include "core/forms/FormProcedures.h"
#include "ui/picture/Bitmap.h"
#include "ui/picture/Canvas.h"
#include "ui/Edit.h"
#include "ui/FormLayout.h"
#include "ui/Timer.h"

const std::array<const char*, kPrologueLineCount>& PrologueLines() {
  static const std::array<const char*, kPrologueLineCount> lines = {
      "西暦２０ＸＸ年",
      "",
      "  人型の作業ロボットが安く",
      "作られるようになって数年。",
      "ロボットを雇う費用は、今や",
      "人を雇うよりずっと安くなっ",
      "た。町の小さな工場や商店で",
      "も、ロボットはごく普通の従",
      "業員として働いている。",
      "",
      "  そんな時代に、あなたは小",
      "さな製本工房を受け継いだ。",
      "働き手はロボットたち。注文",
      "を取り、ロボットに仕事の手",
      "順を教え、製本機を動かして",
      "期日までに本を仕上げるのだ。",
      "目指すは、誰も成し遂げたこ",
      "とのない「超百科事典」の製",
      "本。それを完成させた者だけ",
      "が、コルバトの称号を得る。",
      "",
  };
  return lines;
}

namespace {

// The memo is the window's height in the table; the creation makes it as tall as its lines.
constexpr ui::ControlSpec kPrologueControls[] = {
    {ui::Bind<&Tprorog::Memo1>, "Memo1", "", {16, 0, 249, 171}, nullptr, 0,
     {.color = ui::clBlack, .fontColor = ui::clLime, .fontHeight = 16, .bold = true}},
    {ui::Bind<&Tprorog::Timer1>, "Timer1", "", {}, nullptr, 0, {.disabled = true}},
};

constexpr ui::FormSpec kPrologueForm{
    .className = "Tprorog",
    .name = "prorog",
    .caption = "プロローグ",
    .border = ui::BorderStyle::Single,
    .style = ui::FormStyle::StayOnTop,
    .color = ui::clBlack,
    .clientWidth = 280,
    .clientHeight = 171,
    .controls = kPrologueControls,
};
const ui::FormRegistration kPrologueRegistered(kPrologueForm);

}  // namespace

Tprorog::Tprorog(ui::Component* owner) : ui::Form(owner) {
  ui::BuildForm(*this, kPrologueForm);
  Memo1->SetReadOnly(true);
  Memo1->SetBorderStyle(ui::BorderStyle::None);
  Memo1->SetWordWrap(false);
  Memo1->Lines().BeginUpdate();
  for (const char* line : PrologueLines()) Memo1->Lines().Add(line);
  Memo1->Lines().EndUpdate();
  Memo1->SetTopLine(0);
  // The memo holds the whole text, so that the scroll ends when its last line has gone. Our
  // font's lines are a little taller than the design's 17 pixels: the memo grows to hold all 21.
  ui::Bitmap measure(1, 1);
  measure.Canvas().Font().Assign(Memo1->Font());
  Memo1->SetHeight(std::max(kPrologueMemoHeight, 1 + kPrologueLineCount * measure.Canvas().TextHeight("Ａ")));

  Timer1->SetInterval(kPrologueTickMs);
  Timer1->OnTimer = [this](ui::Component*) { Timer1Timer(); };

  CenterForm(*this);
  // The creation: the text starts below the window, scrolls, and the form runs modally.
  Memo1->SetTop(kPrologueStartTop);
  Timer1->SetEnabled(true);
  ShowModal();
}

Tprorog::~Tprorog() = default;

void Tprorog::Timer1Timer() {
  if (Memo1->Top() > -Memo1->Height() - 3) {
    Memo1->SetTop(Memo1->Top() - 1);
    return;
  }
  // The last line has left the window.
  Timer1->SetEnabled(false);
  Close();
}
