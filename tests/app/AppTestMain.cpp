// The program's tests run headless, on Qt's offscreen platform, with the virtual clock, as
// korvat-script runs the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "ui/Application.h"
#include "ui/Clock.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ui::Clock::UseVirtual();
  QApplication app(argc, argv);
  ui::Application().Initialize(argc, argv);
  const int result = RUN_ALL_TESTS();
  ui::Application().ShutDown();
  return result;
}
