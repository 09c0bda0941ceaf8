/*
 * Finds the program's help file, parses it into topics with links, and passes the result to the
 * help window. A request enters through the service object: Open has LoadBook locate the file,
 * read it, decode it from Shift-JIS and run HelpBook::Parse over it, then hands the finished book
 * on to the window. Nothing parsed is kept here between requests; the state that lasts is the
 * folder set by SetHelpFolder, with the program's game folder standing in while it is empty.
 */
#include "ui/Help.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

#include "base/FileStore.h"
#include "base/GameFolder.h"
#include "base/ShiftJis.h"
#include "ui/Application.h"
#include "ui/platform/Dialogs.h"
#include "ui/HelpForm.h"

namespace ui {
namespace {

// Takes \n, \r\n and a lone \r as line ends. "a\r\nb\n" gives "a" and "b": a final break adds no
// empty line.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// "[12] 題名": the number and the title; false for any other line.
bool ParseHeader(std::string_view line, int& context, std::string& title) {
  if (line.size() < 3 || line[0] != '[') return false;
  const std::size_t close = line.find(']');
  if (close == std::string_view::npos || close == 1) return false;
  const std::string_view digits = line.substr(1, close - 1);
  // from_chars would accept a minus sign, so "[-1]" is turned away here; a number too large for
  // int fails just below. Such a line is then treated as ordinary text.
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), context);
  if (ec != std::errc() || end != digits.data() + digits.size()) return false;
  title = std::string(TrimSpaces(line.substr(close + 1)));
  return true;
}

// ">12" or ">12 文字": the link's topic and its own caption (empty: the topic's title).
bool ParseLink(std::string_view line, HelpLink& link) {
  if (line.size() < 2 || line[0] != '>') return false;
  std::size_t i = 1;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
  if (i == 1) return false;
  // The number has to end at a blank or at the line's end: ">12abc" stays text.
  if (i < line.size() && line[i] != ' ' && line[i] != '\t') return false;
  auto [end, ec] = std::from_chars(line.data() + 1, line.data() + i, link.context);
  if (ec != std::errc() || end != line.data() + i) return false;
  link.caption = std::string(TrimSpaces(line.substr(i)));
  return true;
}

// The casts matter: tolower is undefined for negative char values, which the bytes of Japanese
// names can have.
bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

}  // namespace

// One pass over the lines, every topic found by its number through the index: a help file of
// many topics (or a damaged one, of many headers) costs in proportion to its size.
HelpBook HelpBook::Parse(std::string_view utf8) {
  HelpBook book;
  std::vector<std::vector<std::string>> lines;  // the text lines of each topic in topics_
  // Null before the first header and inside a repeated topic, where lines are dropped. This
  // pointer and the next go into vectors that may move when they grow, so both are set anew after
  // each new topic.
  HelpTopic* current = nullptr;
  std::vector<std::string>* currentLines = nullptr;
  for (const std::string& line : SplitLines(utf8)) {
    if (!line.empty() && line[0] == ';') continue;
    int context = 0;
    std::string title;
    if (ParseHeader(line, context, title)) {
      // A topic whose number came before is skipped up to the next header.
      auto [at, isNew] = book.byContext_.try_emplace(context, book.topics_.size());
      if (!isNew) {
        current = nullptr;
        continue;
      }
      book.topics_.push_back(HelpTopic{context, std::move(title), {}, {}});
      lines.emplace_back();
      current = &book.topics_.back();
      currentLines = &lines.back();
      continue;
    }
    if (!current) continue;
    HelpLink link;
    if (ParseLink(line, link)) {
      current->links.push_back(std::move(link));
      continue;
    }
    // One leading backslash is removed, so a text line can begin with a character that would
    // otherwise mark it: "\[3] x" becomes "[3] x" and is no header.
    currentLines->push_back(!line.empty() && line[0] == '\\' ? line.substr(1) : line);
  }
  for (std::size_t k = 0; k < book.topics_.size(); ++k) {
    // Blank lines at the end are cut, such as those before the next header; blank lines at the
    // start or between text stay.
    std::vector<std::string>& text = lines[k];
    while (!text.empty() && TrimSpaces(text.back()).empty()) text.pop_back();
    std::string joined;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (i) joined += '\n';
      joined += text[i];
    }
    book.topics_[k].text = std::move(joined);
  }
  // Links name their topic's title unless they have their own caption; links to topics the
  // file does not have are dropped.
  for (HelpTopic& t : book.topics_) {
    std::vector<HelpLink> kept;
    for (HelpLink& l : t.links) {
      // Runs after all topics are in, so a link may point forward in the file.
      const HelpTopic* target = book.Find(l.context);
      if (!target) continue;
      if (l.caption.empty()) l.caption = target->title;
      kept.push_back(std::move(l));
    }
    t.links = std::move(kept);
  }
  // Topic 0 is the contents page when the file has one, copied after its links were settled.
  // Otherwise a page is made that lists every topic in file order; Find(0) still gives nullptr
  // then.
  if (const HelpTopic* contents = book.Find(0)) {
    book.contents_ = *contents;
  } else {
    book.contents_.context = 0;
    book.contents_.title = "目次";
    for (const HelpTopic& t : book.topics_) book.contents_.links.push_back({t.context, t.title});
  }
  return book;
}

