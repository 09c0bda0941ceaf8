// The working day on the floor form, on the virtual clock: the loop's pacing, the morning, the
// breaks and their skip, the redo question, time up, completion with its results, and what the
// day leaves in the game state.
#include "factory/forms/FloorDay.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/SampleFloorDay.h"
#include "core/GameState.h"
#include "core/Random.h"
#include "core/forms/FormsTest.h"
#include "factory/FloorRobot.h"
#include "factory/Orders.h"
#include "factory/forms/Floor.h"
#include "factory/forms/FloorDayKit.h"
#include "factory/forms/FloorInfo.h"
#include "factory/forms/FloorPanels.h"
#include "factory/forms/Results.h"
#include "factory/forms/TrialConditions.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Menus.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/StdControls.h"
#include "ui/picture/Bitmap.h"
#include "ui/picture/Canvas.h"

namespace {

namespace dr = day_rules;

// Runs whole working days on the floor form under a virtual clock, where time passes only when the
// driver advances it. These panels feed the game speed to the day and keep what it shows, and the
// hooks below record what it reports to the office. A test opens a day, presses the morning
// window's button through Start, lets time run, and then reads the day's state, the message window
// joho and GameState. Values that the opening uses, such as a pinned speed or the trial stage, are
// set before OpenDay.
class SpeedPanels : public NeutralDayPanels {
 public:
  void SetGameSpeed(int p) override {
    if (!pinned) speed = p;
  }
  void ShowClock(int h, int m) override { clock = h * 100 + m; }
  void ShowBreak(bool on) override { onBreak = on; }
  void ShowNoTouch(bool shown) override { noTouch = shown; }
  bool pinned = false;
  int clock = 0;
  bool onBreak = false, noTouch = false;
};

// Keeps what the day reports at its end, so that a test can tell a completed day (1) from one
// given up (0) and see whether the office was shown. For the robots' programs just the number is
// noted, since the vector belongs to the caller.
class RecordingHooks : public NeutralFloorDayHooks {
 public:
  void EndFactoryDay(int completed) override { ended.push_back(completed); }
  void ShowOffice() override { ++office; }
  void KeepPrograms(const std::vector<std::unique_ptr<TPatDt>>& robots) override { kept = robots.size(); }
  void DropPrograms() override { ++dropped; }
  void EndProgram() override { ++programEnded; }
  // Both answers are output arguments and must be written on each call. The pet condition stays
  // off; a test switches on the no-touch one through trialNoTouch.
  void TrialConditions(bool& noTouch, bool& pet) override {
    noTouch = trialNoTouch;
    pet = false;
  }
  std::vector<int> ended;
  int office = 0, dropped = 0, programEnded = 0;
  std::size_t kept = 0;
  bool trialNoTouch = false;
};

class FloorDayFormTest : public FloorDayFixture<SpeedPanels, RecordingHooks> {
 protected:
  TFloorDayRun& Run() { return korvat->Day(); }
  void OpenDay(int hour, int minute, std::uint8_t operatorHired, int robots = 6) {
    OpenSample(hour, minute, operatorHired, robots);
  }
  // Needs the morning window to be open. A failed ASSERT leaves only this helper, not the calling
  // test, so the test would carry on with a day that has not started.
  void Start() {
    ASSERT_TRUE(joho->Visible());
    ASSERT_EQ(joho->Mode(), dr::kMorning);
    driver().Click(*joho->Button1);
  }
  // Runs the virtual clock until the floor clock shows hour:minute (or the limit passes).
  void AdvanceTo(int hour, int minute, std::uint32_t limitMs = 600000) {
    // Steps of 10 ms keep the stop close to the wanted minute. When the limit runs out the loop
    // ends without a failure, so callers check the state they were waiting for.
    for (std::uint32_t t = 0; t < limitMs && Day().ClockHour * 60 + Day().ClockMinute < hour * 60 + minute; t += 10)
      driver().Advance(10);
  }
};

TEST_F(FloorDayFormTest, TheLoopIsPacedByTheSpeedBar) {
  OpenDay(8, 0, 1);
  EXPECT_TRUE(korvat->Visible());
  driver().Advance(50);
  EXPECT_EQ(Day().LoopState, dr::kPaused);
  EXPECT_TRUE(korvat->PausePanel()->Visible());
  EXPECT_EQ(Run().Pacing, kPausedPacing);
  EXPECT_EQ(Day().TickTotal, 0) << "no clock while paused";
  Start();
  EXPECT_FALSE(joho->Visible());
  EXPECT_EQ(Day().DayState, dr::kWorking);
  EXPECT_EQ(Day().LoopState, dr::kRunning);
  EXPECT_FALSE(korvat->PausePanel()->Visible());
  EXPECT_EQ(Run().Pacing, PacingFor(8));
  const std::int32_t t0 = Day().TickTotal;
  driver().Advance(1700);
  // 1700 ms at 17 ms a tick make 100 ticks; the margin allows for where the first tick falls.
  EXPECT_NEAR(Day().TickTotal - t0, 100, 2) << "17 ms a tick at 8";
  panels_.speed = -20;
  // Changing the bar's value does nothing to the running loop until the day is told to read it
  // again.
  Run().ApplySpeed();
  const std::int32_t t1 = Day().TickTotal;
  const std::uint64_t f1 = Run().FramesComposed;
  driver().Advance(600);
  // 600 ms at 3 ms a tick make 200 ticks, but just one in six is drawn, about 33 frames. The day's
  // logic runs at full rate while the drawing is thinned out.
  EXPECT_NEAR(Day().TickTotal - t1, 200, 6) << "3 ms a tick at the fastest";
  EXPECT_NEAR(static_cast<double>(Run().FramesComposed - f1), 200.0 / 6, 2) << "one frame in six";
  // 18 ticks a minute on the floor clock.
  EXPECT_EQ(Day().ClockHour * 60 + Day().ClockMinute - 480, Day().TickTotal / 18);
  EXPECT_EQ(panels_.clock, Day().ClockHhmm());
}

TEST_F(FloorDayFormTest, TheMorningLateAndTooLate) {
  OpenDay(8, 50, 1);
  EXPECT_EQ(joho->Panel1->Caption(), "寝坊しましたが、がんばりましょう。");
  EXPECT_EQ(joho->Height(), 138);
  EXPECT_TRUE(joho->GroupBox1->Visible());
  EXPECT_EQ(joho->Button1->Left(), 20);
  EXPECT_EQ(joho->Button1->Top(), 64);
  EXPECT_FALSE(joho->Button2->Visible());
  EXPECT_EQ(joho->Top(), korvat->Top() + 170);
  Shot("floor-morning.png");
  driver().Settle();
  korvat->Close();  // not finished: the program ends
  EXPECT_EQ(hooks_.programEnded, 1);

  OpenDay(17, 10, 1);
  // The click that closes the morning message brings up the time-up message in the same window, so
  // joho is visible again although Start has just dismissed it.
  Start();
  EXPECT_TRUE(joho->Visible()) << "too late: time up follows the morning";
  EXPECT_EQ(joho->Mode(), dr::kTimeUp);
  EXPECT_EQ(joho->Panel1->Caption(), "時間切れです。");
  EXPECT_EQ(joho->Height(), 97);
  EXPECT_EQ(Day().DayState, dr::kEndedWithoutResults);
}

TEST_F(FloorDayFormTest, ABreakWithoutAnOperatorAndItsSkip) {
  // Two minutes before the break, with no operator hired.
  OpenDay(9, 58, 0, 2);
  Start();
  AdvanceTo(10, 0);
  ASSERT_TRUE(joho->Visible());
  EXPECT_EQ(joho->Mode(), dr::kBreak);
  EXPECT_EQ(joho->Panel1->Caption(), "休憩時間です。全てオート運転にします。");
  EXPECT_EQ(joho->Button1->Caption(), "ＯＫ");
  EXPECT_EQ(joho->Button2->Caption(), "セッティング");
  EXPECT_EQ(joho->Top(), korvat->Top() + 200);
  driver().Advance(50);
  EXPECT_EQ(Day().LoopState, dr::kPaused);
  driver().Click(*joho->Button1);
  EXPECT_TRUE(Day().EditLocked);
  EXPECT_TRUE(panels_.onBreak);
  EXPECT_TRUE(Run().SkipBreakEnabled());
  EXPECT_EQ(Day().LoopState, dr::kRunning) << "the clock and the line run on through a break";
  driver().Advance(500);
  // The question pauses the loop while it is asked.
  const std::int32_t ticks = Day().TickTotal;
  std::int32_t ticksDuringQuestion = -1;
  // The step and the answer are queued before SkipBreak, because that call asks its question and
  // comes back only once it is answered. The queued step lets 200 ms pass while the question is
  // open, which would add ticks if the loop were still running.
  driver().Then([&] {
    driver().Advance(200);
    ticksDuringQuestion = Day().TickTotal;
  });
  driver().Answer(ui::mrYes);
  Run().SkipBreak();
  ASSERT_EQ(driver().Boxes().size(), 1u);
  EXPECT_EQ(driver().Boxes()[0].text, dr::kSkipBreakQuestion);
  EXPECT_LE(ticksDuringQuestion - ticks, 1) << "paused inside the question";
  EXPECT_EQ(Day().ClockHour, 10);
  EXPECT_EQ(Day().ClockMinute, 30);
  // Skipping moves the clock to 10:30 but not the tick count, so from here on the time of day can
  // no longer be worked out from the ticks.
  EXPECT_LE(Day().TickTotal - ticks, 1) << "the ticks since 8:00 do not jump";
  ASSERT_TRUE(joho->Visible());
  EXPECT_EQ(joho->Panel1->Caption(), "休憩時間終了です。");
  EXPECT_FALSE(Day().EditLocked);
  driver().Click(*joho->Button3);
  EXPECT_EQ(Day().LoopState, dr::kRunning);
}

TEST_F(FloorDayFormTest, RedoWhileWorkingAndItsCancel) {
  OpenDay(8, 0, 1, 2);
  Start();
  driver().Advance(300);
  Run().Redo();
  ASSERT_TRUE(joho->IsAskingBack());
  EXPECT_EQ(joho->Panel1->Caption(), "作業のやり直し");
  EXPECT_EQ(joho->Button1->Left(), 11);
  EXPECT_EQ(joho->Button2->Left(), 99);
  EXPECT_EQ(joho->Button3->Left(), 188);
  // The window has to be left through one of its buttons, or the redo question would stay
  // undecided.
  joho->Close();
  EXPECT_TRUE(joho->Visible()) << "the close box keeps refusing";
  driver().Click(*joho->Button3);
  EXPECT_FALSE(joho->Visible()) << "キャンセル closes it";
  EXPECT_EQ(joho->Mode(), 0);
  driver().Advance(100);
  EXPECT_EQ(Day().LoopState, dr::kPaused) << "the floor stays paused";
  // Cancelling the redo does not resume the floor by itself; the pause is lifted by its own
  // command.
  Run().PauseCommand();
  EXPECT_EQ(Day().LoopState, dr::kRunning);

  // 最初から: the day again from its opening time.
  driver().Advance(500);
  Run().Redo();
  driver().Click(*joho->Button1);
  EXPECT_EQ(Day().DayState, dr::kBeforeStart);
  EXPECT_EQ(Day().ClockHour, 8);
  EXPECT_EQ(Day().ClockMinute, 0);
  EXPECT_EQ(Day().TickTotal, 0);
  EXPECT_EQ(joho->Mode(), dr::kMorning);
  // Before the start the redo asks about going back to preparation; いいえ returns to the
  // morning message.
  Run().Redo();
  EXPECT_EQ(joho->Panel1->Caption(), "準備に戻りますか？");
  driver().Click(*joho->Button3);
  EXPECT_EQ(joho->Mode(), dr::kMorning);
  // はい: back to the preparation, the day given up.
  Run().Redo();
  // The same window now asks a different question, so its buttons carry other meanings. Giving up
  // the day reports 0 completed and shows the office once.
  driver().Click(*joho->Button2);
  EXPECT_FALSE(korvat->Visible());
  EXPECT_EQ(hooks_.ended, std::vector<int>{0});
  EXPECT_EQ(hooks_.office, 1);
}

TEST_F(FloorDayFormTest, TheHelpWaitHoldsThePauseForThreeSeconds) {
  ui::Application().SetHelpFile("korvat.hlp");
  OpenDay(8, 0, 1, 2);
  Start();
  driver().Advance(200);
  Run().Help();
  driver().Advance(100);
  EXPECT_EQ(Day().LoopState, dr::kPaused);
  EXPECT_EQ(korvat->PausePanel()->Caption(), "ＷＡＩＴ");
  // The resume command is ignored while the wait lasts, and it is not remembered either: after the
  // three seconds the floor is still paused and the command has to be given again.
  Run().PauseCommand();
  EXPECT_EQ(Day().LoopState, dr::kPaused) << "no resume during the wait";
  driver().Advance(3000);
  EXPECT_EQ(korvat->PausePanel()->Caption(), "ＰＡＵＳＥ");
  Run().PauseCommand();
  EXPECT_EQ(Day().LoopState, dr::kRunning);
}

TEST_F(FloorDayFormTest, ATimedOutDayGoesBackToPreparationAndLeavesTheGameStateAlone) {
  // Two minutes are 36 ticks, too few for one robot to finish the lots, so the day is sure to run
  // out of time.
  OpenDay(16, 58, 1, 1);
  // These three values are the ones a completed day rewrites or clears. They are filled here to
  // show that a day given up leaves them alone, so the next try starts with the same crew.
  GameState.RentedRobots[0] = 1;
  GameState.Robots[0][1].Busy = 1;
  GameState.MachineJobEndHour = 9;
  Start();
  AdvanceTo(17, 0);
  ASSERT_TRUE(joho->Visible());
  EXPECT_EQ(joho->Mode(), dr::kTimeUp);
  EXPECT_GT(Day().LotsLeft(), 0);
  driver().Click(*joho->Button2);  // 準備に戻る
  EXPECT_FALSE(korvat->Visible());
  EXPECT_FALSE(joho->Visible());
  EXPECT_EQ(hooks_.ended, std::vector<int>{0});
  EXPECT_EQ(hooks_.office, 1);
  // The number of robots whose programs were handed over; the day was opened with one.
  EXPECT_EQ(hooks_.kept, 1u) << "the programs stay for the next day";
  EXPECT_EQ(GameState.RentedRobots[0], 1) << "rented robots stay for the next day";
  EXPECT_EQ(GameState.Robots[0][1].Busy, 1);
  EXPECT_EQ(GameState.MachineJobEndHour, 9);
  EXPECT_EQ(GameState.MachineJobKind, 0);
  EXPECT_EQ(GameState.Robots[0][1].Sprite, 0) << "the garage's robots composed again";
  // Once the form is hidden the order must be gone and the loop stopped, or ticks would go on
  // working on a finished day.
  EXPECT_EQ(Run().Order(), nullptr);
  EXPECT_FALSE(Run().LoopRunning());
}

// The place-name label follows each tick's hover: leaving program mode with the mouse over a
// work place takes it away.
TEST_F(FloorDayFormTest, ThePlaceNameGoesWithProgramModeUnderAStillMouse) {
  OpenDay(8, 0, 1);
  Start();
  korvat->N6->SetChecked(true);  // マウス移動で作業場所名表示
  // The mouse moves just this once. What follows shows that the label is worked out again by the
  // tick, without a further mouse event.
  korvat->OnMouseMove(korvat, 0, 100, 63);
  // Makes sure the point really lies on work place 1; otherwise the label would be missing for the
  // wrong reason.
  ASSERT_EQ(korvat->HitPlace(0), 1);
  korvat->Panels().SetProgramMode(true);
  Run().Tick();
  EXPECT_TRUE(korvat->PlaceNamePanel()->Visible());
  korvat->Panels().SetProgramMode(false);
  Run().Tick();
  EXPECT_FALSE(korvat->PlaceNamePanel()->Visible());
}

TEST_F(FloorDayFormTest, ACompletedUntouchedDayShowsItsResultsAndRecordsItsEnd) {
  // Pinning makes the panels ignore speeds set by the day itself, so the run stays at the fastest
  // pace from start to end.
  panels_.pinned = true;
  panels_.speed = dr::kFastestSpeed;
  OpenDay(8, 0, 1);
  Start();
  // At most 120 seconds of virtual time. At 3 ms a tick that is 40,000 ticks, while 8:00 to 17:00
  // takes 540 * 18 = 9,720, so the bound is reached only if the day gets stuck.
  for (int i = 0; i < 1200 && !(joho->Visible() && joho->Mode() == dr::kAllDoneMessage); ++i) driver().Advance(100);
  ASSERT_EQ(joho->Mode(), dr::kAllDoneMessage);
  EXPECT_EQ(joho->Panel1->Caption(), "全工程終了しました。");
  EXPECT_EQ(Day().DayState, dr::kAllDone);
  EXPECT_EQ(Day().LotsLeft(), 0);
  // Read before the message is closed, to compare with the time on the results and the one kept in
  // the game state.
  const int finish = Day().ClockHhmm();
  driver().Click(*joho->Button3);
  EXPECT_FALSE(korvat->Visible());
  // The results form is made by the day, so the test finds it by its class name and stops if the
  // cast fails.
  auto* done = dynamic_cast<Tchudone*>(driver().FindForm("Tchudone"));
  ASSERT_NE(done, nullptr);
  EXPECT_TRUE(done->Visible());
  EXPECT_EQ(done->Caption(), "業務終了");
  EXPECT_EQ(done->Panel1->Caption(), "料理教室のレシピ集 成功 !!");
  EXPECT_TRUE(done->Label1->Visible());
  EXPECT_FALSE(done->Label2->Visible());
  EXPECT_EQ(done->Label4->Caption(), "工賃 100000円 ＧＥＴ");
  EXPECT_EQ(done->Label5->Caption(), "終了時刻 " + FormatClock(finish) + "が記録されます");
  EXPECT_EQ(done->Button1->Caption(), "事務所へ");
  EXPECT_EQ(done->Left(), (ui::Screen().Width() - done->Width()) / 2);
  Shot("floor-results.png");
  driver().Click(*done->Button1);
  // The button's click has destroyed the form, so done must not be used from here on.
  EXPECT_EQ(driver().FindForm("Tchudone"), nullptr) << "it frees itself";
  EXPECT_EQ(hooks_.ended, std::vector<int>{1});
  EXPECT_EQ(GameState.MachineJobEndHour * 100 + GameState.MachineJobEndMinute, finish);
  EXPECT_EQ(GameState.MachineJobKind, 1);
  EXPECT_EQ(GameState.Robots[0][1].Busy, 1) << "an own robot stays at work after an untouched day";
  // After a completed day the rented robots go back, unlike after a day that ran out of time.
  EXPECT_EQ(GameState.RentedRobots[0], 0);
  EXPECT_EQ(Run().Order(), nullptr);
}

// The trial's "ＮＥＸＴ ＳＴＡＧＥ" is wider than the office's button: the button grows to hold it,
// centred under the labels; "事務所へ" keeps its width.
TEST_F(FloorDayFormTest, TheResultsButtonHoldsItsCaption) {
  for (const ResultLabels& labels : {TrialResultLabels({"町内会だより", 1, 0, 1358}), TrialResultLabels({"町内会だより", 51, 1400, 1358})}) {
    auto* done = new Tchudone(nullptr);
    done->ShowResults(labels, true, true);
    // The bitmap is needed just for its canvas, which measures the caption in the button's own
    // font; one pixel is enough.
    ui::Bitmap measure(1, 1);
    measure.Canvas().Font().Assign(done->Button1->Font());
    // The 16 pixels leave room for the button's edges beside the text.
    EXPECT_GE(done->Button1->Width(), measure.Canvas().TextWidth(labels.button) + 16) << labels.button;
    EXPECT_EQ(done->Button1->Left() + done->Button1->Width() / 2, done->ClientWidth() / 2) << labels.button;
    // The button is not pressed here, so the form does not free itself and the test has to.
    delete done;
  }
  BusinessResult business;
  business.title = "料理教室のレシピ集";
  auto* office = new Tchudone(nullptr);
  office->ShowResults(BusinessResultLabels(business), false, false);
  EXPECT_EQ(office->Button1->Caption(), "事務所へ");
  EXPECT_EQ(office->Button1->Width(), 100);
  EXPECT_EQ(office->Button1->Left(), 90);
  delete office;
}

TEST_F(FloorDayFormTest, ClosingTheFloorOverAnUncheckedClearIsRefused) {
  // The stage and its condition are set before OpenDay, because the conditions window already
  // appears while the day opens.
  TrialStage = 3;
  hooks_.trialNoTouch = true;
  panels_.pinned = true;
  panels_.speed = dr::kFastestSpeed;
  OpenDay(8, 0, 1);
  // The stage's conditions are told first; the player reads them and goes on.
  ASSERT_NE(joho->ConditionsPopup(), nullptr);
  driver().Click(*joho->ConditionsPopup()->Button1);
  Start();
  // Gives up the untouched state early on, so the work can be finished but the stage's condition
  // can no longer be met.
  Run().DropNoTouch(false);
  EXPECT_FALSE(panels_.noTouch);
  for (int i = 0; i < 1200 && joho->Mode() != dr::kAllDoneMessage; ++i) driver().Advance(100);
  ASSERT_EQ(joho->Mode(), dr::kAllDoneMessage);
  // Closing now has to go through the same check as the message's button. The floor stays open,
  // the window changes to the failure message and no results form is made.
  korvat->Close();
  EXPECT_TRUE(korvat->Visible()) << "the clear condition is not met";
  EXPECT_EQ(joho->Mode(), dr::kTrialFailed);
  EXPECT_EQ(joho->Panel1->Caption(), "クリア条件を満たしていません。");
  EXPECT_EQ(Day().DayState, dr::kEndedWithoutResults);
  EXPECT_EQ(driver().FindForm("Tchudone"), nullptr);
}

}  // namespace
