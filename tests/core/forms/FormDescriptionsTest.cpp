// Every form the game registers, checked on its description alone (making a form has side
// effects): unique names, parents that exist, bounds inside the parent's client area, captions
// that Shift-JIS can hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/Program.h"
#include "factory/forms/AllowanceForm.h"
#include "factory/forms/OrderBoard.h"
#include "town/forms/TalkPopups.h"
#include "ui/FormLayout.h"

namespace core_test {
namespace {

// Faults the check has found whose mending changes what the player sees: each is mended in a
// change of its own, which takes it from here. Until then the check expects exactly these.
TEST(FormDescriptions, EveryFormOfTheGameIsSound) {
  // The program entry brings in every form the game makes, so that their descriptions are all
  // registered in this test program as in the game.
  void (*volatile entry)() = &StartProgram;
  ASSERT_NE(entry, nullptr);
  // The forms the entry does not reach yet come in by a symbol of their modules.
  Tfm_chumon** volatile board = &fm_chumon;
  Tbonus** volatile allowances = &bonus;
  Tnxttalk** volatile popups = &nxttalk;
  ASSERT_NE(board, nullptr);
  ASSERT_NE(allowances, nullptr);
  ASSERT_NE(popups, nullptr);
  std::set<std::string> classes;
  for (const ui::FormSpec* layout : ui::RegisteredForms()) {
    SCOPED_TRACE(layout->className);
    EXPECT_TRUE(classes.insert(layout->className).second) << "registered twice";
    EXPECT_EQ(ui::CheckFormSpec(*layout), std::vector<std::string>{});
  }
  for (const char* form : {"Topen", "Tprorog", "TAboutBox", "Tnamein", "TRoadf", "Tchumon", "Tbonus",
                           "Tnxttalk", "Thenji", "Tgoodbye"})
    EXPECT_TRUE(classes.count(form)) << form << " is not registered";
}

}  // namespace
}  // namespace core_test
