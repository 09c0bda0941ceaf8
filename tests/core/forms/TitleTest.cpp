// The title screen: its creation, the five panels, quitting, the backdrop and its tiles, the
// way back to the title, starting a business game, and start-up through the program entry.
#include "core/forms/Title.h"

#include <gtest/gtest.h>

#include "factory/forms/TrialHub.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/forms/FormsTest.h"
#include "app/Program.h"
#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/NewGame.h"
#include "core/SaveSlots.h"
#include "ui/Cursors.h"
#include "ui/Image.h"
#include "ui/Menus.h"
#include "ui/Panel.h"

namespace core_test {
namespace {

// The colours of wallpapers 1 and 4. The backdrop tests paint with them, and the object sheet test
// expects to find them in the sheet.
constexpr ui::TColor kYellow = ui::RGB(246, 218, 112);
constexpr ui::TColor kDeepGreen = ui::RGB(36, 92, 68);

class TitleTest : public FormsTest {
 protected:
  Bytes SettingsFile() const { return Read(Data() / "settei"); }

  // A slot file holding a played game.
  void WriteSlot(int slot, std::int32_t money) {
    // The slot file is a plain byte image of GameState, so the played game is built in the global
    // itself. The running state is set aside first and put back before writing, which leaves the
    // caller's game untouched.
    const TGameState current = GameState;
    NewGameState();
    StoreName(GameState.FamilyName, "山田");
    StoreName(GameState.GivenName, "太郎");
    GameState.Money = money;
    GameState.DayCounter = 12;
    Bytes b(sizeof GameState);
    std::memcpy(b.data(), &GameState, sizeof GameState);
    GameState = current;
    Write(Root() / SlotFileName(slot), b);
  }
};

TEST_F(TitleTest, CreationReadsTheSettingsAndSizesThePictureToTheClientArea) {
  // Read before the title exists, so the comparison below shows that creation loaded exactly these
  // bytes into Settings.
  const Bytes file = SettingsFile();
  Topen* title = CreateTitle();
  ASSERT_EQ(title, Open);
  EXPECT_EQ(ui::Application().MainForm(), title);
  EXPECT_EQ(DataError, 0);
  // Stops the test on a size mismatch, since the memcmp below would otherwise read past the
  // shorter of the two.
  ASSERT_EQ(file.size(), sizeof Settings);
  EXPECT_EQ(std::memcmp(&Settings, file.data(), file.size()), 0);

  EXPECT_EQ(title->Caption(), "コルバト");
  EXPECT_EQ(title->ClientWidth(), 640);
  EXPECT_EQ(title->ClientHeight(), 480);
  EXPECT_EQ(title->Image1->BoundsRect(), ui::Bounds(0, 0, 640, 480));
  EXPECT_EQ(title->Image1->Picture().Width(), 640);
  EXPECT_EQ(title->Image1->Picture().Height(), 480);
  // The two tiles are only sources for painting the backdrop, so they stay hidden. White is their
  // transparent colour, which lets the wallpaper's colour show through.
  for (ui::Image* tile : {title->Image3, title->Image4}) {
    EXPECT_EQ(tile->Picture().Width(), 96);
    EXPECT_EQ(tile->Picture().Height(), 64);
    EXPECT_TRUE(tile->Picture().Bitmap().Transparent());
    EXPECT_EQ(tile->Picture().Bitmap().TransparentColor(), ui::clWhite);
    EXPECT_FALSE(tile->Visible());
  }
  EXPECT_FALSE(title->Image2->Visible());
  EXPECT_EQ(ui::Application().HintPause(), 100u);
  EXPECT_EQ(ui::Application().HintHidePause(), 5000u);

  ASSERT_EQ(title->N1->Count(), 2);
  EXPECT_EQ(title->N1->Caption(), "ヘルプ");
  EXPECT_EQ(title->N1->Items(0), title->N2);
  EXPECT_EQ(title->N2->Caption(), "遊び方");
  EXPECT_EQ(title->N3->Caption(), "バージョン情報");
}

TEST_F(TitleTest, FivePanelsStandOneBelowTheOtherOverTheLeftOfThePicture) {
  struct Case {
    int number;
    const char* caption;
    int top;
  };
  // The panels are listed from top to bottom, 26 pixels apart. Their numbers do not follow that
  // order: panel 2 stands fourth, below 3 and 4.
  const Case cases[] = {
      {1, "プロローグ", 250}, {3, "ビジネスモード", 276}, {4, "トライアルモード", 302}, {2, "ロード", 328}, {5, "ゲーム終了", 354},
  };
  Topen* title = CreateTitle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    // Found by name and by number, the panel must be the same object. The name has a small p here
    // and a capital one in the driver's paths.
    auto* panel = dynamic_cast<ui::Panel*>(title->FindComponent("panel" + std::to_string(c.number)));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel, title->PanelAt(c.number));
    EXPECT_EQ(panel->Caption(), c.caption);
    EXPECT_EQ(panel->Left(), 20);
    EXPECT_EQ(panel->Top(), c.top);
    EXPECT_EQ(panel->Color(), ui::clBlack);
    EXPECT_EQ(panel->Font().Color(), ui::clAqua);
    EXPECT_TRUE(panel->Font().Bold());
  }
  title->Show();
  Shot("title.png");
}

