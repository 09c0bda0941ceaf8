// A floor form with its status dialog, ready to open a sample working day: the panels and the
// day's hooks are the test's own.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "app/SampleFloorDay.h"
#include "core/GameState.h"
#include "core/Random.h"
#include "core/forms/FormsTest.h"
#include "factory/forms/Floor.h"
#include "factory/forms/FloorDay.h"
#include "factory/forms/FloorInfo.h"

template <class Panels, class Hooks>
class FloorDayFixture : public core_test::FormsTest {
 protected:
  FloorDayFixture() {
    EXPECT_FALSE(LoadDataTable(DataCatalogue));
    SeedRandom(9);
    GameState = {};
    CreateTitle();
    ui::Application().CreateForm(korvat);
    ui::Application().CreateForm(joho);
    korvat->Day().AttachPanels(panels_);
    korvat->Day().AttachHooks(hooks_);
  }
  ~FloorDayFixture() override { TrialStage = 0; }
  TFloorDay& Day() { return korvat->Day().Day(); }
  // Sample order 9 on the floor with that many robots, opened at hour:minute.
  void OpenSample(int hour, int minute, std::uint8_t operatorHired, int robots) {
    ASSERT_TRUE(sample_day::OpenSampleDay(*korvat, 9, robots, hour, minute, operatorHired));
    driver().Settle();
  }

  Panels panels_;
  Hooks hooks_;
};
