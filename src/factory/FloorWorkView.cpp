/*
 * Forwards pallet drawing to the painter, turning places 21..28 into folds 1..8 and those into
 * bound columns, where 0 means there is none.
 */
#include "factory/FloorWorkView.h"

#include "factory/FloorPicture.h"

int TFloorWork::ColumnOf(std::uint8_t place) const {
  const int fold = place - 20;
  return fold >= 1 && fold <= 8 ? columns_[static_cast<std::size_t>(fold - 1)] : 0;
}

void TFloorWork::DrawPalletState(std::uint8_t place, bool flag) {
  painter_->DrawPalletState(place, flag, place - 20, ColumnOf(place));
}

void TFloorWork::ClearPalletSpot(std::uint8_t place) {
  if (const int column = ColumnOf(place)) painter_->ClearPalletSpot(column);
}