TEST_F(TitleTest, TheFourCursorsAreInstalledWithTheirHotSpots) {
  CreateTitle();
  // The list has one line per cursor, a name and the hot spot's x and y, in the same order as
  // kCursorResources. A cursor added to one must be added to the other at the same place.
  std::ifstream listed(std::string(KORVAT_SOURCE_DIR) + "/resources/cursors/hotspots.txt");
  std::string line;
  int number = 0;
  for (const char* name : kCursorResources) {
    // Cursor numbers start at 1, so the number is raised before the lookup.
    ++number;
    SCOPED_TRACE(name);
    const ui::CursorShape& shape = ui::Screen().Cursors(number);
    ASSERT_TRUE(shape.IsPicture());
    EXPECT_EQ(shape.Width(), 32);
    std::string listedName;
    // Starting from -1 keeps a line without numbers from passing as a hot spot at 0, 0.
    int x = -1, y = -1;
    ASSERT_TRUE(std::getline(listed, line));
    std::istringstream(line) >> listedName >> x >> y;
    EXPECT_EQ(listedName, name);
    EXPECT_EQ(shape.HotSpot(), (ui::Point{x, y}));
  }
}

// A press colours only its own panel and clears no other, so the red builds up: after the third
// press panels 1 to 3 are red, 4 and 5 still aqua. Only the move over the picture resets them.
TEST_F(TitleTest, PressingAPanelTurnsItRedAndMovingOverThePictureTurnsAllAquaAgain) {
  Topen* title = CreateTitle();
  title->Show();
  for (int n = 1; n <= 5; ++n) {
    const std::string path = "Topen.Panel" + std::to_string(n);
    // The right button presses without clicking.
    driver().MouseDown(path, {10, 10}, ui::MouseButton::Right);
    driver().MouseUp(path, {10, 10}, ui::MouseButton::Right);
    for (int k = 1; k <= 5; ++k)
      EXPECT_EQ(title->PanelAt(k)->Font().Color(), k <= n ? ui::clRed : ui::clAqua) << n << " " << k;
  }
  // The point is on the picture and clear of the panels, which begin at height 250.
  driver().MouseMove("Topen.Image1", {400, 100});
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(title->PanelAt(k)->Font().Color(), ui::clAqua) << k;
}

TEST_F(TitleTest, GameEndEndsTheProgramAndWritesTheSettings) {
  Topen* title = CreateTitle();
  title->Show();
  // Both values are changed in memory only, so finding them in the file shows that quitting wrote
  // the settings as they stood then.
  Settings.Wallpaper = 5;
  Settings.Windows[kWinHub].Left = 77;
  driver().Click("Topen.Panel5");
  EXPECT_TRUE(ui::Application().Terminated());
  const Bytes file = SettingsFile();
  ASSERT_EQ(file.size(), sizeof Settings);
  EXPECT_EQ(std::memcmp(&Settings, file.data(), file.size()), 0);
  // Wallpaper is the byte at offset 4 of the file. This pins the layout itself, which comparing
  // the file with the structure cannot do.
  EXPECT_EQ(file[4], 5);
  EXPECT_TRUE(driver().Boxes().empty());
}

