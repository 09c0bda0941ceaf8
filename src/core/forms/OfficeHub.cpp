/*
 * Builds the office window, the centre of the business game, and carries its clicks to the parts
 * that do the work. Construction runs in three steps: the controls from one table, the handlers,
 * then the start values and the owned helpers. Many actions leave through OfficeHookList, where
 * registered parts such as the machine desk answer them; the display methods fill the hub's own
 * panels from the values they are given. Settings remembers which windows are open, and this must
 * be recorded before the hub hides, because hiding closes the subforms.
 */
#include "core/forms/OfficeHub.h"

#include <algorithm>
#include <string>

#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/Office.h"
#include "core/OfficeHooks.h"
#include "core/Random.h"
#include "core/SaveSlots.h"
#include "core/SettingsRecord.h"
#include "core/forms/Equipment.h"
#include "core/forms/FormProcedures.h"
#include "core/forms/Garage.h"
#include "core/forms/NameEntry.h"
#include "core/forms/MachineDesk.h"
#include "core/forms/RentalDesk.h"
#include "core/forms/SetupThread.h"
#include "core/forms/Title.h"
#include "factory/OrderBook.h"
#include "factory/Rental.h"
#include "factory/RobotRecords.h"
#include "factory/SpriteCompositor.h"
#include "factory/forms/AllowanceForm.h"
#include "factory/forms/Floor.h"
#include "factory/forms/OrderBoard.h"
#include "town/TownMap.h"
#include "town/forms/TalkPopups.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Clock.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/FormLayout.h"
#include "ui/Help.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Menus.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/ScrollBar.h"
#include "ui/StdControls.h"
#include "ui/picture/Canvas.h"
#include "ui/picture/ImageList.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Ticks.h"

Tsmenu* smenu = nullptr;

