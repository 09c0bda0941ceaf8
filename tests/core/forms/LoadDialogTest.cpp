// The title's load dialog: its lines, the choice it gives, the slots it refuses and stays
// open for, and what the title does with the choice.
#include "core/forms/LoadDialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "core/forms/FormsTest.h"
#include "support/FileTimes.h"
#include "core/GameState.h"
#include "core/NewGame.h"
#include "core/SaveSlots.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/ListBox.h"
#include "ui/Panel.h"

namespace core_test {
namespace {

using testing_support::SetLocalTime;

// Save files are written into the test's own folder, the modal load dialog is run over them, and
// its return value, lines and message boxes are checked. TRoadf::Run returns only when the dialog
// ends, so the player's steps are queued with Then beforehand and must end in a choice or in
// leaving. WriteSlot puts GameState back as it was, which lets a test tell a slot that was merely
// chosen from one that was loaded. The last two tests start the dialog from the title and follow
// the choice into the game.
std::vector<std::string> Lines(const ui::ListBox& box) {
  std::vector<std::string> lines;
  for (int i = 0; i < box.Count(); ++i) lines.push_back(box.Items()[i]);
  return lines;
}

class LoadDialogTest : public FormsTest {
 protected:
  // A slot holding a played game, `bytes` long.
  void WriteSlot(int slot, std::int32_t money, std::size_t bytes = sizeof(TGameState)) {
    // The running state is set aside while a new game is built in the global, and is put back
    // before the file is written.
    const TGameState current = GameState;
    NewGameState();
    GameState.Money = money;
    GameState.DayCounter = 3;
    Bytes b(sizeof GameState);
    std::memcpy(b.data(), &GameState, sizeof GameState);
    // Resizing cuts the image or pads it with zeros, which makes files of a wrong length from
    // otherwise good contents.
    b.resize(bytes, 0);
    GameState = current;
    Write(Root() / SlotFileName(slot), b);
  }
  void WriteTrialSave(std::int32_t cleared, std::size_t bytes = kTrialSaveBytes) {
    // The count of cleared stages fills the first four bytes and the rest is zero, so `bytes` must
    // be at least 4 for the copy to fit.
    Bytes b(bytes, 0);
    std::memcpy(b.data(), &cleared, sizeof cleared);
    Write(Root() / kTrialSaveFileName, b);
  }
  // Clicks a line of one of the lists, as the player does.
  void ChooseLine(const char* list, int line) {
    auto* box = dynamic_cast<ui::ListBox*>(driver().Find(std::string("TRoadf.") + list));
    ASSERT_NE(box, nullptr);
    // The click lands 20 pixels into the line and halfway down it, so the choice goes through the
    // list's own mouse handling and not through a set index.
    const ui::Rect r = box->ItemRect(line);
    driver().Click(*box, ui::Point{r.left + 20, (r.top + r.bottom) / 2});
  }
  void Load() { driver().Click("TRoadf.Button1"); }
  void Leave() { driver().Click("TRoadf.Button2"); }
};

TEST_F(LoadDialogTest, ShowsTheSlotsAndTheTrialSaveCentredWithTheFocusOnLoad) {
  WriteSlot(3, 100);
  // The time is set after the slot is written, as writing would renew it. February 3 at 9:05 then
  // appears as 2/3  9:05.
  SetLocalTime(Root() / "sv3", 2, 3, 9, 5);
  driver().Then([&] {
    ASSERT_NE(Roadf, nullptr);
    EXPECT_EQ(Roadf->Caption(), "データロード");
    EXPECT_EQ(Roadf->GetBorderStyle(), ui::BorderStyle::ToolWindow);
    EXPECT_EQ(Roadf->GetFormStyle(), ui::FormStyle::StayOnTop);
    EXPECT_EQ(Roadf->Left(), 512 - Roadf->Width() / 2);
    EXPECT_EQ(Roadf->Top(), 384 - Roadf->Height() / 2);
    EXPECT_EQ(driver().CaptionOf("TRoadf.Label1"), "ビジネスモード");
    EXPECT_EQ(driver().CaptionOf("TRoadf.Label2"), "トライアルモード");
    EXPECT_EQ(driver().CaptionOf("TRoadf.Button1"), "ロード");
    EXPECT_EQ(driver().CaptionOf("TRoadf.Button2"), "出る");
    EXPECT_EQ(Lines(*Roadf->ListBox1),
              (std::vector<std::string>{"  1        ---", "  2        ---", "  3    2/3  9:05", "  4        ---",
                                        "  5        ---", "  6        ---", "  7        ---", "  8        ---"}));
    EXPECT_EQ(Lines(*Roadf->ListBox2), (std::vector<std::string>{"          ---"}));
    EXPECT_EQ(ui::Screen().ActiveControl(), Roadf->Button1);
    Shot("load-dialog.png");
    // Without this the dialog would stay open and Run below would not return.
    Leave();
  });
  EXPECT_EQ(TRoadf::Run(), kLoadNothing);
  EXPECT_EQ(Roadf, nullptr);
}

TEST_F(LoadDialogTest, TheTrialLineCountsTheClearedStagesOfTheTrialSave) {
  struct Case {
    const char* name;
    std::int32_t cleared;
    std::size_t bytes;  // 0: no trial save
    const char* line;
    const char* box;
  };
  const Case cases[] = {
      {"no trial save", 0, 0, "          ---", nullptr},
      {"seven cleared", 7, kTrialSaveBytes, "  計 7  面クリア", nullptr},
      {"all cleared", 50, kTrialSaveBytes, "  計 50  面クリア", nullptr},
      {"wrong size", 7, kTrialSaveBytes - 1, "", "ファイル読込みエラー"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file of the case before is removed, or the case without a save would read it. The boxes
    // are cleared too, since each case counts its own.
    fs::remove(Root() / kTrialSaveFileName);
    if (c.bytes) WriteTrialSave(c.cleared, c.bytes);
    driver().ClearBoxes();
    // The error box comes up while the dialog fills its lists, before the queued steps run, so its
    // answer stands first in the queue.
    if (c.box) driver().Answer(ui::mrOk);
    driver().Then([&] {
      EXPECT_EQ(Lines(*Roadf->ListBox2), (std::vector<std::string>{c.line}));
      Leave();
    });
    EXPECT_EQ(TRoadf::Run(), kLoadNothing);
    ASSERT_EQ(driver().Boxes().size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_EQ(driver().Boxes()[0].text, c.box);
    }
  }
}

TEST_F(LoadDialogTest, LoadingASlotGivesItsNumberInBusinessMode) {
  WriteSlot(5, 4321);
  // A stage left over from trial mode has to be reset to 0 by choosing a business slot.
  TrialStage = 9;
  driver().Then([&] {
    ChooseLine("ListBox1", 4);
    Load();
  });
  EXPECT_EQ(TRoadf::Run(), 5);
  EXPECT_EQ(TrialStage, 0);
  EXPECT_EQ(GameState.Money, 0);  // the game set-up reads the slot, not the dialog
  EXPECT_TRUE(driver().Boxes().empty());
}

TEST_F(LoadDialogTest, AnEmptySlotOrNothingChosenKeepsTheDialogOpen) {
  // Two failed loads run in one step and neither shows a box. The second step finds the dialog
  // still modal, and only then leaves it.
  driver().Then([&] {
    Load();  // nothing chosen
    EXPECT_TRUE(driver().IsModal("TRoadf"));
    ChooseLine("ListBox1", 1);
    Load();  // slot 2 has no file
    EXPECT_TRUE(driver().IsModal("TRoadf"));
  });
  driver().Then([&] {
    EXPECT_TRUE(driver().IsModal("TRoadf"));
    Leave();
  });
  EXPECT_EQ(TRoadf::Run(), kLoadNothing);
  EXPECT_TRUE(driver().Boxes().empty());
}

// A slot the game set-up would refuse (and end the program for) is refused here already, with
// the hub's load message, and the player may choose again.
TEST_F(LoadDialogTest, ASlotOfTheWrongSizeOrOutOfRangeIsRefusedAndTheDialogStays) {
  struct Case {
    const char* name;
    std::size_t bytes;
    bool badField;
  };
  const Case cases[] = {
      {"one byte short", 13199, false},
      {"one byte long", 13201, false},
      {"empty", 0, false},
      {"an order id past the table", 13200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteSlot(1, 50);
    if (c.badField) {
      Bytes b = Read(Root() / "sv1");
      // The length stays right here, so only a check of the contents can refuse this slot.
      b[0x99C] = 200;  // CurrentOrder
      Write(Root() / "sv1", b);
    } else {
      WriteSlot(1, 50, c.bytes);
    }
    // Slot 2 is good in every case and gives the dialog a way to end after the refusal.
    WriteSlot(2, 777);
    driver().ClearBoxes();
    driver().Then([&] {
      ChooseLine("ListBox1", 0);
      Load();
    });
    // The queue follows the order of events: the first choice, the answer to the error box it
    // raises, then the second choice, which makes Run return 2.
    driver().Answer(ui::mrOk);
    driver().Then([&] {
      EXPECT_TRUE(driver().IsModal("TRoadf"));
      ChooseLine("ListBox1", 1);
      Load();
    });
    EXPECT_EQ(TRoadf::Run(), 2);
    ASSERT_EQ(driver().Boxes().size(), 1u);
    EXPECT_EQ(driver().Boxes()[0].text, "ファイル読込みエラー");
    EXPECT_EQ(driver().Boxes()[0].type, ui::MsgType::Error);
  }
}

TEST_F(LoadDialogTest, TheTrialLineGivesZeroAndMovesTheDialogOffTheScreen) {
  WriteTrialSave(4);
  driver().Then([&] {
    ChooseLine("ListBox2", 0);
    Load();
    // The position is read in the same step as the click, before Run returns and the dialog is
    // gone. At twice its height above the top edge no part of it can show: a height of 200 would
    // give -400.
    EXPECT_EQ(Roadf->Top(), -2 * Roadf->Height());
  });
  EXPECT_EQ(TRoadf::Run(), kLoadTrial);
}

TEST_F(LoadDialogTest, ALineChosenInOneListDeselectsTheOther) {
  WriteSlot(1, 1);
  driver().Then([&] {
    ChooseLine("ListBox1", 0);
    EXPECT_EQ(Roadf->ListBox1->ItemIndex(), 0);
    ChooseLine("ListBox2", 0);
    // An index of -1 means that no line is selected, so at most one of the two lists holds the
    // choice.
    EXPECT_EQ(Roadf->ListBox1->ItemIndex(), -1);
    EXPECT_EQ(Roadf->ListBox2->ItemIndex(), 0);
    ChooseLine("ListBox1", 6);
    EXPECT_EQ(Roadf->ListBox2->ItemIndex(), -1);
    EXPECT_EQ(Roadf->ListBox1->ItemIndex(), 6);
    Leave();
  });
  EXPECT_EQ(TRoadf::Run(), kLoadNothing);
}

// ---- The title's "ロード" panel

TEST_F(LoadDialogTest, TheTitleStartsTheChosenSlotAndTurnsLoadAquaAgain) {
  WriteSlot(6, 8080);
  CreateTitleAndHub()->Show();
  // The click on Panel2 runs the dialog and returns after it, so the choice is queued first.
  driver().Then([&] {
    ChooseLine("ListBox1", 5);
    Load();
  });
  driver().Click("Topen.Panel2");
  driver().Settle();
  // These values can only come from the file, because WriteSlot left the running GameState
  // untouched. They are read after Settle, when the chosen slot has been set up.
  EXPECT_EQ(GameState.Money, 8080);
  EXPECT_EQ(GameState.DayCounter, 3);
  EXPECT_TRUE(Open->Image2->IsShowing());
  EXPECT_FALSE(Open->Enabled());
  EXPECT_EQ(Open->Panel2->Font().Color(), ui::clAqua);
  EXPECT_FALSE(ui::Application().Terminated());
}

TEST_F(LoadDialogTest, LeavingTheDialogLeavesTheTitleAsItWas) {
  // The title alone is enough here, as leaving the dialog starts no business and needs no hub.
  CreateTitle()->Show();
  driver().Then([&] { Leave(); });
  driver().Click("Topen.Panel2");
  EXPECT_TRUE(Open->Enabled());
  EXPECT_TRUE(Open->Image1->IsShowing());
  EXPECT_EQ(Open->Panel2->Font().Color(), ui::clAqua);
  EXPECT_EQ(GameState.Money, 0);
}

}  // namespace
}  // namespace core_test
