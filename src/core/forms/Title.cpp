#include "core/forms/Title.h"

#include <memory>

#include "factory/forms/Floor.h"
#include "factory/forms/TrialHub.h"
#include "ui/Clock.h"

#include <string>

#include "core/forms/AboutBox.h"
#include "core/DataLayer.h"
#include "core/forms/FormProcedures.h"
#include "core/GameState.h"
#include "core/forms/LoadDialog.h"
#include "core/forms/NameEntry.h"
#include "core/Office.h"
#include "core/forms/OfficeHub.h"
#include "core/forms/Prologue.h"
#include "core/SaveSlots.h"
#include "ui/Application.h"
#include "ui/ComboBox.h"
#include "ui/picture/Bitmap.h"
#include "ui/picture/Canvas.h"
#include "ui/Cursors.h"
#include "ui/FormLayout.h"
#include "ui/platform/Dialogs.h"
#include "ui/Help.h"
#include "ui/Image.h"
#include "ui/Menus.h"
#include "ui/Panel.h"
#include "ui/Screen.h"

Topen* Open = nullptr;

namespace {

// The menu panels from the top down.
constexpr ui::Place PanelPlace(int row) {
  return {kTitlePanelLeft, kTitlePanelTop + row * kTitlePanelStep, kTitlePanelWidth, kTitlePanelHeight};
}
constexpr ui::Look kPanelLook{.color = ui::clBlack, .fontColor = ui::clAqua, .bold = true};

constexpr ui::ControlSpec kOpenControls[] = {
    {ui::Bind<&Topen::Image1>, "Image1", "", {0, 0, kTitleClientWidth, kTitleClientHeight}, nullptr, 0,
     {.picture = "pictures/title.png"}},
    {ui::Bind<&Topen::Image2>, "Image2", "", {0, 0, kTitleClientWidth, kTitleClientHeight}, nullptr, 0,
     {.hidden = true}},
    {ui::Bind<&Topen::Image3>, "Image3", "", {0, 0, kTileWidth, kTileHeight}, nullptr, 0,
     {.hidden = true, .picture = "pictures/wallpaper1.png"}},
    {ui::Bind<&Topen::Image4>, "Image4", "", {0, 0, kTileWidth, kTileHeight}, nullptr, 0,
     {.hidden = true, .picture = "pictures/wallpaper2.png"}},
    {ui::Bind<&Topen::Panel1>, "Panel1", "", PanelPlace(0), "プロローグ", 1, kPanelLook},
    {ui::Bind<&Topen::Panel3>, "Panel3", "", PanelPlace(1), "ビジネスモード", 3, kPanelLook},
    {ui::Bind<&Topen::Panel4>, "Panel4", "", PanelPlace(2), "トライアルモード", 4, kPanelLook},
    {ui::Bind<&Topen::Panel2>, "Panel2", "", PanelPlace(3), "ロード", 2, kPanelLook},
    {ui::Bind<&Topen::Panel5>, "Panel5", "", PanelPlace(4), "ゲーム終了", 5, kPanelLook},
    {ui::Bind<&Topen::MainMenu1>, "MainMenu1"},
    {ui::Bind<&Topen::N1>, "N1", "MainMenu1", {}, "ヘルプ"},
    {ui::Bind<&Topen::N2>, "N2", "N1", {}, "遊び方"},
    {ui::Bind<&Topen::N3>, "N3", "N1", {}, "バージョン情報"},
};

constexpr ui::FormSpec kOpenForm{
    .className = "Topen",
    .name = "open",
    .caption = "コルバト",
    .border = ui::BorderStyle::Single,
    .color = ui::clBlack,
    .clientWidth = kTitleClientWidth,
    .clientHeight = kTitleClientHeight,
    .controls = kOpenControls,
    .menu = "MainMenu1",
};
const ui::FormRegistration kOpenRegistered(kOpenForm);

}  // namespace

Topen::Topen(ui::Component* owner) : ui::Form(owner) {
  Open = this;
  BuildControls();
  FormCreate();
}

Topen::~Topen() {
  if (Open == this) Open = nullptr;
}