namespace {

constexpr int kClientWidth = 380;
constexpr int kClientHeight = 368;
constexpr int kIconSize = 32;
constexpr int kIconStep = 60;
constexpr int kIconLeft = 20;
constexpr int kStripWidth = 42;
constexpr int kStripHeight = 19;
// The bottom buttons' row; their lefts and widths come from BottomButtons.
constexpr int kButtonTop = 334;
constexpr int kButtonHeight = 28;
constexpr int kWifeButtonLeft = 197;

constexpr ui::Look kValue{.color = ui::clWindow, .bevelOuter = ui::PanelBevel::Lowered};
constexpr ui::Look kRaised{.fontColor = ui::clNavy, .fontHeight = 11, .bevelOuter = ui::PanelBevel::Raised};

// Places i run from 1 to 6, 60 pixels apart: icon 1 starts at 20, icon 3 at 20 + 2 * 60 = 140.
constexpr ui::Place IconAt(int i, int top, int height) { return {kIconLeft + kIconStep * (i - 1), top, kIconSize, height}; }
constexpr ui::Place NumberAt(int i) { return {kIconLeft + kIconStep * (i - 1) + 13, 14}; }
// A sunken frame around each icon, so that an empty place reads as one.
constexpr ui::Place FrameAt(int i) { return {kIconLeft + kIconStep * (i - 1) - 2, 26, kIconSize + 4, kIconSize + 4}; }
constexpr ui::Look kFrame{.bevelOuter = ui::PanelBevel::Lowered};
// The strip is 42 wide against the icon's 32, so it starts 5 pixels further left to stay centred:
// 15 to 57 around 20 to 52 for place 1. CaptionAt does the same with 48 and 8.
constexpr ui::Place StripAt(int i) { return {kIconLeft + kIconStep * (i - 1) - 5, 63, kStripWidth, kStripHeight}; }
constexpr ui::Place CaptionAt(int i) { return {kIconLeft + kIconStep * (i - 1) - 8, 84, kIconSize + 16, 14}; }

// A row of the rental group: one per robot kind.
constexpr ui::Place RentRow(int kind, int left, int dy, int width = ui::kOwnSize, int height = ui::kOwnSize) {
  // Rows are 23 pixels apart, and dy lines up controls of different heights within a row: the
  // count of kind 2, with dy -1, sits at 20 + 46 - 1 = 65.
  return {left, 20 + 23 * kind + dy, width, height};
}

// Bind also stores the new control in the named member, while Make only creates it; the slot and
// wallpaper items made that way are found later by name, so "s1", "r1" or "n13" must keep the
// pattern BuildControls searches for. The number after a caption is the tag: the wallpaper items
// carry 1 to 6, which WallpaperClick stores as the setting. The wife's button and menu item start
// hidden, the state ArrangeButtons expects for an unmarried hero.
constexpr ui::ControlSpec kHubControls[] = {
    {ui::Bind<&Tsmenu::GroupBox1>, "GroupBox1", "", {6, 2, 368, 102}, "使用ロボット  "},
    {ui::Make<ui::Label>, "Label11", "GroupBox1", NumberAt(1), "1"},
    {ui::Make<ui::Label>, "Label12", "GroupBox1", NumberAt(2), "2"},
    {ui::Make<ui::Label>, "Label13", "GroupBox1", NumberAt(3), "3"},
    {ui::Make<ui::Label>, "Label14", "GroupBox1", NumberAt(4), "4"},
    {ui::Make<ui::Label>, "Label15", "GroupBox1", NumberAt(5), "5"},
    {ui::Make<ui::Label>, "Label16", "GroupBox1", NumberAt(6), "6"},
    {ui::Make<ui::Panel>, "IconFrame1", "GroupBox1", FrameAt(1), "", 0, kFrame},
    {ui::Make<ui::Panel>, "IconFrame2", "GroupBox1", FrameAt(2), "", 0, kFrame},
    {ui::Make<ui::Panel>, "IconFrame3", "GroupBox1", FrameAt(3), "", 0, kFrame},
    {ui::Make<ui::Panel>, "IconFrame4", "GroupBox1", FrameAt(4), "", 0, kFrame},
    {ui::Make<ui::Panel>, "IconFrame5", "GroupBox1", FrameAt(5), "", 0, kFrame},
    {ui::Make<ui::Panel>, "IconFrame6", "GroupBox1", FrameAt(6), "", 0, kFrame},
    {ui::Bind<&Tsmenu::Image1>, "Image1", "GroupBox1", IconAt(1, 28, kIconSize), nullptr, 1},
    {ui::Bind<&Tsmenu::Image2>, "Image2", "GroupBox1", IconAt(2, 28, kIconSize), nullptr, 2},
    {ui::Bind<&Tsmenu::Image3>, "Image3", "GroupBox1", IconAt(3, 28, kIconSize), nullptr, 3},
    {ui::Bind<&Tsmenu::Image4>, "Image4", "GroupBox1", IconAt(4, 28, kIconSize), nullptr, 4},
    {ui::Bind<&Tsmenu::Image5>, "Image5", "GroupBox1", IconAt(5, 28, kIconSize), nullptr, 5},
    {ui::Bind<&Tsmenu::Image6>, "Image6", "GroupBox1", IconAt(6, 28, kIconSize), nullptr, 6},
    {ui::Bind<&Tsmenu::ITImage1>, "ITImage1", "GroupBox1", StripAt(1), nullptr, 0, {.hidden = true}},
    {ui::Bind<&Tsmenu::ITImage2>, "ITImage2", "GroupBox1", StripAt(2), nullptr, 0, {.hidden = true}},
    {ui::Bind<&Tsmenu::ITImage3>, "ITImage3", "GroupBox1", StripAt(3), nullptr, 0, {.hidden = true}},
    {ui::Bind<&Tsmenu::ITImage4>, "ITImage4", "GroupBox1", StripAt(4), nullptr, 0, {.hidden = true}},
    {ui::Bind<&Tsmenu::ITImage5>, "ITImage5", "GroupBox1", StripAt(5), nullptr, 0, {.hidden = true}},
    {ui::Bind<&Tsmenu::ITImage6>, "ITImage6", "GroupBox1", StripAt(6), nullptr, 0, {.hidden = true}},
    {ui::Bind<&Tsmenu::Label21>, "Label21", "GroupBox1", CaptionAt(1), ""},
    {ui::Bind<&Tsmenu::Label22>, "Label22", "GroupBox1", CaptionAt(2), ""},
    {ui::Bind<&Tsmenu::Label23>, "Label23", "GroupBox1", CaptionAt(3), ""},
    {ui::Bind<&Tsmenu::Label24>, "Label24", "GroupBox1", CaptionAt(4), ""},
    {ui::Bind<&Tsmenu::Label25>, "Label25", "GroupBox1", CaptionAt(5), ""},
    {ui::Bind<&Tsmenu::Label26>, "Label26", "GroupBox1", CaptionAt(6), ""},

    {ui::Bind<&Tsmenu::GroupBox2>, "GroupBox2", "", {6, 108, 368, 66}, "注文"},
    {ui::Bind<&Tsmenu::Label1>, "Label1", "GroupBox2", {12, 16}, "書名                 折数 注文数   工賃"},
    {ui::Bind<&Tsmenu::Panel3>, "Panel3", "GroupBox2", {8, 32, 158, 24}, "", 0, kValue},
    {ui::Bind<&Tsmenu::Panel4>, "Panel4", "GroupBox2", {168, 32, 34, 24}, "", 0, kValue},
    {ui::Bind<&Tsmenu::Panel5>, "Panel5", "GroupBox2", {204, 32, 44, 24}, "", 0, kValue},
    {ui::Bind<&Tsmenu::Panel6>, "Panel6", "GroupBox2", {250, 32, 60, 24}, "", 0, kValue},
    {ui::Bind<&Tsmenu::BitBtn1>, "BitBtn1", "GroupBox2", {314, 30, 48, 28}, "受注", 0, {.bold = true}},

    {ui::Bind<&Tsmenu::ComboBox1>, "ComboBox1", "", {6, 180, 224, 22}},
    {ui::Bind<&Tsmenu::grppanel>, "grppanel", "", {6, 204, 224, 124}, "", 0, {.bevelOuter = ui::PanelBevel::Lowered}},
    {ui::Bind<&Tsmenu::rentpanel>, "rentpanel", "grppanel", {0, 0, 224, 124}, ""},
    {ui::Bind<&Tsmenu::GroupBox4>, "GroupBox4", "rentpanel", {4, 0, 216, 120}, "レンタル料金 (１日１体)"},
    {ui::Make<ui::Label>, "Label31", "GroupBox4", RentRow(0, 6, 2), "作業ロボ"},
    {ui::Make<ui::Label>, "Label32", "GroupBox4", RentRow(1, 6, 2), "運搬ロボ"},
    {ui::Make<ui::Label>, "Label33", "GroupBox4", RentRow(2, 6, 2), "万能ロボ"},
    {ui::Make<ui::Label>, "Label34", "GroupBox4", RentRow(0, 58, 2), "\\30000", 0, {.fontColor = ui::clNavy}},
    {ui::Make<ui::Label>, "Label35", "GroupBox4", RentRow(1, 58, 2), "\\20000", 0, {.fontColor = ui::clNavy}},
    {ui::Make<ui::Label>, "Label36", "GroupBox4", RentRow(2, 58, 2), "\\40000", 0, {.fontColor = ui::clNavy}},
    {ui::Bind<&Tsmenu::ScrollBar1>, "ScrollBar1", "GroupBox4", RentRow(0, 104, 0, 72, 17)},
    {ui::Bind<&Tsmenu::ScrollBar2>, "ScrollBar2", "GroupBox4", RentRow(1, 104, 0, 72, 17)},
    {ui::Bind<&Tsmenu::ScrollBar3>, "ScrollBar3", "GroupBox4", RentRow(2, 104, 0, 72, 17)},
    {ui::Bind<&Tsmenu::Panelrt1>, "Panelrt1", "GroupBox4", RentRow(0, 180, -1, 28, 19), "0", 0, kValue},
    {ui::Bind<&Tsmenu::Panelrt2>, "Panelrt2", "GroupBox4", RentRow(1, 180, -1, 28, 19), "0", 0, kValue},
    {ui::Bind<&Tsmenu::Panelrt3>, "Panelrt3", "GroupBox4", RentRow(2, 180, -1, 28, 19), "0", 0, kValue},
    {ui::Make<ui::Label>, "Label37", "GroupBox4", {6, 92}, "合計"},
    {ui::Bind<&Tsmenu::Panelrtk>, "Panelrtk", "GroupBox4", {32, 88, 68, 24}, "\\0", 0,
     {.color = ui::clWindow, .fontColor = ui::clNavy, .bold = true, .bevelOuter = ui::PanelBevel::Lowered}},
    {ui::Bind<&Tsmenu::Button3>, "Button3", "GroupBox4", {104, 88, 48, 24}, "借りる"},
    {ui::Bind<&Tsmenu::Button4>, "Button4", "GroupBox4", {154, 88, 56, 24}, "全て返却"},
    {ui::Bind<&Tsmenu::shojipanel>, "shojipanel", "grppanel", {2, 4, 220, 118}, ""},
    {ui::Bind<&Tsmenu::Label2>, "Label2", "shojipanel", {4, 2}, "業務用アイテム"},
    {ui::Bind<&Tsmenu::Memo8>, "Memo8", "shojipanel", {2, 18, 96, 74}},
    {ui::Bind<&Tsmenu::Label3>, "Label3", "shojipanel", {100, 2}, "プレゼント用アイテム"},
    {ui::Bind<&Tsmenu::Memo7>, "Memo7", "shojipanel", {100, 18, 118, 74}},
    {ui::Bind<&Tsmenu::Panel14>, "Panel14", "shojipanel", {2, 95, 216, 21}, "", 0, kValue},

    {ui::Bind<&Tsmenu::Panel1>, "Panel1", "", {236, 180, 138, 26}, "", 0,
     {.color = ui::clWindow, .fontColor = ui::clNavy, .bold = true, .bevelOuter = ui::PanelBevel::Lowered}},
    {ui::Bind<&Tsmenu::Panel7>, "Panel7", "", {236, 210, 80, 24}, "", 0, {.color = ui::clWindow, .bold = true,
                                                                           .bevelOuter = ui::PanelBevel::Lowered}},
    {ui::Bind<&Tsmenu::Panel16>, "Panel16", "", {318, 210, 56, 24}, "", 0, {.color = ui::clWindow, .bold = true,
                                                                             .bevelOuter = ui::PanelBevel::Lowered}},
    {ui::Bind<&Tsmenu::GroupBox3>, "GroupBox3", "", {236, 238, 138, 60}, "オペレーター"},
    {ui::Bind<&Tsmenu::Label4>, "Label4", "GroupBox3", {8, 17}, "オペレーターに来てもらう", 0, {.fontHeight = 10}},
    {ui::Bind<&Tsmenu::Panelop>, "Panelop", "GroupBox3", {8, 33, 56, 22}, "いない", 0, kValue},
    {ui::Bind<&Tsmenu::Button8>, "Button8", "GroupBox3", {68, 32, 62, 24}, "依頼する"},
    {ui::Bind<&Tsmenu::Panel8>, "Panel8", "", {236, 302, 64, 26}, "手帳を開く", 0, kRaised},
    {ui::Bind<&Tsmenu::Panel9>, "Panel9", "", {302, 302, 72, 26}, "バトルの準備", 0, kRaised},

    {ui::Bind<&Tsmenu::Button1>, "Button1", "", {18, kButtonTop, 104, kButtonHeight}, "製本機の操作"},
    {ui::Bind<&Tsmenu::Button5>, "Button5", "", {138, kButtonTop, 104, kButtonHeight}, "寝る"},
    {ui::Bind<&Tsmenu::Button9>, "Button9", "", {kWifeButtonLeft, kButtonTop, 87, kButtonHeight}, "妻と話す", 0,
     {.hidden = true}},
    {ui::Bind<&Tsmenu::Button2>, "Button2", "", {258, kButtonTop, 104, kButtonHeight}, "町に出る"},

    {ui::Bind<&Tsmenu::MainMenu1>, "MainMenu1"},
    {ui::Bind<&Tsmenu::N1>, "N1", "MainMenu1", {}, "ファイル"},
    {ui::Bind<&Tsmenu::N2>, "N2", "N1", {}, "セーブ"},
    {ui::Make<ui::MenuItem>, "s1", "N2", {}, "1", 1},
    {ui::Make<ui::MenuItem>, "s2", "N2", {}, "2", 2},
    {ui::Make<ui::MenuItem>, "s3", "N2", {}, "3", 3},
    {ui::Make<ui::MenuItem>, "s4", "N2", {}, "4", 4},
    {ui::Make<ui::MenuItem>, "s5", "N2", {}, "5", 5},
    {ui::Make<ui::MenuItem>, "s6", "N2", {}, "6", 6},
    {ui::Make<ui::MenuItem>, "s7", "N2", {}, "7", 7},
    {ui::Make<ui::MenuItem>, "s8", "N2", {}, "8", 8},
    {ui::Bind<&Tsmenu::N3>, "N3", "N1", {}, "ロード"},
    {ui::Make<ui::MenuItem>, "r1", "N3", {}, "1", 1},
    {ui::Make<ui::MenuItem>, "r2", "N3", {}, "2", 2},
    {ui::Make<ui::MenuItem>, "r3", "N3", {}, "3", 3},
    {ui::Make<ui::MenuItem>, "r4", "N3", {}, "4", 4},
    {ui::Make<ui::MenuItem>, "r5", "N3", {}, "5", 5},
    {ui::Make<ui::MenuItem>, "r6", "N3", {}, "6", 6},
    {ui::Make<ui::MenuItem>, "r7", "N3", {}, "7", 7},
    {ui::Make<ui::MenuItem>, "r8", "N3", {}, "8", 8},
    {ui::Make<ui::MenuItem>, "N4", "N1", {}, "-"},
    {ui::Bind<&Tsmenu::N5>, "N5", "N1", {}, "タイトルに戻る"},
    {ui::Bind<&Tsmenu::N6>, "N6", "N1", {}, "ゲーム終了"},
    {ui::Bind<&Tsmenu::N7>, "N7", "MainMenu1", {}, " 操作 "},
    {ui::Bind<&Tsmenu::N20>, "N20", "N7", {}, "製本機の操作"},
    {ui::Bind<&Tsmenu::N21>, "N21", "N7", {}, "注文を取る"},
    {ui::Bind<&Tsmenu::N22>, "N22", "N7", {}, "ロボットガレージに行く"},
    {ui::Bind<&Tsmenu::N23>, "N23", "N7", {}, "オペレーターを依頼"},
    {ui::Bind<&Tsmenu::N24>, "N24", "N7", {}, "手帳を開く"},
    {ui::Bind<&Tsmenu::N25>, "N25", "N7", {}, "妻と話す", 0, {.hidden = true}},
    {ui::Bind<&Tsmenu::N26>, "N26", "N7", {}, "町に出る"},
    {ui::Bind<&Tsmenu::N27>, "N27", "N7", {}, "明日の作業へ"},
    {ui::Bind<&Tsmenu::N8>, "N8", "MainMenu1", {}, "設定 "},
    {ui::Bind<&Tsmenu::N9>, "N9", "N8", {}, "作業開始時の警告"},
    {ui::Bind<&Tsmenu::N28>, "N28", "N9", {}, "未取り付けアイテム"},
    {ui::Bind<&Tsmenu::N29>, "N29", "N9", {}, "未投入ロボット"},
    {ui::Bind<&Tsmenu::N30>, "N30", "N9", {}, "製本機メンテナンス"},
    {ui::Bind<&Tsmenu::N31>, "N31", "N30", {}, "警告なし"},
    {ui::Bind<&Tsmenu::N32>, "N32", "N30", {}, "警告あり"},
    {ui::Bind<&Tsmenu::N33>, "N33", "N30", {}, "自動整備"},
    {ui::Bind<&Tsmenu::N34>, "N34", "N8", {}, "-", 0, {.hidden = true}},
    {ui::Bind<&Tsmenu::N35>, "N35", "N8", {}, "勝手に入って来ちゃダメ", 0, {.hidden = true}},
    {ui::Bind<&Tsmenu::N10>, "N10", "MainMenu1", {}, "オプション"},
    {ui::Bind<&Tsmenu::N11>, "N11", "N10", {}, "壁紙"},
    {ui::Make<ui::MenuItem>, "n13", "N11", {}, "黄", 1},
    {ui::Make<ui::MenuItem>, "n14", "N11", {}, "青", 2},
    {ui::Make<ui::MenuItem>, "n15", "N11", {}, "オレンジ", 3},
    {ui::Make<ui::MenuItem>, "n16", "N11", {}, "深緑", 4},
    {ui::Make<ui::MenuItem>, "n17", "N11", {}, "ピンク", 5},
    {ui::Make<ui::MenuItem>, "n18", "N11", {}, "緑", 6},
    {ui::Bind<&Tsmenu::N12>, "N12", "N10", {}, "ｳｲﾝﾄﾞｳ再配置"},
    {ui::Bind<&Tsmenu::N19>, "N19", "N10", {}, "名前の変更"},
    {ui::Bind<&Tsmenu::N36>, "N36", "MainMenu1", {}, "ヘルプ"},
};

constexpr ui::FormSpec kHubForm{
    .className = "Tsmenu",
    .name = "smenu",
    .caption = "事務所",
    .border = ui::BorderStyle::Single,
    .clientWidth = kClientWidth,
    .clientHeight = kClientHeight,
    .controls = kHubControls,
    .menu = "MainMenu1",
};
const ui::FormRegistration kHubRegistered(kHubForm);

// The ui's place for a menu item of this form by name.
ui::MenuItem* ItemNamed(ui::MainMenu& menu, const std::string& name) { return menu.FindItem(name); }

// The place of a window by id, from the settings.
ui::Point PlaceOf(int id) { return {Settings.Windows[id].Left, Settings.Windows[id].Top}; }
void Keep(int id, const ui::Form& form) { Settings.Windows[id] = {form.Left(), form.Top()}; }

}  // namespace

