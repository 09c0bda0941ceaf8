// The floor's side of the robots' work, served from the floor's painter and place tags and
// from the sprite records the floor keeps: what the floor form hands its robots.
#pragma once

#include <array>
#include <cstdint>

#include "factory/DrawLists.h"
#include "factory/FloorWork.h"
#include "factory/PlaceTags.h"

class TFloorPainter;

// The floor's records of what robots carry: the finished bundle, the bundle of each fold
// [1..8], the stack-up pallet and the pallet of each pallet place 21..28 at [1..8].
struct CarriedSprites {
  TSpriteRec* finished = nullptr;
  std::array<TSpriteRec, 9>* folds = nullptr;
  TSpriteRec* stack = nullptr;
  std::array<TSpriteRec, 9>* pallets = nullptr;
};

class TFloorWork : public WorkFloor {
 public:
  TFloorWork(TFloorPainter& painter, const TPlaceTags& tags, CarriedSprites sprites)
      : painter_(&painter), tags_(&tags), sprites_(sprites) {}
  // Fold k works on column columns[k - 1], as the place tags are bound.
  void BindColumns(const std::array<std::uint8_t, 8>& columns) { columns_ = columns; }

  std::uint8_t FloorTick() override { return TickCounter; }
  std::uint8_t WalkPhase() override { return Phase; }
  const Txz_ki& PlaceTag(std::uint8_t place) override { return tags_->Tag(place); }
  TSpriteRec& BundleSprite(std::uint8_t fold) override {
    return fold == 0 ? *sprites_.finished : (*sprites_.folds)[fold];
  }
  TSpriteRec& StackPalletSprite() override { return *sprites_.stack; }
  TSpriteRec& PalletSprite(std::uint8_t place) override {
    return (*sprites_.pallets)[static_cast<std::size_t>(place - 20)];
  }
  void DrawPalletState(std::uint8_t place, bool flag) override;
  void ClearPalletSpot(std::uint8_t place) override;

  // The floor's tick counter and walking phase, moved on by the day's loop.
  std::uint8_t TickCounter = 0;
  std::uint8_t Phase = 0;

 private:
  int ColumnOf(std::uint8_t place) const;

  TFloorPainter* painter_;
  const TPlaceTags* tags_;
  CarriedSprites sprites_;
  std::array<std::uint8_t, 8> columns_{};
};
