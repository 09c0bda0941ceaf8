// The reply list's modes. The reply dialog shows a short list of answers and, when the player
// picks one, hands the choice to the handler of its mode: mode 0 is a plain question with no
// follow-up; the shops, the girls and the wife register their own modes when they are built.
// A follow-up may turn the open dialog into its next question (a new mode, new lines) and so
// keep it open.
//
// Also here: what the dialog shows by mode (caption, blinking marker, height), so that the
// rules can be checked without a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a follow-up sees and may change of the open reply dialog.
class ReplyDialog {
 public:
  virtual std::uint16_t Mode() const = 0;
  // The chosen line: its index from 0 and its text.
  virtual int ChosenIndex() const = 0;
  virtual std::string ChosenText() const = 0;
  // Turns the dialog into another question (see Thenji::SetupList).
  virtual void SetupList(std::uint16_t mode, bool large, const std::vector<std::string>& choices) = 0;
  // The value the dialog hands back to ChooseResult.
  virtual void SetResult(std::int32_t result) = 0;
  virtual std::int32_t Result() const = 0;
  // The machine shop's answer code and the present being offered, kept for the next question.
  virtual std::uint8_t ShopChoice() const = 0;
  virtual void SetShopChoice(std::uint8_t code) = 0;
  virtual std::uint16_t PresentCode() const = 0;
  virtual void SetPresentCode(std::uint16_t code) = 0;

 protected:
  ~ReplyDialog() = default;
};

class ReplyModeHandler {
 public:
  virtual ~ReplyModeHandler() = default;
  // The player chose a line in one of the handler's modes. True when the handler has turned
  // the dialog into its next question: the dialog then stays open.
  virtual bool FollowUp(ReplyDialog& dialog) = 0;
};

// Modes by number; each mode has at most one handler.
class ReplyModeRegistry {
 public:
  // Modes first..last go to the handler. False (and nothing registered) when one of them is
  // mode 0 or already has a handler.
  bool Register(std::uint16_t first, std::uint16_t last, ReplyModeHandler& handler);
  // Every mode of the handler is free again.
  void Unregister(ReplyModeHandler& handler);
  ReplyModeHandler* Find(std::uint16_t mode) const;

 private:
  struct Range {
    std::uint16_t first, last;
    ReplyModeHandler* handler;
  };
  std::vector<Range> ranges_;
};

// The one registry the reply dialog asks.
ReplyModeRegistry& ReplyModes();

// Runs the follow-up of the dialog's mode; true when the dialog is to stay open. A mode without
// a handler (mode 0 among them) has no follow-up.
bool RunReplyFollowUp(ReplyDialog& dialog);

inline constexpr const char* kReplyCaption = "   返答";
inline constexpr const char* kPresentCaption = "   プレゼント";
inline constexpr const char* kMarker = "▼";

// The caption the dialog takes when it is shown in this mode: 0 and 311 "   返答", 100..200
// "   プレゼント", 301 a single blank; other modes keep the current caption.
std::string ReplyCaptionFor(std::uint16_t mode, const std::string& current);
// The caption with its marker shown (each blank starts a run of up to three characters that
// gives way to one "▼") or hidden (each "▼" becomes three blanks).
std::string MarkedCaption(const std::string& caption, bool on);
// The list's client height for n lines of h pixels: n h + 2 up to 5 lines, 4 h from 6 lines on
// (the list scrolls); 10 pixels more with the small font and fewer than 5 lines.
int ReplyListHeight(int lines, int lineHeight, bool large);
// The list font's size in points: 14 large, 11 small.
inline int ReplyFontSize(bool large) { return large ? 14 : 11; }
