#include "app/Program.h"

#include "base/GameFolder.h"
#include "core/DataLayer.h"
#include "core/ProgramFolder.h"
#include "core/forms/Bedroom.h"
#include "core/forms/OfficeHub.h"
#include "core/forms/Title.h"
#include "factory/forms/Floor.h"
#include "factory/forms/FloorInfo.h"
#include "ui/Application.h"
#include "ui/Clock.h"
#include "ui/Help.h"

void StartProgram() {
  static int argc = 1;
  static char name[] = "korvat";
  static char* argv[] = {name, nullptr};
  ui::Application().Initialize(argc, argv);  // nothing more when Qt runs already
  ui::Application().SetTitle("コルバト");
  ui::Application().SetHelpFile("korvat.hlp");
  ui::SetHelpFolder(ProgramFolder().Root());

  // The forms that live for the whole run, in this order, each relying on those before it:
  // the title (the main form), then the factory floor, the office hub, the machine settings,
  // the robot equipment form, the factory status, the special allowances and the wedding
  // form as they are built.
  ui::Application().CreateForm(Open);
  ui::Application().CreateForm(korvat);
  CreateHubForms();
  InstallDayCycle();
  ui::Application().CreateForm(joho);

  // The end of start-up (the creation of the last form): a failed load ends the program.
  if (EndOnDataError()) return;
  Open->Show();
}

int RunProgram(int argc, char** argv) {
  SetProgramFolder(base::GameFolder::OfProgram());
  ui::Clock::UseReal();
  ui::Application().Initialize(argc, argv);
  StartProgram();
  if (!ui::Application().Terminated()) ui::Application().Run();
  ui::Application().ShutDown();
  return 0;
}
