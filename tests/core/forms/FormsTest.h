// The fixture of the title's forms: the core fixture's program folder filled with the sample
// game's data and help file, Qt's offscreen screen at 1024 x 768, the virtual clock and the
// test driver playing the player. Every form left at the end is freed.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/CoreTest.h"
#include "support/OffscreenApplication.h"
#include "core/forms/OfficeHub.h"
#include "core/forms/Title.h"
#include "factory/forms/Floor.h"
#include "ui/Application.h"
#include "ui/picture/Bitmap.h"
#include "ui/Clock.h"
#include "ui/Form.h"
#include "ui/Help.h"
#include "ui/Screen.h"
#include "ui/testing/TestDriver.h"

namespace core_test {

class FormsTest : public CoreTest {
 protected:
  FormsTest() {
    ui::Clock::UseVirtual(0);
    ui::Screen().SetSize(1024, 768);
    fs::copy(fs::path(KORVAT_GAME_DIR) / "data", Data(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(KORVAT_GAME_DIR) / "korvat.hlp", Root() / "korvat.hlp");
    ui::SetHelpFolder(Root());
    driver_ = std::make_unique<ui::TestDriver>();
    driver_->OnFailure([](const std::string& m) { ADD_FAILURE() << m; });
  }
  ~FormsTest() override {
    ui::CloseHelp();
    driver_->Settle();
    while (!ui::Screen().Forms().empty()) delete ui::Screen().Forms().back();
    driver_.reset();
    ui::Application().ResetTerminated();
  }

  ui::TestDriver& driver() { return *driver_; }

  // The title as start-up makes it: the application's main form.
  Topen* CreateTitle() {
    ui::Application().CreateForm(Open);
    return Open;
  }

  // The title, the floor, then the office hub and the special-allowance form, as start-up
  // makes them.
  Topen* CreateTitleAndHub() {
    CreateTitle();
    ui::Application().CreateForm(korvat);
    CreateHubForms();
    return Open;
  }

  // The whole screen as a PNG in $KORVAT_SHOTS (to look at), else in the test's folder.
  void Shot(const std::string& name) {
    const char* dir = std::getenv("KORVAT_SHOTS");
    const fs::path folder = dir && *dir ? fs::path(dir) : Root() / "shots";
    fs::create_directories(folder);
    EXPECT_TRUE(driver().RenderScreen(folder / name)) << name;
  }

  // The object sheet of the sample data.
  static ui::TColor SampleSheetPixel(int x, int y) {
    ui::Bitmap sheet;
    EXPECT_TRUE(sheet.LoadFromFile(fs::path(KORVAT_GAME_DIR) / "data" / "object"));
    return sheet.Pixel(x, y);
  }

  std::unique_ptr<ui::TestDriver> driver_;
};

}  // namespace core_test
