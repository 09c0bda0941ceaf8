#include "factory/forms/Floor.h"

#include "base/ShiftJis.h"
#include "core/DataLayer.h"
#include "factory/FloorRobot.h"
#include "factory/SpriteCompositor.h"
#include "factory/forms/FloorPanels.h"
#include "factory/forms/FloorDay.h"
#include "ui/picture/Canvas.h"
#include "ui/Label.h"
#include "ui/Panel.h"

Tkorvat* korvat = nullptr;

namespace {

NeutralFloorPanels& NeutralPanels() {
  static NeutralFloorPanels panels;
  return panels;
}

NeutralFloorDay& NeutralDay() {
  static NeutralFloorDay day;
  return day;
}

// A caption written top to bottom, one character a line, as the name label shows it.
std::string Vertical(const std::string& text) {
  // The text is cut by its UTF-8 lead bytes so that no character is split. A byte below 0x80
  // stands alone; 0xE3 shifted right by 4 is 14, so three bytes are taken together. A line break
  // goes before each character but the first.
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    if (!out.empty()) out += '\n';
    out += text.substr(i, n);
    i += n;
  }
  return out;
}

}  // namespace

Tkorvat::Tkorvat(ui::Component* owner) : ui::Form(owner), panels_(&NeutralPanels()), day_(&NeutralDay()) {
  SetBorderStyle(ui::BorderStyle::None);
  SetBounds(0, 0, floor_form::kWidth, floor_form::kHeight);
  SetColor(ui::clBtnFace);
  // The lists come before the painter, which is given them, and both before FormCreate, which
  // paints the empty floor through the painter.
  lists_ = std::make_unique<TDrawLists>(art_.layout.Templates);
  painter_ = std::make_unique<TFloorPainter>(art_, tags_, *lists_);
  Bind(*painter_, tags_);
  AttachLabels(*panels_);

  sgnamepnl = new ui::Panel(this);
  sgnamepnl->SetVisible(false);
  sgnamepnl->SetBevelOuter(ui::PanelBevel::None);
  sgnamepnl->SetBounds(0, 0, 16, 46);
  Label7 = new ui::Label(sgnamepnl);
  Label7->SetBounds(2, 4, 12, 40);
  Label7->Font().SetColor(ui::clWhite);
  // Moving onto the label hides the name panel, which would otherwise cover the floor under the
  // mouse.
  Label7->OnMouseMove = [this](ui::Component*, ui::ShiftState, int, int) { sgnamepnl->SetVisible(false); };

  pausePanel = new ui::Panel(this);
  pausePanel->SetVisible(false);
  pausePanel->SetBounds(0, floor_form::kPauseTop, 120, 41);
  pausePanel->SetCaption("ＰＡＵＳＥ");

  OnMouseMove = [this](ui::Component*, ui::ShiftState, int x, int y) {
    MouseX = x;
    MouseY = y;
    SetFocus();
  };
  OnMouseDown = [this](ui::Component*, ui::MouseButton b, ui::ShiftState, int x, int y) {
    // A press is where the mouse is, even when no move came before it.
    MouseX = x;
    MouseY = y;
    if (b == ui::MouseButton::Left) LeftClick = true;
    if (b == ui::MouseButton::Right) RightClick = true;
  };
  FormCreate();
  controls_ = std::make_unique<TFloorPanels>(*this);
  // The working day.
  dayRun_ = std::make_unique<TFloorDayRun>(*this);
  // From here the untouched-day calls reach the real day instead of the neutral one.
  AttachDay(*dayRun_);
}

Tkorvat::~Tkorvat() {
  // The day goes first, while the controls, lists and painter its ticks use still exist. Left to
  // member order, controls_ would be destroyed before it, since it is declared later.
  dayRun_.reset();
  if (gareg_rb == compositor_.get()) gareg_rb = nullptr;
  if (korvat == this) korvat = nullptr;
}

void Tkorvat::FormCreate() {
  if (!LoadFloorArt(art_, DataError)) return;
  if (!maskImage_.LoadFromResource("pictures/robomask.bmp")) {
    DataError = 1;
    // The paint methods and HasPictures test this flag, so a missing mask counts as having no
    // pictures, even though the other art was loaded.
    art_.loaded = false;
    return;
  }
  compositor_ = std::make_unique<TGareg_Rb>(art_.layout.Recipes, art_.robots, art_.parts, maskImage_);
  gareg_rb = compositor_.get();
  // Centres the panel: a client width of 630 and a panel width of 120 put it at 255.
  pausePanel->SetLeft((ClientWidth() - pausePanel->Width()) / 2);
  FinishedBundle.Frames[0] = FinishedBundle.Frames[1] = 6;
  for (auto& s : FoldBundles) s.Frames[0] = s.Frames[1] = 5;
  StackSprite.Frames[0] = 0;
  StackSprite.Frames[1] = 1;
  for (auto& s : PalletSprites) {
    s.Frames[0] = 4;
    s.Frames[1] = 3;
  }
  FloorScene empty;
  painter_->PaintFloor(false, empty);
}

