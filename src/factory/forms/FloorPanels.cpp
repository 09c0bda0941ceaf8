#include "factory/forms/FloorPanels.h"

#include <functional>

#include "base/ShiftJis.h"
#include "core/DataLayer.h"
#include "core/GameState.h"
#include "factory/FloorRobot.h"
#include "factory/IntegratedPrograms.h"
#include "factory/Line.h"
#include "factory/Orders.h"
#include "factory/forms/IntegratedProgramForm.h"
#include "factory/forms/OrderDisplay.h"
#include "factory/forms/ProgramEditor.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Menus.h"
#include "ui/Panel.h"
#include "ui/ScrollBar.h"
#include "ui/StdControls.h"
#include "ui/picture/Canvas.h"
#include "ui/platform/Dialogs.h"
#include "ui/platform/Ticks.h"

namespace {

constexpr char kHintPreset[] = "ﾜﾝﾀｯﾁｱｼﾞｬｽﾄ（右ｸﾘｯｸで登録）";
constexpr char kAskClearAll[] = "全ロボットの全メモリをクリアしますか？";
constexpr char kAskClearActive[] = "全ロボットの現在使用中メモリをクリアしますか？";
constexpr std::uint32_t kBlinkMs = 460;
constexpr std::uint32_t kSwitchMessageMs = 800;
constexpr int kProgramCursor = 1;  // the program's own cursor "NEWCURSOR"

// The day before it exists: stopped, no robots, no line, no order.
class NeutralDayLink : public FloorDayLink {
 public:
  // UpdateRobotChecks and Blink take 0 as running and other values as stopped, so 2 makes the
  // floor count as stopped.
  int LoopState() override { return 2; }
  void RequestPause() override {}
  void Command(DayCommand) override {}
  bool IsAskingBack() override { return false; }
  std::int32_t MachinePace() override { return 0; }
  void DropNoTouch(bool) override {}
  void ProgramModeChanged(bool) override {}
  void GameSpeedChanged(int) override {}
  // With a count of 0, TFloorPanels::Robot rejects any index, so code that asks for a robot gets
  // nullptr and skips its work.
  int RobotCount() override { return 0; }
  TPatDt* Robot(int) override { return nullptr; }
  Tal_sg* Line() override { return nullptr; }
  const Tsg_chu* Order() override { return nullptr; }
  int FoldOnMachine(int) override { return 0; }
  std::int32_t LotsRemaining() override { return 0; }
  std::uint8_t ClockHour() override { return 8; }
  std::uint8_t ClockMinute() override { return 0; }
  std::int32_t TickTotal() override { return 0; }
  bool PetUsed() override { return false; }
  void ShowMachineSettings() override {}
  void RebuildLine() override {}
};

// One shared object is enough because it holds no state. Pointing day_ here instead of at null
// spares the handlers a check before each call.
NeutralDayLink& NeutralDay() {
  static NeutralDayLink day;
  return day;
}

}  // namespace

namespace {

// Fills an array of controls by name: stem "mempnl" with the range 1 to 8 looks up mempnl1 to
// mempnl8. The range comes from the array's own type. A name that is not found, or belongs to
// another control type, gives nullptr, so the stems must match the names used when the floor's
// controls were built.
template <class T, int First, int Last>
void FindFamily(ui::Form& form, Ranged<T*, First, Last>& family, const std::string& stem) {
  for (int i = First; i <= Last; ++i)
    family[i] = dynamic_cast<T*>(form.FindComponent(stem + std::to_string(i)));
}

void SetPanelColours(ui::Panel& p, const panel_rules::PanelColours& c) {
  p.SetColor(c.back);
  p.Font().SetColor(c.text);
}

// The pace scale: from "速" blue through green to "遅" red, white around it (transparent).
void DrawPaceScale(ui::Image& image) {
  ui::Bitmap bmp(61, 6);
  ui::Canvas& c = bmp.Canvas();
  c.Brush().SetColor(ui::clWhite);
  c.FillRect({0, 0, 61, 6});
  const ui::TColor bands[] = {ui::clBlue, ui::clAqua, ui::clLime, ui::clYellow, ui::clRed};
  for (int i = 0; i < 5; ++i) {
    c.Brush().SetColor(bands[i]);
    // Five bands of 12 pixels start at x = 1: the first covers 1 to 12, the last 49 to 60, which
    // is the right edge of the 61 pixel bitmap. The black mark drawn next at x = 30 is the exact
    // middle.
    c.FillRect({1 + 12 * i, 1, 1 + 12 * (i + 1), 5});
  }
  c.Brush().SetColor(ui::clBlack);
  c.FillRect({30, 0, 31, 6});
  image.Picture().Assign(bmp);
  image.SetTransparent(true);
}

}  // namespace

