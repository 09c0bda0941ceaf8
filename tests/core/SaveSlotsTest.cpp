/*
 * Exercises saving, checking and loading the slot files against a real folder, comparing whole
 * files with the bytes of the game record. Each test starts from a new game with a few
 * recognisable values. Message boxes are recorded in boxes_, and the answer to a question has to
 * be queued before the call that asks it. SaveToSlot asks only when the slot is taken and then
 * writes; CheckSlotForLoad checks the file and asks but leaves the game alone, while ReadSaveSlot
 * replaces it.
 */
#include "core/SaveSlots.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <cstring>

#include "core/CoreTest.h"
#include "support/FileTimes.h"
#include "core/NewGame.h"
#include "ui/platform/Dialogs.h"

namespace core_test {
namespace {

using testing::ElementsAre;

constexpr ui::Point kHub{200, 120};

// Comparing raw bytes covers the whole record, so a field added later is checked without changes
// here.
Bytes Image(const TGameState& s) {
  Bytes b(sizeof s);
  std::memcpy(b.data(), &s, sizeof s);
  return b;
}

using testing_support::SetLocalTime;

class SaveSlotsTest : public CoreTest {
 protected:
  // The order matters: NewGameState keeps the two names but overwrites the fields behind them, so
  // the names go in before it and the other values after it.
  SaveSlotsTest() {
    StoreName(GameState.FamilyName, "本田");
    StoreName(GameState.GivenName, "綴朗");
    NewGameState();
    GameState.Money = 123456;
    GameState.Hour = 19;
    GameState.Minute = 40;
    GameState.Weekday = 3;
    GameState.CurrentOrder = 17;
  }

  fs::path Slot(int n) const { return Root() / SlotFileName(n); }

