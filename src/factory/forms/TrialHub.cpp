/*
 * Runs the trial's two windows: Ttraial, which sets a stage up and starts it, and Tmencho, which
 * picks one. They share TrialStage: Tmencho sets it and calls SetupStage, which rebuilds the hub's
 * slots, order and labels from the stage record. StartStage attaches the hub as the floor's day
 * hooks, prepares the floor and hides the hub. KeepPrograms puts the day's programs into Save,
 * from where a later SetupStage restores them. The hub lends its order and hooks to other objects,
 * so its destructor has to take them back.
 */
#include "factory/forms/TrialHub.h"

#include <algorithm>
#include <cstring>

#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/ProgramFolder.h"
#include "core/SettingsRecord.h"
#include "core/forms/OfficeHub.h"
#include "factory/FloorRobot.h"
#include "factory/OrderBook.h"
#include "factory/RobotRecords.h"
#include "factory/Roster.h"
#include "factory/SpriteCompositor.h"
#include "factory/forms/Floor.h"
#include "factory/forms/FloorPanels.h"
#include "factory/forms/IntegratedProgramForm.h"
#include "factory/forms/MachineSettings.h"
#include "factory/forms/TrialFloor.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Edit.h"
#include "ui/FormLayout.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Menus.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/StdControls.h"
#include "ui/picture/Canvas.h"
#include "ui/picture/ImageList.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/HelpService.h"

// Each constructor sets its pointer and each destructor clears it only while it still names that
// object, so destroying an older window does not drop a newer one.
Ttraial* traial = nullptr;
Tmencho* mencho = nullptr;

