// The scenario runner against a stand-in program: what each command does through the player's
// paths, modal runs and boxes taking the lines after them, answers before and after their box,
// and the exact failure of every kind of line that does not hold.
#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "StandIn.h"
#include "app/ScriptRunner.h"
#include "base/FileStore.h"
#include "core/GameState.h"
#include "core/NewGame.h"
#include "core/ProgramFolder.h"
#include "core/Random.h"
#include "factory/TrialRecords.h"
#include "support/TempDir.h"
#include "ui/Clock.h"
#include "ui/Screen.h"
#include "ui/testing/TestDriver.h"

namespace {

using Lines = std::vector<std::string>;

class ScriptRunnerTest : public ::testing::Test {
 protected:
  ScriptRunnerTest() {
    ui::Clock::UseVirtual();
    ui::ResetLayerForTests();
    SetProgramFolder(base::GameFolder(tmp_.path()));
  }
  ~ScriptRunnerTest() override {
    ui::DestroyAllForms();
    ui::ResetLayerForTests();
    ui::Clock::UseVirtual();
  }

  // Plays the script against the stand-in; gives the failures.
  Lines Play(std::string_view source) {
    scenario::ParsedScript parsed = scenario::ParseScript(source);
    for (const std::string& e : parsed.errors) ADD_FAILURE() << e;
    scenario::ScriptRunner runner(standin::Start);
    const bool held = runner.Run(parsed.commands);
    EXPECT_EQ(held, runner.Failures().empty());
    return runner.Failures();
  }
  Lines PlayFixture(const std::string& name) {
    const auto source = scenario::ReadScript(std::filesystem::path(KORVAT_FIXTURES) / "scripts" / name);
    EXPECT_TRUE(source) << name;
    return source ? Play(*source) : Lines{};
  }
  static std::string Label() {
    auto* title = dynamic_cast<standin::Title*>(ui::Screen().FindForm("Topen"));
    return title ? title->label->Caption() : "(no title)";
  }

