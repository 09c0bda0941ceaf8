// The name entry: the hero's names for a new game (from the title, modeless) and for a rename
// (from the hub, modal), the child, a garage robot, the cat and a battle member, with every
// cancel path, the refused names and the byte limits.
#include "core/forms/NameEntry.h"

#include <gtest/gtest.h>

#include <string>

#include "core/forms/FormsTest.h"
#include "core/GameState.h"
#include "core/NewGame.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/Image.h"
#include "ui/Panel.h"

namespace core_test {
namespace {

std::string Name(const char (&field)[9]) { return base::sjis::DecodeField(field); }
std::string Name(const char (&field)[17]) { return base::sjis::DecodeField(field); }

class NameEntryTest : public FormsTest {
 protected:
  // The title shown, and the new game's name entry opened from it.
  Tnamein* OpenNewGameEntry() {
    CreateTitleAndHub()->Show();
    driver().Click("Topen.Panel3");
    return Namein;
  }
  std::string Prompt() { return driver().CaptionOf("Tnamein.Panel1"); }
  std::string EditText() { return Namein ? Namein->Edit1->Text() : "(no name entry)"; }
  void Enter(const std::string& text) {
    driver().Type("Tnamein.Edit1", text);
    driver().Click("Tnamein.Button1");
  }
  void Cancel() { driver().Click("Tnamein.Button2"); }
  // Whether the dialog is gone (freed once the close has been handled).
  bool Gone() {
    driver().Settle();
    return Namein == nullptr && driver().FindForm("Tnamein") == nullptr;
  }
};

TEST_F(NameEntryTest, ANewGameTakesTheTwoNamesAndLeavesTheTitleAsBackdrop) {
  Tnamein* entry = OpenNewGameEntry();
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(driver().IsShown("Tnamein"));
  EXPECT_FALSE(Open->Enabled());
  EXPECT_FALSE(driver().IsModal("Tnamein"));
  EXPECT_EQ(entry->Caption(), "名前をつける");
  EXPECT_EQ(entry->GetBorderStyle(), ui::BorderStyle::ToolWindow);
  EXPECT_EQ(entry->GetFormStyle(), ui::FormStyle::StayOnTop);
  EXPECT_FALSE(entry->HasSystemMenu());
  EXPECT_EQ(entry->Left(), 512 - entry->Width() / 2);
  EXPECT_EQ(entry->Top(), 384 - entry->Height() / 2);
  EXPECT_EQ(entry->Kind(), 1);
  EXPECT_EQ(Prompt(), "主人公の名字を入力して下さい");
  EXPECT_EQ(EditText(), "本田");
  EXPECT_EQ(entry->Edit1->MaxLength(), 8);
  EXPECT_EQ(ui::Screen().ActiveControl(), entry->Edit1);
  Shot("name-entry.png");

  Enter("山田");
  EXPECT_EQ(entry->Kind(), 2);
  EXPECT_EQ(Prompt(), "主人公の名前を入力して下さい");
  EXPECT_EQ(EditText(), "綴朗");
  EXPECT_EQ(Name(GameState.FamilyName), "山田");

  Enter("太郎");
  driver().Settle();
  EXPECT_TRUE(Gone());
  EXPECT_EQ(Name(GameState.FamilyName), "山田");
  EXPECT_EQ(Name(GameState.GivenName), "太郎");
  EXPECT_EQ(GameState.Money, 20000);  // a new game began
  EXPECT_EQ(Open->BoundsRect(), ui::Bounds(0, 0, 1024, 768));
  EXPECT_TRUE(Open->Image2->IsShowing());
  EXPECT_TRUE(driver().Boxes().empty());
}

TEST_F(NameEntryTest, TheDefaultNamesStartAGameAsTheyAre) {
  OpenNewGameEntry();
  driver().Click("Tnamein.Button1");
  driver().Click("Tnamein.Button1");
  EXPECT_TRUE(Gone());
  EXPECT_EQ(Name(GameState.FamilyName), "本田");
  EXPECT_EQ(Name(GameState.GivenName), "綴朗");
}

TEST_F(NameEntryTest, CancelAtTheFamilyNameEnablesTheTitleAndStartsNothing) {
  OpenNewGameEntry();
  Cancel();
  EXPECT_TRUE(Gone());
  EXPECT_TRUE(Open->Enabled());
  EXPECT_TRUE(Open->Active());
  EXPECT_EQ(Open->ClientWidth(), 640);
  EXPECT_EQ(GameState.Money, 0);
  // The title takes the player's clicks again.
  EXPECT_TRUE(driver().Click("Topen.Panel3"));
  EXPECT_NE(Namein, nullptr);
}

TEST_F(NameEntryTest, CancelAtTheGivenNameGoesBackToTheFamilyNameJustTyped) {
  Tnamein* entry = OpenNewGameEntry();
  Enter("山田");
  Cancel();
  EXPECT_EQ(entry->Kind(), 1);
  EXPECT_EQ(Prompt(), "主人公の名字を入力して下さい");
  EXPECT_EQ(EditText(), "山田");
  EXPECT_FALSE(Open->Enabled());
  Enter("川口");
  EXPECT_EQ(EditText(), "綴朗");
  Enter("次郎");
  EXPECT_TRUE(Gone());
  EXPECT_EQ(Name(GameState.FamilyName), "川口");
  EXPECT_EQ(Name(GameState.GivenName), "次郎");
}

TEST_F(NameEntryTest, AnEmptyNameOrOneOfHalfWidthSpacesIsRefusedSilently) {
  const char* refused[] = {"", " ", "        "};
  Tnamein* entry = OpenNewGameEntry();
  for (const char* text : refused) {
    SCOPED_TRACE("\"" + std::string(text) + "\"");
    driver().Type("Tnamein.Edit1", text);
    if (!*text) entry->Edit1->Clear();  // typing nothing over the old text leaves it
    driver().Click("Tnamein.Button1");
    EXPECT_EQ(entry->Kind(), 1);
    EXPECT_EQ(Name(GameState.FamilyName), "");
    EXPECT_EQ(ui::Screen().ActiveControl(), entry->Edit1);
  }
  EXPECT_TRUE(driver().Boxes().empty());
  Enter("　");  // a full-width space is a character like any other
  EXPECT_EQ(entry->Kind(), 2);
}

TEST_F(NameEntryTest, EightBytesAreAcceptedAndANinthCannotBeTyped) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {"長谷川様", "長谷川様"},        // four full-width characters, 8 bytes
      {"長谷川様子", "長谷川様"},      // the fifth would pass the limit
      {"abcdefghi", "abcdefgh"},
      {"a長谷川様", "a長谷川"},        // 7 bytes: the next character would pass it
      {"ｺﾙﾊﾞﾄｺﾙﾊﾞﾄ", "ｺﾙﾊﾞﾄｺﾙﾊ"},     // half-width kana are one byte each
  };
  Tnamein* entry = OpenNewGameEntry();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    driver().Type("Tnamein.Edit1", c.typed);
    EXPECT_EQ(EditText(), c.kept);
  }
  driver().Type("Tnamein.Edit1", "長谷川様");
  driver().Click("Tnamein.Button1");
  EXPECT_EQ(entry->Kind(), 2);
  EXPECT_EQ(Name(GameState.FamilyName), "長谷川様");
}

