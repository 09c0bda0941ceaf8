// Where every work place is on the floor: a place tag says where a robot in each aisle serves
// it, where its four corner marks go, where the mouse hits it, where its step panel stands in
// program mode and where its name label goes. TPlaceTags keeps one tag set per line column
// (made once with the floor) and binds the places of the worked order to them: place 2 + k and
// 20 + k follow the column of fold k; places of folds the order does not have point at the
// "none" tag, which never hits and whose marks lie off the floor.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/platform/Color.h"

namespace place_rules {
inline constexpr int kPlaces = 30;  // 0..29
inline constexpr std::uint8_t kStackUp = 1;
inline constexpr std::uint8_t kRestart = 2;
inline constexpr std::uint8_t kCarryOut = 20;
inline constexpr int kColumnStep = 48;  // between two columns of the line
// Mouse rows that can hit a machine place and a pallet place.
inline constexpr int kMachineRowsTop = 62, kMachineRowsBottom = 102;
inline constexpr int kPalletRowsTop = 128, kPalletRowsBottom = 162;
// A name label whose top lies below this is of the lower aisle.
inline constexpr int kLowerNameTop = 83;
}  // namespace place_rules

struct PlaceRect {
  std::int32_t left = 0, right = 0, top = 0, bottom = 0;
};

class Txz_ki {
 public:
  Txz_ki() = default;
  Txz_ki(std::int32_t upperX, std::int32_t lowerX, std::int32_t panelX, std::int32_t panelY, PlaceRect mark,
         PlaceRect hit);
  // The name label: its caption, left and top; its height and colour follow from them.
  void SetCaption(const std::string& caption, std::int32_t left, std::int32_t top);
  // Strictly inside HitRect.
  bool Hits(std::int32_t x, std::int32_t y) const;

  std::int32_t UpperX = 0;
  std::int32_t LowerX = 0;
  PlaceRect MarkRect{-20, -20, -20, -20};
  PlaceRect HitRect{-20, -20, -20, -20};
  std::int32_t PanelX = 0;
  std::int32_t PanelY = 0;
  std::string Caption;
  std::int32_t NameHeight = 0;  // 5 x the caption's Shift-JIS bytes + 16
  std::int32_t NameLeft = 0;
  std::int32_t NameTop = 0;
  ui::TColor NameColour = ui::clNavy;  // maroon below row 83
};

class TPlaceTags {
 public:
  // Makes the tags of places 1, 2, 20 and of the stations and pallets of columns 1..8; every
  // place is bound to "none" until BindPlaceTags.
  TPlaceTags();
  // Fold k of the order (1..folds) works on column columns[k - 1] (1..8): places 2 + k and
  // 20 + k take that column's tags with the captions k + "折丁合" and k + "折Ｐ". A fold whose
  // column is outside 1..8 is left at "none", as are the places of folds beyond `folds`.
  void BindPlaceTags(int folds, const std::array<std::uint8_t, 8>& columns);

  const Txz_ki& Tag(int place) const;
  int Folds() const { return folds_; }

  // The first of places 1 .. folds + 2 hit (mouse rows 62..102 only), else 0.
  int HitMachinePlace(std::int32_t x, std::int32_t y) const;
  // The first of places 20 .. 20 + folds hit (mouse rows 128..162 only), else 0.
  int HitPalletPlace(std::int32_t x, std::int32_t y) const;
  // By the selected robot's kind: work robots machine places, carriers pallet places,
  // universal robots machine places first.
  int HitPlace(int kind, std::int32_t x, std::int32_t y) const;

  static Txz_ki StationTag(int column);
  static Txz_ki PalletTag(int column);

 private:
  Txz_ki none_;
  Txz_ki stackUp_, restart_, carryOut_;
  std::array<Txz_ki, 8> stations_, pallets_;  // columns 1..8
  std::array<const Txz_ki*, place_rules::kPlaces> bound_{};
  int folds_ = 0;
};
