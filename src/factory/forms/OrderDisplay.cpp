/*
 * Copies texts that the order composes itself into the captions of controls the caller passes in,
 * handing RateText the order's own target time.
 */
#include "factory/forms/OrderDisplay.h"

#include "factory/Orders.h"
#include "ui/Control.h"

void ShowTarget(const Tsg_chu& order, ui::Control& label, ui::Control& panel) {
  panel.SetCaption(order.TargetText());
  label.SetCaption(order.TargetCaption());
}

void ShowRate(const Tsg_chu& order, std::uint8_t nowHour, std::uint8_t nowMinute, ui::Control& control) {
  control.SetCaption(order.RateText(order.TargetHour, order.TargetMinute, nowHour, nowMinute));
}
