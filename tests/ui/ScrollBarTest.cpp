// ScrollBar and UpDown: OnChange only on a real change of Position, the player's scrolling
// with OnScroll, and the up-down's clicks with their direction.
#include <QWidget>

#include <string>
#include <vector>

#include "WidgetsTestSupport.h"
#include "ui/Clock.h"
#include "ui/ScrollBar.h"

namespace {

using ui::internal::ClickControl;
using ui::internal::SendMousePress;
using ui::internal::SendMouseRelease;
using widgets_test::ScreenTest;

// MakeBar gives a horizontal bar of 200x16 on a shown form with the range 1..20, and the numbers
// expected in the scroll bar tests rest on that. The up-down tests use the same fixture just for
// its forms.
class ScrollBarTest : public ScreenTest {
 protected:
  ui::ScrollBar* MakeBar() {
    ui::Form* f = MakeForm(300, 100);
    f->Show();
    auto* b = new ui::ScrollBar(f);
    b->SetBounds(10, 10, 200, 16);
    b->SetMin(1);
    b->SetMax(20);
    return b;
  }
};

TEST_F(ScrollBarTest, OnChangeRunsOnlyWhenThePositionReallyChanges) {
  ui::ScrollBar* b = MakeBar();
  std::vector<int> seen;
  b->OnChange = [&](ui::Component*) { seen.push_back(b->Position()); };
  b->SetPosition(12);
  b->SetPosition(12);
  b->SetPosition(99);  // kept inside Min..Max
  b->SetPosition(20);
  b->SetMax(15);       // the position follows the new maximum
  // Same position and same range as before, so nothing is reported. In the whole sequence 99 is
  // cut to 20 and reported, the following 20 is no change, and the lower maximum pulls 20 down to
  // 15 and reports that.
  b->SetParams(15, 1, 15);
  EXPECT_EQ(seen, (std::vector<int>{12, 20, 15}));
}

TEST_F(ScrollBarTest, PlayersScrollingRunsOnScrollFirstWhichMayChangeThePosition) {
  ui::ScrollBar* b = MakeBar();
  b->SetPosition(5);
  b->SetLargeChange(4);
  std::vector<std::string> events;
  // pos arrives as the proposed position, before the bar has taken it, and by reference, so what
  // the handler leaves in it is what the bar moves to.
  b->OnScroll = [&](ui::Component*, ui::ScrollCode code, int& pos) {
    events.push_back("scroll " + std::to_string(static_cast<int>(code)) + " " + std::to_string(pos));
    if (code == ui::ScrollCode::PageDown) pos = 18;
  };
  b->OnChange = [&](ui::Component*) { events.push_back("change " + std::to_string(b->Position())); };
  b->Scroll(ui::ScrollCode::LineDown);
  b->Scroll(ui::ScrollCode::PageDown);
  b->Scroll(ui::ScrollCode::Bottom);
  b->Scroll(ui::ScrollCode::Bottom);  // already there: OnScroll, no change
  const int lineDown = static_cast<int>(ui::ScrollCode::LineDown);
  const int pageDown = static_cast<int>(ui::ScrollCode::PageDown);
  const int bottom = static_cast<int>(ui::ScrollCode::Bottom);
  // From 5 a line down proposes 6. A page down adds the large change of 4 and proposes 10, which
  // the handler turns into 18. The last entry has no change after it, as the bar already stood at
  // 20.
  EXPECT_EQ(events, (std::vector<std::string>{"scroll " + std::to_string(lineDown) + " 6", "change 6",
                                              "scroll " + std::to_string(pageDown) + " 10", "change 18",
                                              "scroll " + std::to_string(bottom) + " 20", "change 20",
                                              "scroll " + std::to_string(bottom) + " 20"}));
}

TEST_F(ScrollBarTest, ClickOnTheArrowStepsAndHoldingItRepeats) {
  ui::ScrollBar* b = MakeBar();
  b->SetPosition(1);
  int changes = 0;
  b->OnChange = [&](ui::Component*) { ++changes; };
  ClickControl(*b, {190, 8});  // the right arrow
  EXPECT_EQ(b->Position(), 2);
  // Held down: after a pause it repeats, on the virtual clock.
  SendMousePress(b->Widget(), QPoint(190, 8));
  // The press itself steps at once, from 2 to 3; the pause comes before the second step.
  EXPECT_EQ(b->Position(), 3);
  ui::Clock::Advance(399);
  EXPECT_EQ(b->Position(), 3);
  // The first repeat comes 400 ms after the press and the next ones 50 ms apart: steps at 400,
  // 450, 500 and 550 take the position from 3 to 7.
  ui::Clock::Advance(1 + 50 * 3);
  EXPECT_EQ(b->Position(), 7);
  SendMouseRelease(b->Widget(), QPoint(190, 8));
  ui::Clock::Advance(500);
  EXPECT_EQ(b->Position(), 7);
  // One change from the click, one from the press and four from the repeats. The 500 ms after the
  // release add none.
  EXPECT_EQ(changes, 6);
  // The left arrow at the minimum changes nothing.
  b->SetPosition(1);
  changes = 0;
  ClickControl(*b, {5, 8});
  EXPECT_EQ(changes, 0);
}

TEST_F(ScrollBarTest, TurningTheKindSwapsWidthAndHeight) {
  ui::ScrollBar* b = MakeBar();
  b->SetKind(ui::ScrollBarKind::Vertical);
  EXPECT_EQ(b->Width(), 16);
  EXPECT_EQ(b->Height(), 200);
}

// --- UpDown -----------------------------------------------------------------------------------

struct PressCase {
  // Used as the suffix of the test's name, so it must be unique in the table and hold only
  // letters, digits or underscores.
  const char* name;
  int min, max, position, increment;
  bool wrap, up;
  // The position expected after a single press of the arrow.
  int after;
  int clicks;  // 0 none, 1 Next, -1 Prev
};

// The direction reported follows the way the position moved, not the arrow pressed. In
// WrapGoesRound the up arrow takes 10 to 0, which counts as Prev, and with an increment of -1 the
// up arrow takes 5 to 4, also Prev.
const PressCase kPresses[] = {
    {"UpAddsTheIncrement", 0, 10, 5, 1, false, true, 6, 1},
    {"DownSubtracts", 0, 10, 5, 1, false, false, 4, -1},
    {"AtTheTopNothingRuns", 0, 10, 10, 1, false, true, 10, 0},
    {"AtTheBottomNothingRuns", 0, 10, 0, 1, false, false, 0, 0},
    {"WrapGoesRound", 0, 10, 10, 1, true, true, 0, -1},
    {"NegativeIncrementTurnsTheArrows", 1, 20, 5, -1, false, true, 4, -1},
    {"NegativeIncrementStopsAtTheLimit", 1, 20, 20, -1, false, false, 20, 0},
    {"ResetToZeroEachTimeAlwaysMoves", -1, 1, 0, 1, false, false, -1, -1},
};

class UpDownTest : public ScrollBarTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(UpDownTest, PressChangesThePositionAndReportsTheDirection) {
  const PressCase& c = GetParam();
  ui::Form* f = MakeForm(200, 100);
  f->Show();
  auto* u = new ui::UpDown(f);
  u->SetBounds(10, 10, 17, 26);
  u->SetMin(c.min);
  u->SetMax(c.max);
  // Set after the limits, so the starting position already lies inside the case's own range.
  u->SetPosition(c.position);
  u->SetIncrement(c.increment);
  u->SetWrap(c.wrap);
  std::vector<ui::UDBtnType> clicks;
  u->OnClick = [&](ui::Component*, ui::UDBtnType b) { clicks.push_back(b); };
  // The real press: the top arrow is up.
  ClickControl(*u, {8, c.up ? 5 : 20});
  // The control is 26 pixels high, so y = 5 falls in the upper arrow and y = 20 in the lower one.
  EXPECT_EQ(u->Position(), c.after);
  if (c.clicks == 0) {
    EXPECT_TRUE(clicks.empty());
  } else {
    // An assertion that stops the test, since the next line reads the first element.
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], c.clicks > 0 ? ui::UDBtnType::Next : ui::UDBtnType::Prev);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, UpDownTest, ::testing::ValuesIn(kPresses),
                         [](const ::testing::TestParamInfo<PressCase>& i) { return std::string(i.param.name); });

TEST_F(ScrollBarTest, UpDownPositionFromCodeRunsNothingAndOnChangingMayRefuse) {
  ui::Form* f = MakeForm(200, 100);
  auto* u = new ui::UpDown(f);
  u->SetMin(0);
  u->SetMax(4);
  int clicks = 0;
  bool allow = false;
  u->OnClick = [&](ui::Component*, ui::UDBtnType) { ++clicks; };
  // The answer goes back through the reference. When it is false the press leaves the position
  // alone and OnClick does not run either.
  u->OnChanging = [&](ui::Component*, bool& a) { a = allow; };
  u->SetPosition(2);
  u->PressArrow(true);
  EXPECT_EQ(u->Position(), 2);
  allow = true;
  u->PressArrow(true);
  EXPECT_EQ(u->Position(), 3);
  // Three attempts, one report: neither SetPosition nor the refused press ran OnClick.
  EXPECT_EQ(clicks, 1);
}

}  // namespace
