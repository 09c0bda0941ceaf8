// The clear-condition popup: its notice and explanation for each set of conditions, the
// explanation shown on request, and its place in the floor's opening on a trial stage.
#include "factory/forms/TrialConditions.h"

#include <gtest/gtest.h>

#include "core/forms/FormsTest.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Panel.h"

namespace {

// Runs the popup through the three sets of conditions that can open it, first on its short notice
// and then, after Button2, on the long explanation in the same window. Button1 closes it and
// reports through OnDone. The row count behind the explanation's size is a plain function and is
// tested without a window.
class TrialConditionsTest : public core_test::FormsTest {};

TEST_F(TrialConditionsTest, EachSetOfConditionsHasItsNoticeAndExplanation) {
  const std::string noTouch =
      "【ノータッチクリア】\r\n\r\n作業開始時以外、ロボットと製本機を操作せずにクリアしてください。"
      "オペレーターがいる場合は統合プログラムでの操作のみ可能です。";
  const std::string cat =
      "【タマの横断】\r\n\r\n猫のタマを呼んで、工場内を右から左に横断させてあげてください。"
      "タマは近くでロボットが動いていると、驚いて逃げてしまいます。"
      "タマを呼ぶには「 操作 」メニューの「 タマを呼ぶ 」をクリックして下さい。";
  struct Case {
    bool noTouch, cat;
    std::string notice, explanation;
    int height, memoTop;
    ui::ScrollStyle scroll;
  };
  const Case cases[] = {
      {true, true, "このステージは\r\nノータッチクリアと\r\nタマの横断が必要です",
       noTouch + "\r\n\r\n\r\n" + cat, 126, 4, ui::ScrollStyle::Vertical},
      {true, false, "このステージは\r\nノータッチクリアが必要です", noTouch, 118, 10, ui::ScrollStyle::None},
      {false, true, "このステージは\r\nタマの横断が必要です", cat, 118, 10, ui::ScrollStyle::None},
  };
  // One popup serves all the cases, so from the second round on ShowConditions also has to undo
  // the explanation's layout left by the round before: notice and Button2 back, Button1 at 40
  // again.
  Ttrhowto popup;
  EXPECT_EQ(popup.Caption(), "クリア条件");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notice);
    popup.ShowConditions(c.noTouch, c.cat);
    EXPECT_TRUE(popup.Visible());
    EXPECT_TRUE(popup.Memo1->Visible());
    EXPECT_FALSE(popup.Memo2->Visible());
    EXPECT_TRUE(popup.Button2->Visible());
    EXPECT_EQ(popup.Memo1->Caption(), c.notice);
    // The notice for both conditions has three lines instead of two, so it starts higher, at 4
    // rather than 10, in a window 8 pixels taller.
    EXPECT_EQ(popup.Memo1->Top(), c.memoTop);
    EXPECT_EQ(popup.Memo2->Caption(), c.explanation);
    EXPECT_EQ(popup.Memo2->ScrollBars(), c.scroll);
    EXPECT_EQ(popup.Height(), c.height);
    EXPECT_EQ(popup.Button1->Left(), 40);
    EXPECT_EQ(popup.Button1->Caption(), "ＯＫ");
    EXPECT_EQ(popup.Button2->Caption(), "説明を見る");

    driver().Click(*popup.Button2);
    EXPECT_FALSE(popup.Memo1->Visible());
    EXPECT_FALSE(popup.Button2->Visible());
    EXPECT_TRUE(popup.Memo2->Visible());
    // Height minus ClientHeight is the window's frame; it is added to the memo's bottom edge, the
    // button panel and a gap of 8.
    EXPECT_EQ(popup.Height(), popup.Memo2->Top() + popup.Memo2->Height() + popup.Panel1->Height() +
                                  (popup.Height() - popup.ClientHeight()) + 8);
    EXPECT_EQ(popup.Button1->Left(), popup.Width() / 2 - popup.Button1->Width() / 2);
  }
}

TEST_F(TrialConditionsTest, OkClosesThePopupAndHandsBack) {
  Ttrhowto popup;
  int done = 0;
  popup.OnDone = [&] { ++done; };
  popup.ShowConditions(false, true);
  driver().Click(*popup.Button1);
  EXPECT_FALSE(popup.Visible());
  EXPECT_EQ(done, 1);
}

TEST_F(TrialConditionsTest, AnExplanationIsSizedByTheRowsItWrapsTo) {
  // Empty text still takes one row, and the blank line between a and b counts as a row.
  EXPECT_EQ(trial::WrappedRows("", 215, 12), 1);
  EXPECT_EQ(trial::WrappedRows("a\r\n\r\nb", 215, 12), 3);
  // 207 pixels hold 34 bytes of a 12-pixel font: 35 bytes take two rows.
  EXPECT_EQ(trial::WrappedRows(std::string(34, 'x'), 215, 12), 1);
  // At 6 pixels a byte, 34 bytes fill 204 of the 207 pixels, while 35 would need 210.
  EXPECT_EQ(trial::WrappedRows(std::string(35, 'x'), 215, 12), 2);
}

}  // namespace
