// One application on Qt's offscreen screen for the whole test program, for tests that show
// forms or draw text. Including this header anywhere in a test program is enough.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "ui/Application.h"

namespace testing_support {

class OffscreenApplication : public ::testing::Environment {
 public:
  void SetUp() override {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "korvat-test";
    static char* argv[] = {name, nullptr};
    ui::Application().Initialize(argc, argv);
  }
  void TearDown() override { ui::Application().ShutDown(); }
};

inline ::testing::Environment* const kOffscreenApplication =
    ::testing::AddGlobalTestEnvironment(new OffscreenApplication);

}  // namespace testing_support
