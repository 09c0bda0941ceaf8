// Forms: modal runs, closing, freeing, stacking, frames, input to disabled and blocked forms.
#include <QApplication>
#include <QWidget>

#include <string>
#include <vector>

#include "WidgetsTestSupport.h"
#include "ui/Button.h"
#include "ui/Panel.h"

namespace {

using widgets_test::ScreenTest;
using ui::internal::ClickControl;

// Forms are driven here by simulated clicks, keys and drags, and judged by their state and by the
// handlers that ran. ShowModal returns only when its run has ended, so a modal test first sets a
// hook, which is called with the shown form and hands the player's steps to Later. Forms that are
// to be freed are watched through an alive token, since freeing waits until Settle has run the
// pending events. MakeForm, Later and Settle are inherited from ScreenTest.
class FormTest : public ScreenTest {};

TEST_F(FormTest, ButtonWithModalResultEndsTheModalRunWithIt) {
  ui::Form* f = MakeForm();
  auto* ok = new ui::Button(f);
  ok->SetModalResult(ui::mrOk);
  int clicks = 0;
  ok->OnClick = [&](ui::Component*) {
    ++clicks;
    EXPECT_TRUE(f->Modal());  // the run ends only once the handler is done
  };
  // Must be set before ShowModal, which does not come back until something ends the run. The hook
  // itself finds the form already visible, and the click is left to Later so that it falls inside
  // the run.
  ui::internal::SetModalHook([&](ui::Form& shown) {
    EXPECT_EQ(&shown, f);
    EXPECT_TRUE(f->Visible());
    Later([&] { ClickControl(*ok); });
  });
  EXPECT_EQ(f->ShowModal(), ui::mrOk);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(f->Modal());
  EXPECT_FALSE(f->Visible());
  // The result stays readable on the form after the run, not just as the return value.
  EXPECT_EQ(f->ModalResult(), ui::mrOk);
}

TEST_F(FormTest, CloseEndsTheModalRunWithCancelAfterAskingTheForm) {
  ui::Form* f = MakeForm();
  std::vector<std::string> calls;
  // Neither handler touches its argument, so the defaults apply: closing is allowed, and the run
  // ends with mrCancel because no other result was set.
  f->OnCloseQuery = [&](ui::Component*, bool&) { calls.push_back("query"); };
  f->OnClose = [&](ui::Component*, ui::CloseAction&) { calls.push_back("close"); };
  ui::internal::SetModalHook([&](ui::Form&) { Later([&] { f->Close(); }); });
  EXPECT_EQ(f->ShowModal(), ui::mrCancel);
  EXPECT_EQ(calls, (std::vector<std::string>{"query", "close"}));
}

TEST_F(FormTest, RefusedCloseKeepsTheModalRunGoing) {
  ui::Form* f = MakeForm();
  auto* ok = new ui::Button(f);
  ok->SetModalResult(ui::mrYes);
  int asked = 0;
  // The first question gives 1 > 1, false, and refuses; the second gives 2 > 1 and agrees. The
  // second one is asked by the button's click, so ending a run with a result goes through
  // OnCloseQuery just as Close does.
  f->OnCloseQuery = [&](ui::Component*, bool& canClose) { canClose = ++asked > 1; };
  ui::internal::SetModalHook([&](ui::Form&) {
    Later([&] {
      f->Close();  // refused: the run goes on with no result
      EXPECT_TRUE(f->Visible());
      // The result is read in a further step, so the modal run has had its turn after the refusal
      // and would have ended by now if it took the refused close for a result.
      Later([&] {
        EXPECT_EQ(f->ModalResult(), ui::mrNone);
        ClickControl(*ok);
      });
    });
  });
  EXPECT_EQ(f->ShowModal(), ui::mrYes);
  EXPECT_EQ(asked, 2);
}

TEST_F(FormTest, RefusedCloseKeepsAModelessFormShown) {
  ui::Form* f = MakeForm();
  f->Show();
  bool closed = false;
  f->OnCloseQuery = [](ui::Component*, bool& canClose) { canClose = false; };
  f->OnClose = [&](ui::Component*, ui::CloseAction&) { closed = true; };
  f->Close();
  EXPECT_TRUE(f->Visible());
  // A refusal stops the closing before OnClose, so a handler that chooses an action there is not
  // asked at all.
  EXPECT_FALSE(closed);
}

// visibleAfter is read directly after Close, aliveAfterEvents once the pending events have run.
// For Free the two differ: the form is still shown when Close returns and is gone afterwards.
struct CloseCase {
  const char* name;
  ui::CloseAction action;
  bool visibleAfter;
  bool aliveAfterEvents;
};

class CloseActionTest : public ScreenTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseActionTest, CloseDoesWhatOnCloseChose) {
  const CloseCase c = GetParam();
  ui::Form* f = MakeForm();
  f->Show();
  // The token expires when the form is destroyed. After Settle the test asks the token and no
  // longer the pointer, which may be dangling by then.
  std::weak_ptr<bool> alive = ui::internal::AliveToken(*f);
  bool destroyed = false;
  f->OnDestroy = [&](ui::Component*) { destroyed = true; };
  f->OnClose = [&](ui::Component*, ui::CloseAction& action) {
    EXPECT_EQ(action, ui::CloseAction::Hide);  // the default
    action = c.action;
  };
  f->Close();
  // An ASSERT, because the next line reads the form and must not run on a freed one.
  ASSERT_FALSE(alive.expired()) << "a form is never freed inside Close";
  EXPECT_EQ(f->Visible(), c.visibleAfter);
  Settle();
  EXPECT_EQ(!alive.expired(), c.aliveAfterEvents);
  EXPECT_EQ(destroyed, !c.aliveAfterEvents);
}

