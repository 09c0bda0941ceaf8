/*
 * Turns a line-based text script into commands and plays them on the running program through a
 * `ui::TestDriver`, collecting failures as one-line messages. `ParseScript` looks up the first
 * word of a line in `kVerbs`, and the `Args` kind found there tells `ParseLine` what to read with
 * a `LineReader`; a bad line yields an error and no command. `ScriptRunner::Impl` puts one command
 * at a time into the driver's queue, so the rest of the script can go on inside a modal run that a
 * command opens. `Step` matches answers with boxes and hands other commands to `Execute`, which
 * acts on the controls or on the global `GameState`. `Execute` relies on the ranges and names
 * checked while parsing, so its casts and lookups have no checks of their own.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <deque>
#include <limits>
#include <utility>

#include "base/FileStore.h"
#include "base/ShiftJis.h"
#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/ProgramFolder.h"
#include "core/Random.h"
#include "core/SaveSlots.h"
#include "core/forms/OfficeHub.h"
#include "factory/Roster.h"
#include "factory/TrialRecords.h"
#include "ui/Application.h"
#include "ui/platform/Dialogs.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/Menus.h"
#include "ui/Screen.h"
#include "ui/StdControls.h"
#include "ui/testing/TestDriver.h"

namespace scenario {
namespace {

// ---- The words of the script

enum class Args {
  None,         // start
  Milliseconds, // advance MS
  Control,      // click TARGET
  MousePoint,   // mousedown TARGET X Y [left|right]
  ControlText,  // type TARGET TEXT
  AnyKey,       // key FORM[.CONTROL] KEY
  Form,         // close FORM
  ControlLine,  // select TARGET N
  AnswerWord,   // answer yes|no|ok|cancel
  BoxText,      // expect-box TEXT
  Any,          // expect-shown FORM[.CONTROL]
  AnyText,      // expect-caption FORM[.CONTROL] TEXT
  File,         // dump-state FILE
  Picture,      // shot FILE.png
  Word,         // test-open NAME
  Seed,         // seed N
  TwoFiles,     // expect-same-file FILE FILE
  Money,        // set-money YEN
  Item,         // set-items ITEM N
  PetName,      // set-pet NAME
  StateField,   // expect-state FIELD VALUE
  TwoControls,  // drag FROM TO
  LinesText,    // expect-lines FORM.CONTROL TEXT
  Stages,       // set-trial-cleared N
};

struct VerbInfo {
  std::string_view word;
  Verb verb;
  Args args;
};

// A new command needs a row here, its `Args` kind handled in `ParseLine` if that is new, and a
// case in `Execute`. `ParseScript` compares the words exactly, so "Click" is an unknown command.
// `WordOf` reads the same rows backwards for failure messages.
constexpr VerbInfo kVerbs[] = {
    {"start", Verb::Start, Args::None},
    {"advance", Verb::Advance, Args::Milliseconds},
    {"click", Verb::Click, Args::Control},
    {"rclick", Verb::RightClick, Args::Control},
    {"dblclick", Verb::DoubleClick, Args::Control},
    {"mousedown", Verb::MouseDown, Args::MousePoint},
    {"type", Verb::Type, Args::ControlText},
    {"key", Verb::Key, Args::AnyKey},
    {"close", Verb::Close, Args::Form},
    {"select", Verb::Select, Args::ControlLine},
    {"answer", Verb::Answer, Args::AnswerWord},
    {"expect-box", Verb::ExpectBox, Args::BoxText},
    {"expect-no-box", Verb::ExpectNoBox, Args::None},
    {"expect-shown", Verb::ExpectShown, Args::Any},
    {"expect-hidden", Verb::ExpectHidden, Args::Any},
    {"expect-caption", Verb::ExpectCaption, Args::AnyText},
    {"expect-enabled", Verb::ExpectEnabled, Args::Any},
    {"expect-disabled", Verb::ExpectDisabled, Args::Any},
    {"expect-exit", Verb::ExpectExit, Args::None},
    {"dump-state", Verb::DumpState, Args::File},
    {"load-state", Verb::LoadState, Args::File},
    {"shot", Verb::Shot, Args::Picture},
    {"test-open", Verb::TestOpen, Args::Word},
    {"seed", Verb::Seed, Args::Seed},
    {"expect-same-file", Verb::ExpectSameFile, Args::TwoFiles},
    {"expect-checked", Verb::ExpectChecked, Args::Any},
    {"expect-unchecked", Verb::ExpectUnchecked, Args::Any},
    {"set-money", Verb::SetMoney, Args::Money},
    {"set-items", Verb::SetItems, Args::Item},
    {"set-pet", Verb::SetPet, Args::PetName},
    {"expect-state", Verb::ExpectState, Args::StateField},
    {"drag", Verb::Drag, Args::TwoControls},
    {"expect-lines", Verb::ExpectLines, Args::LinesText},
    {"set-trial-cleared", Verb::SetTrialCleared, Args::Stages},
};

// The business items a scenario may hold in stock, by their script names.
struct ItemInfo {
  std::string_view word;
  RobotItem item;
};
// Read both by `ParseLine`, which refuses other words, and by `Execute`, which then finds the item
// again by the same word.
constexpr ItemInfo kItemWords[] = {
    {"arm", RobotItem::Arm}, {"foot", RobotItem::Foot}, {"turbo", RobotItem::Turbo}, {"ai", RobotItem::AiChip}};

std::string_view WordOf(Verb verb) {
  for (const VerbInfo& v : kVerbs)
    if (v.verb == verb) return v.word;
  return "?";
}

struct AnswerInfo {
  std::string_view word;
  int result;
};
constexpr AnswerInfo kAnswers[] = {
    {"yes", ui::mrYes}, {"no", ui::mrNo}, {"ok", ui::mrOk}, {"cancel", ui::mrCancel}};

std::string_view AnswerWord(int result) {
  for (const AnswerInfo& a : kAnswers)
    if (a.result == result) return a.word;
  return "?";
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Changes only the ASCII capitals, so bytes of multi-byte characters pass through untouched and
// the locale plays no part.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameWord(std::string_view a, std::string_view b) {
  // The sizes must be compared first: `std::equal` reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiLower(x) == AsciiLower(y);
         });
}

// One line being read, word by word. A word that begins with "#" starts the comment.
class LineReader {
 public:
  // Keeps only a view, as do the words it returns, so the line's characters must outlive the
  // reader and those words.
  explicit LineReader(std::string_view line) : s_(line) {}

  void SkipBlanks() {
    while (pos_ < s_.size() && IsBlank(s_[pos_])) ++pos_;
  }
  // Nothing but blanks and perhaps a comment is left.
  bool AtEnd() {
    SkipBlanks();
    return pos_ >= s_.size() || s_[pos_] == '#';
  }
  // An empty result means that the line, or its part before the comment, is used up. A "#" inside
  // a word belongs to it: "a#b" is one word.
  std::string_view Word() {
    if (AtEnd()) return {};
    const std::size_t start = pos_;
    while (pos_ < s_.size() && !IsBlank(s_[pos_])) ++pos_;
    return s_.substr(start, pos_ - start);
  }
  // Does not move the position, and includes a comment that follows. It serves the message about
  // leftover words.
  std::string_view Rest() {
    SkipBlanks();
    return s_.substr(pos_);
  }

  // FORM, FORM.NAME or FORM[CAPTION].
  std::optional<Target> ReadTarget(std::string* error) {
    if (AtEnd()) {
      *error = "needs a form or control (FORM, FORM.NAME or FORM[CAPTION])";
      return std::nullopt;
    }
    Target t;
    // The form's name ends at the first blank, "." or "[", whichever comes first.
    const std::size_t start = pos_;
    while (pos_ < s_.size() && !IsBlank(s_[pos_]) && s_[pos_] != '.' && s_[pos_] != '[') ++pos_;
    t.form = std::string(s_.substr(start, pos_ - start));
    // `AtEnd` was false, so an empty name means that the loop stopped at once on "." or "[". That
    // is why `s_[pos_]` can be read for the message.
    if (t.form.empty()) {
      *error = "the form's class name is missing before \"" + std::string(1, s_[pos_]) + "\"";
      return std::nullopt;
    }
    if (pos_ < s_.size() && s_[pos_] == '.') {
      // Further dots belong to the control's name: "A.B.C" gives the form "A" and the control
      // "B.C".
      const std::size_t nameStart = ++pos_;
      while (pos_ < s_.size() && !IsBlank(s_[pos_])) ++pos_;
      t.control = std::string(s_.substr(nameStart, pos_ - nameStart));
      if (t.control.empty()) {
        *error = "no control name after \"" + t.form + ".\"";
        return std::nullopt;
      }
    } else if (pos_ < s_.size() && s_[pos_] == '[') {
      // The caption ends at the "]" that ends the word: captions may hold blanks and brackets.
      std::size_t close = std::string_view::npos;
      // The first "]" followed by a blank or the end of the line wins. In `Main[Go [x]] 5` the
      // first "]" is followed by another one and is skipped, so the caption is `Go [x]` and " 5"
      // is left for the next argument.
      for (std::size_t j = pos_ + 1; j < s_.size(); ++j)
        if (s_[j] == ']' && (j + 1 == s_.size() || IsBlank(s_[j + 1]))) {
          close = j;
          break;
        }
      if (close == std::string_view::npos) {
        *error = "the caption after \"" + t.form + "[\" has no closing \"]\"";
        return std::nullopt;
      }
      t.control = std::string(s_.substr(pos_ + 1, close - pos_ - 1));
      t.byCaption = true;
      pos_ = close + 1;
      if (t.control.empty()) {
        *error = "the caption in \"" + t.form + "[]\" is empty";
        return std::nullopt;
      }
    }
    return t;
  }

  // TEXT: the rest of the line, trimmed, or what stands between double quotes.
  std::optional<std::string> ReadText(std::string* error) {
    if (AtEnd()) {
      *error = "needs a text (\"\" for the empty text)";
      return std::nullopt;
    }
    if (s_[pos_] == '"') {
      // The closing quote is the one followed by nothing but blanks and perhaps a comment.
      for (std::size_t j = pos_ + 1; j < s_.size(); ++j) {
        // Quotes inside the text need no escape as long as something other than a comment follows
        // them. `"say "hi" now"` gives `say "hi" now`, because the quotes around hi are each
        // followed by more text.
        if (s_[j] != '"') continue;
        std::size_t k = j + 1;
        while (k < s_.size() && IsBlank(s_[k])) ++k;
        if (k < s_.size() && s_[k] != '#') continue;
        // Needs a blank between the closing quote and a comment. `"a" # note` gives `a`, while in
        // `"a"#b"` the second quote is passed over and the text is `a"#b`.
        if (k < s_.size() && k == j + 1) continue;  // "#" right after the quote is text
        std::string text(s_.substr(pos_ + 1, j - pos_ - 1));
        pos_ = j + 1;
        return text;
      }
      *error = "the text's closing double quote is missing";
      return std::nullopt;
    }
    // Without quotes a "#" ends the text only after a blank, so `C# major # note` gives `C#
    // major`. Reading `s_[end - 1]` cannot go before the line's start: `AtEnd` has ruled out a "#"
    // at `pos_`, so a "#" met here has a character before it.
    std::size_t end = pos_;
    while (end < s_.size() && !(s_[end] == '#' && IsBlank(s_[end - 1]))) ++end;
    std::size_t last = end;
    while (last > pos_ && IsBlank(s_[last - 1])) --last;
    std::string text(s_.substr(pos_, last - pos_));
    // Leaves the position on the comment or at the end of the line, not after the trimmed text, so
    // that `AtEnd` holds for the caller's last check.
    pos_ = end;
    return text;
  }

 private:
  std::string_view s_;
  // Stays within 0 and `s_.size()`; `substr` would throw for a position beyond the size.
  std::size_t pos_ = 0;
};

template <class T>
bool ParseNumber(std::string_view word, T* out) {
  // The first character is read below, so an empty word must be refused before that.
  if (word.empty()) return false;
  const char* first = word.data();
  const char* last = word.data() + word.size();
  // `std::from_chars` takes a minus sign but no plus sign, so a plus is skipped here. A lone "+"
  // then leaves nothing to convert and fails.
  if (*first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, *out);
  // The whole word must be used up, so "12ms" is no number. A value too large for T comes back as
  // an error code and is refused as well.
  return ec == std::errc() && end == last;
}

// "\n" a line break, "\\" a backslash; any other backslash stays.
std::string ResolveEscapes(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both characters of a pair are used up together, so the script's `\\n` gives a backslash and
    // an "n", not a line break. A backslash at the very end has no partner and is copied as it is.
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
      out += text[i + 1] == 'n' ? '\n' : '\\';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// A file of the script lies inside the program folder.
bool CheckFileName(const std::string& name, std::string* error) {
  if (name.empty()) {
    *error = "needs a file name";
    return false;
  }
  const std::filesystem::path p(name);
  // `has_root_path` also catches names that are rooted without being absolute, such as a Windows
  // drive letter with no slash after it.
  if (p.is_absolute() || p.has_root_path()) {
    *error = "the file \"" + name + "\" must be relative to the program folder";
    return false;
  }
  // Compares whole parts of the path: "a..b" is a plain name and passes, while "a/../b" is refused
  // although it would end up inside the folder.
  for (const auto& part : p)
    if (part == "..") {
      *error = "the file \"" + name + "\" must stay inside the program folder (no \"..\")";
      return false;
    }
  return true;
}

// The game-state values a scenario checks by name; FIELD:ID for the per-order arrays.
std::optional<std::int64_t> StateValue(std::string_view field) {
  // Called twice for each expect-state: `ParseLine` only asks whether the field exists and drops
  // the value, and `Execute` reads the value when the command runs. An empty result means an
  // unknown field or an ID out of range.
  const TGameState& s = GameState;
  std::string_view name = field;
  int id = 0;
  if (const std::size_t colon = field.find(':'); colon != std::string_view::npos) {
    name = field.substr(0, colon);
    std::int64_t v = 0;
    // The range is checked on the 64-bit number before it is narrowed to int and used as an index.
    if (!ParseNumber(field.substr(colon + 1), &v) || v < 1 || v > kOrderCount) return std::nullopt;
    id = static_cast<int>(v);
    if (name == "successes") return s.OrderSuccesses[id];
    if (name == "best-time") return s.BestTimes[id];
    // The script counts these entries from 1 but the array starts at 0, so "last-order:1" reads
    // `LastOrders[0]`, and an ID above 3 is refused. `OrderSuccesses` and `BestTimes` above are
    // indexed by the ID itself.
    if (name == "last-order") return id <= 3 ? std::optional<std::int64_t>(s.LastOrders[id - 1]) : std::nullopt;
    if (name == "last-time") return id <= 3 ? std::optional<std::int64_t>(s.LastOrderTimes[id - 1]) : std::nullopt;
    return std::nullopt;
  }
  if (name == "money") return s.Money;
  if (name == "day") return s.DayCounter;
  if (name == "weekday") return s.Weekday;
  if (name == "hour") return s.Hour;
  if (name == "minute") return s.Minute;
  if (name == "order") return s.CurrentOrder;
  if (name == "sleep-balance") return s.SleepBalance;
  if (name == "operator") return s.Operator;
  return std::nullopt;
}

bool EndsWithPng(const std::string& name) {
  // The size must exceed 4, so ".png" alone, with no name before it, is refused; ".PNG" is
  // accepted as an ending.
  return name.size() > 4 && SameWord(std::string_view(name).substr(name.size() - 4), ".png");
}

// Reads the arguments after the command word. On failure it returns nothing and leaves the reason
// in `*error`, without the line number or the command, which `ParseScript` puts in front. The
// command's own line number is also set there.
std::optional<Command> ParseLine(LineReader& r, const VerbInfo& info, std::string* error) {
  Command c;
  c.verb = info.verb;
  // Puts the target it reads into `c.target`, replacing what was there. With `control` set a form
  // alone is refused; with `formOnly` set a control is refused.
  auto target = [&](bool control, bool formOnly) {
    std::optional<Target> t = r.ReadTarget(error);
    if (!t) return false;
    if (control && t->control.empty()) {
      *error = "needs a control of the form (" + t->form + ".NAME or " + t->form + "[CAPTION])";
      return false;
    }
    if (formOnly && !t->control.empty()) {
      *error = "takes a form only, not \"" + t->Written() + "\"";
      return false;
    }
    c.target = std::move(*t);
    return true;
  };
  auto text = [&] {
    std::optional<std::string> t = r.ReadText(error);
    if (!t) return false;
    c.text = std::move(*t);
    return true;
  };
  // Both limits are allowed values. The number is read as 64 bits and checked against the limits
  // of the type it is stored in later, so a value too large gives an error here and is not cut
  // short by the cast.
  auto number = [&](const char* what, std::int64_t lo, std::int64_t hi, std::int64_t* out) {
    const std::string_view w = r.Word();
    if (w.empty()) {
      *error = std::string("needs ") + what;
      return false;
    }
    std::int64_t v = 0;
    if (!ParseNumber(w, &v) || v < lo || v > hi) {
      *error = std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " +
               std::to_string(hi) + ", not \"" + std::string(w) + "\"";
      return false;
    }
    *out = v;
    return true;
  };
  constexpr std::int64_t kIntMax = std::numeric_limits<int>::max();
  switch (info.args) {
    case Args::None: break;
    case Args::Milliseconds:
      if (!number("the milliseconds", 0, std::numeric_limits<std::uint32_t>::max(), &c.number)) return std::nullopt;
      break;
    case Args::Seed:
      if (!number("the seed", 0, std::numeric_limits<std::uint32_t>::max(), &c.number)) return std::nullopt;
      break;
    case Args::Item: {
      c.text = std::string(r.Word());
      bool known = false;
      for (const ItemInfo& i : kItemWords) known = known || i.word == c.text;
      if (!known) {
        *error = "needs arm, foot, turbo or ai";
        return std::nullopt;
      }
      // The count ends up in a `std::uint8_t` of the game state, hence the limit of 255.
      if (!number("the count", 0, 255, &c.number)) return std::nullopt;
      break;
    }
    case Args::Money:
      if (!number("the yen", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                  &c.number))
        return std::nullopt;
      break;
    case Args::Control:
      // A click at a point may fall on the form itself (a picture the form draws).
      if (!target(info.verb != Verb::Click, false)) return std::nullopt;
      // Only a plain click may have a point, and only with a point may it name a form alone:
      // "click Main 10 20" and "click Main.Ok" pass, "click Main" does not. Numbers after rclick
      // or dblclick are left unread and refused by the check for leftover words at the end.
      if (info.verb == Verb::Click && !r.AtEnd()) {
        std::int64_t x = 0, y = 0;
        if (!number("X", -kIntMax, kIntMax, &x) || !number("Y", -kIntMax, kIntMax, &y)) return std::nullopt;
        c.x = static_cast<int>(x);
        c.y = static_cast<int>(y);
        c.at = true;
      } else if (c.target.control.empty()) {
        *error = "needs a control of the form (" + c.target.form + ".NAME or " + c.target.form +
                 "[CAPTION]), or a point of the form";
        return std::nullopt;
      }
      break;
    case Args::MousePoint: {
      if (!target(false, false)) return std::nullopt;
      std::int64_t x = 0, y = 0;
      if (!number("X", -kIntMax, kIntMax, &x) || !number("Y", -kIntMax, kIntMax, &y)) return std::nullopt;
      c.x = static_cast<int>(x);
      c.y = static_cast<int>(y);
      if (!r.AtEnd()) {
        const std::string_view b = r.Word();
        if (b == "right") c.rightButton = true;
        else if (b != "left") {
          *error = "the button must be left or right, not \"" + std::string(b) + "\"";
          return std::nullopt;
        }
      }
      break;
    }
    case Args::ControlText:
      if (!target(true, false) || !text()) return std::nullopt;
      break;
    case Args::TwoControls: {
      if (!target(true, false)) return std::nullopt;
      // The `target` lambda always writes to `c.target`, so the first control is set aside before
      // the second is read, and the two are then put in their places.
      Target from = c.target;
      if (!target(true, false)) return std::nullopt;
      c.target2 = std::move(c.target);
      c.target = std::move(from);
      break;
    }
    case Args::AnyKey: {
      if (!target(false, false)) return std::nullopt;
      const std::string_view k = r.Word();
      if (k.empty()) {
        *error = "needs a key (Enter, Escape, Space, Tab, A, 1, F1, Shift+Tab, ...)";
        return std::nullopt;
      }
      std::optional<KeyStroke> stroke = KeyByName(k);
      if (!stroke) {
        *error = "unknown key \"" + std::string(k) + "\"";
        return std::nullopt;
      }
      c.key = stroke->key;
      c.shift = stroke->shift;
      break;
    }
    case Args::Form:
      if (!target(false, true)) return std::nullopt;
      break;
    case Args::ControlLine:
      if (!target(true, false) || !number("the line", 0, kIntMax, &c.number)) return std::nullopt;
      break;
    case Args::AnswerWord: {
      const std::string_view w = r.Word();
      const AnswerInfo* found = nullptr;
      // Compares exactly, like the command words, so "Yes" is refused.
      for (const AnswerInfo& a : kAnswers)
        if (w == a.word) found = &a;
      if (!found) {
        *error = w.empty() ? "needs yes, no, ok or cancel"
                           : "the answer must be yes, no, ok or cancel, not \"" + std::string(w) + "\"";
        return std::nullopt;
      }
      c.answer = found->result;
      break;
    }
    case Args::BoxText:
      if (!text()) return std::nullopt;
      // Only the texts of expect-box and expect-lines have their escapes resolved. In the text of
      // expect-caption or type a `\n` stays two characters.
      c.text = ResolveEscapes(c.text);
      break;
    case Args::Any:
      if (!target(false, false)) return std::nullopt;
      break;
    case Args::AnyText:
      if (!target(false, false) || !text()) return std::nullopt;
      break;
    case Args::LinesText:
      if (!target(true, false) || !text()) return std::nullopt;
      c.text = ResolveEscapes(c.text);
      break;
    case Args::Stages:
      if (!number("the stages cleared", 0, trial::kStages, &c.number)) return std::nullopt;
      break;
    case Args::StateField:
      c.text = std::string(r.Word());
      // Checked while parsing, so that a misspelt field is reported with the script's other errors
      // before anything runs.
      if (!StateValue(c.text)) {
        *error = "knows no game-state field \"" + c.text + "\"";
        return std::nullopt;
      }
      if (!number("the value", std::numeric_limits<std::int64_t>::min() / 2, std::numeric_limits<std::int64_t>::max() / 2,
                  &c.number))
        return std::nullopt;
      break;
    case Args::Word:
      c.text = std::string(r.Word());
      if (c.text.empty()) {
        *error = "needs the name of what to open";
        return std::nullopt;
      }
      break;
    case Args::TwoFiles: {
      // Two names on one line can only be told apart by blanks, so neither may contain one. The
      // commands with a single file read it with `text()`, which allows blanks and quotes.
      const std::string_view first = r.Word();
      const std::string_view second = r.Word();
      if (first.empty() || second.empty()) {
        *error = "needs two file names";
        return std::nullopt;
      }
      c.text = std::string(first);
      c.text2 = std::string(second);
      if (!CheckFileName(c.text, error) || !CheckFileName(c.text2, error)) return std::nullopt;
      break;
    }
    case Args::PetName:
      if (!text()) return std::nullopt;
      // The limit is measured in Shift-JIS bytes, not in characters or in bytes of the script's
      // text, and one byte of `PetName` is kept back.
      if (c.text.empty() || base::sjis::Width(c.text) > sizeof GameState.PetName - 1) {
        *error = "the pet's name must be 1 to 8 Shift-JIS bytes, not \"" + c.text + "\"";
        return std::nullopt;
      }
      break;
    case Args::File:
    case Args::Picture:
      if (!text() || !CheckFileName(c.text, error)) return std::nullopt;
      if (info.args == Args::Picture && !EndsWithPng(c.text)) {
        *error = "the picture's file name must end in .png, not \"" + c.text + "\"";
        return std::nullopt;
      }
      break;
  }
  // Whatever the case above did not read is refused here, which also covers the commands that take
  // no argument.
  if (!r.AtEnd()) {
    *error = "unexpected \"" + std::string(r.Rest()) + "\" after the command";
    return std::nullopt;
  }
  return c;
}

// Failures are one line each.
std::string OneLine(const std::string& text) {
  // A line break becomes the two characters `\n` and a carriage return is dropped, so "a", CR, LF,
  // "b" is written as `a\nb`.
  std::string out;
  for (char ch : text) {
    if (ch == '\n') out += "\\n";
    else if (ch != '\r') out += ch;
  }
  return out;
}

std::string Quoted(const std::string& text) { return "「" + text + "」"; }

// ---- Finding what the player works on

// The items above a menu item, up to its menu's root, and whether every one of them (and the
// item) passes the test.
template <class Test>
bool ItemChainHolds(const ui::MenuItem& item, Test test) {
  // The loop stops at the item that has no parent, so the root itself is never tested. For an item
  // without a parent the result is true.
  for (const ui::MenuItem* p = &item; p && p->Parent(); p = p->Parent())
    if (!test(*p)) return false;
  return true;
}

}  // namespace

// Gives the target back in the script's own notation, for failure messages.
std::string Target::Written() const {
  if (control.empty()) return form;
  return byCaption ? form + "[" + control + "]" : form + "." + control;
}

// Goes on after a bad line, so one pass reports the errors of the whole script. `commands` then
// holds just the good lines, and a caller has to look at `errors` before running them.
ParsedScript ParseScript(std::string_view source) {
  ParsedScript parsed;
  // A UTF-8 byte order mark would otherwise stick to the first word and make it an unknown
  // command.
  if (source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);
  int lineNumber = 0;
  while (!source.empty()) {
    const std::size_t eol = source.find('\n');
    std::string_view line = source.substr(0, eol);
    // The last line may lack its line break; then `eol` is `npos`, `substr` has taken all that was
    // left, and the source is emptied here to end the loop.
    source.remove_prefix(eol == std::string_view::npos ? source.size() : eol + 1);
    // Counted before blank and comment lines are skipped, so that the numbers match those of an
    // editor.
    ++lineNumber;
    // Scripts with CR LF line ends are read too; the CR is not a blank for `LineReader` and would
    // become part of the last word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    LineReader r(line);
    if (r.AtEnd()) continue;
    const std::string_view word = r.Word();
    const VerbInfo* info = nullptr;
    for (const VerbInfo& v : kVerbs)
      if (v.word == word) info = &v;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (!info) {
      parsed.errors.push_back(where + "unknown command \"" + std::string(word) + "\"");
      continue;
    }
    std::string error;
    std::optional<Command> c = ParseLine(r, *info, &error);
    if (!c) {
      parsed.errors.push_back(where + std::string(word) + ": " + error);
      continue;
    }
    c->line = lineNumber;
    parsed.commands.push_back(std::move(*c));
  }
  return parsed;
}

std::optional<KeyStroke> KeyByName(std::string_view name) {
  KeyStroke k;
  struct Modifier {
    std::string_view prefix;
    std::uint8_t shift;
  };
  constexpr Modifier kModifiers[] = {{"shift+", ui::ssShift}, {"ctrl+", ui::ssCtrl}, {"alt+", ui::ssAlt}};
  // Repeats until a pass removes nothing, so modifiers may stand in any order. "Ctrl+Shift+A"
  // loses "Ctrl+" in the first pass and "Shift+" in the second, which leaves "A" with both bits
  // set. A modifier with nothing after its "+" is not removed and ends as an unknown key.
  for (bool more = true; more;) {
    more = false;
    for (const Modifier& m : kModifiers)
      if (name.size() > m.prefix.size() && SameWord(name.substr(0, m.prefix.size()), m.prefix)) {
        k.shift |= m.shift;
        name.remove_prefix(m.prefix.size());
        more = true;
      }
  }
  if (name.size() == 1) {
    const char c = name[0];
    // Small and capital letters give the same key code, and a capital does not add Shift; that has
    // to be written as "Shift+A".
    if (c >= 'a' && c <= 'z') k.key = static_cast<std::uint16_t>(c - 'a' + 'A');
    else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) k.key = static_cast<std::uint16_t>(c);
    else return std::nullopt;
    return k;
  }
  struct Named {
    std::string_view name;
    std::uint16_t key;
  };
  constexpr Named kNamed[] = {
      {"enter", ui::VK_RETURN},   {"return", ui::VK_RETURN}, {"escape", ui::VK_ESCAPE},
      {"esc", ui::VK_ESCAPE},     {"space", ui::VK_SPACE},   {"tab", ui::VK_TAB},
      {"backspace", ui::VK_BACK}, {"delete", ui::VK_DELETE}, {"insert", 0x2D},
      {"home", ui::VK_HOME},      {"end", ui::VK_END},       {"pageup", ui::VK_PRIOR},
      {"pagedown", ui::VK_NEXT},  {"left", ui::VK_LEFT},     {"right", ui::VK_RIGHT},
      {"up", ui::VK_UP},          {"down", ui::VK_DOWN},     {"shift", ui::VK_SHIFT},
  };
  for (const Named& n : kNamed)
    if (SameWord(name, n.name)) {
      k.key = n.key;
      return k;
    }
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    int n = 0;
    // `ParseNumber` would accept a plus sign, so "F+5" has to be ruled out separately. "F5" gives
    // `VK_F1` + 4. The letter F alone was already handled above as a name of one character.
    if (ParseNumber(name.substr(1), &n) && name[1] != '+' && n >= 1 && n <= 12) {
      k.key = static_cast<std::uint16_t>(ui::VK_F1 + n - 1);
      return k;
    }
  }
  return std::nullopt;
}

std::optional<std::string> ReadScript(const std::filesystem::path& script) { return base::ReadText(script); }

// ---- Running

class ScriptRunner::Impl {
 public:
  Impl(std::function<void()> start, Openings openings) : start_(std::move(start)), openings_(std::move(openings)) {
    // Failures the driver gathered while it was constructed came before the callback was set, so
    // they are copied here, without a line number. From then on they arrive through `Note`.
    for (const std::string& f : driver_.Failures()) failures_.push_back(OneLine(f));
    driver_.OnFailure([this](const std::string& m) { Note(m); });
  }

  bool Run(const std::vector<Command>& commands) {
    // The result concerns this run only, although `Failures()` also keeps the failures recorded
    // before it.
    const std::size_t before = failures_.size();
    // The queued steps hold only an index, and `Step` keeps a reference to its command during
    // nested modal runs, so this copy must not change until the queue has run out.
    commands_ = commands;
    if (!commands_.empty()) Queue(0);
    driver_.RunQueued();
    // Answers still waiting when the script is over never met a box, and each counts as a failure.
    // Setting `answering_` gives the message the line of its own answer command.
    for (const Pending& p : pending_) {
      answering_ = p.line;
      driver_.Fail("answer " + std::string(AnswerWord(p.answer)) + ": no box was shown for it");
    }
    pending_.clear();
    answering_.reset();
    finished_ = true;
    return failures_.size() == before;
  }

  const std::vector<std::string>& Failures() const { return failures_; }

 private:
  struct Pending {
    int line;
    int answer;
  };
  // What a target names: the form, and a control of it or a menu item of it.
  struct Found {
    ui::Form* form = nullptr;
    ui::Control* control = nullptr;  // the form itself for a form's target
    ui::MenuItem* item = nullptr;
  };

  // Every failure, the driver's and the runner's own, comes here.
  void Note(const std::string& message) {
    std::string prefix;
    if (failing_) prefix = "line " + std::to_string(*failing_) + ": ";
    else if (answering_) prefix = "line " + std::to_string(*answering_) + ": ";
    else if (!running_.empty()) prefix = "line " + std::to_string(running_.back()) + ": ";
    else if (finished_) prefix = "after the script: ";
    failures_.push_back(prefix + OneLine(message));
  }

  // Only records the failure; the command goes on. Callers must return by themselves or check what
  // they found before they use it.
  void Fail(const Command& c, const std::string& what) {
    std::string head(WordOf(c.verb));
    if (!c.target.form.empty()) head += " " + c.target.Written();
    // The command's own line, even when a box it showed was answered by a line before it.
    failing_ = c.line;
    driver_.Fail(head + ": " + what);
    failing_.reset();
  }

  // Each line queues the next one before it does its work, so that a modal run the work opens
  // finds the rest of the script waiting in the queue.
  void Queue(std::size_t index) {
    driver_.Then([this, index] { Step(index); });
  }

  // The innermost modal run is a box, waiting for its answer.
  bool BoxWaiting() const {
    ui::Form* box = driver_.FindForm("TMessageForm");
    // A box that already has its result may still exist for a moment while it closes. Testing for
    // `mrNone` keeps a second answer from going to it.
    return box && box->Modal() && box->ModalResult() == ui::mrNone && driver_.IsEnabled("TMessageForm");
  }

  // `pending_` must not be empty. Answers are handed out in the order of the script, oldest first.
  void GiveAnswer() {
    const Pending a = pending_.front();
    pending_.pop_front();
    answering_ = a.line;
    driver_.Answer(a.answer);
    // The reset is queued, not done at once, so that what fails while the box closes is still
    // reported under the answer's line. Both callers queue the next script line after this call,
    // so the reset stands before that line.
    driver_.Then([this] { answering_.reset(); });
  }

  void Step(std::size_t index) {
    if (!pending_.empty() && BoxWaiting()) {
      // An answer given before its box: the box takes it, then this line runs.
      GiveAnswer();
      Queue(index);
      return;
    }
    const Command& c = commands_[index];
    // Steps nest when a command opens a modal run, so the lines form a stack, and each step
    // removes its own entry at the end.
    running_.push_back(c.line);
    const bool more = index + 1 < commands_.size();
    if (c.verb == Verb::Answer) {
      pending_.push_back({c.line, c.answer});
      // The box was shown before its answer: it takes the answer at once, and only then is the
      // next line queued.
      if (BoxWaiting()) GiveAnswer();
      if (more) Queue(index + 1);
    } else {
      if (more) Queue(index + 1);
      Execute(c);
    }
    running_.pop_back();
  }

  // Leaves the members empty for whatever it does not find and reports nothing, which
  // expect-hidden needs. A caption leads only to controls; menu items are found only by name.
  Found Find(const Target& t) const {
    Found f;
    f.form = driver_.FindForm(t.form);
    if (!f.form) return f;
    if (t.control.empty()) {
      f.control = f.form;
    } else if (t.byCaption) {
      f.control = ui::TestDriver::FindByCaption(*f.form, t.control, true);
      // The second search is made only when the first finds nothing, so a hit of the first one
      // takes precedence.
      if (!f.control) f.control = ui::TestDriver::FindByCaption(*f.form, t.control, false);
    } else {
      ui::Component* named = f.form->FindComponent(t.control);
      // A component that is neither a control nor a menu item leaves both pointers null and counts
      // as not found. Both casts also accept a null result.
      f.control = dynamic_cast<ui::Control*>(named);
      f.item = dynamic_cast<ui::MenuItem*>(named);
    }
    return f;
  }

  // As Find, with a failure when nothing is found.
  Found FindOrFail(const Command& c) {
    Found f = Find(c.target);
    if (!f.form) Fail(c, "the form " + c.target.form + " does not exist");
    else if (!f.control && !f.item) Fail(c, "not found");
    return f;
  }

  std::string DriverPath(const Target& t) const { return t.form + (t.control.empty() ? "" : "." + t.control); }

  static bool ItemShows(const ui::MenuItem& item, const ui::Form& form) {
    if (!ItemChainHolds(item, [](const ui::MenuItem& i) { return i.Visible(); })) return false;
    ui::Menu* menu = item.Menu();
    // An item of the form's main menu counts as shown while the form is visible, whether or not
    // its submenu is open. An item of a popup menu is shown only while that menu is open.
    if (auto* bar = dynamic_cast<ui::MainMenu*>(menu)) return bar->AttachedForm() == &form && form.Visible();
    auto* popup = dynamic_cast<ui::PopupMenu*>(menu);
    return popup && popup->IsOpen();
  }

  static bool Shows(const Found& f) {
    if (f.item) return ItemShows(*f.item, *f.form);
    return f.control && f.form->Visible() && f.control->IsShowing();
  }

  // Why the target takes no input now; empty when it does.
  std::string WhyNoInput(const Found& f) const {
    if (f.item) {
      // An item can be chosen only if its form takes input, so the form's reason goes first; then
      // the item and those above it must be enabled and visible.
      if (std::string why = driver_.WhyNoInput(*f.form); !why.empty()) return why;
      if (!ItemChainHolds(*f.item, [](const ui::MenuItem& i) { return i.Enabled(); })) return "it is disabled";
      if (!ItemChainHolds(*f.item, [](const ui::MenuItem& i) { return i.Visible(); })) return "it is hidden";
      return {};
    }
    return driver_.WhyNoInput(*f.control);
  }

  void Execute(const Command& c) {
    switch (c.verb) {
      case Verb::Start:
        if (started_ && !ui::Application().Terminated()) {
          Fail(c, "the program is still running");
          return;
        }
        // A later start is allowed only once the program has terminated, and the remains of the
        // earlier run are cleared away first.
        if (started_) EndProgram();
        // Set before `start_()`, because the start may open a modal run in which the next script
        // lines already play; a second start there must find the program running.
        started_ = true;
        start_();
        driver_.Settle();
        return;
      case Verb::Advance: driver_.Advance(static_cast<std::uint32_t>(c.number)); return;
      case Verb::Seed: SeedRandom(static_cast<std::uint32_t>(c.number)); return;
      case Verb::SetMoney:
        GameState.Money = static_cast<std::int32_t>(c.number);
        // The main form may not exist yet. The game state is set in either case, and the display
        // is refreshed only if there is one.
        if (smenu) smenu->ShowMoney();
        return;
      case Verb::SetPet:
        GameState.PetState = 10;
        GameState.PetLevel = 7;
        StoreName(GameState.PetName, c.text);
        if (smenu) smenu->ShowCatItems(true);
        return;
      case Verb::SetItems:
        for (const ItemInfo& i : kItemWords)
          if (i.word == c.text) ItemStock(GameState, i.item) = static_cast<std::uint8_t>(c.number);
        if (smenu) smenu->RefreshItemLists();
        return;
      case Verb::Click:
      case Verb::RightClick:
      case Verb::DoubleClick: Press(c); return;
      case Verb::MouseDown: {
        const Found f = FindOrFail(c);
        // No return is needed here: `Find` sets either the item or the control, so for a menu item
        // the next test ends the command. Other commands below rely on the same pattern.
        if (f.item) Fail(c, "a menu item is only chosen with click");
        if (!f.control) return;
        driver_.MouseDown(DriverPath(c.target), ui::Point{c.x, c.y},
                          c.rightButton ? ui::MouseButton::Right : ui::MouseButton::Left);
        return;
      }
      case Verb::Drag: {
        const Found from = FindOrFail(c);
        // A copy of the command with the second target in place of the first, so that a failure
        // names the control that is missing and keeps the line number.
        Command to = c;
        to.target = c.target2;
        const Found onto = FindOrFail(to);
        if (from.item || onto.item) Fail(c, "a menu item is not dragged");
        if (!from.control || !onto.control) return;
        if (!driver_.Drag(DriverPath(c.target), DriverPath(c.target2))) Fail(c, "the drag could not be played");
        return;
      }
      case Verb::Type: {
        const Found f = FindOrFail(c);
        if (f.item) Fail(c, "a menu item takes no typing");
        if (f.control) driver_.Type(*f.control, c.text);
        return;
      }
      case Verb::Key: {
        const Found f = FindOrFail(c);
        if (f.item) Fail(c, "a menu item takes no key");
        if (f.control) driver_.Key(*f.control, c.key, c.shift);
        return;
      }
      case Verb::Close: CloseForm(c); return;
      case Verb::Select: SelectLine(c); return;
      case Verb::Answer: return;  // Step keeps the answers
      case Verb::ExpectBox: {
        const std::vector<ui::BoxRecord>& boxes = driver_.Boxes();
        if (checkedBoxes_ >= boxes.size()) {
          Fail(c, "expected " + Quoted(c.text) + ", but no box was shown");
          return;
        }
        // The count moves on even when the text differs, so each expect-box uses up one box,
        // oldest first, and one wrong text does not shift the checks after it.
        const ui::BoxRecord& box = boxes[checkedBoxes_++];
        if (box.text != c.text) Fail(c, "expected " + Quoted(c.text) + ", shown " + Quoted(box.text));
        return;
      }
      case Verb::ExpectNoBox: {
        const std::vector<ui::BoxRecord>& boxes = driver_.Boxes();
        if (checkedBoxes_ >= boxes.size()) return;
        std::string shown;
        for (std::size_t i = checkedBoxes_; i < boxes.size(); ++i) shown += (shown.empty() ? "" : ", ") + Quoted(boxes[i].text);
        // All boxes reported here count as checked. If three were shown and one was checked, the
        // message lists the other two, and the next expect-box waits for a fourth.
        checkedBoxes_ = boxes.size();
        Fail(c, "shown " + shown);
        return;
      }
      case Verb::ExpectShown:
      case Verb::ExpectHidden: {
        const Found f = Find(c.target);
        const bool wantShown = c.verb == Verb::ExpectShown;
        // A form that does not exist passes as hidden, while a missing control of an existing form
        // fails both commands.
        if (!f.form) {
          if (wantShown) Fail(c, "the form " + c.target.form + " does not exist");
          return;
        }
        if (!f.control && !f.item) {
          Fail(c, "not found");
          return;
        }
        const bool shown = Shows(f);
        if (shown != wantShown) Fail(c, shown ? "it is shown" : "it is hidden");
        return;
      }
      case Verb::ExpectCaption: {
        const Found f = FindOrFail(c);
        if (!f.control && !f.item) return;
        const std::string caption = f.item ? f.item->Caption() : f.control->Caption();
        if (caption != c.text) Fail(c, "expected " + Quoted(c.text) + ", shown " + Quoted(caption));
        return;
      }
      case Verb::ExpectLines: {
        const Found f = FindOrFail(c);
        if (f.item) Fail(c, "a menu item has no lines");
        if (!f.control) return;
        const std::string shown = LinesOf(*f.control);
        if (shown != c.text) Fail(c, "expected " + Quoted(c.text) + ", shown " + Quoted(shown));
        return;
      }
      case Verb::SetTrialCleared: SetTrialCleared(c); return;
      case Verb::ExpectEnabled:
      case Verb::ExpectDisabled: {
        const Found f = FindOrFail(c);
        if (!f.control && !f.item) return;
        // expect-disabled accepts whatever reason keeps input away, not just the target's own
        // disabled state.
        const std::string why = WhyNoInput(f);
        if (c.verb == Verb::ExpectEnabled && !why.empty()) Fail(c, "it takes no input: " + why);
        if (c.verb == Verb::ExpectDisabled && why.empty()) Fail(c, "it takes input");
        return;
      }
      case Verb::ExpectExit:
        if (!ui::Application().Terminated()) Fail(c, "the program is still running");
        return;
      case Verb::DumpState: {
        std::string error;
        if (!base::WriteRecord(ProgramFolder().File(c.text), GameState, &error))
          Fail(c, c.text + " not written: " + error);
        return;
      }
      case Verb::LoadState: LoadState(c); return;
      case Verb::ExpectChecked:
      case Verb::ExpectUnchecked: {
        const Found f = FindOrFail(c);
        // Stays empty for a control that has no check mark, which tells that case apart from an
        // unchecked one. A target not found has already been reported by `FindOrFail`.
        std::optional<bool> checked;
        if (f.item) checked = f.item->Checked();
        else if (auto* box = dynamic_cast<ui::CheckBox*>(f.control)) checked = box->Checked();
        else if (auto* radio = dynamic_cast<ui::RadioButton*>(f.control)) checked = radio->Checked();
        if (!f.item && !f.control) return;
        if (!checked) {
          Fail(c, "it has no check mark");
          return;
        }
        if (*checked != (c.verb == Verb::ExpectChecked)) Fail(c, *checked ? "it is checked" : "it is not checked");
        return;
      }
      case Verb::ExpectState: {
        // `ParseLine` admits only fields that `StateValue` knows, and the set of fields does not
        // depend on the game state, so the 0 is never used for a parsed command.
        const std::int64_t now = StateValue(c.text).value_or(0);
        if (now != c.number) Fail(c, c.text + " is " + std::to_string(now) + ", not " + std::to_string(c.number));
        return;
      }
      case Verb::ExpectSameFile: {
        const std::optional<std::vector<std::uint8_t>> fa = base::ReadAll(ProgramFolder().File(c.text));
        const std::optional<std::vector<std::uint8_t>> fb = base::ReadAll(ProgramFolder().File(c.text2));
        if (!fa || !fb) {
          // When neither file can be read, the first one is named.
          Fail(c, (fa ? c.text2 : c.text) + " cannot be read");
          return;
        }
        const std::vector<std::uint8_t>& a = *fa;
        const std::vector<std::uint8_t>& b = *fb;
        // Equal sizes are also what keeps `std::mismatch` inside b, since it is given no end for
        // b. The byte it finds is counted from 0.
        if (a.size() != b.size()) {
          Fail(c, c.text + " has " + std::to_string(a.size()) + " bytes, " + c.text2 + " " + std::to_string(b.size()));
          return;
        }
        const auto diff = std::mismatch(a.begin(), a.end(), b.begin());
        if (diff.first != a.end())
          Fail(c, "the files differ from byte " + std::to_string(diff.first - a.begin()));
        return;
      }
      case Verb::Shot: driver_.RenderScreen(ProgramFolder().File(c.text)); return;
      case Verb::TestOpen: {
        const auto opening = openings_.find(c.text);
        if (opening == openings_.end()) {
          Fail(c, "nothing named \"" + c.text + "\" can be opened");
          return;
        }
        opening->second();
        driver_.Settle();
        return;
      }
    }
  }

  void Press(const Command& c) {
    const Found f = FindOrFail(c);
    if (f.item) {
      if (c.verb == Verb::Click) driver_.ChooseMenu(DriverPath(c.target));
      else Fail(c, "a menu item is only chosen with click");
      return;
    }
    if (!f.control) return;
    if (c.verb == Verb::Click && c.at) driver_.Click(*f.control, ui::Point{c.x, c.y});
    else if (c.verb == Verb::Click) driver_.Click(*f.control);
    else if (c.verb == Verb::RightClick) driver_.RightClick(*f.control);
    else driver_.DoubleClick(*f.control);
  }

  // `Close()` is called directly, not through a click, so the checks for a visible form that takes
  // input are made here; otherwise a script could close a form that the player cannot reach.
  void CloseForm(const Command& c) {
    const Found f = FindOrFail(c);
    if (!f.form) return;
    if (!f.form->Visible()) {
      Fail(c, "refused: the form is not shown");
      return;
    }
    if (const std::string why = WhyNoInput(f); !why.empty()) {
      Fail(c, "refused: " + why);
      return;
    }
    // As the close box does: an exception of the form's handlers goes to the error box.
    try {
      f.form->Close();
    } catch (...) {
      ui::Application().HandleException();
    }
    driver_.Settle();
  }

  // A list's lines, or the text of a memo or any other control as it was set (not as a memo
  // wraps it), with "\n" between the lines.
  static std::string LinesOf(const ui::Control& control) {
    const ui::Strings* lines = nullptr;
    if (auto* list = dynamic_cast<const ui::ListBox*>(&control)) lines = &list->Items();
    else if (auto* combo = dynamic_cast<const ui::ComboBox*>(&control)) lines = &combo->Items();
    std::string out;
    if (lines) {
      // The break goes between lines, not after the last, so an empty list gives the empty text,
      // and so does a list with a single empty line.
      for (int i = 0; i < lines->Count(); ++i) out += (i ? "\n" : "") + lines->Get(i);
      return out;
    }
    const std::string caption = control.Caption();
    // Only a CR directly before an LF is dropped, so CR LF becomes the "\n" that scripts write; a
    // CR standing alone is kept.
    for (std::size_t i = 0; i < caption.size(); ++i)
      if (!(caption[i] == '\r' && i + 1 < caption.size() && caption[i + 1] == '\n')) out += caption[i];
    return out;
  }

  // The trial save as the trial mode writes it, with stages 1..N cleared, each at its
  // deadline, and no stage played yet.
  void SetTrialCleared(const Command& c) {
    Vj_obj catalogue;
    auto stages = std::make_unique<TStageFile>();
    // The result of the first load is handed on to the second in `failed`, which is tested once
    // after both.
    std::uint8_t failed = LoadDataTable(catalogue) ? 1 : 0;
    LoadDataFile(catalogue, *stages, failed, trial::kStageFileIndex);
    if (failed) {
      Fail(c, "the stage file cannot be read");
      return;
    }
    auto save = std::make_unique<TTrialSave>();
    // Clears the whole record, padding included, so the file has the same bytes each time and the
    // stages above N keep a best time of 0.
    std::memset(save.get(), 0, sizeof *save);
    save->Cleared = static_cast<std::int32_t>(c.number);
    // For N = 3 this fills `BestTime[0]` to `BestTime[2]`. The parser limits N to
    // `trial::kStages`, which bounds the index.
    for (int s = 0; s < c.number; ++s) save->BestTime[s] = stages->Stages[s].Deadline;
    std::string error;
    if (!base::WriteRecord(ProgramFolder().File(trial::kSaveName), *save, &error))
      Fail(c, std::string(trial::kSaveName) + " not written: " + error);
  }

  void SelectLine(const Command& c) {
    const Found f = FindOrFail(c);
    if (f.item) Fail(c, "a menu item has no lines");
    if (!f.control) return;
    const int line = static_cast<int>(c.number);
    // A combo box's line is picked in its drop-down, as the player picks it.
    if (auto* combo = dynamic_cast<ui::ComboBox*>(f.control)) {
      if (!WhyNoInput(f).empty()) Fail(c, "it takes no input: " + WhyNoInput(f));
      else if (!combo->PickItem(line))
        Fail(c, "the list has " + std::to_string(combo->Items().Count()) + " lines, no line " + std::to_string(line));
      driver_.Settle();
      return;
    }
    auto* list = dynamic_cast<ui::ListBox*>(f.control);
    if (!list) {
      Fail(c, "it is not a list box or combo box (" + f.control->ClassName() + ")");
      return;
    }
    if (line >= list->Count()) {
      Fail(c, "the list has " + std::to_string(list->Count()) + " lines, no line " + std::to_string(line));
      return;
    }
    // The player scrolls a line out of sight into view before clicking it.
    if (line < list->TopIndex() || line >= list->TopIndex() + list->VisibleLines()) list->SetTopIndex(line);
    // Asked only after the scrolling above, because the rectangle of a line moves with the top
    // index.
    const ui::Rect r = list->ItemRect(line);
    const int edge = (list->Height() - list->ClientHeight()) / 2;  // the list's border
    driver_.Click(*list, ui::Point{edge + r.left + r.Width() / 2, edge + (r.top + r.bottom) / 2});
  }

  // As the load from a slot refuses a file: wrong size, unreadable, or failing the save check.
  // The program of the run before ends for good: its forms are freed and the game's memory is
  // what a program just started finds, so that the next start reads the game folder afresh.
  void EndProgram() {
    // Pending work is settled while the forms still exist. The loop below takes the last form
    // until the list is empty, and so relies on a deleted form leaving `Screen().Forms()`.
    driver_.Settle();
    while (!ui::Screen().Forms().empty()) delete ui::Screen().Forms().back();
    // Without this the next program would count as ended from its first moment, for expect-exit
    // and for the check in start.
    ui::Application().ResetTerminated();
    GameState = TGameState{};
    Settings = TSettings{};
    DataError = 0;
    TrialStage = 0;
  }

  // A file that is refused gives the player's error box and not a failure of the script, so a
  // scenario can test it with expect-box and answer. The game state is replaced only after the
  // save has been read and checked, so a refusal leaves it as it was.
  void LoadState(const Command& c) {
    std::unique_ptr<TGameState> loaded = ReadCheckedSave(c.text, false);
    if (!loaded) {
      ui::MessageDlg(kMsgReadError, ui::MsgType::Error, ui::MsgButtons::Ok);
      return;
    }
    GameState = *loaded;
  }

  std::function<void()> start_;
  Openings openings_;
  ui::TestDriver driver_;
  std::vector<Command> commands_;
  std::vector<std::string> failures_;
  std::vector<int> running_;      // lines of the commands running now, outermost first
  std::optional<int> answering_;  // the line of the answer being given to a box
  std::optional<int> failing_;    // the line of the command that fails now
  std::deque<Pending> pending_;   // answers waiting for their boxes
  // Serves as an index into the driver's `Boxes()`, where the next unchecked box stands.
  std::size_t checkedBoxes_ = 0;  // boxes checked by expect-box (the oldest ones)
  // Stays true after the first start, also when the program has ended; whether it still runs is
  // asked of `Application()`.
  bool started_ = false;
  // From the end of `Run` on, messages that belong to no line are marked as coming after the
  // script.
  bool finished_ = false;
};

ScriptRunner::ScriptRunner(std::function<void()> start, Openings openings)
    : impl_(std::make_unique<Impl>(std::move(start), std::move(openings))) {}

// Defaulted here, where `Impl` is a complete type, because the `unique_ptr` needs that to delete
// it.
ScriptRunner::~ScriptRunner() = default;

bool ScriptRunner::Run(const std::vector<Command>& commands) { return impl_->Run(commands); }

const std::vector<std::string>& ScriptRunner::Failures() const { return impl_->Failures(); }

}  // namespace scenario
