// The headless test driver: plays the player's role on the screen, for the layer's tests, the
// game's tests and the scenario runner. It runs on Qt's offscreen platform with the virtual
// clock (ui::Clock::UseVirtual) and gives its input through the same paths as the player's.
//
// Names. A form is named by its class name ("Tnamein"); a control by the form's class name, a
// dot and the control's name ("Tnamein.Edit1", without regard to ASCII case) or, where the
// game gives it no name, its caption ("TMessageForm.はい"). Of several forms of one class the
// driver takes the modal form being run, else the newest shown one, else the newest. A menu item
// is named like a control ("Tkorvat.N9").
//
// Input. Clicks, keys, typing and menu choices go through the layer as the player's would. A
// control that is hidden or disabled, any control of a disabled form, a form blocked by
// another's modal run, a point covered by another control, a disabled or hidden menu item, or
// a popup menu that is not open does not take the input: the driver records a failure that
// names the control and does nothing.
//
// Scripts. Actions and box answers go into one queue. The queue is pulled by every modal run
// (a form's ShowModal, a message box) while it runs, and by RunQueued at the outer level:
//
//   driver.Then([&] { driver.Type("Tnamein.Edit1", "本田"); driver.Click("Tnamein.Button1"); });
//   driver.Click("Tsmenu.Button7");   // opens Tnamein modally; the queued action runs inside
//
//   driver.Answer(ui::mrYes);         // the next box is answered はい
//   driver.Click("Tsmenu.s1");
//
// A modal run takes the steps one after another until its form closes: an action runs (and may
// open further modal runs, which go on pulling from the same queue); an answer presses the
// box's button of that answer (a box also runs queued actions, e.g. a picture taken of it).
// A modal run left open with nothing queued is a failure naming the form's class (a box: its
// text); the run is ended with mrCancel (a box: with its cancel answer), so nothing hangs. An
// answer that finds a modal form instead of a box, or a box without that button, fails too.
// A form that refuses to close goes on taking steps. A run the driver ends is ended at once,
// without OnCloseQuery or OnClose. The scenario runner queues all its commands up front (each
// with a label, e.g. its line, that prefixes its failures) and calls RunQueued; a command
// that opens a modal run lets the commands after it run inside it.
//
// Boxes. While a driver lives it stands between the game and the in-screen boxes, so that
// every box is logged and shown as a modal run of its own (install no other box replacement
// meanwhile). A box standing off the screen is answered with the keyboard.
//
// After every action the driver settles the program: pending events are handled and clock
// work that is due now runs. Time moves only through Advance.
//
// Failures are collected (Failures, Ok, Report) and, when a handler is set, handed to it at
// once; with GoogleTest:
//   driver.OnFailure([](const std::string& m) { ADD_FAILURE() << m; });
// or at the end:  EXPECT_TRUE(driver.Ok()) << driver.Report();
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/platform/Dialogs.h"
#include "ui/platform/Types.h"

namespace ui {

class Control;
class Form;
class MenuItem;

// One box as it was shown.
struct BoxRecord {
  MsgType type = MsgType::Information;
  MsgButtons buttons = MsgButtons::Ok;
  std::string text;
  std::string caption;        // the caption it showed
  int helpContext = 0;
  std::optional<Point> at;    // the position asked for (absent: centred)
  Rect bounds;                // where the box stood on the screen
  int result = mrNone;        // the answer it gave
  bool answered = false;      // answered by the script (false: ended as unexpected)
};

class TestDriver {
 public:
  TestDriver();
  ~TestDriver();
  TestDriver(const TestDriver&) = delete;
  TestDriver& operator=(const TestDriver&) = delete;

  // The driver that is installed now, or nullptr.
  static TestDriver* Current();

  // ---- Finding
  Form* FindForm(std::string_view className) const;
  // "TClass" gives the form itself; "TClass.Name" a control by name, else by caption.
  Control* Find(std::string_view path) const;
  MenuItem* FindMenuItem(std::string_view path) const;
  // The first control under parent (deep) of that caption, accelerator marks ("&") ignored;
  // showingOnly: only controls that are showing.
  static Control* FindByCaption(const Control& parent, std::string_view caption, bool showingOnly);
  // Why the control takes no player input now (hidden, disabled, on a form that is hidden,
  // disabled or blocked by a modal run); empty when it takes input.
  std::string WhyNoInput(const Control& c) const;

