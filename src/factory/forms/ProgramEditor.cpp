/*
 * Builds the memory editor window from a table of controls, wires its events and turns clicks and
 * keys into calls on editing_. An operation returns an EditOutcome, and Mirror redraws the editor
 * and the floor from the robot when something changed. shown_ is the memory on the open tab and
 * may differ from the robot's ActiveMemory, which is the one it works by. ShowTab sets shown_ and
 * then refills the lists through FillMemoryLists. While code sets control values, filling_ is
 * raised so that the handlers testing it do not take them for the player's edits.
 */
#include "factory/forms/ProgramEditor.h"

#include <array>

#include "core/SettingsRecord.h"
#include "core/DataLayer.h"
#include "factory/FloorRobot.h"
#include "factory/IntegratedPrograms.h"
#include "factory/Orders.h"
#include "factory/RobotProgram.h"
#include "factory/forms/Floor.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/FormLayout.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/Panel.h"
#include "ui/Splitter.h"
#include "ui/StdControls.h"
#include "ui/Tabs.h"
#include "ui/picture/Bitmap.h"
#include "ui/picture/Canvas.h"

namespace pr = program_rules;
namespace er = editor_rules;

namespace {

using T = Tgopoint;
constexpr ui::Look kModeLook{.bevelOuter = ui::PanelBevel::Raised};
constexpr ui::Look kMemoryLook{.bevelOuter = ui::PanelBevel::Raised};
constexpr ui::Look kPlainPanel{.bevelOuter = ui::PanelBevel::None};

// A parent is named in the third column and stands before its children. Bind rows fill a member of
// the form, while Make rows can be reached only by name. The tags carry meaning: on Button6 and
// Button7 they are the step to the previous or next robot, on autopanel0 and autopanel1 the mode
// number handed to ClickModePanel.
constexpr ui::ControlSpec kControls[] = {
    {ui::Bind<&T::Image1>, "Image1", "", {4, 4, 32, 32}},
    {ui::Bind<&T::Image2>, "Image2", "", {40, 4, 42, 19}},
    {ui::Bind<&T::Panel2>, "Panel2", "", {40, 25, 136, 15}, "", 0, {.bevelOuter = ui::PanelBevel::Lowered}},
    {ui::Bind<&T::Button6>, "Button6", "", {180, 4, 35, 17}, "▲", -1},
    {ui::Bind<&T::Button7>, "Button7", "", {180, 23, 35, 17}, "▼", 1},
    {ui::Bind<&T::CheckBox1>, "CheckBox1", "", {4, 44, 100, 17}, "オート運転"},
    {ui::Make<ui::Panel>, "submempnl0", "", {6, 64, 40, 22}, "", 0, kMemoryLook},
    {ui::Make<ui::Label>, "membklabl0", "submempnl0", {17, 4}, "1"},
    {ui::Make<ui::Panel>, "submempnl1", "", {48, 64, 40, 22}, "", 1, kMemoryLook},
    {ui::Make<ui::Label>, "membklabl1", "submempnl1", {17, 4}, "2"},
    {ui::Make<ui::Panel>, "submempnl2", "", {90, 64, 40, 22}, "", 2, kMemoryLook},
    {ui::Make<ui::Label>, "membklabl2", "submempnl2", {17, 4}, "3"},
    {ui::Make<ui::Panel>, "submempnl3", "", {132, 64, 40, 22}, "", 3, kMemoryLook},
    {ui::Make<ui::Label>, "membklabl3", "submempnl3", {15, 4}, "４"},
    {ui::Make<ui::Panel>, "submempnl4", "", {174, 64, 40, 22}, "", 4, kMemoryLook},
    {ui::Make<ui::Label>, "membklabl4", "submempnl4", {15, 4}, "５"},
    {ui::Bind<&T::TabControl1>, "TabControl1", "", {4, 90, 211, 334}},
    {ui::Bind<&T::autopanel0>, "autopanel0", "TabControl1", {4, 26, 100, 20}, "", 0, kModeLook},
    {ui::Bind<&T::autotplabel0>, "autotplabel0", "autopanel0", {18, 3}, "ＡＩ オート"},
    {ui::Bind<&T::autopanel1>, "autopanel1", "TabControl1", {106, 26, 100, 20}, "", 1, kModeLook},
    {ui::Bind<&T::autotplabel1>, "autotplabel1", "autopanel1", {26, 3}, "カスタム"},
    {ui::Bind<&T::listpanel0>, "listpanel0", "TabControl1", {4, 50, 203, 150}, "", 0, kPlainPanel},
    {ui::Make<ui::Label>, "Label1", "listpanel0", {2, 1}, "登録リスト"},
    {ui::Bind<&T::ListBox4>, "ListBox4", "listpanel0", {0, 16, 203, 134}},
    {ui::Bind<&T::listpanel1>, "listpanel1", "TabControl1", {4, 50, 203, 150}, "", 0, kPlainPanel},
    {ui::Make<ui::Label>, "Label2", "listpanel1", {0, 1}, "開始位置 "},
    {ui::Make<ui::Label>, "Label3", "listpanel1", {50, 1}, "待機"},
    {ui::Make<ui::Label>, "Label4", "listpanel1", {96, 1}, "登録リスト"},
    {ui::Bind<&T::ListBox3>, "ListBox3", "listpanel1", {0, 16, 44, 110}},
    {ui::Bind<&T::CheckListBox1>, "CheckListBox1", "listpanel1", {46, 16, 157, 110}},
    {ui::Bind<&T::ComboBox1>, "ComboBox1", "listpanel1", {0, 128, 70, 21}},
    {ui::Bind<&T::ComboBox2>, "ComboBox2", "listpanel1", {74, 128, 129, 21}},
    {ui::Make<ui::Label>, "Label5", "TabControl1", {6, 203}, "作業場所一覧"},
    {ui::Bind<&T::placepanel>, "placepanel", "TabControl1", {4, 218, 203, 82}, "", 0, kPlainPanel},
    {ui::Bind<&T::ListBox1>, "ListBox1", "placepanel", {0, 0, 203, 82}},
    {ui::Bind<&T::Splitter1>, "Splitter1", "placepanel", {100, 0, 3, 82}},
    {ui::Bind<&T::ListBox2>, "ListBox2", "placepanel", {103, 0, 100, 82}},
    {ui::Bind<&T::Button2>, "Button2", "TabControl1", {4, 304, 66, 24}, "１つ削除"},
    {ui::Bind<&T::Button3>, "Button3", "TabControl1", {72, 304, 66, 24}, "クリア"},
    {ui::Bind<&T::Button4>, "Button4", "TabControl1", {140, 304, 66, 24}, "ACL"},
};

constexpr ui::FormSpec kEditor{.className = "Tgopoint",
                               .name = "gopoint",
                               .caption = "行動プログラム",
                               .border = ui::BorderStyle::ToolWindow,
                               .style = ui::FormStyle::StayOnTop,
                               .clientWidth = 219,
                               .clientHeight = 428,
                               .controls = kControls};
const ui::FormRegistration kRegistered(kEditor);

// A line drawn in its place's colour: white on it when selected, it on white otherwise.
void DrawColouredLine(ui::ListBox& list, ui::Rect rect, bool selected, ui::TColor colour, int indent,
                      const std::string& text) {
  ui::Canvas& c = list.Canvas();
  c.Brush().SetColor(selected ? colour : ui::clWhite);
  // The whole line is filled before the text is drawn, so the colour of an earlier selection does
  // not stay beside a short text.
  c.FillRect(rect);
  c.Font().SetColor(selected ? ui::clWhite : colour);
  c.TextOut(rect.left + indent, rect.top, text);
}

}  // namespace