INSTANTIATE_TEST_SUITE_P(Actions, CloseActionTest,
                         ::testing::Values(CloseCase{"Hide", ui::CloseAction::Hide, false, true},
                                           CloseCase{"None", ui::CloseAction::None, true, true},
                                           CloseCase{"Free", ui::CloseAction::Free, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTest, ReleaseFreesTheFormOnlyAfterTheCurrentEvent) {
  ui::Form* f = MakeForm();
  f->Show();
  std::weak_ptr<bool> alive = ui::internal::AliveToken(*f);
  auto* b = new ui::Button(f);
  bool stillThere = false;
  b->OnClick = [&](ui::Component*) {
    f->Release();
    // Read inside the handler, while the button that called it still belongs to the form. Freeing
    // at once would destroy the button in the middle of its own click.
    stillThere = !alive.expired() && f->Visible();
  };
  ClickControl(*b);
  EXPECT_TRUE(stillThere);
  // Even after the click has returned the form is alive; it takes the event loop, run by Settle,
  // to free it.
  EXPECT_FALSE(alive.expired());
  Settle();
  EXPECT_TRUE(alive.expired());
  EXPECT_EQ(ui::Screen().FindForm("Form"), nullptr);
}

// The form chooses Free while its own modal run is ending. It has to outlive ShowModal, which
// still needs it to hand back mrNo, so the freeing is left to the events after it.
TEST_F(FormTest, ModalFormFreedByItsCloseReturnsItsResultAndGoesLater) {
  ui::Form* f = MakeForm();
  std::weak_ptr<bool> alive = ui::internal::AliveToken(*f);
  f->OnClose = [](ui::Component*, ui::CloseAction& a) { a = ui::CloseAction::Free; };
  ui::internal::SetModalHook([&](ui::Form&) { Later([&] { f->SetModalResult(ui::mrNo); }); });
  EXPECT_EQ(f->ShowModal(), ui::mrNo);
  EXPECT_FALSE(alive.expired());
  Settle();
  EXPECT_TRUE(alive.expired());
}

// The frame widget on top at a screen point.
ui::Form* FormAt(int x, int y) {
  // The frames are children of one desktop widget. childAt gives the innermost widget at the
  // point, which may lie deep inside a form, so it has to be led back to the form that owns it.
  return ui::internal::FormOfWidget(ui::DesktopWidget()->childAt(x, y));
}

TEST_F(FormTest, StayOnTopFormsStayAboveTheActiveForm) {
  ui::Form* top = MakeForm();
  top->SetFormStyle(ui::FormStyle::StayOnTop);
  ui::Form* a = MakeForm();
  ui::Form* b = MakeForm();
  // All three get the same bounds, so the point 150,150 lies in each of them and the stacking
  // order alone decides which one is found.
  for (ui::Form* f : {top, a, b}) f->SetBounds(100, 100, 200, 150);
  top->Show();
  a->Show();
  b->Show();
  EXPECT_EQ(FormAt(150, 150), top);
  // Being on top and being active are separate: the form shown last is active although another one
  // covers it.
  EXPECT_EQ(ui::Screen().ActiveForm(), b);
  top->Hide();
  EXPECT_EQ(FormAt(150, 150), b);
  a->BringToFront();
  EXPECT_EQ(FormAt(150, 150), a);
  top->Show();
  EXPECT_EQ(FormAt(150, 150), top);
  a->SetFocus();
  // Activating a form may raise it above the other normal forms, but not above one that stays on
  // top.
  EXPECT_EQ(FormAt(150, 150), top);
  EXPECT_EQ(ui::Screen().ActiveForm(), a);
}

struct FrameCase {
  const char* name;
  ui::BorderStyle style;
  // The width adds two borders, the height two borders and the caption. Single: 200 + 2 * 3 = 206
  // and 120 + 2 * 3 + 22 = 148. SizeToolWin: 200 + 2 * 4 = 208 and 120 + 2 * 4 + 16 = 144.
  int outerW, outerH;  // for a 200 x 120 client area
};

class FrameTest : public ScreenTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameTest, OuterSizeIsClientPlusFrameAndMenuBar) {
  const FrameCase c = GetParam();
  ui::Form* f = MakeForm();
  f->SetBorderStyle(c.style);
  f->SetClientWidth(200);
  f->SetClientHeight(120);
  EXPECT_EQ(f->Width(), c.outerW);
  EXPECT_EQ(f->Height(), c.outerH);
  EXPECT_EQ(ui::internal::ClientWidget(*f)->size(), QSize(200, 120));
  // A menu bar goes between caption and client: the client keeps its size, the outer grows.
  auto* bar = new QWidget;
  ui::AttachMenuBar(*f, bar, 19);
  EXPECT_EQ(f->ClientHeight(), 120);
  EXPECT_EQ(f->Height(), c.outerH + 19);
  const ui::FrameMetrics m = ui::FrameOf(c.style);
  EXPECT_EQ(bar->geometry(), QRect(m.border, m.border + m.caption, 200, 19));
  EXPECT_EQ(ui::internal::ClientWidget(*f)->geometry().top(), m.border + m.caption + 19);
  // A null bar detaches the old one. It comes back without a parent, so it is the caller's to
  // delete, as the test does below.
  ui::AttachMenuBar(*f, nullptr, 0);
  EXPECT_EQ(f->Height(), c.outerH);
  EXPECT_EQ(bar->parent(), nullptr);
  delete bar;
  // Setting the outer size leaves the client the rest.
  f->SetBounds(0, 0, 300, 200);
  // What the frame adds is taken off again. For Single the client becomes 300 - 6 = 294 wide and
  // 200 - 28 = 172 high.
  EXPECT_EQ(f->ClientWidth(), 300 - (c.outerW - 200));
  EXPECT_EQ(f->ClientHeight(), 200 - (c.outerH - 120));
}

INSTANTIATE_TEST_SUITE_P(Styles, FrameTest,
                         ::testing::Values(FrameCase{"None", ui::BorderStyle::None, 200, 120},
                                           FrameCase{"Single", ui::BorderStyle::Single, 206, 148},
                                           FrameCase{"Dialog", ui::BorderStyle::Dialog, 206, 148},
                                           FrameCase{"Sizeable", ui::BorderStyle::Sizeable, 208, 150},
                                           FrameCase{"ToolWindow", ui::BorderStyle::ToolWindow, 206, 142},
                                           FrameCase{"SizeToolWin", ui::BorderStyle::SizeToolWin, 208, 144}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTest, DisabledFormTakesNoInput) {
  ui::Form* f = MakeForm();
  auto* b = new ui::Button(f);
  int clicks = 0, downs = 0;
  b->OnClick = [&](ui::Component*) { ++clicks; };
  f->OnMouseDown = [&](ui::Component*, ui::MouseButton, ui::ShiftState, int, int) { ++downs; };
  f->Show();
  f->SetEnabled(false);
  ClickControl(*b);
  ClickControl(*f, {150, 100});
  ui::internal::SendKey(ui::VK_RETURN, 0, b->Widget());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(downs, 0);
  // The button's own flag is untouched; it is the disabled form that keeps the input away.
  // Enabling the form is therefore enough to make the button work again.
  EXPECT_TRUE(b->Enabled());
  f->SetEnabled(true);
  ClickControl(*b);
  EXPECT_EQ(clicks, 1);
}

TEST_F(FormTest, ModalRunBlocksTheFormsThatWereThereBeforeIt) {
  ui::Form* back = MakeForm();
  auto* backButton = new ui::Button(back);
  int backClicks = 0;
  backButton->OnClick = [&](ui::Component*) { ++backClicks; };
  back->Show();
  ui::Form* dialog = MakeForm();
  ui::Form* later = nullptr;
  int laterClicks = 0;
  // What counts is when a form was made: the run blocks those that existed at its start, and a
  // form made during it takes clicks at once.
  ui::internal::SetModalHook([&](ui::Form&) {
    Later([&] {
      ClickControl(*backButton);  // blocked
      later = MakeForm();          // made during the run: not blocked
      auto* lb = new ui::Button(later);
      lb->OnClick = [&](ui::Component*) { ++laterClicks; };
      later->Show();
      ClickControl(*lb);
      dialog->SetModalResult(ui::mrOk);
    });
  });
  EXPECT_EQ(dialog->ShowModal(), ui::mrOk);
  EXPECT_EQ(backClicks, 0);
  EXPECT_EQ(laterClicks, 1);
  // The block ends with the run, without any call to enable the form again.
  ClickControl(*backButton);
  EXPECT_EQ(backClicks, 1);
}

TEST_F(FormTest, KeyPreviewGivesTheFormTheKeyFirst) {
  ui::Form* f = MakeForm();
  auto* b = new ui::Button(f);
  std::vector<std::string> order;
  bool swallow = false;
  f->OnKeyDown = [&](ui::Component*, std::uint16_t& key, ui::ShiftState, bool) {
    order.push_back("form");
    // The key is passed by reference, and setting it to 0 swallows it, so the focused button no
    // longer hears of it.
    if (swallow) key = 0;
  };
  b->OnKeyDown = [&](ui::Component*, std::uint16_t& key, ui::ShiftState shift, bool repeat) {
    order.push_back(std::string(key == 'A' ? "button A" : "button ?") + (repeat ? " repeat" : "") +
                    (shift & ui::ssShift ? " shift" : ""));
  };
  f->Show();
  b->SetFocus();
  ASSERT_TRUE(b->Focused());
  ui::internal::SendKey('A');
  EXPECT_EQ(order, (std::vector<std::string>{"button A"}));  // no preview: the form hears nothing
  order.clear();
  f->SetKeyPreview(true);
  ui::internal::SendKey('A');
  EXPECT_EQ(order, (std::vector<std::string>{"form", "button A"}));
  order.clear();
  // Shift and repeat travel beside the key: the code is still 'A', and the handler gets both as
  // separate arguments.
  ui::internal::SendKeyPress('A', ui::ssShift, true);
  EXPECT_EQ(order, (std::vector<std::string>{"form", "button A repeat shift"}));
  order.clear();
  swallow = true;
  ui::internal::SendKey('A');
  EXPECT_EQ(order, (std::vector<std::string>{"form"}));
}

TEST_F(FormTest, EnterAndEscapeClickTheDefaultAndCancelButtons) {
  ui::Form* f = MakeForm();
  auto* ok = new ui::Button(f);
  ok->SetDefault(true);
  ok->SetModalResult(ui::mrOk);
  auto* cancel = new ui::Button(f);
  cancel->SetCancel(true);
  cancel->SetModalResult(ui::mrCancel);
  ui::internal::SetModalHook([&](ui::Form&) { Later([] { ui::internal::SendKey(ui::VK_RETURN); }); });
  EXPECT_EQ(f->ShowModal(), ui::mrOk);
  // The same form is shown a second time, so the mrOk left from the first run must not end or
  // colour the new one.
  ui::internal::SetModalHook([&](ui::Form&) { Later([] { ui::internal::SendKey(ui::VK_ESCAPE); }); });
  EXPECT_EQ(f->ShowModal(), ui::mrCancel);
}

TEST_F(FormTest, ClosingTheMainFormEndsTheProgram) {
  ui::Form* f = MakeForm();
  ui::Application().FormCreated(f);
  ASSERT_EQ(ui::Application().MainForm(), f);
  f->Show();
  f->Close();
  EXPECT_TRUE(ui::Application().Terminated());
  // Once terminated, a modal run ends at once with mrCancel.
  ui::Form* g = MakeForm();
  // No hook is set, since the run has to end by itself; if termination were not noticed, the test
  // would hang here.
  EXPECT_EQ(g->ShowModal(), ui::mrCancel);
  ui::Application().FormGone(f);
}

TEST_F(FormTest, CloseBoxOfTheCaptionClosesTheForm) {
  ui::Form* f = MakeForm();
  f->SetBorderStyle(ui::BorderStyle::Single);
  f->Show();
  // The rectangle is in the coordinates of the frame widget, not of the client area, so the click
  // goes to the frame. Without a system menu there is no box and the rectangle is empty.
  const QRect box = ui::internal::CloseBoxRect(*f);
  ASSERT_FALSE(box.isEmpty());
  ui::internal::SendClick(ui::internal::FrameWidget(*f), box.center());
  EXPECT_FALSE(f->Visible());
  f->Show();
  f->SetSystemMenu(false);
  EXPECT_TRUE(ui::internal::CloseBoxRect(*f).isEmpty());
}

TEST_F(FormTest, DraggingTheCaptionMovesTheForm) {
  ui::Form* f = MakeForm();
  f->SetBorderStyle(ui::BorderStyle::Dialog);
  f->SetBounds(50, 60, 300, 200);
  f->Show();
  QWidget* frame = ui::internal::FrameWidget(*f);
  // A point in the caption, clear of the border. The drag by 30,-70 takes the form from 50,60 to
  // 80,-10.
  const QPoint grip(40, 10);
  ui::internal::SendMousePress(frame, grip);
  ui::internal::SendMouseMove(frame, grip + QPoint(30, -70), ui::ssLeft);
  ui::internal::SendMouseRelease(frame, grip + QPoint(30, -70));
  EXPECT_EQ(f->Left(), 80);
  EXPECT_EQ(f->Top(), -10);  // off the screen is allowed
}

TEST_F(FormTest, DraggingTheBorderSizesOnlyASizeableForm) {
  ui::Form* f = MakeForm();
  f->SetBounds(100, 100, 300, 200);
  f->Show();
  QWidget* frame = ui::internal::FrameWidget(*f);
  // The default frame is sizeable and has a border of 4 pixels, so 298,198 lies inside the corner
  // of a 300 x 200 form. Dragging it by 40,25 gives 340 x 225, with a client width of 340 - 2 * 4
  // = 332.
  const QPoint corner(298, 198);  // inside the bottom-right border
  ui::internal::SendMousePress(frame, corner);
  ui::internal::SendMouseMove(frame, corner + QPoint(40, 25), ui::ssLeft);
  ui::internal::SendMouseRelease(frame, corner + QPoint(40, 25));
  EXPECT_EQ(f->BoundsRect(), ui::Bounds(100, 100, 340, 225));
  EXPECT_EQ(f->ClientWidth(), 340 - 8);
  f->SetBorderStyle(ui::BorderStyle::Single);
  // The size is read after the change of style, as a thinner border may alter it. The grip is then
  // the last pixel of the frame, where a sizeable form would answer.
  const int w = f->Width(), h = f->Height();
  const QPoint edge(w - 1, h - 1);
  ui::internal::SendMousePress(frame, edge);
  ui::internal::SendMouseMove(frame, edge + QPoint(40, 25), ui::ssLeft);
  ui::internal::SendMouseRelease(frame, edge + QPoint(40, 25));
  EXPECT_EQ(f->Width(), w);
  EXPECT_EQ(f->Height(), h);
}

TEST_F(FormTest, TabMovesTheFocusAmongTheFormsOwnControlsOnly) {
  ui::Form* other = MakeForm();
  auto* elsewhere = new ui::Button(other);
  other->Show();
  ui::Form* f = MakeForm();
  auto* a = new ui::Button(f);
  auto* group = new ui::Panel(f);
  // This button lies in a panel and is still next after the first one: Tab goes into containers,
  // and the panel itself takes no focus.
  auto* b = new ui::Button(group);
  auto* hidden = new ui::Button(f);
  hidden->Hide();
  f->Show();
  a->SetFocus();
  ui::internal::SendKey(ui::VK_TAB);
  EXPECT_TRUE(b->Focused());
  ui::internal::SendKey(ui::VK_TAB);
  EXPECT_TRUE(a->Focused());  // round again, past the hidden one, never to the other form
  ui::internal::SendKey(ui::VK_TAB, ui::ssShift);
  EXPECT_TRUE(b->Focused());
  EXPECT_FALSE(elsewhere->Focused());
}

TEST_F(FormTest, ActivationRunsDeactivateThenActivate) {
  ui::Form* a = MakeForm();
  ui::Form* b = MakeForm();
  std::vector<std::string> calls;
  a->OnActivate = [&](ui::Component*) { calls.push_back("a+"); };
  a->OnDeactivate = [&](ui::Component*) { calls.push_back("a-"); };
  b->OnActivate = [&](ui::Component*) { calls.push_back("b+"); };
  a->Show();
  b->Show();
  // The old form hears that it loses the activation before the new one hears that it gains it, so
  // a handler never sees two active forms.
  EXPECT_EQ(calls, (std::vector<std::string>{"a+", "a-", "b+"}));
  EXPECT_TRUE(b->Active());
  EXPECT_FALSE(a->Active());
}

TEST_F(FormTest, FormsAreListedInCreationOrderAndFoundByClassName) {
  class Topen : public ui::Form {
   public:
    using Form::Form;
    std::string ClassName() const override { return "Topen"; }
  };
  ui::Form* plain = MakeForm();
  auto* title = MakeForm<Topen>();
  const auto& list = ui::Screen().Forms();
  // An ASSERT, since the list is indexed right after and a shorter one would be read past its end.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0], plain);
  EXPECT_EQ(list[1], title);
  // The search goes by what ClassName returns, which is why the local class overrides it; a name
  // that no listed form has gives null.
  EXPECT_EQ(ui::Screen().FindForm("Topen"), title);
  EXPECT_EQ(ui::Screen().FindForm("TRoadf"), nullptr);
}

}  // namespace
