// The name entry Tnamein: one small dialog for six kinds of names.
//   1, 2  the hero's family name and given name (purpose 1 a new game from the title,
//         purpose 2 renaming from the office hub)
//   3     the child          4  a garage robot      5  the cat      6  a battle member
// Created by its caller, prepared with one of the Ask operations and shown (modally, but for
// the new game's entry from the title); it frees itself when it closes.
#pragma once

#include <cstdint>
#include <string>

#include "core/GameState.h"
#include "ui/Form.h"

namespace ui {
class Button;
class Edit;
class Panel;
}  // namespace ui

// What the name entry needs of a battle member: reading and writing its name (the first two
// operations of the battle members, which implement it).
class TMemberName {
 public:
  virtual void GetName(std::string& text) = 0;
  virtual void SetName(const std::string& text) = 0;

 protected:
  ~TMemberName() = default;
};

// A member that is nothing but a 16-byte name field (17 with its zero byte), kept in a record.
class TMemberNameField : public TMemberName {
 public:
  explicit TMemberNameField(char (&name)[17]) : name_(name) {}
  void GetName(std::string& text) override { text = base::sjis::DecodeField(name_); }
  void SetName(const std::string& text) override { StoreName(name_, text); }

 private:
  char (&name_)[17];
};

inline constexpr const char* kPromptFamilyName = "主人公の名字を入力して下さい";
inline constexpr const char* kPromptGivenName = "主人公の名前を入力して下さい";
inline constexpr const char* kPromptChildName = "子供の名前を入力して下さい";
inline constexpr const char* kPromptNewName = "新しい名前を入力して下さい";
inline constexpr const char* kPromptCatName = "猫の名前を決めて下さい";
inline constexpr const char* kDefaultFamilyName = "本田";
inline constexpr const char* kDefaultGivenName = "綴朗";
inline constexpr const char* kDefaultCatName = "タマ";
// The box after a rename from the hub: this, the new names, two line feeds, kMsgRenameLater.
inline constexpr const char* kMsgNewName = "＜新しい名前＞   ";
inline constexpr const char* kMsgRenameLater = "この名前は一度セーブしてからロードすると有効になります";

class Tnamein : public ui::Form {
 public:
  explicit Tnamein(ui::Component* owner);
  ~Tnamein() override;
  std::string ClassName() const override { return "Tnamein"; }

  void AskHeroName(std::uint8_t purpose);
  void AskChildName();
  void AskRobotName(TGareg_Rec& robot);
  void AskCatName();
  void AskMemberName(TMemberName& member);

  std::uint8_t Kind() const { return kind_; }
  std::uint8_t Purpose() const { return purpose_; }
  std::uint8_t MayClose() const { return mayClose_; }

  ui::Panel* Panel1 = nullptr;   // the prompt
  ui::Edit* Edit1 = nullptr;     // the name
  ui::Button* Button1 = nullptr; // "決定"
  ui::Button* Button2 = nullptr; // "キャンセル"

 private:
  void Prepare(std::uint8_t kind, std::uint8_t mayClose, int maxBytes, const std::string& text, const char* prompt);
  void Button1Click();
  void Button2Click();

  std::uint8_t kind_ = 0;
  std::uint8_t purpose_ = 0;
  std::uint8_t mayClose_ = 0;
  TGareg_Rec* robot_ = nullptr;
  TMemberName* member_ = nullptr;
  // The hero's names as they were when a rename began: its final cancel puts them back.
  char familyBefore_[9] = {};
  char givenBefore_[9] = {};
};

// The name entry open now (one at a time), or nullptr.
extern Tnamein* Namein;