// Once DataError is set, Settings may not hold what the file held, so quitting must not write it.
// The changed wallpaper would show up in the file if it did.
TEST_F(TitleTest, WithADataErrorTheSettingsFileStaysAsItWas) {
  const Bytes before = SettingsFile();
  Topen* title = CreateTitle();
  title->Show();
  Settings.Wallpaper = 5;
  DataError = 1;
  driver().Click("Topen.Panel5");
  EXPECT_TRUE(ui::Application().Terminated());
  EXPECT_EQ(SettingsFile(), before);
}

// The pixels of the backdrop: every tile of the staggered grid that lies wholly on the screen
// is the tile's picture with white showing the colour; between the tiles lies the colour.
TEST_F(TitleTest, TheBackdropTilesAStaggeredGridOverTheColour) {
  struct Case {
    int wallpaper;
    ui::TColor colour;
    int screenW, screenH;
  };
  // Wallpaper 4 is drawn with Image4, wallpapers 1 and 6 with Image3. The last case uses a smaller
  // screen to show that the backdrop follows the screen's size.
  const Case cases[] = {{1, kYellow, 1024, 768}, {4, kDeepGreen, 1024, 768}, {6, ui::RGB(132, 192, 112), 800, 600}};
  Topen* title = CreateTitle();
  for (const Case& c : cases) {
    SCOPED_TRACE("wallpaper " + std::to_string(c.wallpaper));
    ui::Screen().SetSize(c.screenW, c.screenH);
    Settings.Wallpaper = static_cast<std::uint8_t>(c.wallpaper);
    title->PaintBackdrop(c.colour);
    const ui::Bitmap& backdrop = title->Image2->Picture().Bitmap();
    ASSERT_EQ(backdrop.Width(), c.screenW);
    ASSERT_EQ(backdrop.Height(), c.screenH);
    EXPECT_EQ(title->Image2->Width(), c.screenW);
    const ui::Bitmap& tile = (c.wallpaper == 4 ? title->Image4 : title->Image3)->Picture().Bitmap();
    const ui::Bitmap& other = (c.wallpaper == 4 ? title->Image3 : title->Image4)->Picture().Bitmap();
    // Marks each pixel that lies under a tile, white ones included. What stays unmarked is the gap
    // between tiles and is checked against the plain colour afterwards.
    std::vector<bool> covered(static_cast<std::size_t>(c.screenW * c.screenH), false);
    int tiles = 0, wrong = 0, likeOther = 0, tilePixels = 0;
    for (int r = 0; r <= c.screenH / 64; ++r)
      for (int col = 0; col <= c.screenW / 96; ++col) {
        // Tiles are 96 x 64 and stand two widths and two heights apart, each row 96 further left.
        // Row 0 starts at 0, 192, 384; row 1 at -96, 96, 288. The loops run past the right and
        // lower edges so that the shifted rows are covered too.
        const int x0 = 192 * col - 96 * r, y0 = 128 * r;
        for (int y = 0; y < 64; ++y)
          for (int x = 0; x < 96; ++x) {
            const int sx = x0 + x, sy = y0 + y;
            // Tiles cut off by an edge are compared only where they are visible.
            if (sx < 0 || sy < 0 || sx >= c.screenW || sy >= c.screenH) continue;
            covered[static_cast<std::size_t>(sy * c.screenW + sx)] = true;
            const ui::TColor t = tile.Pixel(x, y);
            if (backdrop.Pixel(sx, sy) != (t == ui::clWhite ? c.colour : t)) ++wrong;
            // White pixels are left out of this count, since they show the colour whichever tile
            // was drawn and say nothing about the choice.
            if (t != ui::clWhite) {
              ++tilePixels;
              if (backdrop.Pixel(sx, sy) == other.Pixel(x, y)) ++likeOther;
            }
          }
        // Counts the tiles that fit whole, so that the checks cannot pass on an empty grid. A 1024
        // x 768 screen takes six rows of five, 30 tiles; 800 x 600 takes five rows of four, 20.
        if (x0 >= 0 && y0 + 64 <= c.screenH && x0 + 96 <= c.screenW) ++tiles;
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(tiles, 10);
    EXPECT_LT(likeOther, tilePixels / 2);  // the other tile's picture is not what was drawn
    int background = 0;
    for (int sy = 0; sy < c.screenH; ++sy)
      for (int sx = 0; sx < c.screenW; ++sx)
        if (!covered[static_cast<std::size_t>(sy * c.screenW + sx)] && backdrop.Pixel(sx, sy) != c.colour) ++background;
    EXPECT_EQ(background, 0);
  }
  // Row 0 starts at the left edge, row 1 half a step to the left of it.
  const ui::Bitmap& tile = title->Image3->Picture().Bitmap();
  // The loop ended with wallpaper 6 on the small screen, so the picture is painted again before
  // single places are looked at.
  Settings.Wallpaper = 1;
  ui::Screen().SetSize(1024, 768);
  title->PaintBackdrop(kYellow);
  const ui::Bitmap& backdrop = title->Image2->Picture().Bitmap();
  // Counts matching pixels at 96, 128, where the second tile of row 1 belongs (192 - 96, 128).
  // White ones are skipped because they match no tile in particular.
  int atRow1 = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 96; ++x)
      if (backdrop.Pixel(96 + x, 128 + y) == tile.Pixel(x, y) && tile.Pixel(x, y) != ui::clWhite) ++atRow1;
  EXPECT_GT(atRow1, 100);
  EXPECT_EQ(backdrop.Pixel(100, 10), kYellow);  // right of the first tile of row 0
}