// The hub must come first: its constructor makes the order book and sets all_chu, which the
// allowance form takes by reference. Without a book that form is left out, so code here tests
// bonus before use. The equipment form is handed to the application as owner, so its pointer is
// not kept here.
void CreateHubForms() {
  ui::Application().CreateForm(smenu);
  new TItemset(&ui::Application());
  if (all_chu) new Tbonus(&ui::Application(), *all_chu);
}

Tsmenu::Tsmenu(ui::Component* owner) : ui::Form(owner) {
  smenu = this;
  // The order is fixed: WireEvents assigns handlers through the pointers BuildControls fills, and
  // FormCreate sets checks and pages on those same controls.
  BuildControls();
  WireEvents();
  FormCreate();
}

Tsmenu::~Tsmenu() {
  // Teardown goes from users to what they use. The desks are built on the hub and the order board
  // on the book, so they go before it; the town hooks go before the town windows; all_chu is
  // cleared before the book dies, and only if it still names this hub's book.
  machines_.reset();
  desk_.reset();
  KeptPrograms().FreeRobotPrograms();
  delete setup_;
  setup_ = nullptr;
  chumon_.reset();
  garege_.reset();
  townHooks_.reset();
  town_.reset();
  if (all_chu == book_.get()) all_chu = nullptr;
  book_.reset();
  if (smenu == this) smenu = nullptr;
}

