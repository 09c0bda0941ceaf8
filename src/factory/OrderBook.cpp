/*
 * Keeps the orders the player can take, decides whether one may be taken, and turns their values
 * into the texts the office shows. The constructor builds one object per catalogue record, and the
 * lookups go through Order, which answers null for an id outside the book. AcceptOrder tests the
 * machines, writes the choice into the shared GameState and then lets ShowCurrentOrder bring
 * current_, the target time and the panels into line with it. Walk-in orders also have values of
 * the day, which PickEventOrder sets and FinishOrder clears. Windows are reached only through the
 * hooks and the board link.
 */
#include "factory/OrderBook.h"

#include <algorithm>

#include "core/GameState.h"
#include "core/Procedures.h"
#include "factory/OrderRules.h"

Tall_chu* all_chu = nullptr;

namespace rules = order_rules;

namespace {

constexpr std::uint8_t kFromHour = 8, kFromMinute = 0;  // the board's paces count from 8:00

std::string TwoDigits(int n) { return std::to_string(n / 10) + std::to_string(n % 10); }

}  // namespace

// The tests run upwards, so each relies on the ones before it: 61..78 is navy because 1..60 has
// already returned.
ui::TColor OrderColourOf(int id) {
  if (id <= kLastRegularOrder) return ui::clBlack;
  if (id <= 78) return ui::clNavy;
  if (id <= kLastIrregularOrder) return ui::clMaroon;
  return ui::clGreen;
}

std::string ThicknessText(int thickness) {
  static const char* const kTexts[] = {"１－厚い", "２－厚い", "３－標準", "４－薄い", "５－薄い"};
  if (thickness < 1 || thickness > 5) return "";
  return kTexts[thickness - 1];
}

std::string CurlText(int curl) {
  static const char* const kTexts[] = {"良い", "普通", "悪い"};
  if (curl < 1 || curl > 3) return "";
  return kTexts[curl - 1];
}

std::string BindingText(int kind) {
  static const char* const kTexts[] = {"中綴", "貼綴", "糸綴"};
  if (kind < 1 || kind > 3) return "";
  return kTexts[kind - 1];
}

// The hour is padded with a space and the minute with a zero, so 905 gives " 9：05".
std::string FormatTime(std::int32_t hhmm) {
  const std::int32_t hour = hhmm / 100, minute = hhmm % 100;
  std::string text = (hour < 10 ? " " : "") + std::to_string(hour);
  text += minute < 10 ? "：0" : "：";
  return text + std::to_string(minute);
}

TargetTime TargetOfBar(int position) {
  const int p = std::clamp(position, kTargetBarMin, kTargetBarMax);
  // Odd positions are the half hours: 7 gives 7 / 2 + 9 = 12 and 210 % 60 = 30, so 12:30.
  return {static_cast<std::uint8_t>(p / 2 + 9), static_cast<std::uint8_t>(p * 30 % 60)};
}

int BarOfTarget(std::uint8_t hour, std::uint8_t minute) {
  // 14:10 gives 0 + 28 - 18 = 10, which TargetOfBar turns back into 14:00; 8:50 gives -1 and is
  // clamped to 1.
  return std::clamp(minute / 30 + hour * 2 - 18, kTargetBarMin, kTargetBarMax);
}

std::string TargetText(std::uint8_t hour, std::uint8_t minute) { return std::to_string(hour) + "：" + TwoDigits(minute); }

// --- Tall_chu ---

Tall_chu::Tall_chu() : hooks_(&NeutralOrderBook()) {
  auto file = std::make_unique<TOrderCatalogueFile>();
  if (LoadOrderCatalogue(*file)) Build(*file);
}

Tall_chu::Tall_chu(const TOrderCatalogueFile& file) : hooks_(&NeutralOrderBook()) { Build(file); }

Tall_chu::~Tall_chu() {
  // Another book may have become the global one meanwhile, so the pointer is cleared only if it
  // still names this book.
  if (all_chu == this) all_chu = nullptr;
}

void Tall_chu::Build(const TOrderCatalogueFile& file) {
  // Ids start at 1 and file records at 0; orders_[0] stays null.
  for (int id = 1; id <= kCatalogueOrders; ++id)
    orders_[static_cast<std::size_t>(id)] = CreateOrder(OrderFromRecord(file.Orders[id - 1], static_cast<std::uint8_t>(id)));
  loaded_ = true;
}

Tjb_chu* Tall_chu::Order(int id) const {
  if (id < 1 || id > kCatalogueOrders) return nullptr;
  return orders_[static_cast<std::size_t>(id)].get();
}

// Order may return null here, and dynamic_cast passes that on as null.
Tev_chu* Tall_chu::WalkIn(int id) const { return rules::IsWalkIn(id) ? dynamic_cast<Tev_chu*>(Order(id)) : nullptr; }

std::uint16_t Tall_chu::AcceptOrder(int id, std::uint8_t holderPrize) {
  Tjb_chu* order = Order(id);
  if (!order) return kAcceptNoOrder;
  const std::uint16_t code = OrderRowCode(*order, GameState.Machines[order->Kind].Gatherers);
  // Every refusal returns before the first hook or write, so a refused order leaves the current
  // one untouched.
  if (code == kAcceptNoBinder || code == kAcceptFewGatherers) return code;
  if (code == kAcceptFinalOrder && GameState.PrecisionAdjuster == 0) return code;

  // Listeners run while GameState.CurrentOrder still holds the previous order; the new one reaches
  // them only as id.
  hooks_->NotifyOrderAccepted(id);
  GameState.CurrentOrder = static_cast<std::uint8_t>(id);
  GameState.HolderPrize = holderPrize;
  hooks_->DropKeptPrograms();
  hooks_->ResetFactoryView();
  // Signature i goes onto gathering machine i.
  for (int i = 1; i <= kMaxSignatures; ++i) GameState.FoldMachine[i] = static_cast<std::uint8_t>(i <= order->Folds ? i : 0);
  ShowCurrentOrder();
  // Comes after FoldMachine and current_ are set, so the remounting finds the new order's
  // assignment.
  hooks_->RemountHolders();
  return code;
}

