/*
 * Keeps one tag for each fixed place and for each column's station and pallet, and a table that
 * maps place numbers to them. The constructor builds the tags once; BindPlaceTags only redirects
 * the table and renames the tags for a new order. The hit tests go through Tag, so they follow the
 * latest binding, and a result of 0 means nothing was hit.
 */
#include "factory/PlaceTags.h"

#include "base/ShiftJis.h"

namespace rules = place_rules;

Txz_ki::Txz_ki(std::int32_t upperX, std::int32_t lowerX, std::int32_t panelX, std::int32_t panelY, PlaceRect mark,
               PlaceRect hit)
    : UpperX(upperX), LowerX(lowerX), MarkRect(mark), HitRect(hit), PanelX(panelX), PanelY(panelY) {}

void Txz_ki::SetCaption(const std::string& caption, std::int32_t left, std::int32_t top) {
  Caption = caption;
  NameLeft = left;
  NameTop = top;
  // A caption of two full-width characters is 4 bytes, so its label is 36 high.
  NameHeight = 5 * static_cast<std::int32_t>(base::sjis::Width(caption)) + 16;
  NameColour = top > rules::kLowerNameTop ? ui::clMaroon : ui::clNavy;
}

bool Txz_ki::Hits(std::int32_t x, std::int32_t y) const {
  // The edges do not count, so the "none" tag, whose edges are all -20, can never be hit.
  return x > HitRect.left && x < HitRect.right && y > HitRect.top && y < HitRect.bottom;
}

Txz_ki TPlaceTags::StationTag(int column) {
  const int d = rules::kColumnStep * (column - 1);
  // The rectangles list left, right, top, bottom. Only the upper position moves with the column:
  // column 3 adds 96 and gives 296, while the lower one stays at 140.
  Txz_ki t(200 + d, 140, 218 + d, 60, {188 + d, 228 + d, 60, 99}, {200 + d, 232 + d, 46, 102});
  return t;
}

Txz_ki TPlaceTags::PalletTag(int column) {
  const int d = rules::kColumnStep * (column - 1);
  // The reverse of a station: here the lower position follows the column and the upper one is
  // fixed.
  Txz_ki t(140, 200 + d, 191 + d, 122, {184 + d, 232 + d, 122, 148}, {190 + d, 238 + d, 126, 162});
  return t;
}

TPlaceTags::TPlaceTags()
    : stackUp_(112, 140, 119, 60, {82, 111, 68, 92}, {70, 148, 62, 102}),
      restart_(152, 140, 170, 60, {140, 180, 60, 101}, {152, 184, 46, 102}),
      carryOut_(140, 72, 63, 122, {57, 103, 109, 148}, {64, 112, 128, 164}) {
  stackUp_.SetCaption("積上げ", 56, 72);
  restart_.SetCaption("再起動", 144, 8);
  carryOut_.SetCaption("搬出", 47, 122);
  for (int c = 1; c <= 8; ++c) {
    stations_[c - 1] = StationTag(c);
    pallets_[c - 1] = PalletTag(c);
  }
  // Fills the table with valid pointers, so Tag works before the first order is bound.
  BindPlaceTags(0, {});
}

void TPlaceTags::BindPlaceTags(int folds, const std::array<std::uint8_t, 8>& columns) {
  // Clears the places of a previous order with more folds. The table points into this same object,
  // which must therefore stay where it is.
  bound_.fill(&none_);
  bound_[rules::kStackUp] = &stackUp_;
  bound_[rules::kRestart] = &restart_;
  bound_[rules::kCarryOut] = &carryOut_;
  folds_ = folds < 0 ? 0 : (folds > 8 ? 8 : folds);
  for (int k = 1; k <= folds_; ++k) {
    const int c = columns[static_cast<std::size_t>(k - 1)];
    if (c < 1 || c > 8) continue;
    // If two folds name the same column, both places share its tags and the later caption stays.
    Txz_ki& station = stations_[static_cast<std::size_t>(c - 1)];
    Txz_ki& pallet = pallets_[static_cast<std::size_t>(c - 1)];
    station.SetCaption(std::to_string(k) + "折丁合", station.UpperX - 8, 6);
    pallet.SetCaption(std::to_string(k) + "折Ｐ", pallet.LowerX + 20, 84);
    // Fold 3 is bound to places 5 and 23.
    bound_[static_cast<std::size_t>(2 + k)] = &station;
    bound_[static_cast<std::size_t>(20 + k)] = &pallet;
  }
}

const Txz_ki& TPlaceTags::Tag(int place) const {
  if (place < 0 || place >= rules::kPlaces) return none_;
  return *bound_[static_cast<std::size_t>(place)];
}

int TPlaceTags::HitMachinePlace(std::int32_t x, std::int32_t y) const {
  // Narrower than the tags: a station's hit area starts at row 46, but rows above 62 are turned
  // away here.
  if (y < rules::kMachineRowsTop || y > rules::kMachineRowsBottom) return 0;
  for (int p = 1; p <= folds_ + 2; ++p)
    if (Tag(p).Hits(x, y)) return p;
  return 0;
}

int TPlaceTags::HitPalletPlace(std::int32_t x, std::int32_t y) const {
  if (y < rules::kPalletRowsTop || y > rules::kPalletRowsBottom) return 0;
  for (int p = rules::kCarryOut; p <= rules::kCarryOut + folds_; ++p)
    if (Tag(p).Hits(x, y)) return p;
  return 0;
}

int TPlaceTags::HitPlace(int kind, std::int32_t x, std::int32_t y) const {
  switch (kind) {
    case 0: return HitMachinePlace(x, y);
    case 1: return HitPalletPlace(x, y);
    default: {
      // The two row ranges do not overlap, so at most one of the tests can succeed.
      const int p = HitMachinePlace(x, y);
      return p ? p : HitPalletPlace(x, y);
    }
  }
}