TEST_F(TitleTest, EnterBackdropCoversTheScreenAndReturnToTitleBringsTheTitleBack) {
  Topen* title = CreateTitle();
  title->Show();
  // Taken before the backdrop enlarges the form, to show that the way back restores the place as
  // well as the size.
  const ui::Rect titleBounds = title->BoundsRect();
  Settings.Wallpaper = 4;
  title->PaintBackdrop(kDeepGreen);
  title->EnterBackdrop();
  EXPECT_EQ(title->BoundsRect(), ui::Bounds(0, 0, 1024, 768));
  // The title stays on screen as the backdrop but is disabled, so it takes no input while another
  // form is in front.
  EXPECT_FALSE(title->Enabled());
  EXPECT_TRUE(title->Image2->IsShowing());
  EXPECT_FALSE(title->Image1->Visible());
  EXPECT_FALSE(title->N1->Visible());
  for (int n = 1; n <= 5; ++n) EXPECT_FALSE(title->PanelAt(n)->Visible()) << n;
  Shot("backdrop-4.png");

  // Stands for the panel pressed to leave the title. It would still be red on return if
  // ReturnToTitle did not reset the colours.
  title->PanelAt(3)->Font().SetColor(ui::clRed);
  title->ReturnToTitle();
  EXPECT_EQ(title->ClientWidth(), 640);
  EXPECT_EQ(title->ClientHeight(), 480);
  EXPECT_EQ(title->BoundsRect(), titleBounds);  // centred as at start
  // Centring goes by the outer size, frame and menu included, and not by the 640 x 480 client
  // area.
  EXPECT_EQ(title->Left(), 512 - title->Width() / 2);
  EXPECT_EQ(title->Top(), 384 - title->Height() / 2);
  EXPECT_TRUE(title->Enabled());
  EXPECT_TRUE(title->Visible());
  EXPECT_TRUE(title->N1->Visible());
  EXPECT_FALSE(title->Image2->Visible());
  EXPECT_TRUE(title->Image1->IsShowing());
  for (int n = 1; n <= 5; ++n) {
    EXPECT_TRUE(title->PanelAt(n)->IsShowing()) << n;
    EXPECT_EQ(title->PanelAt(n)->Font().Color(), ui::clAqua) << n;
  }
  // The panels stay above the picture: a press reaches them.
  EXPECT_TRUE(driver().MouseDown("Topen.Panel4", {10, 10}, ui::MouseButton::Right));
  driver().MouseUp("Topen.Panel4", {10, 10}, ui::MouseButton::Right);
}

