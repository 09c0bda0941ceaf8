// Check boxes, radio buttons, group boxes, tab controls and page controls.
#include <QWidget>

#include <string>
#include <vector>

#include "WidgetsTestSupport.h"
#include "ui/ListBox.h"
#include "ui/Panel.h"
#include "ui/Splitter.h"
#include "ui/StdControls.h"
#include "ui/Tabs.h"

namespace {

using ui::internal::ClickControl;
using widgets_test::ScreenTest;

// The form is already on the screen when a test starts, so controls appear as they are created and
// can be clicked straight away. Make covers controls that differ only in place and caption;
// containers and aligned controls set their own bounds.
class StdControlsTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    form = MakeForm(400, 300);
    form->Show();
  }
  // Works for a control type that is constructed from its parent and has a caption. The size is
  // fixed at 120x17, and x and y are relative to the parent, which may be a group box, a panel or
  // a tab sheet.
  template <class C>
  C* Make(ui::Control* parent, int x, int y, const char* caption = "") {
    auto* c = new C(parent);
    c->SetBounds(x, y, 120, 17);
    c->SetCaption(caption);
    return c;
  }
  ui::Form* form = nullptr;
};

TEST_F(StdControlsTest, CheckBoxTogglesOnThePlayersClickOnlyAndThenRunsOnClick) {
  auto* box = Make<ui::CheckBox>(form, 10, 10, "オート運転");
  std::vector<bool> seen;
  box->OnClick = [&](ui::Component*) { seen.push_back(box->Checked()); };
  box->SetChecked(true);  // in code: nothing runs
  box->SetChecked(false);
  EXPECT_TRUE(seen.empty());
  ClickControl(*box);
  ClickControl(*box);
  // Unlike SetChecked, Click goes the player's way: it toggles the box and runs OnClick. The
  // handler sees the new state, hence true, false, true.
  box->Click();
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
  box->SetAllowGrayed(true);
  // The box is checked at this point, and with grayed allowed the next state is Grayed, where it
  // would otherwise be unchecked.
  box->Click();
  EXPECT_EQ(box->State(), ui::CheckBoxState::Grayed);
}

TEST_F(StdControlsTest, PressWhoseFocusIsMovedOnAtOnceTogglesNothing) {
  // The floor's boxes hand the focus on as soon as they get it, and flip themselves.
  auto* sink = Make<ui::RadioButton>(form, 10, 280, "");
  auto* box = Make<ui::CheckBox>(form, 10, 10, "");
  int entered = 0, clicks = 0;
  box->OnEnter = [&](ui::Component*) {
    ++entered;
    box->SetChecked(!box->Checked());
    // Moving the focus on while the press is still being handled takes the press away from the
    // box. If the box toggled as well, the two flips would cancel out and the player would see no
    // change.
    sink->SetFocus();
  };
  box->OnClick = [&](ui::Component*) { ++clicks; };
  ClickControl(*box);
  EXPECT_EQ(entered, 1);
  EXPECT_TRUE(box->Checked());  // flipped once, by the handler only
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(sink->Focused());
  // The focus went to the sink, so this click enters the box again and OnEnter runs a second time.
  ClickControl(*box);
  EXPECT_EQ(entered, 2);
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(clicks, 0);
}

