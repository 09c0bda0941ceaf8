// The machine settings form: its modes, the busy machine, maintenance's refusals, the
// contractor's fee, the condition's colours; and the salesman's visit.
#include "factory/forms/MachineSettings.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/GameState.h"
#include "core/NewGame.h"
#include "core/forms/FormsTest.h"
#include "base/ShiftJis.h"
#include "core/forms/Salesman.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Label.h"
#include "ui/Panel.h"

namespace {

// Stands in for the office around the form. The busy flag answers for whichever machine is asked
// about, and the counters and the list record what the form reports.
struct Office : MachineFormLink {
  bool busy = false;
  int holdersChanged = 0, moneyPaid = 0;
  std::vector<int> advanced;
  // Kept in minutes, so ten minutes of work appear as a single entry of 10.
  void AdvanceTime(int h, int m) override { advanced.push_back(h * 60 + m); }
  void AdvanceTimeTo(int) override {}
  int FoldThickness(int) override { return 0; }
  int FoldCurl(int) override { return 0; }
  int OrderKind() override { return 0; }
  int OrderFolds() override { return 0; }
  bool MachineBusyMessage(int) override { return busy; }
  void HoldersChanged() override { ++holdersChanged; }
  void MoneyPaid() override { ++moneyPaid; }
  bool BusinessMode() override { return true; }
};

class MachineSettingsTest : public core_test::FormsTest {
 protected:
  MachineSettingsTest() {
    // The new game comes before the form, which draws machines and stock from GameState as it is
    // shown. The hour set next is the one the maintenance clock counts from.
    NewGameState();
    GameState.Hour = 19;
    form = new Tmashin(nullptr);
    form->AttachLink(office);
    form->Show();
  }
  std::string LastBox() { return driver().LastBox() ? driver().LastBox()->text : ""; }
  Office office;
  Tmashin* form = nullptr;
};

TEST_F(MachineSettingsTest, EachModeHasItsCaptionsAndButtons) {
  EXPECT_EQ(form->Caption(), "製本機の設定 ／ 刷本ホルダーの着脱");
  EXPECT_EQ(form->Panel7->Caption(), "ホルダー着脱");
  EXPECT_FALSE(form->Button7->Enabled());  // no order
  driver().Click(*form->Button2);
  EXPECT_EQ(form->Caption(), "製本機の設定 ／ メンテナンス");
  EXPECT_EQ(form->Button2->Caption(), "キャンセル");
  EXPECT_FALSE(form->Button7->Enabled());
  EXPECT_EQ(form->Panel6->Height(), 56);
  EXPECT_FALSE(form->Panel5->Visible());
  // In maintenance the same button reads キャンセル and leads back to mode 0, where Panel6 shrinks from
  // 56 to 15.
  driver().Click(*form->Button2);
  EXPECT_EQ(form->Mode(), 0);
  EXPECT_EQ(form->Panel6->Height(), 15);
  form->SetMode(2);
  EXPECT_EQ(form->Caption(), "製本機の設定 ／ 丁合機の割振切替え");
  EXPECT_EQ(form->Button7->Caption(), "決定");
  EXPECT_FALSE(form->Button2->Enabled());
  form->Close();
  EXPECT_EQ(form->Mode(), 0);
}

TEST_F(MachineSettingsTest, HolderClicksFollowTheStockAndTellTheItemLists) {
  GameState.SheetHolders = 1;
  // The form was drawn when the fixture showed it, so a stock changed afterwards needs a new
  // drawing.
  form->DrawMachines();
  EXPECT_EQ(form->Panel2->Caption(), "1 個");
  // true fits a holder and takes it from the stock; false removes it and gives it back.
  form->ClickMachine(2, true);
  EXPECT_EQ(GameState.Machines[1].Holders[2], 1);
  EXPECT_EQ(form->Panel2->Caption(), "0 個");
  form->ClickMachine(2, true);  // none left: nothing changes
  // Still 1 after two clicks: the refused one did not report a change.
  EXPECT_EQ(office.holdersChanged, 1);
  form->ClickMachine(2, false);
  EXPECT_EQ(GameState.SheetHolders, 1);
  EXPECT_FALSE(form->clklabel[4]->Enabled());  // beyond the three gathering machines
  // 全て取付 on the busy machine is refused.
  office.busy = true;
  driver().Click(*form->Button8);
  EXPECT_EQ(GameState.SheetHolders, 1);
}

TEST_F(MachineSettingsTest, TheConditionShowsItsColourAndTheBusyMachineIsLeftToTheContractor) {
  // The level shown is 10 less the wear: 9 gives level 1 in red, and six planned levels bring it
  // to 7 in green.
  GameState.Machines[1].Wear[1] = 9;
  form->SetMode(1);
  EXPECT_EQ(form->spanel[1]->Caption(), "1");
  EXPECT_EQ(form->spanel[1]->Color(), ui::clRed);
  office.busy = true;
  form->ClickMachine(1, true);
  // With the work done by hand a busy machine accepts no plan; picking entry 1, the contractor,
  // lets the same clicks count.
  EXPECT_EQ(form->Plan().total, 0);
  form->ComboBox1->PickItem(1);
  EXPECT_EQ(form->Button6->Caption(), "依頼");
  EXPECT_EQ(form->Label6->Caption(), "料金（万）");
  for (int i = 0; i < 6; ++i) form->ClickMachine(1, true);
  EXPECT_EQ(form->spanel[1]->Caption(), "7");
  EXPECT_EQ(form->spanel[1]->Color(), ui::clGreen);
  EXPECT_EQ(form->sppanel[1]->Caption(), "＋6");
  // The fee is 5000 yen a level, shown in units of ten thousand: 6 levels make 3.0.
  EXPECT_EQ(form->Panel8->Caption(), "3.0");
  EXPECT_TRUE(form->Button6->Enabled());
}

TEST_F(MachineSettingsTest, MaintenancePastTwoAtNightIsRefused) {
  GameState.Machines[1].Wear[1] = 5;
  // Hours run on past 24 within a working day, so 25:45 is a quarter to two at night. Two levels
  // at ten minutes each end at 26:05, shown as 2:05.
  GameState.Hour = 25;
  GameState.Minute = 45;
  form->SetMode(1);
  form->ClickMachine(1, true);
  form->ClickMachine(1, true);  // 26:05
  EXPECT_EQ(form->Panel8->Caption(), "  2：05");
  EXPECT_EQ(form->Panel8->Color(), ui::clRed);
  driver().Answer(ui::mrOk);
  form->ExecuteClick();
  EXPECT_EQ(LastBox(), "午前2時過ぎには作業出来ません");
  EXPECT_EQ(GameState.Machines[1].Wear[1], 5);
  EXPECT_TRUE(office.advanced.empty());
  // A refusal leaves the form in maintenance with nothing done, where a finished job returns it to
  // mode 0.
  EXPECT_EQ(form->Mode(), 1);
}

TEST_F(MachineSettingsTest, MaintenanceByHandMovesTheClockAndReportsTheLevels) {
  GameState.Machines[1].Wear[2] = 3;
  // Just short enough of the next skill step for this one level to reach it.
  GameState.MaintenanceExp = 169;
  base::sjis::EncodeField("太郎", GameState.GivenName);
  form->SetMode(1);
  form->ClickMachine(2, true);
  EXPECT_EQ(form->Panel8->Caption(), "19：10");
  EXPECT_EQ(form->Panel8->Color(), ui::clAqua);
  // Two answers are queued because two boxes follow: the report and the news of the skill.
  driver().Answer(ui::mrOk);
  driver().Answer(ui::mrOk);
  form->ExecuteClick();
  ASSERT_EQ(driver().Boxes().size(), 2u);
  EXPECT_EQ(driver().Boxes()[0].text, "メンテナンス完了\n\n整備レベル 合計 +1");
  EXPECT_EQ(driver().Boxes()[1].text, "太郎 は整備技能がアップした\n\n１レベル整備を 9分でできるようになった");
  // This job still takes the old ten minutes; the nine announced in the box count from the next
  // one.
  EXPECT_EQ(office.advanced, (std::vector<int>{10}));
  EXPECT_EQ(GameState.Machines[1].Wear[2], 2);
  EXPECT_EQ(form->Mode(), 0);
}

TEST_F(MachineSettingsTest, TheContractorAsksAndIsPaid) {
  GameState.Machines[1].Wear[1] = 4;
  // One yen short of the fee of 3 * 5000 = 15000. The question comes first and the refusal only
  // after the yes.
  GameState.Money = 14999;
  form->SetMode(1);
  form->ComboBox1->PickItem(1);
  for (int i = 0; i < 3; ++i) form->ClickMachine(1, true);
  driver().Answer(ui::mrYes);
  driver().Answer(ui::mrOk);
  form->ExecuteClick();
  ASSERT_EQ(driver().Boxes().size(), 2u);
  EXPECT_EQ(driver().Boxes()[0].text, "3レベル分のメンテナンス料金15000円です。\n\n依頼しますか？");
  EXPECT_EQ(driver().Boxes()[1].text, "お金が足りません。");
  EXPECT_EQ(GameState.Machines[1].Wear[1], 4);
  GameState.Money = 20000;
  driver().Answer(ui::mrYes);
  driver().Answer(ui::mrOk);
  // The plan of three levels has survived the refusal, so no new clicks are needed: wear goes from
  // 4 to 1 and the money from 20000 to 5000.
  form->ExecuteClick();
  EXPECT_EQ(LastBox(), "             ＜サービスマン＞\n\nまいど～バッチリやっときました～またよろしく！");
  EXPECT_EQ(GameState.Machines[1].Wear[1], 1);
  EXPECT_EQ(GameState.Money, 5000);
  EXPECT_EQ(office.moneyPaid, 1);
  // The contractor's work costs money but does not move the clock.
  EXPECT_TRUE(office.advanced.empty());
}

struct Answers : SalesmanLink {
  std::vector<bool> answers;
  std::size_t asked = 0;
  // Gives the answers in order and says no once they run out; asked counts only the answers handed
  // out, not the questions beyond them.
  bool AskYesNoUnder(ui::Control&) override { return asked < answers.size() && answers[asked++]; }
  void MoneyChanged() override {}
};

TEST_F(MachineSettingsTest, TheSalesmanTalksAndSells) {
  Answers link;
  // A no to the first question brings a second one, and the yes to that buys the machine: 400000
  // less 340000 leaves the 60000 shown.
  link.answers = {false, true};
  GameState.Money = 400000;
  Thoumon visit(nullptr, 1, link);
  EXPECT_EQ(visit.Caption(), "来客");
  EXPECT_EQ(visit.Memo1->Text(), kSalesmanFirstVisit);
  visit.NextClick();
  EXPECT_EQ(link.asked, 2u);
  EXPECT_EQ(visit.Memo1->Text(), kSalesmanThanks);
  EXPECT_EQ(GameState.Machines[1].Gatherers, 4);
  EXPECT_EQ(visit.Panel1->Caption(), "所持金  60000 円");
}

TEST_F(MachineSettingsTest, TwoNosSendTheSalesmanAwayAndShortMoneyBuysNothing) {
  Answers no;
  no.answers = {false, false};
  // A salesman who has called before opens with another text than on his first visit.
  GameState.SalesmanVisited = 1;
  Thoumon visit(nullptr, 1, no);
  EXPECT_EQ(visit.Memo1->Text(), kSalesmanAgain);
  visit.NextClick();
  EXPECT_EQ(visit.Memo1->Text(), kSalesmanBye);
  Answers yes;
  yes.answers = {true};
  GameState.Money = 1000;
  Thoumon poor(nullptr, 1, yes);
  poor.NextClick();
  EXPECT_EQ(poor.Memo1->Text(), kSalesmanNoMoney);
  // Neither the two refusals nor the yes without enough money has added to the three gathering
  // machines of a new game.
  EXPECT_EQ(GameState.Machines[1].Gatherers, 3);
}

}  // namespace
