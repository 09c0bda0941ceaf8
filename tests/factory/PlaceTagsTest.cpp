// Where the floor's places are, where the mouse hits them and what their name labels show.
#include "factory/PlaceTags.h"

#include <gtest/gtest.h>

namespace {

// Columns not given stay 0. The list may hold at most eight, as the copy does not check the size
// of the array.
std::array<std::uint8_t, 8> Columns(std::initializer_list<std::uint8_t> c) {
  std::array<std::uint8_t, 8> out{};
  std::copy(c.begin(), c.end(), out.begin());
  return out;
}

// Fold k has its station at place 2 + k and its pallet at 20 + k. Both stand at 200 + 48 x
// (machine - 1), so machine 3 gives 296. The station carries this in UpperX and the pallet in
// LowerX; the other coordinate is 140 for both.
TEST(PlaceTags, StationsAndPalletsFollowTheirFoldsColumns) {
  TPlaceTags tags;
  // Fold 1 on machine 3, fold 2 on machine 1, fold 3 on machine 8.
  tags.BindPlaceTags(3, Columns({3, 1, 8}));
  EXPECT_EQ(tags.Tag(3).UpperX, 200 + 96);
  EXPECT_EQ(tags.Tag(3).LowerX, 140);
  EXPECT_EQ(tags.Tag(4).UpperX, 200);
  EXPECT_EQ(tags.Tag(5).UpperX, 200 + 48 * 7);
  EXPECT_EQ(tags.Tag(5).HitRect.left, 200 + 48 * 7);
  EXPECT_EQ(tags.Tag(5).MarkRect.right, 228 + 48 * 7);
  EXPECT_EQ(tags.Tag(5).PanelX, 218 + 48 * 7);
  EXPECT_EQ(tags.Tag(21).LowerX, 200 + 96);
  EXPECT_EQ(tags.Tag(21).UpperX, 140);
  EXPECT_EQ(tags.Tag(22).HitRect.right, 238);
  EXPECT_EQ(tags.Tag(23).MarkRect.left, 184 + 48 * 7);
  EXPECT_EQ(tags.Tag(23).PanelX, 191 + 48 * 7);
  EXPECT_EQ(tags.Tag(23).PanelY, 122);
  EXPECT_EQ(tags.Tag(3).Caption, "1折丁合");
  EXPECT_EQ(tags.Tag(4).Caption, "2折丁合");
  EXPECT_EQ(tags.Tag(23).Caption, "3折Ｐ");
  // The fixed places.
  EXPECT_EQ(tags.Tag(1).UpperX, 112);
  EXPECT_EQ(tags.Tag(2).UpperX, 152);
  EXPECT_EQ(tags.Tag(20).LowerX, 72);
  EXPECT_EQ(tags.Tag(20).UpperX, 140);
}

// With the machines reversed, fold 1 stands at 200 + 48 x 7 = 536, so mixing up fold and machine
// numbers cannot pass unnoticed. The same tags are bound again for each count, and the places
// above it must still be empty.
TEST(PlaceTags, EveryNumberOfFoldsBindsItsStationsAndPalletsAndNoMore) {
  TPlaceTags tags;
  for (int folds = 1; folds <= 8; ++folds) {
    // Fold k on machine 9 - k: the columns run backwards.
    std::array<std::uint8_t, 8> columns{};
    for (int k = 1; k <= folds; ++k) columns[static_cast<std::size_t>(k - 1)] = static_cast<std::uint8_t>(9 - k);
    tags.BindPlaceTags(folds, columns);
    for (int k = 1; k <= 8; ++k) {
      const Txz_ki& station = tags.Tag(2 + k);
      const Txz_ki& pallet = tags.Tag(20 + k);
      if (k <= folds) {
        EXPECT_EQ(station.UpperX, 200 + 48 * (8 - k)) << folds << " " << k;
        EXPECT_EQ(pallet.LowerX, 200 + 48 * (8 - k)) << folds << " " << k;
        EXPECT_EQ(station.Caption, std::to_string(k) + "折丁合");
        EXPECT_EQ(pallet.Caption, std::to_string(k) + "折Ｐ");
      } else {
        EXPECT_EQ(station.UpperX, 0) << folds << " " << k;
        EXPECT_EQ(pallet.HitRect.left, -20) << folds << " " << k;
      }
    }
  }
}

// Binding eight folds first leaves values in all stations and pallets, which the second call with
// three has to clear. An empty place has 0 for its coordinates and -20 for its rectangle edges,
// off the visible floor.
TEST(PlaceTags, PlacesOfFoldsTheOrderLacksAreNone) {
  TPlaceTags tags;
  tags.BindPlaceTags(8, Columns({1, 2, 3, 4, 5, 6, 7, 8}));
  tags.BindPlaceTags(3, Columns({1, 2, 3}));
  for (int p : {0, 6, 7, 8, 9, 10, 11, 19, 24, 25, 28, 29}) {
    const Txz_ki& t = tags.Tag(p);
    EXPECT_EQ(t.UpperX, 0) << p;
    EXPECT_EQ(t.LowerX, 0) << p;
    EXPECT_EQ(t.HitRect.left, -20) << p;
    EXPECT_EQ(t.MarkRect.bottom, -20) << p;
  }
}

// The height is 5 per byte of the Shift-JIS caption plus 16, where a full-width character is two
// bytes: a station caption has 1 + 3 x 2 = 7, a pallet caption 1 + 2 x 2 = 5. Counting UTF-8 bytes
// would make the labels too tall.
TEST(PlaceTags, NameLabelsTakeTheirHeightFromTheCaptionsBytesAndTheirColourFromTheAisle) {
  TPlaceTags tags;
  tags.BindPlaceTags(2, Columns({5, 2}));
  struct Case {
    int place;
    int height, left, top;
    ui::TColor colour;
  };
  for (const Case& c : {
           Case{1, 5 * 6 + 16, 56, 72, ui::clNavy},
           Case{2, 5 * 6 + 16, 144, 8, ui::clNavy},
           Case{3, 5 * 7 + 16, 200 + 48 * 4 - 8, 6, ui::clNavy},
           Case{20, 5 * 4 + 16, 47, 122, ui::clMaroon},
           Case{22, 5 * 5 + 16, 200 + 48 + 20, 84, ui::clMaroon},
       }) {
    const Txz_ki& t = tags.Tag(c.place);
    EXPECT_EQ(t.NameHeight, c.height) << c.place;
    EXPECT_EQ(t.NameLeft, c.left) << c.place;
    EXPECT_EQ(t.NameTop, c.top) << c.place;
    EXPECT_EQ(t.NameColour, c.colour) << c.place;
  }
  Txz_ki t;
  // The colour depends on the top passed in: up to 83 it is navy, from 84 on maroon.
  t.SetCaption("搬出", 0, 83);
  EXPECT_EQ(t.NameColour, ui::clNavy);
  t.SetCaption("搬出", 0, 84);
  EXPECT_EQ(t.NameColour, ui::clMaroon);
}

// Left, top and right edges lie outside the places, so a shared edge belongs to neither neighbour:
// x 238 between the pallets of columns 1 and 2 hits nothing, while 237 and 239 hit 21 and 22.
// Pallets also stop short of their rectangle at the bottom, with 162 as the last row. Kind 0 finds
// machine places, kind 1 pallet places and kind 2 both.
TEST(PlaceTags, HitTestsAtTheirExactEdges) {
  TPlaceTags tags;
  tags.BindPlaceTags(3, Columns({1, 2, 3}));
  struct Case {
    int kind, x, y, place;
  };
  for (const Case& c : {
           // Place 1 (70..148 x 62..102): rows 62 and 102 are outside, 63 and 101 inside.
           Case{0, 100, 62, 0}, Case{0, 100, 63, 1}, Case{0, 100, 101, 1}, Case{0, 100, 102, 0},
           Case{0, 70, 80, 0}, Case{0, 71, 80, 1},
           // Place 1 ends at 148, the switch begins at 152 (152..184).
           Case{0, 147, 80, 1}, Case{0, 148, 80, 0}, Case{0, 152, 80, 0}, Case{0, 153, 80, 2},
           Case{0, 183, 80, 2}, Case{0, 184, 80, 0},
           // Station of column 1 (200..232), column 3 (296..328).
           Case{0, 200, 80, 0}, Case{0, 201, 80, 3}, Case{0, 231, 80, 3}, Case{0, 232, 80, 0},
           Case{0, 300, 80, 5},
           // Pallets: place 20 (64..112 x 128..164, but only rows up to 162 count).
           Case{1, 80, 128, 0}, Case{1, 80, 129, 20}, Case{1, 80, 162, 20}, Case{1, 80, 163, 0},
           Case{1, 191, 140, 21}, Case{1, 190, 140, 0}, Case{1, 237, 140, 21}, Case{1, 238, 140, 0},
           Case{1, 239, 140, 22}, Case{1, 287, 140, 23},
           // Kinds: a carrier never hits a machine place, a work robot never a pallet place;
           // a universal robot hits both.
           Case{1, 100, 80, 0}, Case{0, 80, 140, 0}, Case{2, 100, 80, 1}, Case{2, 80, 140, 20},
       }) {
    EXPECT_EQ(tags.HitPlace(c.kind, c.x, c.y), c.place) << "kind " << c.kind << " at " << c.x << "," << c.y;
  }
}

// The sweep starts at -40 so that it passes over -20, where the rectangles of empty places are
// parked. All three kinds are tried at every point, and any place of folds 4 to 8 ends the test at
// once.
TEST(PlaceTags, PlacesOfFoldsTheOrderLacksNeverHit) {
  TPlaceTags tags;
  tags.BindPlaceTags(3, Columns({1, 2, 3}));
  for (int x = -40; x < 700; ++x)
    for (int y = -40; y < 300; ++y)
      for (int kind = 0; kind < 3; ++kind) {
        const int p = tags.HitPlace(kind, x, y);
        ASSERT_TRUE(p == 0 || p == 1 || p == 2 || p == 3 || p == 4 || p == 5 || p == 20 || p == 21 || p == 22 ||
                    p == 23)
            << p << " at " << x << "," << y;
      }
  // Where fold 4's station and pallet would stand, nothing is hit.
  EXPECT_EQ(tags.HitPlace(2, 200 + 48 * 3 + 10, 80), 0);
  // The spot is where column 4 would have its pallet. Kind 2 is used because it can hit stations
  // and pallets alike.
  EXPECT_EQ(tags.HitPlace(2, 200 + 48 * 3 + 10, 140), 0);
}

}  // namespace
