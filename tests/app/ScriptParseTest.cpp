// The script language: what each line means, and the exact complaint about a line that is not
// a command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScriptRunner.h"
#include "ui/platform/Types.h"

namespace {

using scenario::Command;
using scenario::ParseScript;
using scenario::Verb;

// Parses a script that should hold exactly one good line. Both checks are EXPECT, because an
// ASSERT cannot return from a function that has a value to give back. A failure therefore runs on
// to the return, which hands out a default Command instead of reading element 0 of an empty
// vector. The caller's own checks then fail as well, but nothing crashes.
Command ParseOne(const std::string& line) {
  scenario::ParsedScript p = ParseScript(line);
  // The message looks at errors[0] only when there is one, so a parse that is not Ok yet lists no
  // error still fails cleanly here.
  EXPECT_TRUE(p.Ok()) << (p.errors.empty() ? "" : p.errors[0]);
  EXPECT_EQ(p.commands.size(), 1u) << line;
  return p.commands.empty() ? Command{} : p.commands[0];
}

// One script line with the fields its command must come back with. The fields a verb does not use
// are listed too, as "", false or 0, so a value that strays into the wrong field fails the row.
struct GoodLine {
  // Becomes part of the test's name through the lambda at the end of the table, so it must be
  // unique there and hold only ASCII letters, digits and underscores.
  const char* name;
  const char* line;
  Verb verb;
  const char* target;  // as written back
  bool byCaption;
  // The text as the command holds it, after trimming, after the outer quotes are gone and, for
  // expect-box, after the escapes are resolved.
  const char* text;
  // Sixty-four bits wide because "advance" goes up to 4294967295, which a signed 32-bit number
  // cannot hold. The list line of "select" is kept in the same field.
  std::int64_t number;
};

class GoodLineTest : public ::testing::TestWithParam<GoodLine> {};

// Compares every field of the row, whatever the verb. The target is checked by writing it back,
// and byCaption apart from that, since it tells whether the part after the form is a control's
// name or its caption.
TEST_P(GoodLineTest, Means) {
  const GoodLine& g = GetParam();
  const Command c = ParseOne(g.line);
  EXPECT_EQ(c.verb, g.verb);
  EXPECT_EQ(c.target.Written(), g.target);
  EXPECT_EQ(c.target.byCaption, g.byCaption);
  EXPECT_EQ(c.text, g.text);
  EXPECT_EQ(c.number, g.number);
}

INSTANTIATE_TEST_SUITE_P(
    Script, GoodLineTest,
    ::testing::Values(
        GoodLine{"Start", "start", Verb::Start, "", false, "", 0},
        GoodLine{"Advance", "advance 60", Verb::Advance, "", false, "", 60},
        GoodLine{"AdvanceAsFarAsTheClockCounts", "advance 4294967295", Verb::Advance, "", false, "", 4294967295},
        GoodLine{"ClickByName", "click Topen.Panel3", Verb::Click, "Topen.Panel3", false, "", 0},
        GoodLine{"ClickByCaption", "click TRoadf[ロード]", Verb::Click, "TRoadf[ロード]", true, "", 0},
        GoodLine{"CaptionWithBlanksAndBrackets", "click TX[出 る [1]]   # a comment", Verb::Click, "TX[出 る [1]]",
                 true, "", 0},
        GoodLine{"RightClick", "rclick Tkorvat.Image1", Verb::RightClick, "Tkorvat.Image1", false, "", 0},
        GoodLine{"DoubleClick", "\tdblclick TRoadf.ListBox1", Verb::DoubleClick, "TRoadf.ListBox1", false, "", 0},
        GoodLine{"Type", "type Tnamein.Edit1 本田", Verb::Type, "Tnamein.Edit1", false, "本田", 0},
        GoodLine{"TypeTrimmed", "type Tnamein.Edit1   本 田  ", Verb::Type, "Tnamein.Edit1", false, "本 田", 0},
        GoodLine{"TypeQuotedKeepsBlanks", "type Tnamein.Edit1 \"  本田 \"", Verb::Type, "Tnamein.Edit1", false,
                 "  本田 ", 0},
        GoodLine{"TypeEmpty", "type Tnamein.Edit1 \"\"", Verb::Type, "Tnamein.Edit1", false, "", 0},
        GoodLine{"QuotedHashIsText", "type T.E \"#1 # 2\" # comment", Verb::Type, "T.E", false, "#1 # 2", 0},
        GoodLine{"HashInsideAWordIsText", "type T.E a#b", Verb::Type, "T.E", false, "a#b", 0},
        GoodLine{"TrailingComment", "type T.E abc   # note", Verb::Type, "T.E", false, "abc", 0},
        GoodLine{"QuotesInsideTheText", "type T.E say \"hi\"", Verb::Type, "T.E", false, "say \"hi\"", 0},
        GoodLine{"QuoteThatDoesNotEndTheText", "type T.E \"a\" b\"", Verb::Type, "T.E", false, "a\" b", 0},
        GoodLine{"HashRightAfterAQuoteIsText", "type T.E \"a\"#b\"", Verb::Type, "T.E", false, "a\"#b", 0},
        GoodLine{"CloseAForm", "close Tprorog", Verb::Close, "Tprorog", false, "", 0},
        GoodLine{"Select", "select TRoadf.ListBox1 3", Verb::Select, "TRoadf.ListBox1", false, "", 3},
        GoodLine{"ExpectBoxWithALineBreak", "expect-box ＜新しい名前＞   本田綴朗\\n\\nこの名前は", Verb::ExpectBox, "",
                 false, "＜新しい名前＞   本田綴朗\n\nこの名前は", 0},
        GoodLine{"ExpectBoxBackslash", "expect-box a\\\\n\\t", Verb::ExpectBox, "", false, "a\\n\\t", 0},
        GoodLine{"CaptionKeepsBackslashN", "expect-caption Tx.Memo1 a\\nb", Verb::ExpectCaption, "Tx.Memo1", false,
                 "a\\nb", 0},
        GoodLine{"CaptionOfAForm", "expect-caption Topen コルバト", Verb::ExpectCaption, "Topen", false, "コルバト", 0},
        GoodLine{"ExpectShownControl", "expect-shown Topen.Panel1", Verb::ExpectShown, "Topen.Panel1", false, "", 0},
        GoodLine{"ExpectHidden", "expect-hidden TRoadf", Verb::ExpectHidden, "TRoadf", false, "", 0},
        GoodLine{"ExpectEnabled", "expect-enabled Topen", Verb::ExpectEnabled, "Topen", false, "", 0},
        GoodLine{"ExpectDisabled", "expect-disabled TRoadf[ロード]", Verb::ExpectDisabled, "TRoadf[ロード]", true, "",
                 0},
        GoodLine{"ExpectExit", "expect-exit   # the title closed", Verb::ExpectExit, "", false, "", 0},
        GoodLine{"ExpectNoBox", "expect-no-box", Verb::ExpectNoBox, "", false, "", 0},
        GoodLine{"DumpStateIntoAFolder", "dump-state out/state.sav", Verb::DumpState, "", false, "out/state.sav", 0},
        GoodLine{"LoadState", "load-state sv1", Verb::LoadState, "", false, "sv1", 0},
        GoodLine{"ShotAnyCaseOfPng", "shot title.PNG", Verb::Shot, "", false, "title.PNG", 0},
        GoodLine{"TestOpen", "test-open order-board  # until the office opens it", Verb::TestOpen, "", false,
                 "order-board", 0}),
    [](const ::testing::TestParamInfo<GoodLine>& info) { return std::string(info.param.name); });

// Covers the fields GoodLine has no column for: the point, the mouse button, the key with its
// modifiers, and the answer.
TEST(ScriptParse, MouseDownKeyAndAnswerArguments) {
  Command c = ParseOne("mousedown Topen.Panel1 5 6");
  EXPECT_EQ(c.verb, Verb::MouseDown);
  EXPECT_EQ(c.x, 5);
  EXPECT_EQ(c.y, 6);
  EXPECT_FALSE(c.rightButton);
  // A point may be negative or carry a plus sign: "-1 +2" is read as x = -1, y = 2. The button
  // word comes last and may be left out, which means left.
  c = ParseOne("mousedown Topen.Panel1 -1 +2 right");
  EXPECT_EQ(c.x, -1);
  EXPECT_EQ(c.y, 2);
  EXPECT_TRUE(c.rightButton);
  EXPECT_FALSE(ParseOne("mousedown Topen.Panel1 0 0 left").rightButton);

  // The point of a click is optional, and "at" records whether one was given. Without it, a click
  // at 0 0 could not be told from a click with no point.
  c = ParseOne("click Tchumon.UpDown1 4 -3");
  EXPECT_EQ(c.verb, Verb::Click);
  EXPECT_TRUE(c.at);
  EXPECT_EQ(c.x, 4);
  EXPECT_EQ(c.y, -3);
  EXPECT_FALSE(ParseOne("click Tchumon.UpDown1").at);

  c = ParseOne("key Tnamein.Edit1 shift+tab");
  EXPECT_EQ(c.verb, Verb::Key);
  EXPECT_EQ(c.target.Written(), "Tnamein.Edit1");
  EXPECT_EQ(c.key, ui::VK_TAB);
  EXPECT_EQ(c.shift, ui::ssShift);
  // A key may go to a form alone, with no control named, whereas "dblclick Topen" is refused in
  // the bad lines below.
  EXPECT_EQ(ParseOne("key Tnamein Enter").target.Written(), "Tnamein");

  const std::pair<const char*, int> answers[] = {
      {"yes", ui::mrYes}, {"no", ui::mrNo}, {"ok", ui::mrOk}, {"cancel", ui::mrCancel}};
  // The word is added to the message because all four answers fail on the same source line.
  for (const auto& [word, result] : answers) EXPECT_EQ(ParseOne(std::string("answer ") + word).answer, result) << word;
}

// Calls KeyByName directly rather than through a "key" line, so that names such as "" and "#",
// which a script line would treat differently, can be tried as well.
TEST(ScriptParse, KeysByName) {
  struct Case {
    const char* name;
    std::uint16_t key;
    // Modifiers as combined bits, kept apart from the key: "ctrl+alt+Delete" is VK_DELETE with
    // ssCtrl | ssAlt.
    std::uint8_t shift;
  };
  // Case does not matter, and a letter gives its upper-case code without implying Shift: both "a"
  // and "Z" have shift 0. Function keys have consecutive codes, so F12 is VK_F1 + 11.
  const Case good[] = {
      {"a", 'A', 0},
      {"Z", 'Z', 0},
      {"7", '7', 0},
      {"Enter", ui::VK_RETURN, 0},
      {"return", ui::VK_RETURN, 0},
      {"ESC", ui::VK_ESCAPE, 0},
      {"Escape", ui::VK_ESCAPE, 0},
      {"Space", ui::VK_SPACE, 0},
      {"Tab", ui::VK_TAB, 0},
      {"Backspace", ui::VK_BACK, 0},
      {"PageDown", ui::VK_NEXT, 0},
      {"Left", ui::VK_LEFT, 0},
      {"down", ui::VK_DOWN, 0},
      {"F1", ui::VK_F1, 0},
      {"f12", ui::VK_F1 + 11, 0},
      {"Shift+Tab", ui::VK_TAB, ui::ssShift},
      {"ctrl+alt+Delete", ui::VK_DELETE, ui::ssCtrl | ui::ssAlt},
      {"Alt+x", 'X', ui::ssAlt},
  };
  for (const Case& c : good) {
    const auto k = scenario::KeyByName(c.name);
    // Must be an ASSERT, since the next lines dereference k. It leaves the whole test, so the
    // cases after a name that is not found go unchecked.
    ASSERT_TRUE(k) << c.name;
    EXPECT_EQ(k->key, c.key) << c.name;
    EXPECT_EQ(k->shift, c.shift) << c.name;
  }
  // The edges of the name rules: F0 and F13 lie just outside F1 to F12, "Shift+" has a modifier
  // but no key, "F+1" uses something that is no modifier, "Enterr" shows that a matching beginning
  // is not enough, and "本" is one character but several bytes.
  for (const char* bad : {"", "F0", "F13", "F+1", "Shift+", "AB", "+", "#", "Enterr", "本"})
    EXPECT_FALSE(scenario::KeyByName(bad)) << bad;
}

// One line that must be refused, with the complaint it must give.
struct BadLine {
  const char* name;
  const char* line;
  const char* error;
};

class BadLineTest : public ::testing::TestWithParam<BadLine> {};

// A refused line leaves no half-filled command behind and gives exactly one error, even where more
// could be said about it. The size is an ASSERT because errors[0] is read next.
TEST_P(BadLineTest, IsRefusedWith) {
  const scenario::ParsedScript p = ParseScript(GetParam().line);
  EXPECT_TRUE(p.commands.empty());
  ASSERT_EQ(p.errors.size(), 1u);
  EXPECT_EQ(p.errors[0], GetParam().error);
}

// Numbers are tried just past their limits: 4294967296 for the clock, 256 for a count of 0 to 255,
// 51 for 0 to 50 stages. The pet's name is measured in Shift-JIS bytes, not characters: ミケミケミケ has
// six characters of two bytes each, 12 in all, over the limit of 8. "data/../../sv1" begins inside
// the program folder but climbs out of it. A quoted empty text is a valid text for "type" but no
// file name for "load-state", so the two have different messages. The comment is dropped before
// the text is looked for, hence "type Tnamein.Edit1   # nothing" has none.
INSTANTIATE_TEST_SUITE_P(
    Script, BadLineTest,
    ::testing::Values(
        BadLine{"UnknownCommand", "clik Topen.Panel3", "line 1: unknown command \"clik\""},
        BadLine{"CommandsAreLowerCase", "Start", "line 1: unknown command \"Start\""},
        BadLine{"NoTarget", "click", "line 1: click: needs a form or control (FORM, FORM.NAME or FORM[CAPTION])"},
        BadLine{"FormWhereAControlIsNeeded", "click Topen",
                "line 1: click: needs a control of the form (Topen.NAME or Topen[CAPTION]), or a point of the form"},
        BadLine{"DoubleClickOnAForm", "dblclick Topen",
                "line 1: dblclick: needs a control of the form (Topen.NAME or Topen[CAPTION])"},
        BadLine{"NoNameAfterTheDot", "click Topen.", "line 1: click: no control name after \"Topen.\""},
        BadLine{"NoForm", "click .Panel3", "line 1: click: the form's class name is missing before \".\""},
        BadLine{"OpenCaption", "click TRoadf[ロード", "line 1: click: the caption after \"TRoadf[\" has no closing \"]\""},
        BadLine{"EmptyCaption", "click TRoadf[]", "line 1: click: the caption in \"TRoadf[]\" is empty"},
        BadLine{"MoreAfterTheCommand", "expect-shown Topen.Panel3 now",
                "line 1: expect-shown: unexpected \"now\" after the command"},
        BadLine{"ClickWithoutY", "click Tchumon.UpDown1 5", "line 1: click: needs Y"},
        BadLine{"ClickAtAWord", "click Topen.Panel3 now",
                "line 1: click: X must be a whole number from -2147483647 to 2147483647, not \"now\""},
        BadLine{"TestOpenWithoutName", "test-open", "line 1: test-open: needs the name of what to open"},
        BadLine{"CloseTakesAForm", "close Topen.Panel5", "line 1: close: takes a form only, not \"Topen.Panel5\""},
        BadLine{"NoMilliseconds", "advance", "line 1: advance: needs the milliseconds"},
        BadLine{"NegativeTime", "advance -5",
                "line 1: advance: the milliseconds must be a whole number from 0 to 4294967295, not \"-5\""},
        BadLine{"FractionOfTime", "advance 1.5",
                "line 1: advance: the milliseconds must be a whole number from 0 to 4294967295, not \"1.5\""},
        BadLine{"TimeBeyondTheClock", "advance 4294967296",
                "line 1: advance: the milliseconds must be a whole number from 0 to 4294967295, not \"4294967296\""},
        BadLine{"MouseDownWithoutY", "mousedown Topen.Panel1 5", "line 1: mousedown: needs Y"},
        BadLine{"MiddleButton", "mousedown Topen.Panel1 5 6 middle",
                "line 1: mousedown: the button must be left or right, not \"middle\""},
        BadLine{"TypeWithoutText", "type Tnamein.Edit1   # nothing",
                "line 1: type: needs a text (\"\" for the empty text)"},
        BadLine{"OpenQuote", "type Tnamein.Edit1 \"本田", "line 1: type: the text's closing double quote is missing"},
        BadLine{"NoKey", "key Tnamein",
                "line 1: key: needs a key (Enter, Escape, Space, Tab, A, 1, F1, Shift+Tab, ...)"},
        BadLine{"UnknownKey", "key Tnamein Enterr", "line 1: key: unknown key \"Enterr\""},
        BadLine{"NoAnswer", "answer", "line 1: answer: needs yes, no, ok or cancel"},
        BadLine{"OddAnswer", "answer maybe", "line 1: answer: the answer must be yes, no, ok or cancel, not \"maybe\""},
        BadLine{"SelectWithoutLine", "select TRoadf.ListBox1", "line 1: select: needs the line"},
        BadLine{"NegativeLine", "select TRoadf.ListBox1 -1",
                "line 1: select: the line must be a whole number from 0 to 2147483647, not \"-1\""},
        BadLine{"ShotNotPng", "shot title.bmp", "line 1: shot: the picture's file name must end in .png, not \"title.bmp\""},
        BadLine{"AbsoluteFile", "dump-state /tmp/state.sav",
                "line 1: dump-state: the file \"/tmp/state.sav\" must be relative to the program folder"},
        BadLine{"FileOutsideTheFolder", "load-state data/../../sv1",
                "line 1: load-state: the file \"data/../../sv1\" must stay inside the program folder (no \"..\")"},
        BadLine{"NoFile", "load-state", "line 1: load-state: needs a text (\"\" for the empty text)"},
        BadLine{"EmptyFile", "load-state \"\"", "line 1: load-state: needs a file name"},
        BadLine{"UnknownItem", "set-items gold 3", "line 1: set-items: needs arm, foot, turbo or ai"},
        BadLine{"TooManyItems", "set-items arm 256",
                "line 1: set-items: the count must be a whole number from 0 to 255, not \"256\""},
        BadLine{"LongPetName", "set-pet ミケミケミケ",
                "line 1: set-pet: the pet's name must be 1 to 8 Shift-JIS bytes, not \"ミケミケミケ\""},
        BadLine{"LinesOfAForm", "expect-lines Tmencho 1",
                "line 1: expect-lines: needs a control of the form (Tmencho.NAME or Tmencho[CAPTION])"},
        BadLine{"MoreStagesThanTheTrialHas", "set-trial-cleared 51",
                "line 1: set-trial-cleared: the stages cleared must be a whole number from 0 to 50, not \"51\""},
        BadLine{"ArgumentToACommandWithout", "expect-exit now",
                "line 1: expect-exit: unexpected \"now\" after the command"}),
    [](const ::testing::TestParamInfo<BadLine>& info) { return std::string(info.param.name); });

// Comments, blank lines, CR LF line ends and a byte order mark take no command but count as
// lines; every bad line is reported, not only the first.
TEST(ScriptParse, CountsEveryLineAndReportsEveryBadOne) {
  const scenario::ParsedScript p = ParseScript(
      "\xEF\xBB\xBF# a scenario\r\n"
      "start\r\n"
      "\r\n"
      "   # indented comment\n"
      "clik Topen.Panel3\n"
      "click Topen.Panel3   # comment\n"
      "\t\n"
      "answer perhaps\n"
      "expect-exit");
  // An ASSERT, as the elements are indexed below. The good lines after a bad one are still parsed,
  // which is why there are three.
  ASSERT_EQ(p.commands.size(), 3u);
  EXPECT_EQ(p.commands[0].line, 2);
  EXPECT_EQ(p.commands[0].verb, Verb::Start);
  EXPECT_EQ(p.commands[1].line, 6);
  EXPECT_EQ(p.commands[1].target.Written(), "Topen.Panel3");
  EXPECT_EQ(p.commands[2].line, 9);
  EXPECT_EQ(p.errors, (std::vector<std::string>{
                          "line 5: unknown command \"clik\"",
                          "line 8: answer: the answer must be yes, no, ok or cancel, not \"perhaps\""}));
  // One bad line is enough to make the script not Ok although commands were read, so a caller has
  // to ask Ok() and not just look for commands.
  EXPECT_FALSE(p.Ok());
  // An empty script is valid: it has no commands and no errors.
  EXPECT_TRUE(ParseScript("").Ok());
  EXPECT_TRUE(ParseScript("# only a comment\n\n").commands.empty());
}

}  // namespace
