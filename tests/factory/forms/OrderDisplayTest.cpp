// The worked order's target and pace on the floor's controls, on the offscreen screen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/GameState.h"
#include "factory/OrderTestKit.h"
#include "factory/Orders.h"
#include "factory/forms/OrderDisplay.h"
#include "support/OffscreenApplication.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Panel.h"

namespace {


// Writes one even order into controls on a bare form under two deadlines, and compares the
// captions that ShowTarget and ShowRate leave there.
TEST(OrderDisplay, ShowsTheTargetAndThePaceItNeeds) {
  GameState = TGameState{};
  ui::Form form;
  ui::Label label(&form);
  ui::Panel panel(&form);
  ui::Label pace(&form);

  Tjb_chu order(order_test::Even(1, 3, 8, 5));  // 1800 books
  // The minute comes before the hour: 0, 17 reads 17：00, and 20, 10 further down reads 10：20.
  Tsg_chu atDeadline(order, 0, 17);
  ShowTarget(atDeadline, label, panel);
  EXPECT_EQ(label.Caption(), "締切時刻");
  EXPECT_EQ(panel.Caption(), "17：00");
  ShowRate(atDeadline, 12, 0, pace);
  EXPECT_EQ(pace.Caption(), "2.9");
  // At the deadline no time is left to spread the books over, so the caption is a fixed mark
  // instead of a pace.
  ShowRate(atDeadline, 17, 0, pace);
  EXPECT_EQ(pace.Caption(), "1↓");

  Tsg_chu early(order, 20, 10);
  ShowTarget(early, label, panel);
  EXPECT_EQ(label.Caption(), "目標タイム");
  EXPECT_EQ(panel.Caption(), "10：20");
  ShowRate(early, 8, 0, pace);
  EXPECT_EQ(pace.Caption(), "1.2");
}

}  // namespace
