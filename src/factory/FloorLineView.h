// The machine line as the floor shows it: the line's LineView calls drawn by the floor's
// painter at the columns of the place tags. The column counters (bundles left, remaining work)
// and the lots panel belong to the floor's panels, reached through FloorLabels; until those
// exist the neutral stand-in shows nothing.
#pragma once

#include <cstdint>

#include "factory/FloorPicture.h"
#include "factory/LineView.h"
#include "factory/PlaceTags.h"

class FloorLabels {
 public:
  virtual ~FloorLabels() = default;
  virtual void CountLoadedBundle(std::uint8_t column) = 0;
  virtual void ShowRemaining(std::uint8_t column, std::int32_t bundles, std::int32_t pallets) = 0;
  virtual void ShowLots(std::int32_t lotsLeft) = 0;
};

class NeutralFloorLabels : public FloorLabels {
 public:
  void CountLoadedBundle(std::uint8_t) override {}
  void ShowRemaining(std::uint8_t, std::int32_t, std::int32_t) override {}
  void ShowLots(std::int32_t) override {}
};

inline FloorLabels& NeutralLabels() {
  static NeutralFloorLabels labels;
  return labels;
}

class TFloorLineView : public LineView {
 public:
  TFloorLineView() = default;
  TFloorLineView(TFloorPainter& painter, const TPlaceTags& tags) : painter_(&painter), tags_(&tags) {}
  void Bind(TFloorPainter& painter, const TPlaceTags& tags) {
    painter_ = &painter;
    tags_ = &tags;
  }
  void AttachLabels(FloorLabels& labels) { labels_ = &labels; }

  std::int32_t PlaceUpperX(std::uint8_t place) override { return tags_->Tag(place).UpperX; }
  std::int32_t PlaceLowerX(std::uint8_t place) override { return tags_->Tag(place).LowerX; }
  ui::TColor UnlitLampColour() override { return painter_->UnlitLampColour(); }
  void PaintStatusLamp(ui::TColor colour) override { painter_->PaintStatusLamp(colour); }
  void PaintStockLamp(std::uint8_t column, ui::TColor colour) override { painter_->PaintStockLamp(column, colour); }
  void PaintJamLamp(std::uint8_t column, ui::TColor colour) override { painter_->PaintJamLamp(column, colour); }
  void RaiseGauge(std::uint8_t column, std::int32_t level) override { painter_->RaiseGauge(column, level); }
  void LowerGauge(std::uint8_t column, std::int32_t from, std::int32_t to) override {
    painter_->LowerGauge(column, from, to);
  }
  void AddOutputBundle(std::uint8_t level) override { painter_->AddOutputBundle(level); }
  void RemoveOutputBundle(std::uint8_t level) override { painter_->RemoveOutputBundle(level); }
  void AddStackBundle(std::uint8_t count) override { painter_->AddStackBundle(count); }
  void RemovePalletBundle(std::uint8_t fold, std::uint8_t column, std::uint8_t count) override {
    painter_->DrawPalletBundles(count, fold, true, column);
  }
  // The last bundle taken has emptied the picture already.
  void ShowEmptyPallet(std::uint8_t, std::uint8_t) override {}
  void ShowFullPallet(std::uint8_t fold, std::uint8_t column) override {
    painter_->DrawPalletState(20 + fold, false, fold, column);
  }
  void CountLoadedBundle(std::uint8_t column) override { labels_->CountLoadedBundle(column); }
  void ShowRemaining(std::uint8_t column, std::int32_t bundles, std::int32_t pallets) override {
    labels_->ShowRemaining(column, bundles, pallets);
  }

 private:
  TFloorPainter* painter_ = nullptr;
  const TPlaceTags* tags_ = nullptr;
  FloorLabels* labels_ = &NeutralLabels();
};