  void ExpectQuestion(std::size_t i, const char* text) {
    // Ends this helper before the index below can run past the recorded boxes.
    ASSERT_GT(boxes_.Count(), i);
    const ui::MessageRequest& box = boxes_.Boxes()[i];
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.type, ui::MsgType::Confirmation);
    EXPECT_EQ(box.buttons, ui::MsgButtons::YesNo);
    // Questions open 50 right of and 35 below the point passed in, here at (250, 155).
    EXPECT_EQ(box.at, (ui::Point{kHub.x + 50, kHub.y + 35}));
  }
  void ExpectErrorBox(std::size_t i, const std::string& text) {
    ASSERT_GT(boxes_.Count(), i);
    EXPECT_EQ(boxes_.Boxes()[i].text, text);
    EXPECT_EQ(boxes_.Boxes()[i].type, ui::MsgType::Error);
    EXPECT_EQ(boxes_.Boxes()[i].buttons, ui::MsgButtons::Ok);
  }
};

TEST_F(SaveSlotsTest, SlotFilesAreSvAndTheirNumber) {
  EXPECT_EQ(SlotFileName(1), "sv1");
  EXPECT_EQ(SlotFileName(8), "sv8");
}

TEST_F(SaveSlotsTest, SaveIntoAnEmptySlotWritesTheRecordWithoutAsking) {
  EXPECT_TRUE(SaveToSlot(2, kHub));
  EXPECT_EQ(boxes_.Count(), 0u);
  Bytes file = Read(Slot(2));
  EXPECT_EQ(file.size(), 13200u);
  EXPECT_EQ(file, Image(GameState));
  // Slots lie in the program folder itself, not in its data folder.
  EXPECT_FALSE(fs::exists(Root() / "data" / "sv2"));
}

TEST_F(SaveSlotsTest, SaveOverAnExistingSlotAsksFirst) {
  // The right size but bytes unlike any the game would write, so it shows whether the file was
  // replaced.
  Write(Slot(5), Bytes(13200, 7));
  boxes_.Answer(ui::mrYes);
  EXPECT_TRUE(SaveToSlot(5, kHub));
  ASSERT_EQ(boxes_.Count(), 1u);
  ExpectQuestion(0, "上書きしますか。？");
  EXPECT_EQ(Read(Slot(5)), Image(GameState));
}

TEST_F(SaveSlotsTest, NoToOverwritingWritesNothing) {
  Write(Slot(5), Bytes(13200, 7));
  boxes_.Answer(ui::mrNo);
  EXPECT_FALSE(SaveToSlot(5, kHub));
  EXPECT_EQ(boxes_.Count(), 1u);
  EXPECT_EQ(Read(Slot(5)), Bytes(13200, 7));
}

TEST_F(SaveSlotsTest, AFailedSaveKeepsTheOldFileAndSaysWhy) {
  Write(Slot(3), Bytes(13200, 7));
  // Saving goes through sv3.tmp, so a folder of that name stops it before the old slot is touched.
  fs::create_directory(Root() / "sv3.tmp");  // the new file cannot be made
  TGameState before = GameState;
  boxes_.Answer(ui::mrYes);
  EXPECT_FALSE(SaveToSlot(3, kHub));
  // Box 0 is the question about overwriting, box 1 the error.
  ASSERT_EQ(boxes_.Count(), 2u);
  EXPECT_EQ(boxes_.Boxes()[1].type, ui::MsgType::Error);
  EXPECT_EQ(boxes_.Boxes()[1].buttons, ui::MsgButtons::Ok);
  EXPECT_EQ(boxes_.Boxes()[1].text, "ファイル sv3 に書き込めません（一時ファイルを作る場所にフォルダ sv3.tmp があります）。");
  EXPECT_EQ(Read(Slot(3)), Bytes(13200, 7));
  EXPECT_EQ(Image(GameState), Image(before));
}

TEST_F(SaveSlotsTest, ASlotMadeReadOnlyOrAFolderInItsPlaceIsRefusedWithTheReason) {
  Write(Slot(3), Bytes(13200, 7));
  fs::permissions(Slot(3), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  boxes_.Answer(ui::mrYes);
  EXPECT_FALSE(SaveToSlot(3, kHub));
  ASSERT_EQ(boxes_.Count(), 2u);
  EXPECT_EQ(boxes_.Boxes()[1].text, "ファイル sv3 に書き込めません（読み取り専用になっています）。");
  EXPECT_EQ(Read(Slot(3)), Bytes(13200, 7));

  boxes_.Clear();
  // The folder is not empty, so the check at the end also shows that its contents survive the
  // refused write.
  fs::create_directories(Root() / "sv4" / "inside");
  // Called directly, without SaveToSlot's question, so the error is the only box.
  EXPECT_FALSE(WriteBlockFile(&GameState, sizeof GameState, "sv4"));
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{"ファイル sv4 に書き込めません（同じ名前のフォルダがあります）。"});
  EXPECT_TRUE(fs::is_directory(Root() / "sv4" / "inside"));
}

TEST_F(SaveSlotsTest, WriteBlockFileWritesTheWholeFileInTheProgramFolder) {
  Bytes data{9, 8, 7, 6};
  EXPECT_TRUE(WriteBlockFile(data.data(), 4, "trsave"));
  EXPECT_EQ(Read(Root() / "trsave"), data);
}

TEST_F(SaveSlotsTest, HubLoadAsksAndLeavesTheGameAsItIs) {
  ASSERT_TRUE(SaveToSlot(4, kHub));
  // The slot holds 123456, so a load that took place here would show in this field.
  GameState.Money = 1;
  for (int answer : {ui::mrYes, ui::mrNo}) {
    boxes_.Clear();
    boxes_.Answer(answer);
    // True means only that the player agreed; loading is a separate step.
    EXPECT_EQ(CheckSlotForLoad(4, kHub), answer == ui::mrYes);
    ASSERT_EQ(boxes_.Count(), 1u);
    ExpectQuestion(0, "ロードしますか？");
    EXPECT_EQ(GameState.Money, 1);
  }
}

// The hub refuses a slot that is missing, of another size or out of range with the one
// read-error box, and asks nothing.
TEST_F(SaveSlotsTest, HubLoadRefusesABadSlot) {
  // A file of the right size whose content is refused: 102 is the highest order allowed.
  TGameState outOfRange = GameState;
  outOfRange.CurrentOrder = 103;
  struct Case {
    const char* what;
    Bytes file;  // empty: no file
  } cases[] = {
      {"missing", {}},
      {"13199 bytes", Bytes(13199, 0)},
      {"13201 bytes", Bytes(13201, 0)},
      {"order 103", Image(outOfRange)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.Clear();
    // Removes the file of the row before, so each row meets only its own.
    fs::remove(Slot(6));
    if (!c.file.empty()) Write(Slot(6), c.file);
    TGameState before = GameState;
    EXPECT_FALSE(CheckSlotForLoad(6, kHub));
    ASSERT_EQ(boxes_.Count(), 1u);
    ExpectErrorBox(0, "ファイル読込みエラー");
    EXPECT_EQ(Image(GameState), Image(before));
  }
}

TEST_F(SaveSlotsTest, SetUpReadReplacesTheGameWithTheSlot) {
  ASSERT_TRUE(SaveToSlot(1, kHub));
  Bytes saved = Image(GameState);
  GameState = TGameState{};
  // The result is the reverse of SaveToSlot's: false means the slot was loaded, true that it
  // failed.
  EXPECT_FALSE(ReadSaveSlot(1));
  EXPECT_EQ(Image(GameState), saved);
  EXPECT_EQ(boxes_.Count(), 0u);
}

// Here a missing file gets a box naming it, while a wrong size or a value out of range gets the
// general read error. In each case the game must stay byte for byte as it was.
TEST_F(SaveSlotsTest, SetUpReadRefusesABadSlotAndKeepsTheGame) {
  TGameState outOfRange = GameState;
  outOfRange.Weekday = 7;
  struct Case {
    const char* what;
    Bytes file;
    const char* box;
  } cases[] = {
      {"missing", {}, "ファイル sv7 が見つかりません"},
      {"13199 bytes", Bytes(13199, 0), "ファイル読込みエラー"},
      {"13201 bytes", Bytes(13201, 0), "ファイル読込みエラー"},
      {"weekday 7", Image(outOfRange), "ファイル読込みエラー"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    boxes_.Clear();
    fs::remove(Slot(7));
    if (!c.file.empty()) Write(Slot(7), c.file);
    Bytes before = Image(GameState);
    EXPECT_TRUE(ReadSaveSlot(7));
    ASSERT_EQ(boxes_.Count(), 1u);
    ExpectErrorBox(0, c.box);
    EXPECT_EQ(Image(GameState), before);
  }
}

// The first argument picks the form: 1 puts two spaces in front. Month, day and hour are not
// padded, but minutes take two digits, so 9 and 5 show as 9:05.
TEST_F(SaveSlotsTest, CaptionShowsTheFileDate) {
  Write(Slot(3), Bytes(13200, 0));
  SetLocalTime(Slot(3), 2, 3, 9, 5);
  EXPECT_EQ(SlotCaption(0, 3), "3    2/3  9:05");
  EXPECT_EQ(SlotCaption(1, 3), "  3    2/3  9:05");

  Write(Slot(8), Bytes(13200, 0));
  SetLocalTime(Slot(8), 12, 25, 23, 40);
  EXPECT_EQ(SlotCaption(1, 8), "  8    12/25  23:40");
  SetLocalTime(Slot(8), 11, 1, 0, 0);
  EXPECT_EQ(SlotCaption(0, 8), "8    11/1  0:00");
}

// Form 0 shows just the number of an empty slot, form 1 adds dashes in place of the date.
TEST_F(SaveSlotsTest, CaptionOfAnEmptySlot) {
  EXPECT_EQ(SlotCaption(0, 4), "4");
  EXPECT_EQ(SlotCaption(1, 4), "  4        ---");
}

TEST_F(SaveSlotsTest, LoadDialogLines) {
  Write(Slot(2), Bytes(13200, 0));
  SetLocalTime(Slot(2), 5, 14, 18, 7);
  EXPECT_THAT(SlotLines(), ElementsAre("  1        ---", "  2    5/14  18:07", "  3        ---", "  4        ---",
                                       "  5        ---", "  6        ---", "  7        ---", "  8        ---"));
  EXPECT_TRUE(SlotFileExists(2));
  EXPECT_FALSE(SlotFileExists(1));
}

TEST_F(SaveSlotsTest, TrialLineOfTheLoadDialog) {
  EXPECT_EQ(TrialSaveLine(), "          ---");
  EXPECT_EQ(boxes_.Count(), 0u);

  // A trial save has 51704 bytes and begins with the number of cleared stages as a 32-bit integer.
  Bytes save(51704, 0);
  const std::int32_t cleared = 23;
  std::memcpy(save.data(), &cleared, 4);
  Write(Root() / "trsave", save);
  EXPECT_EQ(TrialSaveLine(), "  計 23  面クリア");
  EXPECT_EQ(boxes_.Count(), 0u);

  // One byte short: unlike a missing file, which quietly gives dashes, this gives an empty line
  // and an error box.
  Write(Root() / "trsave", Bytes(51703, 0));
  EXPECT_EQ(TrialSaveLine(), "");
  ASSERT_EQ(boxes_.Count(), 1u);
  ExpectErrorBox(0, "ファイル読込みエラー");
}

}  // namespace
}  // namespace core_test