// The order matters here. The neutral day comes first because the Show calls at the end already
// ask for a robot and a line. The controls are built before FindFamily looks them up, and the
// arrays are filled before Wire puts handlers on their members. AttachPanels comes last, when the
// object is ready for use.
TFloorPanels::TFloorPanels(Tkorvat& floor)
    : floor_(floor), day_(&NeutralDay()), steps_(floor.Tags()) {
  ownEditor_ = new Tgopoint(floor, *this);
  editor_ = ownEditor_;
  ownPrograms_ = std::make_unique<TIntegratedPrograms>(floor_, *this);
  programs_ = ownPrograms_.get();
  BuildFloorControls(floor_);
  FindFamily(floor_, floor_.mempnl, "mempnl");
  FindFamily(floor_, floor_.mnmpnl, "mnmpnl");
  FindFamily(floor_, floor_.memchkbx, "memchkbx");
  FindFamily(floor_, floor_.aimempnl, "aimempnl");
  FindFamily(floor_, floor_.rbimag, "rbimag");
  FindFamily(floor_, floor_.rbchkbox, "rbchkbox");
  FindFamily(floor_, floor_.submempnl, "submempnl");
  FindFamily(floor_, floor_.memblab, "memblab");
  FindFamily(floor_, floor_.memchbtn, "memchbtn");
  FindFamily(floor_, floor_.ajstbtn, "ajstbtn");
  FindFamily(floor_, floor_.atlabl, "atlabl");
  FindFamily(floor_, floor_.kslabl, "kslabl");
  FindFamily(floor_, floor_.tblabl, "tblabl");
  FindFamily(floor_, floor_.pslabl, "pslabl");

  // Both bars get their position and range before Wire attaches the OnChange handlers, so this
  // set-up sends no speed to the machine or the day.
  floor_.ScrollBar1->SetParams(1, 1, 20);
  floor_.ScrollBar1->SetLargeChange(2);
  floor_.ScrollBar2->SetParams(8, -20, 60);
  floor_.ScrollBar2->SetLargeChange(5);
  for (int k = 1; k <= 4; ++k) {
    floor_.ajstbtn[k]->SetHint(kHintPreset);
    floor_.ajstbtn[k]->SetShowHint(true);
  }
  for (int n = 1; n <= 8; ++n) floor_.memchkbx[n]->SetTag(n);
  for (int c = 1; c <= 8; ++c)
    for (ui::Label* l : {floor_.atlabl[c], floor_.kslabl[c], floor_.tblabl[c], floor_.pslabl[c]}) {
      // With AutoSize on, a label would shrink to its caption and centring would have no effect.
      // The fixed width keeps one-digit and three-digit numbers centred on the same spot.
      l->SetAutoSize(false);
      l->SetBounds(l->Left(), l->Top(), 48, 12);
      l->SetAlignment(ui::TextAlignment::Center);
    }
  DrawPaceScale(*floor_.Image2);
  // The ticks are copied from Settings once; from then on ToggleOption changes tick and setting
  // together.
  floor_.N11->SetChecked(Settings.ProgramWindow != 0);
  floor_.N6->SetChecked(Settings.PlaceNames != 0);
  floor_.N16->SetChecked(Settings.ProvisionalProgram != 0);
  floor_.N17->SetChecked(Settings.ProvisionalRate != 0);
  floor_.N21->SetChecked(Settings.TrialWarning != 0);
  // Lets the form see a key before the focused control does, which the OnKeyDown handler in Wire
  // needs in order to swallow keys.
  floor_.SetKeyPreview(true);
  Wire();
  ShowAutoMode(1);
  ShowMemoryKind();
  UpdatePaceMeter();
  floor_.AttachPanels(*this);
}

TFloorPanels::~TFloorPanels() = default;

// Must be called before the attached day is destroyed, since the handlers stay connected and go on
// using day_.
void TFloorPanels::DetachDay() { day_ = &NeutralDay(); }

// The common guard for robot access: an index below 0 or past the day's robot count gives nullptr,
// and so does any index without a day. Callers test the result instead of the index.
TPatDt* TFloorPanels::Robot(int index) {
  if (index < 0 || index >= day_->RobotCount()) return nullptr;
  return day_->Robot(index);
}

TPatDt* TFloorPanels::Selected() { return Robot(floor_.SelectedRobot); }

// Moves the focus to a neutral control. The check boxes act on OnEnter, which fires only when the
// focus arrives; if it stayed on the box, a second click on the same box would do nothing.
void TFloorPanels::Sink() {
  if (floor_.RadioButton1) floor_.RadioButton1->SetFocus();
}

