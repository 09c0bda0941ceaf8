// The application object, the screen's size and cursors, the key state, and how a form with
// Japanese captions looks.
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <filesystem>
#include <string>

#include "WidgetsTestSupport.h"
#include "ui/picture/Bitmap.h"
#include "ui/Button.h"
#include "ui/picture/Canvas.h"
#include "ui/Cursors.h"
#include "ui/Edit.h"
#include "ui/Image.h"
#include "ui/KeyState.h"
#include "ui/Label.h"
#include "ui/Panel.h"

namespace {

using widgets_test::ScreenTest;

class ApplicationTest : public ScreenTest {
 protected:
  void TearDown() override {
    // Forms made through CreateForm belong to the application.
    while (!ui::Application().Components().empty()) delete ui::Application().Components().back();
    ScreenTest::TearDown();
  }
};

// A game form whose creation handler looks at its own global variable, as the game's do.
class Tfirst;
Tfirst* first = nullptr;
bool sawItselfInCreation = false;

class Tfirst : public ui::Form {
 public:
  explicit Tfirst(ui::Component* owner) : Form(owner) { sawItselfInCreation = first == this; }
  std::string ClassName() const override { return "Tfirst"; }
};

class Tsecond : public ui::Form {
 public:
  explicit Tsecond(ui::Component* owner) : Form(owner) {}
  std::string ClassName() const override { return "Tsecond"; }
};

class Tbroken : public ui::Form {
 public:
  explicit Tbroken(ui::Component* owner) : Form(owner) { throw std::runtime_error("ファイル読込みエラー"); }
};

TEST_F(ApplicationTest, CreateFormMakesTheFirstFormTheMainFormAndKeepsTheOrder) {
  Tsecond* second = nullptr;
  first = nullptr;
  ui::Application().CreateForm(first);
  ui::Application().CreateForm(second);
  EXPECT_TRUE(sawItselfInCreation);
  EXPECT_EQ(ui::Application().MainForm(), first);
  EXPECT_EQ(first->Owner(), &ui::Application());
  EXPECT_EQ(ui::Screen().Forms(), (std::vector<ui::Form*>{first, second}));
  EXPECT_FALSE(first->Visible());  // only Run shows the main form
  delete first;
  EXPECT_EQ(ui::Application().MainForm(), nullptr);
  first = nullptr;
}

TEST_F(ApplicationTest, AFormWhoseCreationFailsLeavesItsVariableEmpty) {
  Tbroken* broken = reinterpret_cast<Tbroken*>(&boxes);  // anything but null
  EXPECT_THROW(ui::Application().CreateForm(broken), std::runtime_error);
  EXPECT_EQ(broken, nullptr);
  EXPECT_TRUE(ui::Screen().Forms().empty());
  EXPECT_EQ(ui::Application().MainForm(), nullptr);
}

TEST_F(ApplicationTest, RunShowsTheMainFormAndEndsWhenItCloses) {
  first = nullptr;
  ui::Application().CreateForm(first);
  bool shownInRun = false;
  first->OnShow = [&](ui::Component*) {
    shownInRun = true;
    Later([] { first->Close(); });
  };
  ui::Application().Run();
  EXPECT_TRUE(shownInRun);
  EXPECT_TRUE(ui::Application().Terminated());
  first = nullptr;
}

TEST_F(ApplicationTest, ProcessMessagesHandlesPostedEventsAndDueClockWork) {
  int posted = 0, due = 0, later = 0;
  Later([&] { ++posted; });
  ui::Clock::Schedule(0, [&] { ++due; });
  ui::Clock::Schedule(10, [&] { ++later; });
  ui::Application().ProcessMessages();
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(due, 1);
  EXPECT_EQ(later, 0);  // time stands still on the virtual clock
}

TEST_F(ApplicationTest, ScreenIs1024By768AndFollowsTheWindow) {
  EXPECT_EQ(ui::Screen().Width(), 1024);
  EXPECT_EQ(ui::Screen().Height(), 768);
  ui::Screen().SetSize(800, 600);
  EXPECT_EQ(ui::Screen().Width(), 800);
  EXPECT_EQ(ui::Screen().Height(), 600);
  ui::Screen().SetSize(1024, 768);
}

TEST_F(ApplicationTest, KeyStateFollowsKeyEventsWhereverTheFocusIs) {
  ui::Form* f = MakeForm();
  auto* b = new ui::Button(f);
  f->Show();
  b->SetFocus();
  EXPECT_FALSE(ui::IsKeyDown(ui::VK_SPACE));
  ui::internal::SendKeyPress(ui::VK_SPACE);
  EXPECT_TRUE(ui::IsKeyDown(ui::VK_SPACE));
  ui::internal::SendKeyPress(ui::VK_SPACE, 0, true);  // auto-repeat keeps it down
  EXPECT_TRUE(ui::IsKeyDown(ui::VK_SPACE));
  ui::internal::SendKeyRelease(ui::VK_SPACE);
  EXPECT_FALSE(ui::IsKeyDown(ui::VK_SPACE));
  ui::SetKeyDown('A', true);
  EXPECT_TRUE(ui::IsKeyDown('A'));
  ui::ReleaseAllKeys();
  EXPECT_FALSE(ui::IsKeyDown('A'));
}

TEST_F(ApplicationTest, SpaceBarClicksTheFocusedButton) {
  ui::Form* f = MakeForm();
  auto* b = new ui::Button(f);
  int clicks = 0;
  b->OnClick = [&](ui::Component*) { ++clicks; };
  f->Show();
  b->SetFocus();
  ui::internal::SendKeyPress(ui::VK_SPACE);
  EXPECT_TRUE(b->Down());
  EXPECT_EQ(clicks, 0);
  ui::internal::SendKeyRelease(ui::VK_SPACE);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ApplicationTest, MissingCursorResourceFallsBackToTheArrow) {
  const ui::CursorShape shape = ui::LoadCursorResource("NOSUCHCURSOR");
  EXPECT_FALSE(shape.IsPicture());
  ui::Screen().SetCursors(1, shape);
  EXPECT_FALSE(ui::Screen().Cursors(1).IsPicture());
  EXPECT_EQ(ui::internal::QtCursor(1).shape(), Qt::ArrowCursor);
  EXPECT_EQ(ui::internal::QtCursor(ui::crHandPoint).shape(), Qt::PointingHandCursor);
  EXPECT_EQ(ui::internal::QtCursor(ui::crDrag).shape(), Qt::DragMoveCursor);
}

TEST_F(ApplicationTest, ProgramsOwnCursorsLoadWithTheirListedHotSpots) {
  for (const char* name : {"NEWCURSOR", "DRAGCURSOR", "ROBODRAG", "ROBODRAG2"}) {
    const ui::CursorShape shape = ui::LoadCursorResource(name);
    ASSERT_TRUE(shape.IsPicture()) << name;
    EXPECT_EQ(shape.Width(), 32) << name;
    EXPECT_EQ(shape.HotSpot(), (ui::Point{0, 0})) << name;  // as resources/cursors/hotspots.txt says
  }
  ui::Screen().SetCursors(3, ui::LoadCursorResource("ROBODRAG"));
  const QCursor c = ui::internal::QtCursor(3);
  EXPECT_EQ(c.shape(), Qt::BitmapCursor);
  EXPECT_EQ(c.hotSpot(), QPoint(0, 0));
  ui::Screen().SetCursors(3, ui::CursorShape());
}

TEST_F(ApplicationTest, ScreenCursorOverridesEveryControlsOwn) {
  ui::Form* f = MakeForm();
  auto* p = new ui::Panel(f);
  p->SetCursor(ui::crHandPoint);
  f->Show();
  ui::internal::SendMouseMove(p->Widget(), QPoint(3, 3));
  EXPECT_EQ(ui::internal::CurrentCursorNumber(), ui::crHandPoint);
  ui::Screen().SetCursor(ui::crHourGlass);
  EXPECT_EQ(ui::internal::CurrentCursorNumber(), ui::crHourGlass);
  ui::Screen().SetCursor(ui::crDefault);
  EXPECT_EQ(ui::internal::CurrentCursorNumber(), ui::crHandPoint);
}

// Where the layer's pictures of forms are kept for looking at.
std::filesystem::path PictureDir() {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "korvat-ui-pictures";
  std::filesystem::create_directories(dir);
  return dir;
}

TEST_F(ApplicationTest, FormWithJapaneseCaptionsRendersInTheJapaneseFont) {
  ui::Form* f = MakeForm(300, 150);
  f->SetBorderStyle(ui::BorderStyle::Single);
  f->SetCaption("名前をつける");
  f->SetBounds(10, 10, f->Width(), f->Height());
  auto* prompt = new ui::Panel(f);
  prompt->SetBounds(8, 8, 284, 30);
  prompt->SetCaption("主人公の名字を入力して下さい");
  prompt->SetBevelOuter(ui::PanelBevel::Lowered);
  auto* label = new ui::Label(f);
  label->SetBounds(12, 50, 0, 0);
  label->SetCaption("本田　綴朗");
  label->Font().SetColor(ui::clNavy);
  auto* ok = new ui::Button(f);
  ok->SetBounds(60, 100, 80, 26);
  ok->SetCaption("決定");
  ok->SetDefault(true);
  auto* cancel = new ui::BitBtn(f);
  cancel->SetBounds(160, 100, 100, 26);
  cancel->SetKind(ui::BitBtnKind::Cancel);
  auto* black = new ui::Panel(f);
  black->SetBounds(8, 70, 120, 22);
  black->SetColor(ui::clBlack);
  black->Font().SetColor(ui::clAqua);
  black->Font().SetBold(true);
  black->SetCaption("ビジネスモード");
  black->SetAlignment(ui::TextAlignment::Left);
  f->Show();
  const QImage img = ui::internal::FrameWidget(*f)->grab().toImage();
  ASSERT_TRUE(img.save(QString::fromStdString((PictureDir() / "japanese-form.png").string())));
  ASSERT_EQ(img.size(), QSize(306, 178));
  // Caption bar: active navy at its left; some white text pixels in it.
  const QColor start = img.pixelColor(4, 10);
  EXPECT_TRUE(start.red() < 8 && start.green() < 8 && start.blue() == 128) << start.name().toStdString();
  int white = 0;
  for (int x = 6; x < 120; ++x)
    for (int y = 4; y < 24; ++y) white += img.pixelColor(x, y) == QColor(255, 255, 255);
  EXPECT_GT(white, 30);
  // The lowered panel: grey top-left edge, white bottom-right edge, face inside.
  const QPoint o(3 + 8, 25 + 8);
  EXPECT_EQ(img.pixelColor(o), QColor(128, 128, 128));
  EXPECT_EQ(img.pixelColor(o + QPoint(283, 29)), QColor(255, 255, 255));
  EXPECT_EQ(img.pixelColor(o + QPoint(2, 2)), QColor(0xD4, 0xD0, 0xC8));
  // The navy label text and the aqua panel caption are there.
  int navy = 0, aqua = 0;
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y) {
      navy += img.pixelColor(x, y) == QColor(0, 0, 128) && y > 60;
      aqua += img.pixelColor(x, y) == QColor(0, 255, 255);
    }
  EXPECT_GT(navy, 20);
  EXPECT_GT(aqua, 20);
  // The default button has its black outer line.
  EXPECT_EQ(img.pixelColor(3 + 60, 25 + 100), QColor(0, 0, 0));
}

