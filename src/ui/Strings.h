// Strings: the list of texts behind a list box's Items, a combo box's Items, a memo's Lines
// and a tab control's Tabs. Texts are UTF-8; each may carry one integer (the "object" of the
// item, e.g. a goods number or a pointer the game casts).
//
// An index out of range throws std::out_of_range ("List index out of bounds (n)"), as the
// platform's lists do; the error reaches the player as the error box of the handler.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Strings {
 public:
  Strings() = default;
  virtual ~Strings() = default;
  Strings(const Strings&) = delete;
  Strings& operator=(const Strings&) = delete;

  virtual int Count() const;
  virtual std::string Get(int index) const;
  virtual void Put(int index, const std::string& text);
  virtual void Insert(int index, const std::string& text);
  virtual void Delete(int index);
  virtual void Clear();
  virtual std::intptr_t Object(int index) const;
  virtual void SetObject(int index, std::intptr_t object);

  std::string operator[](int index) const { return Get(index); }
  int Add(const std::string& text);  // returns the new index
  int AddObject(const std::string& text, std::intptr_t object);
  void InsertObject(int index, const std::string& text, std::intptr_t object);
  int IndexOf(std::string_view text) const;  // exact match; -1 if none
  int IndexOfObject(std::intptr_t object) const;
  void Exchange(int a, int b);
  void Move(int from, int to);
  void Assign(const Strings& other);   // texts and objects
  void AddStrings(const Strings& other);

  // All lines, each followed by "\r\n"; setting splits at "\r\n", "\n" or "\r".
  virtual std::string Text() const;
  virtual void SetText(std::string_view text);
  // The lines joined with ","; setting splits there (no quoting).
  std::string CommaText() const;

  // Between BeginUpdate and the matching EndUpdate, OnChange fires once, at the end.
  void BeginUpdate();
  void EndUpdate();

  // Fires after every change (the owning control uses it to show the new items).
  std::function<void()> OnChange;

 protected:
  void Changed();
  [[noreturn]] static void OutOfBounds(int index);
  void Check(int index, int count) const { if (index < 0 || index >= count) OutOfBounds(index); }

 private:
  struct Item {
    std::string text;
    std::intptr_t object = 0;
  };
  std::vector<Item> items_;
  int updating_ = 0;
  bool changedWhileUpdating_ = false;
};

// Splits a text into lines at "\r\n", "\n" or "\r" (a final line break starts no new line).
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace ui
