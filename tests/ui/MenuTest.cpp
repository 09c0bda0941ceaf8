// Menus: items found by name and chosen (the menu closes before OnClick runs), radio groups,
// separators and refusals, the menu bar in the form's frame, pop-up menus inside the screen.
#include <QFontMetrics>
#include <QWidget>

#include <string>
#include <vector>

#include "WidgetsTestSupport.h"
#include "ui/Menus.h"
#include "ui/Panel.h"

namespace {

using ui::internal::ClickControl;
using ui::internal::SendClick;
using widgets_test::ScreenTest;

// Fixture whose form is made afresh for each test: SetUp lets the screen fixture prepare first,
// then makes a 300x200 form with a single border. Tests hang pop-up or main menus on that form,
// fill them through Item and look at the result either through the menu objects or through the
// real widgets that OpenDropDowns finds.
class MenuTest : public ScreenTest {
 protected:
  // The item is created with the form whatever its parent item is, which is why
  // form->FindComponent can reach an item that sits inside a pop-up menu. The parent may be a
  // menu's root list or another item, so the same helper builds submenus.
  ui::MenuItem* Item(ui::MenuItem& parent, const char* name, const char* caption) {
    auto* i = new ui::MenuItem(form);
    i->SetName(name);
    i->SetCaption(caption);
    parent.Add(i);
    return i;
  }
  void SetUp() override {
    ScreenTest::SetUp();
    form = MakeForm(300, 200);
    form->SetBorderStyle(ui::BorderStyle::Single);
  }
  // The visible drop-downs of the screen (widgets of the desktop that are no form).
  static std::vector<QWidget*> OpenDropDowns(ui::Form* except) {
    // Drop-downs are told apart by elimination: direct children of the desktop that are visible,
    // are not the frame of the given form and are wider than 20 pixels. One form is excepted, so a
    // test that shows a second form would find its frame in the list.
    std::vector<QWidget*> v;
    for (QWidget* w : ui::DesktopWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (w->isVisible() && w != ui::internal::FrameWidget(*except) && w->width() > 20) v.push_back(w);
    return v;
  }
  ui::Form* form = nullptr;
};

TEST_F(MenuTest, ItemChosenByNameRunsOnClickAfterTheMenuClosed) {
  auto* popup = new ui::PopupMenu(form);
  ui::MenuItem* talk = Item(popup->Items(), "N1", "★");
  Item(popup->Items(), "N2", "頼まれごと");
  form->Show();
  // Starts as true, so the later check for false passes only if the handler ran and found the menu
  // closed.
  bool openInHandler = true;
  int runs = 0;
  talk->OnClick = [&](ui::Component* sender) {
    EXPECT_EQ(sender, talk);
    openInHandler = popup->IsOpen() || ui::AnyMenuOpen();
    ++runs;
  };
  popup->Popup(50, 60);
  ASSERT_TRUE(popup->IsOpen());
  // The item was named N1 and is looked up as n1: the search by name ignores case.
  auto* found = dynamic_cast<ui::MenuItem*>(form->FindComponent("n1"));
  ASSERT_EQ(found, talk);
  EXPECT_TRUE(ui::ChooseMenuItem(*found));
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(openInHandler);
  EXPECT_FALSE(popup->IsOpen());
}

TEST_F(MenuTest, ClickOnALineOfTheOpenPopUpChoosesIt) {
  auto* popup = new ui::PopupMenu(form);
  Item(popup->Items(), "first", "確認");
  ui::MenuItem* second = Item(popup->Items(), "second", "キャンセル");
  form->Show();
  int runs = 0;
  second->OnClick = [&](ui::Component*) {
    EXPECT_FALSE(popup->IsOpen());
    ++runs;
  };
  popup->Popup(100, 80);
  std::vector<QWidget*> open = OpenDropDowns(form);
  ASSERT_EQ(open.size(), 1u);
  QWidget* panel = open[0];
  EXPECT_EQ(panel->parentWidget(), ui::DesktopWidget());
  EXPECT_EQ(panel->pos(), QPoint(100, 80));
  // Lines are listed from the top inside a 2-pixel frame; the second is one line down.
  const int lineHeight = (panel->height() - 4) / 2;
  // With a panel 44 pixels high, lineHeight is (44 - 4) / 2 = 20 and the click lands at y = 2 + 20
  // + 10 = 32, the middle of the second line.
  SendClick(panel, QPoint(20, 2 + lineHeight + lineHeight / 2));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(OpenDropDowns(form).empty());
}

TEST_F(MenuTest, OnPopupRunsBeforeTheMenuShowsAndMayRebuildIt) {
  auto* popup = new ui::PopupMenu(form);
  form->Show();
  std::vector<std::string> events;
  popup->OnPopup = [&](ui::Component*) {
    events.push_back(popup->IsOpen() ? "open" : "closed");
    // Clearing here is possible because the handler runs before the drop-down exists; what Popup
    // then shows is the list the handler leaves behind, here one item.
    popup->Items().Clear();  // the talk menus are built afresh each time
    Item(popup->Items(), "", "特になし");
  };
  popup->Popup(10, 10);
  EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_EQ(popup->Items().Count(), 1);
  // A press elsewhere closes it, without reaching what lies there.
  auto* panel = new ui::Panel(form);
  panel->SetBounds(150, 100, 60, 40);
  int clicks = 0;
  panel->OnClick = [&](ui::Component*) { ++clicks; };
  // The panel lies away from the menu at (10, 10), so this press counts as one elsewhere. It is
  // used up by closing the menu, and the panel's OnClick stays silent.
  ClickControl(*panel);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_EQ(clicks, 0);
}

TEST_F(MenuTest, RightClickOpensTheControlsPopupMenuAtTheMouse) {
  auto* popup = new ui::PopupMenu(form);
  Item(popup->Items(), "wait0", "∞");
  auto* panel = new ui::Panel(form);
  panel->SetBounds(20, 20, 100, 50);
  panel->SetPopupMenu(popup);
  form->Show();
  ClickControl(*panel, {10, 10}, ui::MouseButton::Right);
  ASSERT_TRUE(popup->IsOpen());
  EXPECT_EQ(popup->PopupComponent(), panel);
  // The click was given in the panel's own coordinates, while the drop-down is a child of the
  // desktop, so the expected position has to be converted to the screen.
  const ui::Point at = panel->ClientToScreen({10, 10});
  ASSERT_EQ(OpenDropDowns(form).size(), 1u);
  EXPECT_EQ(OpenDropDowns(form)[0]->pos(), QPoint(at.x, at.y));
}

TEST_F(MenuTest, RadioItemsOfOneGroupIndexExcludeEachOtherOnly) {
  auto* popup = new ui::PopupMenu(form);
  ui::MenuItem* wait = Item(popup->Items(), "MWait", "メッセージウエイト");
  std::vector<ui::MenuItem*> waits;
  for (int i = 0; i < 3; ++i) {
    ui::MenuItem* w = Item(*wait, ("wait" + std::to_string(i)).c_str(), std::to_string(i).c_str());
    w->SetRadioItem(true);
    w->SetGroupIndex(1);
    waits.push_back(w);
  }
  ui::MenuItem* other = Item(*wait, "other", "別");
  other->SetRadioItem(true);
  other->SetGroupIndex(2);
  ui::MenuItem* plain = Item(*wait, "plain", "普通");
  // These two are checked before the radio group is touched, so a group rule that reached too far
  // would uncheck them and show up below.
  other->SetChecked(true);
  plain->SetChecked(true);
  waits[0]->SetChecked(true);
  waits[2]->SetChecked(true);
  EXPECT_FALSE(waits[0]->Checked());
  EXPECT_TRUE(waits[2]->Checked());
  EXPECT_TRUE(other->Checked());  // another group
  EXPECT_TRUE(plain->Checked());  // not a radio item
  waits[2]->SetChecked(false);    // unchecking leaves the group with none
  EXPECT_FALSE(waits[0]->Checked() || waits[1]->Checked() || waits[2]->Checked());
  // The search goes down into submenus, as wait1 sits under MWait and not at the top level, and it
  // ignores case.
  EXPECT_EQ(popup->FindItem("WAIT1"), waits[1]);
}

TEST_F(MenuTest, SeparatorsDisabledAndHiddenItemsCannotBeChosen) {
  auto* popup = new ui::PopupMenu(form);
  ui::MenuItem* parent = Item(popup->Items(), "parent", "全ロボットメモリ クリア");
  ui::MenuItem* line = Item(*parent, "line", "-");
  ui::MenuItem* child = Item(*parent, "child", "全メモリ ");
  int runs = 0;
  // Both items share one counter, so the final count of 1 also shows that none of the refused
  // choices ran a handler.
  for (ui::MenuItem* i : {line, child}) i->OnClick = [&](ui::Component*) { ++runs; };
  EXPECT_TRUE(line->IsLine());
  EXPECT_FALSE(ui::ChooseMenuItem(*line));
  parent->SetEnabled(false);  // a disabled item above blocks the child
  EXPECT_FALSE(ui::ChooseMenuItem(*child));
  parent->SetEnabled(true);
  child->SetVisible(false);
  EXPECT_FALSE(ui::ChooseMenuItem(*child));
  child->SetVisible(true);
  EXPECT_TRUE(ui::ChooseMenuItem(*child));
  EXPECT_EQ(runs, 1);
}

TEST_F(MenuTest, MainMenuBarStandsInTheFrameAndOpeningATopMenuRunsItsOnClick) {
  // Both heights are taken before the menu exists. The bar must make the form taller on the
  // outside by BarHeight and leave the client area as it was, so that controls keep their places.
  const int outerBefore = form->Height();
  const int clientBefore = form->ClientHeight();
  auto* menu = new ui::MainMenu(form);
  // Creating the menu with the form is enough to make it the form's menu; no setter is called.
  EXPECT_EQ(form->Menu(), menu);
  ui::MenuItem* file = Item(menu->Items(), "File1", "ファイル");
  ui::MenuItem* save = Item(*file, "s1", "セーブ1");
  ui::MenuItem* help = Item(menu->Items(), "Help1", "ヘルプ");
  form->Show();
  EXPECT_EQ(form->ClientHeight(), clientBefore);
  EXPECT_EQ(form->Height(), outerBefore + ui::MainMenu::BarHeight());
  int refreshed = 0, helped = 0;
  file->OnClick = [&](ui::Component*) {
    ++refreshed;
    save->SetCaption("セーブ1  12/18 18:00");  // the slot captions are refreshed as it opens
  };
  help->OnClick = [&](ui::Component*) { ++helped; };
  QWidget* bar = menu->BarWidget();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->parentWidget(), ui::internal::FrameWidget(*form));
  SendClick(bar, QPoint(10, bar->height() / 2));
  EXPECT_EQ(refreshed, 1);
  EXPECT_TRUE(ui::AnyMenuOpen());
  SendClick(bar, QPoint(10, bar->height() / 2));  // a second click closes it again
  EXPECT_FALSE(ui::AnyMenuOpen());
  // A top item without a drop-down is a command of its own.
  const int helpX = 2 + QFontMetrics(ui::internal::QtFont(ui::Font())).horizontalAdvance("ファイル") + 14 + 5;
  // helpX passes the first item (2 pixels, its caption's width and 14 more) and goes 5 into the
  // next. For a caption 48 wide that is 2 + 48 + 14 + 5 = 69.
  SendClick(bar, QPoint(helpX, bar->height() / 2));
  EXPECT_EQ(helped, 1);
  // Freeing the menu takes the bar off the frame.
  delete menu;
  EXPECT_EQ(form->Menu(), nullptr);
  EXPECT_EQ(form->ClientHeight(), clientBefore);
}

TEST_F(MenuTest, FreeingAFormWithAMenuBarRunsNoHandlerOfTheFormGoingAway) {
  // This form is made directly and not with MakeForm, because the test itself deletes it.
  auto* f = new ui::Form(nullptr);
  auto* menu = new ui::MainMenu(f);
  ui::MenuItem* file = Item(menu->Items(), "File1", "ファイル");
  // Item created it with the fixture's form; handing it to f lets it go together with the form
  // under test.
  file->SetOwner(f);
  int resized = 0;
  f->OnResize = [&](ui::Component*) { ++resized; };
  delete f;
  EXPECT_EQ(resized, 0);
}

}  // namespace