TEST_F(TitleTest, ANewBusinessGameKeepsTheNamesAndLeavesTheBackdropShowing) {
  Topen* title = CreateTitleAndHub();
  title->Show();
  // The trial stage and the money are leftovers a new game must replace. The names are the only
  // part of the old state it carries over.
  TrialStage = 7;
  StoreName(GameState.FamilyName, "山田");
  StoreName(GameState.GivenName, "花子");
  GameState.Money = 5;
  title->StartBusiness(0);
  driver().Settle();
  EXPECT_EQ(TrialStage, 0);
  // A new game starts with 20000 and, as checked below, with the first robot of kind 0 already at
  // work.
  EXPECT_EQ(GameState.Money, 20000);
  EXPECT_EQ(base::sjis::DecodeField(GameState.FamilyName), "山田");
  EXPECT_EQ(base::sjis::DecodeField(GameState.GivenName), "花子");
  EXPECT_EQ(GameState.Robots[0][1].InUse, 1);
  EXPECT_EQ(title->BoundsRect(), ui::Bounds(0, 0, 1024, 768));
  EXPECT_FALSE(title->Enabled());
  EXPECT_FALSE(ui::Application().Terminated());
  EXPECT_TRUE(driver().Boxes().empty());
}

TEST_F(TitleTest, ABusinessGameFromASlotTakesTheSlotsRecord) {
  // Written before the title is created. The unusual sum and day 12 cannot be mistaken for a new
  // game's values.
  WriteSlot(4, 987654);
  Topen* title = CreateTitleAndHub();
  title->Show();
  title->StartBusiness(4);
  driver().Settle();
  EXPECT_EQ(GameState.Money, 987654);
  EXPECT_EQ(GameState.DayCounter, 12);
  EXPECT_EQ(DataError, 0);
  EXPECT_FALSE(ui::Application().Terminated());
  EXPECT_TRUE(title->Image2->IsShowing());
  EXPECT_TRUE(driver().Boxes().empty());
}

TEST_F(TitleTest, ADamagedSlotEndsTheProgramWithTheTwoBoxesAndKeepsTheSettingsFile) {
  // A file of this length is not accepted as a saved game, so StartBusiness takes the path of a
  // failed read.
  Write(Root() / SlotFileName(2), Bytes(13199, 0));
  const Bytes before = SettingsFile();
  Topen* title = CreateTitleAndHub();
  title->Show();
  Settings.Wallpaper = 3;
  // Two answers are queued because two boxes follow each other, first the read error and then the
  // notice that the program ends.
  driver().Answer(ui::mrOk);
  driver().Answer(ui::mrOk);
  title->StartBusiness(2);
  driver().Settle();
  ASSERT_EQ(driver().Boxes().size(), 2u);
  EXPECT_EQ(driver().Boxes()[0].text, "ファイル読込みエラー");
  EXPECT_EQ(driver().Boxes()[1].text, "ファイル読込エラーのため、コルバトを終了します。");
  EXPECT_EQ(driver().Boxes()[1].type, ui::MsgType::Error);
  EXPECT_EQ(DataError, 1);
  EXPECT_TRUE(ui::Application().Terminated());
  // The load failure has set DataError, so the wallpaper changed above must not reach the file
  // even though the program ends.
  EXPECT_EQ(SettingsFile(), before);
}

TEST_F(TitleTest, ATrialWhoseStagesCannotBeReadLeavesTheTitleAsItIs) {
  Topen* title = CreateTitle();
  title->Show();
  // Removed after the title is already up, which shows that the stages are read at the click and
  // not at creation.
  fs::remove(Data() / "trial");
  driver().Answer(ui::mrOk);
  driver().Click("Topen.Panel4");
  ASSERT_EQ(driver().Boxes().size(), 1u);
  EXPECT_EQ(driver().Boxes()[0].text, "ファイル trial が見つかりません");
  // The failure comes before either trial form is made and before the title turns into the
  // backdrop, so the player can simply choose again.
  EXPECT_EQ(traial, nullptr);
  EXPECT_EQ(mencho, nullptr);
  EXPECT_TRUE(title->Enabled());
  EXPECT_EQ(title->ClientWidth(), 640);
  EXPECT_TRUE(title->Image1->IsShowing());
}

TEST_F(TitleTest, HowToPlayOpensTheHelpContents) {
  CreateTitle()->Show();
  // Emptied first, so the name found afterwards must have been set by the menu item itself.
  ui::Application().SetHelpFile("");
  driver().ChooseMenu("Topen.N2");
  EXPECT_EQ(ui::Application().HelpFile(), "korvat.hlp");
  const ui::HelpView help = ui::CurrentHelp();
  EXPECT_TRUE(help.open);
  EXPECT_EQ(help.context, 0);
  EXPECT_TRUE(driver().Boxes().empty());
}

