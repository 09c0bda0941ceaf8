// The talk popups on the screen: the paged message and its pages, the reply list with its
// sizes, captions, refusals and follow-up questions, the yes/no questions, the farewell at a
// counter, and the blink of the markers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/Random.h"
#include "support/OffscreenApplication.h"
#include "town/forms/TalkPopups.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/StdControls.h"
#include "ui/Clock.h"
#include "ui/Edit.h"
#include "ui/ListBox.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/testing/TestDriver.h"

namespace town_test {
namespace {

// A counter of the town as the popups see one: its speech memo "memo1", a panel and a list.
class TCounter : public ui::Form {
 public:
  // Fixed positions, since the tests work out from them where a popup must appear. The memo and
  // the panel serve as targets for text, and the list as the anchor of a question beside a line.
  TCounter() {
    SetName("counter");
    SetCaption("カウンター");
    SetBounds(200, 100, 400, 300);
    Memo1 = new ui::Memo(this);
    Memo1->SetName("memo1");
    Memo1->SetBounds(10, 10, 250, 80);
    Panel1 = new ui::Panel(this);
    Panel1->SetName("Panel1");
    Panel1->SetBounds(10, 100, 200, 30);
    List = new ui::ListBox(this);
    List->SetName("List");
    List->SetBounds(200, 140, 150, 100);
    // Three lines, so that the question beside the list can be asked at index 2, where the offset
    // from the top is not zero.
    for (const char* s : {"天気の話", "仕事の話", "うわさ話"}) List->Items().Add(s);
  }
  std::string ClassName() const override { return "TCounter"; }
  ui::Memo* Memo1;
  ui::Panel* Panel1;
  ui::ListBox* List;
};

// Overrides only the question about the parties, which decides the arena's reminder; the other
// hooks keep the behaviour of the base class.
class Recorder : public TownHooks {
 public:
  bool unentered = false;
  bool AnyUnenteredParty() override { return unentered; }
};

class PopupsTest : public ::testing::Test {
 protected:
  // The virtual clock starts at 0 before any window exists, so timers run only as far as a test
  // advances them. The globals are reset as well, because they outlive the single test.
  PopupsTest() : scoped_(hooks_) {
    ui::Clock::UseVirtual(0);
    ui::Screen().SetSize(1024, 768);
    GameState = TGameState{};
    DataError = 0;
    SeedRandom(3);
    driver_ = std::make_unique<ui::TestDriver>();
    // Without this a failed step of the driver, such as a click on a window that is not there,
    // would not count as a failure of the test.
    driver_->OnFailure([](const std::string& m) { ADD_FAILURE() << m; });
    counter_ = new TCounter;
    counter_->Show();
  }
  // The order matters: first the pending work of closing windows is run off, then the shared
  // windows go, then whatever forms are left, the counter among them. The driver goes after them.
  ~PopupsTest() override {
    driver_->Settle();
    windows_.reset();
    while (!ui::Screen().Forms().empty()) delete ui::Screen().Forms().back();
    driver_.reset();
    // The application object is shared by the tests, so a termination noted in this one must not
    // carry over to the next.
    ui::Application().ResetTerminated();
  }

  ui::TestDriver& driver() { return *driver_; }
  // Clicks line i of the open reply list, as the player does.
  void ClickLine(int i) {
    // A failed ASSERT leaves only this helper; the step that called it goes on.
    ASSERT_NE(henji, nullptr);
    // The rectangle is taken from the list itself, so the click hits the middle of the line
    // whatever the font's height.
    const ui::Rect r = henji->ListBox1->ItemRect(i);
    driver().Click(*henji->ListBox1, ui::Point{r.left + 10, (r.top + r.bottom) / 2});
  }

