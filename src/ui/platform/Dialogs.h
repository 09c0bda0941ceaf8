// Message boxes: one entry point, behind an interface that the ui layer implements and tests
// replace.
// A box lives inside the screen like every form; it is modal and returns the button pressed.
//
// The in-screen box (the default) has the icon of its type (none for Plain), the text with
// its line breaks, and its buttons centred under it: "OK", "はい" "いいえ", "OK" "キャンセル",
// "はい" "いいえ" "キャンセル" or a single "はい". The first button is the default (Enter); Escape
// presses the cancel button ("キャンセル", else "いいえ", else the only button). Closing the box
// by its close box gives the same answer as Escape. The caption is the request's, or else the
// application's title. The box is as large as its text needs and stands centred on the screen,
// or with its top-left corner at the requested point (off the screen too).
#pragma once

#include <optional>
#include <string>

#include "ui/platform/Types.h"

namespace ui {

enum class MsgType { Plain, Information, Confirmation, Warning, Error };
enum class MsgButtons { Ok, YesNo, OkCancel, YesNoCancel, Yes };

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

// Replaces the boxes (tests, the scenario runner); nullptr brings back the screen's boxes.
void SetMessageBoxes(MessageBoxes* boxes);
// The boxes in use now: the replacement, or the screen's boxes.
MessageBoxes& CurrentMessageBoxes();
// The replacement set by SetMessageBoxes, or nullptr (so that it can be put back later).
MessageBoxes* ReplacedMessageBoxes();
// The screen's own boxes, put in place by the ui layer when the application starts; until then
// a box is written to the error output and takes its cancel answer.
void SetScreenMessageBoxes(MessageBoxes* boxes);
MessageBoxes& ScreenMessageBoxes();

// The one entry point: every box of the game goes through here.
int ShowMessageBox(const MessageRequest& request);

int MessageDlg(const std::string& text, MsgType type, MsgButtons buttons, int helpContext = 0);
int MessageDlgPos(const std::string& text, MsgType type, MsgButtons buttons, int helpContext, int x, int y);
void ShowMessage(const std::string& text);

// The answer of the default button (Enter) and of the cancel button (Escape, the close box).
int DefaultAnswer(MsgButtons buttons);
int CancelAnswer(MsgButtons buttons);
// Whether the box has a button that gives this answer.
bool HasAnswer(MsgButtons buttons, int answer);

// Names for logs and failure messages: "Information", "YesNo", "mrYes".
const char* MsgTypeName(MsgType type);
const char* MsgButtonsName(MsgButtons buttons);
const char* ModalResultName(int result);

}  // namespace ui