void Tsmenu::BuildControls() {
  ui::BuildForm(*this, kHubForm);
  // Index 0 is left null so that the arrays can be read with the place numbers 1 to 6 used on
  // screen and in the loops.
  icons_ = {nullptr, Image1, Image2, Image3, Image4, Image5, Image6};
  captions_ = {nullptr, Label21, Label22, Label23, Label24, Label25, Label26};
  strips_ = {nullptr, ITImage1, ITImage2, ITImage3, ITImage4, ITImage5, ITImage6};
  for (int n = 1; n <= kSaveSlotCount; ++n) {
    saveItems_[static_cast<std::size_t>(n)] = ItemNamed(*MainMenu1, "s" + std::to_string(n));
    loadItems_[static_cast<std::size_t>(n)] = ItemNamed(*MainMenu1, "r" + std::to_string(n));
  }
  for (int i = 1; i <= kWallpaperCount; ++i)
    wallpapers_[static_cast<std::size_t>(i)] = ItemNamed(*MainMenu1, "n" + std::to_string(12 + i));
  ComboBox1->SetStyle(ui::ComboBoxStyle::DropDownList);
  ComboBox1->Items().Add("ロボットを借りる");
  ComboBox1->Items().Add("所持品リスト");
  for (ui::Memo* memo : {Memo8, Memo7}) {
    memo->SetReadOnly(true);
    memo->SetWordWrap(false);
  }
  for (ui::Panel* panel : {Panel3, Panel4, Panel5, Panel6})
    panel->SetAlignment(ui::TextAlignment::Center);
  Panel3->SetAlignment(ui::TextAlignment::Left);
  for (int i = 1; i <= kHubIcons; ++i) {
    // Auto-size goes off before the bounds are given back: the captions start empty, and a label
    // still sizing itself to its text would not hold the 48 by 14 place the kind's name is centred
    // in.
    IconCaption(i)->SetAutoSize(false);
    IconCaption(i)->SetAlignment(ui::TextAlignment::Center);
    IconCaption(i)->SetBounds(CaptionAt(i).left, CaptionAt(i).top, CaptionAt(i).width, CaptionAt(i).height);
  }
  for (ui::MenuItem* item : {N31, N32, N33}) {
    item->SetRadioItem(true);
    item->SetGroupIndex(1);
  }
}