void Topen::BuildControls() {
  ui::BuildForm(*this, kOpenForm);
  // The table keeps the backdrop inside the title's client area; it is the canvas of the whole
  // screen that the backdrop state fills (PaintBackdrop sizes it to the screen again).
  Image2->SetBounds(0, 0, 1024, 768);
  Image1->OnMouseMove = [this](ui::Component*, ui::ShiftState, int, int) { PanelsAqua(); };
  panels_ = {nullptr, Panel1, Panel2, Panel3, Panel4, Panel5};
  for (int n = 1; n <= 5; ++n)
    PanelAt(n)->OnMouseDown = [panel = PanelAt(n)](ui::Component*, ui::MouseButton, ui::ShiftState, int, int) {
      panel->Font().SetColor(ui::clRed);
    };
  Panel1->OnClick = [this](ui::Component*) { PrologueClick(); };
  Panel2->OnClick = [this](ui::Component*) { LoadClick(); };
  Panel3->OnClick = [this](ui::Component*) { BusinessClick(); };
  Panel4->OnClick = [this](ui::Component*) { StartTrial(); };
  Panel5->OnClick = [this](ui::Component*) { Close(); };
  N2->OnClick = [this](ui::Component*) { HowToPlayClick(); };
  N3->OnClick = [this](ui::Component*) { AboutClick(); };

  // Closing the title ends the program: the windows' places and the settings go back to their
  // file first.
  OnClose = [](ui::Component*, ui::CloseAction&) {
    if (smenu) smenu->SaveWindowPositions(0);
    SaveSettingsAtExit();
  };
}

void Topen::FormCreate() {
  ui::Application().SetHintPause(100);
  ui::Application().SetHintHidePause(5000);
  // Every path of the game is relative to the program folder, set before the title is made.
  ReadCatalogueAndSettings();
  ClampSettings(Settings, ui::Screen().Width(), ui::Screen().Height());
  CenterForm(*this);
  for (ui::Image* tile : {Image3, Image4}) {
    tile->Picture().Bitmap().SetTransparent(true);
    tile->Picture().Bitmap().SetTransparentColor(ui::clWhite);
    tile->SetTransparent(true);
  }
  for (std::size_t i = 0; i < kCursorResources.size(); ++i)
    ui::Screen().SetCursors(static_cast<int>(i) + 1, ui::LoadCursorResource(kCursorResources[i]));
}

void Topen::PanelsAqua() {
  for (int n = 1; n <= 5; ++n) PanelAt(n)->Font().SetColor(ui::clAqua);
}

void Topen::PrologueClick() {
  // Its creation shows it modally; it is freed as soon as that returns.
  auto* prologue = new Tprorog(nullptr);
  delete prologue;
}

void Topen::BusinessClick() {
  auto* entry = new Tnamein(nullptr);
  entry->AskHeroName(1);
  SetEnabled(false);
  // Modeless: its end starts the game, or its cancel enables the title again.
  entry->Show();
}

void Topen::LoadClick() {
  const std::uint8_t choice = TRoadf::Run();
  if (choice == 0) StartTrial();
  else if (choice >= 1 && choice <= kSaveSlotCount) StartBusiness(choice);
  Panel2->Font().SetColor(ui::clAqua);
}

void Topen::HowToPlayClick() {
  ui::Application().SetHelpFile("korvat.hlp");
  ui::HelpCommand(ui::HELP_CONTENTS, 1);
}

void Topen::AboutClick() {
  // Its creation shows it modally.
  auto* about = new TAboutBox(nullptr);
  delete about;
}

void Topen::StartBusiness(std::uint8_t slot) {
  TrialStage = 0;
  if (smenu) {
    smenu->ComboBox1->SetItemIndex(Settings.HubPage);
    smenu->StartSession(slot, 1);
  }
  EnterBackdrop();
  Panel2->Font().SetColor(ui::clAqua);
}

namespace {

// The title as the trial sees it.
class TitleOfTrial : public TrialTitle {
 public:
  explicit TitleOfTrial(Topen& title) : title_(title) {}
  void ReturnToTitle(bool keepPlace) override {
    TrialStage = 0;
    title_.ReturnToTitle();
    title_.Show();
    // The trial's windows go once the command that asked has finished.
    ui::Clock::Schedule(0, [t = &title_, keepPlace] { t->OpenTrialForms(0, keepPlace); });
  }
  void CloseProgram() override { title_.Close(); }
  void PaintBackdrop(ui::TColor colour) override { title_.PaintBackdrop(colour); }

