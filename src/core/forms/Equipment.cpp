/*
 * Moves single items between the office stock and the robot that smenu->SelectedRobot names, and
 * changes that robot's colour and name. The list boxes are only views: equipped_ and stock_ hold
 * the item behind each line, so a line number is valid only until the lists are next filled. The
 * robot is looked up afresh through Robot() on each call, so the selection has to be set before
 * drawing or showing. After a change the lists are rebuilt first, then the trial link (in a trial
 * stage) and the hub are told to redraw.
 */
#include "core/forms/Equipment.h"

#include "core/GameState.h"
#include "core/forms/FormProcedures.h"
#include "core/forms/Garage.h"
#include "core/forms/NameEntry.h"
#include "core/forms/OfficeHub.h"
#include "factory/RobotRecords.h"
#include "factory/SpriteCompositor.h"
#include "ui/Button.h"
#include "ui/FormLayout.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Panel.h"
#include "ui/picture/Bitmap.h"
#include "ui/picture/Canvas.h"
#include "ui/picture/ImageList.h"

TItemset* Itemset = nullptr;

namespace {

constexpr int kPicture = 32;

// Bind fills the named member, which the constructor uses straight after BuildForm; Frame1 has no
// member. The frame is 36 by 36 at (6, 6) around a 32 by 32 picture at (8, 8), which leaves a rim
// of 2 pixels on each side.
constexpr ui::ControlSpec kItemsetControls[] = {
    {ui::Make<ui::Panel>, "Frame1", "", {6, 6, kPicture + 4, kPicture + 4}, "", 0, {.bevelOuter = ui::PanelBevel::Lowered}},
    {ui::Bind<&TItemset::Image1>, "Image1", "", {8, 8, kPicture, kPicture}},
    {ui::Bind<&TItemset::Label1>, "Label1", "", {52, 16}, "", 0, {.fontColor = ui::clNavy, .fontHeight = 13, .bold = true}},
    {ui::Bind<&TItemset::Label2>, "Label2", "", {8, 48}, "装備一覧"},
    {ui::Bind<&TItemset::ListBox1>, "ListBox1", "", {6, 64, 116, 84}},
    {ui::Bind<&TItemset::Label3>, "Label3", "", {130, 48}, kFittableCaption},
    {ui::Bind<&TItemset::ListBox2>, "ListBox2", "", {128, 64, 152, 84}},
    {ui::Bind<&TItemset::Button2>, "Button2", "", {6, 152, 66, 24}, "外す"},
    {ui::Bind<&TItemset::Button1>, "Button1", "", {128, 152, 66, 24}, "装備"},
    {ui::Bind<&TItemset::Button4>, "Button4", "", {6, 183, 80, 24}, "色の変更"},
    {ui::Bind<&TItemset::Button5>, "Button5", "", {92, 183, 92, 24}, "名前の変更"},
    {ui::Bind<&TItemset::Button3>, "Button3", "", {208, 183, 72, 24}, "出る"},
};

constexpr ui::FormSpec kItemsetForm{
    .className = "TItemset",
    .name = "Itemset",
    .caption = "アイテム装備",
    .border = ui::BorderStyle::ToolWindow,
    .clientWidth = 286,
    .clientHeight = 213,
    .controls = kItemsetControls,
};
const ui::FormRegistration kItemsetRegistered(kItemsetForm);

// The blank comes first so that the previous robot does not show through. A sprite number past the
// end of the picture list leaves the place blank.
void DrawSprite(ui::Image& image, int sprite) {
  BlankImage(image, ui::clBtnFace);
  if (gareg_rb && sprite < gareg_rb->PictureList().Count()) gareg_rb->PictureList().Draw(image.Canvas(), 0, 0, sprite);
}

}  // namespace

// The static lives until the program ends, so trial_ can always point at something and is called
// without a null test.
TrialEquipmentLink& NeutralTrialEquipment() {
  static TrialEquipmentLink neutral;
  return neutral;
}