void Tsmenu::WireEvents() {
  for (int n = 1; n <= kSaveSlotCount; ++n) {
    SaveItem(n)->OnClick = [this, n](ui::Component*) { SaveClick(n); };
    LoadItem(n)->OnClick = [this, n](ui::Component*) { LoadClick(n); };
  }
  // The captions are read when the File menu opens, so saves made or removed since the last look
  // show up.
  N1->OnClick = [this](ui::Component*) { RefreshSlotCaptions(); };
  N5->OnClick = [this](ui::Component*) { ReturnToTitleClick(); };
  N6->OnClick = [this](ui::Component*) { Close(); };

  // These handlers are shared by a button and its menu item, so both routes do the same. Those
  // that call only the hook list capture nothing and have no effect if no registered part answers.
  auto machine = [](ui::Component*) { OfficeHookList().Each([](OfficeHooks& h) { h.OpenMachineForm(); }); };
  auto bed = [](ui::Component*) { OfficeHookList().Each([](OfficeHooks& h) { h.GoToBed(); }); };
  auto town = [this](ui::Component*) { TownClick(); };
  auto wife = [this](ui::Component*) { WifeClick(); };
  auto order = [this](ui::Component*) { OrderClick(); };
  auto operatorHire = [](ui::Component*) { OfficeHookList().Each([](OfficeHooks& h) { h.HireOperator(); }); };
  auto notebook = [](ui::Component*) { OfficeHookList().Each([](OfficeHooks& h) { h.OpenNotebook(); }); };
  Button1->OnClick = machine;
  N20->OnClick = machine;
  Button5->OnClick = bed;
  N27->OnClick = bed;
  Button2->OnClick = town;
  N26->OnClick = town;
  Button9->OnClick = wife;
  N25->OnClick = [this](ui::Component*) {
    if (Button9->Visible()) WifeClick();
  };
  BitBtn1->OnClick = order;
  N21->OnClick = order;
  N22->OnClick = [](ui::Component*) {
    if (ui::Form* garage = OfficeHookList().Window(OfficeWindow::Garage); garage && garage->Visible()) garage->SetFocus();
    else OfficeHookList().Each([](OfficeHooks& h) { h.OpenGarage(); });
  };
  Button8->OnClick = operatorHire;
  N23->OnClick = operatorHire;
  Panel8->OnClick = notebook;
  N24->OnClick = notebook;
  Panel9->OnMouseDown = [](ui::Component*, ui::MouseButton button, ui::ShiftState, int, int) {
    if (button == ui::MouseButton::Left)
      OfficeHookList().Each([](OfficeHooks& h) { h.OpenBattlePreparation(); });
  };
  for (int i = 1; i <= kHubIcons; ++i)
    Icon(i)->OnMouseDown = [this, i](ui::Component*, ui::MouseButton button, ui::ShiftState, int, int) {
      if (button == ui::MouseButton::Left) IconClick(i);
    };
  ComboBox1->OnChange = [this](ui::Component*) { ShowPage(); };

  N28->OnClick = [this](ui::Component*) {
    N28->SetChecked(!N28->Checked());
    Settings.WarnUnattached = N28->Checked() ? 1 : 0;
  };
  N29->OnClick = [this](ui::Component*) {
    N29->SetChecked(!N29->Checked());
    Settings.WarnIdleRobots = N29->Checked() ? 1 : 0;
  };
  for (ui::MenuItem* item : {N31, N32, N33})
    item->OnClick = [this, item](ui::Component*) { MaintenanceClick(item); };
  N35->OnClick = [this](ui::Component*) {
    N35->SetChecked(!N35->Checked());
    // This check goes to the game state, not to Settings, so it belongs to the game being played
    // rather than to the program.
    GameState.CatBarred = N35->Checked() ? 1 : 0;
  };
  for (int i = 1; i <= kWallpaperCount; ++i)
    WallpaperItem(i)->OnClick = [this, i](ui::Component*) { WallpaperClick(WallpaperItem(i)->Tag()); };
  N12->OnClick = [this](ui::Component*) { RearrangeClick(); };
  N19->OnClick = [this](ui::Component*) { RenameClick(); };
  N36->OnClick = [](ui::Component*) {
    ui::Application().SetHelpFile("korvat.hlp");
    ui::HelpCommand(ui::HELP_CONTEXT, kHubHelpContext);
  };

  OnShow = [this](ui::Component*) { RefreshOnShow(); };
  OnHide = [this](ui::Component*) { CloseSubforms(); };
  OnCloseQuery = [this](ui::Component*, bool& canClose) { CloseQuery(canClose); };
}

void Tsmenu::FormCreate() {
  // One seed for the whole run. On the virtual clock the seed is its tick, so that a scripted
  // run replays the same game.
  if (ui::Clock::IsVirtual()) SeedRandom(ui::TickCount());
  else SeedRandomFromClock();
  for (int i = 1; i <= kHubIcons; ++i) Icon(i)->SetColor(ui::clBtnFace);
  GameState.Machines[1].Gatherers = 3;
  ClearOrderPanels();
  rentpanel->SetBounds(0, 0, grppanel->Width(), grppanel->Height());
  shojipanel->SetLeft(2);
  shojipanel->SetTop(4);
  PaintWallpaper();
  for (int i = 1; i <= kWallpaperCount; ++i) WallpaperItem(i)->SetChecked(WallpaperItem(i)->Tag() == Settings.Wallpaper);
  N28->SetChecked(Settings.WarnUnattached != 0);
  N29->SetChecked(Settings.WarnIdleRobots != 0);
  // The three checks share a radio group, so the last one set wins: with neither setting the first
  // item stays, and with both set automatic maintenance takes over from the warning.
  N31->SetChecked(true);
  if (Settings.AskMaintenance != 0) N32->SetChecked(true);
  if (Settings.AutoMaintenance != 0) N33->SetChecked(true);
  ComboBox1->SetItemIndex(Settings.HubPage);

  // The book and all_chu come before the desks, because the machine desk reads the current order
  // through all_chu. The two desks get the hub by reference and are freed first in the destructor.
  book_ = std::make_unique<Tall_chu>();
  all_chu = book_.get();
  book_->SetHooks(this);
  town_ = std::make_unique<TownWindows>();
  townHooks_ = std::make_unique<ScopedTownHooks>(*this);
  desk_ = std::make_unique<TRentalDesk>(*this);
  machines_ = std::make_unique<TMachineDesk>(*this);
}

// The colour goes to the title form's backdrop, not to the hub. Without the title, the floor or
// its pictures nothing is painted; the setting is kept and used at the next call.
void Tsmenu::PaintWallpaper() {
  // The floor's object sheet keeps the wallpapers' colours.
  if (Open && korvat && korvat->HasPictures()) Open->PaintBackdrop(korvat->PaletteColor(Settings.Wallpaper));
}

// --- The game ---

void Tsmenu::StartSession(std::uint8_t slot, std::uint8_t showHub) {
  // One set-up at a time: a second start waits for nothing and is dropped.
  if (setup_) return;
  setup_ = new TCreat_Th(*this, slot, showHub);
  // A non-null setup_ blocks a new start, so it is cleared when the thread ends. The thread frees
  // itself after that, and the comparison keeps an old thread from wiping the pointer of a later
  // one.
  setup_->OnTerminate = [this](ui::Thread* thread) {
    if (setup_ == thread) setup_ = nullptr;
  };
  setup_->SetFreeOnTerminate(true);
}