void TFloorPanels::Wire() {
  Tkorvat& f = floor_;
  using ui::MouseButton;
  // Adapts a function that needs just the mouse button to the full mouse event signature. The
  // function is copied into the handler, so it outlives Wire.
  auto down = [](std::function<void(MouseButton)> act) {
    return [act](ui::Component*, MouseButton b, ui::ShiftState, int, int) { act(b); };
  };

  f.OnKeyDown = [this](ui::Component*, std::uint16_t& key, ui::ShiftState, bool repeat) {
    // Holding Shift sends one Pause, as repeats are filtered out. In program mode the editor may
    // take a key, and setting it to 0 keeps the focused control from handling it too.
    if (key == ui::VK_SHIFT && !repeat) day_->Command(DayCommand::Pause);
    else if (programMode_ && ownEditor_->HandleKey(key)) key = 0;
  };

  // Robot list.
  for (int i = 0; i <= 5; ++i) {
    f.rbimag[i]->OnMouseDown = down([this, i](MouseButton b) {
      floor_.SelectRobot(i);
      // The robot is selected first, so program mode opens on the one that was clicked.
      if (b == MouseButton::Right && !programMode_) SetProgramMode(true);
    });
    f.rbchkbox[i]->OnEnter = [this, i](ui::Component*) {
      if (!editLocked_) {
        editor_->ToggleAutoRun(1, i);
        // The tick is set from the robot, not from the click: it is on when StepIndex is above 0.
        // If the toggle was refused, the box therefore falls back to the true state.
        if (TPatDt* r = Robot(i)) floor_.rbchkbox[i]->SetChecked(r->StepIndex > 0);
      }
      Sink();
    };
  }
  f.CheckBox1->OnEnter = [this](ui::Component*) {
    if (!editLocked_) {
      editor_->ToggleAutoRun(0, floor_.SelectedRobot);
      if (TPatDt* r = Selected()) {
        floor_.CheckBox1->SetChecked(r->StepIndex > 0);
        // The selected robot has two boxes, this one and the one in the list, and both have to
        // show the same state.
        floor_.rbchkbox[floor_.SelectedRobot]->SetChecked(r->StepIndex > 0);
      }
    }
    Sink();
  };

  // Program mode.
  f.Panel12->OnMouseDown = down([this](MouseButton b) {
    if (b == MouseButton::Left) SetProgramMode(!programMode_);
  });
  for (ui::Panel* p : {f.Panel5, f.Panel6, f.Panel7}) p->OnMouseDown = down([this](MouseButton) { SetProgramMode(false); });
  f.Panel15->OnMouseDown = down([this](MouseButton b) {
    if (b == MouseButton::Left) day_->Command(DayCommand::Pause);
  });

  // Step and AI panels.
  for (int n = 1; n <= 8; ++n) {
    f.memchkbx[n]->OnEnter = [this, n](ui::Component*) {
      TPatDt* r = Selected();
      if (editLocked_ || !r) {
        Sink();
        return;
      }
      const bool on = !steps_.StepEntries[n].Waited;
      r->SetWaitFlag(steps_.ShownMemory, static_cast<std::uint8_t>(n), on);
      steps_.SetStepCheck(n, on);
      floor_.memchkbx[n]->SetChecked(on);
      editor_->SetWaitLine(n - 1, on);
      Sink();
      day_->DropNoTouch(false);
    };
    f.memchkbx[n]->OnMouseDown = down([this](MouseButton b) {
      if (!editLocked_ && b == MouseButton::Right) editor_->ActivateTab();
    });
    f.mempnl[n]->OnMouseDown = down([this](MouseButton b) {
      if (b == MouseButton::Right) editor_->ActivateTab();
    });
    f.mnmpnl[n]->OnMouseDown = down([this, n](MouseButton b) {
      if (b == MouseButton::Left) editor_->ChooseStartStep(n - 1);
      else editor_->ActivateTab();
    });
  }
  for (int n = 1; n <= 10; ++n)
    f.aimempnl[n]->OnMouseDown = down([this, n](MouseButton b) {
      if (editLocked_) return;
      if (b != MouseButton::Left) {
        editor_->ActivateTab();
        return;
      }
      TPatDt* r = Selected();
      if (!r) return;
      // The panel's Tag holds the place it stands for, put there by SyncStepPanels. The robot's
      // shown memory turns that place into a step number counted from 1, and the editor's line is
      // one less.
      const int p = r->FindAiStep(steps_.ShownMemory, static_cast<std::uint8_t>(floor_.aimempnl[n]->Tag()));
      editor_->ChooseAiLine(p - 1);
    });

  // The program-mode bar.
  for (ui::Button* b : {f.Button1, f.Button2})
    b->OnClick = [this, b](ui::Component*) {
      if (!editLocked_) {
        if (b->Tag() == 0) editor_->DeleteOne();
        else editor_->ClearAll();
      }
      Sink();
    };
  for (ui::Panel* p : {f.atpanel0, f.atpanel1})
    p->OnMouseDown = down([this, p](MouseButton) {
      TPatDt* r = Selected();
      // The mode can be changed just for a robot with an AI chip, and a click on the mode already
      // in force is ignored.
      if (editLocked_ || !r || r->AiChip == 0) return;
      if (p->Tag() == r->Memories[steps_.ShownMemory].Mode) return;
      editor_->ClickModePanel(p->Tag());
    });
  for (int m = 0; m <= 4; ++m)
    f.submempnl[m]->OnMouseDown = down([this, m](MouseButton b) {
      if (b == MouseButton::Left && !editLocked_) {
        editor_->SwitchMemory(m);
        // The icon's frame depends on StepIndex, so it is redrawn after the switch. The right
        // button shows the tab without switching, and that works even while editing is locked.
        DrawSelectedRobot(floor_.SelectedRobot);
      } else if (b == MouseButton::Right && programMode_) {
        editor_->ShowTab(m);
      }
    });

  // Integrated programs.
  for (int a = 1; a <= 5; ++a) {
    f.memchbtn[a]->OnClick = [this, a](ui::Component*) {
      if (editLocked_) return;
      SwitchMemory(a, true);
      day_->DropNoTouch(true);
    };
    f.memchbtn[a]->OnMouseDown = down([this, a](MouseButton b) {
      if (editLocked_ || b != MouseButton::Right) return;
      floor_.memchbtn[a]->SetFocus();
      // A right click applies the program with setSpeed false, where the left click passes true.
      // The focus is set by hand for this button and given back by OnMouseUp.
      SwitchMemory(a, false);
      day_->DropNoTouch(true);
    });
    f.memchbtn[a]->OnMouseUp = [this](ui::Component*, MouseButton, ui::ShiftState, int, int) { Sink(); };
  }
  f.Button3->OnClick = [this](ui::Component*) {
    programs_->ShowForm();
    Sink();
  };
  f.N13->OnClick = [this](ui::Component*) {
    if (programs_->FormVisible()) programs_->HideForm();
    else programs_->ShowForm();
  };

  // Machine speed and game speed.
  f.ScrollBar1->OnChange = [this](ui::Component*) {
    // While locked, the bar may still be moved by code, but the machine does not follow;
    // SetEditMode brings the two together when work starts again.
    if (editLocked_) return;
    const int pos = floor_.ScrollBar1->Position();
    floor_.sktlabel->SetCaption(std::to_string(pos));
    if (Tal_sg* line = day_->Line()) line->SetSpeed(true, static_cast<std::uint8_t>(pos));
    // A Tag other than 0 lets the bar move without this call to DropNoTouch.
    if (floor_.ScrollBar1->Tag() == 0) day_->DropNoTouch(false);
  };
  for (int k = 1; k <= 4; ++k) {
    f.ajstbtn[k]->OnClick = [this, k](ui::Component*) {
      // The preset just moves the bar; the bar's OnChange passes the speed on to the machine.
      // Nothing moves when Clicked returns no value.
      if (const auto v = presets_.Clicked(k, editLocked_)) floor_.ScrollBar1->SetPosition(*v);
      Sink();
    };
    f.ajstbtn[k]->OnMouseDown = down([this, k](MouseButton b) {
      if (editLocked_ || b != MouseButton::Right) return;
      Tal_sg* line = day_->Line();
      // SetSpeed with false reads the machine's speed without changing it. Before there is a line,
      // the bar's position is stored instead.
      SetRatePreset(k, line ? line->SetSpeed(false, 0) : floor_.ScrollBar1->Position());
    });
  }
  f.Panel18->OnMouseDown = down([this](MouseButton) {
    if (!editLocked_) floor_.ScrollBar1->SetPosition(day_->MachinePace());
  });
  for (ui::Label* l : {f.Label1, f.Label5, f.Label2, f.Label3})
    l->OnMouseDown = down([this, l](MouseButton) {
      if (editLocked_) return;
      switch (l->Tag()) {
        case 1: floor_.ScrollBar2->SetPosition(floor_.ScrollBar2->Min()); break;
        case 2: floor_.ScrollBar2->SetPosition(floor_.ScrollBar2->Max()); break;
        case 3: floor_.ScrollBar1->SetPosition(1); break;
        case 4: floor_.ScrollBar1->SetPosition(20); break;
        default: break;
      }
    });
  // Unlike the machine speed, the game speed can be changed while editing is locked, so it also
  // works during a break.
  f.ScrollBar2->OnChange = [this](ui::Component*) { day_->GameSpeedChanged(floor_.ScrollBar2->Position()); };

  // The menu.
  f.N9->OnClick = [this](ui::Component*) { day_->Command(DayCommand::Pause); };
  f.N12->OnClick = [this](ui::Component*) { day_->Command(DayCommand::SkipBreak); };
  f.N2->OnClick = [this](ui::Component*) { day_->Command(DayCommand::Restart); };
  f.N5->OnClick = [this](ui::Component*) { day_->Command(DayCommand::ProgramWindow); };
  f.N7->OnClick = [this](ui::Component*) { day_->Command(DayCommand::Rearrange); };
  f.N20->OnClick = [this](ui::Component*) { day_->Command(DayCommand::Pet); };
  f.Help1->OnClick = [this](ui::Component*) { day_->Command(DayCommand::Help); };
  for (ui::MenuItem* item : {f.N11, f.N6, f.N16, f.N17, f.N21})
    item->OnClick = [this, item](ui::Component*) { ToggleOption(*item); };
  f.N18->OnClick = [this](ui::Component*) { ClearMemories(true); };
  f.N19->OnClick = [this](ui::Component*) { ClearMemories(false); };
}