TItemset::TItemset(ui::Component* owner)
    : ui::Form(owner), trial_(&NeutralTrialEquipment()), registered_(*this) {
  Itemset = this;
  ui::BuildForm(*this, kItemsetForm);
  BlankImage(*Image1, ui::clBtnFace);
  // The button and the double click share one handler, so both pass the same checks; a negative
  // index, with no line chosen, is turned away there.
  Button1->OnClick = [this](ui::Component*) { FitItem(ListBox2->ItemIndex()); };
  ListBox2->OnDblClick = [this](ui::Component*) { FitItem(ListBox2->ItemIndex()); };
  Button2->OnClick = [this](ui::Component*) { RemoveItem(ListBox1->ItemIndex()); };
  ListBox1->OnDblClick = [this](ui::Component*) { RemoveItem(ListBox1->ItemIndex()); };
  Button3->OnClick = [this](ui::Component*) { Close(); };
  Button4->OnClick = [this](ui::Component*) { ChangeColour(); };
  Button5->OnClick = [this](ui::Component*) { Rename(); };
  OnShow = [this](ui::Component*) { RefreshRobot(); };
}

TItemset::~TItemset() {
  // Another form may have taken over the global by now; only the one it names may clear it.
  if (Itemset == this) Itemset = nullptr;
}

// Falls back to code 1 (kind 0, slot 1) without a hub or a valid selection, so there is a record
// to return in every case.
TGareg_Rec& TItemset::Robot() const {
  const int code = smenu && IsRobotCode(smenu->SelectedRobot) ? smenu->SelectedRobot : 1;
  return RobotRecord(code);
}

// Both lists are emptied up front because a rented robot skips FillStockList and would otherwise
// keep the lines of the robot shown before.
void TItemset::RefreshRobot() {
  ListBox1->Clear();
  ListBox2->Clear();
  equipped_.clear();
  stock_.clear();
  TGareg_Rec& robot = Robot();
  Label1->SetCaption(base::sjis::DecodeField(robot.Name));
  FillEquippedList();
  if (robot.Rented == 0) {
    FillStockList();
    Label3->SetCaption(kFittableCaption);
    Button4->SetEnabled(true);
  } else {
    Label3->SetCaption(kRentedCaption);
    Button4->SetEnabled(false);
  }
  if (Visible()) Button3->SetFocus();
}

void TItemset::DrawRobot() { DrawSprite(*Image1, Robot().Sprite); }

// When hidden, Show is enough, since OnShow runs RefreshRobot. The picture is not drawn here:
// callers run DrawRobot first.
void TItemset::ShowRobot() {
  if (Visible()) {
    RefreshRobot();
    SetFocus();
  } else {
    Show();
  }
}

void TItemset::FillEquippedList() {
  ListBox1->Clear();
  equipped_.clear();
  TGareg_Rec& robot = Robot();
  // List line and vector entry are added together, so line n stands for equipped_[n]. The order is
  // that of kRobotItems, not the order of fitting.
  for (RobotItem item : kRobotItems)
    if (ItemFitted(robot, item) != 0) {
      ListBox1->Items().Add(FittedListText(item));
      equipped_.push_back(item);
    }
}

void TItemset::FillStockList() {
  ListBox2->Clear();
  stock_.clear();
  // Kind 0 matches the robot of code 1 that Robot() falls back to.
  const int kind = smenu && IsRobotCode(smenu->SelectedRobot) ? RobotKindOf(smenu->SelectedRobot) : 0;
  for (RobotItem item : kRobotItems) {
    const int n = ItemStock(GameState, item);
    if (n > 0 && KindTakesItem(kind, item)) {
      ListBox2->Items().Add(StockListText(item, n));
      stock_.push_back(item);
    }
  }
}

void TItemset::FitItem(int line) {
  if (line < 0 || line >= static_cast<int>(stock_.size())) return;
  TGareg_Rec& robot = Robot();
  if (robot.Rented != 0) return;
  if (RobotBusyMessage(robot)) return;
  // Copied out of stock_, because FillStockList below clears that vector.
  const RobotItem item = stock_[static_cast<std::size_t>(line)];
  // Both are references into the records themselves, so writing to them changes the robot and the
  // office stock directly.
  std::uint8_t& fitted = ItemFitted(robot, item);
  std::uint8_t& stock = ItemStock(GameState, item);
  // A robot wears at most one of an item. With 3 in stock and none worn, this leaves 1 worn and 2
  // in stock; if one is already worn, nothing moves. When the last one goes, refilling the list
  // drops its line.
  if (fitted == 0 && stock > 0) {
    fitted = 1;
    --stock;
    FillStockList();
  }
  FillEquippedList();
  if (TrialStage != 0) trial_->RedrawPartsIcon();
  ItemsChanged();
}