void Tsmenu::CreateHelpers() {
  // Each helper is made only if it is absent, so calling this again keeps the ones in use. The
  // order board also needs the book.
  if (!chumon_ && book_) chumon_ = std::make_unique<Tfm_chumon>(*book_, this);
  if (!garege_) garege_ = std::make_unique<Tfm_garege>(*this);
  OfficeHookList().Each([](OfficeHooks& h) { h.CreateHolders(); });
}

// Undoes CreateHelpers. chumon_ is null from here on until the helpers are made again, which is
// why the other methods test it before use.
void Tsmenu::FreeHelpers() {
  chumon_.reset();
  garege_.reset();
  OfficeHookList().Each([](OfficeHooks& h) { h.FreeHolders(); });
}

void Tsmenu::ArrangeButtons() {
  const bool married = GameState.MarriedGirl != 0;
  N25->SetVisible(married);
  // The visibility of Button9 tells which layout is in place; if it already matches, the four
  // buttons are left alone. An unmarried game on a fresh hub returns here and keeps the places
  // from the control table.
  if (Button9->Visible() == married) return;
  for (ui::Button* b : {Button1, Button5, Button2, Button9}) b->Hide();
  const ButtonLayout layout = BottomButtons(married);
  // The row is listed from left to right as on screen, which is the order of layout.lefts:
  // machine, bed, town. The wife's button has its fixed place and is only shown or hidden.
  ui::Button* const row[] = {Button1, Button5, Button2};
  for (int i = 0; i < 3; ++i) {
    row[i]->SetWidth(layout.width);
    row[i]->SetLeft(layout.lefts[static_cast<std::size_t>(i)]);
    row[i]->Show();
  }
  Button9->SetVisible(married);
}

void Tsmenu::RebuildRobotImages() {
  if (gareg_rb) {
    // Clearing the list makes the old Sprite numbers void, so each robot in use gets a new one in
    // the same pass. The loop takes the slots as filled from 1 without gaps: with 3 owned and 1
    // rented, slots 1 to 4 are composed, and kRobotSlots caps the count.
    gareg_rb->PictureList().Clear();
    for (int kind = 0; kind < kRobotKinds; ++kind)
      for (int slot = 1; slot <= GameState.OwnedRobots[kind] + GameState.RentedRobots[kind] && slot <= kRobotSlots; ++slot) {
        TGareg_Rec& robot = GameState.Robots[kind][slot];
        robot.Sprite = gareg_rb->ComposeSprite(kind, robot.Colour, robot.Rented != 0);
      }
  }
  if (TrialStage == 0) {
    OfficeHookList().Each([](OfficeHooks& h) { h.RefreshGarage(); });
    ShowMoney();
  }
}

// With clear 1 the icons are redrawn from nothing: picture, caption, tag and enabled state. With
// another value only the equipment strips are drawn again, and the icons keep what they had. The
// strips are hidden first in both cases, so a place whose robot has gone shows none.
void Tsmenu::ShowRobotIcons(std::uint8_t clear) {
  for (int i = 1; i <= kHubIcons; ++i) strips_[static_cast<std::size_t>(i)]->Hide();
  if (clear == 1)
    for (int i = 1; i <= kHubIcons; ++i) {
      BlankImage(*Icon(i), ui::clBtnFace);
      Icon(i)->SetEnabled(false);
      IconCaption(i)->SetCaption("");
      Icon(i)->SetTag(0);
    }
  int i = 1;
  for (std::uint8_t code : RobotsOnIcons()) {
    // The code is 10 * kind + slot: 23 is kind 2, slot 3. Slots start at 1, so a code is not 0,
    // and tag 0 can mean an empty place. The icon arrays end at 6, so RobotsOnIcons must give no
    // more codes than that.
    const int kind = code / 10;
    const TGareg_Rec& robot = GameState.Robots[kind][code % 10];
    if (korvat && korvat->HasPictures()) {
      ui::Image& strip = *strips_[static_cast<std::size_t>(i)];
      ui::Bitmap marks;
      korvat->DrawStepIcon({robot.Rented, robot.Arm, robot.Foot, robot.Turbo}, robot.AiChip, marks);
      strip.Picture().Assign(marks);
      strip.Show();
    }
    if (clear == 1) {
      // A Sprite number beyond the list, for instance before the pictures are composed, leaves the
      // icon blank instead of drawing.
      if (gareg_rb && robot.Sprite < gareg_rb->PictureList().Count())
        gareg_rb->PictureList().Draw(Icon(i)->Canvas(), 0, 0, robot.Sprite);
      IconCaption(i)->SetCaption(RobotKindCaption(kind));
      Icon(i)->SetTag(code);
      Icon(i)->SetEnabled(true);
    }
    ++i;
  }
}

// Brings the displays of the purse together: the hub's own panels, the notebook through the hooks,
// and the shop if the town map exists. Code that changes Money or GiftVouchers must call it, as
// the panels do not follow by themselves.
void Tsmenu::ShowMoney() {
  Panel1->SetCaption(MoneyText(GameState.Money));
  Panel14->SetCaption(VoucherText(GameState.GiftVouchers));
  OfficeHookList().Each([](OfficeHooks& h) { h.ShowNotebookMoney(); });
  if (fm_map) fm_map->UpdateShopMoney();
}

void Tsmenu::ShowPage() {
  rentpanel->Hide();
  shojipanel->Hide();
  // Index 1 is the list of possessions; 0 and also -1, no selection, give the rental page, so one
  // page is left showing.
  ui::Panel* page = ComboBox1->ItemIndex() == 1 ? shojipanel : rentpanel;
  page->Show();
  page->BringToFront();
}

// The caption carries the pet's name and the check comes from the game state, so this has to be
// called again after either changes.
void Tsmenu::ShowCatItems(bool visible) {
  N34->SetVisible(visible);
  N35->SetVisible(visible);
  N35->SetCaption(CatItemCaption(GameState.PetName));
  N35->SetChecked(GameState.CatBarred != 0);
}

void Tsmenu::RefreshOnShow() {
  // The corner must lie at least 16 pixels inside the right and bottom edges: on a screen 1080
  // high a top of 1064 stays and 1065 brings the form to the centre.
  if (Top() + 16 > ui::Screen().Height() || Left() + 16 > ui::Screen().Width()) CenterForm(*this);
  if (TrialStage == 0 && town_) town_->EnableBlinkTimer(true);
  ShowOperator();
  OfficeHookList().Each([](OfficeHooks& h) { h.ClearNoResultFlag(); });
  ShowMoney();
}

