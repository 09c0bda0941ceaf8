// korvat-script GAMEDIR SCRIPT: plays a scenario script against the program, headless, on the
// virtual clock, in the game folder GAMEDIR (see app/ScriptRunner.h for the commands).
// Exit 0 when every line held, 1 when a line failed (each failure printed as "line N: ..."),
// 2 when the command line is wrong or the script cannot be read or is malformed.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/Program.h"
#include "app/ScriptRunner.h"
#include "app/TestOpenings.h"
#include "base/GameFolder.h"
#include "core/ProgramFolder.h"
#include "ui/Application.h"
#include "ui/Clock.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: korvat-script GAMEDIR SCRIPT\n");
    return scenario::kExitCannotRun;
  }
  const std::filesystem::path gameDir = argv[1];
  const std::filesystem::path scriptFile = argv[2];
  std::error_code ec;
  if (!std::filesystem::is_directory(gameDir, ec)) {
    std::fprintf(stderr, "korvat-script: the game folder %s does not exist\n", argv[1]);
    return scenario::kExitCannotRun;
  }
  const std::optional<std::string> source = scenario::ReadScript(scriptFile);
  if (!source) {
    std::fprintf(stderr, "korvat-script: the script %s cannot be read\n", argv[2]);
    return scenario::kExitCannotRun;
  }
  const scenario::ParsedScript script = scenario::ParseScript(*source);
  if (!script.Ok()) {
    for (const std::string& e : script.errors) std::fprintf(stderr, "%s\n", e.c_str());
    return scenario::kExitCannotRun;
  }

  // Headless, before Qt starts; the same inputs then give the same run every time.
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ui::Clock::UseVirtual();
  QApplication qt(argc, argv);
  ui::Application().Initialize(argc, argv);
  SetProgramFolder(base::GameFolder(std::filesystem::absolute(gameDir)));

  std::vector<std::string> failures;
  {
    scenario::ScriptRunner runner([] { StartProgram(); }, scenario::TestOpenings());
    runner.Run(script.commands);
    scenario::CloseTestOpenings();
    // Still under the runner's driver, so that a box shown while the forms go cannot wait.
    ui::Application().ShutDown();
    failures = runner.Failures();
  }
  for (const std::string& f : failures) std::fprintf(stderr, "%s\n", f.c_str());
  return failures.empty() ? scenario::kExitHeld : scenario::kExitFailed;
}