Tgopoint::Tgopoint(Tkorvat& floor, TFloorPanels& panels)
    : ui::Form(&floor), floor_(floor), panels_(panels), editing_(floor) {
  // This has to come first, because it creates the controls that the rest of the constructor uses
  // through the members.
  ui::BuildForm(*this, kEditor);
  // The memory panels and their labels are made without a member binding, so they are looked up by
  // name and put in arrays indexed by memory.
  for (int m = 0; m < pr::kMemories; ++m) {
    submempnl[m] = dynamic_cast<ui::Panel*>(FindComponent("submempnl" + std::to_string(m)));
    membklabl[m] = dynamic_cast<ui::Label*>(FindComponent("membklabl" + std::to_string(m)));
  }
  // Five entries must exist before RefreshTabMarks runs, since it replaces their text by index and
  // adds none.
  for (int m = 0; m < pr::kMemories; ++m) TabControl1->Tabs().Add("∨");
  TabControl1->SetTabWidth(41);
  TabControl1->SetTabIndex(0);
  // The texts count from 1 but the index from 0, and the index is what ExtraLaps is shown by:
  // ExtraLaps 2 selects "3周後".
  for (int l = 1; l <= 5; ++l) ComboBox1->Items().Add(std::to_string(l) + "周後");
  ComboBox1->SetStyle(ui::ComboBoxStyle::DropDownList);
  ComboBox2->SetStyle(ui::ComboBoxStyle::DropDownList);
  ComboBox2->SetDropDownCount(10);
  // These four lists have an OnDrawItem handler in Wire and need the owner-drawn style for it.
  // ListBox1 is left to draw itself.
  for (ui::ListBox* l : {static_cast<ui::ListBox*>(ListBox3), static_cast<ui::ListBox*>(CheckListBox1), ListBox4, ListBox2})
    l->SetStyle(ui::ListBoxStyle::OwnerDrawFixed);
  listpanel0->SetVisible(false);
  // The form sees keys before the focused control does, so digits, arrows and Enter work while a
  // list has the focus.
  SetKeyPreview(true);
  // Wiring comes last because it sets handlers on the bound controls and on the panels and labels
  // looked up above.
  Wire();
}