void Tkorvat::AttachPanels(FloorPanels& panels) {
  panels_ = &panels;
  AttachLabels(panels);
}

void Tkorvat::BindPlaceTags(int folds, const std::array<std::uint8_t, 8>& columns) {
  tags_.BindPlaceTags(folds, columns);
}

void Tkorvat::PaintFloor(bool line, const FloorScene& scene) {
  if (!art_.loaded) return;
  painter_->PaintFloor(line, scene);
}

void Tkorvat::BuildPalletImages(int folds, const std::array<std::int32_t, 9>& bundlesOnHand) {
  if (art_.loaded) painter_->BuildPalletImages(folds, bundlesOnHand);
}

void Tkorvat::ComposeFrame(const std::array<bool, 9>& waitingShown, bool show) {
  if (!art_.loaded) return;
  painter_->DrawLists(waitingShown);
  if (show) ShowFrame();
}

void Tkorvat::ShowFrame() {
  Canvas().CopyRect({0, 0, floor_picture::kFloorWidth, floor_picture::kFloorHeight}, art_.frame.Canvas(),
                    {0, 0, floor_picture::kFloorWidth, floor_picture::kFloorHeight});
  // The copy itself asks the screen for what changed; a whole repaint each tick would cost
  // several times the frame.
}

void Tkorvat::EndTick() {
  // The lists are emptied even when no frame was composed in the tick, otherwise sprites would
  // pile up from tick to tick.
  painter_->EraseLists();
  LeftClick = false;
  RightClick = false;
}

void Tkorvat::HoverOrClick(int hit, const TPatDt* robot) {
  // Hits from 1 up to kRobotId - 1 are places, and from kRobotId on robots: with kRobotId at 100,
  // hit 103 is robot 3. A hit of 0 is neither and just clears the clicks.
  if (hit > 0 && hit < draw_rules::kRobotId) {
    painter_->MarkPlace(hit);
    const bool programMode = panels_->ProgramMode();
    if (programMode && panels_->PlaceNamesTicked()) ShowPlaceName(tags_.Tag(hit));
    panels_->TellEditorPlace(hit, programMode, LeftClick, RightClick);
  } else if (hit >= draw_rules::kRobotId) {
    if (robot) painter_->MarkRobot(*robot, 0, 0);
    const int n = hit - draw_rules::kRobotId;
    if (LeftClick) SelectRobot(n);
    if (RightClick) {
      SelectRobot(n);
      if (!panels_->ProgramMode()) panels_->SetProgramMode(true);
    }
  }
  LeftClick = false;
  RightClick = false;
}

void Tkorvat::ShowPlaceName(const Txz_ki& tag) {
  // The panel is hidden before it moves to a place with another top, so it is not seen sliding or
  // changing there.
  if (sgnamepnl->Top() != tag.NameTop) sgnamepnl->SetVisible(false);
  Label7->SetCaption(Vertical(tag.Caption));
  sgnamepnl->SetBounds(tag.NameLeft, tag.NameTop, 16, tag.NameHeight);
  // The label keeps a margin inside the panel: a name height of 46 leaves 40 for the text.
  Label7->SetBounds(2, 4, 12, tag.NameHeight - 6);
  sgnamepnl->SetColor(tag.NameColour);
  sgnamepnl->SetVisible(true);
  NamePanelShown = true;
}

void Tkorvat::SelectRobot(int robot) {
  // Stored before the panels are told, so a panel that asks back through IsSelectedRobot gets the
  // new robot.
  SelectedRobot = robot;
  panels_->RobotSelected(robot);
}

bool Tkorvat::ProgramButtonEnabled(int program) { return panels_->ProgramButtonEnabled(program); }
// This goes straight to the floor's own controls and not through panels_, so AttachPanels does not
// redirect it.
void Tkorvat::ApplyIntegratedProgram(int program, bool setSpeed) { controls_->SwitchMemory(program, setSpeed); }
void Tkorvat::RefreshRobotProgram(int robot, int memory) { panels_->RefreshRobotProgram(robot, memory); }
void Tkorvat::DropNoTouch(bool flag) { day_->DropNoTouch(flag); }
bool Tkorvat::NoTouchShown() { return day_->NoTouchShown(); }
