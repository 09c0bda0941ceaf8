/*
 * Turns a form's description table into live controls, and checks such tables without making
 * anything. BuildForm sets the form's own properties, then walks the entries once in order:
 * EntryFault vets the entry, its maker creates the component, and ApplyToControl or ApplyToOther
 * sets its looks; the first fault throws. CheckFormSpec walks the same table, shares EntryFault
 * with the builder, adds geometry and encoding checks and gathers its findings in a list. Both
 * rely on parents standing before their children. The registry at the end collects the addresses
 * of descriptions for a later walk through RegisteredForms.
 */
#include "ui/FormLayout.h"

#include <cstddef>
#include <string_view>

#include "base/ShiftJis.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Timer.h"

namespace ui {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The earlier entry of that name, or -1.
int EarlierEntry(const FormSpec& layout, std::size_t before, std::string_view name) {
  // Entries from `before` on are not looked at: an entry's own index searches what stands above
  // it, the table's size searches the whole table.
  for (std::size_t i = 0; i < before; ++i)
    if (SameName(layout.controls[i].name, name)) return static_cast<int>(i);
  return -1;
}

const char* KindName(SpecKind kind) {
  switch (kind) {
    case SpecKind::Control: return "a control";
    case SpecKind::MainMenu: return "a menu bar";
    case SpecKind::MenuItem: return "a menu item";
    case SpecKind::Component: return "a component";
  }
  return "an entry";
}

// What is wrong with entry i's name and parent, which the builder refuses too; "" when sound.
std::string EntryFault(const FormSpec& layout, std::size_t i) {
  const ControlSpec& entry = layout.controls[i];
  if (!entry.maker.make) return "makes nothing";
  if (!entry.name || !*entry.name) return "an entry without a name";
  if (EarlierEntry(layout, i, entry.name) >= 0) return "the name of an earlier entry";
  const std::string_view parentName = entry.parent ? entry.parent : "";
  const SpecKind kind = entry.maker.kind;
  if (parentName.empty()) {
    if (kind == SpecKind::MenuItem) return "a menu item needs a menu bar or an item as its parent";
    return "";
  }
  // The search stops short of entry i, so an entry naming itself or a later one as its parent is
  // refused. BuildForm counts on this when it takes the parent from the components already made.
  const int p = EarlierEntry(layout, i, parentName);
  if (p < 0) return "parent " + std::string(parentName) + " is not an earlier entry";
  const SpecKind parentKind = layout.controls[static_cast<std::size_t>(p)].maker.kind;
  switch (kind) {
    case SpecKind::Control:
      if (parentKind != SpecKind::Control)
        return "parent " + std::string(parentName) + " is " + KindName(parentKind) + ", not a control";
      return "";
    case SpecKind::MenuItem:
      if (parentKind != SpecKind::MainMenu && parentKind != SpecKind::MenuItem)
        return "parent " + std::string(parentName) + " is " + KindName(parentKind) + ", not a menu bar or an item";
      return "";
    case SpecKind::MainMenu:
    case SpecKind::Component:
      return std::string(KindName(kind)) + " lies on the form, not in " + std::string(parentName);
  }
  return "";
}

std::string Where(const FormSpec& layout, const ControlSpec& entry) {
  return std::string(layout.className) + ": " + (entry.name && *entry.name ? entry.name : "(no name)") + ": ";
}

// Never returns, so the code after a failed cast check may use the pointer. Nothing is undone
// here: the entries made before the fault are left as they are.
[[noreturn]] void Refuse(const FormSpec& layout, const ControlSpec& entry, const std::string& why) {
  throw std::logic_error(Where(layout, entry) + why);
}

// Compares with the defaults, so a place written out as {0, 0} counts as none, while a width of 0
// counts as a place because the default is kOwnSize, -1.
bool HasPlace(const Place& p) {
  return p.left != 0 || p.top != 0 || p.width != kOwnSize || p.height != kOwnSize;
}

void ApplyToControl(const FormSpec& layout, const ControlSpec& entry, Control& control) {
  const Place& p = entry.place;
  if (p.width == kOwnSize && p.height == kOwnSize) {
    control.SetLeft(p.left);
    control.SetTop(p.top);
  } else {
    // At least one size is given: {8, 8, 120} sets the width to 120 and passes the present height
    // back in.
    control.SetBounds(p.left, p.top, p.width == kOwnSize ? control.Width() : p.width,
                      p.height == kOwnSize ? control.Height() : p.height);
  }
  const Look& look = entry.look;
  if (look.align != Align::None) control.SetAlign(look.align);
  if (entry.caption) control.SetCaption(entry.caption);
  // Tests whether a colour was given, not its value, so a colour whose value is 0 is applied as
  // well.
  if (look.color) control.SetColor(*look.color);
  if (look.fontColor) control.Font().SetColor(*look.fontColor);
  if (look.fontHeight) control.Font().SetHeight(look.fontHeight);
  if (look.bold) control.Font().SetBold(true);
  if (look.bevelOuter || look.bevelInner) {
    auto* panel = dynamic_cast<Panel*>(&control);
    if (!panel) Refuse(layout, entry, "bevels on a " + control.ClassName());
    if (look.bevelOuter) panel->SetBevelOuter(*look.bevelOuter);
    if (look.bevelInner) panel->SetBevelInner(*look.bevelInner);
  }
  if (look.panelBorder) {
    auto* panel = dynamic_cast<Panel*>(&control);
    if (!panel) Refuse(layout, entry, "a panel's border on a " + control.ClassName());
    panel->SetBorderStyle(*look.panelBorder);
  }
  if (look.cursor != crDefault) control.SetCursor(look.cursor);
  auto* image = dynamic_cast<Image*>(&control);
  if (look.picture) {
    if (!image) Refuse(layout, entry, "a picture on a " + control.ClassName());
    if (!image->Picture().LoadFromResource(look.picture)) Refuse(layout, entry, std::string("no picture ") + look.picture);
  }
  // Transparency comes after the picture: loading one brings its own bitmap.
  if (look.transparent) {
    if (image) image->SetTransparent(true);
    else if (auto* label = dynamic_cast<Label*>(&control)) label->SetTransparent(true);
    else Refuse(layout, entry, "transparency on a " + control.ClassName());
  }
  if (look.hidden) control.Hide();
  if (look.disabled) control.SetEnabled(false);
}

void ApplyToOther(const FormSpec& layout, const ControlSpec& entry, Component& component) {
  if (HasPlace(entry.place)) Refuse(layout, entry, "bounds on a " + component.ClassName());
  const Look& look = entry.look;
  // Lists every field of Look but hidden and disabled, which are handled below. A field added to
  // Look has to be added here too, or it would be dropped silently for timers and menus.
  if (look.color || look.fontColor || look.fontHeight || look.bold || look.transparent || look.bevelOuter ||
      look.bevelInner || look.panelBorder || look.picture || look.align != Align::None || look.cursor != crDefault)
    Refuse(layout, entry, "looks on a " + component.ClassName());
  if (auto* item = dynamic_cast<MenuItem*>(&component)) {
    if (entry.caption) item->SetCaption(entry.caption);
    if (look.hidden) item->SetVisible(false);
    if (look.disabled) item->SetEnabled(false);
    return;
  }
  if (entry.caption) Refuse(layout, entry, "a caption on a " + component.ClassName());
  if (look.hidden) Refuse(layout, entry, "a " + component.ClassName() + " is never shown");
  if (look.disabled) {
    auto* timer = dynamic_cast<Timer*>(&component);
    if (!timer) Refuse(layout, entry, "a " + component.ClassName() + " cannot be disabled");
    timer->SetEnabled(false);
  }
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// A fault when the text cannot be written in Shift-JIS; "" otherwise.
std::string EncodingFault(std::string_view text) {
  std::string bad;
  if (base::sjis::EncodeStrict(text, &bad)) return "";
  return "caption " + Quoted(text) + " cannot be written in Shift-JIS (" + bad + ")";
}

// The size of the area entry i lies in: its parent's size, the form's client size for the
// form, a client-aligned parent's own area; kOwnSize where the parent finds its own size.
struct Area {
  int width;
  int height;
};

Area AreaOf(const FormSpec& layout, std::size_t i) {
  const ControlSpec& entry = layout.controls[i];
  if (!entry.parent || !*entry.parent) return {layout.clientWidth, layout.clientHeight};
  const int found = EarlierEntry(layout, i, entry.parent);
  if (found < 0) return {kOwnSize, kOwnSize};  // a fault of its own, told at that entry
  const auto p = static_cast<std::size_t>(found);
  const ControlSpec& parent = layout.controls[p];
  // A client-aligned parent gives no size, so its own parent's area is taken, as many levels up as
  // needed: in a 300 x 200 form, a client-aligned panel offers its children 300 x 200. The
  // recursion ends because each parent has a lower index.
  if (parent.look.align == Align::Client) return AreaOf(layout, p);
  return {parent.place.width, parent.place.height};
}

}  // namespace

// Runs in the body of the form's constructor: by then the members have their initial values, which
// the makers' stored pointers replace, and ClassName() answers for the class under construction,
// not for one derived from it.
void BuildForm(Form& form, const FormSpec& layout) {
  if (form.ClassName() != layout.className)
    throw std::logic_error(std::string(layout.className) + ": built by a " + form.ClassName());
  form.SetName(layout.name);
  form.SetCaption(layout.caption);
  form.SetBorderStyle(layout.border);
  form.SetSystemMenu(layout.systemMenu);
  // Setting the style restacks the screen's forms: only when it changes.
  if (form.GetFormStyle() != layout.style) form.SetFormStyle(layout.style);
  if (layout.color) form.SetColor(*layout.color);
  // The client size comes after the border style, whose frame it is added to: 300 x 200 with a
  // Sizeable border and no menu bar makes an outer size of 308 x 230.
  form.SetClientWidth(layout.clientWidth);
  form.SetClientHeight(layout.clientHeight);

  // Runs parallel to layout.controls: made[i] is the component of entry i, so an index from
  // EarlierEntry serves for both.
  std::vector<Component*> made;
  made.reserve(layout.controls.size());
  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    const ControlSpec& entry = layout.controls[i];
    if (const std::string fault = EntryFault(layout, i); !fault.empty()) Refuse(layout, entry, fault);
    // EntryFault knows the table alone; this catches a clash with a component the form got some
    // other way.
    if (form.FindComponent(entry.name)) Refuse(layout, entry, "the form has a component of that name already");
    Component* parent = &form;
    if (entry.parent && *entry.parent) parent = made[static_cast<std::size_t>(EarlierEntry(layout, i, entry.parent))];
    Component* component = entry.maker.make(form, parent);
    if (!component) Refuse(layout, entry, "binds a member of another class than " + form.ClassName());
    made.push_back(component);
    component->SetName(entry.name);
    component->SetTag(entry.tag);
    if (entry.maker.kind == SpecKind::MenuItem) {
      // The maker gives a new item the form, not its parent, so it is hung under its menu or item
      // here. The casts hold because KindOf derives the kind from the type and EntryFault has
      // limited the parent to a menu bar or an item.
      auto* item = static_cast<MenuItem*>(component);
      if (auto* menu = dynamic_cast<Menu*>(parent)) menu->Items().Add(item);
      else static_cast<MenuItem*>(parent)->Add(item);
    }
    if (auto* control = dynamic_cast<Control*>(component)) ApplyToControl(layout, entry, *control);
    else ApplyToOther(layout, entry, *component);
  }
  if (layout.menu) {
    // Looked up after the loop, so the menu bar has its items before the form gets the menu bar.
    const int m = EarlierEntry(layout, layout.controls.size(), layout.menu);
    if (m < 0 || layout.controls[static_cast<std::size_t>(m)].maker.kind != SpecKind::MainMenu)
      throw std::logic_error(std::string(layout.className) + ": the menu bar " + layout.menu + " is no menu bar of the table");
    form.SetMenu(static_cast<MainMenu*>(made[static_cast<std::size_t>(m)]));
  }
}

