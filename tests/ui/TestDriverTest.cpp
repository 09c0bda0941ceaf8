// The test driver: finding forms and controls, the player's input and its refusals, drag and
// drop, typing, keys, menus, scripted modal runs, time, and the scenario runner's queue.
#include <string>
#include <vector>

#include "BoxesTestSupport.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Menus.h"
#include "ui/Panel.h"
#include "ui/Timer.h"

namespace {

using boxes_test::DriverTest;
using boxes_test::NamedForm;

// MakeNameEntry builds the dialog used by many of the tests and leaves its edit and buttons in
// edit, ok and cancel. The driver then reaches the same controls by text such as "Tnamein.Edit1".
// Steps for a modal form are queued before ShowModal, because that call returns only when the run
// has ended, and the driver takes them from inside the run.
class TestDriverTest : public DriverTest {
 public:  // the refusal cases arrange through it
  // A name-entry dialog as the game builds one: a prompt, an edit and two buttons.
  NamedForm* MakeNameEntry() {
    NamedForm* f = MakeForm("Tnamein", 260, 110);
    f->SetCaption("名前をつける");
    auto* prompt = new ui::Panel(f);
    prompt->SetName("Panel1");
    prompt->SetBounds(8, 8, 244, 24);
    prompt->SetCaption("主人公の名字を入力して下さい");
    edit = new ui::Edit(f);
    edit->SetName("Edit1");
    edit->SetBounds(8, 40, 244, 22);
    // Counted in bytes and not in characters, as the typing test shows.
    edit->SetMaxLength(8);
    ok = new ui::Button(f);
    ok->SetName("Button1");
    ok->SetCaption("決定");
    ok->SetBounds(40, 72, 80, 25);
    // In a modal run, clicking a button with a modal result asks the form to close with it; no
    // OnClick is needed for that.
    ok->SetModalResult(ui::mrOk);
    cancel = new ui::Button(f);
    cancel->SetName("Button2");
    cancel->SetCaption("キャンセル");
    cancel->SetBounds(140, 72, 80, 25);
    cancel->SetModalResult(ui::mrCancel);
    return f;
  }
  // The three pointers are null until MakeNameEntry has run, and a second call would point them at
  // the newer dialog. The controls belong to the form's tree and are not deleted here.
  ui::Edit* edit = nullptr;
  ui::Button* ok = nullptr;
  ui::Button* cancel = nullptr;
};

TEST_F(TestDriverTest, FindsFormsAndControlsByNameWithoutCaseAndByCaption) {
  NamedForm* f = MakeNameEntry();
  f->Show();
  EXPECT_EQ(driver.FindForm("Tnamein"), f);
  EXPECT_EQ(driver.FindForm("tnamein"), nullptr);  // class names are exact
  EXPECT_EQ(driver.Find("Tnamein"), f);
  EXPECT_EQ(driver.Find("Tnamein.edit1"), edit);
  EXPECT_EQ(driver.Find("Tnamein.BUTTON2"), cancel);
  // The part after the dot may be a name or a caption, so this finds the button named Button1.
  EXPECT_EQ(driver.Find("Tnamein.決定"), ok);
  EXPECT_EQ(driver.Find("Tnamein.キャンセル"), cancel);
  EXPECT_EQ(driver.Find("Tnamein.Button3"), nullptr);
  EXPECT_EQ(driver.Find("Tsmenu.Button1"), nullptr);
}

TEST_F(TestDriverTest, OfTwoFormsOfAClassTheShownOneIsTaken) {
  NamedForm* hidden = MakeForm("Tprorog");
  NamedForm* shown = MakeForm("Tprorog");
  NamedForm* newer = MakeForm("Tprorog");
  shown->Show();
  // One form is older than the shown one and one is newer, so age plays no part while one of them
  // is shown.
  EXPECT_EQ(driver.FindForm("Tprorog"), shown);
  shown->Hide();
  // With none of them shown, the one created last is taken.
  EXPECT_EQ(driver.FindForm("Tprorog"), newer);
  (void)hidden;
}

TEST_F(TestDriverTest, ClickRunsTheHandlerThroughThePlayersPath) {
  NamedForm* f = MakeNameEntry();
  std::vector<std::string> calls;
  ok->OnMouseDown = [&](ui::Component*, ui::MouseButton, ui::ShiftState, int x, int y) {
    calls.push_back("down " + std::to_string(x) + "," + std::to_string(y));
  };
  ok->OnClick = [&](ui::Component*) { calls.push_back("click"); };
  ok->OnMouseUp = [&](ui::Component*, ui::MouseButton, ui::ShiftState, int, int) { calls.push_back("up"); };
  f->Show();
  ASSERT_TRUE(driver.Click("Tnamein.決定", ui::Point{10, 5}));
  // The click comes between press and release: OnClick runs before OnMouseUp. The point given to
  // the driver reaches OnMouseDown unchanged, in the button's own coordinates.
  EXPECT_EQ(calls, (std::vector<std::string>{"down 10,5", "click", "up"}));
}

struct RefusalCase {
  // Ends up in the test's name, so it must be unique and made of letters, digits or underscores.
  const char* name;
  // Runs when the dialog is already shown and puts it into the state that must be refused. It may
  // replace the fixture's ok.
  std::function<void(TestDriverTest&, NamedForm&)> arrange;
  // A part of the expected failure message, not the whole of it.
  const char* why;
};

class ClickRefusalTest : public TestDriverTest, public ::testing::WithParamInterface<RefusalCase> {};

// What the player could not click is refused, named and not clicked.
TEST_P(ClickRefusalTest, IsAFailureNamingTheControl) {
  const RefusalCase& c = GetParam();
  NamedForm* f = MakeNameEntry();
  int clicks = 0;
  ok->OnClick = [&](ui::Component*) { ++clicks; };
  f->Show();
  // Called after Show, so the case changes a dialog that could be clicked a moment before.
  c.arrange(*this, *f);
  EXPECT_FALSE(driver.Click("Tnamein.Button1"));
  EXPECT_EQ(clicks, 0);
  // One refused click must leave exactly one message, and the test stops here if not, as the next
  // line reads the first.
  ASSERT_EQ(driver.Failures().size(), 1u);
  const std::string& message = driver.Failures()[0];
  EXPECT_NE(message.find("Tnamein.Button1"), std::string::npos) << message;
  EXPECT_NE(message.find(c.why), std::string::npos) << message;
  // The message was expected, so it is taken off the driver's list before the test ends.
  driver.ClearFailures();
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, ClickRefusalTest,
    ::testing::Values(
        RefusalCase{"DisabledControl", [](TestDriverTest& t, NamedForm&) { t.ok->SetEnabled(false); }, "it is disabled"},
        RefusalCase{"HiddenControl", [](TestDriverTest& t, NamedForm&) { t.ok->Hide(); }, "it is hidden"},
        RefusalCase{"DisabledForm", [](TestDriverTest&, NamedForm& f) { f.SetEnabled(false); },
                    "the form Tnamein is disabled"},
        RefusalCase{"HiddenForm", [](TestDriverTest&, NamedForm& f) { f.Hide(); }, "the form Tnamein is not shown"},
        RefusalCase{"DisabledContainer",
                    [](TestDriverTest& t, NamedForm& f) {
                      auto* box = new ui::Panel(&f);
                      // The new button stands at (30 + 10, 66 + 6) = (40, 72), the very place of
                      // the old one.
                      box->SetBounds(30, 66, 200, 40);
                      auto* b = t.ok;
                      t.ok = new ui::Button(box);  // a button of the same name inside a panel
                      t.ok->SetName("Button1");
                      t.ok->SetBounds(10, 6, 80, 25);
                      // The old button gives up its name, so that Tnamein.Button1 can mean only
                      // the one inside the panel.
                      b->SetName("Old");
                      // Just the panel is disabled. The button's own flag stays true, which is
                      // what sets this case apart from DisabledControl.
                      box->SetEnabled(false);
                    },
                    "a container of it is disabled"},
        RefusalCase{"Covered",
                    [](TestDriverTest&, NamedForm& f) {
                      auto* cover = new ui::Panel(&f);
                      cover->SetName("Cover");
                      // Reaches from (30, 60) to (150, 100) and so hides the whole button, which
                      // spans (40, 72) to (120, 97). As the later child it lies on top.
                      cover->SetBounds(30, 60, 120, 40);
                    },
                    "covered by Tnamein.Cover"},
        RefusalCase{"OffTheScreen", [](TestDriverTest&, NamedForm& f) { f.SetLeft(-1000); }, "off the screen"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TestDriverTest, ControlOfAFormBlockedByAModalRunIsRefused) {
  NamedForm* hub = MakeForm("Tsmenu");
  auto* button = new ui::Button(hub);
  button->SetName("Button5");
  button->SetBounds(10, 10, 80, 25);
  hub->Show();
  NamedForm* dialog = MakeForm("Tbfsagyo");
  // Moves the dialog aside, so the refusal has to come from the modal run and not from a window
  // lying over the button.
  dialog->SetLeft(400);
  driver.Then([&] {
    EXPECT_FALSE(driver.Click("Tsmenu.Button5"));
    // Ends the run from inside the step. The refused click did nothing, so without this line the
    // form would be left open with no step to close it.
    dialog->SetModalResult(ui::mrOk);
  });
  EXPECT_EQ(dialog->ShowModal(), ui::mrOk);
  ASSERT_EQ(driver.Failures().size(), 1u);
  EXPECT_NE(driver.Failures()[0].find("blocked by the modal run of Tbfsagyo"), std::string::npos)
      << driver.Failures()[0];
  driver.ClearFailures();
  EXPECT_TRUE(driver.Click("Tsmenu.Button5"));  // free again once the run is over
}

TEST_F(TestDriverTest, ModalFormIsClosedByTheQueuedActionsWithItsResult) {
  NamedForm* f = MakeNameEntry();
  driver.Then([&] {
    EXPECT_TRUE(driver.IsModal("Tnamein"));
    driver.Type("Tnamein.Edit1", "本田");
    driver.Click("Tnamein.Button1");
  });
  // The queued step runs during this call: it types the name and clicks the button, whose modal
  // result becomes the return value.
  EXPECT_EQ(f->ShowModal(), ui::mrOk);
  EXPECT_EQ(edit->Text(), "本田");
  EXPECT_FALSE(driver.IsShown("Tnamein"));
  EXPECT_EQ(driver.Queued(), 0u);
}

TEST_F(TestDriverTest, UnexpectedModalFormIsAFailureWithItsClassAndEndsCancelled) {
  NamedForm* f = MakeNameEntry();
  // Nothing is queued, so the driver has no step for this form. It records a failure and cancels
  // the run, where it could otherwise wait forever.
  EXPECT_EQ(f->ShowModal(), ui::mrCancel);
  ASSERT_EQ(driver.Failures().size(), 1u);
  EXPECT_NE(driver.Failures()[0].find("unexpected modal form Tnamein"), std::string::npos) << driver.Failures()[0];
  EXPECT_FALSE(f->Modal());
  driver.ClearFailures();
}

// A form that refuses to close (a name that may not be skipped) keeps its run going; the script
// goes on inside it, and a script that ends while the form refuses is ended without hanging.
TEST_F(TestDriverTest, RefusedCloseLetsTheScriptGoOnAndNeverHangs) {
  NamedForm* f = MakeNameEntry();
  int asked = 0;
  // Asked each time the form is about to close with a result. Leaving canClose false keeps the
  // modal run going, and the driver then takes the next queued step.
  f->OnCloseQuery = [&](ui::Component*, bool& canClose) {
    ++asked;
    canClose = !edit->Text().empty();
  };
  driver.Then([&] { driver.Click("Tnamein.Button1"); });  // refused: the edit is empty
  driver.Then([&] {
    EXPECT_TRUE(f->Modal());
    driver.Type("Tnamein.Edit1", "タマ");
    driver.Click("Tnamein.Button1");
  });
  EXPECT_EQ(f->ShowModal(), ui::mrOk);
  // Once for the click with the empty edit and once for the click after the name was typed.
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(driver.Ok()) << driver.Report();

  // Empties the edit, so the handler, which is still attached, refuses again. The script now has
  // just one step, and the driver has to end the run itself, cancelled and with a failure.
  edit->SetText("");
  driver.Then([&] { driver.Click("Tnamein.Button1"); });  // refused, and nothing more queued
  EXPECT_EQ(f->ShowModal(), ui::mrCancel);
  ASSERT_EQ(driver.Failures().size(), 1u);
  EXPECT_NE(driver.Failures()[0].find("Tnamein refused to close"), std::string::npos) << driver.Failures()[0];
  driver.ClearFailures();
}

TEST_F(TestDriverTest, AnswerQueuedWhereAModalFormOpensIsAFailure) {
  NamedForm* f = MakeNameEntry();
  // An answer is a step for a message box. A modal form that opens while it is next in the queue
  // does not use it as its result: the run is cancelled and the mismatch reported.
  driver.Answer(ui::mrYes);
  EXPECT_EQ(f->ShowModal(), ui::mrCancel);
  ASSERT_EQ(driver.Failures().size(), 1u);
  EXPECT_NE(driver.Failures()[0].find("but the modal form Tnamein opened"), std::string::npos) << driver.Failures()[0];
  driver.ClearFailures();
}

// A box inside a modal form takes the next step of the same queue.
TEST_F(TestDriverTest, NestedBoxTakesTheNextStep) {
  NamedForm* f = MakeNameEntry();
  // The button's own result is already on the form when OnClick runs, which is why setting mrNone
  // here can take it back. After the answer No the dialog therefore stays open, and the second
  // click is possible.
  ok->OnClick = [&](ui::Component*) {
    if (ui::MessageDlg("この名前でいいですか？", ui::MsgType::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes)
      ok->ParentForm()->SetModalResult(ui::mrNone);
  };
  driver.Then([&] { driver.Click("Tnamein.Button1"); });
  // Queued between the clicks because the box opens inside the first click, while that step is
  // still running, and takes whatever comes next.
  driver.Answer(ui::mrNo);
  driver.Then([&] { driver.Click("Tnamein.Button1"); });
  driver.Answer(ui::mrYes);
  EXPECT_EQ(f->ShowModal(), ui::mrOk);
  ASSERT_EQ(driver.Boxes().size(), 2u);
  EXPECT_EQ(driver.Boxes()[0].result, ui::mrNo);
  EXPECT_EQ(driver.Boxes()[1].result, ui::mrYes);
}

// The scenario runner queues every command first: a command that opens a modal run lets the
// commands after it run inside it, and the rest run once it has closed.
TEST_F(TestDriverTest, QueueRunsAtTheOuterLevelAndInsideModalRuns) {
  NamedForm* hub = MakeForm("Tsmenu", 300, 200);
  auto* rename = new ui::Button(hub);
  rename->SetName("Button7");
  rename->SetBounds(10, 10, 100, 25);
  auto* name = new ui::Label(hub);
  name->SetName("Label1");
  name->SetBounds(10, 50, 200, 20);
  hub->Show();
  NamedForm* entry = MakeNameEntry();
  std::vector<std::string> log;
  rename->OnClick = [&](ui::Component*) {
    log.push_back("open");
    // ShowModal holds this handler until the entry dialog closes, so steps 2 and 3 run in the
    // middle of step 1, and the label is written before "closed" is logged.
    if (entry->ShowModal() == ui::mrOk) name->SetCaption(edit->Text());
    log.push_back("closed");
  };
  // The second argument is a label for the step; a failure inside the step is reported with it in
  // front.
  driver.Then([&] { driver.Click("Tsmenu.Button7"); }, "line 1");
  driver.Then([&] { log.push_back("typing"); driver.Type("Tnamein.Edit1", "綴朗"); }, "line 2");
  driver.Then([&] { driver.Click("Tnamein.決定"); }, "line 3");
  driver.Then([&] { log.push_back(driver.CaptionOf("Tsmenu.Label1")); }, "line 4");
  driver.Then([&] { driver.Click("Tnamein.決定"); }, "line 5");  // the dialog is gone by now
  // False because the last step failed. The steps before it ran all the same.
  EXPECT_FALSE(driver.RunQueued());
  // "typing" stands between "open" and "closed", which shows step 2 running inside the modal run.
  // Step 4 waits for the hub's handler to finish and so reads the new caption.
  EXPECT_EQ(log, (std::vector<std::string>{"open", "typing", "closed", "綴朗"}));
  ASSERT_EQ(driver.Failures().size(), 1u);
  // rfind with position 0 tests for a beginning. The step addressed the button by its caption, but
  // the message gives its name.
  EXPECT_EQ(driver.Failures()[0].rfind("line 5: click on Tnamein.Button1 refused", 0), 0u) << driver.Failures()[0];
  driver.ClearFailures();
}

TEST_F(TestDriverTest, TypingReplacesTheTextWithinTheEditsLimit) {
  NamedForm* f = MakeNameEntry();
  f->Show();
  edit->SetText("古い名前");
  int changes = 0;
  edit->OnChange = [&](ui::Component*) { ++changes; };
  ASSERT_TRUE(driver.Type("Tnamein.Edit1", "本田"));
  EXPECT_EQ(edit->Text(), "本田");
  // At least one, because replacing the text may report more than a single change.
  EXPECT_GE(changes, 1);
  driver.Type("Tnamein.Edit1", "超百科事典製本");  // 14 bytes: cut at 8, on a character
  // Each of these characters counts as two bytes, so a limit of 8 keeps the first four of the
  // seven.
  EXPECT_EQ(edit->Text(), "超百科事");
  // Typing nothing still replaces, and so empties the edit.
  ASSERT_TRUE(driver.Type("Tnamein.Edit1", ""));
  EXPECT_EQ(edit->Text(), "");
  auto* memo = new ui::Memo(f);
  memo->SetName("Memo1");
  memo->SetBounds(8, 110, 200, 40);
  // The memo reaches down to 150, below the height the dialog was made with, so the client area
  // has to grow before the memo can be reached.
  f->SetClientHeight(160);
  memo->SetText("前の\r\n文章");
  ASSERT_TRUE(driver.Type("Tnamein.Memo1", "新しい文章"));
  EXPECT_EQ(memo->Text(), "新しい文章");
  edit->SetReadOnly(true);
  EXPECT_FALSE(driver.Type("Tnamein.Edit1", "x"));
  EXPECT_EQ(driver.Failures().size(), 1u);
  EXPECT_FALSE(driver.Type("Tnamein.Button1", "x"));
  // The list grows from one to two: a read-only edit and a control that takes no text are each
  // refused with a failure.
  EXPECT_EQ(driver.Failures().size(), 2u);
  driver.ClearFailures();
}

TEST_F(TestDriverTest, DragDeliversDragOverDropAndEndDrag) {
  NamedForm* f = MakeForm("TbtlJbForm", 420, 280);
  auto* portrait = new ui::Panel(f);
  portrait->SetName("ptyimg2");
  portrait->SetBounds(20, 20, 32, 32);
  auto* stock = new ui::ListBox(f);
  stock->SetName("ListBox4");
  stock->SetBounds(200, 100, 150, 120);
  std::vector<std::string> log;
  portrait->OnMouseDown = [&](ui::Component*, ui::MouseButton b, ui::ShiftState, int, int) {
    // The drag begins here, in the portrait's own handler. The driver supplies the mouse input,
    // and without BeginDrag there would be nothing to drop.
    if (b == ui::MouseButton::Left) portrait->BeginDrag(false);
  };
  stock->OnDragOver = [&](ui::Component* sender, ui::Component* source, int, int, bool& accept) {
    // Repeats are folded into one entry, so the test does not depend on how many moves the driver
    // makes over the list.
    if (log.empty() || log.back() != "over") log.push_back("over");
    // The drop is delivered only to a control that has accepted the drag, so both the receiver and
    // the source are checked here.
    accept = sender == stock && source == portrait;
  };
  stock->OnDragDrop = [&](ui::Component*, ui::Component* source, int x, int y) {
    log.push_back(std::string("drop ") + (source == portrait ? "portrait" : "?") + " at " + std::to_string(x) + "," +
                  std::to_string(y));
  };
  portrait->OnEndDrag = [&](ui::Component*, ui::Component* target, int, int) {
    log.push_back(std::string("end on ") + (target == stock ? "stock" : "nothing"));
  };
  f->Show();
  // The first point is left to the driver. The second is in the list's own coordinates and comes
  // back in OnDragDrop as 30,40.
  ASSERT_TRUE(driver.Drag("TbtlJbForm.ptyimg2", "TbtlJbForm.ListBox4", std::nullopt, ui::Point{30, 40}));
  EXPECT_EQ(log, (std::vector<std::string>{"over", "drop portrait at 30,40", "end on stock"}));
  EXPECT_FALSE(portrait->Dragging());
}

TEST_F(TestDriverTest, KeysGoToTheFormFirstWithKeyPreview) {
  NamedForm* f = MakeNameEntry();
  std::vector<std::string> log;
  f->OnKeyDown = [&](ui::Component*, std::uint16_t& key, ui::ShiftState shift, bool repeat) {
    // Joins the key code with the shift state and the repeat flag, so that one string shows
    // whether all three arrived.
    log.push_back("form " + std::to_string(key) + (shift & ui::ssShift ? " shift" : "") + (repeat ? " repeat" : ""));
  };
  edit->OnKeyDown = [&](ui::Component*, std::uint16_t& key, ui::ShiftState, bool) {
    log.push_back("edit " + std::to_string(key));
  };
  f->Show();
  // KeyPreview is still off, so the form's handler is passed over and the log gets only the edit's
  // entry.
  driver.Key("Tnamein.Edit1", ui::VK_DOWN);
  f->SetKeyPreview(true);
  driver.Key("Tnamein.Edit1", ui::VK_DOWN, ui::ssShift, true);
  // Sent to the form and not to a control, the key still reaches the edit, which has the focus,
  // after the form has had its look.
  driver.Key("Tnamein", ui::VK_SHIFT);
  // Shift itself comes with ssShift, as on the platform.
  EXPECT_EQ(log, (std::vector<std::string>{"edit 40", "form 40 shift repeat", "edit 40", "form 16 shift", "edit 16"}));
  auto* label = new ui::Label(f);
  label->SetName("Label1");
  label->SetCaption("名前");
  EXPECT_FALSE(driver.Key("Tnamein.Label1", ui::VK_RETURN));  // a label never has the keyboard
  ASSERT_EQ(driver.Failures().size(), 1u);
  EXPECT_NE(driver.Failures()[0].find("cannot take the keyboard focus"), std::string::npos) << driver.Failures()[0];
  driver.ClearFailures();
}

TEST_F(TestDriverTest, MenuItemIsChosenByNameOpeningItsDropDownFirst) {
  NamedForm* f = MakeForm("Tkorvat", 300, 200);
  auto* menu = new ui::MainMenu(f);
  auto* system1 = new ui::MenuItem(f);
  system1->SetName("system1");
  system1->SetCaption("操作");
  auto* n9 = new ui::MenuItem(f);
  n9->SetName("N9");
  n9->SetCaption("ポーズ");
  auto* n12 = new ui::MenuItem(f);
  n12->SetName("N12");
  n12->SetCaption("休憩時間のスキップ");
  n12->SetEnabled(false);
  system1->Add(n9);
  system1->Add(n12);
  // The submenu is filled before it is hung on the bar. The driver has to find N9 one level down
  // and work out that system1 must be opened for it.
  menu->Items().Add(system1);
  std::vector<std::string> log;
  system1->OnClick = [&](ui::Component*) {
    log.push_back("open");
    // Changes the item while its drop-down is opening. The log entry "chosen" carries the new
    // caption, which shows that the parent's handler ran before the item was chosen.
    n9->SetCaption("スタート");
  };
  n9->OnClick = [&](ui::Component*) { log.push_back("chosen " + n9->Caption()); };
  f->Show();
  ASSERT_TRUE(driver.ChooseMenu("Tkorvat.N9"));
  EXPECT_EQ(log, (std::vector<std::string>{"open", "chosen スタート"}));
  EXPECT_FALSE(driver.ChooseMenu("Tkorvat.N12"));
  ASSERT_EQ(driver.Failures().size(), 1u);
  EXPECT_NE(driver.Failures()[0].find("N12 refused: it is disabled"), std::string::npos) << driver.Failures()[0];
  driver.ClearFailures();
}

TEST_F(TestDriverTest, PopupMenuItemIsChosenOnlyWhileTheMenuIsOpen) {
  NamedForm* f = MakeForm("TBatlField", 300, 200);
  auto* popup = new ui::PopupMenu(f);
  popup->SetName("PopupMenu1");
  auto* wait0 = new ui::MenuItem(f);
  wait0->SetName("wait0");
  wait0->SetCaption("∞");
  popup->Items().Add(wait0);
  auto* panel = new ui::Panel(f);
  panel->SetName("Panel2");
  panel->SetBounds(10, 10, 150, 80);
  panel->SetPopupMenu(popup);
  int chosen = 0;
  wait0->OnClick = [&](ui::Component*) { ++chosen; };
  f->Show();
  // The item exists and is enabled, but the player could not see it yet, so the driver refuses
  // instead of opening the menu itself.
  EXPECT_FALSE(driver.ChooseMenu("TBatlField.wait0"));
  ASSERT_EQ(driver.Failures().size(), 1u);
  EXPECT_NE(driver.Failures()[0].find("popup menu PopupMenu1 is not open"), std::string::npos) << driver.Failures()[0];
  driver.ClearFailures();
  // Opens the menu the way the player would; from here on the same ChooseMenu call is accepted.
  ASSERT_TRUE(driver.RightClick("TBatlField.Panel2"));
  EXPECT_TRUE(popup->IsOpen());
  ASSERT_TRUE(driver.ChooseMenu("TBatlField.wait0"));
  EXPECT_EQ(chosen, 1);
  EXPECT_FALSE(popup->IsOpen());
}

TEST_F(TestDriverTest, TimeMovesOnlyWhenAdvanced) {
  NamedForm* f = MakeForm("Tjoho");
  auto* timer = new ui::Timer(f);
  timer->SetInterval(500);
  int ticks = 0;
  timer->OnTimer = [&](ui::Component*) { ++ticks; };
  timer->SetEnabled(true);
  const std::uint32_t start = ui::TickCount();
  // Settle lets waiting work finish without moving the clock, so the timer is no closer to its
  // tick.
  driver.Settle();
  EXPECT_EQ(ui::TickCount(), start);
  EXPECT_EQ(ticks, 0);
  driver.Advance(499);
  EXPECT_EQ(ticks, 0);
  driver.Advance(1);
  EXPECT_EQ(ticks, 1);
  driver.Advance(1000);
  // The clock stands 1500 ms after the start, so a 500 ms timer has ticked three times, two of
  // them inside the single step of 1000.
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(ui::TickCount(), start + 1500);
}

TEST_F(TestDriverTest, StateOfFormsAndControls) {
  NamedForm* f = MakeNameEntry();
  EXPECT_FALSE(driver.IsShown("Tnamein"));
  f->Show();
  EXPECT_TRUE(driver.IsShown("Tnamein.Edit1"));
  EXPECT_TRUE(driver.IsEnabled("Tnamein.Edit1"));
  f->SetEnabled(false);
  // The edit's own flag was not touched: IsEnabled asks whether the player could use the control,
  // and the disabled form rules that out.
  EXPECT_FALSE(driver.IsEnabled("Tnamein.Edit1"));
  EXPECT_FALSE(driver.IsModal("Tnamein"));
  EXPECT_FALSE(driver.IsShown("Tnamein.NoSuchControl"));
  // Asking about a control that does not exist gives false and is no failure, unlike acting on one
  // that cannot be used.
  EXPECT_TRUE(driver.Ok());
}

TEST_F(TestDriverTest, StepsLeftInTheQueueAreReportedWhenTheDriverGoes) {
  std::vector<std::string> failures;
  {
    ui::TestDriver inner;
    // The message comes as the inner driver is destroyed, when its own list can no longer be read,
    // so it is collected in a vector that outlives the block.
    inner.OnFailure([&](const std::string& m) { failures.push_back(m); });
    inner.Then([] {}, "line 9");
    inner.Answer(ui::mrYes);
  }
  ASSERT_EQ(failures.size(), 1u);
  // The unlabelled answer counts as a step too, which makes two; the first one is named by its
  // label.
  EXPECT_EQ(failures[0], "2 queued step(s) never ran (first: line 9)");
  // The inner driver's end makes the fixture's driver the current one again.
  EXPECT_EQ(ui::TestDriver::Current(), &driver);
}

}  // namespace
