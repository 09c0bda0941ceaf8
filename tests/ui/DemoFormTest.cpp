// A form as the game builds them, with Japanese captions on panels, labels, buttons, an edit
// and a list, drawn to a picture: the text must come out in the Japanese font, readable.
#include <QImage>

#include "BoxesTestSupport.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Panel.h"

namespace {

using boxes_test::DriverTest;

class DemoFormTest : public DriverTest {};

// Dark pixels (text) inside a control's rectangle of the picture.
int InkIn(const QImage& picture, const ui::Form& form, const ui::Control& c) {
  const int border = (form.Width() - form.ClientWidth()) / 2;
  const int top = form.Height() - form.ClientHeight() - border;
  const ui::Point at = c.Parent() == &form ? ui::Point{c.Left(), c.Top()}
                                           : ui::Point{c.Parent()->Left() + c.Left(), c.Parent()->Top() + c.Top()};
  int ink = 0;
  for (int y = 2; y < c.Height() - 2; ++y)
    for (int x = 2; x < c.Width() - 2; ++x) {
      const QColor p = picture.pixelColor(border + at.x + x, top + at.y + y);
      if (p.lightness() < 90) ++ink;
    }
  return ink;
}

TEST_F(DemoFormTest, JapaneseCaptionsAreDrawn) {
  boxes_test::NamedForm* f = MakeForm("Tsmenu", 420, 260);
  f->SetCaption("事務所");
  f->SetBorderStyle(ui::BorderStyle::Single);

  auto* money = new ui::Panel(f);
  money->SetName("Panel1");
  money->SetBounds(10, 10, 190, 26);
  money->SetBevelOuter(ui::PanelBevel::Lowered);
  money->SetCaption("所持金  20000 円");
  money->Font().SetBold(true);

  auto* orders = new ui::Panel(f);
  orders->SetName("Panel3");
  orders->SetBounds(210, 10, 200, 26);
  orders->SetColor(ui::clNavy);
  orders->Font().SetColor(ui::clWhite);
  orders->SetCaption("明日の注文");

  auto* label = new ui::Label(f);
  label->SetName("Label1");
  label->SetLeft(12);
  label->SetTop(48);
  label->SetCaption("主人公の名字を入力して下さい");

  auto* edit = new ui::Edit(f);
  edit->SetName("Edit1");
  edit->SetBounds(10, 68, 190, 22);
  edit->SetText("本田綴朗");

  auto* list = new ui::ListBox(f);
  list->SetName("ListBox1");
  list->SetBounds(210, 48, 200, 110);
  for (const char* line : {"作業ロボ1号", "運搬ロボ1号", "万能ロボ1号", "中綴  ３折  ２０パレット", "超百科事典"})
    list->Items().Add(line);
  list->SetItemIndex(1);

  auto* sleep = new ui::Button(f);
  sleep->SetName("Button5");
  sleep->SetBounds(10, 220, 104, 28);
  sleep->SetCaption("寝る");
  auto* town = new ui::Button(f);
  town->SetName("Button2");
  town->SetBounds(124, 220, 104, 28);
  town->SetCaption("町に出る");
  auto* prep = new ui::Panel(f);
  prep->SetName("Panel9");
  prep->SetBounds(238, 220, 172, 28);
  prep->SetCaption("バトルの準備");

  f->Show();
  const std::filesystem::path png = Picture("demo-form.png");
  ASSERT_TRUE(driver.RenderForm("Tsmenu", png));
  const QImage picture = ReadPicture(png);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.width(), f->Width());
  EXPECT_EQ(picture.height(), f->Height());
  for (const ui::Control* c : std::initializer_list<const ui::Control*>{money, label, edit, list, sleep, town, prep})
    EXPECT_GT(InkIn(picture, *f, *c), 30) << c->Name() << " shows no text";
  // White text on the navy panel: its light pixels are the characters.
  int light = 0;
  const int border = (f->Width() - f->ClientWidth()) / 2;
  const int top = f->Height() - f->ClientHeight() - border;
  for (int y = 4; y < orders->Height() - 4; ++y)
    for (int x = 4; x < orders->Width() - 4; ++x)
      if (picture.pixelColor(border + orders->Left() + x, top + orders->Top() + y).lightness() > 200) ++light;
  EXPECT_GT(light, 30);
  // The whole screen, with the form on the desktop.
  EXPECT_TRUE(driver.RenderScreen(Picture("demo-screen.png")));
}

}  // namespace