Tgopoint::~Tgopoint() = default;

// Asked anew at each call, so handlers follow the floor's selection without being rewired. The
// result can be null, and callers then do nothing or fall back to defaults.
TPatDt* Tgopoint::Robot() { return panels_.Robot(floor_.SelectedRobot); }
int Tgopoint::RobotCount() { return panels_.RobotCount(); }

void Tgopoint::Wire() {
  using ui::MouseButton;
  // Adapts a handler that needs only the mouse button to the full event signature, dropping the
  // sender, shift state and position.
  auto down = [](std::function<void(MouseButton)> act) {
    return [act](ui::Component*, MouseButton b, ui::ShiftState, int, int) { act(b); };
  };

  OnKeyDown = [this](ui::Component*, std::uint16_t& key, ui::ShiftState, bool) {
    // The key is cleared only when HandleKey used it. Other keys keep their value and go on to the
    // focused control.
    if (HandleKey(key)) key = 0;
  };
  OnShow = [this](ui::Component*) { RefreshRobot(); };

  for (ui::Button* b : {Button6, Button7})
    b->OnClick = [this, b](ui::Component*) {
      const int count = RobotCount();
      if (count == 0) return;
      // The selection wraps at both ends. With four robots, going up from 0 gives -1 and so 3, and
      // going down from 3 gives 4 and so 0.
      int next = floor_.SelectedRobot + b->Tag();
      if (next >= count) next = 0;
      if (next < 0) next = count - 1;
      floor_.SelectRobot(next);
    };

  CheckBox1->OnClick = [this](ui::Component*) {
    // UpdateAutoRunBox sets this check box under filling_. Without the test, showing the robot's
    // state could start or stop it.
    if (!filling_) ToggleAutoRun(0, floor_.SelectedRobot);
    if (Visible()) TabControl1->SetFocus();
  };

  for (int m = 0; m < pr::kMemories; ++m) {
    // The panel and the label on it share one handler, because a press on the number reaches the
    // label and not the panel beneath.
    auto act = down([this, m](MouseButton b) {
      if (b == MouseButton::Left) SwitchMemory(m);
    });
    submempnl[m]->OnMouseDown = act;
    membklabl[m]->OnMouseDown = act;
  }

  TabControl1->OnChange = [this](ui::Component*) { ShowTab(TabControl1->TabIndex()); };

  for (ui::Panel* p : {autopanel0, autopanel1}) {
    auto act = down([this, p](MouseButton) { ClickModePanel(p->Tag()); });
    p->OnMouseDown = act;
  }
  autotplabel0->OnMouseDown = down([this](MouseButton) { ClickModePanel(0); });
  autotplabel1->OnMouseDown = down([this](MouseButton) { ClickModePanel(1); });

  ListBox1->OnClick = [this](ui::Component*) {
    const int i = ListBox1->ItemIndex();
    // The two place lists act as one choice, so a click in either clears the other's selection.
    ListBox2->SetItemIndex(-1);
    if (i >= 0) AddPlace(static_cast<std::uint8_t>(i + 1));
  };
  ListBox2->OnClick = [this](ui::Component*) {
    const int i = ListBox2->ItemIndex();
    ListBox1->SetItemIndex(-1);
    if (i >= 0) AddPlace(static_cast<std::uint8_t>(i + 20));
  };
  ListBox3->OnClick = [this](ui::Component*) { ChooseStartStep(ListBox3->ItemIndex()); };
  CheckListBox1->OnClick = [this](ui::Component*) {
    // The step lines move together.
    const int i = CheckListBox1->ItemIndex();
    // A click on the line that is already current, such as one on its check box, must not choose
    // the start again. FillMemoryLists keeps lastStepLine_ in step with the robot.
    if (i >= 0 && i != lastStepLine_) ChooseStartStep(i);
  };
  CheckListBox1->OnClickCheck = [this](ui::Component*) {
    const int i = CheckListBox1->ItemIndex();
    // The box has already changed by now. SetWaitLine either stores the new state or puts the box
    // back.
    if (i >= 0) SetWaitLine(i, CheckListBox1->Checked(i));
  };
  ListBox4->OnClick = [this](ui::Component*) { ChooseAiLine(ListBox4->ItemIndex()); };

  ComboBox1->OnChange = [this](ui::Component*) {
    TPatDt* r = Robot();
    // ShowEndAction sets the index of both combo boxes while filling_ is up, and that must not be
    // written back to the robot as a choice.
    if (filling_ || !r) return;
    Mirror(editing_.SetLaps(*r, shown_, ComboBox1->ItemIndex()));
  };
  ComboBox2->OnChange = [this](ui::Component*) {
    TPatDt* r = Robot();
    if (filling_ || !r) return;
    Mirror(editing_.SetEndAction(*r, shown_, ComboBox2->ItemIndex()));
  };

  Button2->OnClick = [this](ui::Component*) { DeleteOne(); };
  Button3->OnClick = [this](ui::Component*) {
    TPatDt* r = Robot();
    if (!r) return;
    Mirror(editing_.Clear(*r, shown_, false));
  };
  Button4->OnClick = [this](ui::Component*) { ClearAll(); };

  // Owner-drawn lists, coloured by the place's area.
  ListBox3->OnDrawItem = [this](ui::Control*, int i, ui::Rect rect, ui::OwnerDrawState state) {
    TPatDt* r = Robot();
    const int place = r ? r->Memories[shown_].Steps[i + 1] : 1;
    const bool selected = (state & ui::odSelected) != 0;
    ui::Canvas& c = ListBox3->Canvas();
    c.Brush().SetColor(selected ? er::PlaceColour(place) : ui::clWhite);
    c.FillRect(rect);
    // The number takes the place's colour only as the background of a selected line. Otherwise it
    // is black, unlike the place names beside it.
    c.Font().SetColor(selected ? ui::clWhite : ui::clBlack);
    c.TextOut(rect.left + 2, rect.top, ListBox3->Items()[i]);
  };
  CheckListBox1->OnDrawItem = [this](ui::Control*, int i, ui::Rect rect, ui::OwnerDrawState) {
    TPatDt* r = Robot();
    const int place = r ? r->Memories[shown_].Steps[i + 1] : 1;
    // The highlight follows the selection of ListBox3 and not this list's own state, so the number
    // and the place of the current step light up together.
    DrawColouredLine(*CheckListBox1, rect, i == ListBox3->ItemIndex(), er::PlaceColour(place), 4,
                     CheckListBox1->Items()[i]);
  };
  ListBox4->OnDrawItem = [this](ui::Control*, int i, ui::Rect rect, ui::OwnerDrawState state) {
    TPatDt* r = Robot();
    // The colour belongs to the whole AI list: AiGroup 1 gives the pallet colour, another value or
    // no robot the machine colour.
    const ui::TColor colour = r && r->Memories[shown_].AiGroup == 1 ? er::kPalletColour : er::kMachineColour;
    DrawColouredLine(*ListBox4, rect, (state & ui::odSelected) != 0, colour, 4, ListBox4->Items()[i]);
  };
  ListBox2->OnDrawItem = [this](ui::Control*, int i, ui::Rect rect, ui::OwnerDrawState state) {
    DrawColouredLine(*ListBox2, rect, (state & ui::odSelected) != 0, er::kPalletColour, 2, ListBox2->Items()[i]);
  };
}

