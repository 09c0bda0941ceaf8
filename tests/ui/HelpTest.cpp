// Help: the help file's format, the help window and its pages, and the help file the game
// delivers.
#include <QWidget>

#include <set>
#include <string>

#include "BoxesTestSupport.h"
#include "base/FileStore.h"
#include "base/ShiftJis.h"
#include "ui/Edit.h"
#include "ui/Help.h"
#include "support/TempDir.h"

namespace {

using boxes_test::DriverTest;
using testing_support::TempDir;

const std::filesystem::path kFixtures = std::filesystem::path(KORVAT_FIXTURES) / "help";

TEST(HelpBookTest, ReadsTopicsTextAndLinks) {
  // small.hlp: Shift-JIS with CRLF line endings.
  std::optional<ui::HelpBook> book = ui::ReadHelpFile(kFixtures / "small.hlp");
  ASSERT_TRUE(book.has_value());
  ASSERT_EQ(book->Topics().size(), 3u);  // the second [1] is left out

  const ui::HelpTopic* office = book->Find(1);
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(office->title, "事務所");
  // Escaped lines are text; blank lines are kept inside and dropped at the end.
  EXPECT_EQ(office->text, "事務所の説明。\n[2] この行は本文\n>6 これも本文\n\n２段落目の～行。");
  EXPECT_TRUE(office->links.empty());

  const ui::HelpTopic& contents = book->Contents();
  EXPECT_EQ(contents.context, 0);
  EXPECT_EQ(contents.title, "もくじ");
  EXPECT_EQ(contents.text, "テスト用の目次です。");
  // The link to 77 (no such topic) is left out; a link without a caption takes the title.
  ASSERT_EQ(contents.links.size(), 2u);
  EXPECT_EQ(contents.links[0].context, 1);
  EXPECT_EQ(contents.links[0].caption, "事務所");
  EXPECT_EQ(contents.links[1].context, 6);
  EXPECT_EQ(contents.links[1].caption, "工場の説明へ");

  const ui::HelpTopic* floor = book->Find(6);
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->text, "工場の説明。");
  ASSERT_EQ(floor->links.size(), 1u);
  EXPECT_EQ(floor->links[0].caption, "事務所");
}

TEST(HelpBookTest, WithoutTopicZeroTheContentsListEveryTopic) {
  ui::HelpBook book = ui::HelpBook::Parse("[6] 製本工場\n工場\n[1] 事務所\n事務所\n");
  const ui::HelpTopic& contents = book.Contents();
  ASSERT_EQ(contents.links.size(), 2u);
  EXPECT_EQ(contents.links[0].context, 6);
  EXPECT_EQ(contents.links[1].caption, "事務所");
  EXPECT_EQ(book.Find(0), nullptr);
}

// A help file of 200000 topics, each of them twice (a damaged file, its second copies left
// out): read in proportion to its size, where a search of every topic for each header and
// each link would run for many minutes.
TEST(HelpBookTest, AHugeHelpFileOfManyTopicsIsReadWhole) {
  constexpr int kTopics = 200000;
  // Written in Shift-JIS from its pieces: the digits are the same in both.
  const std::string title = base::sjis::Encode("題名"), body = base::sjis::Encode("本文"),
                    copied = base::sjis::Encode("の写し"), nowhere = base::sjis::Encode("無い話題へ");
  std::string sjis;
  sjis.reserve(static_cast<std::size_t>(kTopics) * 2 * 60);
  for (int copy = 0; copy < 2; ++copy)
    for (int k = 1; k <= kTopics; ++k) {
      const std::string n = std::to_string(k);
      sjis += "[" + n + "] " + title + n + (copy ? copied : "") + "\r\n" + body + n + "\r\n>" +
              std::to_string(k % kTopics + 1) + "\r\n>" + std::to_string(kTopics + k) + " " + nowhere + "\r\n";
    }
  TempDir dir;
  ASSERT_TRUE(base::WriteWhole(dir / "big.hlp", sjis.data(), sjis.size()));
  std::optional<ui::HelpBook> book = ui::ReadHelpFile(dir / "big.hlp");
  ASSERT_TRUE(book.has_value());
  ASSERT_EQ(book->Topics().size(), static_cast<std::size_t>(kTopics));
  const ui::HelpTopic* last = book->Find(kTopics);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->title, "題名" + std::to_string(kTopics));
  EXPECT_EQ(last->text, "本文" + std::to_string(kTopics));
  ASSERT_EQ(last->links.size(), 1u);  // the link to a topic the file lacks is left out
  EXPECT_EQ(last->links[0].context, 1);
  EXPECT_EQ(last->links[0].caption, "題名1");
  EXPECT_EQ(book->Find(kTopics + 1), nullptr);
  EXPECT_EQ(book->Contents().links.size(), static_cast<std::size_t>(kTopics));
}

