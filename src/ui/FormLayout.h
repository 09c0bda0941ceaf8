// FormLayout: a form's controls as one table, made by one builder.
//
// A form describes itself once, as data: its own properties (FormSpec) and a table of entries
// (ControlSpec), one per control or component, in the order they are made. That order is the
// Tab order and the stacking order, so a container comes before its children. The builder
// makes every entry, sets what the table says and stores each one in the form member its
// entry binds:
//
//   constexpr ui::ControlSpec kControls[] = {
//       {ui::Bind<&Tdemo::Panel1>, "Panel1", "", {8, 8, 120, 23}, "見出し", 1, {.bold = true}},
//       {ui::Bind<&Tdemo::Label1>, "Label1", "Panel1", {4, 4}, "本文"},
//       {ui::Make<ui::Timer>, "Timer1", "", {}, nullptr, 0, {.disabled = true}},
//   };
//   constexpr ui::FormSpec kDemo{.className = "Tdemo", .name = "demo", .caption = "デモ",
//                                .clientWidth = 300, .clientHeight = 200, .controls = kControls};
//   const ui::FormRegistration kDemoRegistered(kDemo);
//   ...
//   Tdemo::Tdemo(ui::Component* owner) : ui::Form(owner) { ui::BuildForm(*this, kDemo); ... }
//
// A member's type gives the control's kind (Bind<&Tdemo::Panel1> makes a ui::Panel); Make<T>
// makes one no member holds. The names stay what lookups by name find. What a table cannot say
// (events, pictures drawn at run time, owner-drawn behaviour, the kind's own settings) stays
// in the form's code after the build.
//
// Every description registers itself beside its definition, so one check can walk all the
// program's forms without making any of them (their creation has side effects): a program
// that links a form links its description.
#pragma once

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "ui/Form.h"
#include "ui/Menus.h"
#include "ui/Panel.h"

namespace ui {

// What an entry makes, as far as the table's rules are concerned.
enum class SpecKind {
  Control,    // a control: its parent is the form or a control before it; it has bounds
  MainMenu,   // a menu bar component of the form
  MenuItem,   // an item under a menu or under an item before it
  Component,  // anything else the form owns (a timer, a pop-up menu, an image list)
};

// Makes one entry's component for the form (under `parent`, which the builder has checked
// against the kind) and stores it where the entry binds it; nullptr when the entry binds a
// member of another class than the form's.
struct Maker {
  SpecKind kind = SpecKind::Control;
  Component* (*make)(Form& form, Component* parent) = nullptr;
};

namespace layout_detail {

template <class T>
constexpr SpecKind KindOf() {
  if constexpr (std::is_base_of_v<Control, T>) return SpecKind::Control;
  else if constexpr (std::is_base_of_v<MainMenu, T>) return SpecKind::MainMenu;
  else if constexpr (std::is_base_of_v<MenuItem, T>) return SpecKind::MenuItem;
  else return SpecKind::Component;
}

template <class T>
T* New(Form& form, Component* parent) {
  if constexpr (std::is_base_of_v<Control, T>) return new T(static_cast<Control*>(parent));
  else return new T(&form);
}

template <class T>
Component* Create(Form& form, Component* parent) {
  return New<T>(form, parent);
}

template <class M>
struct MemberOf;
template <class C, class T>
struct MemberOf<T* C::*> {
  using Holder = C;
  using Type = T;
};

// nullptr, making nothing, when the form is not of the member's class.
template <auto Member>
Component* CreateBound(Form& form, Component* parent) {
  using Of = MemberOf<decltype(Member)>;
  auto* holder = dynamic_cast<typename Of::Holder*>(&form);
  if (!holder) return nullptr;
  auto* made = New<typename Of::Type>(form, parent);
  holder->*Member = made;
  return made;
}

}  // namespace layout_detail

// Makes a T that no member holds.
template <class T>
inline constexpr Maker Make{layout_detail::KindOf<T>(), &layout_detail::Create<T>};

// Makes the member's type and stores it in the member (a pointer member of the form's class).
template <auto Member>
inline constexpr Maker Bind{layout_detail::KindOf<typename layout_detail::MemberOf<decltype(Member)>::Type>(),
                            &layout_detail::CreateBound<Member>};

// Width or height a control finds for itself (a label fits its text).
inline constexpr int kOwnSize = -1;

// Where a control lies in its parent's client area. Components and menu items keep the default.
struct Place {
  int left = 0;
  int top = 0;
  int width = kOwnSize;
  int height = kOwnSize;
};

// The few looks the forms give their controls; unset fields leave the control's default.
struct Look {
  std::optional<TColor> color = std::nullopt;
  std::optional<TColor> fontColor = std::nullopt;
  int fontHeight = 0;  // pixels; 0 keeps the font it has
  bool bold = false;
  bool hidden = false;
  bool disabled = false;  // a control, a timer or a menu item
  bool transparent = false;  // a label or an image (an image after its picture is in)
  std::optional<PanelBevel> bevelOuter = std::nullopt;  // panels
  std::optional<PanelBevel> bevelInner = std::nullopt;
  std::optional<PanelBorder> panelBorder = std::nullopt;  // a panel's single-line frame
  const char* picture = nullptr;  // an image's picture, a resource of the program
  // How the control follows its parent's size. Align::Client fills the parent's client area:
  // its entry gives no bounds, and its children lie in the parent's area.
  Align align = Align::None;
  int cursor = crDefault;  // the mouse cursor over the control
};

struct ControlSpec {
  Maker maker;
  const char* name = "";
  const char* parent = "";  // "" = the form; a menu item's parent is its menu or item
  Place place = {};
  const char* caption = nullptr;  // nullptr leaves the caption alone
  int tag = 0;
  Look look = {};
};

struct FormSpec {
  const char* className = "";  // the class that builds it, as its ClassName() says
  const char* name = "";
  const char* caption = "";
  BorderStyle border = BorderStyle::Sizeable;
  bool systemMenu = true;
  FormStyle style = FormStyle::Normal;
  std::optional<TColor> color = std::nullopt;
  int clientWidth = 0;
  int clientHeight = 0;
  std::span<const ControlSpec> controls = {};
  const char* menu = nullptr;  // the MainMenu entry that becomes the form's menu bar
};

// Builds the form from its description: the form's own properties and client size, every
// entry in table order, then the menu bar. A description that does not fit (another class's,
// a parent not made yet or of the wrong kind, a name twice, a picture that is not there)
// throws std::logic_error naming the form and the entry.
void BuildForm(Form& form, const FormSpec& layout);

// What is wrong with a description, one line per fault ("Topen: Panel3: ..."); empty when it
// is sound: the names are there and unique (without regard to ASCII case, as lookups find
// them), each parent is an earlier entry of the right kind, each control lies inside its
// parent's client area (the form's client size, a container's size; a control of its own size
// by its top-left corner), each caption can be written in Shift-JIS, and the menu bar names a
// menu of the table.
std::vector<std::string> CheckFormSpec(const FormSpec& layout);

// Every registered description, in registration order.
const std::vector<const FormSpec*>& RegisteredForms();

// Registers a description for the checks, at static initialisation beside its definition.
struct FormRegistration {
  explicit FormRegistration(const FormSpec& layout);
};

}  // namespace ui
