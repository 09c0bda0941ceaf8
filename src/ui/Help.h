// Help: the game's help file, shown in a help window inside the screen.
//
// The game names its help file through the application (Application().HelpFile(), for
// example "korvat.hlp") and opens either the contents page or the topic of a context number.
// The file is looked for in the help folder (the program's folder unless set otherwise); the
// name is matched without regard to ASCII case, as the player's file system does not care.
//
// The help file is Shift-JIS text in lines (CRLF or LF):
//
//   ; a comment               lines beginning with ';' are skipped
//   [1] 事務所                a topic header: the context number, a space, the topic's title
//   text ...                  the topic's text, up to the next header; blank lines are kept,
//                             blank lines at the end of a topic are dropped
//   >6                        a link to topic 6, captioned with that topic's title
//   >6 製本工場へ             a link to topic 6 with its own caption
//   \[text] or \>text         a backslash at the start of a line is dropped and the rest is text
//
// Lines before the first header are skipped. Topic 0 is the contents page; a file without one
// gets a contents page that lists every topic. A topic's links are shown below its text, in
// the order they stand. A second header with the same number, and a link to a topic the file
// does not have, are left out. The help window shows the contents page for a context number
// the file does not have.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/platform/HelpService.h"

namespace ui {

struct HelpLink {
  int context = 0;
  std::string caption;
};

struct HelpTopic {
  int context = 0;
  std::string title;
  std::string text;  // lines joined by "\n"
  std::vector<HelpLink> links;
};

class HelpBook {
 public:
  // Reads the help file's text (already turned into UTF-8).
  static HelpBook Parse(std::string_view utf8);

  // The topic of that context number, or nullptr.
  const HelpTopic* Find(int context) const;
  // Topic 0, or a page listing every topic when the file has none.
  const HelpTopic& Contents() const { return contents_; }
  // The topics in file order, the contents page (topic 0) among them when the file has it.
  const std::vector<HelpTopic>& Topics() const { return topics_; }

 private:
  std::vector<HelpTopic> topics_;
  std::unordered_map<int, std::size_t> byContext_;  // context number -> place in topics_
  HelpTopic contents_;
};

// Reads and parses a help file; nullopt when it is missing or cannot be read.
std::optional<HelpBook> ReadHelpFile(const std::filesystem::path& path);

// The folder the help file is looked for in: the program's folder unless set.
void SetHelpFolder(std::filesystem::path folder);
std::filesystem::path HelpFolder();
// The help file's path: the application's HelpFile in the help folder, matched without regard
// to case; nullopt when there is no such file.
std::optional<std::filesystem::path> FindHelpFile();

// The help window as the help service (ui/platform/HelpService.h); the application puts it in
// place when it starts.
HelpService& HelpWindowService();

// What the help window shows (for tests and the scenario runner).
struct HelpView {
  bool open = false;
  int context = 0;  // the topic shown; 0 the contents page
  std::string title;
  std::string text;
  std::vector<HelpLink> links;
};
HelpView CurrentHelp();

}  // namespace ui
