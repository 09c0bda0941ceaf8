// The worked order's target and required pace on the floor's controls.
#pragma once

#include <cstdint>

class Tsg_chu;
namespace ui {
class Control;
}

// The target time into the panel and its caption ("締切時刻" / "目標タイム") into the label.
void ShowTarget(const Tsg_chu& order, ui::Control& label, ui::Control& panel);
// The pace the order still needs from the time given, as the control's caption.
void ShowRate(const Tsg_chu& order, std::uint8_t nowHour, std::uint8_t nowMinute, ui::Control& control);
