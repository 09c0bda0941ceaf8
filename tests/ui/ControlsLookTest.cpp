// One of each control kind on a form, drawn to a picture: they must look like a finished
// desktop program's controls, with readable Japanese text. The picture is kept in the temp
// folder (korvat-ui-pictures/controls.png) for a look.
#include <QImage>

#include <filesystem>

#include "WidgetsTestSupport.h"
#include "ui/picture/Bitmap.h"
#include "ui/picture/Canvas.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/ListView.h"
#include "ui/Menus.h"
#include "ui/Panel.h"
#include "ui/ScrollBar.h"
#include "ui/StdControls.h"
#include "ui/StringGrid.h"
#include "ui/Tabs.h"

namespace {

using widgets_test::ScreenTest;

// Builds forms full of controls, draws them to QImage pictures and checks chosen pixels and pixel
// counts. A test creates a form, fills it, calls Show and Settle, and then grabs a widget; that
// order matters because a grab holds what the widget draws at that moment. A grab of the frame
// widget includes the border and caption, so Part turns a control's position into picture
// coordinates before CountColour or Dark count inside the cut-out. Pictures kept for a look go to
// the folder made here, which may already exist from an earlier run.
std::filesystem::path PictureDir() {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "korvat-ui-pictures";
  std::filesystem::create_directories(dir);
  return dir;
}

class ControlsLookTest : public ScreenTest {};

// The picture of a control inside the form's picture.
QImage Part(const QImage& form, const ui::Form& f, const ui::Control& c) {
  // The frame is taken to be equally thick left, right and below, so the rest of the height lies
  // above the client area. With outer size 646 by 460 and client size 640 by 430, border is 3 and
  // top is 27.
  const int border = (f.Width() - f.ClientWidth()) / 2;
  const int top = f.Height() - f.ClientHeight() - border;
  ui::Point at{c.Left(), c.Top()};
  // Left and Top count from the parent, so the offsets of the containers are added on the way up.
  // The form's own place on the screen is left out, because the picture starts at its corner.
  // check1 at 10, 20 in the group at 8, 6 gives 18, 26.
  for (const ui::Control* p = c.Parent(); p && p != &f; p = p->Parent()) {
    at.x += p->Left();
    at.y += p->Top();
  }
  return form.copy(border + at.x, top + at.y, c.Width(), c.Height());
}

int CountColour(const QImage& img, QColor c) {
  // The match is exact: pixels blended at the edge of a character or an ellipse do not count, so
  // callers compare with a minimum and not a fixed total.
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y) == c) ++n;
  return n;
}

int Dark(const QImage& img) {
  // Lightness is the mean of the largest and smallest channel. Black gives 0, and navy, at about
  // 64, counts as dark too; mid grey, at 128, does not.
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y).lightness() < 80) ++n;
  return n;
}