// The tick is flipped by hand and stored as 1 or 0 in the setting chosen by the item's Tag. An
// unlisted Tag changes the tick alone. Some settings take effect later, for example ProgramWindow,
// which is read the next time program mode is switched on.
void TFloorPanels::ToggleOption(ui::MenuItem& item) {
  item.SetChecked(!item.Checked());
  const std::uint8_t v = item.Checked() ? 1 : 0;
  switch (item.Tag()) {
    case 1: Settings.ProgramWindow = v; break;
    case 2: Settings.PlaceNames = v; break;
    case 4: Settings.ProvisionalProgram = v; break;
    case 5: Settings.ProvisionalRate = v; break;
    case 6: Settings.TrialWarning = v; break;
    default: break;
  }
}

// FloorPanels -----------------------------------------------------------------------------

void TFloorPanels::CountLoadedBundle(std::uint8_t column) {
  // Columns run from 1 to 8, and others are ignored. The labels are redrawn just when the counter
  // reports true.
  if (column < 1 || column > 8) return;
  if (counters_[column].DecBundles()) ShowCounters(column);
}

void TFloorPanels::CountPalletSet(std::uint8_t column) {
  if (column < 1 || column > 8) return;
  if (counters_[column].DecPallets()) ShowCounters(column);
}

void TFloorPanels::ShowRemaining(std::uint8_t column, std::int32_t bundles, std::int32_t pallets) {
  if (column < 1 || column > 8) return;
  if (counters_[column].SetRemaining(bundles, pallets)) ShowCounters(column);
}

void TFloorPanels::ShowLots(std::int32_t lotsLeft) { floor_.Panel9->SetCaption(std::to_string(lotsLeft)); }

bool TFloorPanels::PlaceNamesTicked() { return floor_.N6->Checked(); }

void TFloorPanels::TellEditorPlace(int place, bool programMode, bool leftClick, bool rightClick) {
  editor_->TellPlace(place, programMode, leftClick, rightClick);
}

bool TFloorPanels::ProgramButtonEnabled(int program) {
  return program >= 1 && program <= 5 && floor_.memchbtn[program]->Enabled();
}

// The previous robot's icon is redrawn first to remove its selection frame, then the new one gets
// the frame. prevSelected_ has to be updated after that, or the old frame would be lost track of.
void TFloorPanels::RobotSelected(int robot) {
  if (prevSelected_ != robot) DrawIcon(prevSelected_);
  DrawSelectedRobot(robot);
  prevSelected_ = robot;
  if (TPatDt* r = Robot(robot)) r->UpdateIndicators();
  programs_->SyncRobot();
  editor_->RefreshRobot();
}

void TFloorPanels::RefreshRobotProgram(int robot, int memory) {
  if (robot == floor_.SelectedRobot) {
    editor_->SelectMemoryTab(memory);
    DrawSelectedRobot(robot);
  }
  programs_->UpdateBlock(robot);
  if (robot < 0 || robot > 5) return;
  // The box stays disabled until UpdateRobotChecks decides again whether this robot may be
  // started.
  floor_.rbchkbox[robot]->SetEnabled(false);
  if (TPatDt* r = Robot(robot)) floor_.rbchkbox[robot]->SetChecked(r->StepIndex > 0);
}