namespace {

constexpr ui::TColor kSilver = ui::RGB(192, 192, 192);
constexpr ui::TColor kGrey = ui::RGB(128, 128, 128);
constexpr const char* kStartQuestion = "未取り付けアイテムがありますが、よろしいですか。？";
constexpr const char* kQuitQuestion = "ゲームを終了しますか。？";
constexpr const char* kRelayoutQuestion = "ウインドゥを再配置しますか。？";

// Goes through smenu when it exists; without it the form is moved directly and keeps its size.
void PlaceForm(ui::Form& form, int left, int top) {
  if (smenu) smenu->MoveForm(left, top, form);
  else form.SetBounds(left, top, form.Width(), form.Height());
}

// The six robot columns stand 72 pixels apart: Image1 is at 20 and Image6 at 20 + 5 * 72 = 380.
// The labels and parts icons follow the same step from 12 and 15, so moving a column means moving
// all three.
constexpr ui::ControlSpec kHubControls[] = {
    {ui::Make<ui::GroupBox>, "GroupBox1", "", {8, 8, 477, 116}, "使用ロボット"},
    {ui::Bind<&Ttraial::Label21>, "Label21", "GroupBox1", {12, 12}, ""},
    {ui::Bind<&Ttraial::Label22>, "Label22", "GroupBox1", {84, 12}, ""},
    {ui::Bind<&Ttraial::Label23>, "Label23", "GroupBox1", {156, 12}, ""},
    {ui::Bind<&Ttraial::Label24>, "Label24", "GroupBox1", {228, 12}, ""},
    {ui::Bind<&Ttraial::Label25>, "Label25", "GroupBox1", {300, 12}, ""},
    {ui::Bind<&Ttraial::Label26>, "Label26", "GroupBox1", {372, 12}, ""},
    {ui::Bind<&Ttraial::Image1>, "Image1", "GroupBox1", {20, 26, 32, 32}, nullptr, 1},
    {ui::Bind<&Ttraial::tritimg1>, "tritimg1", "GroupBox1", {15, 60, 42, 37}},
    {ui::Bind<&Ttraial::Image2>, "Image2", "GroupBox1", {92, 26, 32, 32}, nullptr, 2},
    {ui::Bind<&Ttraial::tritimg2>, "tritimg2", "GroupBox1", {87, 60, 42, 37}},
    {ui::Bind<&Ttraial::Image3>, "Image3", "GroupBox1", {164, 26, 32, 32}, nullptr, 3},
    {ui::Bind<&Ttraial::tritimg3>, "tritimg3", "GroupBox1", {159, 60, 42, 37}},
    {ui::Bind<&Ttraial::Image4>, "Image4", "GroupBox1", {236, 26, 32, 32}, nullptr, 4},
    {ui::Bind<&Ttraial::tritimg4>, "tritimg4", "GroupBox1", {231, 60, 42, 37}},
    {ui::Bind<&Ttraial::Image5>, "Image5", "GroupBox1", {308, 26, 32, 32}, nullptr, 5},
    {ui::Bind<&Ttraial::tritimg5>, "tritimg5", "GroupBox1", {303, 60, 42, 37}},
    {ui::Bind<&Ttraial::Image6>, "Image6", "GroupBox1", {380, 26, 32, 32}, nullptr, 6},
    {ui::Bind<&Ttraial::tritimg6>, "tritimg6", "GroupBox1", {375, 60, 42, 37}},
    {ui::Bind<&Ttraial::Label7>, "Label7", "GroupBox1", {12, 99}, "ロボットクリック ・・・ アイテム装備", 0, {.fontColor = ui::clGray}},
    {ui::Bind<&Ttraial::Panel1>, "Panel1", "", {8, 127, 150, 24}, "", 0, {.color = ui::clWhite, .bold = true}},
    {ui::Bind<&Ttraial::Label6>, "Label6", "", {170, 131}, "", 0, {.fontColor = ui::clMaroon, .bold = true}},
    {ui::Bind<&Ttraial::Label1>, "Label1", "", {8, 154}, "本の名前                           注文数   締切時刻"},
    {ui::Bind<&Ttraial::Panel2>, "Panel2", "", {8, 170, 220, 22}, ""},
    {ui::Bind<&Ttraial::Panel3>, "Panel3", "", {230, 170, 44, 22}, ""},
    {ui::Bind<&Ttraial::Panel4>, "Panel4", "", {276, 170, 60, 22}, ""},
    {ui::Bind<&Ttraial::Label3>, "Label3", "", {344, 174}, ""},
    {ui::Make<ui::GroupBox>, "GroupBox2", "", {8, 198, 250, 150}, "刷本詳細"},
    {ui::Make<ui::Label>, "Label2", "GroupBox2", {52, 16}, "厚さ        くせ   Pset"},
    {ui::Bind<&Ttraial::Memo1>, "Memo1", "GroupBox2", {6, 32, 40, 90}},
    {ui::Bind<&Ttraial::Memo5>, "Memo5", "GroupBox2", {48, 32, 80, 90}, nullptr, 0, {.fontColor = ui::clMaroon}},
    {ui::Bind<&Ttraial::Memo2>, "Memo2", "GroupBox2", {130, 32, 50, 90}, nullptr, 0, {.fontColor = ui::clNavy}},
    {ui::Bind<&Ttraial::Memo3>, "Memo3", "GroupBox2", {182, 32, 60, 90}},
    {ui::Make<ui::Label>, "Label4", "GroupBox2", {6, 128}, "製本機平均回転速度"},
    {ui::Bind<&Ttraial::LabelKT>, "LabelKT", "GroupBox2", {130, 128}, "", 0, {.bold = true}},
    {ui::Make<ui::GroupBox>, "GroupBox3", "", {264, 198, 221, 58}, "クリア条件"},
    {ui::Bind<&Ttraial::Panel6>, "Panel6", "GroupBox3", {6, 18, 102, 32}, "  ノータッチクリア", 0, {.color = ui::clGreen, .fontHeight = 9}},
    {ui::Bind<&Ttraial::Label9>, "Label9", "Panel6", {92, 9}, "×", 0, {.bold = true}},
    {ui::Bind<&Ttraial::Panel5>, "Panel5", "GroupBox3", {112, 18, 102, 32}, "     タマの横断", 0, {.color = ui::clBlack, .fontHeight = 9}},
    {ui::Bind<&Ttraial::Label8>, "Label8", "Panel5", {92, 9}, "×", 0, {.bold = true}},
    {ui::Make<ui::GroupBox>, "GroupBox4", "", {264, 258, 221, 56}, "未取り付けアイテム"},
    {ui::Bind<&Ttraial::Memo7>, "Memo7", "GroupBox4", {6, 16, 208, 34}},
    {ui::Bind<&Ttraial::Button2>, "Button2", "", {264, 318, 108, 26}, "アイテム自動取付"},
    {ui::Bind<&Ttraial::Button4>, "Button4", "", {376, 318, 108, 26}, "アイテム全て外す"},
    {ui::Bind<&Ttraial::Button1>, "Button1", "", {300, 127, 88, 26}, "製本機の操作"},
    {ui::Bind<&Ttraial::Button3>, "Button3", "", {392, 127, 93, 26}, "ゲームスタート", 0, {.bold = true}},
    {ui::Bind<&Ttraial::MainMenu1>, "MainMenu1"},
    {ui::Bind<&Ttraial::N1>, "N1", "MainMenu1", {}, "ファイル "},
    {ui::Bind<&Ttraial::N4>, "N4", "N1", {}, "面セレクト"},
    {ui::Bind<&Ttraial::N6>, "N6", "N1", {}, "タイトルに戻る"},
    {ui::Bind<&Ttraial::N7>, "N7", "N1", {}, "ゲーム終了"},
    {ui::Bind<&Ttraial::N5>, "N5", "MainMenu1", {}, "操作 "},
    {ui::Bind<&Ttraial::N2>, "N2", "N5", {}, "アイテム自動取付"},
    {ui::Bind<&Ttraial::N3>, "N3", "N5", {}, "アイテム全て外す"},
    {ui::Bind<&Ttraial::N9>, "N9", "N5", {}, "製本機の操作"},
    {ui::Bind<&Ttraial::N11>, "N11", "N5", {}, "ゲームスタート"},
    {ui::Bind<&Ttraial::N13>, "N13", "MainMenu1", {}, "オプション"},
    {ui::Bind<&Ttraial::N14>, "N14", "N13", {}, "壁紙"},
    {ui::Bind<&Ttraial::N16>, "N16", "N14", {}, "黄", 1},
    {ui::Bind<&Ttraial::N17>, "N17", "N14", {}, "青", 2},
    {ui::Bind<&Ttraial::N18>, "N18", "N14", {}, "オレンジ", 3},
    {ui::Bind<&Ttraial::N19>, "N19", "N14", {}, "深緑", 4},
    {ui::Bind<&Ttraial::N20>, "N20", "N14", {}, "ピンク", 5},
    {ui::Bind<&Ttraial::N21>, "N21", "N14", {}, "緑", 6},
    {ui::Bind<&Ttraial::N15>, "N15", "N13", {}, "ｳｲﾝﾄﾞｩ再配置"},
    {ui::Bind<&Ttraial::Help1>, "Help1", "MainMenu1", {}, "ヘルプ"},
};

constexpr ui::FormSpec kHubForm{
    .className = "Ttraial",
    .name = "traial",
    .caption = "トライアルモード",
    .border = ui::BorderStyle::Single,
    .clientWidth = 493,
    .clientHeight = 353,
    .controls = kHubControls,
    .menu = "MainMenu1",
};
const ui::FormRegistration kHubRegistered(kHubForm);

}  // namespace