TEST_F(ControlsLookTest, EveryKindDrawsLikeADesktopControl) {
  ui::Form* f = MakeForm(640, 430);
  f->SetCaption("コントロール一覧");
  f->SetBorderStyle(ui::BorderStyle::Single);

  auto* menu = new ui::MainMenu(f);
  // Passing the form to a MenuItem does not put it in the menu; Add does that, here into the bar
  // for the top entries and into another item for an entry below it.
  auto* file = new ui::MenuItem(f);
  file->SetCaption("ファイル");
  menu->Items().Add(file);
  auto* save = new ui::MenuItem(f);
  save->SetCaption("セーブ");
  file->Add(save);
  auto* ops = new ui::MenuItem(f);
  ops->SetCaption(" 操作 ");
  menu->Items().Add(ops);
  auto* help = new ui::MenuItem(f);
  help->SetCaption("ヘルプ");
  menu->Items().Add(help);

  auto* group = new ui::GroupBox(f);
  group->SetBounds(8, 6, 200, 104);
  group->SetCaption("メンテナンス");
  auto* check1 = new ui::CheckBox(group);
  check1->SetBounds(10, 20, 180, 17);
  check1->SetCaption("未取り付けアイテム");
  check1->SetChecked(true);
  auto* check2 = new ui::CheckBox(group);
  check2->SetBounds(10, 40, 180, 17);
  check2->SetCaption("未投入ロボット");
  auto* radio1 = new ui::RadioButton(group);
  radio1->SetBounds(10, 60, 90, 17);
  radio1->SetCaption("警告あり");
  radio1->SetChecked(true);
  auto* radio2 = new ui::RadioButton(group);
  radio2->SetBounds(100, 60, 90, 17);
  radio2->SetCaption("自動整備");
  auto* disabled = new ui::CheckBox(group);
  disabled->SetBounds(10, 80, 180, 17);
  disabled->SetCaption("使えない項目");
  disabled->SetEnabled(false);

  auto* edit = new ui::Edit(f);
  edit->SetBounds(8, 118, 200, 21);
  edit->SetText("本田綴朗");

  auto* memo = new ui::Memo(f);
  memo->SetBounds(8, 146, 200, 74);
  memo->SetScrollBars(ui::ScrollStyle::Vertical);
  memo->Lines().Add("いらっしゃいませ");
  memo->Lines().Add("今日はロボット用品が安いですよ。ゆっくり見ていってくださいね。");
  memo->Lines().Add("二行目のお話");

  auto* list = new ui::ListBox(f);
  list->SetBounds(216, 6, 130, 84);
  for (const char* s : {"出来本積み上げ", "再起動スイッチ", "1折丁合", "2折丁合", "3折丁合", "4折丁合", "5折丁合"})
    list->Items().Add(s);
  list->SetItemIndex(1);

  auto* drawn = new ui::ListBox(f);
  drawn->SetBounds(216, 96, 130, 62);
  drawn->SetStyle(ui::ListBoxStyle::OwnerDrawFixed);
  // Three lines of 18 pixels take 54 of the list's 62, so all of them can show without scrolling.
  drawn->SetItemHeight(18);
  for (const char* s : {"出来本搬出", "1折パレットセット", "2折パレットセット"}) drawn->Items().Add(s);
  drawn->SetItemIndex(0);
  // The state is a set of flags, so selection is tested with a mask. The fill comes before the
  // text, which would otherwise be painted over, and the brush is cleared in between so that
  // TextOut leaves the filled ground visible around the characters.
  drawn->OnDrawItem = [drawn](ui::Control*, int i, ui::Rect r, ui::OwnerDrawState state) {
    ui::Canvas& cv = drawn->Canvas();
    const bool sel = state & ui::odSelected;
    cv.Brush().SetColor(sel ? ui::clMaroon : ui::clWhite);
    cv.FillRect(r);
    cv.Font().SetColor(sel ? ui::clWhite : ui::clMaroon);
    cv.Brush().SetStyle(ui::BrushStyle::Clear);
    cv.TextOut(r.left + 4, r.top + 2, drawn->Items()[i]);
  };

  auto* checks = new ui::CheckListBox(f);
  checks->SetBounds(216, 164, 130, 56);
  for (const char* s : {"積上げ", "再起動", "1折丁合"}) checks->Items().Add(s);
  checks->SetChecked(1, true);

  auto* combo = new ui::ComboBox(f);
  combo->SetStyle(ui::ComboBoxStyle::DropDownList);
  combo->SetBounds(354, 6, 140, 21);
  for (const char* s : {"単独でﾙｰﾌﾟ", "GOTO ﾒﾓﾘ2", "統合P  Ａ"}) combo->Items().Add(s);
  combo->SetItemIndex(0);

  auto* editable = new ui::ComboBox(f);
  editable->SetBounds(500, 6, 132, 21);
  editable->Items().Add("速");
  editable->SetText("速");

  auto* view = new ui::ListView(f);
  view->SetBounds(354, 34, 278, 88);
  view->SetRowSelect(true);
  // The first pair fixes the element type for the whole list, and the plain braces after it
  // convert to that type. The widths add up to 250, which fits in the view's 278.
  for (auto [caption, width] : {std::pair{"名前", 110}, {"HP", 70}, {"MP", 70}}) {
    auto& col = view->Columns().Add();
    col.SetCaption(caption);
    col.SetWidth(width);
  }
  for (auto [name, hp, mp] : {std::tuple{" 作業ロボ1号", "120 / 120", "30 / 30"}, {" 運搬ロボ", "80 / 95", "12 / 20"}}) {
    ui::ListItem* item = view->Items().Add();
    item->SetCaption(name);
    item->SubItems().Add(hp);
    item->SubItems().Add(mp);
  }
  view->SetItemIndex(0);

  auto* grid = new ui::StringGrid(f);
  grid->SetBounds(354, 128, 278, 92);
  // Six columns of 40 and four rows of 20 take 240 by 80 of the 278 by 92 available. Row 0 and
  // column 0 hold the headings, so the loops below start at 1 and the letters run from A to E.
  grid->SetColCount(6);
  grid->SetRowCount(4);
  grid->SetDefaultColWidth(40);
  grid->SetDefaultRowHeight(20);
  for (int c = 1; c < 6; ++c) grid->SetCells(c, 0, std::string(1, static_cast<char>('A' + c - 1)));
  for (int r = 1; r < 4; ++r) {
    grid->SetCells(0, r, "ロボ" + std::to_string(r));
    for (int c = 1; c < 6; ++c) grid->SetCells(c, r, " ･");
  }

  auto* bar = new ui::ScrollBar(f);
  bar->SetBounds(8, 228, 200, 16);
  // The range is set before the position, so that 8 already lies between the two ends when it is
  // given.
  bar->SetMin(1);
  bar->SetMax(20);
  bar->SetPosition(8);

  auto* updown = new ui::UpDown(f);
  updown->SetBounds(216, 226, 17, 25);

  auto* tabs = new ui::TabControl(f);
  tabs->SetBounds(8, 254, 300, 120);
  tabs->Tabs().Add("情報");
  tabs->Tabs().Add("有力情報");
  auto* inTab = new ui::Memo(tabs);
  inTab->SetBounds(8, 30, 284, 80);
  inTab->SetText("【本田】\r\n\r\n製本のことなら何でも聞いてくれ");

  auto* pages = new ui::PageControl(f);
  pages->SetBounds(316, 228, 316, 146);
  // No call picks the page to show. The image goes on the first sheet, and the yellow count at the
  // end needs that sheet to be the visible one.
  auto* sheet1 = new ui::TabSheet(pages);
  sheet1->SetCaption("中綴");
  auto* sheet2 = new ui::TabSheet(pages);
  sheet2->SetCaption("貼綴");
  auto* onSheet = new ui::Label(sheet1);
  onSheet->SetBounds(8, 8, 200, 16);
  onSheet->SetCaption("製本機の設定");
  auto* image = new ui::Image(sheet1);
  image->SetBounds(8, 30, 64, 48);
  {
    ui::Canvas& cv = image->Canvas();
    cv.Brush().SetColor(ui::clTeal);
    cv.FillRect({0, 0, 64, 48});
    cv.Brush().SetColor(ui::clYellow);
    // The ellipse is 48 by 36, about 1357 pixels in area, so the later demand for more than 500
    // yellow ones leaves room for its outline and edges.
    cv.Ellipse({8, 6, 56, 42});
  }
  auto* shape = new ui::Shape(sheet1);
  shape->SetBounds(84, 30, 60, 48);
  shape->SetShape(ui::ShapeType::Ellipse);
  shape->SetBrushColor(ui::clAqua);

  f->Show();
  Settle();
  // The frame widget is grabbed and not the client area alone, since Part adds the border and the
  // height above the client to what it cuts out.
  const QImage img = ui::internal::FrameWidget(*f)->grab().toImage();
  ASSERT_TRUE(img.save(QString::fromStdString((PictureDir() / "controls.png").string())));

  // Text is drawn (dark pixels of the Japanese captions) in the kinds that show text.
  for (ui::Control* c : std::initializer_list<ui::Control*>{check1, edit, memo, list, combo, view, grid, tabs})
    EXPECT_GT(Dark(Part(img, *f, *c)), 40) << c->ClassName();
  // The selected line of a list is white on navy; the owner-drawn one maroon as drawn.
  EXPECT_GT(CountColour(Part(img, *f, *list), QColor(0, 0, 128)), 200);
  // The selected line alone offers up to 130 by 18 pixels, 2340 in all, less its white text. The
  // maroon characters of the other two lines count as well.
  EXPECT_GT(CountColour(Part(img, *f, *drawn), QColor(128, 0, 0)), 300);
  // The image shows its picture.
  EXPECT_GT(CountColour(Part(img, *f, *image), QColor(255, 255, 0)), 500);
}