  // ---- The player's input. Each gives whether it was done; a refusal is a failure.
  // Points are in the control's coordinates; without one, the control's centre.
  bool Click(std::string_view path, std::optional<Point> at = std::nullopt);
  bool Click(Control& control, std::optional<Point> at = std::nullopt);
  bool DoubleClick(std::string_view path, std::optional<Point> at = std::nullopt);
  bool DoubleClick(Control& control, std::optional<Point> at = std::nullopt);
  bool RightClick(std::string_view path, std::optional<Point> at = std::nullopt);
  bool RightClick(Control& control, std::optional<Point> at = std::nullopt);
  bool MouseDown(std::string_view path, Point at, MouseButton button = MouseButton::Left, ShiftState shift = 0);
  bool MouseUp(std::string_view path, Point at, MouseButton button = MouseButton::Left, ShiftState shift = 0);
  bool MouseMove(std::string_view path, Point at, ShiftState shift = 0);
  // Presses the mouse on `from`, moves it over to `to` and lets go there (the drag and drop of
  // the layer: BeginDrag in the source's OnMouseDown, OnDragOver, OnDragDrop, OnEndDrag).
  bool Drag(std::string_view from, std::string_view to, std::optional<Point> fromAt = std::nullopt,
            std::optional<Point> toAt = std::nullopt);
  bool Drag(Control& from, Control& to, std::optional<Point> fromAt = std::nullopt,
            std::optional<Point> toAt = std::nullopt);
  // Replaces the text of an edit or memo as the player's typing would (the edit's limits and
  // refusals apply; a refused text gives false but is the game's answer, not a failure).
  bool Type(std::string_view path, std::string_view text);
  bool Type(Control& control, std::string_view text);
  // Presses and releases a key at a form (its focused control, the form's KeyPreview first) or
  // at a control (which takes the focus first).
  bool Key(std::string_view path, std::uint16_t key, ShiftState shift = 0, bool repeat = false);
  bool Key(Control& control, std::uint16_t key, ShiftState shift = 0, bool repeat = false);
  // Chooses a menu item by name: a main menu's item (its drop-downs are opened on the way, as
  // the player's clicks do) or an item of a popup menu that is open.
  bool ChooseMenu(std::string_view path);

  // ---- Scripts
  void Then(std::function<void()> action, std::string label = {});
  // The next box is answered with this (mrOk, mrYes, mrNo, mrCancel).
  void Answer(int result, std::string label = {});
  // Runs the queued steps at the outer level until the queue is empty; false if any failed.
  bool RunQueued();
  std::size_t Queued() const { return queue_.size(); }
  // Forgets what is queued.
  void ClearQueue() { queue_.clear(); }

  // ---- Boxes: every box shown while the driver lives, in order.
  const std::vector<BoxRecord>& Boxes() const { return boxes_; }
  const BoxRecord* LastBox() const { return boxes_.empty() ? nullptr : &boxes_.back(); }
  void ClearBoxes() { boxes_.clear(); }

  // ---- Time
  // Handles pending events and runs clock work that is due now; time does not move.
  void Settle();
  // Moves the virtual clock on by ms, settling after each piece of work that falls due.
  void Advance(std::uint32_t ms);

  // ---- State (false, without a failure, for what does not exist)
  bool Exists(std::string_view path) const { return Find(path) != nullptr; }
  bool IsShown(std::string_view path) const;    // showing, on a shown form
  bool IsEnabled(std::string_view path) const;  // takes input: enabled up to its form
  bool IsModal(std::string_view path) const;    // the form is in a modal run
  std::string CaptionOf(std::string_view path) const;

  // ---- Pictures (PNG files)
  bool RenderForm(std::string_view path, const std::filesystem::path& png);
  bool RenderScreen(const std::filesystem::path& png);

  // ---- Failures
  const std::vector<std::string>& Failures() const { return failures_; }
  bool Ok() const { return failures_.empty(); }
  std::string Report() const;
  void ClearFailures() { failures_.clear(); }
  void OnFailure(std::function<void(const std::string&)> handler) { onFailure_ = std::move(handler); }
  // Records a failure (the scenario runner's own checks use it too).
  void Fail(std::string message);

 private:
  struct Step {
    bool isAnswer = false;
    std::function<void()> action;
    int answer = mrNone;
    std::string label;
  };
  class BoxWatch;
  friend class BoxWatch;

  void RunModal(Form& form, bool resumed);
  void RunStep(Step& step);
  bool PressAnswer(Form& box, int answer);
  Control* FindOrFail(std::string_view path, std::string_view what);
  bool CanTakeInput(Control& c, std::string_view what);
  bool CheckPoint(Control& c, Point p, std::string_view what);
  bool MouseAction(Control& c, std::optional<Point> at, std::string_view what,
                   const std::function<void(Control&, Point)>& send);
  std::string NameOf(const Control& c) const;

  std::deque<Step> queue_;
  std::vector<BoxRecord> boxes_;
  std::vector<std::size_t> openBoxes_;  // indexes into boxes_ of the boxes being shown
  std::vector<std::string> failures_;
  std::vector<std::string> labels_;     // of the steps running now, outermost first
  std::function<void(const std::string&)> onFailure_;
  std::unique_ptr<BoxWatch> boxWatch_;
  MessageBoxes* previousBoxes_ = nullptr;
  std::function<void(Form&)> previousHook_;
  std::function<void(Form&)> previousResumeHook_;
  TestDriver* previousDriver_ = nullptr;
};

// The caption without its accelerator marks ("&Save" -> "Save", "&&" -> "&").
std::string WithoutAccelerators(const std::string& caption);

// Between tests: every form freed the way Release does, and the layer put back as it was at
// start (no modal run, no drag, no hint, no active form, no keys down).
void DestroyAllForms();
void ResetLayerForTests();

}  // namespace ui
