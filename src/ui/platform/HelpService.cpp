/*
 * Forwards help requests to the one installed HelpService, which is not owned, and gives false to
 * page requests while there is none.
 */
#include "ui/platform/HelpService.h"

namespace ui {
namespace {

HelpService* g_help = nullptr;

}  // namespace

void SetHelpService(HelpService* service) { g_help = service; }

bool ShowHelpContents() { return g_help && g_help->ShowContents(); }
bool ShowHelpContext(int context) { return g_help && g_help->ShowContext(context); }

bool HelpCommand(int command, int data) {
  switch (command) {
    case HELP_CONTEXT:
    case HELP_CONTEXTPOPUP: return ShowHelpContext(data);
    case HELP_CONTENTS:
    case HELP_FINDER: return ShowHelpContents();
    // Quitting counts as handled even when no service is in place.
    case HELP_QUIT: CloseHelp(); return true;
    default: return false;
  }
}

void CloseHelp() {
  if (g_help) g_help->Close();
}

}  // namespace ui
