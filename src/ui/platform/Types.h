// The small shared vocabulary of the platform layer: geometry, input, events and results.
#pragma once

#include <cstdint>
#include <functional>

namespace ui {

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Left/top inclusive, right/bottom exclusive, as the game's rectangles are.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  friend bool operator==(const Rect&, const Rect&) = default;
};
inline Rect Bounds(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }
// For rectangles whose right lies right of their left and bottom below top.
inline bool IsEmptyRect(const Rect& r) { return r.right <= r.left || r.bottom <= r.top; }
inline Rect Intersection(const Rect& a, const Rect& b) {
  return {a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top, a.right < b.right ? a.right : b.right,
          a.bottom < b.bottom ? a.bottom : b.bottom};
}
// The smallest rectangle holding both (an empty one adds nothing).
inline Rect BoundingUnion(const Rect& a, const Rect& b) {
  if (IsEmptyRect(a)) return b;
  if (IsEmptyRect(b)) return a;
  return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top, a.right > b.right ? a.right : b.right,
          a.bottom > b.bottom ? a.bottom : b.bottom};
}

enum class MouseButton { Left, Right, Middle };

// Shift state of keys and mouse buttons, as flags.
using ShiftState = std::uint8_t;
inline constexpr ShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64;

// Virtual key codes the game uses (Windows numbering).
inline constexpr std::uint16_t VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10,
                               VK_CONTROL = 0x11, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_PRIOR = 0x21,
                               VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26,
                               VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_DELETE = 0x2E, VK_F1 = 0x70;
// Letters and digits are their upper-case ASCII codes ('A' = 0x41, '0' = 0x30).

// Modal results.
inline constexpr int mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6,
                     mrNo = 7;

// Cursors: the standard ones by their negative numbers; 1.. are the program's own, installed at start.
inline constexpr int crDefault = 0, crArrow = -2, crCross = -3, crIBeam = -4, crSizeAll = -22,
                     crHourGlass = -11, crDrag = -12, crNoDrop = -13, crHandPoint = -21;

class Component;
class Control;

using NotifyEvent = std::function<void(Component* sender)>;
using MouseEvent = std::function<void(Component* sender, MouseButton button, ShiftState shift, int x, int y)>;
using MouseMoveEvent = std::function<void(Component* sender, ShiftState shift, int x, int y)>;
// The handler may change key (0 swallows it); repeat is true for an auto-repeated press.
using KeyEvent = std::function<void(Component* sender, std::uint16_t& key, ShiftState shift, bool repeat)>;
using KeyPressEvent = std::function<void(Component* sender, char32_t& key)>;
using DragOverEvent = std::function<void(Component* sender, Component* source, int x, int y, bool& accept)>;
using DragDropEvent = std::function<void(Component* sender, Component* source, int x, int y)>;
using EndDragEvent = std::function<void(Component* sender, Component* target, int x, int y)>;

}  // namespace ui