TEST(HelpBookTest, MissingFileReadsAsNothing) {
  EXPECT_FALSE(ui::ReadHelpFile(kFixtures / "nothere.hlp").has_value());
}

// Every page the game opens is in the delivered help file, and every link leads somewhere.
TEST(DeliveredHelpTest, HasTheContentsAndEveryContextTheGameOpens) {
  std::optional<ui::HelpBook> book = ui::ReadHelpFile(std::filesystem::path(KORVAT_GAME_DIR) / "korvat.hlp");
  ASSERT_TRUE(book.has_value()) << "korvat.hlp is not beside the program";
  ASSERT_NE(book->Find(0), nullptr);
  for (int context : {1, 6, 21, 23, 35}) {
    const ui::HelpTopic* topic = book->Find(context);
    ASSERT_NE(topic, nullptr) << "context " << context;
    EXPECT_FALSE(topic->title.empty());
    EXPECT_GT(base::sjis::Width(topic->text), 200u) << "context " << context << " says too little";
  }
  std::set<int> fromContents;
  for (const ui::HelpLink& l : book->Contents().links) fromContents.insert(l.context);
  for (int context : {1, 6, 21, 23, 35}) EXPECT_TRUE(fromContents.count(context)) << "context " << context;
  EXPECT_NE(book->Find(6)->text.find("ＷＡＩＴ"), std::string::npos);
}

class HelpWindowTest : public DriverTest {
 protected:
  void SetUp() override {
    ui::SetHelpFolder(kFixtures);
    oldFile_ = ui::Application().HelpFile();
    ui::Application().SetHelpFile("SMALL.HLP");  // the file is small.hlp: case does not matter
  }
  void TearDown() override {
    ui::CloseHelp();
    ui::Application().SetHelpFile(oldFile_);
    ui::SetHelpFolder({});
    DriverTest::TearDown();
  }
  std::string MemoText() {
    auto* memo = dynamic_cast<ui::Memo*>(driver.Find("THelpForm.TextMemo"));
    return memo ? memo->Caption() : std::string("(no memo)");
  }

 private:
  std::string oldFile_;
};

TEST_F(HelpWindowTest, ContextShowsItsTopicFromTheFile) {
  ASSERT_TRUE(ui::ShowHelpContext(6));
  EXPECT_TRUE(driver.IsShown("THelpForm"));
  const ui::HelpView v = ui::CurrentHelp();
  EXPECT_TRUE(v.open);
  EXPECT_EQ(v.context, 6);
  EXPECT_EQ(v.title, "製本工場");
  EXPECT_EQ(driver.CaptionOf("THelpForm.TitleLabel"), "製本工場");
  EXPECT_EQ(MemoText(), "工場の説明。");
  EXPECT_TRUE(driver.IsShown("THelpForm.Link1"));
  EXPECT_NE(driver.CaptionOf("THelpForm.Link1").find("事務所"), std::string::npos);
}

struct CommandCase {
  const char* name;
  int command, data;
  int context;  // the page shown
};

class HelpCommandTest : public HelpWindowTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(HelpCommandTest, OpensThePage) {
  const CommandCase c = GetParam();
  ASSERT_TRUE(ui::HelpCommand(c.command, c.data));
  EXPECT_EQ(ui::CurrentHelp().context, c.context);
  EXPECT_EQ(ui::CurrentHelp().title, c.context == 0 ? "もくじ" : c.context == 1 ? "事務所" : "製本工場");
}