// ---- Start-up through the program entry

TEST_F(TitleTest, StartUpShowsTheTitleWithTheBackdropPaintedInTheWallpapersColour) {
  StartProgram();
  ASSERT_NE(Open, nullptr);
  EXPECT_EQ(ui::Application().Title(), "コルバト");
  EXPECT_EQ(ui::Application().HelpFile(), "korvat.hlp");
  EXPECT_EQ(ui::Application().MainForm(), Open);
  EXPECT_TRUE(Open->Visible());
  EXPECT_FALSE(ui::Application().Terminated());
  EXPECT_TRUE(driver().Boxes().empty());
  // The backdrop is ready behind the title, in the colour the object sheet keeps.
  const ui::TColor colour = SampleSheetPixel(191 + 2 * Settings.Wallpaper, 143);
  // The point 150, 20 lies in the gap between the first two tiles of row 0, from 96 to 191, so it
  // shows the plain colour. The sheet keeps that colour at 191 + 2 * wallpaper, so wallpaper 1 is
  // read at 193.
  EXPECT_EQ(Open->Image2->Picture().Bitmap().Pixel(150, 20), colour);
  Open->EnterBackdrop();
  Shot("backdrop-start.png");
}

TEST_F(TitleTest, TheSampleObjectSheetHoldsTheSixWallpaperColours) {
  // In the order of the wallpaper numbers, which start at 1; hence w - 1 in the comparison.
  const ui::TColor colours[] = {kYellow,
                                ui::RGB(112, 160, 216),
                                ui::RGB(238, 150, 74),
                                kDeepGreen,
                                ui::RGB(238, 164, 186),
                                ui::RGB(132, 192, 112)};
  for (int w = 1; w <= 6; ++w) EXPECT_EQ(SampleSheetPixel(191 + 2 * w, 143), colours[w - 1]) << w;
}

TEST_F(TitleTest, AFailedLoadAtStartUpEndsTheProgramWithTwoBoxesAndKeepsTheSettingsFile) {
  struct Case {
    const char* name;
    const char* file;  // in data/
    std::size_t bytes; // written in its place; 0 removes it
    const char* firstBox;
  };
  const Case cases[] = {
      {"no catalogue", "vj_data", 0, "ファイル vj_data が見つかりません"},
      {"short settings", "settei", 255, "ファイル読込みエラー"},
      {"no object sheet", "object", 0, "ファイル object が見つかりません"},
      {"object sheet no bitmap", "object", 300, "ファイル読込みエラー"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Restores the whole data folder each round, so that only this round's file is damaged and the
    // failure can be traced to it.
    fs::copy(fs::path(KORVAT_GAME_DIR) / "data", Data(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    if (c.bytes == 0) fs::remove(Data() / c.file);
    else Write(Data() / c.file, Bytes(c.bytes, 7));
    // Taken after the damage. In the short settings case the damaged file itself must stay as it
    // is and not be replaced by defaults.
    const Bytes before = SettingsFile();
    // The error flag and the recorded boxes outlive a round. Left alone they would carry the
    // previous failure into this one.
    DataError = 0;
    driver().ClearBoxes();
    driver().Answer(ui::mrOk);
    driver().Answer(ui::mrOk);
    StartProgram();
    ASSERT_EQ(driver().Boxes().size(), 2u);
    EXPECT_EQ(driver().Boxes()[0].text, c.firstBox);
    EXPECT_EQ(driver().Boxes()[1].text, kMsgDataErrorQuit);
    EXPECT_TRUE(ui::Application().Terminated());
    // Holds whether the failed start made no title at all or made one without showing it.
    EXPECT_FALSE(Open && Open->Visible());
    EXPECT_EQ(SettingsFile(), before);
    while (!ui::Screen().Forms().empty()) delete ui::Screen().Forms().back();
    // Without this the next round would find the program already ended and prove nothing about its
    // own failure.
    ui::Application().ResetTerminated();
  }
}

}  // namespace
}  // namespace core_test
