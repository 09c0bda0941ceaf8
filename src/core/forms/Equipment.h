// The equipment form TItemset ("アイテム装備"): the robot the hub names by SelectedRobot, with
// the items it wears and those in stock that it can take. A double click (or 装備 / 外す) fits
// or removes an item, 色の変更 gives the robot the next colour, 名前の変更 a new name. Rented
// robots take no items and keep their colour.
//
// Created once at start-up (Itemset); shown from the garage, the hub's robot icons and the
// trial hub. In a trial stage the stage's robots are the records, the colours avoid those of
// the other stage slots and the trial hub's slot pictures follow (TrialEquipmentLink).
#pragma once

#include <cstdint>
#include <vector>

#include "core/OfficeHooks.h"
#include "factory/Roster.h"
#include "ui/Form.h"

namespace ui {
class Button;
class Image;
class Label;
class ListBox;
}  // namespace ui

inline constexpr const char* kFittableCaption = "装備可能アイテム";
inline constexpr const char* kRentedCaption = "レンタルロボは装備できません";

// What the equipment form asks of the trial hub while a trial stage is played.
class TrialEquipmentLink {
 public:
  virtual ~TrialEquipmentLink() = default;
  // The colours of the stage's slots (the robot's own among them) and the selected slot.
  virtual std::vector<std::uint8_t> SlotColours() { return {}; }
  virtual void SetSlotColour(std::uint8_t /*colour*/) {}
  // The selected slot shows the robot's new picture / its items.
  virtual void ShowRobotIcon(std::uint8_t /*sprite*/) {}
  virtual void RedrawPartsIcon() {}
};
// A trial hub that is not there: no other colours, nothing to redraw.
TrialEquipmentLink& NeutralTrialEquipment();

class TItemset : public ui::Form, public OfficeHooks {
 public:
  explicit TItemset(ui::Component* owner);
  ~TItemset() override;
  std::string ClassName() const override { return "TItemset"; }

  void AttachTrial(TrialEquipmentLink* link) { trial_ = link ? link : &NeutralTrialEquipment(); }

  // Both lists, the name and the captions for the robot SelectedRobot names.
  void RefreshRobot();
  // The robot's picture into Image1.
  void DrawRobot();
  // Refreshed and focused when shown, else shown.
  void ShowRobot();
  void FillEquippedList();
  void FillStockList();
  // The stock line / fitted line chosen: fitted / removed, unless the robot is busy.
  void FitItem(int line);
  void RemoveItem(int line);
  void ChangeColour();
  void Rename();

  // The items the lines of the two lists stand for.
  const std::vector<RobotItem>& EquippedItems() const { return equipped_; }
  const std::vector<RobotItem>& StockItems() const { return stock_; }

  // OfficeHooks
  ui::Form* Window(OfficeWindow w) override;
  void SelectRobot(std::uint8_t code) override;

  ui::Label* Label1 = nullptr;     // the robot's name
  ui::Image* Image1 = nullptr;
  ui::Label* Label2 = nullptr;     // "装備一覧"
  ui::ListBox* ListBox1 = nullptr;
  ui::Label* Label3 = nullptr;     // "装備可能アイテム"
  ui::ListBox* ListBox2 = nullptr;
  ui::Button* Button1 = nullptr;   // "装備"
  ui::Button* Button2 = nullptr;   // "外す"
  ui::Button* Button3 = nullptr;   // "出る"
  ui::Button* Button4 = nullptr;   // "色の変更"
  ui::Button* Button5 = nullptr;   // "名前の変更"

 private:
  TGareg_Rec& Robot() const;
  // The hub's icons and every item list, after the robot's items changed.
  void ItemsChanged();

  std::vector<RobotItem> equipped_;
  std::vector<RobotItem> stock_;
  TrialEquipmentLink* trial_;
  ScopedOfficeHooks registered_;
};

// The equipment form, made at start-up; nullptr once it is gone.
extern TItemset* Itemset;