TEST_F(ApplicationTest, FormCanvasKeepsWhatIsDrawnUnderTheControls) {
  ui::Form* f = MakeForm(100, 60);
  f->SetBorderStyle(ui::BorderStyle::None);
  f->SetColor(ui::clNavy);
  auto* p = new ui::Panel(f);
  p->SetBounds(50, 0, 50, 60);
  ui::Canvas& c = f->Canvas();
  c.Brush().SetColor(ui::clRed);
  c.FillRect({0, 0, 60, 10});
  f->Show();
  QImage img = ui::internal::FrameWidget(*f)->grab().toImage();
  EXPECT_EQ(img.pixelColor(5, 5), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(5, 30), QColor(0, 0, 128));  // the rest is the form's colour
  EXPECT_EQ(img.pixelColor(50, 5), QColor(255, 255, 255));  // the panel lies above: its white edge
  EXPECT_EQ(img.pixelColor(55, 5), QColor(0xD4, 0xD0, 0xC8));
  // Growing the form gives more room in the form's colour; the drawing stays.
  f->SetClientWidth(160);
  img = ui::internal::FrameWidget(*f)->grab().toImage();
  EXPECT_EQ(img.pixelColor(5, 5), QColor(255, 0, 0));
  EXPECT_EQ(img.pixelColor(150, 5), QColor(0, 0, 128));
  EXPECT_EQ(c.Brush().Color(), ui::clRed);  // the game's brush is left as it was
}