bool Tgopoint::HandleKey(std::uint16_t key) {
  if (key >= '1' && key <= '5') {
    SwitchMemory(key - '1');
    return true;
  }
  if (key == ui::VK_LEFT || key == ui::VK_RIGHT) {
    // Left adds kMemories - 1 instead of subtracting 1, which keeps the value from going negative:
    // from memory 0 it gives 4 % 5 = 4. Right from memory 4 gives 5 % 5 = 0.
    const int next = (shown_ + (key == ui::VK_RIGHT ? 1 : pr::kMemories - 1)) % pr::kMemories;
    ShowTab(next);
    return true;
  }
  if (key == ui::VK_RETURN) {
    ActivateTab();
    return true;
  }
  return false;
}

// Lists ----------------------------------------------------------------------------------------

void Tgopoint::FillPlaceLists(int folds) {
  // Remembered so that RefreshRobot refills the lists only when the order's fold count differs,
  // and so that PlaceListWidths can place the split.
  folds_ = folds;
  ListBox1->Clear();
  ListBox2->Clear();
  for (std::uint8_t p : er::MachinePlaces(folds)) ListBox1->Items().Add(er::PlaceText(p));
  for (std::uint8_t p : er::PalletPlaces(folds)) ListBox2->Items().Add(er::PlaceText(p));
}

