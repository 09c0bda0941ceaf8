/*
 * Shows the office's robots in three rows, one for each kind, with five slots in a row; a left
 * click opens a robot's equipment and a right click puts it in or out of use. The window numbers
 * its slots from 1 along the rows, while the records in GameState.Robots go by kind from 0 and
 * slot from 1, and an image's Tag holds the robot code. Tgarege2 lives from opening to closing and
 * publishes itself in garege2. Tfm_garege outlasts it, takes the office's hook calls and tests
 * garege2 before passing them on.
 */
#include "core/forms/Garage.h"

#include <string>

#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/SettingsRecord.h"
#include "core/forms/Equipment.h"
#include "core/forms/FormProcedures.h"
#include "core/forms/OfficeHub.h"
#include "factory/RobotRecords.h"
#include "factory/Roster.h"
#include "factory/SpriteCompositor.h"
#include "town/TownMap.h"
#include "ui/Button.h"
#include "ui/FormLayout.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Edit.h"
#include "ui/StdControls.h"
#include "ui/picture/Bitmap.h"
#include "ui/picture/Canvas.h"
#include "ui/picture/ImageList.h"

Tgarege2* garege2 = nullptr;

namespace {

constexpr int kPicture = 32;
constexpr int kColumnLeft = 110;
constexpr int kColumnStep = 54;
constexpr int kRowTop = 24;
constexpr int kRowStep = 54;

// Slots count from 1 and kinds from 0, hence the -1 here but not in Row: slot 3 lies at 110 + 54 *
// 2 = 218, kind 1 at 24 + 54 = 78.
constexpr int Column(int slot) { return kColumnLeft + kColumnStep * (slot - 1); }
constexpr int Row(int kind) { return kRowTop + kRowStep * kind; }
constexpr ui::Place SlotAt(int kind, int slot) { return {Column(slot), Row(kind), kPicture, kPicture}; }
constexpr ui::Place FrameAt(int kind, int slot) { return {Column(slot) - 2, Row(kind) - 2, kPicture + 4, kPicture + 4}; }
// Begins 3 pixels under the picture (35 - 32) and ends at 35 + 15 = 50, just above the next row's
// frame, which starts at 54 - 2 = 52.
constexpr ui::Place StandbyAt(int kind, int slot) { return {Column(slot) - 4, Row(kind) + 35, kPicture + 8, 15}; }

constexpr ui::Look kFrame{.bevelOuter = ui::PanelBevel::Lowered};
constexpr ui::Look kStandby{.color = ui::clMaroon, .fontColor = ui::clWhite, .fontHeight = 11, .bold = true,
                            .bevelOuter = ui::PanelBevel::Raised};
constexpr ui::Look kHint{.fontColor = ui::clGray, .fontHeight = 10};

// One slot makes a frame, a picture and a standby panel. The picture's tag is the robot code:
// KV_SLOT(1, 2, 7, 8) gives Image7 the tag 12 and pairs it with Panel8. Panel numbers run one
// ahead of image numbers.
#define KV_SLOT(kind, slot, image, panel)                                                              \
  {ui::Make<ui::Panel>, "Frame" #image, "", FrameAt(kind, slot), "", 0, kFrame},                       \
      {ui::Bind<&Tgarege2::Image##image>, "Image" #image, "", SlotAt(kind, slot), nullptr, (kind) * 10 + (slot)}, \
      {ui::Bind<&Tgarege2::Panel##panel>, "Panel" #panel, "", StandbyAt(kind, slot), kStandbyCaption, 0, kStandby}

constexpr ui::ControlSpec kGarageControls[] = {
    {ui::Make<ui::Label>, "Label4", "", {Column(1) + 11, 6}, "１"},
    {ui::Make<ui::Label>, "Label5", "", {Column(2) + 11, 6}, "２"},
    {ui::Make<ui::Label>, "Label6", "", {Column(3) + 11, 6}, "３"},
    {ui::Make<ui::Label>, "Label8", "", {Column(4) + 11, 6}, "４"},
    {ui::Make<ui::Label>, "Label9", "", {Column(5) + 11, 6}, "５"},
    {ui::Make<ui::Label>, "Label1", "", {12, Row(0) + 9}, "作業ロボット", 0, {.bold = true}},
    {ui::Make<ui::Label>, "Label2", "", {12, Row(1) + 9}, "運搬ロボット", 0, {.bold = true}},
    {ui::Make<ui::Label>, "Label3", "", {12, Row(2) + 9}, "万能ロボット", 0, {.bold = true}},
    KV_SLOT(0, 1, 1, 2),
    KV_SLOT(0, 2, 2, 3),
    KV_SLOT(0, 3, 3, 4),
    KV_SLOT(0, 4, 4, 5),
    KV_SLOT(0, 5, 5, 6),
    KV_SLOT(1, 1, 6, 7),
    KV_SLOT(1, 2, 7, 8),
    KV_SLOT(1, 3, 8, 9),
    KV_SLOT(1, 4, 9, 10),
    KV_SLOT(1, 5, 10, 11),
    KV_SLOT(2, 1, 11, 12),
    KV_SLOT(2, 2, 12, 13),
    KV_SLOT(2, 3, 13, 14),
    KV_SLOT(2, 4, 14, 15),
    KV_SLOT(2, 5, 15, 16),
    {ui::Bind<&Tgarege2::Label7>, "Label7", "", {12, 190}, "未装備アイテム"},
    {ui::Bind<&Tgarege2::Memo7>, "Memo7", "", {10, 206, 180, 52}},
    {ui::Make<ui::Label>, "Label10", "", {196, 192}, "左クリック・・・アイテム装備", 0, kHint},
    {ui::Make<ui::Label>, "Label11", "", {196, 208}, "右クリック・・・使用、不使用の選択", 0, kHint},
    {ui::Bind<&Tgarege2::Panel17>, "Panel17", "", {222, 232, 86, 26}, "バトルの準備", 0,
     {.fontColor = ui::clNavy, .bold = true, .bevelOuter = ui::PanelBevel::Raised}},
    {ui::Bind<&Tgarege2::Button1>, "Button1", "", {314, 232, 70, 26}, "出る"},
};
#undef KV_SLOT

constexpr ui::FormSpec kGarageForm{
    .className = "Tgarege2",
    .name = "garege2",
    .caption = "ロボットガレージ",
    .border = ui::BorderStyle::Dialog,
    .clientWidth = 392,
    .clientHeight = 265,
    .controls = kGarageControls,
};
const ui::FormRegistration kGarageRegistered(kGarageForm);

// The index is brought down to 0 before dividing, so that the last slot of a row stays in its row:
// index 5 gives kind 0, slot 5, and index 7 gives kind 1, slot 2.
constexpr int KindOfIndex(int index) { return (index - 1) / kRobotSlots; }
constexpr int SlotOfIndex(int index) { return (index - 1) % kRobotSlots + 1; }

}  // namespace

Tgarege2::Tgarege2(ui::Component* owner) : ui::Form(owner) {
  garege2 = this;
  ui::BuildForm(*this, kGarageForm);
  // The order here must match the KV_SLOT lines, since the position in the array decides which
  // robot a picture stands for.
  ui::Image* const images[] = {Image1, Image2, Image3, Image4, Image5, Image6, Image7, Image8,
                               Image9, Image10, Image11, Image12, Image13, Image14, Image15};
  ui::Panel* const panels[] = {Panel2, Panel3, Panel4, Panel5, Panel6, Panel7, Panel8, Panel9,
                               Panel10, Panel11, Panel12, Panel13, Panel14, Panel15, Panel16};
  for (int i = 1; i <= kGarageSlots; ++i) {
    // Entries are filled from 1, so that a slot's number is its index: images_[7] is Image7, but
    // panels_[7] is Panel8.
    images_[static_cast<std::size_t>(i)] = images[i - 1];
    panels_[static_cast<std::size_t>(i)] = panels[i - 1];
    BlankImage(*images[i - 1], ui::clBtnFace);
    // The index is captured by value, because the loop variable is gone by the time of a click.
    images[i - 1]->OnMouseDown = [this, i](ui::Component*, ui::MouseButton button, ui::ShiftState, int, int) {
      if (button == ui::MouseButton::Right) ToggleInUse(i);
      else SelectSlot(i);
    };
  }
  Memo7->SetReadOnly(true);
  Panel17->OnMouseDown = [](ui::Component*, ui::MouseButton button, ui::ShiftState, int, int) {
    // Goes through the hook list, so the garage needs no knowledge of the window that answers.
    if (button == ui::MouseButton::Left) OfficeHookList().Each([](OfficeHooks& h) { h.OpenBattlePreparation(); });
  };
  Button1->OnClick = [this](ui::Component*) { Close(); };
  OnShow = [this](ui::Component*) { FormShow(); };
  OnClose = [this](ui::Component*, ui::CloseAction& action) { FormClose(action); };
}

Tgarege2::~Tgarege2() {
  // FormClose has usually cleared the pointer already, and a new garage may have been opened
  // since; that one must keep it.
  if (garege2 == this) garege2 = nullptr;
}

void Tgarege2::FormShow() {
  RefreshAll();
  ShowItems();
  // The saved position may lie outside the present screen, and PlaceFormAt moves it back in.
  PlaceFormAt(*this, Settings.Windows[kWinGarage].Left, Settings.Windows[kWinGarage].Top);
}

void Tgarege2::FormClose(ui::CloseAction& action) {
  // The equipment form closes along with the garage only while the town map is open; otherwise it
  // stays.
  if (fm_map && fm_map->IsMapOpen() && Itemset && Itemset->Visible()) Itemset->Close();
  Settings.Windows[kWinGarage].Left = Left();
  Settings.Windows[kWinGarage].Top = Top();
  action = ui::CloseAction::Free;
  // Cleared at closing, not only in the destructor, so that the next Show builds a new window
  // instead of focusing this one.
  if (garege2 == this) garege2 = nullptr;
}

// Every slot is first blanked and disabled, then DrawSlot enables those with a robot. The enabled
// state thus marks a filled slot, and SelectSlot relies on it.
void Tgarege2::RefreshImages() {
  for (int i = 1; i <= kGarageSlots; ++i) {
    BlankImage(*Slot(i), ui::clBtnFace);
    Slot(i)->SetEnabled(false);
  }
  // The second bound keeps a kind inside its own row: a count of 7 for kind 0 would otherwise draw
  // over indexes 6 and 7, which belong to kind 1.
  for (int kind = 0; kind < kRobotKinds; ++kind)
    for (int slot = 1; slot <= RobotCountOfKind(kind) && slot <= kRobotSlots; ++slot) DrawSlot(kRobotSlots * kind + slot);
}

void Tgarege2::DrawSlot(int index) {
  // The equipment form calls this too, after a colour change. Only the range is checked, not
  // whether the slot has a robot, and the slot is enabled in any case, so callers pass filled
  // slots only.
  if (index < 1 || index > kGarageSlots) return;
  const TGareg_Rec& robot = GameState.Robots[KindOfIndex(index)][SlotOfIndex(index)];
  ui::Image& image = *Slot(index);
  BlankImage(image, ui::clBtnFace);
  if (gareg_rb && robot.Sprite < gareg_rb->PictureList().Count()) gareg_rb->PictureList().Draw(image.Canvas(), 0, 0, robot.Sprite);
  image.SetEnabled(true);
}

void Tgarege2::ShowStandbyPanel(int index) {
  const int kind = KindOfIndex(index);
  const int slot = SlotOfIndex(index);
  const bool exists = slot <= RobotCountOfKind(kind);
  // A slot past the robot count shows no panel, whatever its record holds.
  Standby(index)->SetVisible(exists && GameState.Robots[kind][slot].InUse == 0);
}

void Tgarege2::RefreshAll() {
  RefreshImages();
  for (int i = 1; i <= kGarageSlots; ++i) ShowStandbyPanel(i);
}

void Tgarege2::ShowItems() {
  if (smenu) smenu->ListItems(*Memo7, 3, false);
}

void Tgarege2::ToggleInUse(int index) {
  const int kind = KindOfIndex(index);
  const int slot = SlotOfIndex(index);
  // An empty slot has no robot to switch.
  if (slot > RobotCountOfKind(kind)) return;
  TGareg_Rec& robot = GameState.Robots[kind][slot];
  if (RobotBusyMessage(robot)) return;
  // The limit applies only to putting a robot to work; one already in use can be taken out even
  // when the limit is reached.
  if (robot.InUse == 0 && RobotCounters.RobotsAtWork >= kMaxRobotsAtWork) return;
  // The flip comes before CountRobots so that the new state is counted, and the next click is
  // tested against RobotsAtWork.
  robot.InUse = robot.InUse == 0 ? 1 : 0;
  ::CountRobots();
  if (smenu) smenu->ShowRobotIcons(1);
  ShowStandbyPanel(index);
}

void Tgarege2::SelectSlot(int index) {
  if (!Slot(index)->Enabled() || !smenu || !Itemset) return;
  // Set before the two calls below, which find their robot through it. The highest tag is 2 * 10 +
  // 5 = 25, so the cast loses nothing.
  smenu->SelectedRobot = static_cast<std::uint8_t>(Slot(index)->Tag());
  Itemset->DrawRobot();
  Itemset->ShowRobot();
}

// --- The holder ---

Tfm_garege::Tfm_garege(Tsmenu& hub) : hub_(hub), registered_(*this) {}

Tfm_garege::~Tfm_garege() = default;

// At most one garage is open: a second call brings the existing one to the front. A new one sets
// garege2 in its constructor, so the pointer is not kept here, and the hub becomes its owner.
void Tfm_garege::Show() {
  if (garege2) {
    garege2->Show();
    garege2->SetFocus();
    return;
  }
  (new Tgarege2(&hub_))->Show();
}

// Mode 0 records whether the garage is showing, mode 1 opens it again if that was recorded, and
// other modes do nothing.
void Tfm_garege::Open(int mode) {
  if (mode == 0) Settings.WindowOpen(kOpenGarage) = garege2 && garege2->Visible() ? 1 : 0;
  else if (mode == 1 && Settings.WindowOpen(kOpenGarage) != 0) Show();
}

ui::Form* Tfm_garege::Window(OfficeWindow w) { return w == OfficeWindow::Garage ? garege2 : nullptr; }

void Tfm_garege::OpenGarage() { Show(); }

// Redraws the pictures only; the standby panels follow in RefreshGarageAll.
void Tfm_garege::RefreshGarage() {
  if (garege2) garege2->RefreshImages();
}

void Tfm_garege::RefreshGarageAll() {
  if (garege2) garege2->RefreshAll();
}

void Tfm_garege::RefreshItemLists() {
  // In a trial stage the memo keeps the text it has.
  if (garege2 && TrialStage == 0) garege2->ShowItems();
}

void Tfm_garege::KeepOpenState(int mode) { Open(mode); }
