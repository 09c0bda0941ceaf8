// Message boxes: one entry point, behind an interface that tests replace.
// A box lives inside the screen like every form; it is modal and returns the button pressed.
#pragma once

#include <optional>
#include <string>

#include "ui/Types.h"

namespace ui {

enum class MsgType { Plain, Information, Confirmation, Warning, Error };
enum class MsgButtons { Ok, YesNo, OkCancel, YesNoCancel };

struct MessageRequest {
  std::string text;  // may hold line breaks ("\n")
  MsgType type = MsgType::Information;
  MsgButtons buttons = MsgButtons::Ok;
  int helpContext = 0;
  std::optional<Point> at;  // top-left corner on the screen; centred when absent
  std::string caption;      // empty: the application's title
};

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows the box and returns mrOk, mrYes, mrNo or mrCancel.
  virtual int Show(const MessageRequest& request) = 0;
};

// Replaces the boxes (tests, the scenario runner); nullptr brings back the in-screen boxes.
void SetMessageBoxes(MessageBoxes* boxes);

// The one entry point: every box of the game goes through here.
int ShowMessageBox(const MessageRequest& request);

int MessageDlg(const std::string& text, MsgType type, MsgButtons buttons, int helpContext = 0);
int MessageDlgPos(const std::string& text, MsgType type, MsgButtons buttons, int helpContext, int x, int y);
void ShowMessage(const std::string& text);

}  // namespace ui
