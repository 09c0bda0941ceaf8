// The prologue (its text, its window, its scroll and its end) and the version box.
#include "core/forms/Prologue.h"

#include <gtest/gtest.h>

#include <string>

#include "core/forms/FormsTest.h"
#include "core/forms/AboutBox.h"
#include "ui/picture/Bitmap.h"
#include "ui/Button.h"
#include "ui/picture/Canvas.h"
#include "ui/Clock.h"
#include "ui/Edit.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Timer.h"

namespace core_test {
namespace {

// Characters of a UTF-8 text.
int Characters(const std::string& s) {
  int n = 0;
  // Bytes from 0x80 to 0xBF continue a character and are skipped, so each character counts once,
  // at its first byte. The full-width "Ａ" is the three bytes EF BC A1 and adds 1.
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) ++n;
  return n;
}

using PrologueTest = FormsTest;

TEST_F(PrologueTest, TheTextIsADateLineAndTwoParagraphsWithTheirEmptyLines) {
  const auto& lines = PrologueLines();
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_STREQ(lines[0], "西暦２０ＸＸ年");
  for (int empty : {1, 9, 20}) EXPECT_STREQ(lines[static_cast<std::size_t>(empty)], "") << empty;
  std::string second;
  for (int i = 2; i <= 19; ++i) {
    if (i == 9) continue;
    const std::string line = lines[static_cast<std::size_t>(i)];
    SCOPED_TRACE(line);
    EXPECT_FALSE(line.empty());
    // The limit is in characters, not bytes, and includes the two spaces that open a paragraph.
    EXPECT_LE(Characters(line), 17);
    const bool opensParagraph = i == 2 || i == 10;
    EXPECT_EQ(line.rfind("  ", 0) == 0, opensParagraph);
    if (!opensParagraph) {
      EXPECT_NE(line[0], ' ');
    }
    // The second paragraph is joined without separators, so a phrase broken across two lines is
    // still found below.
    if (i >= 10) second += line;
  }
  EXPECT_NE(second.find("「超百科事典」"), std::string::npos);
  EXPECT_NE(second.find("コルバト"), std::string::npos);
}

TEST_F(PrologueTest, ScrollsOnePixelEvery60msAndClosesItselfWhenTheLastLineHasLeft) {
  CreateTitle()->Show();
  std::uint32_t start = 0;
  int moves = 0;
  // Queued now and run later, while the click on Panel1 is held up by the modal prologue. The
  // start time and the number of moves live outside because they are needed after that click
  // returns.
  driver().Then([&] {
    auto* prologue = dynamic_cast<Tprorog*>(driver().FindForm("Tprorog"));
    ASSERT_NE(prologue, nullptr);
    EXPECT_TRUE(driver().IsModal("Tprorog"));
    EXPECT_EQ(prologue->Caption(), "プロローグ");
    EXPECT_EQ(prologue->ClientWidth(), 280);
    EXPECT_EQ(prologue->ClientHeight(), 171);
    EXPECT_EQ(prologue->GetFormStyle(), ui::FormStyle::StayOnTop);
    EXPECT_EQ(prologue->Color(), ui::clBlack);
    EXPECT_EQ(prologue->Left(), 512 - prologue->Width() / 2);
    EXPECT_EQ(prologue->Top(), 384 - prologue->Height() / 2);
    ui::Memo& memo = *prologue->Memo1;
    EXPECT_EQ(memo.Width(), 249);
    EXPECT_TRUE(memo.ReadOnly());
    EXPECT_EQ(memo.Font().Color(), ui::clLime);
    EXPECT_TRUE(memo.Font().Bold());
    EXPECT_EQ(memo.Font().Height(), 16);
    ASSERT_EQ(memo.Lines().Count(), 21);
    EXPECT_EQ(memo.TopLine(), 0);
    for (int i = 0; i < 21; ++i) EXPECT_EQ(memo.Lines()[i], PrologueLines()[static_cast<std::size_t>(i)]);
    // The memo holds every line, and every line fits its width, in its own font.
    ui::Bitmap scratch(8, 8);
    // The text is measured on a separate canvas given the memo's own font; with another font the
    // widths would say nothing about the fit.
    scratch.Canvas().Font().Assign(memo.Font());
    for (const char* line : PrologueLines()) EXPECT_LE(scratch.Canvas().TextWidth(line), memo.Width()) << line;
    EXPECT_GE(memo.Height(), 325);
    EXPECT_GE(memo.Height(), 1 + 21 * scratch.Canvas().TextHeight("Ａ"));
    // One move per pixel from 177 down to -(height) - 3. A memo 325 high would need 177 + 325 + 3
    // = 505 moves.
    moves = 177 + memo.Height() + 3;

    start = ui::TickCount();
    EXPECT_EQ(memo.Top(), 177);
    // 59 ms is one short of the first tick, so nothing has moved; the next millisecond brings the
    // first move.
    driver().Advance(59);
    EXPECT_EQ(memo.Top(), 177);
    driver().Advance(1);
    EXPECT_EQ(memo.Top(), 176);
    driver().Advance(600);
    EXPECT_EQ(memo.Top(), 166);
    // 59 + 1 + 600 = 660 ms have passed, so this brings the total to 140 ticks, with the top at
    // 177 - 140 = 37 and the text in view for the picture.
    driver().Advance(60 * 140 - 660);
    Shot("prologue.png");
    // The moves take the top down to -(memo height) - 3; the next tick closes the form.
    driver().Advance(60 * (moves - 140));
    EXPECT_EQ(memo.Top(), -memo.Height() - 3);
    EXPECT_TRUE(driver().IsModal("Tprorog"));
  });
  // The last tick is kept for a second step because it closes the form, and the first step still
  // uses the memo after its last advance.
  driver().Then([&] { driver().Advance(60); });
  driver().Click("Topen.Panel1");
  // One tick for each move and one more for the close: 505 moves would take 506 × 60 = 30360 ms.
  EXPECT_EQ(ui::TickCount() - start, 60u * static_cast<unsigned>(moves + 1));
  EXPECT_EQ(driver().FindForm("Tprorog"), nullptr);  // freed by the title
  EXPECT_TRUE(Open->Enabled());
}

TEST_F(PrologueTest, ThePlayerMayCloseThePrologueEarlier) {
  CreateTitle()->Show();
  driver().Then([&] {
    // Ten ticks in, the scroll is still running, so the close comes while the timer is active.
    driver().Advance(600);
    driver().FindForm("Tprorog")->Close();
  });
  driver().Click("Topen.Panel1");
  EXPECT_EQ(driver().FindForm("Tprorog"), nullptr);
  EXPECT_FALSE(ui::Clock::HasPending());  // its timer went with it
}

TEST_F(PrologueTest, TheVersionBoxShowsTheProgramAndItsVersionUntilOK) {
  CreateTitle()->Show();
  driver().Then([&] {
    auto* about = dynamic_cast<TAboutBox*>(driver().FindForm("TAboutBox"));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(driver().IsModal("TAboutBox"));
    EXPECT_EQ(about->Caption(), "ﾊﾞｰｼﾞｮﾝ情報");
    EXPECT_EQ(about->Left(), 512 - about->Width() / 2);
    EXPECT_EQ(about->Top(), 384 - about->Height() / 2);
    EXPECT_EQ(driver().CaptionOf("TAboutBox.Comments"), "近未来製本作業シミュレーション");
    EXPECT_EQ(driver().CaptionOf("TAboutBox.ProductName"), "コルバト");
    EXPECT_EQ(driver().CaptionOf("TAboutBox.Version"), "バージョン  ５．1１a");
    EXPECT_TRUE(about->ProductName->Font().Bold());
    EXPECT_GT(about->ProductName->Font().Height(), about->Version->Font().Height());
    EXPECT_FALSE(about->ProgramIcon->Picture().Empty());
    EXPECT_EQ(driver().CaptionOf("TAboutBox.OKButton"), "OK");
    Shot("version-box.png");
    // The box is modal, so ChooseMenu below returns only once this click has ended it.
    driver().Click("TAboutBox.OKButton");
  });
  driver().ChooseMenu("Topen.N3");
  EXPECT_EQ(driver().FindForm("TAboutBox"), nullptr);
  EXPECT_TRUE(driver().Boxes().empty());
}

}  // namespace
}  // namespace core_test