const HelpTopic* HelpBook::Find(int context) const {
  auto it = byContext_.find(context);
  return it == byContext_.end() ? nullptr : &topics_[it->second];
}

std::optional<HelpBook> ReadHelpFile(const std::filesystem::path& path) {
  std::optional<std::string> bytes = base::ReadText(path);
  if (!bytes) return std::nullopt;
  return HelpBook::Parse(base::sjis::Decode(*bytes));
}

void SetHelpFolder(std::filesystem::path folder) { Folder() = std::move(folder); }

std::filesystem::path HelpFolder() {
  if (Folder().empty()) return base::GameFolder::OfProgram().Root();
  return Folder();
}

std::optional<std::filesystem::path> FindHelpFile() {
  const std::string name = Application().HelpFile();
  if (!base::IsPlainFileName(name)) return std::nullopt;
  const std::filesystem::path folder = HelpFolder();
  const std::filesystem::path exact = folder / name;
  // The exact name goes first; the walk is for file systems that tell upper from lower case.
  if (base::FileExists(exact)) return exact;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty walk instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (SameNameIgnoringCase(entry.path().filename().string(), name) && base::FileExists(entry.path()))
      return entry.path();
  }
  return std::nullopt;
}

namespace {

// Reads the help file anew for each request, so that the player sees the file as it is now.
std::optional<HelpBook> LoadBook() {
  std::optional<std::filesystem::path> path = FindHelpFile();
  std::optional<HelpBook> book;
  if (path) book = ReadHelpFile(*path);
  // No name set, no file found and a file that cannot be read all end here, with the player told
  // before the caller gets nothing.
  if (!book) {
    const std::string name = Application().HelpFile();
    MessageDlg(name.empty() ? "ヘルプファイルが指定されていません" : "ヘルプファイル " + name + " が見つかりません",
               MsgType::Error, MsgButtons::Ok);
  }
  return book;
}

}  // namespace

namespace {

class HelpWindow : public HelpService {
 public:
  bool ShowContents() override { return Open(0); }
  bool ShowContext(int context) override { return Open(context); }
  void Close() override { internal::CloseHelpWindow(); }

 private:
  static bool Open(int context) {
    std::optional<HelpBook> book = LoadBook();
    // False needs no message from the caller, as LoadBook has shown one.
    if (!book) return false;
    internal::OpenHelpWindow(std::move(*book), context);
    return true;
  }
};

}  // namespace

HelpService& HelpWindowService() {
  static HelpWindow window;
  return window;
}

HelpView CurrentHelp() { return internal::HelpWindowView(); }

}  // namespace ui