  testing_support::TempDir tmp_;
};

// Every command once, each doing what the player's action would; nothing differs.
TEST_F(ScriptRunnerTest, EveryCommandHoldsAgainstTheStandIn) {
  NewGameState();  // a record the save check accepts, for load-state
  EXPECT_EQ(PlayFixture("standin-held.kvs"), Lines{});
  EXPECT_TRUE(ui::Application().Terminated());
  EXPECT_TRUE(base::FileExists(tmp_ / "screen.png"));
}

struct FailureCase {
  const char* name;
  const char* script;
  Lines failures;
};

class FailureTest : public ScriptRunnerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, NamesTheLineAndWhatDiffered) {
  EXPECT_EQ(Play(GetParam().script), GetParam().failures);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FailureTest,
    ::testing::Values(
        FailureCase{"BoxOfAnotherText", "start\nanswer no\nclick Topen.Panel2\nexpect-box 上書きしますか。？",
                    {"line 4: expect-box: expected 「上書きしますか。？」, shown 「ロードしますか？」"}},
        FailureCase{"NoBoxAtAll", "start\n\n# nothing asks\nexpect-box ロードしますか？",
                    {"line 4: expect-box: expected 「ロードしますか？」, but no box was shown"}},
        FailureCase{"LineBreaksShowAsEscapes", "start\nanswer no\nclick Topen.Panel2\nexpect-box ロード\\nしますか？",
                    {"line 4: expect-box: expected 「ロード\\nしますか？」, shown 「ロードしますか？」"}},
        FailureCase{"BoxesNotChecked", "start\nanswer yes\nanswer ok\nclick Topen.Panel2\nexpect-no-box",
                    {"line 5: expect-no-box: shown 「ロードしますか？」, 「ファイル読込みエラー」"}},
        FailureCase{"BoxLeftOpen", "start\nclick Topen.Panel2",
                    {"line 2: unexpected box (Confirmation, YesNo): \"ロードしますか？\""}},
        FailureCase{"ModalFormLeftOpen", "start\nclick Topen.Panel3\ntype Tnamein.Edit1 本田",
                    {"line 2: unexpected modal form Tnamein (\"名前をつける\"): nothing was queued for it"}},
        FailureCase{"AnswerWithoutItsButton", "start\nanswer ok\nclick Topen.Panel2\nexpect-caption Topen.Label1 no",
                    {"line 2: answer mrOk queued, but the box \"ロードしますか？\" has YesNo"}},
        FailureCase{"AnswerNoBoxTook", "start\nanswer yes\nexpect-shown Topen",
                    {"line 2: answer yes: no box was shown for it"}},
        FailureCase{"AnswerAfterTheBoxClosed", "start\nanswer no\nclick Topen.Panel2\nanswer ok",
                    {"line 4: answer ok: no box was shown for it"}},
        FailureCase{"DisabledControl", "start\nclick Topen.Panel4",
                    {"line 2: click on Topen.Panel4 refused: it is disabled"}},
        FailureCase{"BlockedByAModalRun", "start\nclick Topen.Panel3\nclick Topen.Panel1\nclose Topen\nclose Tnamein",
                    {"line 3: click on Topen.Panel1 refused: the form Topen is blocked by the modal run of Tnamein",
                     "line 4: close Topen: refused: the form Topen is blocked by the modal run of Tnamein"}},
        FailureCase{"ControlNotFound", "start\nclick Topen.Panel9\nexpect-caption Topen[ロード画面] x",
                    {"line 2: click Topen.Panel9: not found", "line 3: expect-caption Topen[ロード画面]: not found"}},
        FailureCase{"FormNotFound", "click Tsmenu.Button1\nexpect-shown Tsmenu\nexpect-hidden Tsmenu",
                    {"line 1: click Tsmenu.Button1: the form Tsmenu does not exist",
                     "line 2: expect-shown Tsmenu: the form Tsmenu does not exist"}},
        FailureCase{"MenuItemTakesOnlyClick", "start\nrclick Topen.N2\nclick Topen.N3",
                    {"line 2: rclick Topen.N2: a menu item is only chosen with click",
                     "line 3: choosing menu item Topen.N3 refused: it is disabled"}},
        FailureCase{"ShownAndHidden", "start\nexpect-shown Tnamein\nexpect-hidden Topen\nexpect-hidden Topen.Panel1",
                    {"line 2: expect-shown Tnamein: the form Tnamein does not exist",
                     "line 3: expect-hidden Topen: it is shown", "line 4: expect-hidden Topen.Panel1: it is shown"}},
        FailureCase{"HiddenControlAndMenuItem", "start\nexpect-shown Topen.Hidden1\nexpect-hidden Topen.N3",
                    {"line 2: expect-shown Topen.Hidden1: it is hidden", "line 3: expect-hidden Topen.N3: it is shown"}},
        FailureCase{"Caption", "start\nexpect-caption Topen.Panel3 ロード\nexpect-caption Topen.N1 \"ヘルプ \"",
                    {"line 2: expect-caption Topen.Panel3: expected 「ロード」, shown 「ビジネスモード」",
                     "line 3: expect-caption Topen.N1: expected 「ヘルプ 」, shown 「ヘルプ」"}},
        FailureCase{"EnabledAndDisabled",
                    "start\nexpect-enabled Topen.Panel4\nexpect-disabled Topen.Panel3\nexpect-enabled Topen.N3\n"
                    "click Topen.Panel3\nexpect-enabled Topen\nclick Tnamein.Button2",
                    {"line 2: expect-enabled Topen.Panel4: it takes no input: it is disabled",
                     "line 3: expect-disabled Topen.Panel3: it takes input",
                     "line 4: expect-enabled Topen.N3: it takes no input: it is disabled",
                     "line 6: expect-enabled Topen: it takes no input: the form Topen is blocked by the modal run of "
                     "Tnamein"}},
        FailureCase{"StillRunning", "start\nexpect-exit", {"line 2: expect-exit: the program is still running"}},
        FailureCase{"StartTwice", "start\nstart", {"line 2: start: the program is still running"}},
        FailureCase{"SelectPastTheList", "start\nselect Topen.ListBox1 12\nselect Topen.Panel1 0",
                    {"line 2: select Topen.ListBox1: the list has 12 lines, no line 12",
                     "line 3: select Topen.Panel1: it is not a list box or combo box (Panel)"}},
        FailureCase{"TypingIntoWhatIsNoEdit", "start\ntype Topen.Panel1 x",
                    {"line 2: typing into Topen.Panel1 refused: it is not an edit or a memo"}},
        FailureCase{"Lines", "start\nexpect-lines Topen.ListBox1 行0\\n行1\nexpect-lines Topen.Panel3 ビジネス\\nモード",
                    {"line 2: expect-lines Topen.ListBox1: expected 「行0\\n行1」, shown 「行0\\n行1\\n行2\\n行3\\n行4\\n"
                     "行5\\n行6\\n行7\\n行8\\n行9\\n行10\\n行11」",
                     "line 3: expect-lines Topen.Panel3: expected 「ビジネス\\nモード」, shown 「ビジネスモード」"}},
        FailureCase{"CloseAFormThatIsGone", "start\nclick Topen.Panel3\nclose Tnamein\nclose Tnamein",
                    {"line 4: close Tnamein: the form Tnamein does not exist"}}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// The line after a failure still runs: every line is checked, not only the first that fails.
TEST_F(ScriptRunnerTest, GoesOnAfterAFailure) {
  EXPECT_EQ(PlayFixture("standin-failing.kvs"),
            (Lines{"line 6: expect-caption Topen.Label1: expected 「綴朗」, shown 「本田」",
                   "line 9: expect-box: expected 「ロードしますか」, shown 「ロードしますか？」"}));
  EXPECT_EQ(Label(), "no");
}

// An answer serves the next box whether it comes before the line that opens the box or after.
TEST_F(ScriptRunnerTest, AnswersBeforeAndAfterTheirBoxes) {
  EXPECT_EQ(Play("start\nanswer yes\nclick Topen.Panel2\nanswer ok\nexpect-caption Topen.Label1 yes"), Lines{});
}

// A box without an answer waits, and the lines after it run inside it (a picture of it).
TEST_F(ScriptRunnerTest, LinesRunInsideABoxUntilItsAnswer) {
  EXPECT_EQ(Play("start\nclick Topen.Panel2\nexpect-shown TMessageForm\nexpect-box ロードしますか？\n"
                 "shot box.png\nexpect-disabled Topen\nanswer no\nexpect-hidden TMessageForm\n"
                 "expect-enabled Topen\nexpect-caption Topen.Label1 no"),
            Lines{});
  EXPECT_TRUE(base::FileExists(tmp_ / "box.png"));
}

TEST_F(ScriptRunnerTest, ShotIsTheWholeScreen) {
  ASSERT_EQ(Play("start\nshot screen.png"), Lines{});
  auto bytes = base::ReadAll(tmp_ / "screen.png");
  ASSERT_TRUE(bytes);
  const QImage shot = QImage::fromData(bytes->data(), static_cast<int>(bytes->size()), "PNG");
  EXPECT_EQ(shot.size(), QSize(ui::Screen().Width(), ui::Screen().Height()));
  // The title's caption bar stands out from the screen behind it.
  EXPECT_NE(shot.pixel(30, 25), shot.pixel(600, 600));
}

TEST_F(ScriptRunnerTest, DumpStateWritesTheRecordAndLoadStateReadsItBack) {
  NewGameState();
  const auto before = std::make_unique<TGameState>(GameState);
  ASSERT_EQ(Play("dump-state state.sav"), Lines{});
  TGameState* written = new TGameState;
  std::unique_ptr<TGameState> keep(written);
  ASSERT_EQ(base::ReadRecord(tmp_ / "state.sav", *written), base::ReadStatus::Ok);
  EXPECT_EQ(std::memcmp(written, before.get(), sizeof(TGameState)), 0);

  GameState.Minute = 30;
  ASSERT_EQ(Play("load-state state.sav\nexpect-no-box"), Lines{});
  EXPECT_EQ(std::memcmp(&GameState, before.get(), sizeof(TGameState)), 0);
}

// load-state refuses what the load from a slot refuses, with its box, and keeps GameState.
TEST_F(ScriptRunnerTest, LoadStateRefusesABadFileAsTheLoadDoes) {
  NewGameState();
  TGameState faulty = GameState;
  faulty.Minute = 60;
  ASSERT_TRUE(base::WriteRecord(tmp_ / "fault.sav", faulty));
  const char shortFile[100] = {};
  ASSERT_TRUE(base::WriteWhole(tmp_ / "short.sav", shortFile, sizeof shortFile));
  GameState.Minute = 17;
  const auto before = std::make_unique<TGameState>(GameState);
  for (const char* file : {"fault.sav", "short.sav", "missing.sav"}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(Play(std::string("answer ok\nload-state ") + file + "\nexpect-box ファイル読込みエラー"), Lines{});
    EXPECT_EQ(std::memcmp(&GameState, before.get(), sizeof(TGameState)), 0);
  }
}

// test-open runs the opening of its name; a name the runner was not given fails its line.
TEST_F(ScriptRunnerTest, TestOpenRunsTheOpeningOfItsName) {
  int opened = 0;
  scenario::ScriptRunner runner(standin::Start, {{"board", [&] { ++opened; }}});
  const scenario::ParsedScript parsed = scenario::ParseScript("start\ntest-open board\ntest-open garage\n");
  EXPECT_FALSE(runner.Run(parsed.commands));
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(runner.Failures(), (Lines{"line 3: test-open: nothing named \"garage\" can be opened"}));
}

TEST_F(ScriptRunnerTest, DumpStateIntoAMissingFolderFails) {
  const Lines failures = Play("dump-state nowhere/state.sav");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].rfind("line 1: dump-state: nowhere/state.sav not written: ", 0), 0u) << failures[0];
}

}  // namespace