Ttraial::Ttraial(ui::Component* owner, TrialTitle& title) : ui::Form(owner), title_(title) {
  traial = this;
  ui::BuildForm(*this, kHubForm);
  // Entry 0 is null in these arrays so that slot and wallpaper numbers 1 to 6 index them directly.
  SlotImages = {nullptr, Image1, Image2, Image3, Image4, Image5, Image6};
  SlotLabels = {nullptr, Label21, Label22, Label23, Label24, Label25, Label26};
  PartsIcons = {nullptr, tritimg1, tritimg2, tritimg3, tritimg4, tritimg5, tritimg6};
  WallpaperItems = {nullptr, N16, N17, N18, N19, N20, N21};
  for (ui::Memo* memo : {Memo1, Memo5, Memo2, Memo3, Memo7}) memo->SetReadOnly(true);
  // The captions open with their own indent and leave the right end to the 〇 or ×.
  for (ui::Panel* panel : {Panel5, Panel6}) panel->SetAlignment(ui::TextAlignment::Left);

  for (int n = 1; n <= 6; ++n)
    SlotImages[static_cast<std::size_t>(n)]->OnMouseDown = [this, n](ui::Component*, ui::MouseButton, ui::ShiftState,
                                                                     int, int) { SlotMouseDown(n); };
  Button2->OnClick = [this](ui::Component*) { AttachAllItems(true); };
  // The menu item takes over the button's handler, so the button's has to be assigned first. The
  // same holds for N3, N11 and N9 below.
  N2->OnClick = Button2->OnClick;
  Button4->OnClick = [this](ui::Component*) { AttachAllItems(false); };
  N3->OnClick = Button4->OnClick;
  Button3->OnClick = [this](ui::Component*) { GameStartClick(); };
  N11->OnClick = Button3->OnClick;
  N4->OnClick = [this](ui::Component*) {
    if (Selection) Selection->Show();
  };
  Button1->OnClick = [this](ui::Component*) { ShowMachineForm(); };
  N9->OnClick = Button1->OnClick;
  N6->OnClick = [this](ui::Component*) { ReturnToTitleClick(true); };
  N7->OnClick = [this](ui::Component*) { Close(); };
  N15->OnClick = [this](ui::Component*) { RelayoutClick(); };
  Help1->OnClick = [](ui::Component*) {
    ui::Application().SetHelpFile("korvat.hlp");
    ui::HelpCommand(ui::HELP_CONTENTS, 0);
  };
  for (int n = 1; n <= 6; ++n)
    WallpaperItems[static_cast<std::size_t>(n)]->OnClick = [this, n](ui::Component*) { WallpaperClick(n); };
  OnShow = [this](ui::Component*) { Shown(); };
  OnHide = [this](ui::Component*) { CloseSubforms(); };
  // Answering no keeps the game running. ReturnToTitleClick hides the form and does not close it,
  // so going back to the title does not ask this question.
  OnCloseQuery = [](ui::Component*, bool& canClose) {
    canClose = ui::MessageDlg(kQuitQuestion, ui::MsgType::Confirmation, ui::MsgButtons::YesNo) == ui::mrYes;
  };
  OnClose = [this](ui::Component*, ui::CloseAction&) {
    if (smenu) smenu->SaveToolWindowPositions(0, 0);
    // Recorded here while the machine form may still be open; once the hub is hidden, OnHide has
    // closed it and the setting would become 0.
    StoreMachineFormOpen();
    title_.CloseProgram();
  };

  // The save first: a bad one keeps the stage file unread and the trial closed.
  std::error_code ec;
  // A save that does not exist yet is no failure: Save keeps its initial contents and the stage
  // file is read as usual. The error_code overload also keeps a file system error from throwing
  // here.
  if (std::filesystem::exists(ProgramFolder().File(trial::kSaveName), ec)) {
    if (ReadBlockFile(false, &Save, trial::kSaveName, static_cast<std::int32_t>(sizeof Save))) DataFailed = 1;
  }
  if (!DataFailed) trial::LoadStageFile(Stages, DataFailed);
  // The save is checked against the stages, so it has to wait until they are loaded.
  if (!DataFailed) trial::SanitiseTrialSave(Save, Stages);
  // No maintenance and no machine assignment in the trial.
  if (mashin) mashin->ShowButtons(false, false);
}

Ttraial::~Ttraial() {
  // The book holds a plain pointer to the order that StageOrder owns, so it is withdrawn before
  // the member is destroyed. An order set by someone else is left alone.
  if (all_chu && StageOrder && all_chu->Current() == StageOrder.get()) all_chu->UseStageOrder(nullptr);
  // The earlier hooks return only if this hub is still the attached one; hooks attached later by
  // others stay in place.
  if (korvat && before_ && &korvat->Day().AttachedHooks() == this) korvat->Day().AttachHooks(*before_);
  // The equipment form outlives the trial: it goes back to the business game's slots.
  if (Itemset) Itemset->AttachTrial(nullptr);
  if (traial == this) traial = nullptr;
}