  Recorder hooks_;
  ScopedTownHooks scoped_;
  std::unique_ptr<ui::TestDriver> driver_;
  // Stays empty except in the blink test; the other tests use the popups without a running timer.
  std::unique_ptr<TownWindows> windows_;
  // Not owned here: the destructor deletes the counter through the screen's list of forms.
  TCounter* counter_ = nullptr;
};

TEST_F(PopupsTest, ThreePagesTakeTwoClicksAndLeaveTheLastInTheTarget) {
  std::vector<std::string> seen;
  // Steps are queued before the popup is called, because ShowPagesAt returns only when the pages
  // are done; the steps run while it waits. The same pattern serves the other pager and reply
  // tests.
  driver().Then([&] {
    ASSERT_NE(nxttalk, nullptr);
    EXPECT_EQ(nxttalk->Left(), 300);
    EXPECT_EQ(nxttalk->Top(), 50);
    // The pager takes its width from the target, while its position is the point given.
    EXPECT_EQ(nxttalk->Width(), counter_->Memo1->Width());
    EXPECT_EQ(nxttalk->GetBorderStyle(), ui::BorderStyle::None);
    EXPECT_EQ(nxttalk->Panel1->Caption(), "▼");
    EXPECT_EQ(nxttalk->Panel1->Color(), ui::clTeal);
    // The first page already stands in the target while the pager waits for its first click.
    seen.push_back(counter_->Memo1->Text());
    driver().Click("Tnxttalk.Panel1");
  });
  driver().Then([&] {
    EXPECT_NE(nxttalk, nullptr);
    seen.push_back(counter_->Memo1->Text());
    driver().Click("Tnxttalk.Panel1");
  });
  // The empty string ends the pages, so the text after it is never shown. That leaves three pages:
  // the click on the second brings the third and closes the pager.
  Tfm_nxttalk().ShowPagesAt({300, 50}, {"いらっしゃい。", "今日は\r\nいい天気だね。", "またおいで。", "", "見えない"},
                            *counter_->Memo1);
  // Read after the return: with several pages the last one stays in the target and is not wiped.
  seen.push_back(counter_->Memo1->Text());
  // The window is destroyed only after pending work has run, so the checks for null have to wait
  // for this.
  driver().Settle();
  EXPECT_EQ(seen, (std::vector<std::string>{"いらっしゃい。", "今日は\r\nいい天気だね。", "またおいで。"}));
  EXPECT_EQ(nxttalk, nullptr);
  EXPECT_EQ(driver().FindForm("Tnxttalk"), nullptr);
}

TEST_F(PopupsTest, OnePageTakesOneClickThatEmptiesTheTarget) {
  driver().Then([&] {
    EXPECT_EQ(counter_->Panel1->Caption(), "ちょっと待って");
    driver().Click("Tnxttalk.Panel1");
  });
  // A single page behaves differently from several: the click that closes the pager also empties
  // the target. The target is a panel here, so the text is its caption.
  Tfm_nxttalk().ShowPagesOver({"ちょっと待って"}, *counter_->Panel1);
  driver().Settle();
  EXPECT_EQ(counter_->Panel1->Caption(), "");
  EXPECT_EQ(nxttalk, nullptr);
}

TEST_F(PopupsTest, PagesOverAndBesideTheTarget) {
  // The last row of pixels inside the panel, hence the height less 1, turned into screen
  // coordinates.
  const ui::Point bottomLeft = counter_->Panel1->ClientToScreen({0, counter_->Panel1->Height() - 1});
  driver().Then([&] {
    EXPECT_EQ(nxttalk->Left(), bottomLeft.x);
    EXPECT_EQ(nxttalk->Top(), bottomLeft.y);
    EXPECT_EQ(nxttalk->Width(), counter_->Panel1->Width());
    driver().Click("Tnxttalk.Panel1");
  });
  Tfm_nxttalk().ShowPagesOver({"上"}, *counter_->Panel1);
  driver().Then([&] {
    // Beside the target the pager has a width of its own, 60. It overlaps the panel's right edge
    // by 2 pixels, and its bottom edge lies 2 below the reference point.
    EXPECT_EQ(nxttalk->Width(), 60);
    EXPECT_EQ(nxttalk->Left(), bottomLeft.x + counter_->Panel1->Width() - 2);
    EXPECT_EQ(nxttalk->Top() + nxttalk->Height(), bottomLeft.y + 2);
    driver().Click("Tnxttalk.Panel1");
  });
  Tfm_nxttalk().ShowPagesBeside({"横"}, *counter_->Panel1);
}

TEST_F(PopupsTest, TheMarkersBlinkOnForASecondAndOffForHalf) {
  // Building the windows also starts the blink timer, as the next check requires.
  windows_ = std::make_unique<TownWindows>();
  ASSERT_TRUE(windows_->BlinkTimerOn());
  std::vector<std::string> pager, reply;
  driver().Then([&] {
    for (int i = 0; i < 4; ++i) {
      // Half a second of virtual time is one tick of the blink.
      driver().Advance(500);
      pager.push_back(nxttalk->Panel1->Caption());
    }
    driver().Click("Tnxttalk.Panel1");
  });
  windows_->Pages.ShowPagesBeside({"一"}, *counter_->Memo1);
  // The phase runs on from one window to the next. The pager's four ticks were phases 1, 2, 3 and
  // 1, so the reply list starts with 2, 3 and 1: on, off, on.
  driver().Then([&] {
    for (int i = 0; i < 3; ++i) {
      driver().Advance(500);
      reply.push_back(henji->Caption());
    }
    ClickLine(0);
  });
  windows_->Reply.Choose(0, {10, 10}, {"はい", "いいえ"}, true);
  EXPECT_EQ(pager, (std::vector<std::string>{"▼", "▼", "", "▼"}));
  EXPECT_EQ(reply, (std::vector<std::string>{"▼返答", "   返答", "▼返答"}));
  // The map only passes the request on; the timer itself belongs to the windows object.
  windows_->Map().EnableBlinkTimer(false);
  EXPECT_FALSE(windows_->BlinkTimerOn());
}

TEST_F(PopupsTest, TheReplyListShowsNoChoiceAndRefusesToCloseWithoutOne) {
  int chosen = -2;
  driver().Then([&] {
    ASSERT_NE(henji, nullptr);
    EXPECT_EQ(henji->Caption(), "   返答");
    EXPECT_EQ(henji->GetBorderStyle(), ui::BorderStyle::ToolWindow);
    EXPECT_FALSE(henji->HasSystemMenu());
    EXPECT_EQ(henji->ListBox1->ItemIndex(), -1);
    // The focus is put on the check box, not on the list, while no line is chosen yet.
    EXPECT_TRUE(henji->CheckBox1->Focused());
    EXPECT_EQ(henji->Left(), 120);
    EXPECT_EQ(henji->Top(), 80);
    // An attempt to close without a choice. The next step finds the window still visible, and only
    // the click on a line ends the question.
    henji->Close();
  });
  driver().Then([&] {
    ASSERT_NE(henji, nullptr);
    EXPECT_TRUE(henji->Visible());
    ClickLine(1);
  });
  chosen = Tfm_henji().Choose(0, {120, 80}, {"はい", "いいえ", ""}, true);
  // The answer is the index of the line counted from 0.
  EXPECT_EQ(chosen, 1);
  driver().Settle();
  EXPECT_EQ(henji, nullptr);
}

TEST_F(PopupsTest, TheReplyListsHeightFollowsItsLinesAndFont) {
  // Heights are given as a number of lines plus pixels, because the real line height is known only
  // once the list has its font.
  struct Case {
    std::vector<std::string> lines;
    bool large;
    int rows;       // line heights
    int extra;      // pixels more
    int fontSize;
  };
  // The same rule as in ReplyListHeight, now on the real window: up to five lines fit with 2
  // pixels over, three in the small font get 12 over, and six or seven shrink the list to exactly
  // four lines, the rest being scrolled.
  const std::vector<Case> cases = {
      {{"はい", "いいえ"}, true, 2, 2, 14},
      {{"a", "b", "c", "d", "e"}, true, 5, 2, 14},
      {{"a", "b", "c", "d", "e", "f"}, true, 4, 0, 14},
      {{"一", "二", "三"}, false, 3, 12, 11},
      {{"a", "b", "c", "d", "e", "f", "g"}, false, 4, 0, 11},
  };
  for (const Case& c : cases) {
    // The step holds the case by reference. That works because Choose waits inside the same round
    // of the loop until the step has clicked.
    driver().Then([&] {
      const int h = henji->ListBox1->ItemHeight();
      EXPECT_EQ(henji->ListBox1->Font().Size(), c.fontSize);
      EXPECT_TRUE(henji->ListBox1->Font().Bold());
      EXPECT_EQ(henji->ClientHeight(), c.rows * h + c.extra) << c.lines.size() << " lines";
      EXPECT_EQ(henji->ListBox1->Count(), static_cast<int>(c.lines.size()));
      // The pixels over do not make room for another line: three small lines with 12 more still
      // show three.
      EXPECT_EQ(henji->ListBox1->VisibleLines(), std::min<int>(c.rows, 5)) << c.lines.size() << " lines";
      ClickLine(0);
    });
    EXPECT_EQ(Tfm_henji().Choose(0, {0, 0}, c.lines, c.large), 0);
  }
}

TEST_F(PopupsTest, CaptionsByMode) {
  // Mode 401 sets no caption of its own, so the new window keeps the one it was made with.
  const std::vector<std::pair<int, std::string>> cases = {{0, "   返答"}, {120, "   プレゼント"}, {301, " "},
                                                          {311, "   返答"}, {401, "   返答"}};
  for (const auto& [mode, caption] : cases) {
    driver().Then([&] {
      EXPECT_EQ(henji->Caption(), caption) << mode;
      ClickLine(0);
    });
    Tfm_henji().ShowChoiceAt(static_cast<std::uint16_t>(mode), {0, 0}, {"はい", "いいえ"}, false);
  }
}

// The machine shop's part question, as a follow-up would ask it: a part chosen in mode 301
// turns the dialog into the installation question 311, whose answer closes it with a result.
class PartQuestion : public ReplyModeHandler {
 public:
  std::vector<std::string> log;
  // The return value decides about the window: true leaves it open for the next question, false
  // lets it close with the result that was set.
  bool FollowUp(ReplyDialog& d) override {
    // Written down before SetupList replaces the lines, while mode and text still belong to the
    // question just answered.
    log.push_back(std::to_string(d.Mode()) + ":" + d.ChosenText());
    if (d.Mode() == 301) {
      // Stored from 1, so the second line, index 1, becomes 2. The dialog carries the value over
      // to the next question.
      d.SetShopChoice(static_cast<std::uint8_t>(d.ChosenIndex() + 1));
      // Also changes the mode to 311, so the next answer takes the other path through this method.
      d.SetupList(311, true, {"はい", "いいえ"});
      return true;
    }
    d.SetResult(d.ChosenIndex() == 0 ? d.ShopChoice() * 10 : -1);
    return false;
  }
};

TEST_F(PopupsTest, AFollowUpTurnsTheOpenListIntoTheNextQuestion) {
  PartQuestion handler;
  // One range covers both questions, since the same handler must be found again when the mode has
  // become 311.
  ASSERT_TRUE(ReplyModes().Register(301, 311, handler));
  // Remembered to show that the second question appears in the same window and not in a new one.
  Thenji* first = nullptr;
  driver().Then([&] {
    first = henji;
    ClickLine(1);
  });
  driver().Then([&] {
    ASSERT_EQ(henji, first);
    EXPECT_EQ(henji->Mode(), 311);
    EXPECT_EQ(henji->ListBox1->Count(), 2);
    EXPECT_EQ(henji->ListBox1->ItemIndex(), -1);
    EXPECT_TRUE(henji->CheckBox1->Focused());
    ClickLine(0);
  });
  // ChooseResult gives back the value the handler set, where Choose gives the index of the line.
  const std::int32_t result = Tfm_henji().ChooseResult(301, {50, 50}, {"アーム", "フット", "ターボ"}, false);
  // The handler is a local object and the registry outlives it, so it has to be taken out before
  // the test ends.
  ReplyModes().Unregister(handler);
  EXPECT_EQ(handler.log, (std::vector<std::string>{"301:フット", "311:はい"}));
  // The second part was stored as 2, and the answer "はい" multiplies it by 10.
  EXPECT_EQ(result, 20);
}

TEST_F(PopupsTest, TheWifesPresentListGoesWhenThePlayerTurnsAway) {
  driver().Then([&] {
    ASSERT_NE(henji, nullptr);
    EXPECT_EQ(henji->Caption(), "   プレゼント");
    // Another window takes the focus.
    auto* other = new ui::Form(nullptr);
    // The new form is not deleted here; the fixture removes it with the other forms left on the
    // screen.
    other->SetBounds(600, 400, 100, 80);
    other->Show();
  });
  // Mode 200 is the one that closes by itself when the focus goes, and it then answers -1, as no
  // line was chosen.
  const int chosen = Tfm_henji().Choose(200, {40, 40}, {"ケーキ", "メロン"}, true);
  driver().Settle();
  EXPECT_EQ(chosen, -1);
  EXPECT_EQ(henji, nullptr);
}

TEST_F(PopupsTest, OtherModesStayWhenThePlayerTurnsAway) {
  driver().Then([&] {
    auto* other = new ui::Form(nullptr);
    other->Show();
  });
  // A second step, so that the loss of focus has been dealt with before the window is checked.
  driver().Then([&] {
    ASSERT_NE(henji, nullptr);
    EXPECT_TRUE(henji->Visible());
    ClickLine(0);
  });
  // Mode 120 has the present caption as well, but it waits for an answer; the closing depends on
  // the mode and not on the caption.
  EXPECT_EQ(Tfm_henji().Choose(120, {40, 40}, {"ケーキ", "メロン"}, true), 0);
}

TEST_F(PopupsTest, YesNoUnderAControlAndBesideAListLine) {
  driver().Then([&] {
    const ui::Point p = counter_->Panel1->ClientToScreen({0, counter_->Panel1->Height() - 1});
    EXPECT_EQ(henji->Left(), p.x);
    EXPECT_EQ(henji->Top(), p.y);
    // Under a control the list takes that control's width; beside a list line it keeps its own.
    EXPECT_EQ(henji->Width(), counter_->Panel1->Width());
    EXPECT_EQ(henji->ListBox1->Items()[0], "はい");
    ClickLine(0);
  });
  EXPECT_TRUE(Tfm_henji().AskYesNoUnder(*counter_->Panel1));

  counter_->List->SetItemIndex(2);
  // A list made only to read the width the form has before anything resizes it.
  const int designWidth = Thenji(nullptr).Width();
  driver().Then([&] {
    // The top of the chosen line: the list's top plus two font heights for index 2. With the list
    // at 200, the window's left edge lies 35 pixels inside the counter's client area, 200 less
    // 165.
    const ui::Point line = counter_->ClientToScreen(
        {counter_->List->Left(), counter_->List->Top() + 2 * counter_->List->Font().Height()});
    EXPECT_EQ(henji->Left(), line.x - 165);
    EXPECT_EQ(henji->Top(), line.y);
    EXPECT_EQ(henji->Width(), designWidth);
    // The second line is the "no", which turns into false.
    ClickLine(1);
  });
  EXPECT_FALSE(Tfm_henji().AskYesNo(*counter_->List));
}

TEST_F(PopupsTest, TheFarewellStaysOrLeaves) {
  TFM_map map;
  // Unlike the pager and the reply list, the farewell returns at once and is not modal, so the
  // test needs no queued steps. The counter is disabled instead, to keep the player from using it
  // meanwhile.
  map.ShowFarewell(*counter_, 4);
  driver().Settle();
  ASSERT_NE(goodbye, nullptr);
  EXPECT_EQ(counter_->Memo1->Text(), "じゃ、がんばって");
  EXPECT_FALSE(counter_->Enabled());
  EXPECT_TRUE(goodbye->Visible());
  EXPECT_FALSE(goodbye->Modal());
  EXPECT_EQ(goodbye->Caption(), "別れのあいさつ");
  EXPECT_EQ(goodbye->Button2->Caption(), "まだやる事があった");
  // The caption is drawn from a pair, so either one is right.
  EXPECT_TRUE(goodbye->Button1->Caption() == "さいなら" || goodbye->Button1->Caption() == "じゃまた");
  // The window sits 52 pixels above the counter's lower edge and is centred on its width.
  EXPECT_EQ(goodbye->Top(), counter_->Top() + counter_->Height() - goodbye->Height() - 52);
  EXPECT_EQ(goodbye->Left(), counter_->Left() + counter_->Width() / 2 - goodbye->Width() / 2);

  // Staying gives the counter back: enabled, still visible, and with the farewell line wiped from
  // its memo.
  driver().Click("Tgoodbye.Button2");
  driver().Settle();
  EXPECT_EQ(goodbye, nullptr);
  EXPECT_TRUE(counter_->Enabled());
  EXPECT_TRUE(counter_->Visible());
  EXPECT_EQ(counter_->Memo1->Text(), "");

  map.ShowFarewell(*counter_, 4);
  // Leaving hides the counter but enables it too; otherwise it would still be disabled at the next
  // visit.
  driver().Click("Tgoodbye.Button1");
  driver().Settle();
  EXPECT_EQ(goodbye, nullptr);
  EXPECT_FALSE(counter_->Visible());
  EXPECT_TRUE(counter_->Enabled());
}

TEST_F(PopupsTest, TheArenaRemindsOfTheEntryOnFridayUnderItsMemo) {
  // Weekday 5 at hour 20 with a party not entered: all three are needed for the arena's reminder.
  GameState.Weekday = 5;
  GameState.Hour = 20;
  hooks_.unentered = true;
  TFM_map map;
  map.ShowFarewell(*counter_, 5);
  driver().Settle();
  ASSERT_NE(goodbye, nullptr);
  EXPECT_EQ(counter_->Memo1->Text(), "今日は金曜だけど、\r\nエントリーは忘れてないか？");
  // The reminder is placed at the memo's lower left corner and not centred above the counter's
  // bottom like the usual farewell.
  const ui::Point p = counter_->Memo1->ClientToScreen({0, counter_->Memo1->Height() - 1});
  EXPECT_EQ(goodbye->Left(), p.x);
  EXPECT_EQ(goodbye->Top(), p.y);
  EXPECT_EQ(goodbye->Button2->Caption(), "忘れてた！");
  EXPECT_TRUE(goodbye->Button1->Caption() == "いーの" || goodbye->Button1->Caption() == "だいじょーぶ");
  // The stay button works as in the usual farewell, though its caption is different: the counter
  // remains open for the entry.
  driver().Click("Tgoodbye.Button2");
  driver().Settle();
  EXPECT_TRUE(counter_->Visible());
  EXPECT_TRUE(counter_->Enabled());
}

}  // namespace
}  // namespace town_test
