// The office's rules without windows: the bottom buttons, the panels' texts, the robots on the
// icons, the settings made usable, and the hooks' registry.
#include "core/Office.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreTest.h"
#include "core/GameState.h"
#include "core/OfficeHooks.h"
#include "core/SettingsRecord.h"

namespace core_test {
namespace {

class OfficeTest : public CoreTest {};

// The married layout does more than shrink the first. Unmarried, the places are an even 120 apart
// (18, 138, 258); married, the step is 92 and the last place is three steps from the first (13 +
// 276 = 289), which leaves 197 free.
TEST_F(OfficeTest, TheBottomButtonsByMarriage) {
  EXPECT_EQ(BottomButtons(false), (ButtonLayout{104, {18, 138, 258}}));
  EXPECT_EQ(BottomButtons(true), (ButtonLayout{87, {13, 105, 289}}));
}

TEST_F(OfficeTest, ThePanelsTexts) {
  EXPECT_EQ(MoneyText(20000), "所持金  20000 円");
  EXPECT_EQ(MoneyText(-350), "所持金  -350 円");
  EXPECT_EQ(VoucherText(0), "ｷﾞﾌﾄ券  0 円");
  EXPECT_EQ(RobotKindCaption(0), std::string("作業ﾛﾎﾞ"));
  EXPECT_EQ(RobotKindCaption(1), std::string("運搬ﾛﾎﾞ"));
  EXPECT_EQ(RobotKindCaption(2), std::string("万能ﾛﾎﾞ"));
  // A field of eight bytes with its terminator, zero behind the text. The caption has to stop at
  // the first zero and turn the Shift-JIS bytes into UTF-8.
  const char name[9] = "\x83\x5E\x83\x7D";  // タマ in Shift-JIS
  EXPECT_EQ(CatItemCaption(name), "タマは勝手に入って来ちゃﾀﾞﾒ");
}

TEST_F(OfficeTest, TheIconsTakeTheRobotsAtWorkByKindAndSlotAtMostSix) {
  GameState = {};
  GameState.Robots[2][5].InUse = 1;
  GameState.Robots[0][3].InUse = 1;
  GameState.Robots[1][2].InUse = 1;
  GameState.Robots[1][4].InUse = 2;  // only 1 is at work
  // Each entry is kind * 10 + slot, so kind 2 in slot 5 gives 25. The list is ordered by that
  // number and not by the order of the assignments above.
  EXPECT_EQ(RobotsOnIcons(), (std::vector<std::uint8_t>{3, 12, 25}));
  for (int kind = 0; kind < kRobotKinds; ++kind)
    for (int slot = 1; slot <= kRobotSlots; ++slot) GameState.Robots[kind][slot].InUse = 1;
  // The five slots of kind 0 come first, kind 1 gets the one place left, and the rest are dropped.
  EXPECT_EQ(RobotsOnIcons(), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 11}));
}

TEST_F(OfficeTest, SettingsAreMadeUsableOnTheScreen) {
  struct Case {
    std::uint8_t wallpaper, page;
    TWindowPlace place;
    std::uint8_t wantWallpaper, wantPage;
    TWindowPlace want;
  };
  const Case cases[] = {
      {3, 1, {100, 200}, 3, 1, {100, 200}},
      {0, 2, {-40, -5}, 1, 0, {0, 0}},
      {7, 255, {5000, 9000}, 1, 0, {1024 - 16, 768 - 16}},
      {6, 0, {1008, 752}, 6, 0, {1008, 752}},
  };
  // A wallpaper outside 1 to 6 falls back to 1 and a page above 1 to 0, not to the nearest valid
  // value. Window places are clamped instead, leaving at least 16 pixels on the screen: 5000
  // becomes 1024 - 16 = 1008.
  for (const Case& c : cases) {
    TSettings s{};
    s.Wallpaper = c.wallpaper;
    s.HubPage = c.page;
    for (TWindowPlace& p : s.Windows) p = c.place;
    ClampSettings(s, 1024, 768);
    EXPECT_EQ(s.Wallpaper, c.wantWallpaper);
    EXPECT_EQ(s.HubPage, c.wantPage);
    for (const TWindowPlace& p : s.Windows) {
      EXPECT_EQ(p.Left, c.want.Left);
      EXPECT_EQ(p.Top, c.want.Top);
    }
  }
}

TEST_F(OfficeTest, HooksAreCalledInRegistrationOrderAndTheFirstWindowCounts) {
  struct Hooks : OfficeHooks {
    Hooks(std::vector<int>& log, int id, bool map) : log_(log), id_(id), map_(map) {}
    void GoToBed() override { log_.push_back(id_); }
    bool ShowMap() override {
      log_.push_back(10 + id_);
      return map_;
    }
    // One log shared by all the hooks, so the order of calls across them can be seen.
    std::vector<int>& log_;
    int id_;
    bool map_;
  };
  std::vector<int> log;
  Hooks a(log, 1, false), b(log, 2, true), c(log, 3, true);
  ScopedOfficeHooks ra(a), rb(b), rc(c);
  OfficeHookList().Each([](OfficeHooks& h) { h.GoToBed(); });
  // The first hook answers false and the search goes on; the second answers true and ends it, so
  // 13 is not in the log.
  EXPECT_TRUE(OfficeHookList().Any([](OfficeHooks& h) { return h.ShowMap(); }));
  EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 11, 12}));
  EXPECT_EQ(OfficeHookList().Window(OfficeWindow::Garage), nullptr);
}

}  // namespace
}  // namespace core_test