// Rebuilds everything the hub shows for TrialStage. Nothing changes when the stage is out of
// range, the order book is absent or the stage's base order is not found; EndTrial relies on the
// first case by setting the stage to 0.
void Ttraial::SetupStage() {
  if (TrialStage < 1 || TrialStage > trial::kStages || !all_chu) return;
  const int s = TrialStage;
  const TStage_Rec& st = Stage();
  // The base order lends only its title and kind; the stage record supplies the rest of the
  // stage's order.
  const Tjb_chu* base = all_chu->Order(st.OrderId);
  if (!base) return;
  if (mashin) mashin->Panel3->SetVisible(false);
  if (Itemset) Itemset->Close();
  // A best time of 0 stands for no record, so the label is hidden and not shown with a zero time.
  // Stages count from 1 and the save's arrays from 0, hence s - 1.
  Label6->SetVisible(Save.BestTime[s - 1] > 0);
  Label6->SetCaption("記録 " + trial::ClockText(Save.BestTime[s - 1]));
  for (int k = 1; k <= 6; ++k) WallpaperItems[static_cast<std::size_t>(k)]->SetChecked(k == Settings.Wallpaper);

  // The slots come before the labels, icons and saved programs below, which all read them.
  Slots = trial::SetupStageState(st, base->Kind);
  // The book never keeps a pointer to a freed stage order.
  if (StageOrder && all_chu->Current() == StageOrder.get()) all_chu->UseStageOrder(nullptr);
  StageOrder = std::make_unique<Tjb_chu>(trial::StageOrderRecord(st, s, base->Title, base->Kind));
  all_chu->UseStageOrder(StageOrder.get());
  Panel1->SetCaption("ＳＴＡＧＥ  " + std::to_string(s));
  Label3->SetCaption(st.HasOperator ? "オペレーター ･･･ いる" : "オペレーター ･･･ いない");
  Panel2->SetCaption(" " + StageOrder->Title);
  Panel3->SetCaption(std::to_string(st.Lots));
  Panel4->SetCaption(trial::DeadlineText(st.Deadline));
  ShowStageItems();

  // The four memos are columns of one table, so each signature line adds exactly one row to every
  // text.
  std::string folds, thick, curl, pallets;
  for (const auto& line : trial::SignatureLines(st)) {
    folds += line.foldText + "\n";
    thick += line.thickness + "\n";
    curl += line.curl + "\n";
    // A line without a fold still adds an empty row; leaving it out would move the later pallet
    // counts up beside the wrong folds.
    pallets += (line.fold ? std::to_string(StageOrder->PalletsToSet(line.fold)) : std::string()) + "\n";
  }
  Memo1->SetCaption(folds);
  Memo5->SetCaption(thick);
  Memo2->SetCaption(curl);
  Memo3->SetCaption(pallets);
  // The 8 and 0 are the opening time that PrepareStageFloor gives the day, so the average speed
  // covers the span from there to the deadline.
  LabelKT->SetCaption(StageOrder->RateText(StageOrder->DeadlineHour(), StageOrder->DeadlineMinute(), 8, 0));

  if (mashin) mashin->ShowOrderFolds();
  // Labels past Slots.Count are emptied, since the stage shown before may have used more robots.
  for (int n = 1; n <= 6; ++n)
    SlotLabels[static_cast<std::size_t>(n)]->SetCaption(n <= Slots.Count ? Slots.Labels[static_cast<std::size_t>(n)] : "");
  DrawSlotIcons();
  // Every stage starts without one-touch paces; a stage played before gets its last day's
  // integrated programs and paces back with its robots' programs.
  if (smenu) smenu->ResetFactoryView();
  // The clearing comes before the saved stage is restored; in the other order it would wipe the
  // paces just loaded.
  if (korvat) korvat->Panels().ClearRatePresets();
  if (Save.StageSaves[s - 1].Played == 1) {
    const TStageSave_Rec& saved = Save.StageSaves[s - 1];
    // The robots' programs return even without a floor; only the integrated programs and the paces
    // need korvat.
    trial::RestoreStagePrograms(saved, Slots);
    if (korvat) {
      korvat->Panels().LoadMemorySwitch(saved.Programs);
      for (int k = 1; k <= 4; ++k) korvat->Panels().SetRatePreset(k, saved.RatePresets[k - 1]);
    }
  }

  Label8->SetCaption(st.NeedCat ? "〇" : "×");
  Label8->Font().SetColor(st.NeedCat ? ui::clWhite : kSilver);
  Label9->SetCaption(st.NeedNoTouch ? "〇" : "×");
  Label9->Font().SetColor(st.NeedNoTouch ? ui::clWhite : kSilver);
  // Each condition's name takes the colour of its mark, so one that is not asked for is dimmed as
  // a whole.
  Panel5->Font().SetColor(Label8->Font().Color());
  Panel6->Font().SetColor(Label9->Font().Color());
}

// A negative sprite empties the slot: the picture is wiped and then hidden. The wipe also removes
// the previous robot before a new one is drawn.
void Ttraial::DrawSlotIcon(int slot, int sprite) {
  ui::Image* image = SlotImages[static_cast<std::size_t>(slot)];
  image->Canvas().Brush().SetColor(ui::clBtnFace);
  image->Canvas().FillRect({0, 0, 32, 32});
  if (sprite >= 0 && gareg_rb) gareg_rb->PictureList().Draw(image->Canvas(), 0, 0, sprite);
  image->SetVisible(sprite >= 0);
  image->Invalidate();
}

// With four robots, slots 5 and 6 get -1 and disappear. The parts icons are redrawn with them
// because they depend on the same codes.
void Ttraial::DrawSlotIcons() {
  for (int n = 1; n <= 6; ++n)
    DrawSlotIcon(n, n <= Slots.Count ? RobotByCode(Slots.Codes[static_cast<std::size_t>(n)]).Sprite : -1);
  ShowAllPartsIcons();
}

void Ttraial::ShowAllPartsIcons() {
  for (int n = 1; n <= 6; ++n) {
    ui::Image* icon = PartsIcons[static_cast<std::size_t>(n)];
    // The parts are drawn from the floor's artwork, so without a floor or its pictures the icons
    // stay hidden even for slots in use.
    const bool shown = n <= Slots.Count && korvat && korvat->HasPictures();
    icon->SetVisible(shown);
    if (!shown) continue;
    ui::Bitmap picture;
    DrawRobotPartsIcon(RobotByCode(Slots.Codes[static_cast<std::size_t>(n)]), picture, korvat->Art().object);
    icon->Canvas().Draw(0, 0, picture);
    icon->Invalidate();
  }
}