INSTANTIATE_TEST_SUITE_P(Commands, HelpCommandTest,
                         ::testing::Values(CommandCase{"ContentsFromTheTitle", ui::HELP_CONTENTS, 1, 0},
                                           CommandCase{"ContentsFromTheTrialHub", ui::HELP_CONTENTS, 0, 0},
                                           CommandCase{"ContextOfTheHub", ui::HELP_CONTEXT, 1, 1},
                                           CommandCase{"ContextOfTheFloor", ui::HELP_CONTEXT, 6, 6},
                                           CommandCase{"UnknownContextShowsTheContents", ui::HELP_CONTEXT, 21, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HelpWindowTest, LinksLeadToTheirTopicAndBackReturns) {
  ui::ShowHelpContents();
  EXPECT_FALSE(driver.IsEnabled("THelpForm.BackButton"));
  ASSERT_TRUE(driver.Click("THelpForm.Link6"));
  EXPECT_EQ(ui::CurrentHelp().context, 6);
  ASSERT_TRUE(driver.Click("THelpForm.Link1"));
  EXPECT_EQ(ui::CurrentHelp().context, 1);
  EXPECT_EQ(MemoText(), "事務所の説明。\r\n[2] この行は本文\r\n>6 これも本文\r\n\r\n２段落目の～行。");
  EXPECT_FALSE(driver.Exists("THelpForm.Link6"));  // topic 1 has no links
  ASSERT_TRUE(driver.Click("THelpForm.BackButton"));
  EXPECT_EQ(ui::CurrentHelp().context, 6);
  ASSERT_TRUE(driver.Click("THelpForm.BackButton"));
  EXPECT_EQ(ui::CurrentHelp().context, 0);
  EXPECT_FALSE(driver.IsEnabled("THelpForm.BackButton"));
  ASSERT_TRUE(driver.Click("THelpForm.目次"));
  EXPECT_EQ(ui::CurrentHelp().context, 0);
}

TEST_F(HelpWindowTest, QuitAndTheCloseButtonCloseTheWindow) {
  ui::ShowHelpContext(1);
  ASSERT_TRUE(ui::HelpCommand(ui::HELP_QUIT, 0));
  EXPECT_FALSE(ui::CurrentHelp().open);
  ui::ShowHelpContext(1);
  EXPECT_TRUE(ui::CurrentHelp().open);
  driver.Key("THelpForm", ui::VK_ESCAPE);
  EXPECT_FALSE(ui::CurrentHelp().open);
}

TEST_F(HelpWindowTest, MissingHelpFileIsReported) {
  ui::Application().SetHelpFile("nothere.hlp");
  driver.Answer(ui::mrOk);
  EXPECT_FALSE(ui::ShowHelpContents());
  ASSERT_NE(driver.LastBox(), nullptr);
  EXPECT_EQ(driver.LastBox()->text, "ヘルプファイル nothere.hlp が見つかりません");
  EXPECT_EQ(driver.LastBox()->type, ui::MsgType::Error);
  EXPECT_FALSE(ui::CurrentHelp().open);
}

// Help is asked for from modal screens (the battle, the preparation screen): the window must
// stand above them and take the player's input, also when it was open before the modal run.
TEST_F(HelpWindowTest, HelpOverAModalFormTakesInput) {
  ui::ShowHelpContents();
  boxes_test::NamedForm* battle = MakeForm("TBatlField", 478, 333);
  driver.Then([&] {
    ASSERT_TRUE(ui::ShowHelpContext(6));
    ui::Form* help = driver.FindForm("THelpForm");
    ASSERT_NE(help, nullptr);
    QWidget* helpFrame = ui::internal::FrameWidget(*help);
    QWidget* battleFrame = ui::internal::FrameWidget(*battle);
    const auto& order = helpFrame->parentWidget()->children();
    EXPECT_GT(order.indexOf(helpFrame), order.indexOf(battleFrame));  // drawn above
    EXPECT_TRUE(driver.Click("THelpForm.Link1"));
    EXPECT_EQ(ui::CurrentHelp().context, 1);
    EXPECT_TRUE(driver.RenderScreen(Picture("help-over-modal.png")));
    driver.Click("THelpForm.CloseButton");
    battle->SetModalResult(ui::mrOk);
  });
  EXPECT_EQ(battle->ShowModal(), ui::mrOk);
  EXPECT_FALSE(ui::CurrentHelp().open);
}

// Open from the hub, help gives way to a modal screen opened afterwards.
TEST_F(HelpWindowTest, ModalFormOpenedLaterStandsAboveTheHelp) {
  ui::ShowHelpContext(1);
  boxes_test::NamedForm* prep = MakeForm("TbtlJbForm", 418, 281);
  driver.Then([&] {
    QWidget* helpFrame = ui::internal::FrameWidget(*driver.FindForm("THelpForm"));
    QWidget* prepFrame = ui::internal::FrameWidget(*prep);
    const auto& order = helpFrame->parentWidget()->children();
    EXPECT_LT(order.indexOf(helpFrame), order.indexOf(prepFrame));
    prep->SetModalResult(ui::mrOk);
  });
  EXPECT_EQ(prep->ShowModal(), ui::mrOk);
}

TEST_F(HelpWindowTest, WindowAsDrawn) {
  ui::SetHelpFolder(KORVAT_GAME_DIR);
  ui::Application().SetHelpFile("korvat.hlp");
  ASSERT_TRUE(ui::ShowHelpContext(6));
  EXPECT_TRUE(driver.RenderForm("THelpForm", Picture("help-floor.png")));
  ASSERT_TRUE(ui::ShowHelpContents());
  EXPECT_TRUE(driver.RenderForm("THelpForm", Picture("help-contents.png")));
  const QImage picture = ReadPicture(Picture("help-contents.png"));
  ui::Form* help = driver.FindForm("THelpForm");
  EXPECT_EQ(picture.width(), help->Width());
  EXPECT_EQ(picture.height(), help->Height());
}

}  // namespace
