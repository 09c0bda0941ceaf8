// Menus: a form's menu bar (MainMenu), pop-up menus (PopupMenu) and their items (MenuItem).
//
// Semantics the game relies on:
// - A menu item is a component of the form that owns it, so Form::FindComponent finds it by
//   name wherever it stands in the tree; it is also a child of its parent item.
// - A caption of "-" makes the item a separator line.
// - Opening the drop-down of an item (a top item of the menu bar, or an item with children)
//   runs that item's OnClick first, so the game can refresh captions before they show.
// - Choosing an item closes every open menu and then runs its OnClick; disabled, hidden and
//   separator items cannot be chosen. Setting Checked in code runs nothing.
// - Radio items: checking a RadioItem unchecks the other RadioItems of its parent that share
//   its GroupIndex. The game checks its items itself (nothing is checked automatically).
// - Menus and their drop-downs live inside the screen, never in windows of their own.
// - PopupMenu::Popup returns at once with the menu shown; the choice is handled later, when the
//   player (or the test driver) picks an item.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/platform/Component.h"
#include "ui/platform/Types.h"

class QWidget;

namespace ui {

class Form;
class Menu;
class MenuItem;

// Key codes of shortcuts: a virtual key with these modifier bits, as the platform packs them.
using ShortCut = int;
inline constexpr ShortCut scShift = 0x2000, scCtrl = 0x4000, scAlt = 0x8000;

// The readable form of a shortcut ("Ctrl+S", "F1"); empty for 0.
std::string ShortCutText(ShortCut shortcut);

class MenuItem : public Component {
 public:
  // owner: the form (or any component that frees the item); the item joins no menu until it
  // is added to a parent item.
  explicit MenuItem(Component* owner);
  ~MenuItem() override;

  std::string ClassName() const override { return "MenuItem"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool IsLine() const { return caption_ == "-"; }
  bool Checked() const { return checked_; }
  void SetChecked(bool on);
  bool RadioItem() const { return radio_; }
  void SetRadioItem(bool on);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int index);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool Visible() const { return visible_; }
  void SetVisible(bool on);
  ui::ShortCut ShortCut() const { return shortcut_; }
  void SetShortCut(ui::ShortCut shortcut) { shortcut_ = shortcut; Changed(); }
  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& hint) { hint_ = hint; }

  // The tree.
  MenuItem* Parent() const { return parent_; }
  int Count() const { return static_cast<int>(items_.size()); }
  MenuItem* Items(int index) const;  // nullptr out of range
  int IndexOf(const MenuItem* item) const;
  void Add(MenuItem* item);  // takes it out of any other parent first
  void Insert(int index, MenuItem* item);
  void Remove(MenuItem* item);  // the item stays alive, parentless
  void Delete(int index);       // frees that item
  void Clear();                 // frees every child
  MenuItem* Find(const std::string& caption) const;  // a direct child by caption
  // The menu this item belongs to (through its parents), or nullptr.
  ui::Menu* Menu() const;

  // Runs OnClick as a choice of the item would (without opening or closing any menu).
  virtual void Click();

  NotifyEvent OnClick;

 private:
  friend class Menu;
  void Changed();
  void UncheckRadioSiblings();

  std::string caption_;
  std::string hint_;
  bool checked_ = false, radio_ = false, enabled_ = true, visible_ = true;
  int groupIndex_ = 0;
  ui::ShortCut shortcut_ = 0;
  MenuItem* parent_ = nullptr;
  ui::Menu* menu_ = nullptr;  // set on the root item only
  std::vector<MenuItem*> items_;
};

class MenuView;

// The common part of the menu bar and the pop-up menu: a root item whose children are the
// menu's top items.
class Menu : public Component {
 public:
  explicit Menu(Component* owner);
  ~Menu() override;

  MenuItem& Items() { return *root_; }
  const MenuItem& Items() const { return *root_; }

  // The item of that name anywhere in this menu's tree (without regard to ASCII case).
  MenuItem* FindItem(const std::string& name) const;

  // The menu's drawing and input; only code inside src/ui uses it.
  MenuView& View() const { return *view_; }

 protected:
  std::unique_ptr<MenuView> view_;

 private:
  friend class MenuItem;
  MenuItem* root_;
};

// The menu bar of a form, drawn between the caption bar and the client area.
class MainMenu : public Menu {
 public:
  // A main menu owned by a form becomes that form's menu when the form has none yet.
  explicit MainMenu(Component* owner);
  ~MainMenu() override;
  std::string ClassName() const override { return "MainMenu"; }

  // Puts the bar on the form (Form::SetMenu calls this); nullptr takes it off.
  void AttachTo(Form* form);
  Form* AttachedForm() const { return form_; }
  // The bar's height in pixels when attached.
  static int BarHeight();

  // The bar widget; only code inside src/ui uses it.
  QWidget* BarWidget() const;

 private:
  Form* form_ = nullptr;
};

enum class PopupAlignment { Left, Right, Center };

class PopupMenu : public Menu {
 public:
  explicit PopupMenu(Component* owner);
  ~PopupMenu() override;
  std::string ClassName() const override { return "PopupMenu"; }

  // Runs OnPopup, then shows the menu with its top-left corner at (x, y) in screen
  // coordinates (moved inside the screen when it would leave it). Returns at once.
  void Popup(int x, int y);
  // The hook a control's right click uses (AutoPopup): Popup at that screen point.
  virtual void PopupAt(Point screenPos);
  // Whether a right click on a control that names this menu opens it.
  bool AutoPopup() const { return autoPopup_; }
  void SetAutoPopup(bool on) { autoPopup_ = on; }
  PopupAlignment Alignment() const { return alignment_; }
  void SetAlignment(PopupAlignment a) { alignment_ = a; }
  // The control that was right-clicked to open the menu (nullptr after Popup from code).
  Component* PopupComponent() const { return popupComponent_; }
  void SetPopupComponent(Component* c) { popupComponent_ = c; }
  // Whether the menu is open now.
  bool IsOpen() const;
  void CloseMenu();

  NotifyEvent OnPopup;

 private:
  bool autoPopup_ = true;
  PopupAlignment alignment_ = PopupAlignment::Left;
  Component* popupComponent_ = nullptr;
};

// Closes every open menu (bar drop-downs and pop-ups) of the screen.
void CloseAllMenus();
// Whether any menu is open.
bool AnyMenuOpen();

// Chooses the item as the player's click on it would: closes every open menu, then runs the
// item's OnClick. Refused (false, nothing runs) for a separator, or when the item or an item
// above it is disabled or hidden. An item with children opens nothing here: its OnClick runs.
bool ChooseMenuItem(MenuItem& item);

}  // namespace ui