void Tgopoint::PlaceListWidths() {
  TPatDt* r = Robot();
  const int width = placepanel->Width();
  const int kind = r ? r->Kind : 0;
  // Kind 0 sees only the machine places, kind 1 only the pallets, and kind 2 both with the
  // splitter between. No robot counts as kind 0.
  ListBox1->SetVisible(kind != 1);
  ListBox2->SetVisible(kind != 0);
  Splitter1->SetVisible(kind == 2);
  if (kind == 0) {
    ListBox1->SetBounds(0, 0, width, placepanel->Height());
  } else if (kind == 1) {
    ListBox2->SetBounds(0, 0, width, placepanel->Height());
  } else {
    // Half the width less 2 leaves room for the splitter, and eight folds give the machine list 8
    // more. At a width of 203 the left list gets 99 and the right one 101; with eight folds they
    // get 107 and 93.
    const int left = width / 2 - 2 + (folds_ == 8 ? 8 : 0);
    ListBox1->SetBounds(0, 0, left, placepanel->Height());
    Splitter1->SetBounds(left, 0, 3, placepanel->Height());
    ListBox2->SetBounds(left + 3, 0, width - left - 3, placepanel->Height());
  }
}

void Tgopoint::RefreshRobot() {
  TPatDt* r = Robot();
  if (!r) return;
  // The place lists depend on the order and not on the robot, so they are refilled only when empty
  // or when the fold count changes. Without an order, lists already filled stay as they are.
  if (const Tsg_chu* order = panels_.Order()) {
    if (order->Folds != folds_ || ListBox1->Count() == 0) FillPlaceLists(order->Folds);
  } else if (ListBox1->Count() == 0) {
    FillPlaceLists(0);
  }
  ShowStatus(*r);
  // A selection left from the previous robot would look like a choice made for this one.
  ListBox1->SetItemIndex(-1);
  ListBox2->SetItemIndex(-1);
  ListBox4->SetItemIndex(-1);
  PlaceListWidths();
  // The picture is painted over the button colour on a fresh bitmap. When the floor has no
  // pictures, the plain square replaces the former robot's image.
  ui::Bitmap picture(32, 32);
  picture.Canvas().Brush().SetColor(ui::clBtnFace);
  picture.Canvas().FillRect({0, 0, 32, 32});
  if (floor_.HasPictures())
    floor_.Art().robots.Draw(picture.Canvas(), 0, 0, r->Frames[r->Kind == 1 ? 4 : 0] - floor_rules::kPoseImageBase);
  Image1->Picture().Assign(picture);
  if (floor_.HasPictures()) {
    ui::Bitmap icon(42, 19);
    // Apart from Rented, which is passed as it stands, a flag is 1 only at the exact value
    // compared: WalkStep 3 gives 0, WalkStep 4 gives 1.
    const std::array<std::uint8_t, 4> state{r->Rented, static_cast<std::uint8_t>(r->WorkSpeed == 4),
                                            static_cast<std::uint8_t>(r->WalkStep == 4),
                                            static_cast<std::uint8_t>(r->CarrySpeed == 2)};
    floor_.DrawStepIcon(state, r->AiChip != 0 ? 1 : 0, icon);
    Image2->Picture().Assign(icon);
  }
  // A refresh returns to the robot's active memory, even if another tab was open. This call also
  // refills the lists, through ShowTab.
  SelectMemoryTab(r->ActiveMemory);
  floor_.Label8->SetCaption(r->Name);
  floor_.GroupBox4->SetCaption("ﾒﾓﾘ切替 - " + r->Name);
  RefreshTabMarks();
}

void Tgopoint::SelectMemoryTab(int memory) {
  if (memory < 0 || memory >= pr::kMemories) return;
  ShowTab(memory);
}

void Tgopoint::ShowTab(int memory) {
  if (memory < 0 || memory >= pr::kMemories) return;
  // shown_ must be set before the lists are filled, since FillMemoryLists and its helpers read the
  // memory to show from it.
  shown_ = memory;
  TabControl1->SetTabIndex(memory);
  // The floor's panels learn the memory before FillMemoryLists, which ends by asking them to draw
  // the shown one.
  panels_.StepPanels().ShownMemory = static_cast<std::uint8_t>(memory);
  FillMemoryLists();
  if (TPatDt* r = Robot()) panels_.RefreshRobotMemory(r->FloorIndex);
}

