/*
 * Keeps an ordered list of texts, each paired with an integer, and reports changes through
 * OnChange. The larger operations are built from the single-item ones and bracketed by BeginUpdate
 * and EndUpdate, so a listener hears once instead of once per item.
 */
#include "ui/Strings.h"

#include <stdexcept>

namespace ui {

// CR, LF and CR LF each end one line. "a\r\n\r\nb" gives "a", "" and "b"; a break at the very end
// adds no empty line.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

void Strings::OutOfBounds(int index) {
  throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

int Strings::Count() const { return static_cast<int>(items_.size()); }

std::string Strings::Get(int index) const {
  Check(index, Count());
  return items_[static_cast<std::size_t>(index)].text;
}

void Strings::Put(int index, const std::string& text) {
  Check(index, Count());
  items_[static_cast<std::size_t>(index)].text = text;
  Changed();
}

void Strings::Insert(int index, const std::string& text) {
  // Unlike the other calls, index == Count() is valid here and appends.
  if (index < 0 || index > Count()) OutOfBounds(index);
  items_.insert(items_.begin() + index, Item{text, 0});
  Changed();
}

void Strings::Delete(int index) {
  Check(index, Count());
  items_.erase(items_.begin() + index);
  Changed();
}

void Strings::Clear() {
  if (items_.empty()) return;
  items_.clear();
  Changed();
}

std::intptr_t Strings::Object(int index) const {
  Check(index, Count());
  return items_[static_cast<std::size_t>(index)].object;
}

void Strings::SetObject(int index, std::intptr_t object) {
  Check(index, Count());
  // Reports no change: only the texts and the item count lead to OnChange.
  items_[static_cast<std::size_t>(index)].object = object;
}

int Strings::Add(const std::string& text) {
  int index = Count();
  Insert(index, text);
  return index;
}

int Strings::AddObject(const std::string& text, std::intptr_t object) {
  int index = Add(text);
  SetObject(index, object);
  return index;
}

void Strings::InsertObject(int index, const std::string& text, std::intptr_t object) {
  Insert(index, text);
  SetObject(index, object);
}

int Strings::IndexOf(std::string_view text) const {
  for (int i = 0, n = Count(); i < n; ++i)
    if (Get(i) == text) return i;
  return -1;
}

int Strings::IndexOfObject(std::intptr_t object) const {
  for (int i = 0, n = Count(); i < n; ++i)
    if (Object(i) == object) return i;
  return -1;
}

void Strings::Exchange(int a, int b) {
  // Both checks come before BeginUpdate, so a throw can't leave the update count raised.
  Check(a, Count());
  Check(b, Count());
  if (a == b) return;
  BeginUpdate();
  std::string ta = Get(a), tb = Get(b);
  std::intptr_t oa = Object(a), ob = Object(b);
  Put(a, tb);
  SetObject(a, ob);
  Put(b, ta);
  SetObject(b, oa);
  EndUpdate();
}

void Strings::Move(int from, int to) {
  Check(from, Count());
  Check(to, Count());
  if (from == to) return;
  BeginUpdate();
  std::string t = Get(from);
  std::intptr_t o = Object(from);
  Delete(from);
  // The target index applies to the list after the removal: Move(0, 2) on A, B, C, D gives B, C,
  // A, D.
  InsertObject(to, t, o);
  EndUpdate();
}

void Strings::Assign(const Strings& other) {
  // Clear would otherwise empty the source before it is copied.
  if (&other == this) return;
  BeginUpdate();
  Clear();
  AddStrings(other);
  EndUpdate();
}

void Strings::AddStrings(const Strings& other) {
  BeginUpdate();
  // The count is read once, so adding a list to itself doubles it and ends.
  for (int i = 0, n = other.Count(); i < n; ++i) AddObject(other.Get(i), other.Object(i));
  EndUpdate();
}

std::string Strings::Text() const {
  std::string out;
  for (int i = 0, n = Count(); i < n; ++i) {
    out += Get(i);
    out += "\r\n";
  }
  return out;
}

void Strings::SetText(std::string_view text) {
  BeginUpdate();
  Clear();
  for (auto& line : SplitLines(text)) Add(line);
  EndUpdate();
}

std::string Strings::CommaText() const {
  std::string out;
  for (int i = 0, n = Count(); i < n; ++i) {
    if (i) out += ',';
    out += Get(i);
  }
  return out;
}

void Strings::BeginUpdate() { ++updating_; }

void Strings::EndUpdate() {
  // Only the outermost EndUpdate reports, and only if something changed; a surplus call does
  // nothing.
  if (updating_ > 0 && --updating_ == 0 && changedWhileUpdating_) {
    // Reset before the handler runs, so changes it makes in its own update block are tracked
    // afresh.
    changedWhileUpdating_ = false;
    if (OnChange) OnChange();
  }
}

void Strings::Changed() {
  if (updating_ > 0) {
    changedWhileUpdating_ = true;
    return;
  }
  if (OnChange) OnChange();
}

}  // namespace ui
