// Message boxes: answers from the script, the log, placement, keys, and the box as drawn.
#include <QColor>
#include <QImage>

#include <string>

#include "BoxesTestSupport.h"
#include "ui/platform/Dialogs.h"
#include "ui/MessageForm.h"
#include "ui/Screen.h"

namespace {

using boxes_test::DriverTest;
using ui::MsgButtons;
using ui::MsgType;

// Opens message boxes under a test driver and checks their result, the driver's log, their place
// and their picture. MessageDlg returns once the box is gone, so the reaction is queued before the
// call: Answer queues a result, Then queues code that runs while the box is up and can measure,
// draw or press keys. Afterwards the tests read the log through Boxes and LastBox, and Failures
// for boxes that did not go by the script. Tests that provoke a failure on purpose clear it at
// their end.
class DialogsTest : public DriverTest {};

TEST_F(DialogsTest, QueuedAnswerIsTheResultAndTheBoxIsLogged) {
  driver.Answer(ui::mrYes);
  const std::string text = "＜新しい名前＞   本田綴朗\n\nこの名前は一度セーブしてからロードすると有効になります";
  EXPECT_EQ(ui::MessageDlg(text, MsgType::Confirmation, MsgButtons::YesNo, 1), ui::mrYes);

  // The size is asserted first, as the next line takes element 0 and an empty log would have none.
  ASSERT_EQ(driver.Boxes().size(), 1u);
  const ui::BoxRecord& box = driver.Boxes()[0];
  EXPECT_EQ(box.type, MsgType::Confirmation);
  EXPECT_EQ(box.buttons, MsgButtons::YesNo);
  EXPECT_EQ(box.text, text);
  EXPECT_EQ(box.helpContext, 1);
  // MessageDlg takes no position, so the record holds none; the calls of MessageDlgPos further
  // down fill it.
  EXPECT_FALSE(box.at.has_value());
  EXPECT_EQ(box.result, ui::mrYes);
  EXPECT_TRUE(box.answered);
  // The box has used up its answer, so nothing is left over that a later box could take by
  // mistake.
  EXPECT_EQ(driver.Queued(), 0u);
}

// One row of the table below. The name becomes part of the test's name, so it must be unique in
// its table and made of letters and digits.
struct AnswerCase {
  const char* name;
  MsgButtons buttons;
  int answer;
};

class BoxAnswerTest : public DriverTest, public ::testing::WithParamInterface<AnswerCase> {};

// The answer presses the box's own button: every button of every kind of box answers.
TEST_P(BoxAnswerTest, EachButtonGivesItsAnswer) {
  const AnswerCase c = GetParam();
  driver.Answer(c.answer);
  EXPECT_EQ(ui::MessageDlg("どれにしますか？", MsgType::Confirmation, c.buttons), c.answer);
  // Asserted and not just expected, because the next line follows the pointer.
  ASSERT_NE(driver.LastBox(), nullptr);
  EXPECT_TRUE(driver.LastBox()->answered);
}

INSTANTIATE_TEST_SUITE_P(Buttons, BoxAnswerTest,
                         ::testing::Values(AnswerCase{"OkOk", MsgButtons::Ok, ui::mrOk},
                                           AnswerCase{"YesNoNo", MsgButtons::YesNo, ui::mrNo},
                                           AnswerCase{"OkCancelCancel", MsgButtons::OkCancel, ui::mrCancel},
                                           AnswerCase{"YesNoCancelNo", MsgButtons::YesNoCancel, ui::mrNo},
                                           AnswerCase{"YesNoCancelCancel", MsgButtons::YesNoCancel, ui::mrCancel},
                                           AnswerCase{"YesOnlyYes", MsgButtons::Yes, ui::mrYes}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnexpectedCase {
  const char* name;
  MsgButtons buttons;
  // For Ok and Yes this is the sole button, for YesNo it is No, and for OkCancel it is Cancel.
  int result;  // the box's cancel answer
};

class UnexpectedBoxTest : public DriverTest, public ::testing::WithParamInterface<UnexpectedCase> {};

TEST_P(UnexpectedBoxTest, IsAFailureWithItsTextAndTakesTheCancelAnswer) {
  const UnexpectedCase c = GetParam();
  // Nothing was queued, so the driver reports the box and closes it with its cancel answer. The
  // result alone does not tell this from a scripted answer; the answered flag does.
  EXPECT_EQ(ui::MessageDlg("お金が足りません。", MsgType::Information, c.buttons), c.result);
  ASSERT_EQ(driver.Failures().size(), 1u);
  EXPECT_NE(driver.Failures()[0].find("unexpected box"), std::string::npos) << driver.Failures()[0];
  EXPECT_NE(driver.Failures()[0].find("\"お金が足りません。\""), std::string::npos) << driver.Failures()[0];
  EXPECT_FALSE(driver.LastBox()->answered);
  EXPECT_EQ(driver.LastBox()->result, c.result);
  // The box must not stay behind as the modal form after the call has returned.
  EXPECT_EQ(ui::internal::CurrentModalForm(), nullptr);
  driver.ClearFailures();
}

INSTANTIATE_TEST_SUITE_P(Buttons, UnexpectedBoxTest,
                         ::testing::Values(UnexpectedCase{"Ok", MsgButtons::Ok, ui::mrOk},
                                           UnexpectedCase{"YesNo", MsgButtons::YesNo, ui::mrNo},
                                           UnexpectedCase{"OkCancel", MsgButtons::OkCancel, ui::mrCancel},
                                           UnexpectedCase{"Yes", MsgButtons::Yes, ui::mrYes}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogsTest, AnswerTheBoxDoesNotHaveIsAFailure) {
  // A YesNo box has no such button. The call still returns, with No as the cancel answer, and the
  // failure names both the wanted answer and the box's text.
  driver.Answer(ui::mrCancel);
  EXPECT_EQ(ui::MessageDlg("ロードしますか？", MsgType::Confirmation, MsgButtons::YesNo), ui::mrNo);
  ASSERT_EQ(driver.Failures().size(), 1u);
  EXPECT_NE(driver.Failures()[0].find("mrCancel"), std::string::npos) << driver.Failures()[0];
  EXPECT_NE(driver.Failures()[0].find("ロードしますか？"), std::string::npos) << driver.Failures()[0];
  driver.ClearFailures();
}

TEST_F(DialogsTest, MessageDlgPosPutsTheBoxTopLeftThere) {
  driver.Answer(ui::mrYes);
  EXPECT_EQ(ui::MessageDlgPos("上書きしますか。？", MsgType::Confirmation, MsgButtons::YesNo, 0, 150, 95), ui::mrYes);
  const ui::BoxRecord& box = *driver.LastBox();
  ASSERT_TRUE(box.at.has_value());
  // at holds the place that was asked for and bounds the place the box really had, so both are
  // compared.
  EXPECT_EQ(*box.at, (ui::Point{150, 95}));
  EXPECT_EQ(box.bounds.left, 150);
  EXPECT_EQ(box.bounds.top, 95);
}

// A place asked for off the screen is kept; the player answers such a box with the keyboard.
TEST_F(DialogsTest, BoxOffTheScreenStaysThereAndIsAnsweredByKeyboard) {
  driver.Answer(ui::mrNo);
  // The point lies far right and above the screen. Since bounds is checked, moving the box back
  // into view would fail this test.
  EXPECT_EQ(ui::MessageDlgPos("上書きしますか。？", MsgType::Confirmation, MsgButtons::YesNo, 0, 2000, -300), ui::mrNo);
  EXPECT_EQ(driver.LastBox()->bounds.left, 2000);
  EXPECT_EQ(driver.LastBox()->bounds.top, -300);
  EXPECT_TRUE(driver.LastBox()->answered);
}

TEST_F(DialogsTest, BoxWithoutPlaceIsCentredOnTheScreen) {
  driver.Answer(ui::mrOk);
  ui::MessageDlg("まだ注文を取っていません。  ", MsgType::Information, MsgButtons::Ok);
  const ui::Rect b = driver.LastBox()->bounds;
  // Whole-number division rounds an odd remainder down: a box 301 wide on a screen 800 wide starts
  // at 249.
  EXPECT_EQ(b.left, (ui::Screen().Width() - b.Width()) / 2);
  EXPECT_EQ(b.top, (ui::Screen().Height() - b.Height()) / 2);
}

TEST_F(DialogsTest, CaptionIsTheApplicationTitleUnlessTheRequestHasOne) {
  // The application object outlives this test, so its title is kept and put back. That happens
  // before the ASSERT below, which would leave the test early and skip the restoring.
  const std::string title = ui::Application().Title();
  ui::Application().SetTitle("コルバト");
  driver.Answer(ui::mrOk);
  ui::ShowMessage("休日二度寝選択エラー");
  driver.Answer(ui::mrOk);
  // The last field is the caption, which wins over the application title; the 0 and the empty
  // position before it are the help context and the place.
  ui::ShowMessageBox({"ファイル読込みエラー", MsgType::Error, MsgButtons::Ok, 0, std::nullopt, "データ"});
  ui::Application().SetTitle(title);
  ASSERT_EQ(driver.Boxes().size(), 2u);
  EXPECT_EQ(driver.Boxes()[0].caption, "コルバト");
  EXPECT_EQ(driver.Boxes()[0].type, MsgType::Plain);
  EXPECT_EQ(driver.Boxes()[1].caption, "データ");
}

// Like AnswerCase, but with the key to press and the result that key must give.
struct KeyCase {
  const char* name;
  MsgButtons buttons;
  std::uint16_t key;
  int result;
};

class BoxKeyTest : public DriverTest, public ::testing::WithParamInterface<KeyCase> {};

// Enter presses the default (first) button, Escape the cancel one ("キャンセル", else "いいえ",
// else the only button).
TEST_P(BoxKeyTest, KeyAnswersTheBox) {
  const KeyCase c = GetParam();
  // The key can be sent only while the box is open, so it is queued. Capturing by reference works
  // because the code runs inside the MessageDlg call below, while c still exists.
  driver.Then([&] { driver.Key("TMessageForm", c.key); });
  EXPECT_EQ(ui::MessageDlg("作業は進みませんがよろしいですか。？", MsgType::Confirmation, c.buttons), c.result);
}

INSTANTIATE_TEST_SUITE_P(Keys, BoxKeyTest,
                         ::testing::Values(KeyCase{"EnterYesNo", MsgButtons::YesNo, ui::VK_RETURN, ui::mrYes},
                                           KeyCase{"EscapeYesNo", MsgButtons::YesNo, ui::VK_ESCAPE, ui::mrNo},
                                           KeyCase{"EnterOkCancel", MsgButtons::OkCancel, ui::VK_RETURN, ui::mrOk},
                                           KeyCase{"EscapeOkCancel", MsgButtons::OkCancel, ui::VK_ESCAPE, ui::mrCancel},
                                           KeyCase{"EscapeYesNoCancel", MsgButtons::YesNoCancel, ui::VK_ESCAPE,
                                                   ui::mrCancel},
                                           KeyCase{"EscapeOk", MsgButtons::Ok, ui::VK_ESCAPE, ui::mrOk}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DialogsTest, ClosingTheBoxGivesItsCancelAnswer) {
  // Closing the form presses no button, yet the caller must get a definite answer: No for a YesNo
  // box.
  driver.Then([&] { driver.FindForm("TMessageForm")->Close(); });
  EXPECT_EQ(ui::MessageDlg("ゲームを終了しますか。？", MsgType::Confirmation, MsgButtons::YesNo), ui::mrNo);
}

TEST_F(DialogsTest, BoxFitsItsText) {
  // Filled by the queued code while each box is open, since the form is to be measured before the
  // click on OK ends it.
  ui::Rect oneLine, threeLines, wide;
  driver.Then([&] {
    oneLine = driver.FindForm("TMessageForm")->BoundsRect();
    driver.Click("TMessageForm.OK");
  });
  ui::MessageDlg("短い", MsgType::Information, MsgButtons::Ok);
  driver.Then([&] {
    threeLines = driver.FindForm("TMessageForm")->BoundsRect();
    driver.Click("TMessageForm.OK");
  });
  ui::MessageDlg("短い\n短い\n短い", MsgType::Information, MsgButtons::Ok);
  driver.Then([&] {
    wide = driver.FindForm("TMessageForm")->BoundsRect();
    driver.Click("TMessageForm.OK");
  });
  ui::MessageDlg("ファイル読込エラーのため、コルバトを終了します。ファイル読込エラーのため、コルバトを終了します。",
                 MsgType::Error, MsgButtons::Ok);
  EXPECT_GT(threeLines.Height(), oneLine.Height());
  // The three lines hold the same text as the single one, so just the height may grow. The width
  // follows the longest line.
  EXPECT_EQ(threeLines.Width(), oneLine.Width());
  // The long text must widen the box by more than 200 pixels and still leave it narrower than the
  // screen.
  EXPECT_GT(wide.Width(), oneLine.Width() + 200);
  EXPECT_LT(wide.Width(), ui::Screen().Width());
}

// Without a script nobody could answer on the virtual clock: the box must not wait for ever.
TEST(DialogsWithoutDriver, OnTheVirtualClockTheBoxTakesItsCancelAnswer) {
  ui::internal::ResetForTests();
  // A driver left over from elsewhere would deal with the box itself and hide the behaviour tested
  // here. This is a plain TEST, so no fixture makes one.
  ASSERT_EQ(ui::TestDriver::Current(), nullptr);
  EXPECT_EQ(ui::MessageDlg("猫は帰ろうとしません\n飼うことにしますか？", MsgType::Confirmation, MsgButtons::YesNo), ui::mrNo);
}

// Where the client area starts in a picture of the whole form (frame and caption above it).
QPoint ClientOrigin(const ui::Form& form) {
  // Counts on equal borders left, right and below. A form of 306 by 150 with a client area of 300
  // by 120 gives the point 3, 27.
  const int border = (form.Width() - form.ClientWidth()) / 2;
  return QPoint(border, form.Height() - form.ClientHeight() - border);
}

// The colour at the lower left of the icon's middle, clear of the sign drawn on it.
QColor IconColour(const QImage& box, const ui::Form& form) {
  const auto* icon = dynamic_cast<const ui::Control*>(form.FindComponent("Image"));
  // Without an icon an invalid colour is returned. Its channels read as 0, which misses each
  // expected colour in the table by more than 70 in at least one channel.
  if (!icon) return {};
  const QPoint o = ClientOrigin(form);
  return box.pixelColor(o.x() + icon->Left() + 9, o.y() + icon->Top() + 24);
}

struct PictureCase {
  // Also part of the picture's file name, so a repeated name would overwrite another case's
  // picture.
  const char* name;
  MsgType type;
  MsgButtons buttons;
  const char* text;
  QColor expected;  // roughly, at the lower left of the icon's middle
};

class BoxPictureTest : public DriverTest, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(BoxPictureTest, IconTextAndButtonsAreDrawn) {
  const PictureCase c = GetParam();
  const std::filesystem::path png = Picture(std::string("box-") + c.name + ".png");
  // Declared outside the queued code so that the colour outlives the box and can be compared after
  // MessageDlg returns.
  QColor icon;
  driver.Then([&] {
    // An ASSERT in here leaves the queued code and not the test body around it.
    ASSERT_TRUE(driver.RenderForm("TMessageForm", png));
    const QImage picture = ReadPicture(png);
    ui::Form* form = driver.FindForm("TMessageForm");
    EXPECT_EQ(picture.width(), form->Width());
    EXPECT_EQ(picture.height(), form->Height());
    icon = IconColour(picture, *form);
    // The text's area holds dark pixels of the characters.
    const auto* text = dynamic_cast<ui::Control*>(form->FindComponent("Message"));
    const QPoint o = ClientOrigin(*form);
    int dark = 0;
    for (int y = 0; y < text->Height(); ++y)
      for (int x = 0; x < text->Width(); ++x)
        if (picture.pixelColor(o.x() + text->Left() + x, o.y() + text->Top() + y).lightness() < 100) ++dark;
    EXPECT_GT(dark, 40);
    // Escape ends the box whatever buttons the case has, so one line serves all the cases; the
    // result of the call is not used.
    driver.Key("TMessageForm", ui::VK_ESCAPE);
  });
  ui::MessageDlg(c.text, c.type, c.buttons);
  // The margin allows for shading but keeps the kinds apart: a warning needs red of at least 175,
  // which the blue icons, expected near 40, do not reach, and green of at least 130, which rules
  // out the error red.
  EXPECT_NEAR(icon.red(), c.expected.red(), 70);
  EXPECT_NEAR(icon.green(), c.expected.green(), 70);
  EXPECT_NEAR(icon.blue(), c.expected.blue(), 70);
}

INSTANTIATE_TEST_SUITE_P(
    Types, BoxPictureTest,
    ::testing::Values(PictureCase{"Information", MsgType::Information, MsgButtons::Ok,
                                  "＜新しい名前＞   本田綴朗\n\nこの名前は一度セーブしてからロードすると有効になります",
                                  QColor(40, 80, 200)},
                      PictureCase{"Confirmation", MsgType::Confirmation, MsgButtons::YesNo,
                                  "ロボット数が６体を越えますがよろしいですか？", QColor(40, 80, 200)},
                      PictureCase{"Warning", MsgType::Warning, MsgButtons::OkCancel, "トーナメント出場権がなくなってしまいますが、よろしいですか？",
                                  QColor(245, 200, 20)},
                      PictureCase{"Error", MsgType::Error, MsgButtons::Ok, "ファイル vj_data のバージョンが違います",
                                  QColor(200, 30, 30)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