// The robot list ---------------------------------------------------------------------------

void TFloorPanels::ShowRobots() {
  for (int i = 0; i <= 5; ++i) {
    floor_.rbimag[i]->SetVisible(false);
    floor_.rbchkbox[i]->SetVisible(false);
    TPatDt* r = Robot(i);
    if (!r) continue;
    floor_.rbimag[i]->SetVisible(true);
    floor_.rbchkbox[i]->SetVisible(true);
    floor_.rbchkbox[i]->SetChecked(r->StepIndex > 0);
    if (i == floor_.SelectedRobot) DrawSelectedRobot(i);
    else DrawIcon(i);
  }
  // Keeps the next RobotSelected from redrawing the wrong icon as the one that lost the selection.
  prevSelected_ = floor_.SelectedRobot;
}

namespace {

// The robot's icon with its item marks along the bottom: an arm, a foot, a turbo engine and
// an AI chip, each from the object sheet.
void RobotIcon(TFloorArt& art, const TPatDt& r, ui::Bitmap& bmp) {
  bmp.SetSize(32, 40);
  ui::Canvas& c = bmp.Canvas();
  c.Brush().SetColor(ui::clBtnFace);
  c.FillRect({0, 0, 32, 40});
  // Without the loaded art the icon stays a plain background, which is still a valid picture to
  // assign.
  if (!art.loaded) return;
  art.robots.Draw(c, 0, 0, r.Frames[r.Kind == 1 ? 4 : 0] - floor_rules::kPoseImageBase);
  const bool marks[4] = {r.WorkSpeed == 4, r.WalkStep == 4, r.CarrySpeed == 2, r.AiChip != 0};
  for (int i = 0; i < 4; ++i)
    if (marks[i]) c.CopyRect({8 * i, 32, 8 * i + 8, 40}, art.object.Canvas(), {226, 128 + 8 * i, 234, 136 + 8 * i});
}

}  // namespace

void TFloorPanels::DrawIcon(int entry) {
  TPatDt* r = Robot(entry);
  if (!r) return;
  ui::Bitmap bmp;
  RobotIcon(floor_.Art(), *r, bmp);
  floor_.rbimag[entry]->Picture().Assign(bmp);
}

void TFloorPanels::DrawSelectedRobot(int entry) {
  TPatDt* r = Robot(entry);
  if (!r) return;
  ui::Bitmap bmp;
  RobotIcon(floor_.Art(), *r, bmp);
  if (floor_.Art().loaded) {
    // The frame is made of four corner tiles: 35 to 38 when the robot has a current step, 39 to 42
    // when StepIndex is 0. Corner i = 1 is drawn at (22, -2), the top right, and what lies outside
    // the bitmap is cut off.
    const int b = r->StepIndex != 0 ? 35 : 39;
    for (int i = 0; i < 4; ++i)
      floor_.Art().tiles.Draw(bmp.Canvas(), i % 2 == 0 ? -6 : 22, i < 2 ? -2 : 18, b + i);
  }
  floor_.rbimag[entry]->Picture().Assign(bmp);
}

// A box can be used when three things hold: the loop is stopped, the editor allows deletion, and
// the robot's RunList has an entry above 0 in slot 1. Boxes without a robot are left alone.
void TFloorPanels::UpdateRobotChecks() {
  const bool locked = !editor_->DeleteEnabled();
  const bool stopped = day_->LoopState() != 0;
  for (int i = 0; i <= 5; ++i)
    if (TPatDt* r = Robot(i)) floor_.rbchkbox[i]->SetEnabled(stopped && !locked && r->RunList[1] > 0);
}

void TFloorPanels::Blink(std::uint32_t now) {
  if (!programMode_ || day_->LoopState() == 0) return;
  // The unsigned difference stays right when the tick counter wraps round: from 0xFFFFFF00 to 100
  // it gives 356, so the icon waits on. A change needs more than 460 ms.
  if (now - blinkTime_ <= kBlinkMs) return;
  blinkPhase_ = !blinkPhase_;
  blinkTime_ = now;
  if (blinkPhase_) DrawSelectedRobot(floor_.SelectedRobot);
  else DrawIcon(floor_.SelectedRobot);
}

// Program mode and the edit lock ------------------------------------------------------------

void TFloorPanels::SetProgramMode(bool on) {
  // Program mode cannot be entered while the redo question is open, but it can still be left.
  if (!programMode_ && day_->IsAskingBack()) return;
  programMode_ = on;
  if (!on) {
    floor_.Panel12->SetCaption("行動プログラム");
    steps_.HideAll();
    SyncStepPanels();
    floor_.Panel5->SetVisible(false);
    floor_.LeftClick = false;
    floor_.RightClick = false;
    // Blinking may have stopped on the frameless icon, so the phase is reset and the frame is
    // drawn once more.
    blinkPhase_ = true;
    DrawSelectedRobot(floor_.SelectedRobot);
    if (editor_->Visible()) editor_->Close();
    programs_->HideForm();
    floor_.chuoupnl->SetVisible(false);
    day_->ProgramModeChanged(false);
    if (TPatDt* r = Selected()) editor_->ShowTab(r->ActiveMemory);
    return;
  }
  day_->RequestPause();
  floor_.Panel5->SetVisible(true);
  floor_.Panel12->SetCaption("マニュアル指示");
  floor_.chuoupnl->SetVisible(true);
  // If the player has turned the editor window off, its contents are still refreshed, so the step
  // panels can follow the selected robot.
  if (Settings.ProgramWindow != 0) editor_->Show();
  else editor_->RefreshRobot();
  day_->ProgramModeChanged(true);
}

