// The bedroom: the night's clock, the texts on waking, a holiday morning's close refused while
// the hero is still tired, and waking into the next day.
#include "core/forms/Bedroom.h"

#include <gtest/gtest.h>

#include <string>

#include "core/GameState.h"
#include "core/Procedures.h"
#include "core/forms/FormsTest.h"
#include "factory/DayCycle.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Timer.h"

namespace core_test {
namespace {

using BedroomTest = FormsTest;

void Clock(int weekday, int hour, int minute, int balance) {
  GameState.Weekday = static_cast<std::uint8_t>(weekday);
  GameState.Hour = static_cast<std::uint16_t>(hour);
  GameState.Minute = static_cast<std::uint16_t>(minute);
  GameState.SleepBalance = static_cast<std::int16_t>(balance);
}

TEST_F(BedroomTest, TheClockRunsFromTheNextFullHourToTheWakeTime) {
  Clock(2, 22, 50, 0);
  Night().PlanSleep(true);
  auto* room = new Tbedroom(nullptr, Night());
  room->Show();
  EXPECT_EQ(room->PanelT->Caption(), ClockText(23, 0));
  EXPECT_FALSE(room->PanelNX->Visible());
  for (int i = 0; i < 12; ++i) room->Tick();
  EXPECT_EQ(room->Label1->Caption(), "ZZ…      ");
  while (!room->Awake()) room->Tick();
  EXPECT_EQ(room->PanelT->Caption(), ClockText(30, 0));
  EXPECT_FALSE(room->Timer1->Enabled());
  EXPECT_TRUE(room->PanelNX->Visible());
  EXPECT_EQ(room->Label1->Caption(), "よく寝た！");
  // 22:50 at level 0 into 6:00: 430 - 420.
  EXPECT_EQ(Night().Surplus, 10);
  delete room;
}

TEST_F(BedroomTest, AHolidayMorningStillTiredNeedsTheQuestionAnswered) {
  Clock(0, 24, 0, -300);  // Saturday night after midnight: Sunday is a holiday
  Night().PlanSleep(false);
  auto* room = new Tbedroom(nullptr, Night());
  room->Show();
  while (!room->Awake()) room->Tick();
  EXPECT_EQ(room->Label1->Caption(), "眠い・・・");
  // A second sleep from the form: the clock runs again to the new wake time.
  room->SecondSleep();
  EXPECT_FALSE(room->Awake());
  EXPECT_TRUE(room->Timer1->Enabled());
  EXPECT_FALSE(room->PanelNX->Visible());
  while (!room->Awake()) room->Tick();
  EXPECT_EQ(room->PanelT->Caption(), ClockText(Night().WakeHour, Night().WakeMinute));
  EXPECT_EQ(room->Label1->Caption(), "まだ眠いが、もう起きよう・・・");
  // The last text shown, a click closes the room and the hub's day begins after waking.
  room->NextClick();
  driver().Settle();
  EXPECT_EQ(OpenBedroom(), nullptr);
  EXPECT_EQ(GameState.Hour, Night().WakeHour - 23);
  EXPECT_EQ(GameState.Weekday, 0);
}

TEST_F(BedroomTest, ClosingIsRefusedUntilTheTextsAreDone) {
  Clock(6, 24, 0, 0);
  Night().PlanSleep(false);
  auto* room = new Tbedroom(nullptr, Night());
  room->Show();
  room->Close();
  EXPECT_TRUE(room->Visible());
  while (!room->Awake()) room->Tick();
  EXPECT_EQ(room->Label1->Caption(), "よく寝た！");
  room->NextClick();
  EXPECT_EQ(room->Label1->Caption(), "今日は休日です");
  EXPECT_TRUE(room->Visible());
  room->NextClick();
  driver().Settle();
  EXPECT_EQ(GameState.Hour, 9);
}

}  // namespace
}  // namespace core_test
