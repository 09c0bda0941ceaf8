// Tmashin ("製本機の設定"): the binding machines as the player sets them up. Three tabs, one per
// binding kind, each a picture of its gathering machines drawn from the object sheet. Mode 0
// mounts and unmounts sheet holders by click (or all at once, thick or thin folds first), mode
// 1 plans and runs maintenance by the hero or by a contractor, mode 2 moves the current order's
// folds onto idle gathering machines by dragging.
//
// The office shows it modeless, the floor modally. What it asks of the office (the clock, the
// current order, the busy machine's box, the item lists, the money) goes through
// MachineFormLink; until the office attaches one the form works on the record alone.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "factory/Machines.h"
#include "ui/Form.h"
#include "ui/picture/Bitmap.h"

namespace ui {
class Button;
class ComboBox;
class GroupBox;
class Image;
class Label;
class Panel;
class RadioButton;
class TabControl;
}  // namespace ui

class MachineFormLink : public MachineWorld {
 public:
  // Curl 1..3 of fold f of the current order, 0 without one.
  virtual int FoldCurl(int fold) = 0;
  // Refuses a change to a machine still at work after an untouched day (the box shown).
  virtual bool MachineBusyMessage(int kind) = 0;
  virtual void HoldersChanged() = 0;
  virtual void MoneyPaid() = 0;
  // Whether a business game runs (the item lists follow the holders only then).
  virtual bool BusinessMode() = 0;
};

class Tmashin : public ui::Form {
 public:
  explicit Tmashin(ui::Component* owner);
  ~Tmashin() override;
  std::string ClassName() const override { return "Tmashin"; }

  void AttachLink(MachineFormLink& link) { link_ = &link; }
  void DetachLink();
  // The object sheet the pictures come from (the floor's); nothing is drawn without one.
  void SetSheet(ui::Bitmap* sheet) { sheet_ = sheet; }

  // The three machine pictures, the holder stock and the shown tab drawn anew.
  void DrawMachines();
  // The current order's folds under its machine (its tab chosen), or hidden.
  void ShowOrderFolds();
  void HideOrderDetail();
  void RemountHolders();
  void RemoveAllHolders(bool redraw, bool exceptBusy);
  void AutoMountHolders(bool checkBusy);
  void SetMode(int mode);
  // The "メンテナンス" and "割振切替え" buttons shown or hidden.
  void ShowButtons(bool maintenance, bool assignment);
  void ShowConcentration();
  // The daily wear; the form goes back to mode 0.
  void AddWear(int kindWorked);
  bool NeedsMaintenance();
  void ResetMaintenance();
  // The floor's way in: modal, the two mode buttons hidden; they come back after.
  void ShowFromFloor();

  int Mode() const { return mode_; }
  int ShownKind() const;
  void ShowKind(int kind);
  const MaintenancePlan& Plan() const { return plan_; }

  // Clicks on gathering machine n (1..8) of the shown tab, as the player's.
  void ClickMachine(int n, bool left);
  // A drag of the fold on n dropped on t (mode 2).
  bool DropFold(int from, int to);
  void AutoSelectClick();
  void ExecuteClick();
  void SkillSheetClick();

  ui::TabControl* PageControl1 = nullptr;
  ui::Image* Image1 = nullptr;       // the shown machine, 384 x 96
  ui::Panel* Panel1 = nullptr;       // "この機械はありません"
  ui::Label* Label1 = nullptr;       // the mode's hint
  ui::Label* Label2 = nullptr;       // "厚さ"
  ui::Label* Label3 = nullptr;       // "くせ"
  ui::Label* Label4 = nullptr;       // "状態"
  ui::Label* Label5 = nullptr;       // "整備"
  ui::Panel* Panel5 = nullptr;       // the folds' thickness and curl
  ui::Panel* Panel6 = nullptr;       // the maintenance strip
  ui::Label* Label6 = nullptr;       // "終了時刻" / "料金（万）"
  ui::Panel* Panel8 = nullptr;       // the end time or the fee
  ui::Button* Button5 = nullptr;     // "自動選択"
  ui::Button* Button6 = nullptr;     // "実行" / "依頼"
  ui::ComboBox* ComboBox1 = nullptr;  // "自分で整備" / "業者に頼む"
  ui::Label* Label7 = nullptr;       // "未取付刷本ホルダー数"
  ui::Panel* Panel2 = nullptr;       // the holders in stock
  ui::Image* Image4 = nullptr;       // their icons
  ui::Panel* Panel9 = nullptr;       // "メンテ君有"
  ui::Panel* Panel3 = nullptr;       // "高精度アジャスター取付"
  ui::Panel* Panel7 = nullptr;       // the mode
  ui::Button* Button2 = nullptr;     // "メンテナンス" / "キャンセル"
  ui::Button* Button7 = nullptr;     // "割振切替え" / "決定"
  ui::GroupBox* GroupBox1 = nullptr;  // "集中力 "
  ui::Label* Label8 = nullptr;       // the percentage
  ui::Button* Button4 = nullptr;     // "▼"
  ui::GroupBox* GroupBox2 = nullptr;  // "ﾎﾙﾀﾞｰ自動着脱"
  ui::Button* Button8 = nullptr;     // "全て取付"
  ui::Button* Button9 = nullptr;     // "全て外す"
  ui::RadioButton* RadioButton1 = nullptr;  // "厚い折優先"
  ui::RadioButton* RadioButton2 = nullptr;  // "薄い折優先"
  ui::Button* Button1 = nullptr;     // "出る"

  std::array<ui::Label*, 9> clklabel{};  // [1..8]
  std::array<ui::Panel*, 9> apanel{};
  std::array<ui::Panel*, 9> kpanel{};
  std::array<ui::Panel*, 9> spanel{};
  std::array<ui::Panel*, 9> sppanel{};

 private:
  void WireEvents();
  void DrawMachineColumn(ui::Bitmap& into, int kind, int n);
  void DrawHolderStock();
  void ShowMaintenanceStrip();
  void ShowEndTime();
  void TabChanged();
  void Message(const std::string& text);
  void RedrawAfterHolders();

  MachineFormLink* link_ = nullptr;
  ui::Bitmap* sheet_ = nullptr;
  int mode_ = 0;
  MaintenancePlan plan_;
  std::array<bool, 9> dropTargets_{};
  int dragFrom_ = 0;
  bool maintenanceButton_ = true;
  bool assignmentButton_ = true;
  ui::Bitmap picture_;
};

// The machine form, created at start-up; nullptr once it is gone.
extern Tmashin* mashin;
