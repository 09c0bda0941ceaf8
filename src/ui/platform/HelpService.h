// The help service: the game asks for the help file's contents or one of its topics; the ui
// layer's help window answers (ui/Help.h), put in place when the application starts. Until
// then every request gives false.
#pragma once

namespace ui {

// The help commands the game gives.
inline constexpr int HELP_CONTEXT = 1;          // data: the context number
inline constexpr int HELP_QUIT = 2;             // closes the help window
inline constexpr int HELP_CONTENTS = 3;         // the contents page (data is not used)
inline constexpr int HELP_CONTEXTPOPUP = 8;     // as HELP_CONTEXT
inline constexpr int HELP_FINDER = 11;          // as HELP_CONTENTS

class HelpService {
 public:
  virtual ~HelpService() = default;
  virtual bool ShowContents() = 0;
  virtual bool ShowContext(int context) = 0;
  virtual void Close() = 0;
};

// Puts the help window in place (nullptr: no help).
void SetHelpService(HelpService* service);

// Opens the help window on the contents page, or on a topic (the contents page when the file
// has no such topic). A missing help file is reported in an error box; the result is false.
bool ShowHelpContents();
bool ShowHelpContext(int context);
// Runs a help command; unknown commands do nothing and give false.
bool HelpCommand(int command, int data);
// Closes the help window if it is open.
void CloseHelp();

}  // namespace ui
