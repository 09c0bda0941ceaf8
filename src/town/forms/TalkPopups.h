// The three popups of every conversation in the game, and their holders.
//
//   Tnxttalk   the paged message: a "▼" button that pages a long text through a memo or panel
//              of the calling window, one page per click; the last click removes it.
//   Thenji     the reply list: a short list of answers; its mode's follow-up (ReplyModes.h)
//              may ask the next question in the same window.
//   Tgoodbye   the farewell at a counter: leave, or stay a little longer.
//
// Each popup exists only while it is shown: the call that shows it makes it, its own close
// frees it and clears its global. The blink of the "▼" markers comes from the town
// controller's timer (TownWindows).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "town/ReplyModes.h"
#include "town/TownHooks.h"
#include "town/TownMap.h"
#include "ui/Form.h"

namespace ui {
class Button;
class CheckBox;
class ListBox;
class Panel;
class Timer;
}  // namespace ui

inline constexpr int kMaxPages = 100;

class Tnxttalk : public ui::Form {
 public:
  explicit Tnxttalk(ui::Component* owner);
  ~Tnxttalk() override;
  std::string ClassName() const override { return "Tnxttalk"; }

  // Shows page 0 in the target, stands at pos and runs modally until the last page is shown.
  // Pages are taken up to the first empty one, at most 100.
  void ShowPages(ui::Point pos, const std::vector<std::string>& pages, ui::Control& target);
  void SetBlinkingMarker(bool on);

  std::array<std::string, kMaxPages + 1> PageTexts;  // the pages and the empty one after them
  std::uint16_t PageIndex = 0;                        // the next page to show
  ui::Control* PageTarget = nullptr;

  ui::Panel* Panel2 = nullptr;  // the frame
  ui::Panel* Panel1 = nullptr;  // the "▼" button

 private:
  void CloseQuery(bool& canClose);
};

class Thenji : public ui::Form, public ReplyDialog {
 public:
  explicit Thenji(ui::Component* owner);
  ~Thenji() override;
  std::string ClassName() const override { return "Thenji"; }

  // Runs the dialog at pos: the chosen line's index (-1 none), or the Result it handed back.
  int Choose(std::uint16_t mode, ui::Point pos, const std::vector<std::string>& choices, bool large);
  std::int32_t ChooseResult(std::uint16_t mode, ui::Point pos, const std::vector<std::string>& choices, bool large);
  void SetMarker(bool on);

  // ReplyDialog
  std::uint16_t Mode() const override { return mode_; }
  int ChosenIndex() const override;
  std::string ChosenText() const override;
  void SetupList(std::uint16_t mode, bool large, const std::vector<std::string>& choices) override;
  void SetResult(std::int32_t result) override { result_ = result; }
  std::int32_t Result() const override { return result_; }
  std::uint8_t ShopChoice() const override { return shopChoice_; }
  void SetShopChoice(std::uint8_t code) override { shopChoice_ = code; }
  std::uint16_t PresentCode() const override { return presentCode_; }
  void SetPresentCode(std::uint16_t code) override { presentCode_ = code; }

  ui::ListBox* ListBox1 = nullptr;
  ui::CheckBox* CheckBox1 = nullptr;  // lies under the list and only holds the focus

 private:
  int Run(std::uint16_t mode, ui::Point pos, const std::vector<std::string>& choices, bool large);
  void CloseQuery(bool& canClose);
  void LostFocus();

  std::uint16_t mode_ = 0;
  std::uint8_t shopChoice_ = 0;
  std::uint16_t presentCode_ = 0;
  std::int32_t result_ = 0;
  int chosen_ = -1;
  bool leaving_ = false;  // mode 200 closes without a choice when it loses the focus
};

class Tgoodbye : public ui::Form {
 public:
  explicit Tgoodbye(ui::Component* owner);
  ~Tgoodbye() override;
  std::string ClassName() const override { return "Tgoodbye"; }

  // Centred on the form, 52 pixels above its bottom edge (never above the screen's top).
  void PlaceUnder(ui::Form& form);
  // At p, moved fully onto the screen.
  void PlaceAt(ui::Form& form, ui::Point p);

  ui::Form* OwnerForm = nullptr;
  ui::Button* Button1 = nullptr;  // leave
  ui::Button* Button2 = nullptr;  // stay

 private:
  void Leave();
  void Closing();
};

// The popups open now, one of each at a time, or nullptr.
extern Tnxttalk* nxttalk;
extern Thenji* henji;
extern Tgoodbye* goodbye;

// The paged message's holder: each call makes a new popup (owned by the town map while it is
// open) and runs it modally.
class Tfm_nxttalk {
 public:
  // The popup takes the target's width and stands at pos.
  void ShowPagesAt(ui::Point pos, const std::vector<std::string>& pages, ui::Control& target);
  // Under the target: at its bottom-left corner, as wide as it.
  void ShowPagesOver(const std::vector<std::string>& pages, ui::Control& target);
  // Beside the target: 60 pixels wide, its lower left corner on the target's lower right one.
  void ShowPagesBeside(const std::vector<std::string>& pages, ui::Control& target);
};

// The reply list's holder: each call makes a new dialog and runs it modally.
class Tfm_henji {
 public:
  void ShowChoiceAt(std::uint16_t mode, ui::Point pos, const std::vector<std::string>& choices, bool large);
  int Choose(std::uint16_t mode, ui::Point pos, const std::vector<std::string>& choices, bool large);
  std::int32_t ChooseResult(std::uint16_t mode, ui::Point pos, const std::vector<std::string>& choices, bool large);
  // はい/いいえ at the control's bottom-left corner, as wide as it; true for はい.
  bool AskYesNoUnder(ui::Control& control);
  // はい/いいえ 165 pixels left of the list's selected line; true for はい. Every yes/no branch
  // of a conversation asks this.
  bool AskYesNo(ui::ListBox& list);
};

// The town controller with its windows, as the office hub makes it at start-up: the controller
// (fm_map), the two popup holders and the blink timer, which blinks the markers of the open
// popups.
class TownWindows : public BlinkTimerSwitch, public TownHooks {
 public:
  TownWindows();
  ~TownWindows() override;
  TownWindows(const TownWindows&) = delete;
  TownWindows& operator=(const TownWindows&) = delete;

  TFM_map& Map() { return *map_; }
  Tfm_nxttalk Pages;
  Tfm_henji Reply;

  bool BlinkTimerOn() const { return timer_ != nullptr; }
  void EnableBlinkTimer(bool on) override;
  void SetMarkers(bool on) override;

 private:
  std::unique_ptr<ui::Timer> timer_;
  std::unique_ptr<ScopedTownHooks> registered_;
  std::unique_ptr<TFM_map> map_;
};

// The town's windows of the run, or nullptr.
extern TownWindows* town_windows;