// Locks or unlocks editing as a whole: true for working time, false for a break. editLocked_ is
// set first because handlers read it, and the controls are then greyed to match. Skipping the
// break, N12, goes the opposite way to the rest.
void TFloorPanels::SetEditMode(bool working) {
  Tkorvat& f = floor_;
  editLocked_ = !working;
  f.N12->SetEnabled(!working);
  editor_->SetEditing(working);
  steps_.SetEnabled(working);
  SyncStepPanels();
  f.GroupBox2->SetEnabled(working);
  f.ScrollBar1->SetEnabled(working);
  f.N14->SetEnabled(working);
  f.N18->SetEnabled(working);
  f.N19->SetEnabled(working);
  for (int k = 1; k <= 4; ++k) f.ajstbtn[k]->SetEnabled(working);
  f.GroupBox6->SetEnabled(working);
  programs_->SetEditing(working);
  f.Button1->SetEnabled(working);
  f.Button2->SetEnabled(working);
  f.Panel7->SetCaption(working ? "< 作業場所ｸﾘｯｸ >" : "< 登録不可 >");
  f.Panel7->Font().SetColor(working ? ui::clWhite : ui::clRed);
  f.Panel2->SetCaption(working ? "作業中" : "休憩中");
  f.Panel2->SetColor(working ? ui::clWhite : ui::clRed);
  f.Panel2->Font().SetColor(working ? ui::clBlack : ui::clWhite);
  // In a trial the item is available whenever work is on; on a normal day it goes once the pet has
  // been used.
  f.N20->SetEnabled(working && (TrialStage != 0 || !day_->PetUsed()));
  // An integrated program a robot fired during the break may have moved the bar: the machine
  // takes the bar's speed once the break is over.
  if (working)
    if (Tal_sg* line = day_->Line()) {
      const int pos = f.ScrollBar1->Position();
      // For example, a bar moved from 8 to 12 during the break left both the machine and the label
      // at 8, because OnChange returned early. Here 8 differs from 12, so both are brought to 12.
      if (line->SetSpeed(false, 0) != pos) {
        f.sktlabel->SetCaption(std::to_string(pos));
        line->SetSpeed(true, static_cast<std::uint8_t>(pos));
      }
    }
  if (programMode_) {
    editor_->RefreshRobot();
    UpdateRobotChecks();
  }
}

void TFloorPanels::ShowCompanion(const std::string& caption) { floor_.Panel15->SetCaption(caption); }
int TFloorPanels::GameSpeed() const { return floor_.ScrollBar2->Position(); }
void TFloorPanels::SetGameSpeed(int position) { floor_.ScrollBar2->SetPosition(position); }
// Goes through the bar, so label and machine follow by way of OnChange; while editing is locked,
// just the bar moves.
void TFloorPanels::SetMachineSpeed(int pace) { floor_.ScrollBar1->SetPosition(pace); }
void TFloorPanels::ShowSkipBreak(bool enabled) { floor_.N12->SetEnabled(enabled); }

void TFloorPanels::CloseProgramWindows() {
  if (editor_->Visible()) editor_->Close();
  programs_->HideForm();
}

// Machine speed ------------------------------------------------------------------------------

void TFloorPanels::SetRatePreset(int k, std::int32_t value) {
  presets_.Set(k, value);
  floor_.ajstbtn[k]->SetCaption(panel_rules::RatePresetRow::Caption(value));
  // A filled preset gets the normal cursor. With value 0 the cursor is left as it was, and
  // ClearRatePresets brings back the special one for empty buttons. k must be 1 to 4.
  if (value != 0) floor_.ajstbtn[k]->SetCursor(ui::crDefault);
}

void TFloorPanels::ClearRatePresets() {
  for (int k = 1; k <= 4; ++k) {
    floor_.ajstbtn[k]->SetCaption("-");
    floor_.ajstbtn[k]->SetCursor(kProgramCursor);
  }
  presets_.Clear();
}

// Integrated programs ------------------------------------------------------------------------

void TFloorPanels::SetupMemorySwitch(bool create) {
  if (!create) {
    programs_->DropTable();
    return;
  }
  // A new table is created with or without provisional programs, as the setting says. An existing
  // table is reset to them just when none of its five programs is set, so one program the player
  // has made is enough to protect the table.
  const bool provisional = Settings.ProvisionalProgram != 0;
  if (!programs_->HasTable()) {
    programs_->CreateTable(provisional);
    for (int a = 1; a <= 5; ++a) floor_.memchbtn[a]->SetEnabled(false);
  } else if (provisional) {
    bool any = false;
    for (int a = 1; a <= 5; ++a) any = any || programs_->IsSet(a);
    if (!any)
      for (int a = 1; a <= 5; ++a) programs_->ResetProgram(a);
  }
  programs_->OpenForm();
  for (int a = 1; a <= 5; ++a) {
    const std::string text = base::sjis::DecodeField(Settings.ProgramButton[a - 1]);
    programs_->SetButtonCaption(a, text);
    floor_.memchbtn[a]->SetCaption(ProgramButtonCaption(a));
  }
  programs_->Refresh();
  // Done last, when the table has its final contents; a button can be used only if its program is
  // set.
  for (int a = 1; a <= 5; ++a) floor_.memchbtn[a]->SetEnabled(programs_->IsSet(a));
}

// Starts from a table without provisional programs, so the loaded block is not mixed with them.
// The buttons are switched off here, and SetupMemorySwitch(true) enables them again by what is
// set.
void TFloorPanels::LoadMemorySwitch(const TProgramBlock& block) {
  programs_->CreateTable(false);
  for (int a = 1; a <= 5; ++a) floor_.memchbtn[a]->SetEnabled(false);
  programs_->LoadFrom(block);
}