 private:
  Topen& title_;
};

}  // namespace

void Topen::StartTrial() {
  OpenTrialForms(1);
  if (!traial) return;
  if (traial->DataFailed) {
    OpenTrialForms(0);
    return;
  }
  EnterBackdrop();
  Panel2->Font().SetColor(ui::clAqua);
  // The equipment and machine forms stand where the trial had them, the floor where the
  // player keeps it.
  if (smenu) {
    smenu->SaveToolWindowPositions(0, 1);
    if (korvat) smenu->MoveForm(Settings.Windows[kWinFloor].Left, Settings.Windows[kWinFloor].Top, *korvat);
  }
  mencho->ShowArea(true, true);
}

void Topen::OpenTrialForms(std::uint8_t open, bool keepPlace) {
  static std::unique_ptr<TitleOfTrial> link;
  if (open == 1) {
    if (traial) return;
    link = std::make_unique<TitleOfTrial>(*this);
    auto* hub = new Ttraial(this, *link);
    hub->SetLeft(Settings.Windows[0].Left);
    hub->SetTop(Settings.Windows[0].Top);
    hub->Selection = new Tmencho(this, *hub);
    return;
  }
  if (traial && keepPlace) {
    Settings.Windows[0].Left = traial->Left();
    Settings.Windows[0].Top = traial->Top();
  }
  delete mencho;
  delete traial;
}

void Topen::EnterBackdrop() {
  SetBounds(0, 0, ui::Screen().Width(), ui::Screen().Height());
  Image2->Show();
  Image2->Repaint();
  Image2->BringToFront();
  Image1->Hide();
  for (int i = 0; i < MainMenu1->Items().Count(); ++i) MainMenu1->Items().Items(i)->SetVisible(false);
  for (int n = 1; n <= 5; ++n) PanelAt(n)->Hide();
  SetEnabled(false);
}

void Topen::ReturnToTitle() {
  SetClientWidth(kTitleClientWidth);
  SetClientHeight(kTitleClientHeight);
  for (int i = 0; i < MainMenu1->Items().Count(); ++i) MainMenu1->Items().Items(i)->SetVisible(true);
  for (int n = 1; n <= 5; ++n) PanelAt(n)->Show();
  PanelsAqua();
  SetEnabled(true);
  SetTop(ui::Screen().Height() / 2 - Height() / 2);
  SetLeft(ui::Screen().Width() / 2 - Width() / 2);
  Image2->Hide();
  Image1->Show();
  Image1->BringToFront();
  // The panels are windows of their own and stay above the picture however it is stacked.
  for (int n = 1; n <= 5; ++n) PanelAt(n)->BringToFront();
  Image1->Repaint();
  Show();
}

void Topen::PaintBackdrop(ui::TColor colour) {
  const int w = ui::Screen().Width();
  const int h = ui::Screen().Height();
  Image2->SetBounds(0, 0, w, h);
  ui::Bitmap backdrop(w, h);
  ui::Canvas& canvas = backdrop.Canvas();
  canvas.Brush().SetStyle(ui::BrushStyle::Solid);
  canvas.Brush().SetColor(colour);
  canvas.FillRect({0, 0, w, h});
  const ui::Bitmap& tile = (Settings.Wallpaper == 4 ? Image4 : Image3)->Picture().Bitmap();
  // Tiles 192 pixels apart, each row 128 pixels below the one above and shifted 96 pixels to
  // its left.
  for (int r = 0; r <= h / kTileHeight; ++r)
    for (int c = 0; c <= w / kTileWidth; ++c) canvas.Draw(2 * kTileWidth * c - kTileWidth * r, 2 * kTileHeight * r, tile);
  Image2->Picture().Assign(backdrop);
}

bool EndOnDataError() {
  if (!DataError) return false;
  ui::MessageDlg(kMsgDataErrorQuit, ui::MsgType::Error, ui::MsgButtons::Ok);
  if (Open) Open->Close();
  return true;
}
