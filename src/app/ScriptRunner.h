// The scenario runner behind korvat-script: reads a script of player's actions and
// expectations, one command a line, and plays it against the real program through the headless
// test driver (ui/TestDriver.h), in the program folder set before it runs.
//
// Lines. A command is a word and its arguments, separated by blanks. Blank lines are skipped;
// a "#" at the start of a word (outside double quotes) starts a comment that runs to the end
// of the line. Scripts are UTF-8 text (a leading byte order mark is skipped), as every text of
// the program is in memory.
//
// Naming what the player works on.
//   FORM            the form's class name, exactly: Topen, Tnamein, TRoadf, TMessageForm
//   FORM.NAME       a control of the form by its name (ASCII case does not matter), or a menu
//                   item of the form by its name: Topen.Panel3, Topen.N2
//   FORM[CAPTION]   a control of the form by its caption, for controls the game leaves
//                   unnamed: TRoadf[ロード] (the caption may hold blanks; "&" accelerators are
//                   ignored; a showing control is taken before a hidden one)
// Of several forms of one class, the one in the modal run, else the newest shown, else the
// newest is taken.
//
// TEXT is the rest of the line, trimmed. In double quotes it is taken as it stands, leading and
// trailing blanks and "#" included: type Tnamein.Edit1 "  本田 ". "" is the empty text.
//
// Commands (a refusal of the player's input, a control not found or an expectation that does
// not hold is a failure of the line; the script goes on with the next line):
//   start                         the program entry: the auto-created forms, the title shown
//   advance MS                    the virtual clock moves on MS milliseconds, running what falls due
//   click TARGET                  a left click at the control's centre; on a menu item, choosing it
//   rclick TARGET                 a right click at the centre (opens the control's popup menu)
//   dblclick TARGET               a double click at the centre
//   mousedown TARGET X Y [left|right]  a press only (no release) at X, Y of the control
//   type TARGET TEXT              replaces an edit's (a memo's) text as the player's typing
//                                 would; the edit's limit and refusals apply and are no failure
//   key FORM[.CONTROL] KEY        presses and releases a key at the form (its focused control,
//                                 or the form's key preview first) or at a control
//   close FORM                    the player closes the form (its close box or the system's
//                                 close command); the form's own refusal is no failure
//   select TARGET N               selects line N (from 0) of a list box as a click on the line
//                                 would; a line scrolled out of sight is scrolled in first
//   answer yes|no|ok|cancel       the answer for the next message box (see "Boxes")
//   expect-box TEXT               the oldest box not yet checked showed exactly TEXT; in TEXT
//                                 "\n" is a line break and "\\" a backslash
//   expect-no-box                 every box shown so far has been checked
//   expect-shown FORM[.CONTROL]   the form (control) shows on the screen; a menu item: it and
//                                 the items above it are visible, in the form's menu bar or
//                                 in a popup menu that is open
//   expect-hidden FORM[.CONTROL]  it does not show; a form that does not exist is hidden too
//   expect-caption FORM[.CONTROL] TEXT   its caption (an edit's text) is exactly TEXT
//   expect-enabled FORM[.CONTROL] it takes input now: enabled up to its form, and the form
//                                 neither disabled nor blocked by another form's modal run
//   expect-disabled FORM[.CONTROL]   it does not take input now
//   expect-exit                   the program has ended (its main form closed)
//   dump-state FILE               writes GameState (13200 bytes) as the file
//   load-state FILE               reads the file into GameState as the load from a slot does:
//                                 a file of the wrong size, or one the save check refuses,
//                                 shows "ファイル読込みエラー" and leaves GameState as it was;
//                                 no game set-up runs and no form is refreshed
//   shot FILE.png                 a picture of the whole screen
// FILE is relative to the program folder (no absolute path, no ".."; its folders must exist).
//
// Keys: A..Z, 0..9, Enter (Return), Escape (Esc), Space, Tab, Backspace, Delete, Insert, Home,
// End, PageUp, PageDown, Left, Right, Up, Down, F1..F12, each with any of the prefixes
// "Shift+", "Ctrl+", "Alt+" (Shift+Tab). Names ignore ASCII case.
//
// Modal runs. Every line runs after the one before has done its work. A line that opens a
// modal run (a form's ShowModal, a message box) lets the lines after it run inside that run,
// until one of them closes it; the lines after that run where the program then is. A modal run
// still open when the script ends is a failure of the line that opened it, naming the form's
// class (a box: its text), and is ended with Cancel, so nothing hangs.
//
// Boxes. "answer" gives the answer of the next box that waits for one, whether the box is
// already showing (answer after the line that opened it) or not yet (answer before it); several
// answers serve several boxes in order. A box that finds no answer waits: the next lines run
// inside it (a shot of it, expect-box), until an answer comes. An answer that finds a box
// without that button fails and ends the box with its cancel answer. An answer left over when
// the script ends is a failure of its line.
// The boxes' texts are checked only by expect-box. A box the script answered but never checked
// is fine when the script ends: an answer already says the script expected a box there; use
// expect-no-box where no box may appear.
//
// Failures are "line N: what differed", N the line of the command (for a refused answer, the
// answer's line), e.g. "line 12: expect-box: expected 「終了しますか？」, shown 「ロードしますか？」".
// Line breaks in texts of failures are shown as "\n".
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scenario {

enum class Verb {
  Start,
  Advance,
  Click,
  RightClick,
  DoubleClick,
  MouseDown,
  Type,
  Key,
  Close,
  Select,
  Answer,
  ExpectBox,
  ExpectNoBox,
  ExpectShown,
  ExpectHidden,
  ExpectCaption,
  ExpectEnabled,
  ExpectDisabled,
  ExpectExit,
  DumpState,
  LoadState,
  Shot,
};

// What a command works on.
struct Target {
  std::string form;     // the class name
  std::string control;  // empty: the form itself
  bool byCaption = false;
  // As written in the script: "Topen.Panel3", "TRoadf[ロード]", "Topen".
  std::string Written() const;
};

struct Command {
  int line = 0;
  Verb verb = Verb::Start;
  Target target;
  std::string text;              // TEXT, FILE (expect-box: its escapes resolved)
  std::int64_t number = 0;       // MS, N
  int x = 0, y = 0;              // mousedown
  bool rightButton = false;      // mousedown
  std::uint16_t key = 0;         // virtual key code
  std::uint8_t shift = 0;        // ui::ShiftState of the key
  int answer = 0;                // ui::mrYes, mrNo, mrOk, mrCancel
};

struct ParsedScript {
  std::vector<Command> commands;
  std::vector<std::string> errors;  // "line N: ..." for every line that is not a command
  bool Ok() const { return errors.empty(); }
};

ParsedScript ParseScript(std::string_view source);

// A key by its script name ("Enter", "Shift+Tab", "f1"): the virtual key and its shift state.
struct KeyStroke {
  std::uint16_t key = 0;
  std::uint8_t shift = 0;
};
std::optional<KeyStroke> KeyByName(std::string_view name);

// Runs parsed commands. The runner owns the test driver: while it lives, every box of the
// program goes through the driver, so it should outlive the program's shut-down (a box shown
// while the forms are freed is then ended as unexpected instead of waiting for a player).
// The virtual clock must be in use and Qt started before it is made.
class ScriptRunner {
 public:
  // start: the program entry the "start" command runs.
  explicit ScriptRunner(std::function<void()> start);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Plays the commands; true when every one held. May be called once.
  bool Run(const std::vector<Command>& commands);

  // Every failure so far, in the order found, each "line N: ...".
  const std::vector<std::string>& Failures() const;

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// korvat-script's exit codes.
inline constexpr int kExitHeld = 0;       // every expectation held
inline constexpr int kExitFailed = 1;     // a line failed
inline constexpr int kExitCannotRun = 2;  // a bad command line, an unreadable or malformed script

// Reads the script file; nullopt when it cannot be read.
std::optional<std::string> ReadScript(const std::filesystem::path& script);

}  // namespace scenario