TEST_F(ControlsLookTest, ImageShowsItsPictureAndLeavesTheTransparentColourUndrawn) {
  ui::Form* f = MakeForm(200, 100);
  // Navy occurs nowhere in the image's picture, so a navy pixel inside its bounds later proves
  // that the form shows through.
  f->SetColor(ui::clNavy);
  auto* image = new ui::Image(f);
  image->SetBounds(10, 10, 40, 30);
  // Drawing on an empty image first makes it a white picture of its own size.
  ui::Canvas& cv = image->Canvas();
  EXPECT_EQ(image->Picture().Width(), 40);
  EXPECT_EQ(image->Picture().Bitmap().Pixel(39, 29), ui::clWhite);
  cv.Brush().SetColor(ui::clRed);
  // Red covers columns 0 to 19 and white stays in 20 to 39; the probes at x 5 and x 30 below each
  // stand for one half.
  cv.FillRect({0, 0, 20, 30});
  f->Show();
  Settle();
  QImage img = image->Widget()->grab().toImage();
  EXPECT_EQ(img.pixelColor(5, 5), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(30, 5), QColor(255, 255, 255));
  // Transparent: the white of the picture (its bottom-left colour is red, so name white) is left out.
  image->Picture().Bitmap().SetTransparentColor(ui::clWhite);
  image->SetTransparent(true);
  // The form is grabbed this time because the colour behind a transparent pixel comes from the
  // form and not from the image.
  img = ui::internal::FrameWidget(*f)->grab().toImage();
  const ui::Point at = image->ClientToScreen({30, 5});
  const ui::Point frame = f->ClientToScreen({0, 0});
  // The distance from the form's corner to its client area, taken from screen positions. Adding
  // the image's offset of 10 and the inner point 30, 5 gives the pixel that was white before.
  const int dx = frame.x - f->Left(), dy = frame.y - f->Top();
  EXPECT_EQ(img.pixelColor(dx + 10 + 30, dy + 10 + 5), QColor(0, 0, 128)) << at.x;
  EXPECT_EQ(img.pixelColor(dx + 10 + 5, dy + 10 + 5), QColor(255, 0, 0));
  // AutoSize follows the picture; Stretch scales it to the control.
  image->SetAutoSize(true);
  ui::Bitmap small(8, 6);
  // AutoSize is already on, so assigning the picture is enough to shrink the control from 40 by 30
  // to 8 by 6.
  image->Picture().Assign(small);
  EXPECT_EQ(image->Width(), 8);
  EXPECT_EQ(image->Height(), 6);
}

