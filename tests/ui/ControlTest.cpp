// The control base: ownership and lookup, enabled state through containers, property setters
// that fire nothing, mouse events, alignment, hints on the clock, drag and drop, errors in
// handlers, and freeing containers.
#include <QWidget>

#include <stdexcept>
#include <string>
#include <vector>

#include "WidgetsTestSupport.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Menus.h"
#include "ui/Panel.h"

namespace {

using widgets_test::ScreenTest;
using ui::internal::ClickControl;

class ControlTest : public ScreenTest {};

// The constructor argument is the container, not the owner: "Panel3" sits in "Panel2", which sits
// in "Panel1", yet the form owns all three. That is why one lookup on the form finds a control at
// any of these depths.
TEST_F(ControlTest, ControlsBelongToTheirFormWhateverTheirContainer) {
  ui::Form* f = MakeForm();
  auto* outer = new ui::Panel(f);
  outer->SetName("Panel1");
  auto* inner = new ui::Panel(outer);
  inner->SetName("Panel2");
  auto* deepest = new ui::Panel(inner);
  deepest->SetName("Panel3");
  deepest->SetTag(3);
  for (int n = 1; n <= 3; ++n) {
    auto* p = dynamic_cast<ui::Panel*>(f->FindComponent("panel" + std::to_string(n)));
    ASSERT_NE(p, nullptr) << n;
    EXPECT_EQ(p->Owner(), f);
    EXPECT_EQ(p->ParentForm(), f);
  }
  EXPECT_EQ(f->FindComponent("PANEL3")->Tag(), 3);
  EXPECT_EQ(deepest->Parent(), inner);
  EXPECT_EQ(inner->Controls(), std::vector<ui::Control*>{deepest});
  EXPECT_EQ(f->FindComponent("panel4"), nullptr);
}

TEST_F(ControlTest, DisabledContainerBlocksItsChildrenWhoseOwnEnabledStays) {
  ui::Form* f = MakeForm();
  auto* group = new ui::Panel(f);
  auto* b = new ui::Button(group);
  int clicks = 0;
  b->OnClick = [&](ui::Component*) { ++clicks; };
  f->Show();
  group->SetEnabled(false);
  EXPECT_TRUE(b->Enabled());
  // The button's own flag stays true, and the effective state also takes the container into
  // account. Focus and clicks go by the effective state, so enabling the group again brings the
  // button back without touching it.
  EXPECT_FALSE(b->IsEffectivelyEnabled());
  EXPECT_FALSE(b->CanFocus());
  ClickControl(*b);
  EXPECT_EQ(clicks, 0);
  group->SetEnabled(true);
  EXPECT_TRUE(b->IsEffectivelyEnabled());
  ClickControl(*b);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlTest, SettingPropertiesInCodeFiresNoClick) {
  ui::Form* f = MakeForm();
  auto* b = new ui::Button(f);
  auto* p = new ui::Panel(f);
  auto* l = new ui::Label(f);
  int clicks = 0;
  for (ui::Control* c : std::vector<ui::Control*>{b, p, l}) c->OnClick = [&](ui::Component*) { ++clicks; };
  f->Show();
  // Each setter is run with a handler connected and the form shown, so a click fired by a side
  // effect would be counted. Enabled and Visible go off and on again to cover both directions.
  for (ui::Control* c : std::vector<ui::Control*>{b, p, l}) {
    c->SetCaption("決定");
    c->SetColor(ui::clRed);
    c->SetEnabled(false);
    c->SetEnabled(true);
    c->SetVisible(false);
    c->SetVisible(true);
    c->SetBounds(1, 2, 50, 20);
    c->Font().SetBold(true);
  }
  b->SetDefault(true);
  b->SetModalResult(ui::mrOk);
  EXPECT_EQ(clicks, 0);
  // Click called from code does run the handler, which proves that the zero before it was not due
  // to a handler that was not connected.
  b->Click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlTest, MouseEventsComeInControlCoordinatesInThePlatformsOrder) {
  ui::Form* f = MakeForm();
  f->SetBounds(40, 30, 300, 200);
  auto* p = new ui::Panel(f);
  p->SetBounds(20, 10, 100, 50);
  std::vector<std::string> ev;
  // Logs the button, the shift state and the position, so that the double press can be told from a
  // plain one.
  p->OnMouseDown = [&](ui::Component*, ui::MouseButton b, ui::ShiftState s, int x, int y) {
    ev.push_back("down " + std::to_string(static_cast<int>(b)) + " " + std::to_string(s) + " " +
                 std::to_string(x) + "," + std::to_string(y));
  };
  p->OnMouseUp = [&](ui::Component*, ui::MouseButton, ui::ShiftState, int x, int y) {
    ev.push_back("up " + std::to_string(x) + "," + std::to_string(y));
  };
  p->OnClick = [&](ui::Component*) { ev.push_back("click"); };
  p->OnDblClick = [&](ui::Component*) { ev.push_back("dblclick"); };
  f->Show();
  QWidget* w = p->Widget();
  ui::internal::SendClick(w, QPoint(7, 9));
  ui::internal::SendDoubleClick(w, QPoint(3, 4));
  const std::string left = std::to_string(ui::ssLeft), dbl = std::to_string(ui::ssLeft | ui::ssDouble);
  // The click comes between press and release. A double click is a whole first click, then
  // "dblclick", then a press whose state has ssDouble added, and a release with no second click.
  EXPECT_EQ(ev, (std::vector<std::string>{"down 0 " + left + " 7,9", "click", "up 7,9",       //
                                          "down 0 " + left + " 3,4", "click", "up 3,4",       //
                                          "dblclick", "down 0 " + dbl + " 3,4", "up 3,4"}));
  ev.clear();
  // A press that is let go outside the control is no click.
  ui::internal::SendMousePress(w, QPoint(5, 5));
  // The panel is 100 wide, so x = 150 is outside it. The release still goes to the control that
  // was pressed, in that control's coordinates, but no click follows.
  ui::internal::SendMouseRelease(w, QPoint(150, 5));
  EXPECT_EQ(ev, (std::vector<std::string>{"down 0 " + left + " 5,5", "up 150,5"}));
  // The client area starts 4 pixels in and 4 + 22 pixels down from the form's corner. The point is
  // thus x = 40 + 4 + 20 + 7 = 71 and y = 30 + 4 + 22 + 10 + 9 = 75.
  EXPECT_EQ(p->ClientToScreen({7, 9}), (ui::Point{40 + 4 + 20 + 7, 30 + 4 + 22 + 10 + 9}));
  EXPECT_EQ(p->ScreenToClient({40 + 4 + 20, 30 + 4 + 22 + 10}), (ui::Point{0, 0}));
}

TEST_F(ControlTest, AlignLaysOutTopBottomLeftRightThenClient) {
  ui::Form* f = MakeForm(300, 200);
  auto* client = new ui::Panel(f);
  // The client panel is made first on purpose of the check: it must still get what the other four
  // leave, whatever the order of creation.
  client->SetAlign(ui::Align::Client);
  auto* top = new ui::Panel(f);
  top->SetHeight(30);
  top->SetAlign(ui::Align::Top);
  auto* bottom = new ui::Panel(f);
  bottom->SetHeight(20);
  bottom->SetAlign(ui::Align::Bottom);
  auto* left = new ui::Panel(f);
  left->SetWidth(50);
  left->SetAlign(ui::Align::Left);
  auto* right = new ui::Panel(f);
  right->SetWidth(40);
  right->SetAlign(ui::Align::Right);
  EXPECT_EQ(top->BoundsRect(), ui::Bounds(0, 0, 300, 30));
  EXPECT_EQ(bottom->BoundsRect(), ui::Bounds(0, 180, 300, 20));
  EXPECT_EQ(left->BoundsRect(), ui::Bounds(0, 30, 50, 150));
  EXPECT_EQ(right->BoundsRect(), ui::Bounds(260, 30, 40, 150));
  // Top and bottom take the full width first, which leaves 200 - 30 - 20 = 150 of height. Left and
  // right then share that height and leave 300 - 50 - 40 = 210 of width.
  EXPECT_EQ(client->BoundsRect(), ui::Bounds(50, 30, 210, 150));
  // The form grows: they follow. A hidden one gives its room to the others.
  f->SetClientWidth(400);
  EXPECT_EQ(right->BoundsRect(), ui::Bounds(360, 30, 40, 150));
  top->Hide();
  // The width is now 400 - 50 - 40 = 310, and without the top panel the height is 200 - 20 = 180.
  EXPECT_EQ(client->BoundsRect(), ui::Bounds(50, 0, 310, 180));
  // Inside a panel the bevels are kept clear.
  auto* inside = new ui::Panel(client);
  inside->SetAlign(ui::Align::Client);
  client->SetBevelInner(ui::PanelBevel::Lowered);
  client->SetBorderWidth(2);
  // The inset is 4 on each side: one pixel for each of the two bevels and 2 for the border width.
  // Both sides together take 8 off the width and the height.
  EXPECT_EQ(inside->BoundsRect(), ui::Bounds(4, 4, 310 - 8, 180 - 8));
}

TEST_F(ControlTest, HintAppearsAfterHintPauseAndGoesAfterHintHidePause) {
  // The pauses are set here so that the steps below can stop one tick short of each limit and then
  // cross it.
  ui::Application().SetHintPause(500);
  ui::Application().SetHintHidePause(2500);
  ui::Form* f = MakeForm();
  auto* b = new ui::Button(f);
  b->SetHint("オート運転|ロボットを自動で動かします");
  b->SetShowHint(true);
  f->Show();
  ui::internal::SendMouseMove(b->Widget(), QPoint(5, 5));
  ui::Clock::Advance(499);
  EXPECT_FALSE(ui::internal::HintShowing());
  ui::Clock::Advance(1);
  EXPECT_TRUE(ui::internal::HintShowing());
  // The hint window shows the part before the bar; the longer text after it is left out.
  EXPECT_EQ(ui::internal::HintText(), "オート運転");
  // The hide pause counts from the moment the hint appeared, so 2499 ticks later it is still there
  // and one more takes it away.
  ui::Clock::Advance(2499);
  EXPECT_TRUE(ui::internal::HintShowing());
  ui::Clock::Advance(1);
  EXPECT_FALSE(ui::internal::HintShowing());
  // Staying on the control shows it no more; leaving and coming back does.
  ui::Clock::Advance(5000);
  EXPECT_FALSE(ui::internal::HintShowing());
  // A move onto the bare form ends the stay on the button, so the next move onto it starts a new
  // pause of 500.
  ui::internal::SendMouseMove(ui::internal::ClientWidget(*f), QPoint(150, 100));
  ui::internal::SendMouseMove(b->Widget(), QPoint(6, 6));
  ui::Clock::Advance(500);
  EXPECT_TRUE(ui::internal::HintShowing());
  // A press takes it away at once.
  ui::internal::SendMousePress(b->Widget(), QPoint(6, 6));
  EXPECT_FALSE(ui::internal::HintShowing());
  ui::internal::SendMouseRelease(b->Widget(), QPoint(6, 6));
}

TEST_F(ControlTest, HintNeedsShowHintOnTheControlOrItsContainer) {
  ui::Form* f = MakeForm();
  auto* group = new ui::Panel(f);
  auto* label = new ui::Label(group);
  label->SetCaption("残束");
  group->SetHint("刷本データ");  // the label has none of its own: the container's is shown
  f->Show();
  ui::internal::SendMouseMove(label->Widget(), QPoint(2, 2));
  ui::Clock::Advance(3000);
  EXPECT_FALSE(ui::internal::HintShowing());  // nobody said ShowHint
  // The mouse leaves the label first, so that the next move counts as a new arrival and the hint
  // is looked up with ShowHint now on.
  ui::internal::SendMouseMove(ui::internal::ClientWidget(*f), QPoint(150, 100));
  group->SetShowHint(true);
  ui::internal::SendMouseMove(label->Widget(), QPoint(2, 2));
  ui::Clock::Advance(500);
  EXPECT_EQ(ui::internal::HintText(), "刷本データ");
}

TEST_F(ControlTest, ExceptionInOnClickIsReportedAndTheNextClickStillWorks) {
  ui::Form* f = MakeForm();
  auto* b = new ui::Button(f);
  int clicks = 0;
  b->OnClick = [&](ui::Component*) {
    // The count goes up before the throw, so the first click is counted as well and the second one
    // runs through.
    if (++clicks == 1) throw std::runtime_error("作業場所データクラス範囲外の処理命令");
  };
  bool after = false;
  b->OnMouseUp = [&](ui::Component*, ui::MouseButton, ui::ShiftState, int, int) { after = true; };
  f->Show();
  ClickControl(*b);
  // The exception does not leave the click: it ends up as an error box with the exception's own
  // text, which the fixture records instead of waiting for an answer.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "作業場所データクラス範囲外の処理命令");
  EXPECT_EQ(boxes.shown[0].type, ui::MsgType::Error);
  EXPECT_EQ(boxes.shown[0].buttons, ui::MsgButtons::Ok);
  EXPECT_TRUE(after);  // only the handler stopped
  ClickControl(*b);
  EXPECT_EQ(clicks, 2);
  // Still one box, since the second click threw nothing.
  EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(ControlTest, DragAndDropWithinTheScreen) {
  ui::Form* f = MakeForm(300, 200);
  f->SetBounds(0, 0, 320, 240);
  auto* source = new ui::Panel(f);
  source->SetBounds(10, 10, 40, 40);
  auto* target = new ui::Panel(f);
  target->SetBounds(150, 10, 60, 60);
  auto* refuser = new ui::Panel(f);
  refuser->SetBounds(150, 100, 60, 60);
  std::vector<std::string> ev;
  // BeginDrag(false) makes the drag wait for the mouse to move far enough. Dragging is true from
  // the press on, but until the threshold is passed there is no drag cursor and the release can
  // still be a click.
  source->OnMouseDown = [&](ui::Component*, ui::MouseButton, ui::ShiftState, int, int) { source->BeginDrag(false); };
  target->OnDragOver = [&](ui::Component* sender, ui::Component* src, int x, int y, bool& accept) {
    EXPECT_EQ(sender, target);
    EXPECT_EQ(src, source);
    ev.push_back("over " + std::to_string(x) + "," + std::to_string(y));
    accept = true;
  };
  // Answers no explicitly; over this panel the cursor must be crNoDrop.
  refuser->OnDragOver = [&](ui::Component*, ui::Component*, int, int, bool& accept) { accept = false; };
  target->OnDragDrop = [&](ui::Component*, ui::Component* src, int x, int y) {
    ev.push_back("drop " + std::to_string(x) + "," + std::to_string(y) + (src == source ? " from source" : ""));
  };
  source->OnEndDrag = [&](ui::Component*, ui::Component* t, int x, int y) {
    ev.push_back(std::string("end ") + (t == target ? "target " : t ? "other " : "none ") + std::to_string(x) + "," +
                 std::to_string(y));
  };
  int clicks = 0;
  source->OnClick = [&](ui::Component*) { ++clicks; };
  f->Show();
  QWidget* sw = source->Widget();
  // Pressed and let go without moving: no drag, a click.
  ui::internal::SendMousePress(sw, QPoint(20, 20));
  EXPECT_TRUE(source->Dragging());
  ui::internal::SendMouseMove(sw, QPoint(23, 22), ui::ssLeft);  // under the 5-pixel threshold
  EXPECT_NE(ui::internal::CurrentCursorNumber(), ui::crDrag);
  ui::internal::SendMouseRelease(sw, QPoint(23, 22));
  EXPECT_EQ(clicks, 1);
  // OnEndDrag runs even though the mouse moved by just 3 and 2 pixels. It then gets no target and
  // the position 0,0.
  EXPECT_EQ(ev, (std::vector<std::string>{"end none 0,0"}));
  ev.clear();
  // Dragged onto the target and dropped there.
  ui::internal::SendMousePress(sw, QPoint(20, 20));
  ui::internal::SendMouseMove(sw, QPoint(150, 100), ui::ssLeft);  // over the refuser
  EXPECT_EQ(ui::internal::CurrentCursorNumber(), ui::crNoDrop);
  // Moves are sent to the source, which was pressed, in its own coordinates. The source is at
  // 10,10, so 150,20 is 160,30 on the form, and that is 10,20 within the target at 150,10.
  ui::internal::SendMouseMove(sw, QPoint(150, 20), ui::ssLeft);  // screen (164+.., ..) over the target
  EXPECT_EQ(ui::internal::CurrentCursorNumber(), ui::crDrag);
  ui::internal::SendMouseRelease(sw, QPoint(150, 20));
  EXPECT_FALSE(source->Dragging());
  EXPECT_EQ(clicks, 1);
  // The target is asked twice, once for the move and once more at the release, before the drop.
  // OnEndDrag comes last and names the target; the click count stays at 1 because a real drag is
  // no click.
  EXPECT_EQ(ev, (std::vector<std::string>{"over 10,20", "over 10,20", "drop 10,20 from source", "end target 10,20"}));
  ev.clear();
  // Dropped where nobody accepts.
  ui::internal::SendMousePress(sw, QPoint(20, 20));
  ui::internal::SendMouseMove(sw, QPoint(150, 100), ui::ssLeft);
  ui::internal::SendMouseRelease(sw, QPoint(150, 100));
  // A refused drop runs no OnDragDrop and ends like a drag without a target.
  EXPECT_EQ(ev, (std::vector<std::string>{"end none 0,0"}));
}

TEST_F(ControlTest, FreeingAContainerFreesItsChildrenAndTheirWidgetsOnce) {
  ui::Form* f = MakeForm();
  auto* group = new ui::Panel(f);
  auto* a = new ui::Button(group);
  auto* inner = new ui::Panel(group);
  auto* b = new ui::Label(inner);
  // A QPointer turns null when its widget is destroyed, so the checks below can ask about freed
  // widgets without touching them.
  QPointer<QWidget> wa = a->Widget(), wb = b->Widget(), wg = group->Widget();
  // The tokens do the same for the controls themselves: a weak_ptr expires with its object.
  std::weak_ptr<bool> la = ui::internal::AliveToken(*a), lb = ui::internal::AliveToken(*b);
  delete inner->Controls().front();  // a child goes first, alone
  EXPECT_TRUE(lb.expired());
  EXPECT_TRUE(wb.isNull());
  EXPECT_EQ(f->FindComponent(""), group);  // the form still owns the rest (all unnamed)
  // The form owns the button and the inner panel too, so freeing their container must also take
  // them off the form's lists. An entry left there would be freed again with the form.
  delete group;
  EXPECT_TRUE(la.expired());
  EXPECT_TRUE(wa.isNull());
  EXPECT_TRUE(wg.isNull());
  EXPECT_TRUE(f->Components().empty());
  EXPECT_TRUE(f->Controls().empty());
}

TEST_F(ControlTest, FocusMovesRunExitThenEnterWithinAForm) {
  ui::Form* f = MakeForm();
  auto* a = new ui::Button(f);
  auto* b = new ui::Button(f);
  // Moved aside so that the two buttons do not lie on top of each other.
  b->SetLeft(100);
  std::vector<std::string> ev;
  a->OnEnter = [&](ui::Component*) { ev.push_back("a enter"); };
  a->OnExit = [&](ui::Component*) { ev.push_back("a exit"); };
  b->OnEnter = [&](ui::Component*) { ev.push_back("b enter"); };
  f->Show();
  a->SetFocus();
  b->SetFocus();
  // The old control's OnExit runs before the new one's OnEnter.
  EXPECT_EQ(ev, (std::vector<std::string>{"a enter", "a exit", "b enter"}));
  EXPECT_EQ(f->ActiveControl(), b);
  EXPECT_EQ(ui::Screen().ActiveControl(), b);
  // Another form takes the focus and gives it back: nobody enters or leaves.
  ev.clear();
  ui::Form* g = MakeForm();
  g->Show();
  // The form still remembers b as its active control and hands the focus back to it. OnEnter and
  // OnExit follow the active control within a form, not the switch between forms, so no handler
  // runs.
  f->SetFocus();
  EXPECT_TRUE(ev.empty());
  EXPECT_TRUE(b->Focused());
}

// Writes down where it was asked to open instead of opening, so the test needs no real menu on the
// screen and nobody to close it.
class RecordingPopup : public ui::PopupMenu {
 public:
  using PopupMenu::PopupMenu;
  void PopupAt(ui::Point p) override { at.push_back(p); }
  std::vector<ui::Point> at;
};

TEST_F(ControlTest, RightClickOpensTheNearestPopupMenuAtTheMouse) {
  ui::Form* f = MakeForm();
  auto* menu = new RecordingPopup(f);
  auto* group = new ui::Panel(f);
  group->SetBounds(10, 10, 100, 60);
  group->SetPopupMenu(menu);
  auto* label = new ui::Label(group);
  label->SetBounds(5, 5, 0, 0);
  label->SetCaption("その他の話");
  std::vector<std::string> ev;
  // Notes how many times the menu had been opened by the time of the release, which fixes the
  // order of the two.
  label->OnMouseUp = [&](ui::Component*, ui::MouseButton b, ui::ShiftState, int, int) {
    // The menu opens after the release.
    ev.push_back((b == ui::MouseButton::Right ? "right up, menus " : "up, menus ") + std::to_string(menu->at.size()));
  };
  f->Show();
  ui::internal::SendClick(label->Widget(), QPoint(3, 4), ui::MouseButton::Right);
  ASSERT_EQ(menu->at.size(), 1u);
  // The label has no menu of its own, so its container's is used. The position is in screen
  // coordinates, and PopupComponent is the label under the mouse, not the group that holds the
  // menu.
  EXPECT_EQ(menu->at[0], label->ClientToScreen({3, 4}));
  EXPECT_EQ(menu->PopupComponent(), label);
  EXPECT_EQ(ev, std::vector<std::string>{"right up, menus 0"});
  // A left click opens nothing; nor does a menu that does not pop up by itself.
  ui::internal::SendClick(label->Widget(), QPoint(3, 4));
  menu->SetAutoPopup(false);
  ui::internal::SendClick(label->Widget(), QPoint(3, 4), ui::MouseButton::Right);
  // The count is still 1 from the first right click, so neither of the two later clicks opened the
  // menu.
  EXPECT_EQ(menu->at.size(), 1u);
}

TEST_F(ControlTest, LabelAutoSizeFollowsItsText) {
  ui::Form* f = MakeForm();
  auto* l = new ui::Label(f);
  l->SetCaption("製本");
  const int two = l->Width();
  const int lineHeight = l->Height();
  l->SetCaption("製本機操作");
  // Two characters against five: multiplying both sides avoids a division that could round.
  EXPECT_EQ(l->Width() * 2, two * 5);  // full-width characters are of one width
  EXPECT_EQ(l->Height(), lineHeight);
  l->SetCaption("");
  EXPECT_GT(l->Width(), 0);  // measured as one blank
  EXPECT_EQ(l->Height(), lineHeight);
  // A right-aligned label keeps its right edge.
  l->SetCaption("製本");
  l->SetAlignment(ui::TextAlignment::Right);
  l->SetLeft(100);
  // Taken after the move, as the edge that has to stay while the longer caption makes the label
  // grow to the left.
  const int right = l->Left() + l->Width();
  l->SetCaption("製本機操作");
  EXPECT_EQ(l->Left() + l->Width(), right);
  // Word wrap keeps the width and grows the height.
  l->SetAlignment(ui::TextAlignment::Left);
  // Automatic sizing is off while the width is set, or the label could go back to the width of its
  // text. Turned on again after word wrap, it adjusts the height alone.
  l->SetAutoSize(false);
  l->SetWidth(two);
  l->SetWordWrap(true);
  l->SetAutoSize(true);
  EXPECT_EQ(l->Width(), two);
  // Five characters at a width of two give lines of 2, 2 and 1, so three lines.
  EXPECT_EQ(l->Height(), lineHeight * 3);
}

}  // namespace
