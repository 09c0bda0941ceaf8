// data-src/chumon.toml: the order catalogue, data file 2. The list `order` holds one table for
// each order id 1..102 in turn: 1..60 regular, 61..86 irregular (86 the final order), 87..102 walk-in
// orders, which alone carry a deadline (their base for the visit's values).
#include <cstdint>
#include <cstring>

#include "base/ShiftJis.h"
#include "factory/OrderRecord.h"
#include "factory/OrderRules.h"
#include "mkdata/DataKit.h"

namespace mkdata {
namespace {

namespace rules = order_rules;

constexpr const char* kBindings[] = {"中綴", "貼綴", "糸綴"};

std::uint8_t Binding(const Node& node) {
  std::string name = node.Text("binding", 5);
  for (int k = 0; k < 3; ++k)
    if (name == kBindings[k]) return static_cast<std::uint8_t>(k + 1);
  if (!name.empty()) node.Fail("binding", "\"" + name + "\" is not 中綴, 貼綴 or 糸綴");
  return 1;
}

void BuildOrder(const Node& node, int id, TOrderRecord& r) {
  const std::size_t failedBefore = node.FailureCount();
  auto stated = node.Int("id", INT32_MIN, INT32_MAX);
  if (node.FailureCount() == failedBefore && stated != id) node.Fail("id", std::to_string(stated) + " stands where order " + std::to_string(id) + " belongs");

  base::sjis::EncodeField(node.Text("title", kTitleBytes), r.Title);
  r.Kind = Binding(node);
  r.Fee = static_cast<std::int32_t>(node.Int("fee", rules::kMinFee, rules::MaxFee(id)));
  r.Lots = static_cast<std::uint8_t>(node.Int("lots", 1, rules::kMaxLots));
  r.Folds = static_cast<std::uint8_t>(node.Int("signatures", 1, kMaxSignatures));
  auto thickness = node.Ints("thickness", r.Folds, 1, rules::kMaxThickness);
  auto curl = node.Ints("curl", r.Folds, 1, rules::kMaxCurl);
  auto fewest = node.Ints("fewest", r.Folds, 0, rules::kMaxBundlesOnHand);
  auto most = node.Ints("most", r.Folds, 0, rules::kMaxBundlesOnHand);
  for (std::size_t i = 0; i < r.Folds; ++i) {
    r.Signatures[i] = {static_cast<std::uint8_t>(thickness[i]), static_cast<std::uint8_t>(curl[i]),
                       static_cast<std::uint8_t>(fewest[i]), static_cast<std::uint8_t>(most[i])};
  }

  if (rules::IsWalkIn(id)) {
    r.DeadlineHour = static_cast<std::uint8_t>(node.Int("deadline_hour", rules::kDayStartHour, rules::kLastHour));
    r.DeadlineMinute = static_cast<std::uint8_t>(node.Int("deadline_minute", 0, 59));
  } else {
    for (const char* key : {"deadline_hour", "deadline_minute"})
      if (node.Has(key)) {
        node.Fail(key, "only walk-in orders (87..102) have a deadline; the others end at 17:00");
        break;
      }
    r.DeadlineHour = rules::kLastHour;
    r.DeadlineMinute = 0;
  }

  // The rules between fields, once every field has been read soundly: a field that failed was
  // read as its smallest value and would only raise a second complaint.
  if (node.FailureCount() == failedBefore)
    for (const auto& fault : rules::CheckOrderRecord(r, id)) node.Fail(fault.field, fault.what);
}

}  // namespace

void BuildOrders(const Node& src, const std::filesystem::path&, std::vector<std::uint8_t>& bytes) {
  TOrderCatalogueFile file;
  std::memcpy(&file, bytes.data(), sizeof file);
  auto orders = src.Records("order", "order");
  if (orders.size() != static_cast<std::size_t>(kCatalogueOrders))
    src.Fail("order", "has " + std::to_string(orders.size()) + " orders, not " + std::to_string(kCatalogueOrders));
  for (std::size_t i = 0; i < orders.size() && i < static_cast<std::size_t>(kCatalogueOrders); ++i)
    BuildOrder(orders[i], static_cast<int>(i + 1), file.Orders[i]);
  std::memcpy(bytes.data(), &file, sizeof file);
}

}  // namespace mkdata