// A frame copied to the form over and over, a little of it changed each time: the form shows
// the whole frame every time, as a picture of the screen would.
TEST_F(ApplicationTest, FormShowsEveryChangeOfAFrameCopiedToItAgainAndAgain) {
  ui::Form* f = MakeForm(64, 40);
  f->SetBorderStyle(ui::BorderStyle::None);
  f->Show();
  ui::Bitmap frame(48, 30);
  frame.Canvas().Brush().SetColor(ui::clLime);
  frame.Canvas().FillRect({0, 0, 48, 30});
  auto shows = [&] {
    f->Canvas().CopyRect({0, 0, 48, 30}, frame.Canvas(), {0, 0, 48, 30});
    ui::Application().ProcessMessages();
    // What the screen holds now (only what changed was painted again), and a fresh picture.
    QWidget* main = ui::internal::MainWindow();
    const QPoint at = ui::internal::ClientWidget(*f)->mapTo(main, QPoint(0, 0));
    const QImage screen = main->screen()->grabWindow(main->winId(), at.x(), at.y(), 48, 30).toImage();
    const QImage fresh = ui::internal::ClientWidget(*f)->grab().toImage();
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 48; ++x) {
        const ui::TColor c = frame.Pixel(x, y);
        const QColor want(ui::GetRValue(c), ui::GetGValue(c), ui::GetBValue(c));
        if (screen.pixelColor(x, y) != want || fresh.pixelColor(x, y) != want) return false;
      }
    return true;
  };
  EXPECT_TRUE(shows());
  for (int i = 0; i < 12; ++i) {
    frame.Canvas().Brush().SetColor(i % 2 ? ui::clRed : ui::clNavy);
    frame.Canvas().FillRect({3 * i, i, 3 * i + 5, i + 4});
    frame.SetPixel(47 - i, 29 - i, ui::clYellow);
    EXPECT_TRUE(shows()) << i;
  }
  f->Canvas().Brush().SetColor(ui::clBlack);  // drawn over the copy: the next copy puts it right
  f->Canvas().FillRect({0, 0, 64, 40});
  EXPECT_TRUE(shows());
  EXPECT_TRUE(shows());
}