// A text that reached the edit some other way than typing is cut when it is stored: at most
// the field's bytes, at a character boundary, never past the field.
TEST_F(NameEntryTest, ALongerNameIsCutAtACharacterBoundaryWhenStored) {
  Tnamein* entry = OpenNewGameEntry();
  std::memset(GameState.GivenName, 'x', sizeof GameState.GivenName);
  const std::uint8_t childBefore = GameState.ChildName[0];
  entry->Edit1->SetText("とても長い名字です");
  driver().Click("Tnamein.Button1");
  EXPECT_EQ(Name(GameState.FamilyName), "とても長");
  entry->Edit1->SetText("a長谷川様");
  driver().Click("Tnamein.Button1");
  EXPECT_TRUE(Gone());
  EXPECT_EQ(Name(GameState.GivenName), "a長谷川");
  EXPECT_EQ(GameState.GivenName[7], '\0');
  EXPECT_EQ(GameState.GivenName[8], '\0');
  EXPECT_EQ(static_cast<std::uint8_t>(GameState.ChildName[0]), childBefore);
}

// ---- The rename from the hub, modal

class RenameTest : public NameEntryTest {
 protected:
  RenameTest() {
    NewGameState();
    StoreName(GameState.FamilyName, "佐藤");
    StoreName(GameState.GivenName, "一郎");
    entry = new Tnamein(nullptr);
    entry->AskHeroName(2);
  }
  Tnamein* entry;
};

TEST_F(RenameTest, ARenameShowsTheCurrentNamesAndTellsWhenTheyTakeEffect) {
  driver().Then([&] {
    EXPECT_TRUE(driver().IsModal("Tnamein"));
    EXPECT_EQ(EditText(), "佐藤");
    Enter("鈴木");
    EXPECT_EQ(EditText(), "一郎");
    EXPECT_EQ(Prompt(), "主人公の名前を入力して下さい");
    Enter("次郎");
  });
  driver().Answer(ui::mrOk);
  entry->ShowModal();
  EXPECT_TRUE(Gone());
  ASSERT_EQ(driver().Boxes().size(), 1u);
  EXPECT_EQ(driver().Boxes()[0].text,
            "＜新しい名前＞   鈴木次郎\n\nこの名前は一度セーブしてからロードすると有効になります");
  EXPECT_EQ(driver().Boxes()[0].type, ui::MsgType::Information);
  EXPECT_EQ(Name(GameState.FamilyName), "鈴木");
  EXPECT_EQ(Name(GameState.GivenName), "次郎");
  EXPECT_EQ(GameState.Money, 20000);  // no new game: the record is the one in play
}

