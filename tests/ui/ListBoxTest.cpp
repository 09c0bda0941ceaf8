// List boxes, check-list boxes, combo boxes and list views: selection from code and from the
// player, the order of events, owner drawing, and the drop-down inside the screen.
#include <QImage>
#include <QWidget>

#include <string>
#include <vector>

#include "WidgetsTestSupport.h"
#include "ui/picture/Canvas.h"
#include "ui/ComboBox.h"
#include "ui/ListBox.h"
#include "ui/ListView.h"
#include "ui/Panel.h"

namespace {

using ui::internal::ClickControl;
using ui::internal::SendMousePress;
using ui::internal::SendMouseRelease;
using widgets_test::ScreenTest;

// Drives real list, combo and list-view widgets with simulated mouse presses and typed text, then
// checks the state they reach and the events they raised. A test asks a helper for a shown form
// holding one filled control, hangs lambdas on its events that log into local counters or vectors,
// and acts first from code and then as the player. The logs prove order as well as count, so
// handlers must be set before the action they record. The combo fixture derives from this one to
// share the form pointer and the helpers.
class ListBoxTest : public ScreenTest {
 protected:
  // L can be a derived list such as CheckListBox, so the caller gets the concrete type back
  // without a cast. The default height of 100 leaves empty space under two or three lines; tests
  // that scroll pass a smaller one.
  template <class L = ui::ListBox>
  L* MakeList(std::initializer_list<const char*> items, int height = 100) {
    form = MakeForm(300, 240);
    form->Show();
    auto* l = new L(form);
    l->SetBounds(10, 10, 150, height);
    for (const char* s : items) l->Items().Add(s);
    return l;
  }
  // A point in the middle of line i (the list's edge is two pixels).
  static ui::Point LinePoint(const ui::ListBox* l, int i, int x = 40) {
    return {x, 2 + i * l->ItemHeight() + l->ItemHeight() / 2};
  }
  // Null until a helper or a test assigns it; tests read it afterwards to add a sibling control or
  // to tell the form's frame from other widgets.
  ui::Form* form = nullptr;
};

TEST_F(ListBoxTest, ItemIndexFromCodeRunsNoClickAndThePlayersClickRunsOne) {
  auto* l = MakeList({"出来本積み上げ", "再起動スイッチ", "1折丁合"});
  std::vector<std::string> events;
  l->OnClick = [&](ui::Component*) { events.push_back("click " + std::to_string(l->ItemIndex())); };
  l->OnMouseDown = [&](ui::Component*, ui::MouseButton, ui::ShiftState, int, int) {
    events.push_back("down " + std::to_string(l->ItemIndex()));
  };
  l->OnMouseUp = [&](ui::Component*, ui::MouseButton, ui::ShiftState, int, int) { events.push_back("up"); };
  l->SetItemIndex(2);
  EXPECT_TRUE(events.empty());
  ClickControl(*l, LinePoint(l, 1));
  // The press has selected the line before OnMouseDown runs; OnClick comes with the release.
  EXPECT_EQ(events, (std::vector<std::string>{"down 1", "click 1", "up"}));
  EXPECT_EQ(l->ItemIndex(), 1);
}

TEST_F(ListBoxTest, ClickBelowTheLastLineTakesItAndClickIntoAnEmptyListRunsNothing) {
  auto* l = MakeList({"a", "b"});
  int clicks = 0;
  l->OnClick = [&](ui::Component*) { ++clicks; };
  ClickControl(*l, {40, 80});
  EXPECT_EQ(l->ItemIndex(), 1);
  EXPECT_EQ(clicks, 1);
  l->Clear();
  // Clearing drops the selection to -1, and the click count staying at 1 shows that an empty list
  // raises no OnClick.
  ClickControl(*l, LinePoint(l, 0));
  EXPECT_EQ(l->ItemIndex(), -1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ListBoxTest, SelectionFollowsItsLineAndDeletingItClearsIt) {
  auto* l = MakeList({"a", "b", "c"});
  l->SetItemIndex(1);
  // The selection belongs to "b", not to position 1. Inserting "z" in front moves it to 2,
  // deleting "c" behind it changes nothing, and deleting "z" brings it back to 1.
  l->Items().Insert(0, "z");
  EXPECT_EQ(l->ItemIndex(), 2);
  l->Items().Delete(3);
  EXPECT_EQ(l->ItemIndex(), 2);
  l->Items().Delete(0);
  EXPECT_EQ(l->ItemIndex(), 1);
  EXPECT_EQ(l->Items()[l->ItemIndex()], "b");
  l->Items().Delete(1);
  EXPECT_EQ(l->ItemIndex(), -1);
  // An index out of range is accepted as a way to select nothing, whereas reading such a line
  // through Items().Get throws.
  l->SetItemIndex(5);  // out of range: nothing selected
  EXPECT_EQ(l->ItemIndex(), -1);
  EXPECT_THROW(l->Items().Get(5), std::out_of_range);
}

TEST_F(ListBoxTest, ItemRectAndItemAtPosFollowTheTopLine) {
  auto* l = MakeList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, 60);
  l->SetStyle(ui::ListBoxStyle::OwnerDrawFixed);
  l->SetItemHeight(14);
  EXPECT_EQ(l->ItemRect(2), (ui::Rect{0, 28, l->ClientWidth(), 42}));
  EXPECT_EQ(l->ItemAtPos({5, 27}, true), 1);
  EXPECT_EQ(l->ItemAtPos({5, 28}, true), 2);
  l->SetTopIndex(4);
  EXPECT_EQ(l->TopIndex(), 4);
  EXPECT_EQ(l->ItemRect(4), (ui::Rect{0, 0, l->ClientWidth(), 14}));
  EXPECT_EQ(l->ItemAtPos({5, 15}, true), 5);
  l->SetTopIndex(99);  // no further than the last full page
  EXPECT_EQ(l->TopIndex(), 10 - l->VisibleLines());
  // Setting the selection scrolls it into view.
  l->SetItemIndex(0);
  EXPECT_EQ(l->TopIndex(), 0);
  l->Clear();
  // The flag decides what a miss returns: -1 when an existing line is required, otherwise the item
  // count, which is 0 here.
  EXPECT_EQ(l->ItemAtPos({5, 5}, true), -1);
  EXPECT_EQ(l->ItemAtPos({5, 5}, false), 0);
}

TEST_F(ListBoxTest, OwnerDrawnLinesAreDrawnByTheHandlerInTheirRectangles) {
  auto* l = MakeList({"出来本搬出", "1折パレットセット", "2折パレットセット"}, 80);
  l->SetStyle(ui::ListBoxStyle::OwnerDrawFixed);
  l->SetItemHeight(20);
  l->SetItemIndex(1);
  const ui::TColor colours[] = {ui::clRed, ui::clLime, ui::clBlue};
  struct Call {
    int index;
    ui::Rect rect;
    bool selected;
  };
  std::vector<Call> calls;
  l->OnDrawItem = [&](ui::Control* c, int i, ui::Rect r, ui::OwnerDrawState state) {
    EXPECT_EQ(c, l);
    calls.push_back({i, r, (state & ui::odSelected) != 0});
    // The canvas comes prepared: the highlight on the selected line.
    EXPECT_EQ(l->Canvas().Brush().Color(), (state & ui::odSelected) ? ui::clHighlightBack : l->Color());
    l->Canvas().Brush().SetColor(colours[i]);
    l->Canvas().FillRect(r);
  };
  // Grabbing paints the widget before it returns, so the handler has run for the lines by the time
  // calls is examined.
  const QImage img = l->Widget()->grab().toImage();
  ASSERT_EQ(calls.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(calls[i].index, i);
    EXPECT_EQ(calls[i].rect, (ui::Rect{0, 20 * i, l->ClientWidth(), 20 * i + 20}));
    EXPECT_EQ(calls[i].selected, i == 1);
    const ui::TColor c = colours[i];
    // The line's first and last rows, just inside the list's edge, are the handler's colour.
    for (int y : {2 + 20 * i, 2 + 20 * i + 19})
      EXPECT_EQ(img.pixelColor(5, y), QColor(ui::GetRValue(c), ui::GetGValue(c), ui::GetBValue(c))) << i << " " << y;
  }
  // Below the lines the list's own colour shows.
  EXPECT_EQ(img.pixelColor(5, 2 + 65), QColor(255, 255, 255));
}

TEST_F(ListBoxTest, CheckListBoxTogglesOnlyFromTheBoxAndTheChecksFollowTheirLines) {
  auto* l = MakeList<ui::CheckListBox>({"積上げ", "再起動", "1折丁合"});
  int checks = 0, clicks = 0;
  l->OnClickCheck = [&](ui::Component*) { ++checks; };
  l->OnClick = [&](ui::Component*) { ++clicks; };
  l->SetChecked(0, true);  // in code: nothing runs
  EXPECT_TRUE(l->Checked(0));
  EXPECT_EQ(checks, 0);
  // x 8 hits the check box and x 60 the text. Both clicks select their line and count as OnClick,
  // but the first alone raises OnClickCheck.
  ClickControl(*l, LinePoint(l, 1, 8));  // on the box
  EXPECT_TRUE(l->Checked(1));
  EXPECT_EQ(l->ItemIndex(), 1);
  EXPECT_EQ(checks, 1);
  ClickControl(*l, LinePoint(l, 2, 60));  // on the text: selects only
  EXPECT_FALSE(l->Checked(2));
  EXPECT_EQ(l->ItemIndex(), 2);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(clicks, 2);
  l->Items().Delete(0);
  EXPECT_TRUE(l->Checked(0));  // "再起動" moved up with its check
  EXPECT_FALSE(l->Checked(1));
  // A new line starts unchecked and pushes the checked "再起動" from 0 to 1, so checks must move
  // together with the items.
  l->Items().Insert(0, "新");
  EXPECT_FALSE(l->Checked(0));
  EXPECT_TRUE(l->Checked(1));
}

// --- ComboBox ---------------------------------------------------------------------------------

class ComboBoxTest : public ListBoxTest {
 protected:
  ui::ComboBox* MakeCombo(ui::ComboBoxStyle style) {
    form = MakeForm(300, 200);
    form->Show();
    auto* c = new ui::ComboBox(form);
    c->SetStyle(style);
    c->SetBounds(10, 10, 150, 21);
    for (const char* s : {"装備", "道具", "バトルユニット", "助っ人ロボ"}) c->Items().Add(s);
    return c;
  }
};

TEST_F(ComboBoxTest, DropDownLivesInsideTheScreenAndPickingRunsOnChange) {
  ui::ComboBox* c = MakeCombo(ui::ComboBoxStyle::DropDownList);
  int changes = 0;
  c->OnChange = [&](ui::Component*) { ++changes; };
  c->SetItemIndex(0);
  EXPECT_EQ(c->Text(), "装備");
  EXPECT_EQ(changes, 0);
  SendMousePress(c->Widget(), QPoint(20, 10));
  EXPECT_TRUE(c->DroppedDown()) << "after press";
  // The release that ends the opening press must leave the list open, otherwise one click would
  // open and close it at once.
  SendMouseRelease(c->Widget(), QPoint(20, 10));
  ASSERT_TRUE(c->DroppedDown());
  // The list is a widget of the screen's desktop, not a window of its own, below the combo.
  QWidget* list = nullptr;
  // The drop-down is found by elimination: a visible direct child of the desktop that is not the
  // form's frame.
  for (QWidget* w : ui::DesktopWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w->isVisible() && w != ui::internal::FrameWidget(*form)) list = w;
  ASSERT_NE(list, nullptr);
  EXPECT_FALSE(list->isWindow());
  const ui::Point below = c->ClientToScreen({0, c->Height()});
  EXPECT_EQ(list->pos(), QPoint(below.x, below.y));
  // A click on the third line picks it.
  const int ih = c->ItemHeight();
  // The drop-down's lines start one pixel down, so the third line's middle is at 1 + 2 * ih + ih /
  // 2.
  ui::internal::SendClick(list, QPoint(20, 1 + 2 * ih + ih / 2));
  EXPECT_FALSE(c->DroppedDown());
  EXPECT_EQ(c->ItemIndex(), 2);
  EXPECT_EQ(c->Text(), "バトルユニット");
  EXPECT_EQ(changes, 1);
}

TEST_F(ComboBoxTest, PressOutsideClosesTheDropDownWithoutClickingThere) {
  ui::ComboBox* c = MakeCombo(ui::ComboBoxStyle::DropDownList);
  auto* other = new ui::Panel(form);
  other->SetBounds(200, 100, 60, 30);
  int clicks = 0;
  other->OnClick = [&](ui::Component*) { ++clicks; };
  c->SetDroppedDown(true);
  ASSERT_TRUE(c->DroppedDown());
  // The first click is used up by closing the list and never reaches the panel; the second one,
  // with nothing dropped down, does.
  ClickControl(*other);
  EXPECT_FALSE(c->DroppedDown());
  EXPECT_EQ(clicks, 0);
  ClickControl(*other);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ComboBoxTest, EditableTextKeepsTheByteLimitAndReportsEachChange) {
  ui::ComboBox* c = MakeCombo(ui::ComboBoxStyle::DropDown);
  c->SetMaxLength(2);
  std::vector<std::string> seen;
  c->OnChange = [&](ui::Component*) { seen.push_back(c->Text()); };
  c->SetFocus();
  // Typing goes to the focus proxy when the combo has one, since that widget then receives the
  // keys. The limit of 2 is in bytes, which one double-byte character fills, so "遅" is refused and
  // raises no OnChange.
  ui::internal::SendText("速遅", c->Widget()->focusProxy() ? c->Widget()->focusProxy() : c->Widget());
  EXPECT_EQ(c->Text(), "速");
  EXPECT_EQ(seen, (std::vector<std::string>{"速"}));
  EXPECT_EQ(c->ItemIndex(), -1);
  // Picking is not cut by the typing limit: "道具" arrives whole although it is longer than 2 bytes.
  // SelLength counts its two characters.
  EXPECT_TRUE(c->PickItem(1));
  EXPECT_EQ(c->Text(), "道具");
  EXPECT_EQ(c->SelLength(), 2);  // the picked text stands selected, as on the platform
}

// --- ListView ---------------------------------------------------------------------------------

TEST_F(ListBoxTest, ListViewRowIsSelectedBeforeOnMouseDownAndOnSelectItemSeesCodeToo) {
  form = MakeForm(300, 200);
  form->Show();
  auto* v = new ui::ListView(form);
  v->SetBounds(10, 10, 250, 120);
  v->SetRowSelect(true);
  for (const char* c : {"名前", "HP", "MP"}) v->Columns().Add().SetCaption(c);
  for (const char* n : {"作業ロボ1号", "運搬ロボ", "万能ロボ"}) {
    ui::ListItem* item = v->Items().Add();
    item->SetCaption(n);
    item->SubItems().Add("10 / 10");
    item->SubItems().Add("3 / 5");
  }
  std::vector<std::string> events;
  v->OnSelectItem = [&](ui::Component*, ui::ListItem* item, bool selected) {
    events.push_back((selected ? "+" : "-") + std::to_string(item->Index()));
  };
  v->OnMouseDown = [&](ui::Component*, ui::MouseButton, ui::ShiftState, int, int) {
    events.push_back("down " + std::to_string(v->ItemIndex()));
  };
  int clicks = 0;
  v->OnClick = [&](ui::Component*) { ++clicks; };
  // Unlike OnClick, OnSelectItem also runs for a selection made in code.
  v->SetItemIndex(0);
  EXPECT_EQ(events, (std::vector<std::string>{"+0"}));
  EXPECT_EQ(clicks, 0);
  ui::Rect row2 = v->RowRect(2);
  // The 2 steps over the edge and the 3 lands inside the row. The log is not cleared, so the
  // expected list keeps "+0"; the old row is reported as deselected before the new one is
  // selected.
  ClickControl(*v, {100, 2 + row2.top + 3});
  EXPECT_EQ(events, (std::vector<std::string>{"+0", "-0", "+2", "down 2"}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(v->ItemFocused(), v->Items()[2]);
  EXPECT_EQ(v->Items()[2]->SubItems()[0], "10 / 10");
  // A click below the rows leaves no row selected.
  ClickControl(*v, {100, 110});
  EXPECT_EQ(v->Selected(), nullptr);
  v->Items().Delete(1);
  EXPECT_EQ(v->Items()[1]->Caption(), "万能ロボ");
}

}  // namespace