void Ttraial::Shown() {
  ui::ScreenObject& screen = ui::Screen();
  // Recentres the window when fewer than 16 pixels of it would remain at the right or bottom. On a
  // screen 768 high a top of 752 is kept and 753 is not.
  if (Top() + 16 > screen.Height() || Left() + 16 > screen.Width())
    SetBounds(screen.Width() / 2 - Width() / 2, screen.Height() / 2 - Height() / 2, Width(), Height());
  // Back after a day without a clear, the stage stays as it was played.
  const bool ended = korvat && korvat->Day().Day().Ended;
  // SetupStage would rebuild the slots from the stage record, so after an ended day only the icons
  // are refreshed.
  if (ended) DrawSlotIcons();
  else SetupStage();
  // Cleared once used; otherwise the next showing would skip SetupStage as well.
  if (korvat) korvat->Day().Day().Ended = false;
  Button3->SetFocus();
  // Hiding the hub closes the machine form, so the stored setting is what brings it back here.
  if (Settings.WindowOpen(kOpenMachineTrial)) ShowMachineForm();
  else if (mashin) mashin->Hide();
}

void Ttraial::CloseSubforms() {
  if (Itemset) Itemset->Close();
  if (mashin) mashin->Close();
}

// Has to run before the hub is hidden, because OnHide closes the machine form and its visibility
// is what gets stored.
void Ttraial::StoreMachineFormOpen() {
  Settings.WindowOpen(kOpenMachineTrial) = mashin && mashin->Visible() ? 1 : 0;
}

void Ttraial::ShowMachineForm() {
  if (!mashin) return;
  // The kind is chosen before the form appears, so it opens on the stage's machine. Without a
  // stage order it keeps the kind it had.
  if (StageOrder) mashin->ShowKind(StageOrder->Kind);
  mashin->SetMode(0);
  mashin->Show();
}