TEST_F(ControlsLookTest, PaintBoxDrawsInOnPaintAndShapeUsesItsPenAndBrush) {
  ui::Form* f = MakeForm(200, 100);
  auto* box = new ui::PaintBox(f);
  box->SetBounds(0, 0, 50, 40);
  int paints = 0;
  box->OnPaint = [&](ui::Component*) {
    ++paints;
    box->Canvas().Brush().SetColor(ui::clGreen);
    box->Canvas().FillRect({10, 10, 20, 20});
  };
  auto* shape = new ui::Shape(f);
  shape->SetBounds(60, 0, 40, 30);
  shape->SetPenColor(ui::clRed);
  shape->SetPenWidth(2);
  shape->SetBrushColor(ui::clBlue);
  f->Show();
  Settle();
  QImage img = box->Widget()->grab().toImage();
  // The count has no upper bound, because the grab itself makes the widget paint again.
  EXPECT_GE(paints, 1);
  EXPECT_EQ(img.pixelColor(15, 15), QColor(0, 128, 0));
  // The point 9, 9 lies just outside the filled square and must keep the form's colour. That
  // colour may be a symbolic one, so it is resolved before being split into channels.
  EXPECT_EQ(img.pixelColor(9, 9), QColor(ui::GetRValue(ui::ResolveColor(f->Color())), ui::GetGValue(ui::ResolveColor(f->Color())),
                                         ui::GetBValue(ui::ResolveColor(f->Color()))));
  img = shape->Widget()->grab().toImage();
  EXPECT_EQ(img.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(1, 15), QColor(255, 0, 0));  // a pen of 2 inside the bounds
  EXPECT_EQ(img.pixelColor(39, 29), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(20, 15), QColor(0, 0, 255));
}

