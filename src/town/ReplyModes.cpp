/*
 * Maps ranges of mode numbers to handlers and passes a choice made in the reply dialog to the
 * handler whose range holds the dialog's mode. The registry is one static object, created on first
 * use, so registration and lookup share the same ranges. The caption and height functions keep no
 * state and work from their arguments alone.
 */
#include "town/ReplyModes.h"

#include <algorithm>

bool ReplyModeRegistry::Register(std::uint16_t first, std::uint16_t last, ReplyModeHandler& handler) {
  if (first == 0 || last < first) return false;
  // Two closed ranges overlap when each starts no later than the other ends: 10..20 and 20..30
  // clash at 20.
  for (const Range& r : ranges_)
    if (first <= r.last && r.first <= last) return false;
  // Only the handler's address is kept, so it must be unregistered before it is destroyed.
  ranges_.push_back({first, last, &handler});
  return true;
}

void ReplyModeRegistry::Unregister(ReplyModeHandler& handler) {
  std::erase_if(ranges_, [&](const Range& r) { return r.handler == &handler; });
}

ReplyModeHandler* ReplyModeRegistry::Find(std::uint16_t mode) const {
  for (const Range& r : ranges_)
    if (mode >= r.first && mode <= r.last) return r.handler;
  return nullptr;
}

ReplyModeRegistry& ReplyModes() {
  static ReplyModeRegistry registry;
  return registry;
}

bool RunReplyFollowUp(ReplyDialog& dialog) {
  ReplyModeHandler* handler = ReplyModes().Find(dialog.Mode());
  return handler != nullptr && handler->FollowUp(dialog);
}

std::string ReplyCaptionFor(std::uint16_t mode, const std::string& current) {
  if (mode == 0 || mode == 311) return kReplyCaption;
  if (mode >= 100 && mode <= 200) return kPresentCaption;
  if (mode == 301) return " ";
  return current;
}

namespace {

// The length of the UTF-8 character that starts with this byte.
std::size_t CharLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

}  // namespace

std::string MarkedCaption(const std::string& caption, bool on) {
  std::string out;
  if (!on) {
    const std::string marker = kMarker;
    for (std::size_t i = 0; i < caption.size();) {
      if (caption.compare(i, marker.size(), marker) == 0) {
        out += "   ";
        i += marker.size();
      } else {
        out += caption[i++];
      }
    }
    return out;
  }
  for (std::size_t i = 0; i < caption.size();) {
    if (caption[i] == ' ') {
      // The blank and the two characters after it give way to the marker.
      out += kMarker;
      // Counts characters, not bytes, so a kanji is never cut: "   返答" becomes "▼返答", and a lone
      // blank becomes "▼".
      for (int n = 0; n < 3 && i < caption.size(); ++n) i += CharLength(static_cast<unsigned char>(caption[i]));
      // A character cut short at the end would carry i past the text.
      i = std::min(i, caption.size());
    } else {
      out += caption[i++];
    }
  }
  return out;
}

int ReplyListHeight(int lines, int lineHeight, bool large) {
  int height = lines >= 6 ? 4 * lineHeight : lines * lineHeight + 2;
  if (!large && lines < 5) height += 10;
  return height;
}