std::vector<std::string> CheckFormSpec(const FormSpec& layout) {
  std::vector<std::string> faults;
  const std::string form = layout.className && *layout.className ? layout.className : "(no class)";
  const auto fault = [&](const std::string& what) { faults.push_back(form + ": " + what); };
  if (!layout.className || !*layout.className) fault("a form without its class name");
  if (!layout.name || !*layout.name) fault("a form without a name");
  if (layout.clientWidth <= 0 || layout.clientHeight <= 0)
    fault("client area " + std::to_string(layout.clientWidth) + " x " + std::to_string(layout.clientHeight));
  if (const std::string f = EncodingFault(layout.caption ? layout.caption : ""); !f.empty()) fault(f);

  for (std::size_t i = 0; i < layout.controls.size(); ++i) {
    const ControlSpec& entry = layout.controls[i];
    const std::string name = entry.name && *entry.name ? entry.name : "(no name)";
    const auto entryFault = [&](const std::string& what) { fault(name + ": " + what); };
    if (const std::string f = EntryFault(layout, i); !f.empty()) {
      entryFault(f);
      // One fault of this sort is enough for the entry. Its children still find it by name and are
      // judged on their own.
      continue;
    }
    if (entry.caption)
      if (const std::string f = EncodingFault(entry.caption); !f.empty()) entryFault(f);
    const Place& p = entry.place;
    if (entry.maker.kind != SpecKind::Control) {
      if (HasPlace(p)) entryFault(std::string(KindName(entry.maker.kind)) + " has no bounds");
      if (entry.caption && entry.maker.kind != SpecKind::MenuItem)
        entryFault(std::string(KindName(entry.maker.kind)) + " has no caption");
      continue;
    }
    if (entry.look.align == Align::Client) {
      if (HasPlace(p)) entryFault("aligned to its parent's client area, it has no bounds of its own");
      continue;
    }
    // The client area the control must lie in.
    const Area parentArea = AreaOf(layout, i);
    const int width = parentArea.width;
    const int height = parentArea.height;
    std::string area = "the form's client area";
    if (entry.parent && *entry.parent) {
      area = std::string(entry.parent) + "'s area";
      if (width == kOwnSize || height == kOwnSize) {
        entryFault("parent " + std::string(entry.parent) + " has no size of its own to hold it");
        continue;
      }
    }
    const bool ownWidth = p.width == kOwnSize;
    const bool ownHeight = p.height == kOwnSize;
    // -1 is kOwnSize and means no size given, so -2 and below count as negative.
    if ((!ownWidth && p.width < 0) || (!ownHeight && p.height < 0)) {
      entryFault("a negative size");
      continue;
    }
    // A sized control may touch the far edge; one of its own size must start before it. In a width
    // of 300, left 180 with width 120 ends at 300 and passes, left 181 does not; with its own
    // width, left 299 passes and 300 does not.
    const bool inside = p.left >= 0 && p.top >= 0 && (ownWidth ? p.left < width : p.left + p.width <= width) &&
                        (ownHeight ? p.top < height : p.top + p.height <= height);
    if (!inside) {
      const auto size = [](int v) { return v == kOwnSize ? std::string("own") : std::to_string(v); };
      entryFault("bounds " + std::to_string(p.left) + "," + std::to_string(p.top) + " " + size(p.width) + " x " +
                 size(p.height) + " reach beyond " + area + " (" + std::to_string(width) + " x " +
                 std::to_string(height) + ")");
    }
  }
  if (layout.menu) {
    const int m = EarlierEntry(layout, layout.controls.size(), layout.menu);
    if (m < 0 || layout.controls[static_cast<std::size_t>(m)].maker.kind != SpecKind::MainMenu)
      fault(std::string("the menu bar ") + layout.menu + " is no menu bar of the table");
  }
  return faults;
}

namespace {
// A local static is made on first use, so a registration that runs early in static initialisation,
// in whatever order the source files come, finds the list ready.
std::vector<const FormSpec*>& Registry() {
  static std::vector<const FormSpec*> forms;
  return forms;
}
}  // namespace

const std::vector<const FormSpec*>& RegisteredForms() { return Registry(); }

// Keeps the address, not a copy: the description has to live as long as the list is read, as one
// at namespace scope does.
FormRegistration::FormRegistration(const FormSpec& layout) { Registry().push_back(&layout); }

}  // namespace ui