TEST_F(RenameTest, CancellingAtTheFamilyNameAfterTheGivenNameKeepsTheOldNames) {
  driver().Then([&] {
    Enter("鈴木");
    Cancel();  // back at the family name, which shows the one just confirmed
    EXPECT_EQ(EditText(), "鈴木");
    EXPECT_EQ(entry->Kind(), 1);
    Cancel();
  });
  entry->ShowModal();
  EXPECT_TRUE(Gone());
  EXPECT_EQ(Name(GameState.FamilyName), "佐藤");
  EXPECT_EQ(Name(GameState.GivenName), "一郎");
  EXPECT_TRUE(driver().Boxes().empty());
}

TEST_F(RenameTest, CancellingAtOnceChangesNothing) {
  driver().Then([&] { Cancel(); });
  entry->ShowModal();
  EXPECT_TRUE(Gone());
  EXPECT_EQ(Name(GameState.FamilyName), "佐藤");
  EXPECT_EQ(Name(GameState.GivenName), "一郎");
}

// ---- The child and the cat: a name must be given

struct MustName {
  const char* what;
  void (Tnamein::*ask)();
  const char* prompt;
  const char* shown;
  char (TGameState::*field)[9];
};

class MustNameTest : public NameEntryTest, public ::testing::WithParamInterface<MustName> {};

TEST_P(MustNameTest, CancelOnlyEmptiesTheEditAndTheDialogCannotBeClosedWithoutAName) {
  const MustName& c = GetParam();
  auto* entry = new Tnamein(nullptr);
  (entry->*c.ask)();
  driver().Then([&] {
    EXPECT_EQ(Prompt(), c.prompt);
    EXPECT_EQ(EditText(), c.shown);
    EXPECT_EQ(entry->Edit1->MaxLength(), 8);
    Cancel();
    EXPECT_EQ(EditText(), "");
    Namein->Close();
  });
  driver().Then([&] {
    EXPECT_TRUE(driver().IsModal("Tnamein"));  // the close was refused
    Enter("   ");
    EXPECT_TRUE(driver().IsModal("Tnamein"));
    Enter("ミケ");
  });
  entry->ShowModal();
  EXPECT_TRUE(Gone());
  EXPECT_EQ(Name(GameState.*c.field), "ミケ");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MustNameTest,
    ::testing::Values(MustName{"child", &Tnamein::AskChildName, "子供の名前を入力して下さい", "", &TGameState::ChildName},
                      MustName{"cat", &Tnamein::AskCatName, "猫の名前を決めて下さい", "タマ", &TGameState::PetName}),
    [](const ::testing::TestParamInfo<MustName>& info) { return std::string(info.param.what); });

TEST_F(NameEntryTest, TheChildsEntryStandsWithItsTopAtTheMiddleOfTheScreen) {
  auto* entry = new Tnamein(nullptr);
  entry->AskChildName();
  EXPECT_EQ(entry->Top(), 384);
  EXPECT_EQ(entry->Left(), 512 - entry->Width() / 2);
  EXPECT_EQ(entry->Kind(), 3);
}

// ---- A garage robot and a battle member: renamed or left as they were

TEST_F(NameEntryTest, ARobotTakesANewNameOfSixteenBytesOrKeepsItsOwn) {
  NewGameState();
  TGareg_Rec& robot = GameState.Robots[0][1];
  {
    auto* entry = new Tnamein(nullptr);
    entry->AskRobotName(robot);
    driver().Then([&] {
      EXPECT_EQ(Prompt(), "新しい名前を入力して下さい");
      EXPECT_EQ(EditText(), "作業ロボ1号");
      EXPECT_EQ(entry->Edit1->MaxLength(), 16);
      Cancel();
    });
    entry->ShowModal();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Name(robot.Name), "作業ロボ1号");
  }
  {
    auto* entry = new Tnamein(nullptr);
    entry->AskRobotName(robot);
    driver().Then([&] {
      driver().Type("Tnamein.Edit1", "ロボット太郎八世号機");  // 20 bytes typed, 16 kept
      EXPECT_EQ(EditText(), "ロボット太郎八世");
      driver().Click("Tnamein.Button1");
    });
    entry->ShowModal();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Name(robot.Name), "ロボット太郎八世");
    EXPECT_EQ(robot.Name[16], '\0');
  }
}

TEST_F(NameEntryTest, ABattleMemberIsRenamedThroughItsOwnNameOperations) {
  char field[17] = {};
  StoreName(field, "バトル一号");
  TMemberNameField member(field);
  {
    auto* entry = new Tnamein(nullptr);
    entry->AskMemberName(member);
    driver().Then([&] {
      EXPECT_EQ(EditText(), "バトル一号");
      EXPECT_EQ(entry->Edit1->MaxLength(), 16);
      EXPECT_EQ(entry->Kind(), 6);
      Cancel();
    });
    entry->ShowModal();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Name(field), "バトル一号");
  }
  {
    auto* entry = new Tnamein(nullptr);
    entry->AskMemberName(member);
    driver().Then([&] { Enter("ダイナマイト"); });
    entry->ShowModal();
    EXPECT_TRUE(Gone());
    EXPECT_EQ(Name(field), "ダイナマイト");
  }
}

}  // namespace
}  // namespace core_test