TEST_F(ControlsLookTest, OpenMenusAndDropDownsDrawOverTheFormsInsideTheScreen) {
  ui::Form* f = MakeForm(360, 200);
  f->SetCaption("行動プログラム");
  f->SetBorderStyle(ui::BorderStyle::Single);
  // The corner is pinned because this test works with places on the whole screen; the size stays
  // as it was.
  f->SetBounds(20, 20, f->Width(), f->Height());
  auto* menu = new ui::MainMenu(f);
  auto* ops = new ui::MenuItem(f);
  ops->SetCaption("操作");
  menu->Items().Add(ops);
  const char* captions[] = {"ポーズ", "休憩時間のスキップ", "-", "やり直す"};
  for (const char* c : captions) {
    auto* i = new ui::MenuItem(f);
    i->SetCaption(c);
    ops->Add(i);
  }
  ops->Items(1)->SetEnabled(false);
  ops->Items(0)->SetChecked(true);
  auto* settings = new ui::MenuItem(f);
  settings->SetCaption(" 設定 ");
  menu->Items().Add(settings);
  auto* combo = new ui::ComboBox(f);
  combo->SetStyle(ui::ComboBoxStyle::DropDownList);
  combo->SetBounds(180, 10, 160, 21);
  for (const char* s : {"1周後", "2周後", "3周後", "4周後", "5周後"}) combo->Items().Add(s);
  combo->SetItemIndex(1);

  auto* popup = new ui::PopupMenu(f);
  auto* wait = new ui::MenuItem(f);
  wait->SetCaption("メッセージウエイト");
  popup->Items().Add(wait);
  for (const char* c : {"∞", "５", "４"}) {
    auto* i = new ui::MenuItem(f);
    i->SetCaption(c);
    i->SetRadioItem(true);
    wait->Add(i);
  }
  wait->Items(1)->SetChecked(true);
  auto* help = new ui::MenuItem(f);
  help->SetCaption("ヘルプ");
  popup->Items().Add(help);

  f->Show();
  Settle();
  // The point lies near the left end of the bar, on the first entry, so the click opens the menu
  // of 操作.
  ui::internal::SendClick(menu->BarWidget(), QPoint(10, 8));
  ASSERT_TRUE(ui::AnyMenuOpen());
  QImage screen = ui::DesktopWidget()->grab().toImage();
  ASSERT_TRUE(screen.save(QString::fromStdString((PictureDir() / "menu-open.png").string())));
  // The first menu is closed here so that the second picture shows the popup and the drop-down
  // list without it.
  ui::CloseAllMenus();
  popup->Popup(60, 150);
  ASSERT_TRUE(popup->IsOpen());
  combo->SetDroppedDown(true);
  screen = ui::DesktopWidget()->grab().toImage();
  ASSERT_TRUE(screen.save(QString::fromStdString((PictureDir() / "dropdowns.png").string())));
  // The drop-down list lies over the form, below the combo box.
  const ui::Point below = combo->ClientToScreen({combo->Width() - 20, combo->Height() + 4});
  // The probe is 4 pixels into the list and 20 from the right edge, clear of the short text. Item
  // 1 is the selected one, so the first line keeps its white ground.
  EXPECT_EQ(screen.pixelColor(below.x, below.y), QColor(255, 255, 255));
}

}  // namespace
