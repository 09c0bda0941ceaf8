// Orders built straight from records, for the order tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "factory/Orders.h"

namespace order_test {

struct Sig {
  std::uint8_t thickness, curl = 1, fewest = 0, most = 0;
};

// An order record with the given signatures.
inline dt_hon Hon(std::uint8_t id, std::uint8_t lots, std::initializer_list<Sig> sigs, std::int32_t fee = 10,
                  std::uint8_t kind = 1, std::uint8_t deadlineHour = 17, std::uint8_t deadlineMinute = 0) {
  dt_hon h;
  h.Id = id;
  h.Title = "注文" + std::to_string(id);
  h.Kind = kind;
  h.Fee = fee;
  h.Lots = lots;
  h.Folds = static_cast<std::uint8_t>(sigs.size());
  int i = 1;
  for (const Sig& s : sigs) h.Signatures[static_cast<std::size_t>(i++)] = {s.thickness, s.curl, s.fewest, s.most};
  h.DeadlineHour = deadlineHour;
  h.DeadlineMinute = deadlineMinute;
  return h;
}

// n signatures of one thickness.
inline dt_hon Even(std::uint8_t id, std::uint8_t lots, int n, std::uint8_t thickness) {
  dt_hon h = Hon(id, lots, {});
  h.Folds = static_cast<std::uint8_t>(n);
  for (int i = 1; i <= n; ++i) h.Signatures[static_cast<std::size_t>(i)] = {thickness, 1, 0, 0};
  return h;
}

}  // namespace order_test