void Ttraial::RelayoutClick() {
  if (ui::MessageDlg(kRelayoutQuestion, ui::MsgType::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes) return;
  const int w = ui::Screen().Width(), h = ui::Screen().Height();
  // On a 1024 by 768 screen a 300 by 200 form goes to 362, 284 here. The second helper puts it at
  // 362, 184, with its lower edge on the middle line at 384. Both skip a form that does not exist.
  auto centre = [&](ui::Form* form) {
    if (form) PlaceForm(*form, w / 2 - form->Width() / 2, h / 2 - form->Height() / 2);
  };
  // These two stand on the middle line, above the other two.
  auto above = [&](ui::Form* form) {
    if (form) PlaceForm(*form, w / 2 - form->Width() / 2, h / 2 - form->Height());
  };
  centre(this);
  centre(mashin);
  above(Itemset);
  above(Selection);
}

void Ttraial::WallpaperClick(int tag) {
  // The choice is stored even when the floor has no pictures; only the repainting needs its
  // palette.
  Settings.Wallpaper = static_cast<std::uint8_t>(tag);
  if (korvat && korvat->HasPictures()) title_.PaintBackdrop(korvat->PaletteColor(tag));
  for (int k = 1; k <= 6; ++k) WallpaperItems[static_cast<std::size_t>(k)]->SetChecked(k == tag);
}

void Ttraial::ShowStageItems() {
  std::string text;
  for (const auto& line : trial::StageItemLines()) text += line + "\n";
  Memo7->SetCaption(text);
}

void Ttraial::SlotMouseDown(int slot) {
  // Slot 0 and slots past the stage's robots are ignored, so SelectedSlot changes only to a slot
  // in use.
  if (slot < 1 || slot > Slots.Count || !Itemset) return;
  SelectedSlot = static_cast<std::uint8_t>(slot);
  // The equipment form is switched to the trial before the robot is selected, since it can also
  // work on the business game's slots.
  Itemset->AttachTrial(this);
  Itemset->SelectRobot(Slots.Codes[SelectedSlot]);
  Itemset->RefreshRobot();
}

// Entry 0 is unused, so the copy starts at 1: four robots give entries 1 to 4, and no robots give
// an empty list.
std::vector<std::uint8_t> Ttraial::SlotColours() {
  return {Slots.Colours.begin() + 1, Slots.Colours.begin() + 1 + Slots.Count};
}

// Before a first click SelectedSlot may name no robot, and a colour arriving then is dropped.
void Ttraial::SetSlotColour(std::uint8_t colour) {
  if (SelectedSlot >= 1 && SelectedSlot <= Slots.Count) Slots.Colours[SelectedSlot] = colour;
}

// Redraws the selected robot alone, but the parts icons of all slots.
void Ttraial::ShowRobotIcon(std::uint8_t sprite) {
  if (SelectedSlot < 1 || SelectedSlot > Slots.Count || !gareg_rb) return;
  DrawSlotIcon(SelectedSlot, sprite);
  ShowAllPartsIcons();
}

void Ttraial::AttachAllItems(bool attach) {
  // The namespace is needed: inside the class the bare name finds this method and not the function
  // that moves the items.
  trial::AttachAllItems(attach, Slots);
  ShowAllPartsIcons();
  // The sheet holders go with the items: onto the stage's binding machine, or all off.
  if (mashin) {
    if (attach) {
      // The kind comes first, so that the holders are mounted on the stage's machine and not on
      // one left showing from earlier.
      if (StageOrder) mashin->ShowKind(StageOrder->Kind);
      mashin->AutoMountHolders(false);
    } else {
      mashin->RemoveAllHolders(true, false);
    }
  }
  // The list is rebuilt last, when both the items and the holders have been moved.
  ShowStageItems();
}

// The question appears only while items are left over. Refusing it leaves the stage as it is;
// agreeing starts it without those items.
void Ttraial::GameStartClick() {
  if (!trial::StageItemLines().empty() &&
      ui::MessageDlg(kStartQuestion, ui::MsgType::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes)
    return;
  StartStage();
}

void Ttraial::StartStage() {
  if (!korvat || !StageOrder) return;
  // The earlier hooks are remembered only when they are not this hub. A second start would
  // otherwise store the hub itself, and the destructor would attach an object that is being
  // destroyed.
  if (&korvat->Day().AttachedHooks() != this) before_ = &korvat->Day().AttachedHooks();
  korvat->Day().AttachHooks(*this);
  // Stored ahead of the Hide below, which closes the machine form through OnHide.
  StoreMachineFormOpen();
  if (Selection) Selection->Hide();
  // When the floor cannot be prepared the hub stays visible.
  if (!trial::PrepareStageFloor(*korvat, *StageOrder)) return;
  korvat->SetCaption(trial::FloorCaption(StageOrder->Kind, TrialStage, Stage()));
  Hide();
}

void Ttraial::ReturnToTitleClick(bool fromMenu) {
  // With the hub already hidden its machine form has been closed too, and storing now would
  // overwrite the remembered state with 0.
  if (Visible()) StoreMachineFormOpen();
  Hide();
  if (Selection) Selection->Hide();
  title_.ReturnToTitle(fromMenu);
  if (mashin) {
    mashin->RadioButton1->SetChecked(true);
    mashin->RadioButton2->SetChecked(false);
  }
  // The positions are saved before the machine form is closed below.
  if (smenu) smenu->SaveToolWindowPositions(0, 0);
  // Hiding a visible hub closes this form through OnHide; the call covers a hub that was hidden to
  // begin with.
  if (mashin) mashin->Close();
}

void Ttraial::ShowStageSelect(bool firstClear) {
  if (Selection) Selection->ShowArea(firstClear, true);
}

// A stage out of range answers 0, the same value as a stage without a record.
std::int32_t Ttraial::TrialBestTime(int stage) {
  return stage >= 1 && stage <= trial::kStages ? Save.BestTime[stage - 1] : 0;
}

// Changes the record in memory only; WriteTrialSave puts it in the file.
void Ttraial::SetTrialBestTime(int stage, std::int32_t hhmm) {
  if (stage >= 1 && stage <= trial::kStages) Save.BestTime[stage - 1] = hhmm;
}

void Ttraial::KeepPrograms(const std::vector<std::unique_ptr<TPatDt>>& robots) {
  // The holders as a business day keeps them: a day without a clear comes back to the stage
  // as it was played, and the next start hands the robots their programs again.
  for (const auto& r : robots) KeptPrograms().Keep(*r);
  if (TrialStage < 1 || TrialStage > trial::kStages || !korvat) return;
  TMemory_Rec memories[trial::kSlots][program_rules::kMemories];
  // The local array has room for trial::kSlots robots, so extra ones are cut off. RecordDayEnd
  // receives the count because entries past it are not filled.
  const int count = std::min<int>(static_cast<int>(robots.size()), trial::kSlots);
  for (int n = 0; n < count; ++n)
    for (int m = 0; m < program_rules::kMemories; ++m) memories[n][m] = robots[static_cast<std::size_t>(n)]->Memories[m];
  TStageSave_Rec& saved = Save.StageSaves[TrialStage - 1];
  // The floor's integrated programs and paces as the day left them; without a table the
  // stored ones stay.
  TProgramBlock programs = saved.Programs;
  if (Tmem_ch* table = korvat->Panels().Programs().Table()) table->SaveTo(programs);
  std::uint8_t presets[4];
  // The save holds one byte per pace, so the value is limited first: 300 becomes 255 and -1
  // becomes 0, where a bare cast would wrap round.
  for (int k = 1; k <= 4; ++k)
    presets[k - 1] = static_cast<std::uint8_t>(std::clamp<std::int32_t>(korvat->Panels().RatePreset(k), 0, 255));
  trial::RecordDayEnd(saved, memories, count, programs, presets);
}

void Ttraial::WriteTrialSave() { trial::WriteTrialSave(Save); }

// Shown skips SetupStage after an ended day, so the item list is refreshed here to be current in
// that case too.
void Ttraial::ShowTrialScreen() {
  Show();
  ShowStageItems();
}

void Ttraial::EndTrial() {
  // Stage 0 means that no stage is chosen: SetupStage then does nothing and TrialConditions
  // reports none.
  TrialStage = 0;
  ReturnToTitleClick(true);
}

void Ttraial::TrialConditions(bool& noTouch, bool& pet) {
  // Both answers are set before the range check, so the caller never reads stale values.
  noTouch = pet = false;
  if (TrialStage < 1 || TrialStage > trial::kStages) return;
  noTouch = Stage().NeedNoTouch != 0;
  pet = Stage().NeedCat != 0;
}

// The stage selection.

namespace {

// Lays out one stage block of eleven controls, moved sideways by its left edge. The number is
// appended to each name, so KV_BLOCK(3, 236) creates "bkpanel3" and its companions; the Tmencho
// constructor finds them by these names, and a rename has to be made in both places.
#define KV_BLOCK(n, left)                                                                                   \
  {ui::Make<ui::Panel>, "bkpanel" #n, "", {left, 36, 88, 182}, "", n},                                      \
      {ui::Make<ui::Label>, "wklabel" #n, "bkpanel" #n, {6, 4}, "STAGE"},                                   \
      {ui::Make<ui::Panel>, "stpanel" #n, "bkpanel" #n, {4, 20, 80, 26}, "", n, {.color = kGrey}},          \
      {ui::Make<ui::Label>, "stlabel" #n, "stpanel" #n, {14, 5}, "", 0, {.fontColor = ui::clWhite, .bold = true}}, \
      {ui::Make<ui::Label>, "label" #n, "bkpanel" #n, {6, 48}, "", 0, {.fontColor = ui::clLime, .bold = true}}, \
      {ui::Make<ui::Panel>, "orpnl" #n, "bkpanel" #n, {4, 64, 80, 18}, "", 0, {.color = ui::clAqua}},       \
      {ui::Make<ui::Panel>, "kzpnl" #n, "bkpanel" #n, {4, 84, 80, 18}, "", 0, {.color = ui::clTeal, .fontColor = ui::clWhite}}, \
      {ui::Make<ui::Panel>, "tmpnl" #n, "bkpanel" #n, {4, 104, 80, 18}, "", 0, {.color = ui::clBlack, .fontColor = ui::clYellow}}, \
      {ui::Make<ui::Panel>, "oppnl" #n, "bkpanel" #n, {4, 124, 80, 18}, "", 0, {.color = ui::clNavy, .fontColor = ui::clWhite}}, \
      {ui::Make<ui::Panel>, "catpanel" #n, "bkpanel" #n, {4, 146, 80, 15}, "タマの横断", 0, {.fontHeight = 9}}, \
      {ui::Make<ui::Panel>, "ntcpanel" #n, "bkpanel" #n, {4, 162, 80, 15}, "ノータッチ", 0, {.fontHeight = 9}}

// The row captions add the blocks' top of 36 to a row's offset plus 2: the fold row is at 64
// inside a block, so its caption stands at 36 + 66. The blocks are 88 wide and 90 apart.
constexpr ui::ControlSpec kSelectControls[] = {
    {ui::Make<ui::Label>, "Label20", "", {8, 8}, "プレイするステージを選んでください", 0, {.bold = true}},
    {ui::Make<ui::Label>, "Label14", "", {8, 36 + 66}, "折数"},
    {ui::Make<ui::Label>, "Label15", "", {8, 36 + 86}, "ﾛﾎﾞｯﾄ数"},
    {ui::Make<ui::Label>, "Label16", "", {8, 36 + 106}, "締切時刻"},
    {ui::Make<ui::Label>, "Label17", "", {8, 36 + 126}, "ｵﾍﾟﾚｰﾀｰ"},
    {ui::Make<ui::Label>, "Label18", "", {8, 36 + 155}, "ｸﾘｱ条件"},
    KV_BLOCK(1, 56),
    KV_BLOCK(2, 146),
    KV_BLOCK(3, 236),
    KV_BLOCK(4, 326),
    KV_BLOCK(5, 416),
    {ui::Make<ui::Label>, "Label19", "", {8, 228}, "エリア選択"},
    {ui::Bind<&Tmencho::Panel2>, "Panel2", "", {70, 223, 110, 26}, "     エリア      ", 0, {.bold = true}},
    {ui::Bind<&Tmencho::Label8>, "Label8", "Panel2", {84, 5}, "1", 0, {.bold = true}},
    {ui::Bind<&Tmencho::Button4>, "Button4", "", {186, 223, 30, 26}, "▲"},
    {ui::Bind<&Tmencho::Button5>, "Button5", "", {218, 223, 30, 26}, "▼"},
    {ui::Bind<&Tmencho::Button3>, "Button3", "", {330, 222, 88, 28}, "決定", 0, {.bold = true}},
    {ui::Bind<&Tmencho::Button1>, "Button1", "", {422, 222, 88, 28}, "タイトルへ"},
};
#undef KV_BLOCK

constexpr ui::FormSpec kSelectForm{
    .className = "Tmencho",
    .name = "mencho",
    .caption = "トライアルモード／面セレクト",
    .border = ui::BorderStyle::ToolWindow,
    .clientWidth = 517,
    .clientHeight = 253,
    .controls = kSelectControls,
};
const ui::FormRegistration kSelectRegistered(kSelectForm);

}  // namespace

Tmencho::Tmencho(ui::Component* owner, Ttraial& hub) : ui::Form(owner), hub_(hub) {
  mencho = this;
  ui::BuildForm(*this, kSelectForm);
  for (int i = 1; i <= 5; ++i) {
    const std::string n = std::to_string(i);
    // The cast is unchecked, so each prefix has to name a control of that type in KV_BLOCK. The
    // number is captured by reference, which is enough because the helpers are used only within
    // this pass.
    auto panel = [this, &n](const char* prefix) { return static_cast<ui::Panel*>(FindComponent(prefix + n)); };
    auto lbl = [this, &n](const char* prefix) { return static_cast<ui::Label*>(FindComponent(prefix + n)); };
    const std::size_t k = static_cast<std::size_t>(i);
    bkpanel[k] = panel("bkpanel");
    stpanel[k] = panel("stpanel");
    orpnl[k] = panel("orpnl");
    kzpnl[k] = panel("kzpnl");
    tmpnl[k] = panel("tmpnl");
    oppnl[k] = panel("oppnl");
    catpanel[k] = panel("catpanel");
    ntcpanel[k] = panel("ntcpanel");
    wklabel[k] = lbl("wklabel");
    stlabel[k] = lbl("stlabel");
    label[k] = lbl("label");
    // A press on a label goes to the label and not to the panel beneath, so the captions get the
    // handler as well.
    for (ui::Control* c : std::initializer_list<ui::Control*>{bkpanel[k], stpanel[k], stlabel[k], wklabel[k]})
      c->OnMouseDown = [this, i](ui::Component*, ui::MouseButton, ui::ShiftState, int, int) { BlockClick(i); };
  }
  Button4->OnClick = [this](ui::Component*) { Up(); };
  Button5->OnClick = [this](ui::Component*) { Down(); };
  // Confirming only closes the window: BlockClick has already set the stage up, and OnClose brings
  // the hub forward.
  Button3->OnClick = [this](ui::Component*) { Close(); };
  OnClose = [this](ui::Component*, ui::CloseAction&) {
    // Leaving, the title releases both windows; otherwise the hub takes over.
    if (!Leaving && !hub_.Visible()) hub_.Show();
  };
  OnShow = [this](ui::Component*) { FillPanels(); };
  Button1->OnClick = [this](ui::Component*) {
    // Set before the call, so that closing this window on the way to the title does not show the
    // hub again.
    Leaving = true;
    hub_.ReturnToTitleClick(false);
  };
}

Tmencho::~Tmencho() {
  if (mencho == this) mencho = nullptr;
}

// With setArea the area comes from the number of cleared stages and its first uncleared stage is
// set up; without it the current area and choice stay as they are.
void Tmencho::ShowArea(bool setArea, bool centre) {
  if (setArea) {
    Area = trial::AreaFor(hub_.Save.Cleared);
    // trial::AreaStages counts from 0 and the member from 1, to match the block numbers.
    for (int i = 1; i <= 5; ++i) AreaStages[static_cast<std::size_t>(i)] = trial::AreaStages(Area)[static_cast<std::size_t>(i - 1)];
    SelectFirstUncleared();
    hub_.SetupStage();
  }
  if (centre) SetBounds(ui::Screen().Width() / 2 - Width() / 2, ui::Screen().Height() / 2 - Height() / 2, Width(), Height());
  // OnShow fills the blocks too, but it does not run when the window is already visible.
  FillPanels();
  Show();
}

void Tmencho::SelectFirstUncleared() { TrialStage = static_cast<std::uint8_t>(trial::FirstUncleared(hub_.Save, Area)); }

void Tmencho::FillPanels() {
  Label8->SetCaption(std::to_string(Area));
  for (int i = 1; i <= 5; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const int s = AreaStages[k];
    // A block without a valid stage is passed over and keeps what it showed before.
    if (s < 1 || s > trial::kStages) continue;
    const TStage_Rec& st = hub_.Stages.Stages[s - 1];
    const std::int32_t best = hub_.Save.BestTime[s - 1];
    stlabel[k]->SetCaption(std::to_string(s) + " 面");
    stpanel[k]->SetColor(best != 0 ? ui::clMaroon : kGrey);
    label[k]->SetVisible(best > 0);
    label[k]->SetCaption(trial::ClearedText(best));
    orpnl[k]->SetCaption(std::to_string(st.Folds));
    kzpnl[k]->SetCaption(std::to_string(trial::RobotsOf(st)));
    tmpnl[k]->SetCaption(trial::DeadlineText(st.Deadline));
    oppnl[k]->SetCaption(st.HasOperator ? "いる" : "いない");
    // The highlight follows TrialStage and not the last click, so it is also right after a change
    // of area.
    Highlight(i, s == TrialStage);
    catpanel[k]->SetVisible(st.NeedCat != 0);
    ntcpanel[k]->SetVisible(st.NeedNoTouch != 0);
  }
  // The buttons use the same tests as Up and Down, so an enabled button has an area to move to.
  Button4->SetEnabled(trial::CanGoUp(Area));
  Button5->SetEnabled(trial::CanGoDown(Area, hub_.Save.Cleared));
}

// On a grey or maroon stage panel the number is white, and fuchsia when the block is chosen; the
// switch has to restore both text colours, not only the background.
void Tmencho::Highlight(int block, bool on) {
  const std::size_t k = static_cast<std::size_t>(block);
  bkpanel[k]->SetColor(on ? ui::clRed : ui::clBtnFace);
  wklabel[k]->Font().SetColor(on ? ui::clFuchsia : ui::clBlack);
  stlabel[k]->Font().SetColor(on ? ui::clFuchsia : ui::clWhite);
}

void Tmencho::BlockClick(int block) {
  const int s = AreaStages[static_cast<std::size_t>(block)];
  // Pressing the chosen block again must not run SetupStage, which would rebuild the slots from
  // the stage record.
  if (s == TrialStage) return;
  for (int i = 1; i <= 5; ++i) Highlight(i, i == block);
  TrialStage = static_cast<std::uint8_t>(s);
  hub_.SetupStage();
  FillPanels();
}

// Moves to the area numbered one lower. The steps depend on their order: the stage choice needs
// the new Area, SetupStage needs the chosen stage, and FillPanels reads the results.
void Tmencho::Up() {
  if (!trial::CanGoUp(Area)) return;
  --Area;
  for (int i = 1; i <= 5; ++i) AreaStages[static_cast<std::size_t>(i)] = trial::AreaStages(Area)[static_cast<std::size_t>(i - 1)];
  SelectFirstUncleared();
  hub_.SetupStage();
  FillPanels();
}

void Tmencho::Down() {
  // How far down the player may go depends on the cleared stages; the test is repeated here
  // because the method can be called without the button.
  if (!trial::CanGoDown(Area, hub_.Save.Cleared)) return;
  ++Area;
  for (int i = 1; i <= 5; ++i) AreaStages[static_cast<std::size_t>(i)] = trial::AreaStages(Area)[static_cast<std::size_t>(i - 1)];
  SelectFirstUncleared();
  hub_.SetupStage();
  FillPanels();
}