// Only what changes is painted again: the screen must still hold what a fresh picture of the
// form shows, while a picture is drawn on and a memo scrolls over it by a pixel at a time.
TEST_F(ApplicationTest, ScreenHoldsWhatTheFormShowsWhileAPictureChangesAndAMemoScrolls) {
  ui::Form* f = MakeForm(120, 80);
  f->SetBorderStyle(ui::BorderStyle::Single);
  auto* image = new ui::Image(f);
  image->SetBounds(0, 0, 120, 80);
  ui::Canvas& c = image->Canvas();
  c.Brush().SetColor(ui::clTeal);
  c.FillRect({0, 0, 120, 80});
  auto* memo = new ui::Memo(f);
  memo->SetBounds(30, 60, 60, 70);
  memo->SetBorderStyle(ui::BorderStyle::None);
  memo->SetColor(ui::clBlack);
  memo->Font().SetColor(ui::clLime);
  for (const char* line : {"西暦", "ロボット", "", "製本"}) memo->Lines().Add(line);
  f->Show();
  QWidget* client = ui::internal::ClientWidget(*f);
  auto same = [&] {
    ui::Application().ProcessMessages();
    QWidget* main = ui::internal::MainWindow();
    const QPoint at = client->mapTo(main, QPoint(0, 0));
    const QImage screen =
        main->screen()->grabWindow(main->winId(), at.x(), at.y(), client->width(), client->height()).toImage();
    const QImage fresh = client->grab().toImage();
    for (int y = 0; y < client->height(); ++y)
      for (int x = 0; x < client->width(); ++x)
        if (screen.pixel(x, y) != fresh.pixel(x, y)) return false;
    return true;
  };
  EXPECT_TRUE(same());
  for (int i = 0; i < 40; ++i) {
    memo->SetTop(memo->Top() - 1);
    c.Brush().SetColor(i % 2 ? ui::clRed : ui::clYellow);
    c.FillRect({i * 3, 5, i * 3 + 4, 9});
    image->Picture().Bitmap().SetPixel(119 - i, 79 - i, ui::clWhite);
    image->Picture().Bitmap().Modified({119 - i, 79 - i, 120 - i, 80 - i});
    EXPECT_TRUE(same()) << i;
  }
}

}  // namespace