void Tgopoint::FillMemoryLists() {
  TPatDt* r = Robot();
  if (!r) return;
  // Stays up until the controls are set. The helpers called below restore the value they found, so
  // they do not lower it early.
  filling_ = true;
  const TMemory_Rec& mem = r->Memories[shown_];
  ListBox3->Clear();
  CheckListBox1->Clear();
  ListBox4->Clear();
  const int steps = er::StepCount(*r, shown_);
  // Step k goes to line k - 1 in both lists, which keeps number, place and wait mark side by side.
  for (int k = 1; k <= steps; ++k) {
    ListBox3->Items().Add(er::StepNumberText(k));
    CheckListBox1->Items().Add(er::PlaceText(mem.Steps[k]));
    CheckListBox1->SetChecked(k - 1, mem.WaitFlags[k] == 1);
  }
  // Program a is put at index a - 1, so program 1 supplies captions[0]. The lines are rebuilt each
  // time because they also depend on the shown memory.
  std::array<std::string, 5> captions;
  for (int a = 1; a <= pr::kPrograms; ++a) captions[static_cast<std::size_t>(a - 1)] = ProgramButtonCaption(a);
  ComboBox2->Clear();
  for (const std::string& line : er::EndActionLines(shown_, captions)) ComboBox2->Items().Add(line);
  const int ai = er::AiCount(*r, shown_);
  for (int i = 1; i <= ai; ++i) ListBox4->Items().Add(er::PlaceText(mem.AiPlaces[i]));
  lastStepLine_ = -1;
  // StepIndex and TargetPlace describe the memory the robot works by, so no line is selected on
  // the other tabs.
  if (shown_ == r->ActiveMemory) {
    if (mem.Mode == pr::kAiMode) {
      // FindAiStep counts from 1, and the list from 0, so a result of 0 would select nothing. A
      // stopped robot, or one with Rechoose set, has no line selected.
      if (r->Rechoose == 0 && r->StepIndex != 0) ListBox4->SetItemIndex(r->FindAiStep(static_cast<std::uint8_t>(shown_), r->TargetPlace) - 1);
    } else if (r->StepIndex > 0 && r->StepIndex <= pr::kSteps) {
      ListBox3->SetItemIndex(r->StepIndex - 1);
      lastStepLine_ = r->StepIndex - 1;
    }
  }
  CheckListBox1->SetItemIndex(ListBox3->ItemIndex());
  ShowMode(mem.Mode);
  ShowEndAction();
  UpdateAutoRunBox();
  PaintMemoryPanels();
  RefreshTabMarks();
  filling_ = false;
  panels_.ShowShownMemory();
  panels_.ShowMemoryKind();
}

void Tgopoint::ShowMode(int mode) {
  TPatDt* r = Robot();
  const bool chip = r && r->AiChip != 0;
  ui::Panel* modes[2] = {autopanel0, autopanel1};
  ui::Label* labels[2] = {autotplabel0, autotplabel1};
  ui::Panel* lists[2] = {listpanel0, listpanel1};
  // The index pairs a mode with its panel, label and list. The chosen mode is lowered with a red
  // label and its list shown, and the other list is hidden.
  for (int m = 0; m < 2; ++m) {
    const bool on = m == mode;
    modes[m]->SetBevelOuter(on ? ui::PanelBevel::Lowered : ui::PanelBevel::Raised);
    lists[m]->SetVisible(on);
    labels[m]->Font().SetColor(on ? ui::clRed : (m == 0 && !chip ? ui::clGray : ui::clBlack));
  }
  // The AI mode needs the chip. Without it the panel is disabled and, unless the mode is already
  // chosen, its label is grey.
  autopanel0->SetEnabled(chip);
  panels_.ShowAutoMode(mode);
}

void Tgopoint::ShowEndAction() {
  TPatDt* r = Robot();
  if (!r) return;
  // The former value is restored at the end instead of false, because FillMemoryLists calls this
  // while its own filling is still under way.
  const bool was = filling_;
  filling_ = true;
  const TMemory_Rec& mem = r->Memories[shown_];
  // A drop-down list can show only one of its own lines, so the style is changed first to let the
  // box hold a free text such as "---".
  auto none = [](ui::ComboBox& c, const char* text) {
    c.SetStyle(ui::ComboBoxStyle::DropDown);
    c.SetItemIndex(-1);
    c.SetCaption(text);
    c.SetEnabled(false);
  };
  // An empty first step means the memory has no custom steps, and so nothing for an end action to
  // follow.
  if (mem.Steps[1] == 0) {
    none(*ComboBox1, "  ---");
    none(*ComboBox2, "       ---");
  } else {
    ComboBox2->SetStyle(ui::ComboBoxStyle::DropDownList);
    ComboBox2->SetEnabled(!editing_.Locked());
    ComboBox2->SetItemIndex(mem.EndAction);
    // Ending in the shown memory itself means it simply repeats, so a number of laps before
    // leaving has no meaning. Memory 2 with EndAction 2 shows "---" here.
    if (mem.EndAction == shown_) {
      none(*ComboBox1, "  ---");
    } else {
      ComboBox1->SetStyle(ui::ComboBoxStyle::DropDownList);
      ComboBox1->SetEnabled(!editing_.Locked());
      ComboBox1->SetItemIndex(mem.ExtraLaps);
    }
  }
  filling_ = was;
}

