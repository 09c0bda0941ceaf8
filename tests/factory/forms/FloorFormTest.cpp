// The floor form: its size and pictures, the frame it shows, the line and robot hooks it
// serves, and what the mouse does over places and robots.
#include "factory/forms/Floor.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/CoreTest.h"
#include "factory/FloorRobot.h"
#include "factory/Line.h"
#include "factory/OrderTestKit.h"
#include "factory/Orders.h"
#include "factory/SpriteCompositor.h"
#include "support/OffscreenApplication.h"
#include "ui/picture/Canvas.h"
#include "support/ManualTicks.h"
#include "ui/Panel.h"
#include "ui/Screen.h"
#include "ui/testing/TestDriver.h"

namespace {

namespace fs = std::filesystem;

// Stands in for the floor's panels. The two mode flags are plain values that a test sets before it
// calls the form, and the calls coming back are logged in order. modeSwitches counts calls, not
// changes, so a second SetProgramMode(true) would show up even though the flag stays the same.
class RecordingPanels : public NeutralFloorPanels {
 public:
  bool ProgramMode() override { return programMode; }
  void SetProgramMode(bool on) override { programMode = on, ++modeSwitches; }
  bool PlaceNamesTicked() override { return placeNames; }
  void RobotSelected(int robot) override { selected.push_back(robot); }
  void TellEditorPlace(int place, bool mode, bool left, bool right) override {
    told.push_back({place, mode, left, right});
  }
  struct Told {
    int place;
    bool mode, left, right;
    bool operator==(const Told&) const = default;
  };
  bool programMode = false, placeNames = false;
  int modeSwitches = 0;
  std::vector<int> selected;
  std::vector<Told> told;
};

class FloorFormTest : public core_test::CoreTest {
 protected:
  // The pictures and tables are copied into the test's own data folder, so a test can delete a
  // file there without harming the source. LoadDataTable returns false on success.
  FloorFormTest() {
    fs::copy(fs::path(KORVAT_GAME_DIR) / "data", Data(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    EXPECT_FALSE(LoadDataTable(DataCatalogue));
  }
  ~FloorFormTest() override {
    form_.reset();
  }
  // Kept apart from the constructor so that a test can alter the data folder first: the form loads
  // its pictures while it is being made. SetUpDay() dereferences form_, so this must run before
  // it.
  Tkorvat& Make() {
    form_ = std::make_unique<Tkorvat>();
    form_->AttachPanels(panels_);
    return *form_;
  }
  // The floor set up for a two-fold order on machines 1 and 2 of three.
  void SetUpDay() {
    Tkorvat& f = *form_;
    f.BindPlaceTags(2, {1, 2});
    FloorScene scene;
    scene.bindingKind = 1;
    scene.folds = 2;
    scene.foldColumns = {1, 2};
    scene.gatherers = 3;
    scene.MarkFoldMachinesPresent();
    f.PaintFloor(false, scene);
    f.BuildPalletImages(2, {0, 24, 10});
    f.PaintFloor(true, scene);
  }

  support::ManualTicks ticks_{1000};
  RecordingPanels panels_;
  std::unique_ptr<Tkorvat> form_;
};

TEST_F(FloorFormTest, TheFormHasItsSizeAndItsPictures) {
  Tkorvat& f = Make();
  EXPECT_EQ(f.Width(), floor_form::kWidth);
  EXPECT_EQ(f.Height(), floor_form::kHeight);
  EXPECT_FALSE(f.Visible());
  ASSERT_TRUE(f.HasPictures());
  EXPECT_EQ(DataError, 0);
  EXPECT_EQ(gareg_rb != nullptr, true) << "the compositor is made with the floor";
  EXPECT_EQ(f.Art().tiles.Count(), kFloorTiles);
  EXPECT_EQ(f.Art().background.Width(), 640);
  EXPECT_EQ(f.PausePanel()->Top(), floor_form::kPauseTop);
  EXPECT_EQ(f.PausePanel()->Left(), (f.ClientWidth() - f.PausePanel()->Width()) / 2);
  EXPECT_EQ(f.PalletSprites[3].Frames[1], 3);
  EXPECT_EQ(f.StackSprite.Frames[0], 0);
  // The palette colour is sampled from a pixel of the object picture, so the test compares with
  // that picture and not with a fixed colour.
  EXPECT_EQ(f.PaletteColor(2), f.Art().object.Pixel(195, 143));
  // Robots compose into the floor's robot list.
  EXPECT_EQ(gareg_rb->ComposeSprite(0, 2, false), 0);
  EXPECT_EQ(f.Art().robots.Count(), 1);
  // The compositor is a global that lives exactly as long as the form. Destroying the form has to
  // null the pointer, or later code would use a dead object.
  form_.reset();
  EXPECT_EQ(gareg_rb, nullptr);
}

TEST_F(FloorFormTest, WithoutItsPicturesTheFormIsMadeAndTheDataErrorSet) {
  // The file has to go before Make(), because the form reads it while being constructed.
  fs::remove(Data() / "roboto");
  Tkorvat& f = Make();
  EXPECT_FALSE(f.HasPictures());
  EXPECT_EQ(DataError, 1);
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{"ファイル roboto が見つかりません"});
  // Nothing is drawn from missing pictures.
  f.PaintFloor(false, FloorScene{});
  // No expectation follows these calls. The test holds if painting, composing and ending the tick
  // all return without touching a picture.
  f.ComposeFrame({}, true);
  f.EndTick();
}

TEST_F(FloorFormTest, TheFormIsTheLinesViewAndShowsItsFrame) {
  Tkorvat& f = Make();
  SetUpDay();
  auto base = std::make_unique<Tjb_chu>(order_test::Hon(1, 1, {{3, 1, 0, 24}, {2, 1, 0, 10}}));
  Tsg_chu order(*base, 0, 17);
  ColumnTable holders{}, wear{}, columns{};
  columns[1] = 1;
  columns[2] = 2;
  Tal_sg line(order, f, holders, wear, columns);
  EXPECT_EQ(line.Station(2).UpperX, 248);
  EXPECT_EQ(line.Station(2).LowerX, 248);
  EXPECT_EQ(line.Stack.UpperX, 112);
  line.AdvanceState();  // running -> stopped: the status lamp turns red
  f.ComposeFrame({}, true);
  EXPECT_EQ(f.Canvas().Pixel(155, 55), ui::clRed);
  // A point away from the lamp still equals the frame picture, so the composed frame is the
  // picture with only the drawn parts on top.
  EXPECT_EQ(f.Canvas().Pixel(300, 200), f.Art().frame.Pixel(300, 200));
  f.EndTick();
}

TEST_F(FloorFormTest, MouseOverAPlaceMarksItAndShowsItsNameInProgramMode) {
  Tkorvat& f = Make();
  SetUpDay();
  f.OnMouseMove(&f, 0, 100, 63);
  EXPECT_EQ(f.MouseX, 100);
  EXPECT_EQ(f.MouseY, 63);
  EXPECT_EQ(f.HitPlace(0), 1);
  // The press only sets a flag. HoverOrClick() reports it to the panels as left = true and then
  // clears it, so one press is handled once.
  f.OnMouseDown(&f, ui::MouseButton::Left, 0, 100, 63);
  f.HoverOrClick(f.HitPlace(0));
  // One marked place makes four overlays.
  EXPECT_EQ(f.Lists().Overlays().size(), 4u);
  EXPECT_FALSE(f.PlaceNamePanel()->Visible()) << "not outside program mode";
  EXPECT_EQ(panels_.told, (std::vector<RecordingPanels::Told>{{1, false, true, false}}));
  EXPECT_FALSE(f.LeftClick);
  // In program mode with the menu item ticked the label shows, navy above row 84.
  panels_.programMode = panels_.placeNames = true;
  // No click is pending any more, so hovering alone brings up the label. Its top of 6 and height
  // of 35 + 16 = 51 end it at row 57, above row 84.
  f.HoverOrClick(4);
  ui::Panel* label = f.PlaceNamePanel();
  EXPECT_TRUE(label->Visible());
  EXPECT_EQ(label->Left(), 248 - 8);
  EXPECT_EQ(label->Top(), 6);
  EXPECT_EQ(label->Height(), 5 * 7 + 16);
  EXPECT_EQ(label->Color(), ui::clNavy);
  f.HoverOrClick(22);
  EXPECT_EQ(label->Top(), 84);
  EXPECT_EQ(label->Height(), 5 * 5 + 16);
  EXPECT_EQ(label->Color(), ui::clMaroon);
  // A look at the form as the player sees it, the label over the floor.
  ui::Screen().SetSize(1024, 768);
  f.ComposeFrame({}, true);
  f.Show();
  ui::TestDriver driver;
  // The picture is written for a person to look at. The test checks only that rendering succeeded,
  // not the pixels.
  EXPECT_TRUE(driver.RenderScreen(fs::temp_directory_path() / "korvat-floor-form.png"));
  f.EndTick();
  EXPECT_TRUE(f.Lists().Empty());
}

TEST_F(FloorFormTest, ClicksOnARobotSelectItAndARightClickOpensProgramMode) {
  Tkorvat& f = Make();
  SetUpDay();
  // Codes from 100 up name robots, so 103 is robot 3 and 102 is robot 2. Lower codes, such as 4
  // and 22 in the place test, name places.
  f.HoverOrClick(103);
  EXPECT_TRUE(panels_.selected.empty()) << "hovering selects nothing";
  f.LeftClick = true;
  f.HoverOrClick(102);
  EXPECT_EQ(f.SelectedRobot, 2);
  EXPECT_TRUE(f.IsSelectedRobot(2));
  EXPECT_EQ(panels_.modeSwitches, 0);
  // A right click selects the robot just as a left click does, and also turns program mode on if
  // it is off. The later click on 101 therefore adds a selection but no second switch.
  f.RightClick = true;
  f.HoverOrClick(104);
  EXPECT_EQ(f.SelectedRobot, 4);
  EXPECT_TRUE(panels_.programMode);
  f.RightClick = true;
  f.HoverOrClick(101);
  EXPECT_EQ(panels_.modeSwitches, 1) << "already in program mode";
  EXPECT_EQ(panels_.selected, (std::vector<int>{2, 4, 1}));
  EXPECT_FALSE(f.RightClick);
}

TEST_F(FloorFormTest, ASelectedRobotsMarksReachTheFloor) {
  Tkorvat& f = Make();
  SetUpDay();
  TGareg_Rec rec{};
  gareg_rb->ComposeSpriteAt(2, 0, false);
  std::array<std::int16_t, floor_rules::kPoses> first{};
  TPatDt robot(rec, 0, 1, 2, first);
  // Attaching the form is what lets the robot's steps write into f.Marks, which is read back
  // below.
  robot.Attach(f, nullptr);
  robot.ResetPosition(100);
  robot.SetMode(0, 1);
  robot.SetStep(0, 4, 1);  // a custom step at fold 2's station, memory 0 running
  EXPECT_EQ(f.Marks.targetPlace, 4);
  EXPECT_EQ(f.Marks.placeStyle, 11);
  // Setting the step only records the target. The overlays appear once the painter turns the marks
  // into pictures, the first one at the left edge of place 4's mark.
  f.Painter().MarkRobotPlaces(f.Marks);
  ASSERT_EQ(f.Lists().Overlays().size(), 4u);
  EXPECT_EQ(f.Lists().Overlays()[0].x, f.Tags().Tag(4).MarkRect.left);
}

}  // namespace
