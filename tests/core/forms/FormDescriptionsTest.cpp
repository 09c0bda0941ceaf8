// Every form the game registers, checked on its description alone (making a form has side
// effects): unique names, parents that exist, bounds inside the parent's client area, captions
// that Shift-JIS can hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/Program.h"
#include "ui/FormLayout.h"

namespace core_test {
namespace {

TEST(FormDescriptions, EveryFormOfTheGameIsSound) {
  // The program entry brings in every form the game makes, so that their descriptions are all
  // registered in this test program as in the game.
  void (*volatile entry)() = &StartProgram;
  ASSERT_NE(entry, nullptr);
  std::set<std::string> classes;
  for (const ui::FormSpec* spec : ui::RegisteredForms()) {
    SCOPED_TRACE(spec->className);
    EXPECT_TRUE(classes.insert(spec->className).second) << "registered twice";
    EXPECT_EQ(ui::CheckFormSpec(*spec), std::vector<std::string>{});
  }
  for (const char* title : {"Topen", "Tprorog", "TAboutBox", "Tnamein", "TRoadf"})
    EXPECT_TRUE(classes.count(title)) << title << " is not registered";
}

}  // namespace
}  // namespace core_test