void Tgopoint::UpdateAutoRunBox() {
  TPatDt* r = Robot();
  if (!r) return;
  const bool was = filling_;
  filling_ = true;
  // The box is enabled by the editing rules but checked by StepIndex alone, so it can be disabled
  // and still show a running robot.
  CheckBox1->SetEnabled(editing_.AutoRunEnabled(*r, shown_, panels_.LoopState()));
  CheckBox1->SetChecked(r->StepIndex > 0);
  floor_.CheckBox1->SetChecked(r->StepIndex > 0);
  if (r->FloorIndex <= 5) floor_.rbchkbox[r->FloorIndex]->SetChecked(r->StepIndex > 0);
  filling_ = was;
}

void Tgopoint::PaintMemoryPanels() {
  TPatDt* r = Robot();
  if (!r) return;
  const bool marked = panels_.ProgramMode();
  for (int m = 0; m < pr::kMemories; ++m) {
    const auto mm = static_cast<std::uint8_t>(m);
    const auto edited = static_cast<std::uint8_t>(shown_);
    // The first argument picks the colour: 1 for the face of the panel, 0 for its text.
    const ui::TColor face = r->MemoryColour(1, marked, mm, edited);
    const ui::TColor text = r->MemoryColour(0, marked, mm, edited);
    floor_.submempnl[m]->SetColor(face);
    floor_.memblab[m]->SetColor(face);
    floor_.memblab[m]->Font().SetColor(text);
    const bool active = m == r->ActiveMemory;
    submempnl[m]->SetBevelInner(active ? ui::PanelBevel::None : ui::PanelBevel::Raised);
    submempnl[m]->SetBevelOuter(active ? ui::PanelBevel::Lowered : ui::PanelBevel::Raised);
    floor_.submempnl[m]->SetBevelOuter(active ? ui::PanelBevel::Lowered : ui::PanelBevel::Raised);
    // The floor's panels take the face colour for each memory. The editor's own take it only for
    // the active one; of the rest, just the shown memory keeps its coloured text.
    if (active) {
      submempnl[m]->SetColor(face);
      membklabl[m]->Font().SetColor(ui::clRed);
    } else {
      submempnl[m]->SetColor(ui::clBtnFace);
      membklabl[m]->Font().SetColor(m == shown_ ? text : ui::clBlack);
    }
  }
}

void Tgopoint::RefreshTabMarks() {
  TPatDt* r = Robot();
  if (!r) return;
  for (int m = 0; m < pr::kMemories; ++m) TabControl1->Tabs().Put(m, er::TabMark(*r, m));
}

void Tgopoint::ShowStatus(const TPatDt& r) {
  const std::string text = r.StatusText();
  Panel2->SetCaption(text);
  floor_.Panel14->SetCaption(text);
}

// After an operation: the editor and the floor show the robot as it now is.
void Tgopoint::Mirror(const EditOutcome& done) {
  TPatDt* r = Robot();
  // Callers pass on the outcome without testing it. When nothing changed the display still matches
  // the robot, and the redraw is left out.
  if (!done.changed || !r) return;
  FillMemoryLists();
  ShowStatus(*r);
  panels_.RefreshRobotMemory(r->FloorIndex);
  panels_.DrawSelectedRobot(floor_.SelectedRobot);
  panels_.UpdateRobotChecks();
}

// Operations ------------------------------------------------------------------------------------

void Tgopoint::AddPlace(std::uint8_t place) {
  if (TPatDt* r = Robot()) Mirror(editing_.AddPlace(*r, shown_, place));
}

void Tgopoint::DeleteStep(std::uint8_t place) {
  if (TPatDt* r = Robot()) Mirror(editing_.DeleteEntry(*r, shown_, place));
}

void Tgopoint::DeleteOne() { DeleteStep(0); }

void Tgopoint::ClearAll() {
  if (TPatDt* r = Robot()) Mirror(editing_.Clear(*r, shown_, true));
}

void Tgopoint::ResetAfterClear(bool) {
  // The lists are read again from the robot in full, so the argument makes no difference here.
  FillMemoryLists();
  panels_.DrawSelectedRobot(floor_.SelectedRobot);
}

void Tgopoint::SwitchMemory(int memory) {
  TPatDt* r = Robot();
  if (!r) return;
  const EditOutcome done = editing_.SwitchMemory(*r, memory);
  if (!done.changed) return;
  // The tab moves before Mirror, which refills the lists of shown_. In the other order it would
  // redraw the memory just left. A refused switch returns above and leaves the tab where it was.
  SelectMemoryTab(memory);
  Mirror(done);
}