TEST_F(StdControlsTest, RadioButtonsFormOneGroupPerContainer) {
  auto* a = new ui::GroupBox(form);
  a->SetBounds(10, 10, 180, 80);
  auto* b = new ui::Panel(form);
  b->SetBounds(200, 10, 180, 80);
  auto* a1 = Make<ui::RadioButton>(a, 8, 20, "警告なし");
  auto* a2 = Make<ui::RadioButton>(a, 8, 40, "警告あり");
  auto* b1 = Make<ui::RadioButton>(b, 8, 20, "厚い折優先");
  auto* b2 = Make<ui::RadioButton>(b, 8, 40, "薄い折優先");
  a1->SetChecked(true);
  b1->SetChecked(true);
  // Checking a2 unchecks a1 because both sit directly in the group box. No group number is set;
  // the parent alone forms the group.
  a2->SetChecked(true);
  EXPECT_FALSE(a1->Checked());
  EXPECT_TRUE(b1->Checked());  // the other container's group is untouched
  int clicks = 0;
  b2->OnClick = [&](ui::Component*) { ++clicks; };
  ClickControl(*b2);
  EXPECT_TRUE(b2->Checked());
  EXPECT_FALSE(b1->Checked());
  EXPECT_TRUE(a2->Checked());
  ClickControl(*b2);  // already checked: no click
  // Of the two clicks on b2 just the one that changed it is counted.
  EXPECT_EQ(clicks, 1);
}

TEST_F(StdControlsTest, DisabledGroupBoxBlocksItsChildWhoseOwnEnabledStaysTrue) {
  auto* group = new ui::GroupBox(form);
  group->SetBounds(10, 10, 200, 80);
  group->SetCaption("パラメーター");
  auto* box = Make<ui::CheckBox>(group, 8, 20, "オート");
  int clicks = 0;
  box->OnClick = [&](ui::Component*) { ++clicks; };
  group->SetEnabled(false);
  // Enabled gives the control's own flag, while IsEffectivelyEnabled takes its containers into
  // account. Keeping them apart lets the box return to its own state when the group is enabled
  // again.
  EXPECT_TRUE(box->Enabled());
  EXPECT_FALSE(box->IsEffectivelyEnabled());
  ClickControl(*box);
  EXPECT_FALSE(box->Checked());
  EXPECT_EQ(clicks, 0);
  group->SetEnabled(true);
  ClickControl(*box);
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(clicks, 1);
}

// --- tabs -------------------------------------------------------------------------------------

