// Forms built from their tables: the order of making, the members bound, the looks, the menu
// bar, the builder's refusals, and the check that every description of the program passes.
#include "ui/FormLayout.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "WidgetsTestSupport.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Menus.h"
#include "ui/Panel.h"
#include "ui/Timer.h"
#include "ui/picture/Bitmap.h"

namespace {

using widgets_test::ScreenTest;

// BuildForm makes the objects a table describes and throws at a table that does not fit, while
// CheckFormSpec reads the table alone and returns its faults as text. The tests feed both with
// constexpr tables. Most of these are written for this form, whose members start null and are
// filled through ui::Bind as their entries are made. An entry names its parent by string, and that
// parent must stand earlier in the table, so the order of entries matters throughout.
class Tdemo : public ui::Form {
 public:
  using ui::Form::Form;
  // The builder compares this string with the className of the description, so the two must stay
  // equal or kDemo is refused before anything is made.
  std::string ClassName() const override { return "Tdemo"; }
  ui::Panel* Panel1 = nullptr;
  ui::Label* Label1 = nullptr;
  ui::Image* Image1 = nullptr;
  ui::Button* Button1 = nullptr;
  ui::Timer* Timer1 = nullptr;
  ui::MainMenu* MainMenu1 = nullptr;
  ui::MenuItem* N1 = nullptr;
  ui::MenuItem* N2 = nullptr;
};

// Has a Button1 just as Tdemo does, so a table can bind a member with the right name but of the
// wrong class. It also serves as the form that kDemo must not build.
class Tother : public ui::Form {
 public:
  using ui::Form::Form;
  std::string ClassName() const override { return "Tother"; }
  ui::Button* Button1 = nullptr;
};

// Each entry gives the maker, name, parent, bounds, caption, tag and looks; an empty parent means
// the form itself. Bounds count from the parent's corner: Image1 lies in the 200 x 60 Panel1 at
// 120,4 with a height of 64 - 8 = 56, so it ends at 4 + 56 = 60, exactly on the panel's lower
// edge. Labels give a position alone and take their size from the text. Label2 uses Make, so no
// member points to it.
constexpr ui::ControlSpec kDemoControls[] = {
    {ui::Bind<&Tdemo::Panel1>, "Panel1", "", {8, 8, 200, 60}, "見出し", 7,
     {.color = ui::clBlack, .fontColor = ui::clAqua, .bold = true, .bevelOuter = ui::PanelBevel::Lowered}},
    {ui::Bind<&Tdemo::Label1>, "Label1", "Panel1", {4, 30}, "本文", 0, {.fontHeight = 20, .transparent = true}},
    {ui::Bind<&Tdemo::Image1>, "Image1", "Panel1", {120, 4, 64, 64 - 8}, nullptr, 0,
     {.transparent = true, .picture = "pictures/icon64.png"}},
    {ui::Make<ui::Label>, "Label2", "", {8, 80}, "名無し", 0, {.hidden = true}},
    {ui::Bind<&Tdemo::Button1>, "Button1", "", {8, 100, 75, 25}, "OK", 0, {.disabled = true}},
    {ui::Bind<&Tdemo::Timer1>, "Timer1", "", {}, nullptr, 0, {.disabled = true}},
    {ui::Bind<&Tdemo::MainMenu1>, "MainMenu1"},
    {ui::Bind<&Tdemo::N1>, "N1", "MainMenu1", {}, "ファイル"},
    {ui::Bind<&Tdemo::N2>, "N2", "N1", {}, "終了", 2, {.disabled = true}},
};

// The menu is given by the name of an entry, which must be a menu bar of the same table. The
// client size is the area that the bounds of entries lying on the form are checked against.
constexpr ui::FormSpec kDemo{
    .className = "Tdemo",
    .name = "demo",
    .caption = "デモ",
    .border = ui::BorderStyle::Single,
    .systemMenu = false,
    .style = ui::FormStyle::StayOnTop,
    .color = ui::clTeal,
    .clientWidth = 300,
    .clientHeight = 200,
    .controls = kDemoControls,
    .menu = "MainMenu1",
};

using FormLayoutTest = ScreenTest;

TEST_F(FormLayoutTest, BuildsTheEntriesInTableOrderAndBindsTheMembers) {
  auto* f = MakeForm<Tdemo>();
  ui::BuildForm(*f, kDemo);

  EXPECT_EQ(f->Name(), "demo");
  EXPECT_EQ(f->Caption(), "デモ");
  EXPECT_EQ(f->GetBorderStyle(), ui::BorderStyle::Single);
  EXPECT_FALSE(f->HasSystemMenu());
  EXPECT_EQ(f->GetFormStyle(), ui::FormStyle::StayOnTop);
  EXPECT_EQ(f->Color(), ui::clTeal);
  // The menu bar comes last and keeps the client area.
  EXPECT_EQ(f->Menu(), f->MainMenu1);
  EXPECT_EQ(f->ClientWidth(), 300);
  EXPECT_EQ(f->ClientHeight(), 200);

  std::vector<std::string> owned;
  for (ui::Component* c : f->Components()) owned.push_back(c->Name());
  // The form owns all nine, also those that lie in the panel or hang in the menu, so Components
  // follows the table whatever the parents are.
  EXPECT_EQ(owned, (std::vector<std::string>{"Panel1", "Label1", "Image1", "Label2", "Button1", "Timer1", "MainMenu1",
                                             "N1", "N2"}));
  // Controls holds just what lies directly on the form: Panel1, Label2 and Button1. Label1 and
  // Image1 belong to the panel, and the timer and the menu parts are components without a place on
  // the form.
  ASSERT_EQ(f->Controls().size(), 3u);
  EXPECT_EQ(f->Controls()[0], f->Panel1);
  EXPECT_EQ(f->Controls()[2], f->Button1);
  ASSERT_EQ(f->Panel1->Controls().size(), 2u);
  EXPECT_EQ(f->Panel1->Controls()[0], f->Label1);
  EXPECT_EQ(f->Panel1->Controls()[1], f->Image1);
  // The search ignores case. Label2 has no member, so its name or its position in Controls is the
  // way to reach it.
  EXPECT_EQ(f->FindComponent("label2"), f->Controls()[1]);
  EXPECT_EQ(f->FindComponent("n2"), f->N2);

  EXPECT_EQ(f->Panel1->BoundsRect(), ui::Bounds(8, 8, 200, 60));
  EXPECT_EQ(f->Panel1->Caption(), "見出し");
  EXPECT_EQ(f->Panel1->Tag(), 7);
  EXPECT_EQ(f->Panel1->Color(), ui::clBlack);
  EXPECT_EQ(f->Panel1->Font().Color(), ui::clAqua);
  EXPECT_TRUE(f->Panel1->Font().Bold());
  EXPECT_EQ(f->Panel1->BevelOuter(), ui::PanelBevel::Lowered);
  // The table sets the outer bevel alone; the inner one must not follow it.
  EXPECT_EQ(f->Panel1->BevelInner(), ui::PanelBevel::None);

  // A label of its own size fits its text.
  EXPECT_EQ(f->Label1->Left(), 4);
  EXPECT_EQ(f->Label1->Top(), 30);
  EXPECT_GT(f->Label1->Width(), 0);
  EXPECT_EQ(f->Label1->Font().Height(), 20);
  EXPECT_TRUE(f->Label1->Transparent());
  EXPECT_FALSE(f->Controls()[1]->Visible());

  EXPECT_EQ(f->Image1->Picture().Width(), 64);
  EXPECT_TRUE(f->Image1->Transparent());
  // The one transparent flag in the table has to reach the bitmap as well as the image control
  // that shows it.
  EXPECT_TRUE(f->Image1->Picture().Bitmap().Transparent());

  EXPECT_FALSE(f->Button1->Enabled());
  EXPECT_FALSE(f->Timer1->Enabled());

  // N1 is the single top item. N2 names N1 as its parent, so it is found beneath it and does not
  // count here.
  ASSERT_EQ(f->MainMenu1->Items().Count(), 1);
  EXPECT_EQ(f->MainMenu1->Items().Items(0), f->N1);
  EXPECT_EQ(f->N1->Caption(), "ファイル");
  EXPECT_EQ(f->N2->Parent(), f->N1);
  EXPECT_EQ(f->N2->Tag(), 2);
  EXPECT_FALSE(f->N2->Enabled());
}

// With no style in the description the form keeps Normal, and with no entries nothing is made: the
// member stays null and the form owns nothing.
TEST_F(FormLayoutTest, AFormOfTheDefaultStyleIsNotRestyled) {
  constexpr ui::FormSpec plain{.className = "Tother", .name = "other", .clientWidth = 100, .clientHeight = 50};
  auto* f = MakeForm<Tother>();
  ui::BuildForm(*f, plain);
  EXPECT_EQ(f->GetFormStyle(), ui::FormStyle::Normal);
  EXPECT_EQ(f->Button1, nullptr);
  EXPECT_TRUE(f->Components().empty());
}

// A frame filling the form, with a button filling the frame: how a popup fills itself.
class Tfill : public ui::Form {
 public:
  using ui::Form::Form;
  std::string ClassName() const override { return "Tfill"; }
  ui::Panel* Panel2 = nullptr;
  ui::Panel* Panel1 = nullptr;
};

// Panel2 fills the 60 x 22 form, and its single border takes one pixel from each side, which
// leaves 58 x 20 for its children. Panel3 fits that exactly: 2 + 56 = 58 and 2 + 18 = 20.
// Client-aligned entries leave their bounds empty because the parent decides them.
constexpr ui::ControlSpec kFillControls[] = {
    {ui::Bind<&Tfill::Panel2>, "Panel2", "", {}, "", 0,
     {.bevelOuter = ui::PanelBevel::None, .panelBorder = ui::PanelBorder::Single, .align = ui::Align::Client}},
    {ui::Bind<&Tfill::Panel1>, "Panel1", "Panel2", {}, "▼", 0, {.align = ui::Align::Client, .cursor = ui::crHandPoint}},
    {ui::Make<ui::Panel>, "Panel3", "Panel2", {2, 2, 56, 18}},
};

constexpr ui::FormSpec kFill{.className = "Tfill",
                             .name = "fill",
                             .border = ui::BorderStyle::None,
                             .clientWidth = 60,
                             .clientHeight = 22,
                             .controls = kFillControls};

TEST_F(FormLayoutTest, AClientAlignedControlFillsItsParentAndFollowsItsSize) {
  auto* f = MakeForm<Tfill>();
  ui::BuildForm(*f, kFill);
  EXPECT_EQ(f->Panel2->GetAlign(), ui::Align::Client);
  EXPECT_EQ(f->Panel2->BoundsRect(), ui::Bounds(0, 0, 60, 22));
  EXPECT_EQ(f->Panel2->BorderStyle(), ui::PanelBorder::Single);
  EXPECT_EQ(f->Panel2->BevelOuter(), ui::PanelBevel::None);
  // Inside the one-pixel frame.
  EXPECT_EQ(f->Panel1->BoundsRect(), ui::Bounds(0, 0, 58, 20));
  EXPECT_EQ(f->Panel1->Cursor(), ui::crHandPoint);
  EXPECT_EQ(f->Panel2->Cursor(), ui::crDefault);
  // The new width has to pass through two levels: Panel2 becomes 100 wide, and Panel1 inside its
  // border 100 - 2 = 98.
  f->SetClientWidth(100);
  EXPECT_EQ(f->Panel1->Width(), 98);
}

// Panel2 is at fault for having bounds at all, though they equal the area it would fill anyway.
// Panel1 has no bounds, so its area is taken from the form, 60 x 22 with no border to subtract.
// Panel3 then reaches 2 + 60 = 62 and is too wide, while its height, 2 + 18 = 20, fits.
constexpr ui::ControlSpec kPlaced[] = {
    {ui::Bind<&Tfill::Panel2>, "Panel2", "", {0, 0, 60, 22}, "", 0, {.align = ui::Align::Client}},
    {ui::Bind<&Tfill::Panel1>, "Panel1", "", {}, "", 0, {.align = ui::Align::Client}},
    {ui::Make<ui::Panel>, "Panel3", "Panel1", {2, 2, 60, 18}},
};

TEST(FormLayoutCheck, AClientAlignedControlHasNoBoundsAndItsChildrenLieInItsParentsArea) {
  EXPECT_EQ(ui::CheckFormSpec(kFill), std::vector<std::string>{});
  constexpr ui::FormSpec placed{.className = "Tfill", .name = "fill", .clientWidth = 60, .clientHeight = 22,
                                .controls = kPlaced};
  EXPECT_EQ(ui::CheckFormSpec(placed),
            (std::vector<std::string>{"Tfill: Panel2: aligned to its parent's client area, it has no bounds of its own",
                                      "Tfill: Panel3: bounds 2,2 60 x 18 reach beyond Panel1's area (60 x 22)"}));
}

// A one-entry form of its own kind, to try the builder's refusals on.
template <std::size_t N>
constexpr ui::FormSpec Demo(const ui::ControlSpec (&controls)[N]) {
  // The table comes in as a reference to an array, so its length N is kept instead of being lost
  // to a pointer. The class name is fixed, so a form built from the result must be a Tdemo.
  return {.className = "Tdemo", .name = "demo", .clientWidth = 300, .clientHeight = 200, .controls = controls};
}

// The message is compared whole, so a change to the builder's wording has to be repeated here.
struct Refusal {
  const char* what;
  ui::FormSpec layout;
  const char* message;
};

constexpr ui::ControlSpec kLaterParent[] = {
    {ui::Bind<&Tdemo::Label1>, "Label1", "Panel1", {4, 4}, "x"},
    {ui::Bind<&Tdemo::Panel1>, "Panel1", "", {0, 0, 50, 50}},
};
// The names differ in case alone and still count as the same. The second entry binds no member, so
// the name is what clashes.
constexpr ui::ControlSpec kTwice[] = {
    {ui::Bind<&Tdemo::Panel1>, "Panel1", "", {0, 0, 50, 50}},
    {ui::Make<ui::Panel>, "PANEL1", "", {0, 0, 50, 50}},
};
constexpr ui::ControlSpec kUnderTimer[] = {
    {ui::Bind<&Tdemo::Timer1>, "Timer1"},
    {ui::Bind<&Tdemo::Button1>, "Button1", "Timer1", {0, 0, 10, 10}},
};
constexpr ui::ControlSpec kItemOnForm[] = {{ui::Bind<&Tdemo::N1>, "N1", "", {}, "x"}};
// The name and the kind of control would suit Tdemo; the class that the member belongs to is what
// must be noticed.
constexpr ui::ControlSpec kOtherMember[] = {{ui::Bind<&Tother::Button1>, "Button1", "", {0, 0, 10, 10}}};
constexpr ui::ControlSpec kBevelOnLabel[] = {
    {ui::Bind<&Tdemo::Label1>, "Label1", "", {0, 0}, "x", 0, {.bevelOuter = ui::PanelBevel::Raised}}};
constexpr ui::ControlSpec kNoPicture[] = {
    {ui::Bind<&Tdemo::Image1>, "Image1", "", {0, 0, 10, 10}, nullptr, 0, {.picture = "pictures/none.png"}}};
constexpr ui::ControlSpec kCaptionOnTimer[] = {{ui::Bind<&Tdemo::Timer1>, "Timer1", "", {}, "x"}};
constexpr ui::ControlSpec kBorderOnButton[] = {
    {ui::Bind<&Tdemo::Button1>, "Button1", "", {0, 0, 10, 10}, "x", 0, {.panelBorder = ui::PanelBorder::Single}}};
constexpr ui::ControlSpec kAlignedTimer[] = {{ui::Bind<&Tdemo::Timer1>, "Timer1", "", {}, nullptr, 0, {.align = ui::Align::Client}}};
constexpr ui::ControlSpec kCursorOnItem[] = {
    {ui::Bind<&Tdemo::MainMenu1>, "MainMenu1"},
    {ui::Bind<&Tdemo::N1>, "N1", "MainMenu1", {}, "x", 0, {.cursor = ui::crHandPoint}}};
// The entry that the menu will name does exist, but it is a timer, so finding the name is not
// enough.
constexpr ui::ControlSpec kNoMenuBar[] = {{ui::Bind<&Tdemo::Timer1>, "Timer1"}};

// Changes its own copy, which lets a table be combined with a menu name inside a constant
// expression.
constexpr ui::FormSpec WithMenu(ui::FormSpec layout, const char* menu) {
  layout.menu = menu;
  return layout;
}

const Refusal kRefusals[] = {
    {"parent later", Demo(kLaterParent), "Tdemo: Label1: parent Panel1 is not an earlier entry"},
    {"name twice", Demo(kTwice), "Tdemo: PANEL1: the name of an earlier entry"},
    {"under a timer", Demo(kUnderTimer), "Tdemo: Button1: parent Timer1 is a component, not a control"},
    {"item on the form", Demo(kItemOnForm), "Tdemo: N1: a menu item needs a menu bar or an item as its parent"},
    {"another class's member", Demo(kOtherMember), "Tdemo: Button1: binds a member of another class than Tdemo"},
    {"bevel on a label", Demo(kBevelOnLabel), "Tdemo: Label1: bevels on a Label"},
    {"no picture", Demo(kNoPicture), "Tdemo: Image1: no picture pictures/none.png"},
    {"caption on a timer", Demo(kCaptionOnTimer), "Tdemo: Timer1: a caption on a Timer"},
    {"panel's border on a button", Demo(kBorderOnButton), "Tdemo: Button1: a panel's border on a Button"},
    {"aligned timer", Demo(kAlignedTimer), "Tdemo: Timer1: looks on a Timer"},
    {"cursor on a menu item", Demo(kCursorOnItem), "Tdemo: N1: looks on a MenuItem"},
    {"no menu bar", WithMenu(Demo(kNoMenuBar), "Timer1"), "Tdemo: the menu bar Timer1 is no menu bar of the table"},
};

// The builder's refusal, or "built".
std::string BuildRefusal(ui::Form& form, const ui::FormSpec& layout) {
  // A table that wrongly passes gives "built", which then shows up in the comparison beside the
  // expected message. An exception that is not a logic_error is not caught here and fails the test
  // by itself.
  try {
    ui::BuildForm(form, layout);
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "built";
}

TEST_F(FormLayoutTest, RefusesADescriptionThatDoesNotFitNamingTheFormAndTheEntry) {
  for (const Refusal& r : kRefusals) {
    SCOPED_TRACE(r.what);
    // A new form for each table: a name left on a form by an earlier build would bring a refusal
    // of its own and hide the one expected.
    EXPECT_EQ(BuildRefusal(*MakeForm<Tdemo>(), r.layout), r.message);
  }
}

TEST_F(FormLayoutTest, RefusesAnotherClasssDescriptionAndANameTheFormHasAlready) {
  auto* other = MakeForm<Tother>();
  EXPECT_EQ(BuildRefusal(*other, kDemo), "Tdemo: built by a Tother");
  // The class is compared before the first entry is made, so the refused form is still empty.
  EXPECT_TRUE(other->Components().empty());

  auto* f = MakeForm<Tdemo>();
  (new ui::Timer(f))->SetName("panel1");
  // The timer was on the form before the build, and it clashes although it is another kind of
  // component and its name is written in lower case.
  EXPECT_EQ(BuildRefusal(*f, kDemo), "Tdemo: Panel1: the form has a component of that name already");
}

// The check, on descriptions alone.

TEST(FormLayoutCheck, ASoundDescriptionHasNoFault) { EXPECT_EQ(ui::CheckFormSpec(kDemo), std::vector<std::string>{}); }

// The list is compared whole and in order, so a fault too many fails the test just as a missing
// one does.
struct BadTable {
  const char* what;
  ui::FormSpec layout;
  std::vector<std::string> faults;
};

// Panel1 ends at 250 + 60 = 310, beyond 300, and Panel3 at 190 + 11 = 201, beyond 200. Label1 has
// no size yet, so its corner is judged, and x = 300 is already outside. Panel4 covers the area
// exactly and gives no fault.
constexpr ui::ControlSpec kOutside[] = {
    {ui::Make<ui::Panel>, "Panel1", "", {250, 8, 60, 20}},
    {ui::Make<ui::Panel>, "Panel2", "", {-1, 0, 10, 10}},
    {ui::Make<ui::Panel>, "Panel3", "", {0, 190, 10, 11}},
    {ui::Make<ui::Label>, "Label1", "", {300, 0}, "x"},
    {ui::Make<ui::Panel>, "Panel4", "", {0, 0, 300, 200}},
};
// Panel2 ends at 50 + 51 = 101 in a panel 100 wide, while Panel3 ends at exactly 100 and 50 and
// passes. Label1 takes its size from its text, so there is no area to check Panel4 against and the
// parent itself is the fault.
constexpr ui::ControlSpec kOutsideContainer[] = {
    {ui::Make<ui::Panel>, "Panel1", "", {10, 10, 100, 50}},
    {ui::Make<ui::Panel>, "Panel2", "Panel1", {50, 10, 51, 10}},
    {ui::Make<ui::Panel>, "Panel3", "Panel1", {50, 10, 50, 40}},
    {ui::Make<ui::Label>, "Label1", "", {8, 8}, "x"},
    {ui::Make<ui::Panel>, "Panel4", "Label1", {0, 0, 2, 2}},
};
// The first entry is sound and gives the later ones something to clash with or to name as parent.
// A faulty entry still counts as an earlier one: Timer1 is reported for its bounds, yet Panel3 is
// told that Timer1 is a component, not that it is unknown.
constexpr ui::ControlSpec kBadNames[] = {
    {ui::Make<ui::Panel>, "Panel1", "", {0, 0, 10, 10}},
    {ui::Make<ui::Panel>, "panel1", "", {0, 0, 10, 10}},
    {ui::Make<ui::Panel>, "", "", {0, 0, 10, 10}},
    {ui::Make<ui::Panel>, "Panel2", "Panel9", {0, 0, 10, 10}},
    {ui::Make<ui::Timer>, "Timer1", "", {0, 0, 10, 10}},
    {ui::Make<ui::Timer>, "Timer2", "Panel1"},
    {ui::Make<ui::MenuItem>, "N1", "Panel1", {}, "x"},
    {ui::Make<ui::Panel>, "Panel3", "Timer1", {0, 0, 10, 10}},
    {{}, "Nothing"},
};
// The circled digit passes as Shift-JIS. For Label2 the message quotes the whole caption and then
// the first character that cannot be written.
constexpr ui::ControlSpec kCaptions[] = {
    {ui::Make<ui::Label>, "Label1", "", {0, 0}, "製本①"},
    {ui::Make<ui::Label>, "Label2", "", {0, 20}, "한글"},
    {ui::Make<ui::Timer>, "Timer1", "", {}, "x"},
};

constexpr ui::FormSpec BadForm(ui::FormSpec layout) {
  layout.caption = "€";
  // With a height of 0 no row lies inside the form, so even the label at 0,0 is reported. The
  // layout is a copy, so the plain captions case still has its 200.
  layout.clientHeight = 0;
  layout.menu = "MainMenu1";
  return layout;
}

// The expected lists also fix the order: faults of the form itself first, then the entries as they
// stand in the table, the menu bar last. Within one entry the caption comes before the bounds, as
// Label2 shows in the last case.
const BadTable kBadTables[] = {
    {"outside the form",
     Demo(kOutside),
     {"Tdemo: Panel1: bounds 250,8 60 x 20 reach beyond the form's client area (300 x 200)",
      "Tdemo: Panel2: bounds -1,0 10 x 10 reach beyond the form's client area (300 x 200)",
      "Tdemo: Panel3: bounds 0,190 10 x 11 reach beyond the form's client area (300 x 200)",
      "Tdemo: Label1: bounds 300,0 own x own reach beyond the form's client area (300 x 200)"}},
    {"outside a container",
     Demo(kOutsideContainer),
     {"Tdemo: Panel2: bounds 50,10 51 x 10 reach beyond Panel1's area (100 x 50)",
      "Tdemo: Panel4: parent Label1 has no size of its own to hold it"}},
    {"names and parents",
     Demo(kBadNames),
     {"Tdemo: panel1: the name of an earlier entry", "Tdemo: (no name): an entry without a name",
      "Tdemo: Panel2: parent Panel9 is not an earlier entry", "Tdemo: Timer1: a component has no bounds",
      "Tdemo: Timer2: a component lies on the form, not in Panel1",
      "Tdemo: N1: parent Panel1 is a control, not a menu bar or an item",
      "Tdemo: Panel3: parent Timer1 is a component, not a control", "Tdemo: Nothing: makes nothing"}},
    {"captions",
     Demo(kCaptions),
     {"Tdemo: Label2: caption \"한글\" cannot be written in Shift-JIS (한)",
      "Tdemo: Timer1: a component has no caption"}},
    {"the form itself",
     BadForm(Demo(kCaptions)),
     {"Tdemo: client area 300 x 0", "Tdemo: caption \"€\" cannot be written in Shift-JIS (€)",
      "Tdemo: Label1: bounds 0,0 own x own reach beyond the form's client area (300 x 0)",
      "Tdemo: Label2: caption \"한글\" cannot be written in Shift-JIS (한)",
      "Tdemo: Label2: bounds 0,20 own x own reach beyond the form's client area (300 x 0)",
      "Tdemo: Timer1: a component has no caption", "Tdemo: the menu bar MainMenu1 is no menu bar of the table"}},
};

TEST(FormLayoutCheck, FindsEveryFaultOfABadDescription) {
  for (const BadTable& t : kBadTables) {
    SCOPED_TRACE(t.what);
    EXPECT_EQ(ui::CheckFormSpec(t.layout), t.faults);
  }
}

}  // namespace