void TItemset::RemoveItem(int line) {
  if (line < 0 || line >= static_cast<int>(equipped_.size())) return;
  TGareg_Rec& robot = Robot();
  // A rented robot's items are listed too, so this test is what keeps them on it.
  if (robot.Rented != 0) return;
  const RobotItem item = equipped_[static_cast<std::size_t>(line)];
  // A trial stage's robots keep the chips the stage gave them.
  if (item == RobotItem::AiChip && TrialStage != 0) return;
  if (RobotBusyMessage(robot)) return;
  std::uint8_t& fitted = ItemFitted(robot, item);
  std::uint8_t& stock = ItemStock(GameState, item);
  if (fitted == 0) return;
  fitted = 0;
  ++stock;
  // The program kept for the robot goes with its chip, so the entry for the same kind and slot is
  // freed as well.
  if (item == RobotItem::AiChip && smenu) {
    const int code = smenu->SelectedRobot;
    KeptPrograms().FreeRobotProgramOf(RobotKindOf(code), RobotSlotOf(code));
  }
  FillEquippedList();
  FillStockList();
  if (TrialStage != 0) trial_->RedrawPartsIcon();
  ItemsChanged();
}

void TItemset::ItemsChanged() {
  if (!smenu) return;
  // In a trial stage the hub's robot icons are left alone, but the item lists are refreshed either
  // way.
  if (TrialStage == 0) smenu->ShowRobotIcons(0);
  smenu->RefreshItemLists();
}

void TItemset::ChangeColour() {
  if (!smenu || !gareg_rb || !IsRobotCode(smenu->SelectedRobot)) return;
  const int code = smenu->SelectedRobot;
  const int kind = RobotKindOf(code);
  // A reference to the record, so RecomposeSprite below gets whatever colour the chosen branch
  // left in it. The sprite has to be recomposed before the pictures are drawn from it.
  TGareg_Rec& robot = Robot();
  if (robot.Rented != 0) return;
  if (TrialStage == 0) {
    gareg_rb->PickColour(kind, false, RobotSlotOf(code));
  } else {
    const std::vector<std::uint8_t> colours = trial_->SlotColours();
    // The smaller count keeps the search inside the vector: 5 robots and 3 slot colours give 3,
    // and the neutral link's empty list gives 0.
    gareg_rb->NextFreeColour(robot, colours.data(), std::min<int>(gareg_rb->TotalRobots(), static_cast<int>(colours.size())));
    trial_->SetSlotColour(robot.Colour);
  }
  gareg_rb->RecomposeSprite(kind, robot.Colour, robot.Sprite);
  DrawRobot();
  if (TrialStage == 0) {
    // The garage numbers its slots from 1, row by row: kind 1, slot 2 is 1 * 5 + 2 = 7.
    if (garege2) garege2->DrawSlot(kind * kRobotSlots + RobotSlotOf(code));
  } else {
    trial_->ShowRobotIcon(robot.Sprite);
  }
  // An icon's Tag is compared with the robot code, so only the icons that show this robot are
  // redrawn.
  for (int i = 1; i <= 6; ++i)
    if (smenu->Icon(i)->Tag() == code) DrawSprite(*smenu->Icon(i), robot.Sprite);
}

void TItemset::Rename() {
  // The entry frees itself when it closes.
  auto* entry = new Tnamein(nullptr);
  entry->AskRobotName(Robot());
  // Over the button, but never off the screen when the form stands low.
  PlaceFormAt(*entry, Left(), Top() + (Height() - ClientHeight()) + Button5->Top() - 12);
  // Returns once the entry is closed, so the name read next is the final one. The entry must not
  // be touched after this.
  entry->ShowModal();
  Label1->SetCaption(base::sjis::DecodeField(Robot().Name));
  if (TrialStage == 0 && smenu) smenu->RefreshItemLists();
}

ui::Form* TItemset::Window(OfficeWindow w) { return w == OfficeWindow::EquipmentForm ? this : nullptr; }

void TItemset::SelectRobot(std::uint8_t code) {
  // Stored first, because DrawRobot and ShowRobot both find the robot through it.
  if (smenu) smenu->SelectedRobot = code;
  DrawRobot();
  ShowRobot();
}