TEST_F(StdControlsTest, TabControlChoiceAsksOnChangingThenRunsOnChange) {
  auto* tabs = new ui::TabControl(form);
  tabs->SetBounds(10, 10, 300, 150);
  for (const char* t : {"▼", "∨", "∨", "∨", "∨"}) tabs->Tabs().Add(t);
  // The first tab is chosen without any call. Four of the tabs share a caption, so the rest of the
  // test goes by index.
  EXPECT_EQ(tabs->TabIndex(), 0);
  std::vector<std::string> events;
  bool allow = true;
  tabs->OnChanging = [&](ui::Component*, bool& a) {
    events.push_back("changing " + std::to_string(tabs->TabIndex()));
    a = allow;
  };
  tabs->OnChange = [&](ui::Component*) { events.push_back("change " + std::to_string(tabs->TabIndex())); };
  tabs->SetTabIndex(3);  // in code: nothing runs
  EXPECT_TRUE(events.empty());
  const ui::Rect r = tabs->TabRect(1);
  ClickControl(*tabs, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  // OnChanging runs while the old index still stands, OnChange once the new one is in place.
  EXPECT_EQ(events, (std::vector<std::string>{"changing 3", "change 1"}));
  allow = false;
  const ui::Rect r4 = tabs->TabRect(4);
  ClickControl(*tabs, {(r4.left + r4.right) / 2, (r4.top + r4.bottom) / 2});
  // The refused click on tab 4 leaves the choice of tab 1 alone. The hit tests below depend on the
  // place and not on the choice: the strip gives 4, the area under the tabs -1.
  EXPECT_EQ(tabs->TabIndex(), 1);
  EXPECT_EQ(tabs->IndexOfTabAt(r4.left + 1, r4.top + 3), 4);
  EXPECT_EQ(tabs->IndexOfTabAt(5, 100), -1);
}

TEST_F(StdControlsTest, PageControlShowsOnlyTheActiveSheet) {
  auto* pages = new ui::PageControl(form);
  pages->SetBounds(10, 10, 300, 200);
  pages->SetTabWidth(80);
  auto* s1 = new ui::TabSheet(pages);
  s1->SetCaption("話す");
  auto* s2 = new ui::TabSheet(pages);
  s2->SetCaption("買物");
  auto* onSecond = Make<ui::CheckBox>(s2, 8, 8, "");
  // Sheets join the control on being created with it, and the first to join becomes the active
  // one.
  EXPECT_EQ(pages->ActivePage(), s1);
  EXPECT_FALSE(onSecond->IsShowing());
  EXPECT_EQ(s1->BoundsRect(), (ui::Rect{pages->DisplayRect()}));
  int changes = 0;
  pages->OnChange = [&](ui::Component*) { ++changes; };
  pages->SetActivePageIndex(1);  // in code: no OnChange
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(onSecond->IsShowing());
  EXPECT_FALSE(s1->IsShowing());
  const ui::Rect t = pages->TabRect(0);
  EXPECT_EQ(t.Width(), 80);
  ClickControl(*pages, {(t.left + t.right) / 2, (t.top + t.bottom) / 2});
  EXPECT_EQ(pages->ActivePageIndex(), 0);
  EXPECT_EQ(changes, 1);
  s2->SetTabVisible(false);
  EXPECT_FALSE(pages->ChoosePage(s2));
  // Hiding the tab keeps the sheet from being chosen but not from counting: it still has index 1
  // among the pages.
  EXPECT_EQ(s2->PageIndex(), 1);
  // s1 is the active page here, after the click on its tab. Deleting it takes it out of the
  // control, and s2 becomes active although its tab is hidden.
  delete s1;
  EXPECT_EQ(pages->PageCount(), 1);
  EXPECT_EQ(pages->ActivePage(), s2);
}

// --- splitter ---------------------------------------------------------------------------------

TEST_F(StdControlsTest, SplitterResizesTheListItStandsAgainstWithinLimits) {
  // The program editor's two place lists side by side, a splitter between them.
  auto* area = new ui::Panel(form);
  area->SetBounds(0, 0, 300, 200);
  auto* left = new ui::ListBox(area);
  left->SetWidth(100);
  left->SetAlign(ui::Align::Left);
  // Created between the two lists and aligned left after the first, so it comes to stand at that
  // list's right edge, and that list becomes the neighbour it resizes.
  auto* splitter = new ui::Splitter(area);
  splitter->SetAlign(ui::Align::Left);
  auto* right = new ui::ListBox(area);
  right->SetAlign(ui::Align::Client);
  ASSERT_EQ(splitter->Left(), left->Left() + left->Width());
  EXPECT_EQ(splitter->Neighbour(), left);
  int moved = 0;
  splitter->OnMoved = [&](ui::Component*) { ++moved; };
  // DragBy returns the neighbour's new width, here 100 + 40.
  EXPECT_EQ(splitter->DragBy(40), 140);
  EXPECT_EQ(left->Width(), 140);
  EXPECT_EQ(splitter->Left(), left->Left() + 140);
  EXPECT_EQ(right->Left(), splitter->Left() + splitter->Width());
  // 140 - 500 would be below zero, so the width stops at MinSize.
  EXPECT_EQ(splitter->DragBy(-500), splitter->MinSize());
  // The real drag: press on the bar, move, let go.
  const int before = left->Width();
  ui::internal::SendMousePress(splitter->Widget(), QPoint(1, 50));
  ui::internal::SendMouseMove(splitter->Widget(), QPoint(11, 50), ui::ssLeft);
  ui::internal::SendMouseRelease(splitter->Widget(), QPoint(11, 50));
  EXPECT_EQ(left->Width(), before + 10);
  // The counter was never reset, so this total covers both DragBy calls and the real drag, which
  // moved the bar from x = 1 to x = 11.
  EXPECT_EQ(moved, 1);
}

}  // namespace