void Tgopoint::ActivateTab() {
  TPatDt* r = Robot();
  if (!r) return;
  if (shown_ == r->ActiveMemory) ToggleAutoRun(0, floor_.SelectedRobot);
  else SwitchMemory(shown_);
}

void Tgopoint::ToggleAutoRun(int, int robot) {
  TPatDt* r = panels_.Robot(robot);
  if (!r) return;
  const EditOutcome done = editing_.ToggleAutoRun(*r);
  // The robot need not be the selected one, as the floor has a box for others too. Only the
  // selected robot is shown in the editor, so another gets just its own box and memory redrawn.
  if (robot == floor_.SelectedRobot) {
    if (done.changed) Mirror(done);
    else UpdateAutoRunBox();
  } else if (done.changed) {
    floor_.rbchkbox[robot]->SetChecked(r->StepIndex > 0);
    panels_.RefreshRobotMemory(robot);
  }
}

void Tgopoint::ChooseStartStep(int line) {
  if (TPatDt* r = Robot()) Mirror(editing_.ChooseStart(*r, shown_, line));
}

void Tgopoint::ChooseAiLine(int line) {
  if (TPatDt* r = Robot()) Mirror(editing_.ChooseAiTarget(*r, shown_, line));
}

void Tgopoint::ClickModePanel(int mode) {
  if (TPatDt* r = Robot()) Mirror(editing_.SetMode(*r, shown_, static_cast<std::uint8_t>(mode)));
}

void Tgopoint::SetWaitLine(int line, bool on) {
  TPatDt* r = Robot();
  if (!r) return;
  const EditOutcome done = editing_.SetWait(*r, shown_, line, on);
  if (done.changed) Mirror(done);
  else if (line >= 0 && line < CheckListBox1->Count()) CheckListBox1->SetChecked(line, r->Memories[shown_].WaitFlags[line + 1] == 1);
}

void Tgopoint::SetEndActionLine(int line, const std::string& text) {
  if (line < 5 || line >= ComboBox2->Items().Count()) return;
  const bool was = filling_;
  filling_ = true;
  // Replacing a line's text can drop the selection, so the index is saved and set again, under
  // filling_ so that it does not count as a choice.
  const int index = ComboBox2->ItemIndex();
  ComboBox2->Items().Put(line, text);
  ComboBox2->SetItemIndex(index);
  filling_ = was;
}

void Tgopoint::SetEditing(bool working) {
  // The lock is set first because ShowEndAction below reads it to enable the combo boxes.
  editing_.SetLocked(!working);
  for (ui::Control* c : std::initializer_list<ui::Control*>{Button2, Button3, Button4, ListBox1, ListBox2})
    c->SetEnabled(working);
  if (Robot()) {
    ShowEndAction();
    UpdateAutoRunBox();
  }
}

void Tgopoint::TellPlace(int place, bool programMode, bool leftClick, bool rightClick) {
  TPatDt* r = Robot();
  if (!r || (!leftClick && !rightClick)) return;
  const int count = er::StepCount(*r, shown_);
  // The last step is at Steps[count], as steps count from 1. With no steps, 0 is passed.
  const std::uint8_t last = count > 0 ? r->Memories[shown_].Steps[count] : 0;
  const bool enabled = editing_.AutoRunEnabled(*r, shown_, panels_.LoopState());
  Mirror(editing_.PlaceClicked(*r, shown_, static_cast<std::uint8_t>(place), programMode, leftClick, rightClick,
                               enabled, last));
}

void Tgopoint::Show() {
  // The place is chosen only on the first showing, so a window the player has moved stays there. A
  // saved place of 0, 0 counts as none, and the window then goes to the floor's right edge.
  if (!placed_) {
    placed_ = true;
    const TWindowPlace& saved = Settings.Windows[7];
    if (saved.Left != 0 || saved.Top != 0) {
      SetLeft(saved.Left);
      SetTop(saved.Top);
    } else {
      SetLeft(floor_.Left() + floor_.Width());
      SetTop(floor_.Top());
    }
  }
  ui::Form::Show();
  RefreshRobot();
}

bool Tgopoint::Visible() { return ui::Form::Visible(); }

void Tgopoint::WindowPlace(std::int32_t& left, std::int32_t& top) {
  left = Left();
  top = Top();
}

void Tgopoint::MoveWindow(std::int32_t left, std::int32_t top) {
  // Marks the place as decided, so that a first Show after this does not move the window to the
  // saved one.
  placed_ = true;
  SetLeft(left);
  SetTop(top);
}