void Tall_chu::ShowCurrentOrder() {
  current_ = Order(GameState.CurrentOrder);
  if (!current_) return;
  // Showing an order puts the target back to its deadline, also when called from
  // RefreshCurrentOrder.
  TargetHour = current_->DeadlineHour();
  TargetMinute = current_->DeadlineMinute();
  OrderPanels panels;
  panels.colour = OrderColourOf(current_->Id);
  panels.title = current_->Title;
  panels.folds = std::to_string(current_->Folds);
  panels.lots = std::to_string(current_->Lots());
  panels.fee = GameState.HolderPrize != 0 ? "ホルダー" : std::to_string(current_->Fee()) + "万円";
  hooks_->ShowOrderPanels(panels);
  hooks_->ShowMachineOrder();
  hooks_->RefreshIrregularOffice();
}

// Leaves GameState.CurrentOrder alone and takes no ownership. Null drops the entry but keeps the
// last target.
void Tall_chu::UseStageOrder(Tjb_chu* order) {
  current_ = order;
  if (!order) return;
  TargetHour = order->DeadlineHour();
  TargetMinute = order->DeadlineMinute();
}

void Tall_chu::ClearCurrentOrder() {
  GameState.CurrentOrder = 0;
  current_ = nullptr;
  hooks_->ClearOrderPanels();
  hooks_->ClearMachineOrder();
}

void Tall_chu::RefreshCurrentOrder() {
  // An id without an entry in the book is also reset to 0.
  if (GameState.CurrentOrder != 0 && Order(GameState.CurrentOrder)) ShowCurrentOrder();
  else ClearCurrentOrder();
  hooks_->DropKeptPrograms();
  if (board_) board_->RefreshIfShown();
}

ui::TColor Tall_chu::OrderColour() const { return current_ ? OrderColourOf(current_->Id) : ui::clBlack; }

FoldDetails Tall_chu::FillFoldDetails(int id) const {
  FoldDetails d;
  const Tjb_chu* order = Order(id);
  if (!order) return d;
  for (int i = 1; i <= std::min<int>(order->Folds, kMaxSignatures); ++i) {
    const auto at = static_cast<std::size_t>(i);
    d.thickness.push_back(ThicknessText(order->Thickness[at]));
    d.curl.push_back(CurlText(order->Curl[at]));
    d.pallets.push_back(std::to_string(order->PalletsToSet(i)));
  }
  // An order with nothing to bind (a walk-in order not brought today) needs no pace.
  if (order->Lots() > 0) d.pace = order->RateText(rules::kLastHour, 0, kFromHour, kFromMinute);
  return d;
}

std::string Tall_chu::AllowanceMark(int id) const {
  const Tjb_chu* order = Order(id);
  if (!order || order->AllowanceGroup == 0) return "";
  // Order has already rejected ids outside 1..102, so the index is in range here.
  if (GameState.OrderSuccesses[id] != 0) return "";
  return "$" + std::to_string(order->AllowanceGroup);
}

BoardRow Tall_chu::Row(int id) const {
  BoardRow row;
  const Tjb_chu* order = Order(id);
  if (!order) return row;
  row.title = order->Title;
  row.lots = std::to_string(order->Lots());
  const std::int16_t best = GameState.BestTimes[id];
  row.best = best != 0 ? FormatTime(best) : " ---";
  row.binding = BindingText(order->Kind);
  row.folds = " " + std::to_string(order->Folds);
  row.fee = "  " + std::to_string(order->Fee());
  const int successes = GameState.OrderSuccesses[id];
  row.successes = successes > 9 ? "*" : std::to_string(successes);
  row.mark = AllowanceMark(id);
  return row;
}

int Tall_chu::PickEventOrder(bool free, bool fixed) {
  std::vector<Tev_chu*> candidates;
  for (int id = kFirstWalkInOrder; id <= kCatalogueOrders; ++id) {
    Tev_chu* order = WalkIn(id);
    if (order && GameState.Machines[order->Kind].Gatherers >= order->Folds) candidates.push_back(order);
  }
  if (candidates.empty()) return 0;
  std::vector<std::int16_t> order(candidates.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::int16_t>(i);
  // Indices are shuffled rather than the candidates; a single candidate needs no draw.
  if (candidates.size() > 1) RandomOrder(static_cast<std::int16_t>(candidates.size()), order);
  for (std::int16_t i : order) {
    Tev_chu* c = candidates[static_cast<std::size_t>(i)];
    // Lots other than 0 mean the order is already active, and scheduling it again would overwrite
    // its values of the day.
    if (c->Lots() != 0) continue;
    c->Schedule(free, fixed);
    return c->Id;
  }
  return 0;
}

void Tall_chu::FinishOrder(int id) {
  // Ids below 87 give null from WalkIn, so finishing a regular or irregular order changes nothing
  // here.
  if (Tev_chu* order = WalkIn(id)) order->Clear();
}
