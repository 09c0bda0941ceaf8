// The floor's draw lists: depth order and the rectangles restored after a frame.
#include "factory/DrawLists.h"

#include <gtest/gtest.h>

namespace {

// lists_ is built from templates_ before the constructor body fills in the sizes, yet the tests
// expect keys from those sizes, so the lists must look at this array and not at a copy. Keep
// templates_ declared first.
class DrawListsTest : public ::testing::Test {
 protected:
  DrawListsTest() {
    templates_[0] = {{}, 3, 3};
    templates_[3] = {{}, 3, 2};
    templates_[5] = {{}, 1, 1};
  }
  TObjectTemplate templates_[kFloorTemplates] = {};
  TDrawLists lists_{templates_};
};

TEST_F(DrawListsTest, KeysAreTheFeetOfTemplatesAndRobots) {
  // A key is y plus the height in pixels, at 16 px a tile: template 0 is 3 tiles high, so 100 +
  // 48. Ids 100 and 155 are robots, 32 px high, so 92 + 32 = 124.
  EXPECT_EQ(lists_.KeyOf(100, 0), 100 + 48);
  EXPECT_EQ(lists_.KeyOf(100, 3), 100 + 32);
  EXPECT_EQ(lists_.KeyOf(100, 5), 116);
  EXPECT_EQ(lists_.KeyOf(92, 100), 124);
  EXPECT_EQ(lists_.KeyOf(92, 155), 124);
}

TEST_F(DrawListsTest, TheDepthListKeepsKeyOrderAndEqualKeysTheirQueueOrder) {
  // The return value is the index at which the entry was inserted.
  EXPECT_EQ(lists_.AddSortedObject(10, 92, 100), 0);   // key 124
  EXPECT_EQ(lists_.AddSortedObject(20, 172, 101), 2);  // key 204
  EXPECT_EQ(lists_.AddSortedObject(30, 108, 5), 2);    // key 124: after the first robot
  EXPECT_EQ(lists_.AddSortedObject(40, 92, 102), 4);   // key 124: after both
  EXPECT_EQ(lists_.AddSortedObject(50, 50, 3), 0);     // key 82: first
  std::vector<int> xs;
  for (const DrawEntry& e : lists_.Depth()) xs.push_back(e.x);
  EXPECT_EQ(xs, (std::vector<int>{50, 10, 30, 40, 20}));
}

TEST_F(DrawListsTest, ErasureRestoresOneTileMoreThanATemplateAndARobotsCell) {
  // A template's rectangle is one tile larger each way: 3 tiles give (3 + 1) * 16 = 64 px. The
  // rectangles come out as tiles, then depth entries by key, then overlays.
  lists_.AddTileObject(64, 112, 0);
  lists_.AddSortedObject(190, 120, 3);
  lists_.AddSortedObject(100, 92, 120);
  lists_.AddOverlay(82, 68, 5);
  EXPECT_EQ(lists_.RestoreRects(), (std::vector<DrawnRect>{
                                       {64, 112, 64, 64},  // 3 x 3 tiles
                                       {100, 92, 32, 32},  // the robot, key 124 before 152
                                       {190, 120, 64, 48}, // 3 x 2 tiles
                                       {82, 68, 32, 32},   // 1 x 1
                                   }));
  lists_.Clear();
  EXPECT_TRUE(lists_.Empty());
}

TEST_F(DrawListsTest, SpritesMoveAndQueueTheirFrameInTheirList) {
  TSpriteRec s;
  s.Frames[0] = 4;
  s.Frames[1] = 3;
  // The last argument picks the starting frame, here index 1, so the id queued is 3. The moves
  // give x = 200 - 3 + 1 and y = 208 - 8 + 2.
  SpriteInit(s, 200, 208, draw_rules::kDepthList, 1);
  SpriteMove(s, draw_rules::kUp, 8);
  SpriteMove(s, draw_rules::kLeft, 3);
  SpriteMove(s, draw_rules::kDown, 2);
  SpriteMove(s, draw_rules::kRight, 1);
  EXPECT_EQ(s.X, 198);
  EXPECT_EQ(s.Y, 202);
  SpriteDraw(s, lists_);
  ASSERT_EQ(lists_.Depth().size(), 1u);
  EXPECT_EQ(lists_.Depth()[0].id, 3);
  EXPECT_EQ(lists_.Depth()[0].key, 202 + 32);
  s.Frame = 0;
  s.List = draw_rules::kOverlayList;
  SpriteDraw(s, lists_);
  ASSERT_EQ(lists_.Overlays().size(), 1u);
  EXPECT_EQ(lists_.Overlays()[0].id, 4);
  // Drawing with no list must queue nothing, so the totals below count just the three other draws.
  s.List = draw_rules::kNoList;
  SpriteDraw(s, lists_);
  s.List = draw_rules::kTileList;
  SpriteDraw(s, lists_);
  EXPECT_EQ(lists_.Tiles().size(), 1u);
  EXPECT_EQ(lists_.Depth().size() + lists_.Overlays().size(), 2u);
}

}  // namespace
