// The scenario runner behind korvat-script: reads a script of player's actions and
// expectations, one command a line, and plays it against the real program through the headless
// test driver (ui/testing/TestDriver.h), in the program folder set before it runs. The script
// language is described in docs/korvat-script.md; keep it current with every command added.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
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
  TestOpen,
  Seed,
  ExpectSameFile,
  ExpectChecked,
  ExpectUnchecked,
  SetMoney,
  SetItems,
  SetPet,
  ExpectState,
  Drag,
  ExpectLines,
  SetTrialCleared,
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
  Target target2;                // drag: where it is dropped
  std::string text;              // TEXT, FILE (expect-box: its escapes resolved)
  std::string text2;             // expect-same-file: the second FILE
  std::int64_t number = 0;       // MS, N
  int x = 0, y = 0;              // mousedown, click at a point
  bool at = false;               // click: at x, y rather than the centre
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
  // The windows "test-open" opens, by name.
  using Openings = std::map<std::string, std::function<void()>, std::less<>>;

  // start: the program entry the "start" command runs.
  explicit ScriptRunner(std::function<void()> start, Openings openings = {});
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