// Applies integrated program 1 to 5 to the robots and then brings the display into line. The
// selected robot is updated through the editor's tab, the others through their program block. The
// message panel is prepared while hidden; ShowSwitchMessage makes it visible until 800 ms have
// passed.
void TFloorPanels::SwitchMemory(int program, bool setSpeed) {
  const int applied = programs_->Apply(program, setSpeed);
  for (int i = 0; i < day_->RobotCount() && i <= 5; ++i) {
    TPatDt* r = Robot(i);
    if (!r) continue;
    floor_.rbchkbox[i]->SetChecked(r->StepIndex > 0);
    if (i == floor_.SelectedRobot) editor_->SelectMemoryTab(r->ActiveMemory);
    else programs_->UpdateBlock(i);
  }
  UpdateRobotChecks();
  DrawSelectedRobot(floor_.SelectedRobot);
  floor_.Panel4->SetVisible(false);
  floor_.Panel4->SetColor(panel_rules::SwitchMessageColour(applied));
  floor_.Panel4->SetCaption(panel_rules::SwitchMessageText(base::sjis::DecodeField(Settings.ProgramButton[program - 1])));
  SwitchMessageUntil = ui::TickCount() + kSwitchMessageMs;
}

void TFloorPanels::ShowSwitchMessage(std::uint32_t now) {
  // The difference is read as signed so that the end time may lie past the wrap of the tick
  // counter: with an end at 100 and now at 0xFFFFFF9C it is 200, and the message still shows.
  floor_.Panel4->SetVisible(static_cast<std::int32_t>(SwitchMessageUntil - now) > 0);
}

void TFloorPanels::RefreshRobotMemory(int robot) { programs_->UpdateBlock(robot); }

void TFloorPanels::SetMemoryCaption(int program, const std::string& text) {
  if (program < 1 || program > 5) return;
  floor_.memchbtn[program]->SetCaption(text);
  if (editor_->Exists()) editor_->SetEndActionLine(program + 4, EndActionLine(text));
}

// The program-mode bar ------------------------------------------------------------------------

void TFloorPanels::ShowAutoMode(int mode) {
  TPatDt* r = Selected();
  const bool chip = r && r->AiChip != 0;
  ui::Panel* panels[2] = {floor_.atpanel0, floor_.atpanel1};
  for (int m = 0; m < 2; ++m) {
    ui::Panel& p = *panels[m];
    p.SetEnabled(chip);
    if (m == mode) {
      p.SetBevelOuter(ui::PanelBevel::Lowered);
      p.SetBevelInner(ui::PanelBevel::None);
      p.SetColor(m == 0 ? ui::clYellow : ui::clBlue);
      p.Font().SetColor(m == 0 ? ui::clBlack : ui::clWhite);
    } else {
      p.SetBevelOuter(ui::PanelBevel::Raised);
      p.SetColor(ui::clBtnFace);
      p.Font().SetColor(m == 0 && !chip ? ui::clGray : ui::clBlack);
    }
  }
}

void TFloorPanels::ShowMemoryKind() {
  TPatDt* r = Selected();
  const int tab = editor_->TabIndex();
  // Tells the player whether the open tab is the memory the robot is using or another one being
  // edited. With no robot it counts as in use. Tabs count from 0 and are shown from 1, so tab 2
  // reads "3".
  const bool active = !r || tab == r->ActiveMemory;
  floor_.Label10->SetCaption(active ? "使用ﾒﾓﾘ" : "操作ﾒﾓﾘ");
  floor_.Panel26->Font().SetColor(active ? ui::clWhite : ui::clFuchsia);
  floor_.Panel26->SetCaption(std::to_string(tab + 1));
}

void TFloorPanels::ShowShownMemory() {
  TPatDt* r = Selected();
  if (!r) return;
  // The old entries are emptied before the new memory is laid out, as it may have fewer steps.
  // SyncStepPanels has to come after both, since it copies whatever entries it finds.
  steps_.HideAll();
  steps_.ShowMemory(*r, programMode_);
  SyncStepPanels();
  ShowAutoMode(r->Memories[steps_.ShownMemory].Mode);
  ShowMemoryKind();
  floor_.Label8->SetCaption(r->Name);
  floor_.CheckBox1->SetChecked(r->StepIndex > 0);
}

void TFloorPanels::SyncStepPanels() {
  for (int n = 1; n <= 8; ++n) {
    const StepEntry& e = steps_.StepEntries[n];
    ui::Panel& p = *floor_.mempnl[n];
    p.SetVisible(e.Place != 0);
    p.SetEnabled(steps_.Enabled);
    // Place 0 marks an unused entry: its panel is hidden and keeps its old position, Tag and
    // colours.
    if (e.Place == 0) continue;
    p.SetBounds(e.Left, e.Top, Tal_memp::kStepWidth, Tal_memp::kStepHeight);
    p.SetTag(e.Place);
    SetPanelColours(*floor_.mnmpnl[n], e.Colours);
    floor_.memchkbx[n]->SetChecked(e.Waited);
  }
  for (int n = 1; n <= 10; ++n) {
    const AiEntry& e = steps_.AiEntries[n];
    ui::Panel& p = *floor_.aimempnl[n];
    p.SetVisible(e.Place != 0);
    p.SetEnabled(steps_.Enabled);
    if (e.Place == 0) continue;
    p.SetBounds(e.Left, e.Top, Tal_memp::kStepWidth, Tal_memp::kStepHeight);
    // The click handler reads this Tag back to find the step, so it has to be the place and not
    // the panel's number.
    p.SetTag(e.Place);
    SetPanelColours(p, e.Colours);
  }
}

// Sheet data, order, pace -----------------------------------------------------------------------