// Runs whenever the hub hides, and from QuitGame. Only forms that are made and visible are closed,
// so a second run finds nothing left to do. A caller that wants the windows reopened later must
// record their state first, since afterwards they read as closed.
void Tsmenu::CloseSubforms() {
  auto close = [](OfficeWindow w) {
    if (ui::Form* form = OfficeHookList().Window(w); form && form->Visible()) form->Close();
  };
  close(OfficeWindow::EquipmentForm);
  close(OfficeWindow::Garage);
  close(OfficeWindow::MachineForm);
  if (chumon_) chumon_->Close();
  if (bonus && bonus->Visible()) bonus->Close();
  if (fm_map) close(OfficeWindow::Notebook);
}

void Tsmenu::QuitGame() {
  // The open flags and places are recorded before CloseSubforms makes the windows invisible; the
  // other way round they would be stored as closed. The town hooks go before the town windows, and
  // the title is closed last.
  SaveOrRestoreSubforms(0);
  SaveToolWindowPositions(1, 0);
  CloseSubforms();
  townHooks_.reset();
  town_.reset();
  Settings.HubPage = static_cast<std::uint8_t>(ComboBox1->ItemIndex() == 1 ? 1 : 0);
  if (Open) Open->Close();
}

void Tsmenu::CloseQuery(bool& canClose) {
  // The hub refuses to close by itself: after a yes QuitGame shuts the subforms and closes the
  // title instead. quitting_ is set before that, so a further close request during the shutdown
  // neither asks again nor starts it twice.
  canClose = false;
  if (quitting_) return;
  if (ui::MessageDlg(kMsgQuitGame, ui::MsgType::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes) return;
  quitting_ = true;
  QuitGame();
}

// --- Window places ---

void Tsmenu::MoveForm(int left, int top, ui::Form& form) { PlaceFormAt(form, left, top); }

// Mode 0 stores the places and mode 1 puts them back; another value does nothing. Forms not yet
// made are skipped, which leaves their stored place untouched.
void Tsmenu::SaveWindowPositions(int mode) {
  struct Place {
    int id;
    ui::Form* form;
  };
  const Place places[] = {{kWinHub, this},
                          {kWinAllowance, bonus},
                          {kWinFloor, korvat}};
  for (const Place& p : places) {
    if (!p.form) continue;
    if (mode == 0) Keep(p.id, *p.form);
    else if (mode == 1) MoveForm(PlaceOf(p.id).x, PlaceOf(p.id).y, *p.form);
  }
}

void Tsmenu::SaveToolWindowPositions(std::uint8_t business, int mode) {
  struct Place {
    int id;
    ui::Form* form;
  };
  // The trial and business places of a window are neighbours in the settings, the business one
  // just before the trial one, so business 1 subtracts 1 and another value 0. The window ids must
  // keep that pairing.
  const int offset = business == 1 ? 1 : 0;
  const Place places[] = {{kWinItemsetTrial - offset, OfficeHookList().Window(OfficeWindow::EquipmentForm)},
                          {kWinMachineTrial - offset, OfficeHookList().Window(OfficeWindow::MachineForm)}};
  for (const Place& p : places) {
    if (!p.form) continue;
    if (mode == 0) Keep(p.id, *p.form);
    else if (mode == 1) MoveForm(PlaceOf(p.id).x, PlaceOf(p.id).y, *p.form);
  }
}

void Tsmenu::SaveOrRestoreSubforms(int mode) {
  struct Sub {
    int flag;
    ui::Form* form;
  };
  const Sub subs[] = {{kOpenMachineBusiness, OfficeHookList().Window(OfficeWindow::MachineForm)},
                      {kOpenAllowance, bonus},
                      {kOpenNotebook, OfficeHookList().Window(OfficeWindow::Notebook)}};
  for (const Sub& s : subs) {
    // Storing writes 0 for a form that is missing or hidden. Restoring only shows the forms marked
    // open and does not hide the others.
    if (mode == 0) Settings.WindowOpen(s.flag) = s.form && s.form->Visible() ? 1 : 0;
    else if (mode == 1 && s.form && Settings.WindowOpen(s.flag) != 0) s.form->Show();
  }
  // The garage and the order board are made and freed with the helpers, so they are handled apart:
  // the garage's holder answers this hook, the board goes through chumon_.
  OfficeHookList().Each([mode](OfficeHooks& h) { h.KeepOpenState(mode); });
  if (chumon_) {
    if (mode == 0) chumon_->ShowOrQuery(0);
    else if (mode == 1 && Settings.WindowOpen(kOpenOrderBoard) != 0) chumon_->ShowOrQuery(1);
  }
}

// --- The file menu ---

void Tsmenu::RefreshSlotCaptions() {
  for (int n = 1; n <= kSaveSlotCount; ++n) {
    const std::string caption = SlotCaption(0, static_cast<std::uint8_t>(n));
    SaveItem(n)->SetCaption(caption);
    LoadItem(n)->SetCaption(caption);
    LoadItem(n)->SetEnabled(SlotFileExists(n));
  }
}

void Tsmenu::SaveClick(int slot) {
  if (SaveToSlot(slot, {Left(), Top()})) RefreshSlotCaptions();
}

void Tsmenu::LoadClick(int slot) {
  if (CheckSlotForLoad(slot, {Left(), Top()})) StartSession(static_cast<std::uint8_t>(slot), 0);
}

void Tsmenu::ReturnToTitleClick() {
  if (Open) Open->ReturnToTitle();
  OfficeHookList().Each([](OfficeHooks& h) { h.ResetHolderOption(); });
  // Places and flags are taken while the windows are still open; Hide then closes them through
  // OnHide. FreeHelpers has to wait until after that, because CloseSubforms still closes the order
  // board through chumon_.
  SaveToolWindowPositions(1, 0);
  SaveOrRestoreSubforms(0);
  Settings.HubPage = static_cast<std::uint8_t>(ComboBox1->ItemIndex() == 1 ? 1 : 0);
  Hide();
  if (fm_map) fm_map->RebuildTown(false);
  FreeHelpers();
}

// --- The settings menu ---

void Tsmenu::MaintenanceClick(ui::MenuItem* item) {
  item->SetChecked(true);
  // Read after the radio group has settled, the two settings are never both 1: the first item
  // gives 0 and 0, the second 1 and 0, the third 0 and 1.
  Settings.AskMaintenance = N32->Checked() ? 1 : 0;
  Settings.AutoMaintenance = N33->Checked() ? 1 : 0;
}

void Tsmenu::WallpaperClick(int tag) {
  Settings.Wallpaper = static_cast<std::uint8_t>(tag);
  PaintWallpaper();
  for (int i = 1; i <= kWallpaperCount; ++i) WallpaperItem(i)->SetChecked(WallpaperItem(i)->Tag() == tag);
}

void Tsmenu::RearrangeClick() {
  if (ui::MessageDlg(kMsgRearrange, ui::MsgType::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes) return;
  CenterForm(*this);
  if (chumon_) chumon_->Centre();
  if (bonus) CenterForm(*bonus);
  for (OfficeWindow w : {OfficeWindow::Garage, OfficeWindow::MachineForm, OfficeWindow::EquipmentForm,
                         OfficeWindow::Notebook}) {
    ui::Form* form = OfficeHookList().Window(w);
    // The garage is centred only while visible; the other windows are centred even when hidden, so
    // they already have their new place when shown.
    if (form && (w != OfficeWindow::Garage || form->Visible())) CenterForm(*form);
  }
}

void Tsmenu::RenameClick() {
  // The entry frees itself when it closes.
  auto* entry = new Tnamein(nullptr);
  entry->AskHeroName(2);
  entry->ShowModal();
}

// --- Buttons ---

void Tsmenu::TownClick() {
  // Done before the map opens, since hiding the hub at the end closes the windows whose state is
  // recorded.
  SaveOrRestoreSubforms(0);
  const bool shown = OfficeHookList().Any([](OfficeHooks& h) { return h.ShowMap(); });
  // Tested after the hooks have run, so that a data error met while the map opens ends here,
  // before the hub is hidden.
  if (DataError) {
    EndOnDataError();
    return;
  }
  if (shown) Hide();
}

void Tsmenu::WifeClick() {
  // At 22 the room still opens; from 23 on only the message appears.
  if (GameState.Hour < 23) OfficeHookList().Each([](OfficeHooks& h) { h.OpenWifeRoom(); });
  else ui::MessageDlg(kMsgWifeAsleep, ui::MsgType::Information, ui::MsgButtons::Ok);
}

void Tsmenu::IconClick(int i) {
  if (!Icon(i)->Enabled() || Icon(i)->Tag() == 0) return;
  SelectedRobot = static_cast<std::uint8_t>(Icon(i)->Tag());
  OfficeHookList().Each([this](OfficeHooks& h) { h.SelectRobot(SelectedRobot); });
}

void Tsmenu::OrderClick() {
  if (chumon_) chumon_->Show();
}

// --- Rental, items, busy machines ---

void Tsmenu::ListItems(ui::Memo& memo, std::uint8_t maxLines, bool full) {
  std::string text;
  for (const std::string& line : ItemListLines(full)) text += (text.empty() ? "" : "\n") + line;
  SetMemoText(memo, maxLines, text);
}

void Tsmenu::RefreshItemLists() {
  OfficeHookList().Each([](OfficeHooks& h) { h.RefreshItemLists(); });
}

void Tsmenu::ReturnRentedRobots() {
  if (desk_) desk_->ReturnAll();
}

bool Tsmenu::MachineBusyMessage(int kind) {
  const ui::Form* machine = OfficeHookList().Window(OfficeWindow::MachineForm);
  // The message appears at the machine form's corner, or at the hub's when that form has not been
  // made.
  const ui::Point place = machine ? ui::Point{machine->Left(), machine->Top()} : ui::Point{Left(), Top()};
  // The leading :: reaches the free function, which this member of the same name would otherwise
  // hide.
  return ::MachineBusyMessage(kind, korvat && korvat->Visible(), place);
}

ui::Point Tsmenu::RentalMessagePlace() const {
  ui::Point at = ControlBottomLeft(*GroupBox4);
  // Keeps the corner at least 100 pixels from the right and bottom edges: on a 1024 wide screen x
  // stops at 924.
  at.x = std::min(at.x, ui::Screen().Width() - 100);
  at.y = std::min(at.y, ui::Screen().Height() - 100);
  return at;
}

std::string Tsmenu::CheckBonus() { return bonus ? bonus->CheckGroups() : std::string(); }

// --- Forwarders ---

void Tsmenu::ClearOrder() {
  if (all_chu) all_chu->ClearCurrentOrder();
}

void Tsmenu::NotifyOrderAccepted(int id) {
  OfficeHookList().Each([id](OfficeHooks& h) { h.NotifyOrderAccepted(id); });
}

void Tsmenu::IrregularForward() { RefreshIrregularOffice(); }

void Tsmenu::ShowMachineButtons(int a, int b) {
  OfficeHookList().Each([a, b](OfficeHooks& h) { h.ShowMachineButtons(a, b); });
}

void Tsmenu::ResetFactoryView() {
  OfficeHookList().Each([](OfficeHooks& h) { h.ResetFactoryView(); });
}

void Tsmenu::ShowClock(const ClockDisplay& clock) {
  Panel7->SetCaption(clock.time);
  Panel16->SetCaption(clock.weekday);
  Panel16->Font().SetColor(clock.colour);
}

void Tsmenu::ShowOperator() {
  OfficeHookList().Each([](OfficeHooks& h) { h.ShowOperator(); });
}

void Tsmenu::DropKeptPrograms() {
  OfficeHookList().Each([](OfficeHooks& h) { h.FreeRobotPrograms(); });
}

void Tsmenu::ShowOrderPanels(const OrderPanels& panels) {
  Panel3->SetCaption(panels.title);
  Panel4->SetCaption(panels.folds);
  Panel5->SetCaption(panels.lots);
  Panel6->SetCaption(panels.fee);
  // The colour belongs to the whole row and stays after ClearOrderPanels, which empties only the
  // captions; it changes with the next order shown.
  for (ui::Panel* p : {Panel3, Panel4, Panel5, Panel6}) p->Font().SetColor(panels.colour);
}

void Tsmenu::ClearOrderPanels() {
  for (ui::Panel* p : {Panel3, Panel4, Panel5, Panel6}) p->SetCaption("");
}

// Forwarded to the registered parts; the machine desk answers by showing the order's kind on its
// form, keeping mode 1 if it was on.
void Tsmenu::ShowMachineOrder() {
  OfficeHookList().Each([](OfficeHooks& h) { h.ShowMachineOrder(); });
}

void Tsmenu::ClearMachineOrder() {
  OfficeHookList().Each([](OfficeHooks& h) { h.ClearMachineOrder(); });
}

void Tsmenu::RemountHolders() {
  OfficeHookList().Each([](OfficeHooks& h) { h.RemountHolders(); });
}

void Tsmenu::RefreshIrregularOffice() {
  OfficeHookList().Each([](OfficeHooks& h) { h.RefreshIrregularOffice(); });
}
