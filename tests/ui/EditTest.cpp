// Edit and Memo: the byte limit counted in Shift-JIS, refused characters, OnChange, and the
// memo's lines as it shows them.
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QWidget>

#include <string>

#include "WidgetsTestSupport.h"
#include "base/ShiftJis.h"
#include "ui/Edit.h"

namespace {

using widgets_test::ScreenTest;

class EditTest : public ScreenTest {
 protected:
  ui::Edit* MakeEdit(int maxLength, const std::string& text = {}) {
    ui::Form* f = MakeForm();
    f->Show();
    auto* e = new ui::Edit(f);
    e->SetBounds(10, 10, 150, 21);
    e->SetText(text);
    e->SetMaxLength(maxLength);
    e->SetFocus();
    e->SetSelStart(static_cast<int>(QString::fromStdString(text).size()));
    return e;
  }
  // The player's typing: one key event per character, to the edit that has the focus.
  static void Type(ui::Edit* e, const std::string& text) { ui::internal::SendText(text, e->Widget()); }
  // An input method's composition committed at once.
  static void Commit(ui::Edit* e, const std::string& text) {
    QInputMethodEvent preedit(QString::fromStdString(text), {});
    QApplication::sendEvent(e->Widget(), &preedit);
    QInputMethodEvent commit(QString(), {});
    commit.setCommitString(QString::fromStdString(text));
    QApplication::sendEvent(e->Widget(), &commit);
  }
};

struct LimitCase {
  const char* name;
  int maxLength;
  const char* before;
  const char* typed;
  const char* after;
};

// Eight bytes hold four double-byte characters, eight half-width ones (half-width katakana are
// one byte each), or a mix; a double-byte character that would pass the limit by one byte is
// not split and does not go in.
const LimitCase kLimitCases[] = {
    {"FourDoubleByteFillEight", 8, "", "本田綴朗", "本田綴朗"},
    {"NinthByteCannotBeTyped", 8, "本田綴朗", "a", "本田綴朗"},
    {"FifthDoubleByteIsCut", 8, "", "本田綴朗太", "本田綴朗"},
    {"HalfWidthUpToEight", 8, "", "abcdefghij", "abcdefgh"},
    {"HalfWidthKatakanaOneByteEach", 8, "", "ｶﾀｶﾅｶﾀｶﾅｶﾀ", "ｶﾀｶﾅｶﾀｶﾅ"},
    {"DoubleByteNeedsTwoFreeBytes", 8, "abcdefg", "ａ", "abcdefg"},
    {"MixFillsExactlyToTheBoundary", 8, "本田", "ab綴c", "本田ab綴"},
    {"HalfWidthStillFitsAfterARefusedDouble", 5, "本田", "綴x", "本田x"},
    {"NoLimit", 0, "", "本田綴朗本田綴朗ab", "本田綴朗本田綴朗ab"},
};

class EditLimitTest : public EditTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(EditLimitTest, TypingStopsAtTheByteLimit) {
  const LimitCase& c = GetParam();
  ui::Edit* e = MakeEdit(c.maxLength, c.before);
  Type(e, c.typed);
  EXPECT_EQ(e->Text(), c.after);
  if (c.maxLength > 0) {
    EXPECT_LE(base::sjis::Width(e->Text()), static_cast<std::size_t>(c.maxLength));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EditLimitTest, ::testing::ValuesIn(kLimitCases),
                         [](const ::testing::TestParamInfo<LimitCase>& i) { return std::string(i.param.name); });

TEST_F(EditTest, CommittedInputMethodTextIsCutAtACharacterBoundary) {
  ui::Edit* e = MakeEdit(8, "本");
  Commit(e, "田綴朗です");
  EXPECT_EQ(e->Text(), "本田綴朗");
  // With one byte left, a committed double-byte character goes in not at all.
  ui::Edit* odd = MakeEdit(8, "abcdefg");
  Commit(odd, "綴");
  EXPECT_EQ(odd->Text(), "abcdefg");
}

TEST_F(EditTest, TypedTextReplacesTheSelectionAndCountsWhatStays) {
  ui::Edit* e = MakeEdit(8, "本田綴朗");
  e->SetSelStart(2);
  e->SetSelLength(2);  // "綴朗" selected: four bytes free
  Type(e, "太郎次");
  EXPECT_EQ(e->Text(), "本田太郎");
}

TEST_F(EditTest, CharacterShiftJisCannotHoldIsRefusedWhereverItComesFrom) {
  ui::Edit* e = MakeEdit(16, "本田");
  int changes = 0;
  e->OnChange = [&](ui::Component*) { ++changes; };
  Type(e, "😀");
  EXPECT_EQ(e->Text(), "本田");
  Commit(e, "綴😀朗");  // the whole commit is refused, not only the bad character
  EXPECT_EQ(e->Text(), "本田");
  QApplication::clipboard()->setText(QString::fromUtf8("\xE2\x82\xAC"));  // the euro sign
  ui::internal::SendKey('V', ui::ssCtrl, e->Widget());
  EXPECT_EQ(e->Text(), "本田");
  EXPECT_EQ(changes, 0);
  // The edit stays usable.
  Type(e, "綴朗");
  EXPECT_EQ(e->Text(), "本田綴朗");
}

TEST_F(EditTest, PastedTextIsCutToTheLimitAtItsFirstLineBreak) {
  ui::Edit* e = MakeEdit(8, "");
  QApplication::clipboard()->setText(QString::fromUtf8("タマ\r\n次の行"));
  ui::internal::SendKey('V', ui::ssCtrl, e->Widget());
  EXPECT_EQ(e->Text(), "タマ");
  QApplication::clipboard()->setText(QString::fromUtf8("ミケ子さん"));
  ui::internal::SendKey('V', ui::ssCtrl, e->Widget());
  EXPECT_EQ(e->Text(), "タマミケ");
}

TEST_F(EditTest, OnChangeRunsForEveryChangeFromCodeOrPlayerButNotForTheSameText) {
  ui::Edit* e = MakeEdit(0, "");
  std::vector<std::string> seen;
  e->OnChange = [&](ui::Component*) { seen.push_back(e->Text()); };
  e->SetText("本田");
  e->SetText("本田");
  Type(e, "綴");
  e->Clear();
  EXPECT_EQ(seen, (std::vector<std::string>{"本田", "本田綴", ""}));
}

TEST_F(EditTest, OnKeyPressMaySwallowOrChangeATypedCharacter) {
  ui::Edit* e = MakeEdit(8, "");
  e->OnKeyPress = [](ui::Component*, char32_t& key) {
    if (key >= U'0' && key <= U'9') key = 0;  // digits are swallowed
    if (key == U'a') key = U'本';             // and "a" becomes a double-byte character
  };
  Type(e, "1a2b");
  EXPECT_EQ(e->Text(), "本b");
}

TEST_F(EditTest, CodeMayPassTheLimitButTheReadOnlyEditTakesNoTyping) {
  ui::Edit* e = MakeEdit(4, "");
  e->SetText("本田綴朗");  // as the platform: the limit binds the player only
  EXPECT_EQ(e->Text(), "本田綴朗");
  ui::Edit* ro = MakeEdit(0, "本田");
  ro->SetReadOnly(true);
  Type(ro, "綴");
  EXPECT_EQ(ro->Text(), "本田");
  EXPECT_FALSE(ro->TypeText("綴"));
}

// --- Memo -------------------------------------------------------------------------------------

class MemoTest : public ScreenTest {
 protected:
  ui::Memo* MakeMemo(int width = 200, int height = 80) {
    ui::Form* f = MakeForm(400, 300);
    auto* m = new ui::Memo(f);
    m->SetBounds(10, 10, width, height);
    return m;
  }
};

TEST_F(MemoTest, LinesAreCountedAsThePlatformCountsThem) {
  ui::Memo* m = MakeMemo();
  EXPECT_EQ(m->Lines().Count(), 0);
  m->Lines().Add("西暦２０ＸＸ年");
  m->Lines().Add("");
  m->Lines().Add("  ロボット");
  EXPECT_EQ(m->Lines().Count(), 3);
  EXPECT_EQ(m->Text(), "西暦２０ＸＸ年\r\n\r\n  ロボット\r\n");
  EXPECT_EQ(m->Lines()[2], "  ロボット");
  m->SetText("a\r\nb");  // no final break: still two lines
  EXPECT_EQ(m->Lines().Count(), 2);
  m->Lines().Add("c");
  EXPECT_EQ(m->Text(), "a\r\nb\r\nc");
  m->Lines().Put(1, "B");
  m->Lines().Delete(0);
  EXPECT_EQ(m->Text(), "B\r\nc");
  EXPECT_EQ(m->Lines()[5], "");  // a line that is not there reads empty and takes nothing
  m->Lines().Put(5, "x");
  EXPECT_EQ(m->Text(), "B\r\nc");
}

TEST_F(MemoTest, WordWrapShowsALongLineAsSeveralLinesAndLinesSeesThem) {
  ui::Memo* m = MakeMemo(120, 80);
  m->SetWordWrap(true);
  const std::string longLine = "作業ロボ1号のこうげき！運搬ロボに大ダメージを与えた";
  // The battle screen's way: three blank lines, then line 0 replaced by a long headline.
  m->Lines().Add("");
  m->Lines().Add("");
  m->Lines().Add("");
  m->Lines().Put(0, longLine);
  ASSERT_GE(m->Lines().Count(), 4);
  const int wrapped = m->Lines().Count() - 2;
  std::string joined;
  for (int i = 0; i < wrapped; ++i) joined += m->Lines()[i];
  EXPECT_EQ(joined, longLine);
  EXPECT_EQ(m->Lines()[wrapped], "");
  // Without wrapping the same text is one line.
  m->SetWordWrap(false);
  EXPECT_EQ(m->Lines().Count(), 3);
  EXPECT_EQ(m->Lines()[0], longLine);
}

TEST_F(MemoTest, OnChangeRunsForLinesChangedInCode) {
  ui::Memo* m = MakeMemo();
  int changes = 0;
  m->OnChange = [&](ui::Component*) { ++changes; };
  m->Lines().Add("いらっしゃいませ");
  m->Lines().Clear();
  m->Lines().Clear();  // nothing left to change
  EXPECT_EQ(changes, 2);
}

TEST_F(MemoTest, AddingLinesScrollsTheLastIntoViewAndReadOnlyTakesNoTyping) {
  ui::Memo* m = MakeMemo(200, 40);
  m->SetScrollBars(ui::ScrollStyle::Vertical);
  for (int i = 0; i < 10; ++i) m->Lines().Add("行" + std::to_string(i));
  EXPECT_GT(m->TopLine(), 0);
  m->SetTopLine(0);
  EXPECT_EQ(m->TopLine(), 0);
  m->SetReadOnly(true);
  EXPECT_FALSE(m->TypeText("x"));
  m->SetReadOnly(false);
  m->SetText("行0");
  EXPECT_FALSE(m->TypeText("😀"));
  EXPECT_TRUE(m->TypeText("x"));
  EXPECT_EQ(m->Lines()[0], "x行0");
}

}  // namespace
