/*
 * Runs the bindery machine form: it draws one machine kind per tab and lets the player mount
 * holders, plan maintenance or drag folds between gathering machines. Clicks and buttons go
 * through mode_ (0 holders, 1 maintenance, 2 reassignment) to rule functions that change
 * GameState, and the form then redraws itself from GameState. Planned maintenance lives in plan_
 * until it is executed, and SetMode discards it, so anything needed from the plan must be read
 * first. Order data, clock changes and notices to the floor pass through link_, which falls back
 * to a neutral stand-alone link.
 */
#include "factory/forms/MachineSettings.h"

#include <algorithm>
#include <string>

#include "base/ShiftJis.h"
#include "core/GameState.h"
#include "factory/DayCycle.h"
#include "factory/OrderBook.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/FormLayout.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/StdControls.h"
#include "ui/Strings.h"
#include "ui/Tabs.h"
#include "ui/picture/Canvas.h"
#include "ui/platform/Dialogs.h"

// Points to the form most recently constructed; the constructor sets it and the destructor clears
// it.
Tmashin* mashin = nullptr;

namespace {

using namespace machines;

// Where the pictures lie in the object sheet.
constexpr int kBodyY = 256, kBodyW = 48, kBodyH = 64;
constexpr int kHolderX = 144, kHolderY = 256, kHolderW = 32, kHolderH = 21;
constexpr int kIconX = 176, kIconY = 256, kIconW = 22, kIconH = 19;
constexpr int kCellW = 48, kCellH = 96;
// Pure green is the key colour: cells are filled with it first, and whatever stays green is left
// out when the cell is drawn onto the picture.
constexpr ui::TColor kSeeThrough = ui::RGB(0, 255, 0);
constexpr ui::TColor kIdleGrey = ui::RGB(128, 128, 128);

// Offset of the machine picture inside PageControl1. Image1 and the click labels both use it, so
// each label stays exactly over its drawn column.
constexpr int kPicLeft = 4, kPicTop = 26;

// This table and the two below are indexed by mode_, so their order must follow the mode numbers
// 0, 1 and 2.
constexpr const char* kCaption[3] = {"製本機の設定 ／ 刷本ホルダーの着脱", "製本機の設定 ／ メンテナンス",
                                     "製本機の設定 ／ 丁合機の割振切替え"};
constexpr const char* kModePanel[3] = {"ホルダー着脱", "メンテナンス", "割振切替え"};
constexpr const char* kHint[3] = {"丁合機クリック･･･ホルダー取付 （右クリックで外す）",
                                  "整備する丁合機をクリック （右クリックで１つ戻る）",
                                  "使用丁合機から不使用丁合機へドラッグ"};
// Indexed by the curl value 0..3; 0 has no text.
constexpr const char* kCurl[4] = {"", "良い", "普通", "悪い"};

constexpr ui::Look kSunken{.color = ui::clWindow, .bevelOuter = ui::PanelBevel::Lowered};
constexpr ui::Look kCell{.fontHeight = 11, .bevelOuter = ui::PanelBevel::Lowered};
constexpr ui::Look kSmall{.color = ui::clWindow, .fontHeight = 10, .bevelOuter = ui::PanelBevel::Lowered};

// The per-column controls have no member binding. The constructor finds them by these names, so a
// renamed prefix must be changed there too. The 48 pixel pitch equals kCellW.
#define KV_COLUMN(n)                                                                                            \
  {ui::Make<ui::Label>, "clklabel" #n, "PageControl1", {kPicLeft + 48 * (n - 1), kPicTop, 48, 96}, "", n,       \
   {.transparent = true}},
#define KV_FOLD_CELLS(n)                                                                                        \
  {ui::Make<ui::Panel>, "apanel" #n, "Panel5", {2 + 48 * (n - 1), 2, 44, 14}, "", n, kSmall},                    \
      {ui::Make<ui::Panel>, "kpanel" #n, "Panel5", {2 + 48 * (n - 1), 18, 44, 14}, "", n, kSmall},
#define KV_WEAR_CELLS(n)                                                                                        \
  {ui::Make<ui::Panel>, "spanel" #n, "Panel6", {4 + 48 * (n - 1), 1, 40, 13}, "", n, kCell},                    \
      {ui::Make<ui::Panel>, "sppanel" #n, "Panel6", {4 + 48 * (n - 1), 16, 40, 14}, "", n, kCell},

// The columns line up across parents: the picture starts at 44 + 4 = 48, which is also the left
// edge of Panel5 and Panel6, so the cells of column n stand under machine n.
constexpr ui::ControlSpec kMachineControls[] = {
    {ui::Bind<&Tmashin::PageControl1>, "PageControl1", "", {44, 4, 392, 128}},
    {ui::Bind<&Tmashin::Image1>, "Image1", "PageControl1", {kPicLeft, kPicTop, 384, 96}},
    KV_COLUMN(1) KV_COLUMN(2) KV_COLUMN(3) KV_COLUMN(4) KV_COLUMN(5) KV_COLUMN(6) KV_COLUMN(7) KV_COLUMN(8)
    {ui::Bind<&Tmashin::Panel1>, "Panel1", "PageControl1", {138, 56, 200, 30}, "この機械はありません", 0,
     {.fontColor = ui::clMaroon, .bold = true, .hidden = true, .bevelOuter = ui::PanelBevel::Raised}},
    {ui::Bind<&Tmashin::Label1>, "Label1", "", {162, 9}, "", 0, {.fontColor = ui::clNavy, .fontHeight = 9}},
    {ui::Bind<&Tmashin::Label2>, "Label2", "", {10, 137}, "厚さ"},
    {ui::Bind<&Tmashin::Label3>, "Label3", "", {10, 153}, "くせ"},
    {ui::Bind<&Tmashin::Panel5>, "Panel5", "", {48, 134, 384, 34}, "", 0, {.bevelOuter = ui::PanelBevel::None}},
    KV_FOLD_CELLS(1) KV_FOLD_CELLS(2) KV_FOLD_CELLS(3) KV_FOLD_CELLS(4) KV_FOLD_CELLS(5) KV_FOLD_CELLS(6)
    KV_FOLD_CELLS(7) KV_FOLD_CELLS(8)
    {ui::Bind<&Tmashin::Label7>, "Label7", "", {10, 192}, "未取付刷本ホルダー数"},
    {ui::Bind<&Tmashin::Panel2>, "Panel2", "", {132, 189, 52, 19}, "", 0, kSunken},
    {ui::Bind<&Tmashin::Panel9>, "Panel9", "", {228, 189, 70, 19}, "メンテ君有", 0,
     {.color = ui::clYellow, .hidden = true, .bevelOuter = ui::PanelBevel::Raised}},
    {ui::Bind<&Tmashin::Panel3>, "Panel3", "", {302, 189, 136, 19}, "高精度アジャスター取付", 0,
     {.color = ui::clAqua, .hidden = true, .bevelOuter = ui::PanelBevel::Raised}},
    {ui::Bind<&Tmashin::Image4>, "Image4", "", {4, 210, 436, 34}},
    {ui::Bind<&Tmashin::Label4>, "Label4", "", {10, 172}, "状態"},
    {ui::Bind<&Tmashin::Label5>, "Label5", "", {10, 189}, "整備", 0, {.hidden = true}},
    {ui::Bind<&Tmashin::Panel6>, "Panel6", "", {48, 170, 384, 56}, "", 0, {.bevelOuter = ui::PanelBevel::None}},
    KV_WEAR_CELLS(1) KV_WEAR_CELLS(2) KV_WEAR_CELLS(3) KV_WEAR_CELLS(4) KV_WEAR_CELLS(5) KV_WEAR_CELLS(6)
    KV_WEAR_CELLS(7) KV_WEAR_CELLS(8)
    {ui::Bind<&Tmashin::Label6>, "Label6", "Panel6", {4, 36}, "終了時刻"},
    {ui::Bind<&Tmashin::Panel8>, "Panel8", "Panel6", {66, 33, 60, 19}, "", 0,
     {.color = ui::clGray, .bold = true, .bevelOuter = ui::PanelBevel::Lowered}},
    {ui::Bind<&Tmashin::Button5>, "Button5", "Panel6", {132, 32, 66, 21}, "自動選択"},
    {ui::Bind<&Tmashin::Button6>, "Button6", "Panel6", {202, 32, 58, 21}, "実行", 0, {.disabled = true}},
    {ui::Bind<&Tmashin::ComboBox1>, "ComboBox1", "Panel6", {266, 32, 114, 21}},
    {ui::Bind<&Tmashin::Panel7>, "Panel7", "", {440, 4, 72, 20}, "", 0,
     {.color = ui::clNavy, .fontColor = ui::clWhite, .fontHeight = 11, .bevelOuter = ui::PanelBevel::Lowered}},
    {ui::Bind<&Tmashin::Button2>, "Button2", "", {440, 27, 72, 24}, "メンテナンス", 0, {.fontHeight = 11}},
    {ui::Bind<&Tmashin::Button7>, "Button7", "", {440, 54, 72, 24}, "割振切替え", 0, {.fontHeight = 11}},
    {ui::Bind<&Tmashin::GroupBox1>, "GroupBox1", "", {440, 80, 72, 40}, "集中力 ", 0, {.fontHeight = 11}},
    {ui::Bind<&Tmashin::Label8>, "Label8", "GroupBox1", {6, 19}, "100 %", 0, {.fontHeight = 11, .bold = true}},
    {ui::Bind<&Tmashin::Button4>, "Button4", "GroupBox1", {50, 15, 18, 20}, "▼"},
    {ui::Bind<&Tmashin::GroupBox2>, "GroupBox2", "", {440, 122, 72, 92}, "ﾎﾙﾀﾞｰ自動着脱", 0, {.fontHeight = 10}},
    {ui::Bind<&Tmashin::Button8>, "Button8", "GroupBox2", {4, 16, 64, 20}, "全て取付", 0, {.fontHeight = 11}},
    {ui::Bind<&Tmashin::Button9>, "Button9", "GroupBox2", {4, 38, 64, 20}, "全て外す", 0, {.fontHeight = 11}},
    {ui::Bind<&Tmashin::RadioButton1>, "RadioButton1", "GroupBox2", {2, 60, 68, 14}, "厚い折優先", 0, {.fontHeight = 9}},
    {ui::Bind<&Tmashin::RadioButton2>, "RadioButton2", "GroupBox2", {2, 75, 68, 14}, "薄い折優先", 0, {.fontHeight = 9}},
    {ui::Bind<&Tmashin::Button1>, "Button1", "", {440, 218, 72, 24}, "出る"},
};

#undef KV_COLUMN
#undef KV_FOLD_CELLS
#undef KV_WEAR_CELLS

constexpr ui::FormSpec kMachineForm{
    .className = "Tmashin",
    .name = "mashin",
    .caption = "製本機の設定",
    .border = ui::BorderStyle::Dialog,
    .clientWidth = 516,
    .clientHeight = 246,
    .controls = kMachineControls,
};
const ui::FormRegistration kMachineRegistered(kMachineForm);

// The form on the record alone: the clock moves in the record, there is no order.
class NeutralMachineLink : public MachineFormLink {
 public:
  // Minutes carry into hours: at 9:50, adding 0 hours and 20 minutes gives t = 70, so the hour
  // becomes 10 and the minute 10. The hour is not wrapped at 24.
  void AdvanceTime(int hours, int minutes) override {
    const int t = GameState.Minute + minutes;
    GameState.Hour = static_cast<std::uint16_t>(GameState.Hour + hours + t / 60);
    GameState.Minute = static_cast<std::uint16_t>(t % 60);
  }
  // The time is packed as hours times 100 plus minutes: 1830 becomes hour 18, minute 30.
  void AdvanceTimeTo(int hhmm) override {
    GameState.Hour = static_cast<std::uint16_t>(hhmm / 100);
    GameState.Minute = static_cast<std::uint16_t>(hhmm % 100);
  }
  int FoldThickness(int) override { return 0; }
  int FoldCurl(int) override { return 0; }
  // Shown kinds start at 1, so kind 0 matches no tab: without a real link the fold rows stay
  // hidden and no fold can be dragged.
  int OrderKind() override { return 0; }
  int OrderFolds() override { return 0; }
  bool MachineBusyMessage(int) override { return false; }
  void HoldersChanged() override {}
  void MoneyPaid() override {}
  bool BusinessMode() override { return true; }
};

// One shared instance, built on first use and living until the program ends, so link_ can point to
// it without owning it.
NeutralMachineLink& Neutral() {
  static NeutralMachineLink link;
  return link;
}

void Colours(ui::Control& c, ui::TColor back, ui::TColor text) {
  c.SetColor(back);
  c.Font().SetColor(text);
}

}  // namespace

// The picture is 384 wide for eight columns of 48. link_ is set before the body because SetMode at
// the end already asks it about the order.
Tmashin::Tmashin(ui::Component* owner) : ui::Form(owner), link_(&Neutral()), picture_(384, 96) {
  mashin = this;
  ui::BuildForm(*this, kMachineForm);
  // These arrays must be filled before SetMode(0) below, whose drawing uses every entry without a
  // null test.
  for (int n = 1; n <= kGatherers; ++n) {
    const std::string i = std::to_string(n);
    clklabel[n] = dynamic_cast<ui::Label*>(FindComponent("clklabel" + i));
    apanel[n] = dynamic_cast<ui::Panel*>(FindComponent("apanel" + i));
    kpanel[n] = dynamic_cast<ui::Panel*>(FindComponent("kpanel" + i));
    spanel[n] = dynamic_cast<ui::Panel*>(FindComponent("spanel" + i));
    sppanel[n] = dynamic_cast<ui::Panel*>(FindComponent("sppanel" + i));
  }
  // Tab order defines the machine kind: tab index 0 is kind 1, index 1 is kind 2 and index 2 is
  // kind 3.
  for (const char* t : {"中綴", "貼綴", "糸綴"}) PageControl1->Tabs().Add(t);
  PageControl1->SetTabIndex(0);
  ComboBox1->SetStyle(ui::ComboBoxStyle::DropDownList);
  // Item order matters: the change handler reads index 1 as the contractor.
  ComboBox1->Items().Add("自分で整備");
  ComboBox1->Items().Add("業者に頼む");
  ComboBox1->SetItemIndex(0);
  RadioButton1->SetChecked(true);
  Image4->SetTransparent(false);
  WireEvents();
  SetMode(0);
}

Tmashin::~Tmashin() {
  // The test keeps the pointer intact if a newer form has already taken it over.
  if (mashin == this) mashin = nullptr;
}

// Call this before the current link is destroyed. The form keeps working on GameState alone, and
// link_ is never left null.
void Tmashin::DetachLink() { link_ = &Neutral(); }

void Tmashin::WireEvents() {
  PageControl1->OnChange = [this](ui::Component*) { TabChanged(); };
  for (int n = 1; n <= kGatherers; ++n) {
    ui::Label* l = clklabel[n];
    l->OnMouseDown = [this, n, l](ui::Component*, ui::MouseButton b, ui::ShiftState, int, int) {
      // In reassignment mode a press can only begin a drag. The return below also ends presses
      // that may not drag, so they never reach ClickMachine.
      if (mode_ == 2) {
        if (b == ui::MouseButton::Left && CanDragColumn(GameState, ShownKind(), n) && link_->OrderKind() == ShownKind()) {
          dragFrom_ = n;
          // The permitted targets are worked out once, before the drag begins; the drag-over
          // handler then just looks them up.
          dropTargets_ = DropTargets(GameState, ShownKind(), n);
          l->BeginDrag(false);
        }
        return;
      }
      if (b == ui::MouseButton::Left || b == ui::MouseButton::Right) ClickMachine(n, b == ui::MouseButton::Left);
    };
    l->OnDragOver = [this, n](ui::Component*, ui::Component*, int, int, bool& accept) {
      accept = mode_ == 2 && dragFrom_ != 0 && dropTargets_[static_cast<std::size_t>(n)];
    };
    l->OnDragDrop = [this, n](ui::Component*, ui::Component*, int, int) { DropFold(dragFrom_, n); };
    // Clears the source and targets however the drag ended, so a later drag-over finds nothing to
    // accept.
    l->OnEndDrag = [this](ui::Component*, ui::Component*, int, int) {
      dragFrom_ = 0;
      dropTargets_ = {};
    };
  }
  // A second click leaves the mode, which cancels the maintenance plan because SetMode clears it.
  // Button7 toggles mode 2 likewise, but moved folds stay moved.
  Button2->OnClick = [this](ui::Component*) {
    if (Button2->Visible() && Button2->Enabled()) SetMode(mode_ == 1 ? 0 : 1);
  };
  Button7->OnClick = [this](ui::Component*) {
    if (Button7->Visible() && Button7->Enabled()) SetMode(mode_ == 2 ? 0 : 2);
  };
  Button8->OnClick = [this](ui::Component*) { AutoMountHolders(true); };
  Button9->OnClick = [this](ui::Component*) { RemoveAllHolders(true, true); };
  Button5->OnClick = [this](ui::Component*) { AutoSelectClick(); };
  Button6->OnClick = [this](ui::Component*) { ExecuteClick(); };
  Button4->OnClick = [this](ui::Component*) { SkillSheetClick(); };
  Button1->OnClick = [this](ui::Component*) { Close(); };
  ComboBox1->OnChange = [this](ui::Component*) {
    // Levels planned for one way of working are not carried over to the other. The contractor flag
    // is set after Clear so that the new choice stands.
    plan_.Clear();
    plan_.contractor = ComboBox1->ItemIndex() == 1;
    ShowMaintenanceStrip();
  };
  // A form hidden in the middle of maintenance or reassignment returns to mode 0, so it reopens
  // without an old plan.
  OnHide = [this](ui::Component*) {
    if (mode_ != 0) SetMode(0);
  };
}

// With no tab selected (index -1) the sum is 0, which the clamp raises to kind 1, so the result
// can index GameState.Machines directly.
int Tmashin::ShownKind() const { return std::clamp(PageControl1->TabIndex() + 1, 1, kKinds); }

void Tmashin::ShowKind(int kind) {
  PageControl1->SetTabIndex(std::clamp(kind, 1, kKinds) - 1);
  // Redraws directly instead of relying on the tab control to raise its change event.
  TabChanged();
}

// The maintenance strip needs no call here, since DrawMachines refreshes it last. plan_ is left
// alone, so planned levels survive a change of tab.
void Tmashin::TabChanged() {
  DrawMachines();
  ShowOrderFolds();
}

// --- Pictures ---

void Tmashin::DrawMachineColumn(ui::Bitmap& into, int kind, int n) {
  // Without the object sheet no machine is drawn; the background and captions still are.
  if (!sheet_) return;
  ui::Bitmap cell(kCellW, kCellH);
  ui::Canvas& c = cell.Canvas();
  c.Brush().SetColor(kSeeThrough);
  c.FillRect({0, 0, kCellW, kCellH});
  ui::Canvas& src = sheet_->Canvas();
  // Bodies lie side by side by kind: kind 2 is taken from x 48..96. The body fills the lower 64
  // rows of the cell, leaving the top 32 for holders.
  c.CopyRect({0, 32, kBodyW, 32 + kBodyH}, src, {kBodyW * (kind - 1), kBodyY, kBodyW * kind, kBodyY + kBodyH});
  // A gathering machine of the order's machine that works no fold stands grey.
  if (GameState.CurrentOrder != 0 && link_->OrderKind() == kind && FoldOn(GameState, n) == 0) {
    // The fill spreads from (28, 64) over connected pixels of the colour found there, so that
    // point must lie on the part of the body meant to turn grey.
    c.Brush().SetColor(kIdleGrey);
    c.FloodFill(28, 64, c.Pixel(28, 64), ui::FillStyle::Surface);
  }
  ui::Bitmap holder(kHolderW, kHolderH);
  holder.Canvas().CopyRect({0, 0, kHolderW, kHolderH}, src, {kHolderX, kHolderY, kHolderX + kHolderW, kHolderY + kHolderH});
  holder.SetTransparent(true);
  holder.SetTransparentColor(kSeeThrough);
  // Holders stack upwards in steps of 16: the first is drawn at y 16, the second at y 0. The count
  // is capped at kMaxHolders.
  for (int i = 0; i < GameState.Machines[kind].Holders[n] && i < kMaxHolders; ++i) c.Draw(8, 16 - 16 * i, holder);
  cell.SetTransparent(true);
  cell.SetTransparentColor(kSeeThrough);
  into.Canvas().Draw(kCellW * (n - 1), 0, cell);
}

void Tmashin::DrawMachines() {
  const int kind = ShownKind();
  // A kind with no gathering machines counts as not owned: the picture stays blank and Panel1
  // shows the notice over it.
  const bool owned = GameState.Machines[kind].Gatherers > 0;
  ui::Canvas& c = picture_.Canvas();
  c.Brush().SetColor(owned ? ui::clWhite : ui::clBtnFace);
  c.FillRect({0, 0, 384, 96});
  if (owned) {
    // The floor under the machines.
    c.Brush().SetColor(ui::RGB(226, 230, 236));
    c.FillRect({0, 88, 384, 96});
    for (int n = 1; n <= GameState.Machines[kind].Gatherers && n <= kGatherers; ++n) DrawMachineColumn(picture_, kind, n);
  }
  Image1->Picture().Assign(picture_);
  Panel1->SetVisible(!owned);
  // Columns beyond the machine's gatherers are disabled; for a kind not owned, that is all eight.
  for (int n = 1; n <= kGatherers; ++n) clklabel[n]->SetEnabled(n <= GameState.Machines[kind].Gatherers);
  Panel9->SetVisible(GameState.Machines[kind].MaintUnit != 0);
  // Stock and strip are refreshed with every redraw, so callers that changed holders, wear or the
  // plan need no separate call for them.
  DrawHolderStock();
  ShowMaintenanceStrip();
}

void Tmashin::DrawHolderStock() {
  // The caption gives the full stock, while the picture below stops at 30 icons.
  Panel2->SetCaption(std::to_string(GameState.SheetHolders) + " 個");
  ui::Bitmap stock(Image4->Width(), Image4->Height());
  ui::Canvas& c = stock.Canvas();
  c.Brush().SetColor(ui::clBtnFace);
  c.FillRect({0, 0, stock.Width(), stock.Height()});
  if (sheet_) {
    ui::Bitmap icon(kIconW, kIconH);
    icon.Canvas().CopyRect({0, 0, kIconW, kIconH}, sheet_->Canvas(),
                           {kIconX, kIconY, kIconX + kIconW, kIconY + kIconH});
    icon.SetTransparent(true);
    icon.SetTransparentColor(kSeeThrough);
    for (int i = 0; i < std::min<int>(GameState.SheetHolders, 30); ++i) {
      // Three rows of ten, each shifted right and down to look like a pile. Icon 13 has row 1 and
      // column 3, so it lands at x 8 + 96 + 16 = 120, y 1 + 7 = 8.
      const int row = i / 10, col = i % 10;
      c.Draw(8 + 32 * col + 16 * row, 1 + 7 * row, icon);
    }
  }
  Image4->Picture().Assign(stock);
}

// --- Holders ---

void Tmashin::RedrawAfterHolders() {
  DrawMachines();
  // The floor is told after the form is redrawn, and only in business mode.
  if (link_->BusinessMode()) link_->HoldersChanged();
}

// Pass redraw as false when the caller will redraw anyway; the floor is then not told either. The
// global function of the same name does the removal.
void Tmashin::RemoveAllHolders(bool redraw, bool exceptBusy) {
  ::RemoveAllHolders(GameState, exceptBusy);
  if (redraw) RedrawAfterHolders();
}

void Tmashin::AutoMountHolders(bool checkBusy) {
  // With an empty stock nothing happens at all: no busy message, no redraw and no notice to the
  // floor.
  if (GameState.SheetHolders == 0) return;
  // With checkBusy set, the link may refuse the shown machine, and the holders then stay as they
  // are. The radio button chooses thick folds first; otherwise thin ones come first.
  if (checkBusy && link_->MachineBusyMessage(ShownKind())) return;
  ::AutoMountHolders(GameState, *link_, ShownKind(), RadioButton1->Checked());
  RedrawAfterHolders();
}

void Tmashin::RemountHolders() {
  ::RemoveAllHolders(GameState, false);
  // Removal makes no exception for a busy machine here, and mounting skips the busy check. Each
  // branch redraws once, so the removal shows even if no holder is left to mount.
  if (GameState.SheetHolders > 0) AutoMountHolders(false);
  else RedrawAfterHolders();
}

// --- Modes ---

void Tmashin::SetMode(int mode) {
  // Every mode change, even to the same mode, drops the plan, resets the choice to own work and
  // ends a pending drag. Other methods use SetMode(0) as a full reset and redraw.
  mode_ = std::clamp(mode, 0, 2);
  plan_.Clear();
  plan_.contractor = false;
  ComboBox1->SetItemIndex(0);
  SetCaption(kCaption[mode_]);
  Panel7->SetCaption(kModePanel[mode_]);
  Label1->SetCaption(kHint[mode_]);
  Button2->SetCaption(mode_ == 1 ? "キャンセル" : "メンテナンス");
  Button2->SetEnabled(mode_ != 2);
  Button7->SetCaption(mode_ == 2 ? "決定" : "割振切替え");
  // In mode 2 the button must stay enabled, as it is the way to finish. From mode 0 it needs
  // CanReassign, and during maintenance it is off.
  Button7->SetEnabled(mode_ == 2 || (mode_ == 0 && CanReassign(GameState, *link_)));
  // Outside maintenance Panel6 is cut to 15 pixels, which leaves the condition cells visible and
  // hides the planned levels and the buttons from y 32 down.
  const bool maintenance = mode_ == 1;
  // Without the folds' rows the strip moves up into their place.
  Panel6->SetBounds(48, maintenance ? 134 : 170, 384, maintenance ? 56 : 15);
  Label4->SetTop(maintenance ? 136 : 172);
  Label5->SetTop(152);
  Label5->SetVisible(maintenance);
  for (ui::Control* c : {static_cast<ui::Control*>(Label7), static_cast<ui::Control*>(Panel2),
                         static_cast<ui::Control*>(Image4), static_cast<ui::Control*>(GroupBox2)})
    c->SetVisible(!maintenance);
  Label2->SetVisible(!maintenance);
  Label3->SetVisible(!maintenance);
  Panel5->SetVisible(!maintenance);
  dragFrom_ = 0;
  dropTargets_ = {};
  // Drawing comes last because the strip reads mode_ and plan_, which are settled above.
  DrawMachines();
  ShowOrderFolds();
}

// The wish is remembered as well as applied, so ShowFromFloor can hide both buttons for a while
// and then restore them.
void Tmashin::ShowButtons(bool maintenance, bool assignment) {
  maintenanceButton_ = maintenance;
  assignmentButton_ = assignment;
  Button2->SetVisible(maintenance);
  Button7->SetVisible(assignment);
}

// Label8 is not refreshed by SetMode or a redraw, so call this whenever SleepBalance has changed.
void Tmashin::ShowConcentration() {
  Label8->SetCaption(std::to_string(ConcentrationPercent(GameState.SleepBalance)) + " %");
}

// --- Folds ---

void Tmashin::ShowOrderFolds() {
  const int kind = link_->OrderKind();
  const bool shown = GameState.CurrentOrder != 0 && kind == ShownKind();
  for (int n = 1; n <= kGatherers; ++n) {
    const int f = shown ? FoldOn(GameState, n) : 0;
    // The test of f comes first for a reason: f is nonzero only when kind equals the shown kind,
    // so Machines is never indexed with the link's kind otherwise.
    const bool on = f != 0 && n <= GameState.Machines[kind].Gatherers;
    apanel[n]->SetVisible(on);
    kpanel[n]->SetVisible(on);
    if (!on) continue;
    apanel[n]->SetCaption(ThicknessText(link_->FoldThickness(f)));
    // The clamp keeps the value inside kCurl. 3 shows white on red, 2 black on yellow, and 0 or 1
    // black on lime.
    const int curl = std::clamp(link_->FoldCurl(f), 0, 3);
    kpanel[n]->SetCaption(kCurl[curl]);
    Colours(*kpanel[n], curl == 3 ? ui::clRed : curl == 2 ? ui::clYellow : ui::clLime,
            curl == 3 ? ui::clWhite : ui::clBlack);
  }
}

// The rows stay hidden through the redraw here, but the next tab or mode change shows them again
// if the order still applies.
void Tmashin::HideOrderDetail() {
  for (int n = 1; n <= kGatherers; ++n) {
    apanel[n]->Hide();
    kpanel[n]->Hide();
  }
  DrawMachines();
}

bool Tmashin::DropFold(int from, int to) {
  // Returns true only if the fold was moved. The mode and kind are tested again here, so a direct
  // call obeys the same limits as a drag.
  if (mode_ != 2 || link_->OrderKind() != ShownKind()) return false;
  if (!MoveFold(GameState, ShownKind(), from, to)) return false;
  DrawMachines();
  ShowOrderFolds();
  return true;
}

// --- Maintenance ---

void Tmashin::ShowMaintenanceStrip() {
  const int kind = ShownKind();
  const int gatherers = GameState.Machines[kind].Gatherers;
  for (int n = 1; n <= kGatherers; ++n) {
    const bool on = n <= gatherers;
    // The condition shows in every mode, the planned levels in maintenance mode alone.
    spanel[n]->SetVisible(on);
    sppanel[n]->SetVisible(on && mode_ == 1);
    if (!on) continue;
    const int planned = plan_.levels[static_cast<std::size_t>(kind)][static_cast<std::size_t>(n)];
    // Condition runs opposite to wear and includes the plan: wear 8 gives 2, shown red, and
    // planning two levels raises it to 4, shown yellow. From 7 up it is green.
    const int condition = 10 - GameState.Machines[kind].Wear[n] + planned;
    spanel[n]->SetCaption(std::to_string(condition));
    if (condition <= 3) Colours(*spanel[n], ui::clRed, ui::clWhite);
    else if (condition <= 6) Colours(*spanel[n], ui::clYellow, ui::clBlack);
    else Colours(*spanel[n], ui::clGreen, ui::clWhite);
    if (planned > 0) {
      sppanel[n]->SetCaption("＋" + std::to_string(planned));
      Colours(*sppanel[n], ui::clAqua, ui::clBlack);
    } else {
      sppanel[n]->SetCaption("0");
      Colours(*sppanel[n], ui::clGray, ui::clWhite);
    }
  }
  Button6->SetCaption(plan_.contractor ? "依頼" : "実行");
  Label6->SetCaption(plan_.contractor ? "料金（万）" : "終了時刻");
  // Work can be started only once something is planned.
  Button6->SetEnabled(plan_.total > 0);
  ShowEndTime();
}

void Tmashin::ShowEndTime() {
  // Contractor work is shown as a fee and takes no end time, so the clock colours below do not
  // apply.
  if (plan_.contractor) {
    Panel8->SetCaption(FeeText(plan_.total));
    Colours(*Panel8, plan_.total > 0 ? ui::clAqua : ui::clGray, ui::clBlack);
    return;
  }
  // The order of the colour tests matters: grey for no plan, red past the latest end, blue when
  // done by bedtime, and yellow for the span between.
  const int end = MaintenanceEnd(GameState, plan_.total);
  Panel8->SetCaption(EndTimeText(end));
  if (plan_.total == 0) Colours(*Panel8, ui::clGray, ui::clWhite);
  else if (end > kLatestEnd) Colours(*Panel8, ui::clRed, ui::clWhite);
  else if (end <= MaintenanceBedtime(GameState)) Colours(*Panel8, ui::clAqua, ui::clBlack);
  else Colours(*Panel8, ui::clYellow, ui::clBlack);
}

void Tmashin::ClickMachine(int n, bool left) {
  const int kind = ShownKind();
  // Columns without a gathering machine are ignored, which also covers a kind not owned.
  if (n < 1 || n > GameState.Machines[kind].Gatherers) return;
  if (mode_ == 0) {
    // Left mounts a holder and right takes one off. Redraw and notice follow only if the call
    // reports a change.
    if (left ? MountHolder(GameState, kind, n) : UnmountHolder(GameState, kind, n)) RedrawAfterHolders();
    return;
  }
  if (mode_ != 1) return;
  // A busy machine blocks planning the player's own work but not planning for the contractor.
  if (!plan_.contractor && link_->MachineBusyMessage(kind)) return;
  // Left adds a level and right takes one back; the strip is redrawn only when PlanLevel accepts
  // the step.
  if (PlanLevel(plan_, GameState, kind, n, left)) ShowMaintenanceStrip();
}

void Tmashin::AutoSelectClick() {
  if (mode_ != 1) return;
  // No kind is passed, so the selection is not tied to the shown tab.
  AutoSelectLevels(plan_, GameState, *link_);
  ShowMaintenanceStrip();
}

void Tmashin::Message(const std::string& text) {
  ui::MessageDlgPos(text, ui::MsgType::Information, ui::MsgButtons::Ok, 0, Left() + 120, Top() + 100);
}

void Tmashin::ExecuteClick() {
  if (mode_ != 1 || plan_.total <= 0) return;
  // Copied because SetMode(0) clears the plan before the closing message reports the total.
  const int total = plan_.total;
  if (!plan_.contractor) {
    // The button stays enabled while the end time is red, so the limit is enforced here. The plan
    // is kept, and the player can lower it.
    if (MaintenanceEnd(GameState, total) > kLatestEnd) {
      Message("午前2時過ぎには作業出来ません");
      return;
    }
    // The plan must be applied before SetMode(0) discards it. The mode change then redraws the new
    // wear before any message opens.
    ApplyMaintenance(plan_, GameState, *link_);
    SetMode(0);
    Message("メンテナンス完了\n\n整備レベル 合計 +" + std::to_string(total));
    // Skill can rise only through the player's own work; the contractor path never checks it.
    if (const std::string up = CheckSkillUp(GameState); !up.empty()) Message(up);
    return;
  }
  // The price is the same for every level. Declining the question or lacking the money leaves the
  // plan and the mode unchanged.
  const std::int32_t price = total * kContractorPricePerLevel;
  const std::string ask = std::to_string(total) + "レベル分のメンテナンス料金" + std::to_string(price) + "円です。" +
                          "\n\n" + "依頼しますか？";
  if (ui::MessageDlgPos(ask, ui::MsgType::Confirmation, ui::MsgButtons::YesNo, 0, Left() + 120, Top() + 100) != ui::mrYes)
    return;
  if (GameState.Money < price) {
    Message("お金が足りません。");
    return;
  }
  ApplyMaintenance(plan_, GameState, *link_);
  // The money is taken before MoneyPaid, so the link finds the new balance in GameState.
  GameState.Money -= price;
  link_->MoneyPaid();
  SetMode(0);
  Message("             ＜サービスマン＞\n\nまいど～バッチリやっときました～またよろしく！");
}

void Tmashin::SkillSheetClick() {
  // The index is capped at kMaxSkill to stay inside the table. Skill counts from 0 but is shown
  // from 1, so a stored 2 appears as 3.
  const int base = kMinutesPerLevel[std::min<int>(GameState.MaintenanceSkill, kMaxSkill)];
  const int penalty = ConcentrationPenalty(GameState.SleepBalance);
  const std::string name = base::sjis::DecodeField(GameState.FamilyName) + base::sjis::DecodeField(GameState.GivenName);
  const std::string text = name + " 整備技能 ・・・ " + std::to_string(GameState.MaintenanceSkill + 1) + "\n\n\n" +
                           "１レベルの整備にかかる時間" + "\n\n" + "  基本時間 ・・・ " + std::to_string(base) + " 分" +
                           "\n" + "  集中力低下分 ・・・ " + std::to_string(penalty) + " 分" + "\n" + "  合計 ・・・ " +
                           std::to_string(base + penalty) + " 分";
  ui::MessageDlgPos(text, ui::MsgType::Information, ui::MsgButtons::Ok, 0, Left() + 70, Top() + 20);
}

// --- The day ---

void Tmashin::AddWear(int kindWorked) {
  ::AddWear(GameState, kindWorked);
  // Redraws with the new wear and drops any plan made against the old values.
  SetMode(0);
}

bool Tmashin::NeedsMaintenance() { return ::NeedsMaintenance(GameState); }

void Tmashin::ResetMaintenance() {
  plan_.Clear();
  // The rule function returns the skill message, empty if there is none; it is shown after the
  // form has been reset.
  const std::string up = ::ResetMaintenance(GameState, *link_);
  SetMode(0);
  if (!up.empty()) Message(up);
}

void Tmashin::ShowFromFloor() {
  // Saved in locals because ShowButtons(false, false) overwrites the fields. From the floor the
  // form offers holders only, since both mode buttons are hidden.
  const bool m = maintenanceButton_, a = assignmentButton_;
  ShowButtons(false, false);
  SetMode(0);
  // Over the floor's picture rather than wherever the office left it.
  SetLeft((ui::Screen().Width() - Width()) / 2);
  SetTop((ui::Screen().Height() - Height()) / 2);
  // Blocks until the form is closed, so the buttons are restored only afterwards, ready for the
  // next opening.
  ShowModal();
  ShowButtons(m, a);
}
