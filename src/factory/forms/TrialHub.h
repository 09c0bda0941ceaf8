// The trial mode's windows: the trial hub Ttraial "トライアルモード" (the stage's order, robots,
// items and clear conditions, and the start) and its stage selection Tmencho (ten areas of five
// stages, an area opened by the stages cleared). The hub is the floor's trial side: it keeps
// the trial save and writes it when a day of the stage ends.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/forms/Equipment.h"
#include "factory/TrialStage.h"
#include "factory/forms/FloorDay.h"
#include "ui/Form.h"

namespace ui {
class Button;
class Image;
class Label;
class Memo;
class Panel;
class MainMenu;
class MenuItem;
}  // namespace ui

// What the trial asks of the title.
class TrialTitle {
 public:
  virtual ~TrialTitle() = default;
  // Back to the title; the trial's windows go once the command has finished, the hub's place
  // kept in the settings when keepPlace.
  virtual void ReturnToTitle(bool keepPlace) = 0;
  virtual void CloseProgram() = 0;
  virtual void PaintBackdrop(ui::TColor colour) = 0;
};

class Tmencho;

class Ttraial : public ui::Form, public NeutralFloorDayHooks, public TrialEquipmentLink {
 public:
  explicit Ttraial(ui::Component* owner, TrialTitle& title);
  ~Ttraial() override;
  std::string ClassName() const override { return "Ttraial"; }

  void SetupStage();
  void StartStage();
  void AttachAllItems(bool attach);
  void ShowStageItems();
  void ShowStageSelect(bool firstClear) override;
  void GameStartClick();
  void ReturnToTitleClick(bool fromMenu);
  void ShowMachineForm();
  void RelayoutClick();
  // The wallpaper of tag 1..6: checked alone, and the backdrop painted in its colour.
  void WallpaperClick(int tag);

  // The floor's trial side.
  std::int32_t TrialBestTime(int stage) override;
  void SetTrialBestTime(int stage, std::int32_t hhmm) override;
  int TrialCleared() override { return Save.Cleared; }
  void SetTrialCleared(int cleared) override { Save.Cleared = cleared; }
  void KeepPrograms(const std::vector<std::unique_ptr<TPatDt>>& robots) override;
  void WriteTrialSave() override;
  void ShowTrialScreen() override;
  void EndTrial() override;
  void TrialConditions(bool& noTouch, bool& pet) override;

  // A slot's robot into the equipment form.
  void SlotMouseDown(int slot);
  // The equipment form's side.
  std::vector<std::uint8_t> SlotColours() override;
  void SetSlotColour(std::uint8_t colour) override;
  void ShowRobotIcon(std::uint8_t sprite) override;
  void RedrawPartsIcon() override {
    ShowStageItems();
    ShowAllPartsIcons();
  }
  // Each slot's fitted items (arm, foot, turbo, AI chip) under its robot.
  void ShowAllPartsIcons();

  ui::Panel* Panel1 = nullptr;
  ui::Label* Label6 = nullptr;
  ui::Label* Label1 = nullptr;
  ui::Panel* Panel2 = nullptr;
  ui::Panel* Panel3 = nullptr;
  ui::Panel* Panel4 = nullptr;
  ui::Label* Label3 = nullptr;
  ui::Label* Label7 = nullptr;
  std::array<ui::Image*, 7> SlotImages{};
  std::array<ui::Label*, 7> SlotLabels{};
  std::array<ui::Image*, 7> PartsIcons{};
  ui::Image *tritimg1 = nullptr, *tritimg2 = nullptr, *tritimg3 = nullptr, *tritimg4 = nullptr, *tritimg5 = nullptr,
            *tritimg6 = nullptr;
  ui::Image *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr, *Image4 = nullptr, *Image5 = nullptr,
            *Image6 = nullptr;
  ui::Label *Label21 = nullptr, *Label22 = nullptr, *Label23 = nullptr, *Label24 = nullptr, *Label25 = nullptr,
            *Label26 = nullptr;
  ui::Memo* Memo1 = nullptr;
  ui::Memo* Memo5 = nullptr;
  ui::Memo* Memo2 = nullptr;
  ui::Memo* Memo3 = nullptr;
  ui::Label* LabelKT = nullptr;
  ui::Panel* Panel6 = nullptr;
  ui::Label* Label9 = nullptr;
  ui::Panel* Panel5 = nullptr;
  ui::Label* Label8 = nullptr;
  ui::Memo* Memo7 = nullptr;
  ui::Button* Button2 = nullptr;
  ui::Button* Button4 = nullptr;
  ui::Button* Button1 = nullptr;
  ui::Button* Button3 = nullptr;
  ui::MainMenu* MainMenu1 = nullptr;
  ui::MenuItem *N1 = nullptr, *N4 = nullptr, *N6 = nullptr, *N7 = nullptr, *N5 = nullptr, *N2 = nullptr, *N3 = nullptr,
               *N9 = nullptr, *N11 = nullptr, *N13 = nullptr, *N14 = nullptr, *N15 = nullptr, *Help1 = nullptr;
  std::array<ui::MenuItem*, 7> WallpaperItems{};
  ui::MenuItem *N16 = nullptr, *N17 = nullptr, *N18 = nullptr, *N19 = nullptr, *N20 = nullptr, *N21 = nullptr;

  TStageFile Stages{};
  TTrialSave Save{};
  std::uint8_t DataFailed = 0;
  std::uint8_t SelectedSlot = 0;  // the slot last clicked
  trial::StageSlots Slots;
  std::unique_ptr<Tjb_chu> StageOrder;
  Tmencho* Selection = nullptr;

 private:
  const TStage_Rec& Stage() const { return Stages.Stages[TrialStage - 1]; }
  void Shown();
  void CloseSubforms();
  // Slot 1..6's robot picture; a sprite below 0 hides the slot.
  void DrawSlotIcon(int slot, int sprite);
  void DrawSlotIcons();
  void StoreMachineFormOpen();
  TrialTitle& title_;
  // The day's hooks before a stage started: the office's again once the trial is left.
  FloorDayHooks* before_ = nullptr;
};

class Tmencho : public ui::Form {
 public:
  Tmencho(ui::Component* owner, Ttraial& hub);
  ~Tmencho() override;
  std::string ClassName() const override { return "Tmencho"; }

  void ShowArea(bool setArea, bool centre);
  void FillPanels();
  void SelectFirstUncleared();
  void Highlight(int block, bool on);
  void BlockClick(int block);
  void Up();
  void Down();

  ui::Panel* Panel2 = nullptr;
  ui::Label* Label8 = nullptr;
  std::array<ui::Panel*, 6> bkpanel{}, stpanel{}, orpnl{}, kzpnl{}, tmpnl{}, oppnl{}, catpanel{}, ntcpanel{};
  std::array<ui::Label*, 6> wklabel{}, stlabel{}, label{};
  ui::Button* Button3 = nullptr;
  ui::Button* Button4 = nullptr;
  ui::Button* Button5 = nullptr;
  ui::Button* Button1 = nullptr;

  int Area = 1;
  std::array<int, 6> AreaStages{};
  bool Leaving = false;

 private:
  Ttraial& hub_;
};

extern Ttraial* traial;
extern Tmencho* mencho;
