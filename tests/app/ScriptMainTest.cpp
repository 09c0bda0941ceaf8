// korvat-script's command line and exit codes: 0 every line held, 1 a line failed (printed with
// its line), 2 nothing could run (bad arguments, an unreadable or malformed script).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "app/ScriptRunner.h"
#include "base/FileStore.h"
#include "support/TempDir.h"

namespace {

struct Outcome {
  // Stays -1 when the pipe can't be opened or the tool doesn't exit normally, so it matches none
  // of the exit codes 0, 1 and 2.
  int exitCode = -1;
  std::string output;  // stdout and stderr, less Qt's own notes about the machine
};

// The arguments reach the shell as they are, so callers quote paths themselves, as Script and
// Folder do.
Outcome RunTool(const std::string& arguments) {
  Outcome o;
  // The redirection puts stderr into the same pipe, since popen reads only stdout.
  const std::string command = std::string("'") + KORVAT_SCRIPT_RUNNER + "' " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return o;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe))
    if (std::string(buffer).rfind("QStandardPaths:", 0) != 0) o.output += buffer;
  // Waits for the tool to end and gives a wait status, not an exit code: exit code 2 has to be
  // taken out with WEXITSTATUS.
  const int status = ::pclose(pipe);
  o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

class ScriptMainTest : public ::testing::Test {
 protected:
  std::string Script(const std::string& name, const std::string& text) {
    const auto path = tmp_ / name;
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(base::WriteWhole(path, text.data(), text.size()));
    return "'" + path.string() + "'";
  }
  std::string Folder() const { return "'" + tmp_.path().string() + "'"; }
  testing_support::TempDir tmp_;
};

TEST_F(ScriptMainTest, ExitsTwoForABadCommandLine) {
  // None, one and three arguments: one too few or too many gives the usage line alone.
  for (const std::string& args : {std::string(), Folder(), Folder() + " a b"}) {
    const Outcome o = RunTool(args);
    EXPECT_EQ(o.exitCode, scenario::kExitCannotRun) << args;
    EXPECT_EQ(o.output, "usage: korvat-script GAMEDIR SCRIPT\n") << args;
  }
  // The script is well formed and exists, so only the folder can be refused.
  const Outcome noFolder = RunTool("'" + (tmp_ / "nowhere").string() + "' " + Script("a.kvs", "start\n"));
  EXPECT_EQ(noFolder.exitCode, scenario::kExitCannotRun);
  EXPECT_NE(noFolder.output.find("the game folder"), std::string::npos) << noFolder.output;
}

TEST_F(ScriptMainTest, ExitsTwoForAScriptThatCannotRun) {
  const Outcome missing = RunTool(Folder() + " '" + (tmp_ / "missing.kvs").string() + "'");
  EXPECT_EQ(missing.exitCode, scenario::kExitCannotRun);
  EXPECT_NE(missing.output.find("missing.kvs cannot be read"), std::string::npos) << missing.output;

  const Outcome malformed = RunTool(Folder() + " " + Script("bad.kvs", "# two bad lines\nclik X.Y\nanswer maybe\n"));
  EXPECT_EQ(malformed.exitCode, scenario::kExitCannotRun);
  EXPECT_EQ(malformed.output,
            "line 2: unknown command \"clik\"\n"
            "line 3: answer: the answer must be yes, no, ok or cancel, not \"maybe\"\n");
}

TEST_F(ScriptMainTest, ExitsOneWithTheFailedLinesAndZeroWhenEveryLineHeld) {
  const Outcome failed = RunTool(Folder() + " " + Script("fail.kvs", "# not started\nexpect-exit\nexpect-shown Topen\n"));
  EXPECT_EQ(failed.exitCode, scenario::kExitFailed);
  EXPECT_EQ(failed.output,
            "line 2: expect-exit: the program is still running\n"
            "line 3: expect-shown Topen: the form Topen does not exist\n");

  // A form that doesn't exist passes as hidden, and success prints nothing.
  const Outcome held = RunTool(Folder() + " " + Script("held.kvs", "# not started\nexpect-hidden Topen\nexpect-no-box\n"));
  EXPECT_EQ(held.exitCode, scenario::kExitHeld);
  EXPECT_EQ(held.output, "");
}

}  // namespace
