/*
 * Builds the tool window that sets, for each of five programs, the memory of every robot and a
 * machine speed, and ties it to the floor. A grid click steps a value in the table (Tmem_ch); the
 * form then writes the cell's text back and enables or disables the program's button here and on
 * the floor. Program buttons and memory panels pass their clicks on to the floor's own controls,
 * so the switching is done there. TIntegratedPrograms owns table and form, and answers for both
 * while no form exists. The table is attached after the form is made, so handlers check for it
 * first.
 */
#include "factory/forms/IntegratedProgramForm.h"

#include <algorithm>

#include "core/DataLayer.h"
#include "factory/FloorRobot.h"
#include "factory/forms/Floor.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/FormLayout.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Menus.h"
#include "ui/Panel.h"
#include "ui/ScrollBar.h"
#include "ui/StdControls.h"
#include "ui/StringGrid.h"
#include "ui/platform/Dialogs.h"

namespace {

namespace pr = program_rules;
using integrated_form::kParkColumn;
using integrated_form::kRowHeight;

constexpr int kRow = kRowHeight;
constexpr int kPitch = integrated_form::kRowPitch;
constexpr int kGridTop = 41;
// Six rows and the grid's frame.
constexpr int kGridHeight = 6 * kPitch + 3;
constexpr int kListHeight = kGridHeight + 2;
// The constructor picks the controls that move by this height: whatever stands directly on the
// form at or below it shifts when the number of robot rows changes.
constexpr int kLowTop = kGridTop + kGridHeight + 4;
constexpr int kClientWidth = 358;
constexpr int kClientHeight = 230;

constexpr char kHint[] = "グリッド内 クリック            ･･･ 入力";
constexpr char kAskCaptions[] = "ボタン文字をデフォルトに戻しますか？";
constexpr char kAskCandidates[] = "文字候補をデフォルトに戻しますか？";

// The number after the caption is the tag, and handlers rely on it. Grids carry 1 and 2, programs
// 1 to 5, and memory panels 10 * robot + memory counted from 0, so mempnl34 has tag 23: robot 2,
// memory 3. Names matter as much, since the constructor finds the families by stem and number.
constexpr ui::ControlSpec kControls[] = {
    {ui::Bind<&Tmemchng::Label2>, "Label2", "", {6, 26, -1, -1}, "ロボット一覧", 0},
    {ui::Bind<&Tmemchng::ListBox1>, "ListBox1", "", {14, kGridTop, 90, kListHeight}, nullptr, 0},
    {ui::Make<ui::Panel>, "colpnl1", "", {6, kGridTop + 1 + kPitch * 0, 7, kRow}, "", 0, {.bevelOuter = ui::PanelBevel::None, .panelBorder = ui::PanelBorder::Single}},
    {ui::Make<ui::Panel>, "colpnl2", "", {6, kGridTop + 1 + kPitch * 1, 7, kRow}, "", 0, {.bevelOuter = ui::PanelBevel::None, .panelBorder = ui::PanelBorder::Single}},
    {ui::Make<ui::Panel>, "colpnl3", "", {6, kGridTop + 1 + kPitch * 2, 7, kRow}, "", 0, {.bevelOuter = ui::PanelBevel::None, .panelBorder = ui::PanelBorder::Single}},
    {ui::Make<ui::Panel>, "colpnl4", "", {6, kGridTop + 1 + kPitch * 3, 7, kRow}, "", 0, {.bevelOuter = ui::PanelBevel::None, .panelBorder = ui::PanelBorder::Single}},
    {ui::Make<ui::Panel>, "colpnl5", "", {6, kGridTop + 1 + kPitch * 4, 7, kRow}, "", 0, {.bevelOuter = ui::PanelBevel::None, .panelBorder = ui::PanelBorder::Single}},
    {ui::Make<ui::Panel>, "colpnl6", "", {6, kGridTop + 1 + kPitch * 5, 7, kRow}, "", 0, {.bevelOuter = ui::PanelBevel::None, .panelBorder = ui::PanelBorder::Single}},
    {ui::Bind<&Tmemchng::Panel2>, "Panel2", "", {108, 0, 138, 40}, "", 0, {.bevelOuter = ui::PanelBevel::None}},
    {ui::Make<ui::Panel>, "cbpanel1", "Panel2", {1, 2, 26, 13}, "△", 1, {.fontColor = ui::clTeal, .fontHeight = 10, .bevelOuter = ui::PanelBevel::None}},
    {ui::Make<ui::Panel>, "cbpanel2", "Panel2", {28, 2, 26, 13}, "△", 2, {.fontColor = ui::clTeal, .fontHeight = 10, .bevelOuter = ui::PanelBevel::None}},
    {ui::Make<ui::Panel>, "cbpanel3", "Panel2", {55, 2, 26, 13}, "△", 3, {.fontColor = ui::clTeal, .fontHeight = 10, .bevelOuter = ui::PanelBevel::None}},
    {ui::Make<ui::Panel>, "cbpanel4", "Panel2", {82, 2, 26, 13}, "△", 4, {.fontColor = ui::clTeal, .fontHeight = 10, .bevelOuter = ui::PanelBevel::None}},
    {ui::Make<ui::Panel>, "cbpanel5", "Panel2", {109, 2, 26, 13}, "△", 5, {.fontColor = ui::clTeal, .fontHeight = 10, .bevelOuter = ui::PanelBevel::None}},
    {ui::Make<ui::Button>, "memcbtn1", "Panel2", {1, 15, 26, 24}, "", 1, {.bold = true, .disabled = true}},
    {ui::Make<ui::Button>, "memcbtn2", "Panel2", {28, 15, 26, 24}, "", 2, {.bold = true, .disabled = true}},
    {ui::Make<ui::Button>, "memcbtn3", "Panel2", {55, 15, 26, 24}, "", 3, {.bold = true, .disabled = true}},
    {ui::Make<ui::Button>, "memcbtn4", "Panel2", {82, 15, 26, 24}, "", 4, {.bold = true, .disabled = true}},
    {ui::Make<ui::Button>, "memcbtn5", "Panel2", {109, 15, 26, 24}, "", 5, {.bold = true, .disabled = true}},
    {ui::Bind<&Tmemchng::StringGrid1>, "StringGrid1", "", {108, kGridTop, 137, kGridHeight}, nullptr, 1},
    {ui::Bind<&Tmemchng::Label3>, "Label3", "", {248, 26, -1, -1}, "現在使用    メモリ", 0},
    {ui::Make<ui::Panel>, "membkpnl1", "", {250, kGridTop + 1 + kPitch * 0, 74, kRow}, "", 0, {.bevelOuter = ui::PanelBevel::None}},
    {ui::Make<ui::Panel>, "mempnl11", "membkpnl1", {1, 0, 13, 12}, "1", 0, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl12", "membkpnl1", {15, 0, 13, 12}, "2", 1, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl13", "membkpnl1", {29, 0, 13, 12}, "3", 2, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl14", "membkpnl1", {43, 0, 13, 12}, "4", 3, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl15", "membkpnl1", {57, 0, 13, 12}, "5", 4, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Label>, "membklab1", "membkpnl1", {1, 12, 13, 4}, "", 0, {.color = ui::clRed}},
    {ui::Make<ui::Panel>, "membkpnl2", "", {250, kGridTop + 1 + kPitch * 1, 74, kRow}, "", 0, {.bevelOuter = ui::PanelBevel::None}},
    {ui::Make<ui::Panel>, "mempnl21", "membkpnl2", {1, 0, 13, 12}, "1", 10, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl22", "membkpnl2", {15, 0, 13, 12}, "2", 11, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl23", "membkpnl2", {29, 0, 13, 12}, "3", 12, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl24", "membkpnl2", {43, 0, 13, 12}, "4", 13, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl25", "membkpnl2", {57, 0, 13, 12}, "5", 14, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Label>, "membklab2", "membkpnl2", {1, 12, 13, 4}, "", 0, {.color = ui::clRed}},
    {ui::Make<ui::Panel>, "membkpnl3", "", {250, kGridTop + 1 + kPitch * 2, 74, kRow}, "", 0, {.bevelOuter = ui::PanelBevel::None}},
    {ui::Make<ui::Panel>, "mempnl31", "membkpnl3", {1, 0, 13, 12}, "1", 20, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl32", "membkpnl3", {15, 0, 13, 12}, "2", 21, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl33", "membkpnl3", {29, 0, 13, 12}, "3", 22, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl34", "membkpnl3", {43, 0, 13, 12}, "4", 23, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl35", "membkpnl3", {57, 0, 13, 12}, "5", 24, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Label>, "membklab3", "membkpnl3", {1, 12, 13, 4}, "", 0, {.color = ui::clRed}},
    {ui::Make<ui::Panel>, "membkpnl4", "", {250, kGridTop + 1 + kPitch * 3, 74, kRow}, "", 0, {.bevelOuter = ui::PanelBevel::None}},
    {ui::Make<ui::Panel>, "mempnl41", "membkpnl4", {1, 0, 13, 12}, "1", 30, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl42", "membkpnl4", {15, 0, 13, 12}, "2", 31, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl43", "membkpnl4", {29, 0, 13, 12}, "3", 32, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl44", "membkpnl4", {43, 0, 13, 12}, "4", 33, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl45", "membkpnl4", {57, 0, 13, 12}, "5", 34, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Label>, "membklab4", "membkpnl4", {1, 12, 13, 4}, "", 0, {.color = ui::clRed}},
    {ui::Make<ui::Panel>, "membkpnl5", "", {250, kGridTop + 1 + kPitch * 4, 74, kRow}, "", 0, {.bevelOuter = ui::PanelBevel::None}},
    {ui::Make<ui::Panel>, "mempnl51", "membkpnl5", {1, 0, 13, 12}, "1", 40, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl52", "membkpnl5", {15, 0, 13, 12}, "2", 41, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl53", "membkpnl5", {29, 0, 13, 12}, "3", 42, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl54", "membkpnl5", {43, 0, 13, 12}, "4", 43, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl55", "membkpnl5", {57, 0, 13, 12}, "5", 44, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Label>, "membklab5", "membkpnl5", {1, 12, 13, 4}, "", 0, {.color = ui::clRed}},
    {ui::Make<ui::Panel>, "membkpnl6", "", {250, kGridTop + 1 + kPitch * 5, 74, kRow}, "", 0, {.bevelOuter = ui::PanelBevel::None}},
    {ui::Make<ui::Panel>, "mempnl61", "membkpnl6", {1, 0, 13, 12}, "1", 50, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl62", "membkpnl6", {15, 0, 13, 12}, "2", 51, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl63", "membkpnl6", {29, 0, 13, 12}, "3", 52, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl64", "membkpnl6", {43, 0, 13, 12}, "4", 53, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Panel>, "mempnl65", "membkpnl6", {57, 0, 13, 12}, "5", 54, {.fontHeight = 10, .bold = true}},
    {ui::Make<ui::Label>, "membklab6", "membkpnl6", {1, 12, 13, 4}, "", 0, {.color = ui::clRed}},
    {ui::Bind<&Tmemchng::Label4>, "Label4", "", {6, kLowTop + 3, -1, -1}, "製本機 回転速度", 0},
    {ui::Bind<&Tmemchng::StringGrid2>, "StringGrid2", "", {108, kLowTop, 137, kRow + 3}, nullptr, 2},
    {ui::Bind<&Tmemchng::Label1>, "Label1", "", {252, kLowTop + 3, -1, -1}, "<  >", 0, {.fontColor = ui::clNavy, .bold = true}},
    {ui::Bind<&Tmemchng::ComboBox1>, "ComboBox1", "", {6, kLowTop + 29, 46, 20}, nullptr, 0},
    {ui::Bind<&Tmemchng::Button2>, "Button2", "", {56, kLowTop + 28, 88, 23}, "ﾎﾞﾀﾝ文字変更", 0},
    {ui::Bind<&Tmemchng::Button3>, "Button3", "", {148, kLowTop + 28, 62, 23}, "暫定入力", 0},
    {ui::Bind<&Tmemchng::Button4>, "Button4", "", {214, kLowTop + 28, 40, 23}, "ｸﾘｱ", 0},
    {ui::Bind<&Tmemchng::Panel10>, "Panel10", "", {258, kLowTop + 28, 50, 23}, "ｵﾌﾟｼｮﾝ", 0},
    {ui::Bind<&Tmemchng::Button1>, "Button1", "", {312, kLowTop + 28, 42, 23}, "閉じる", 0},
    {ui::Bind<&Tmemchng::Label5>, "Label5", "", {6, kLowTop + 58, -1, -1}, "グリッド内 クリック            ･･･ 入力", 0, {.fontColor = ui::clGray}},
    {ui::Bind<&Tmemchng::RadioButton1>, "RadioButton1", "", {0, kClientHeight - 1, 1, 1}, "", 0},
};

constexpr ui::FormSpec kLayout{.className = "Tmemchng",
                               .name = "memchng",
                               .caption = "統合プログラム",
                               .border = ui::BorderStyle::ToolWindow,
                               .style = ui::FormStyle::StayOnTop,
                               .clientWidth = kClientWidth,
                               .clientHeight = kClientHeight,
                               .controls = kControls};
const ui::FormRegistration kRegistered(kLayout);

// A component of another type ends up as nullptr here without a message, and the form later uses
// the entries unchecked. Stems, numbers and types must therefore stay in step with kControls.
template <class T, int First, int Last>
void FindFamily(ui::Form& form, Ranged<T*, First, Last>& family, const std::string& stem) {
  for (int i = First; i <= Last; ++i) family[i] = dynamic_cast<T*>(form.FindComponent(stem + std::to_string(i)));
}


// Both grids get the same six columns: five for the programs and one where the cell cursor rests
// between clicks, so no program cell stays marked. Five columns of 26 pixels and their lines fill
// the 137 pixels of the grid, which leaves the sixth out of sight.
void SetupGrid(ui::StringGrid& grid, int rows) {
  grid.SetColCount(6);
  grid.SetFixedCols(0);
  grid.SetFixedRows(0);
  grid.SetRowCount(rows);
  grid.SetDefaultColWidth(26);
  grid.SetColWidths(kParkColumn, 26);
  grid.SetDefaultRowHeight(kRowHeight);
  grid.SetScrollBars(ui::ScrollStyle::None);
  grid.SetOptions(ui::goVertLine | ui::goHorzLine);
  grid.SetHint(kHint);
  grid.SetShowHint(true);
  grid.SetLeftCol(0);
  grid.SetTopRow(0);
  grid.SetCol(kParkColumn);
  grid.SetRow(0);
}

}  // namespace

// The order counts: BuildForm makes the controls, the families are then looked up by name, and
// Wire comes last because it uses those families and walks over all components.
Tmemchng::Tmemchng(Tkorvat& floor, TFloorPanels& panels) : ui::Form(&floor), floor_(floor), panels_(panels) {
  ui::BuildForm(*this, kLayout);
  FindFamily(*this, colpnl, "colpnl");
  FindFamily(*this, cbpanel, "cbpanel");
  FindFamily(*this, memcbtn, "memcbtn");
  FindFamily(*this, membkpnl, "membkpnl");
  FindFamily(*this, membklab, "membklab");
  // The family is one row counted from 1, while the names count robot and memory separately. Robot
  // 2, memory 3 gives 5 * 2 + 3 + 1 = 14, and that entry holds mempnl34.
  for (int r = 0; r < pr::kProgramRobots; ++r)
    for (int m = 0; m < pr::kMemories; ++m)
      mempnl[5 * r + m + 1] = dynamic_cast<ui::Panel*>(FindComponent("mempnl" + std::to_string(r + 1) + std::to_string(m + 1)));
  ListBox1->SetStyle(ui::ListBoxStyle::OwnerDrawFixed);
  // The list takes the grid's row pitch, so each robot's name stands level with its row of cells.
  ListBox1->SetItemHeight(kPitch);
  SetupGrid(*StringGrid1, pr::kProgramRobots);
  SetupGrid(*StringGrid2, 1);
  // These labels have no text and show only as a red bar under a memory panel. A transparent label
  // would not paint its background, and the bar would vanish.
  for (int r = 1; r <= 6; ++r) membklab[r]->SetTransparent(false);
  ComboBox1->SetStyle(ui::ComboBoxStyle::DropDown);
  // Two characters: the caption keeps what fits in two bytes.
  ComboBox1->SetMaxLength(4);
  for (int c = 0; c < 12; ++c) ComboBox1->Items().Add(CaptionCandidate(c));
  ComboBox1->SetItemIndex(0);
  // The option panel's menu.
  PopupMenu1 = new ui::PopupMenu(this);
  PopupMenu1->SetName("PopupMenu1");
  const std::pair<ui::MenuItem**, const char*> items[] = {{&N1, "ﾎﾞﾀﾝ文字をデフォルトに戻す"},
                                                          {&N2, "文字候補をデフォルトに戻す"}};
  int n = 1;
  for (const auto& [item, caption] : items) {
    *item = new ui::MenuItem(this);
    (*item)->SetName("N" + std::to_string(n++));
    (*item)->SetCaption(caption);
    PopupMenu1->Items().Add(*item);
  }
  Panel10->SetPopupMenu(PopupMenu1);
  // Refresh works from this full height and from the tops noted below, not from the current
  // places, so calling it again does not move things further.
  designedHeight_ = ClientHeight();
  // The controls below the grid move up with the rows the form loses.
  for (ui::Component* c : Components())
    if (auto* control = dynamic_cast<ui::Control*>(c); control && control->Parent() == this && control->Top() >= kLowTop)
      lower_.emplace_back(control, control->Top());
  Wire();
}

Tmemchng::~Tmemchng() = default;

// Counting stops at the first index without a robot, so a result of n means that robots 0 to n - 1
// exist. It never exceeds kProgramRobots.
int Tmemchng::Robots() const {
  int n = 0;
  while (n < pr::kProgramRobots && panels_.Robot(n)) ++n;
  return n;
}

// The one-pixel radio button takes the focus so that the button just clicked does not keep it. A
// hidden form is skipped, since its controls cannot take the focus.
void Tmemchng::Sink() {
  if (RadioButton1 && Visible()) RadioButton1->SetFocus();
}

void Tmemchng::Wire() {
  using ui::MouseButton;
  // Opening the window asks a running day to pause. A day in another state is left as it is, and
  // closing the window does not start it again.
  OnShow = [this](ui::Component*) {
    ShowSpeedReading();
    FloorDayLink& day = panels_.Day();
    if (day.LoopState() == 0) day.RequestPause();
  };
  for (ui::StringGrid* g : {StringGrid1, StringGrid2}) {
    g->OnMouseDown = [this, g](ui::Component*, MouseButton b, ui::ShiftState, int x, int y) { GridMouseDown(*g, b, x, y); };
    // Letting go of the mouse sends the cell cursor back to the resting column, which clears the
    // mark from the clicked cell.
    g->OnMouseUp = [g](ui::Component*, MouseButton, ui::ShiftState, int, int) {
      g->SetCol(kParkColumn);
      g->SetRow(0);
    };
    // Grids refuse the drop, so a drag that ends on one leaves the cell with the value the mouse
    // press gave it.
    g->OnDragOver = [](ui::Component*, ui::Component*, int, int, bool& accept) { accept = false; };
  }
  // Dropped anywhere on the form but on a grid, the dragged cell is cleared.
  auto accept = [](ui::Component*, ui::Component*, int, int, bool& ok) { ok = true; };
  auto drop = [this](ui::Component*, ui::Component*, int, int) { ClearDraggedCell(); };
  OnDragOver = accept;
  OnDragDrop = drop;
  // A drop goes to the control under the mouse, not to the form behind it, so every control needs
  // the handlers as well. Controls added after this loop would refuse the drop.
  for (ui::Component* c : Components())
    if (auto* control = dynamic_cast<ui::Control*>(c); control && control != StringGrid1 && control != StringGrid2) {
      control->OnDragOver = accept;
      control->OnDragDrop = drop;
    }

  // The list is not part of the edit lock, so a robot can still be selected while the grids are
  // locked.
  ListBox1->OnClick = [this](ui::Component*) {
    const int line = ListBox1->ItemIndex();
    if (line >= 0 && line < Robots()) floor_.SelectRobot(line);
  };
  for (int r = 0; r < pr::kProgramRobots; ++r)
    for (int m = 0; m < pr::kMemories; ++m)
      MemoryPanel(r, m)->OnMouseDown = [this](ui::Component* sender, MouseButton b, ui::ShiftState, int, int) {
        if (b != MouseButton::Left || locked_) return;
        // The tag is split back into its two numbers: 41 gives robot 4 and memory 1, both from 0.
        const int tag = static_cast<ui::Panel*>(sender)->Tag();
        const int robot = tag / 10;
        const int memory = tag % 10;
        if (robot >= Robots() || memory >= pr::kMemories) return;
        // The call to the floor's memory panel names no robot, so the robot has to be selected
        // first. The block is redrawn afterwards, when the floor has dealt with the click.
        floor_.SelectRobot(robot);
        ui::Panel* floorPanel = floor_.submempnl[memory];
        if (floorPanel->OnMouseDown) floorPanel->OnMouseDown(floorPanel, MouseButton::Left, 0, 0, 0);
        UpdateBlock(robot);
      };
  for (int a = 1; a <= pr::kPrograms; ++a) {
    memcbtn[a]->OnClick = [this, a](ui::Component*) {
      ui::Button* b = floor_.memchbtn[a];
      if (!locked_ && b->OnClick) b->OnClick(b);
    };
    memcbtn[a]->OnMouseDown = [this, a](ui::Component*, MouseButton button, ui::ShiftState shift, int x, int y) {
      ui::Button* b = floor_.memchbtn[a];
      // Only the right button is passed on here. A left press reaches the floor through OnClick,
      // and sending it twice would run two handlers for one click.
      if (!locked_ && button == MouseButton::Right && b->OnMouseDown) b->OnMouseDown(b, button, shift, x, y);
    };
    // The focus moves to the close button, so the program button does not hold it after the click.
    memcbtn[a]->OnMouseUp = [this](ui::Component*, MouseButton, ui::ShiftState, int, int) { Button1->SetFocus(); };
    cbpanel[a]->OnMouseDown = [this, a](ui::Component*, MouseButton, ui::ShiftState, int, int) { SelectProgram(a); };
  }

  // Fills the marked program from the table's reset and moves the mark on, so repeated clicks go
  // through the programs in turn. The update is forced because the button may already be enabled
  // while its cells are out of date.
  Button3->OnClick = [this](ui::Component*) {
    Tmem_ch* t = Table();
    if (locked_ || !t) return;
    t->ResetProgram(selected_);
    ShowProgram(selected_);
    UpdateProgramButton(selected_, true);
    NextProgram();
    panels_.Day().DropNoTouch(false);
    Sink();
  };
  // The forced update blanks the column when the table reports the program as no longer set, even
  // if its button was already disabled.
  Button4->OnClick = [this](ui::Component*) {
    Tmem_ch* t = Table();
    if (locked_ || !t) return;
    t->ClearProgram(selected_);
    UpdateProgramButton(selected_, true);
    NextProgram();
    panels_.Day().DropNoTouch(false);
    Sink();
  };
  Button2->OnClick = [this](ui::Component*) { ChangeCaption(); };
  Button1->OnClick = [this](ui::Component*) { Close(); };
  // A left click opens the same menu just below the panel; the right click is left to the popup
  // menu set on it.
  Panel10->OnMouseDown = [this](ui::Component*, MouseButton b, ui::ShiftState, int, int) {
    if (b != MouseButton::Left) return;
    const ui::Point p = Panel10->ClientToScreen({0, Panel10->Height()});
    PopupMenu1->Popup(p.x, p.y);
  };
  N1->OnClick = [this](ui::Component*) { RestoreCaptions(); };
  N2->OnClick = [this](ui::Component*) { RestoreCandidates(); };
  // The chosen entry is remembered because typing over the text can lose the list's own index, and
  // EditCandidate must still know which entry to replace. An index of -1 becomes 0.
  ComboBox1->OnSelect = [this](ui::Component*) { candidate_ = std::max(0, ComboBox1->ItemIndex()); };
  ComboBox1->OnKeyDown = [this](ui::Component*, std::uint16_t& key, ui::ShiftState, bool) {
    if (key == ui::VK_RETURN) EditCandidate();
  };
}

// The left button steps a cell up and any other button steps it down. Clicks outside the cells, in
// the resting column or on a row without a robot change nothing. A left click on column 2, row 1
// of the first grid steps robot 1 in program 3 up, with robots counted from 0 and programs from 1.
void Tmemchng::GridMouseDown(ui::StringGrid& grid, ui::MouseButton button, int x, int y) {
  Tmem_ch* t = Table();
  if (locked_ || !t) return;
  int col = -1, row = -1;
  grid.MouseToCell(x, y, col, row);
  if (col < 0 || col >= pr::kPrograms || row < 0) return;
  const bool programs = grid.Tag() == 1;
  if (programs && row >= Robots()) return;
  // The cell is noted for a possible drag, because the drop handlers do not learn where the drag
  // began.
  clickCol_ = col;
  clickRow_ = row;
  clickGrid_ = grid.Tag();
  const int a = col + 1;
  const bool up = button == ui::MouseButton::Left;
  if (programs) {
    t->StepMemory(a, row, false, up);
    grid.SetCells(col, row, t->ProgramCellText(a, row));
  } else {
    t->StepSpeed(a, up, false);
    grid.SetCells(col, 0, t->SpeedCellText(a));
  }
  // Without force, the buttons and the whole column change only when the program's first value
  // appears or its last one goes. The single cell has already been written above.
  UpdateProgramButton(a, false);
  // With false the drag waits until the mouse has moved a little, so a plain click remains a
  // click.
  if (up) grid.BeginDrag(false);
  SelectProgram(a);
  panels_.Day().DropNoTouch(false);
}

// Clears the cell noted by GridMouseDown, whichever control received the drop. The press that
// began the drag has already stepped the cell, and clearing overrides that step.
void Tmemchng::ClearDraggedCell() {
  Tmem_ch* t = Table();
  if (!t || clickCol_ < 0 || clickCol_ >= pr::kPrograms) return;
  const int a = clickCol_ + 1;
  if (clickGrid_ == 1) t->StepMemory(a, clickRow_, true, false);
  else if (clickGrid_ == 2) t->StepSpeed(a, false, true);
  else return;
  // The column is drawn first for a program that still has values. If the cleared cell was its
  // last one, the update below blanks the column and turns the buttons off.
  ShowProgram(a);
  UpdateProgramButton(a, false);
}

// Only moves the mark that the caption, reset and clear buttons work on; it does not run the
// program. A number outside the programs leaves the mark where it was.
void Tmemchng::SelectProgram(int program) {
  if (program < 1 || program > pr::kPrograms) return;
  selected_ = program;
  for (int a = 1; a <= pr::kPrograms; ++a) {
    cbpanel[a]->SetCaption(a == program ? "▲" : "△");
    cbpanel[a]->Font().SetColor(a == program ? ui::clYellow : ui::clTeal);
    cbpanel[a]->SetColor(a == program ? ui::clNavy : ui::clBtnFace);
  }
}

// After the last program the mark returns to the first: 4 % 5 + 1 = 5, then 5 % 5 + 1 = 1.
void Tmemchng::NextProgram() { SelectProgram(selected_ % pr::kPrograms + 1); }

// The column of a program is one less than its number. Only rows with a robot are written.
void Tmemchng::ShowProgram(int program) {
  Tmem_ch* t = Table();
  if (!t || program < 1 || program > pr::kPrograms) return;
  const int col = program - 1;
  for (int r = 0; r < Robots(); ++r) StringGrid1->SetCells(col, r, t->ProgramCellText(program, r));
  StringGrid2->SetCells(col, 0, t->SpeedCellText(program));
}

// The enabled state of this form's button serves as the memory of whether the program was set, so
// the cells are redrawn only when that changes or when forced. Code that disables the button for
// another reason would upset this. A missing table counts as a program that is not set.
void Tmemchng::UpdateProgramButton(int program, bool force) {
  Tmem_ch* t = Table();
  if (program < 1 || program > pr::kPrograms) return;
  ui::Button& own = *memcbtn[program];
  ui::Button& onFloor = *floor_.memchbtn[program];
  if (t && t->IsSet(program)) {
    if (!own.Enabled() || force) {
      own.SetEnabled(true);
      ShowProgram(program);
    }
    // The floor's button also follows the speed bar: while the bar is disabled, the button stays
    // disabled for a program that is set. It is brought up to date on each call, not only on a
    // change.
    onFloor.SetEnabled(floor_.ScrollBar1->Enabled());
  } else if (own.Enabled() || force) {
    own.SetEnabled(false);
    onFloor.SetEnabled(false);
    const int col = program - 1;
    // All six rows are blanked, including those without a robot, so no old text returns when more
    // robots are at work.
    for (int r = 0; r < pr::kProgramRobots; ++r) StringGrid1->SetCells(col, r, "");
    StringGrid2->SetCells(col, 0, "");
  }
}

// Fits the window to the number of robots and redraws everything. With four robots, shift is two
// row pitches: the lower controls rise by that much and the form becomes as much shorter.
void Tmemchng::Refresh() {
  const int robots = Robots();
  const int shift = (pr::kProgramRobots - robots) * kPitch;
  // The cursor goes to the first row before the grid shrinks, so it cannot stand on a row that is
  // removed. At least one row is kept, even with no robots.
  StringGrid1->SetRow(0);
  StringGrid1->SetRowCount(std::max(1, robots));
  StringGrid1->SetHeight(std::max(1, robots) * kPitch + 3);
  ListBox1->SetHeight(std::max(1, robots) * kPitch + 5);
  for (const auto& [control, top] : lower_) control->SetTop(top - shift);
  SetClientHeight(designedHeight_ - shift);
  ListBox1->Clear();
  for (int r = 0; r < pr::kProgramRobots; ++r) {
    TPatDt* robot = panels_.Robot(r);
    const bool present = robot && r < robots;
    colpnl[r + 1]->SetVisible(present);
    membkpnl[r + 1]->SetVisible(present);
    if (!present) continue;
    ListBox1->Items().Add(" " + robot->Name);
    colpnl[r + 1]->SetColor(robot->ColourValue);
  }
  for (int a = 1; a <= pr::kPrograms; ++a) {
    ShowProgram(a);
    // Forced, because the buttons' state says nothing about whether the cells fit the present
    // table and robots.
    UpdateProgramButton(a, true);
  }
  for (int r = 0; r < robots; ++r) UpdateBlock(r);
  SelectProgram(1);
  ShowSpeedReading();
  // Clearing the list above dropped its selection, so the floor's selected robot is marked again
  // once the names are back.
  SyncRobot();
}

// A copy of the floor's caption at this moment. It does not follow the floor by itself, so it is
// taken again on showing and on Refresh.
void Tmemchng::ShowSpeedReading() { Label1->SetCaption("< " + floor_.Panel18->Caption() + " >"); }

// Redraws one robot's five memory panels: the active one loses its raised edge and the red bar
// moves under it. An index out of range or without a robot is ignored.
void Tmemchng::UpdateBlock(int robot) {
  if (robot < 0 || robot >= pr::kProgramRobots) return;
  TPatDt* r = panels_.Robot(robot);
  if (!r) return;
  for (int m = 0; m < pr::kMemories; ++m) {
    ui::Panel& p = *MemoryPanel(robot, m);
    const bool active = m == r->ActiveMemory;
    p.SetBevelOuter(active ? ui::PanelBevel::None : ui::PanelBevel::Raised);
    p.SetColor(r->MemoryColour(1, false, static_cast<std::uint8_t>(m), r->ActiveMemory));
    p.Font().SetColor(r->MemoryColour(0, false, static_cast<std::uint8_t>(m), r->ActiveMemory));
  }
  // With the 14-pixel spacing of kControls, active memory 3 gives 1 + 14 * 3 = 43, the left edge
  // of the panel marked 4.
  membklab[robot + 1]->SetLeft(1 + integrated_form::kMemoryPanelPitch * r->ActiveMemory);
}

// A selection with no line in the list becomes -1, which leaves no line marked.
void Tmemchng::SyncRobot() {
  const int n = floor_.SelectedRobot;
  ListBox1->SetItemIndex(n >= 0 && n < ListBox1->Count() ? n : -1);
}

// The caption is read back after storing, because it may be kept shorter than it was given. The
// button here and the one on the floor then show the same stored text.
void Tmemchng::SetButtonCaption(int program, const std::string& text) {
  if (program < 1 || program > pr::kPrograms) return;
  StoreProgramButtonCaption(program, text);
  const std::string kept = ProgramButtonCaption(program);
  memcbtn[program]->SetCaption(kept);
  panels_.SetMemoryCaption(program, kept);
}

// Takes the text in the box, whether picked or typed, for the marked program and asks before
// changing it. An empty box does nothing.
void Tmemchng::ChangeCaption() {
  const std::string text = ComboBox1->Caption();
  if (text.empty()) return;
  const std::string question = "ブロック NO. " + std::to_string(selected_) + " のボタン文字を\n「 " +
                               ProgramButtonCaption(selected_) + " 」 から 「 " + text + " 」 に変更しますか？";
  if (ui::MessageDlgPos(question, ui::MsgType::Confirmation, ui::MsgButtons::YesNo, 0, Left(),
                        Top() + integrated_form::kCaptionAskTop) == ui::mrYes)
    SetButtonCaption(selected_, text);
}

void Tmemchng::RestoreCaptions() {
  if (ui::MessageDlgPos(kAskCaptions, ui::MsgType::Confirmation, ui::MsgButtons::YesNo, 0, Left(),
                        Top() + integrated_form::kDefaultsAskTop) != ui::mrYes)
    return;
  for (int a = 1; a <= pr::kPrograms; ++a) SetButtonCaption(a, kDefaultCaptions[a - 1]);
}

// Restores the twelve proposals in the box only; the captions already on the program buttons stay.
void Tmemchng::RestoreCandidates() {
  if (ui::MessageDlgPos(kAskCandidates, ui::MsgType::Confirmation, ui::MsgButtons::YesNo, 0, Left(),
                        Top() + integrated_form::kDefaultsAskTop) != ui::mrYes)
    return;
  ComboBox1->Clear();
  for (int c = 0; c < 12; ++c) {
    StoreCaptionCandidate(c, kDefaultCandidates[c]);
    ComboBox1->Items().Add(CaptionCandidate(c));
  }
  ComboBox1->SetItemIndex(0);
  // Set by hand, since moving the index from code does not count as a selection by the user.
  candidate_ = 0;
}

// Return overwrites the remembered entry with the typed text. Selected text means the entry was
// probably just picked and not edited, so nothing is stored then.
void Tmemchng::EditCandidate() {
  const std::string text = ComboBox1->Caption();
  if (text.empty() || ComboBox1->SelLength() != 0) return;
  StoreCaptionCandidate(candidate_, text);
  const std::string kept = CaptionCandidate(candidate_);
  ComboBox1->Items().Put(candidate_, kept);
  // Replacing an item can drop the selection, so the entry is chosen again with its text as
  // stored.
  ComboBox1->SetItemIndex(candidate_);
}

// The program buttons are locked through their parent panel and not one by one, because
// UpdateProgramButton reads their own enabled state as whether a program is set. The flag also
// stops handlers that are reached another way. The list, the caption box and the option menu stay
// usable.
void Tmemchng::SetEditing(bool working) {
  locked_ = !working;
  Panel2->SetEnabled(working);
  for (int r = 1; r <= pr::kProgramRobots; ++r) membkpnl[r]->SetEnabled(working);
  StringGrid1->SetEnabled(working);
  StringGrid2->SetEnabled(working);
  Button3->SetEnabled(working);
  Button4->SetEnabled(working);
}

// The floor's side ---------------------------------------------------------------------------

TIntegratedPrograms::TIntegratedPrograms(Tkorvat& floor, TFloorPanels& panels) : floor_(floor), panels_(panels) {}

// The form goes first; the table is a member and is destroyed only after this body.
TIntegratedPrograms::~TIntegratedPrograms() { FreeForm(); }

// Replaces any earlier table. The form is not redrawn here, so a visible one needs Refresh
// afterwards.
void TIntegratedPrograms::CreateTable(bool withDefaults) { table_ = std::make_unique<Tmem_ch>(*this, withDefaults); }

void TIntegratedPrograms::ResetProgram(int program) {
  if (table_) table_->ResetProgram(program);
}

// A table is made without defaults if there is none, so a block can be loaded at any time.
void TIntegratedPrograms::LoadFrom(const TProgramBlock& block) {
  if (!table_) CreateTable(false);
  table_->LoadFrom(block);
}

int TIntegratedPrograms::Apply(int program, bool setSpeed) {
  return table_ ? table_->Apply(program, setSpeed) : pr::kNoSpeed;
}

// Each call makes a new form in place of the old one. The new form is told the current lock state,
// which may have been set while no form existed.
void TIntegratedPrograms::OpenForm() {
  FreeForm();
  form_ = new Tmemchng(floor_, panels_);
  // The floor is the form's owner and may destroy it on its own. Clearing the pointer then keeps
  // FreeForm from deleting it a second time.
  form_->OnDestroy = [this](ui::Component*) { form_ = nullptr; };
  form_->Attach(table_);
  form_->SetEditing(editing_);
}

void TIntegratedPrograms::FreeForm() {
  if (!form_) return;
  Tmemchng* f = form_;
  // The pointer is cleared before the delete, so a call that comes in while the form is being
  // destroyed finds no form.
  form_ = nullptr;
  delete f;
}

void TIntegratedPrograms::ShowForm() {
  if (!form_) return;
  form_->Show();
}

void TIntegratedPrograms::HideForm() {
  if (form_ && form_->Visible()) form_->Hide();
}

bool TIntegratedPrograms::FormVisible() { return form_ && form_->Visible(); }

// Without a form, the caption is still stored and shown on the floor, again as read back from the
// store. With a form, its own method does both.
void TIntegratedPrograms::SetButtonCaption(int program, const std::string& text) {
  if (form_) form_->SetButtonCaption(program, text);
  else {
    StoreProgramButtonCaption(program, text);
    panels_.SetMemoryCaption(program, ProgramButtonCaption(program));
  }
}

void TIntegratedPrograms::Refresh() {
  if (form_) form_->Refresh();
}

void TIntegratedPrograms::UpdateBlock(int robot) {
  if (form_) form_->UpdateBlock(robot);
}

void TIntegratedPrograms::SyncRobot() {
  if (form_) form_->SyncRobot();
}

// Kept here as well, so that a form opened later starts with the right lock.
void TIntegratedPrograms::SetEditing(bool working) {
  editing_ = working;
  if (form_) form_->SetEditing(working);
}

// Without a form both values stay as the caller set them, so they need a sensible start value.
void TIntegratedPrograms::WindowPlace(std::int32_t& left, std::int32_t& top) {
  if (!form_) return;
  left = form_->Left();
  top = form_->Top();
}

void TIntegratedPrograms::MoveWindow(std::int32_t left, std::int32_t top) {
  if (form_) form_->SetBounds(left, top, form_->Width(), form_->Height());
}

// Follows the same rule as the form's Robots: the count ends at the first gap.
int TIntegratedPrograms::RobotCount() {
  int n = 0;
  while (n < pr::kProgramRobots && panels_.Robot(n)) ++n;
  return n;
}

TPatDt* TIntegratedPrograms::Robot(int index) { return panels_.Robot(index); }

int TIntegratedPrograms::SpeedPosition() { return floor_.ScrollBar1->Position(); }

void TIntegratedPrograms::SetSpeedByProgram(int position) {
  ui::ScrollBar& bar = *floor_.ScrollBar1;
  // The tag is 1 only while the position changes, so code run by that change can tell a program's
  // move from one by hand. It must return to 0 at once, or later moves by hand would look like a
  // program's.
  bar.SetTag(1);
  bar.SetPosition(position);
  bar.SetTag(0);
}