namespace {

// seed sets the generator outright, so that a scenario replays the same draws.
TEST_F(ScriptRunnerTest, SeedSetsTheGenerator) {
  ASSERT_EQ(Play("seed 4711"), Lines{});
  EXPECT_EQ(RandomState(), 4711u);
}

// expect-same-file compares two files of the program folder byte for byte.
TEST_F(ScriptRunnerTest, ExpectSameFileComparesTheBytes) {
  const char a[] = "abcd", b[] = "abXd", c[] = "abc";
  ASSERT_TRUE(base::WriteWhole(tmp_ / "a", a, 4));
  ASSERT_TRUE(base::WriteWhole(tmp_ / "a2", a, 4));
  ASSERT_TRUE(base::WriteWhole(tmp_ / "b", b, 4));
  ASSERT_TRUE(base::WriteWhole(tmp_ / "c", c, 3));
  EXPECT_EQ(Play("expect-same-file a a2\nexpect-same-file a b\nexpect-same-file a c\nexpect-same-file a none"),
            (Lines{"line 2: expect-same-file: the files differ from byte 2",
                   "line 3: expect-same-file: a has 4 bytes, c 3",
                   "line 4: expect-same-file: none cannot be read"}));
}

// expect-checked and expect-unchecked read a menu item's check mark.
TEST_F(ScriptRunnerTest, ExpectCheckedReadsTheMark) {
  EXPECT_EQ(Play("start\nexpect-unchecked Topen.N2\nexpect-checked Topen.N2\nexpect-checked Topen.Panel1"),
            (Lines{"line 3: expect-checked Topen.N2: it is not checked",
                   "line 4: expect-checked Topen.Panel1: it has no check mark"}));
}

// set-trial-cleared writes the trial save as the trial mode would: stages 1..N cleared at their
// deadlines, read from the game's stage file, and nothing played.
TEST_F(ScriptRunnerTest, SetTrialClearedWritesTheTrialSave) {
  std::filesystem::copy(std::filesystem::path(KORVAT_GAME_DIR) / "data", tmp_ / "data",
                        std::filesystem::copy_options::recursive);
  ASSERT_EQ(Play("set-trial-cleared 3"), Lines{});
  auto save = std::make_unique<TTrialSave>();
  ASSERT_EQ(base::ReadRecord(tmp_ / "trsave", *save), base::ReadStatus::Ok);
  EXPECT_EQ(save->Cleared, 3);
  // The sample stages 1..3 end at 14:50, 14:00 and 13:30.
  EXPECT_EQ(save->BestTime[0], 1450);
  EXPECT_EQ(save->BestTime[1], 1400);
  EXPECT_EQ(save->BestTime[2], 1330);
  EXPECT_EQ(save->BestTime[3], 0);
  for (const TStageSave_Rec& stage : save->StageSaves) EXPECT_EQ(stage.Played, 0);
}

// Without the game's data there is no stage to clear: the loader's box, and nothing is written.
TEST_F(ScriptRunnerTest, SetTrialClearedNeedsTheStageFile) {
  EXPECT_EQ(Play("answer ok\nset-trial-cleared 3\nexpect-box ファイル vj_data が見つかりません"),
            (Lines{"line 2: set-trial-cleared: the stage file cannot be read"}));
  EXPECT_FALSE(base::FileExists(tmp_ / "trsave"));
}

// start after the program has ended starts it anew, with the memory a fresh program finds.
TEST_F(ScriptRunnerTest, StartAfterTheEndStartsAnew) {
  EXPECT_EQ(Play("start\nclose Topen\nexpect-exit\nstart\nexpect-shown Topen"), Lines{});
  EXPECT_FALSE(ui::Application().Terminated());
}

}  // namespace
