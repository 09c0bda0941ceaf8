// The platform layer's tests run headless, on Qt's offscreen platform, with the virtual clock.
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
  ui::Application().Initialize(argc, argv);  // the Japanese font as every text's default
  const int result = RUN_ALL_TESTS();
  ui::Application().ShutDown();
  return result;
}