void TFloorPanels::ShowCounters(int column) {
  const panel_rules::SheetCounters& c = counters_[column];
  floor_.tblabl[column]->SetTag(c.Bundles());
  floor_.tblabl[column]->SetCaption(std::to_string(c.Bundles()));
  floor_.tblabl[column]->Font().SetColor(panel_rules::SheetCounters::CounterColour(c.Bundles()));
  floor_.pslabl[column]->SetTag(c.Pallets());
  floor_.pslabl[column]->SetCaption(std::to_string(c.Pallets()));
  floor_.pslabl[column]->Font().SetColor(panel_rules::SheetCounters::CounterColour(c.Pallets()));
}

void TFloorPanels::ShowSheetData() {
  const Tsg_chu* order = day_->Order();
  for (int c = 1; c <= 8; ++c) {
    // k is the fold worked on by machine c, and 0 means that it has none, which hides its four
    // labels. Without an order k is 0 throughout, so order is not used below while null.
    const int k = order ? day_->FoldOnMachine(c) : 0;
    for (ui::Label* l : {floor_.atlabl[c], floor_.kslabl[c], floor_.tblabl[c], floor_.pslabl[c]}) l->SetVisible(k != 0);
    if (k == 0) continue;
    floor_.atlabl[c]->SetCaption(std::to_string(order->Thickness[static_cast<std::size_t>(k)]));
    floor_.kslabl[c]->SetCaption(panel_rules::CurlText(order->Curl[static_cast<std::size_t>(k)]));
    // Start sets the counters back to the order's full amounts, so calling this in the middle of a
    // day drops the progress shown.
    counters_[c].Start(panel_rules::BundlesToLoad(*order, k), order->PalletsToSet(k));
    ShowCounters(c);
  }
}

void TFloorPanels::ShowOrderInfo() {
  const Tsg_chu* order = day_->Order();
  const std::string lots = std::to_string(day_->LotsRemaining());
  floor_.Panel9->SetCaption(lots);
  // ShowLots later updates Panel9 alone, so Panel11 keeps the number from this call.
  floor_.Panel11->SetCaption(lots);
  if (!order) return;
  if (TrialStage != 0) {
    floor_.Label17->SetCaption("ステージ");
    floor_.Panel20->SetCaption(std::to_string(TrialStage));
  } else {
    floor_.Label17->SetCaption("工賃 ");
    floor_.Panel20->SetCaption(panel_rules::FeeText(order->Fee(), order->HolderPrize() != 0));
  }
  floor_.Panel16->SetCaption(order->Title);
  ShowTarget(*order, *floor_.Label14, *floor_.Panel19);
  ShowRate(*order, day_->ClockHour(), day_->ClockMinute(), *floor_.Panel18);
}

void TFloorPanels::ShowOperator() {
  const char* text = "いない";
  if (GameState.Operator == 1) text = TrialStage != 0 ? "いる" : "派遣員";
  else if (GameState.Operator == 2) text = "奥さん";
  floor_.Panel22->SetCaption(text);
}

void TFloorPanels::UpdatePaceMeter() {
  const Tsg_chu* order = day_->Order();
  const Tal_sg* line = day_->Line();
  // Without an order or a line the offset is 0, which puts the marker at its position for no lead
  // or delay.
  const std::int32_t d = order && line ? order->PaceOffset(line->BundlesStacked, line->BundlesDone, day_->TickTotal()) : 0;
  const int left = panel_rules::PaceMarkerLeft(d);
  // The label is moved just when its place changes, which spares a repaint on other calls.
  if (floor_.Label9->Left() != left) floor_.Label9->SetLeft(left);
}

void TFloorPanels::OpenMachineSettings() {
  day_->ShowMachineSettings();
  // The line is rebuilt after the settings and before the labels, which depend on the folds now on
  // the machines. It is fetched again afterwards because the rebuild may replace it, and it is
  // then given the speed shown on the bar.
  day_->RebuildLine();
  ShowSheetData();
  if (Tal_sg* line = day_->Line()) line->SetSpeed(true, static_cast<std::uint8_t>(floor_.ScrollBar1->Position()));
}

// Clearing memories, tool windows ----------------------------------------------------------------

void TFloorPanels::ClearMemories(bool all) {
  // The day is paused before the question, so it does not run on behind the dialog. Answering no
  // leaves the pause in place.
  day_->RequestPause();
  if (ui::MessageDlg(all ? kAskClearAll : kAskClearActive, ui::MsgType::Confirmation, ui::MsgButtons::YesNo) != ui::mrYes)
    return;
  for (int i = 0; i < day_->RobotCount() && i <= 5; ++i) {
    TPatDt* r = Robot(i);
    if (!r) continue;
    r->ClearProgram(all ? program_rules::kAllMemories : r->ActiveMemory);
    // A cleared robot has nothing to start, so its box is disabled until UpdateRobotChecks finds a
    // program again.
    floor_.rbchkbox[i]->SetEnabled(false);
    floor_.rbchkbox[i]->SetChecked(r->StepIndex > 0);
    programs_->UpdateBlock(i);
  }
  editor_->ResetAfterClear(true);
}

// Mode 0 stores the positions of the two tool windows in Settings, and any other mode moves the
// windows to the stored ones. The editor is skipped if it does not exist, which leaves its stored
// place untouched.
void TFloorPanels::SaveToolWindows(int mode) {
  TWindowPlace& editorPlace = Settings.Windows[7];
  TWindowPlace& programsPlace = Settings.Windows[9];
  if (mode == 0) {
    if (editor_->Exists()) editor_->WindowPlace(editorPlace.Left, editorPlace.Top);
    programs_->WindowPlace(programsPlace.Left, programsPlace.Top);
  } else {
    if (editor_->Exists()) editor_->MoveWindow(editorPlace.Left, editorPlace.Top);
    programs_->MoveWindow(programsPlace.Left, programsPlace.Top);
  }
}
