// The order catalogue: the sample that the data tool builds from data-src/chumon.toml, the
// tool's refusals, and the game's check of the file it loads.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/ShiftJis.h"
#include "core/CoreTest.h"
#include "core/DataLayer.h"
#include "core/GameState.h"
#include "core/Random.h"
#include "factory/OrderRecord.h"
#include "factory/Orders.h"
#include "mkdata/DataKit.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using core_test::CoreTest;
using testing_support::TempDir;

namespace {

// Tests that need a changed catalogue copy this folder to a temporary one first, so the real
// sources stay untouched.
const fs::path kSources = fs::path(KORVAT_SOURCE_DIR) / "data-src";

// The board's targets: position p = 1..16 is (p div 2 + 9):(p x 30 mod 60), 9:30 to 17:00.
struct Target {
  std::uint8_t hour, minute;
};
std::vector<Target> BoardTargets() {
  std::vector<Target> t;
  // The division is whole-number division: p = 5 gives hour 5 / 2 + 9 = 11 and minute 150 mod 60 =
  // 30, so 11:30.
  for (int p = 1; p <= 16; ++p) t.push_back({static_cast<std::uint8_t>(p / 2 + 9), static_cast<std::uint8_t>(p * 30 % 60)});
  return t;
}

// The special-allowance groups and their member orders.
const std::vector<std::vector<int>> kAllowanceGroups = {
    {2, 7},
    {3, 5, 9},
    {12, 15, 18, 61},
    {16, 20, 22},
    {13, 19, 23, 63},
    {17, 24, 29, 65},
    {26, 31, 68},
    {25, 35, 39, 42, 74, 79},
    {38, 49, 51, 67, 71, 80},
    {44, 47, 52, 56, 60, 76, 78, 81, 82},
};

// Takes the sample through the whole path: sources to data folder, folder to catalogue file,
// records to order objects. A failure at an early stage stops the test through the ASSERT checks,
// since later stages depend on it.
class SampleCatalogue : public CoreTest {
 protected:
  void SetUp() override {
    mkdata::Errors errors;
    // The first error is read only when there is one, because indexing an empty list would be
    // undefined.
    ASSERT_TRUE(mkdata::WriteKit(kSources, Data(), errors)) << (errors.Any() ? errors.List()[0] : "");
    ASSERT_FALSE(LoadDataTable(DataCatalogue));
    ASSERT_TRUE(LoadOrderCatalogue(file_));
    // A successful load must not have shown the player a message box.
    ASSERT_EQ(boxes_.Count(), 0u);
    for (int id = 1; id <= kCatalogueOrders; ++id)
      orders_.push_back(CreateOrder(OrderFromRecord(file_.Orders[id - 1], static_cast<std::uint8_t>(id))));
  }
  // Orders are numbered from 1 but stored from 0. The number is not checked, so callers must stay
  // within 1 to 102.
  const Tjb_chu& Order(int id) const { return *orders_[static_cast<std::size_t>(id - 1)]; }

  TOrderCatalogueFile file_{};
  std::vector<std::unique_ptr<Tjb_chu>> orders_;
};

// Ticks per bundle before the worked order keeps them at one.
std::int32_t RawTicksPerBundle(const Tsg_chu& w) { return w.TicksAvailable / (w.Lots() * 24); }

TEST_F(SampleCatalogue, EveryOrderLeavesATickPerBundleForEveryTargetOfTheBoard) {
  // Stops before the walk-in orders, which have no lots until they are scheduled; the ticks per
  // bundle would then be divided by zero. They have their own test below.
  for (int id = 1; id <= kLastIrregularOrder; ++id) {
    SCOPED_TRACE("order " + std::to_string(id));
    for (Target t : BoardTargets()) {
      // The minute comes before the hour in this constructor, the reverse of RateText.
      Tsg_chu w(Order(id), t.minute, t.hour);
      // The quotient is a whole number, so less than one tick per bundle appears as 0. The casts
      // make the hour and minute print as numbers, since a std::uint8_t would print as a
      // character.
      EXPECT_GE(RawTicksPerBundle(w), 1) << int(t.hour) << ":" << int(t.minute);
    }
    // At the deadline the fastest pace is enough.
    EXPECT_NE(Order(id).RateText(17, 0, 8, 0), "1↓");
  }
}

TEST_F(SampleCatalogue, EveryWalkInVariantLeavesATickPerBundleForEveryTarget) {
  for (int id = kFirstWalkInOrder; id <= kCatalogueOrders; ++id) {
    auto& order = static_cast<Tev_chu&>(*orders_[static_cast<std::size_t>(id - 1)]);
    // Scheduling adds 0, 1 or 2 lots to the base. The fixed form gives 2, and the random form
    // draws 0 or 1, so the three rounds cover each size the order can take.
    for (int k = 0; k <= 2; ++k) {
      SCOPED_TRACE("order " + std::to_string(id) + " with " + std::to_string(k) + " more lots");
      if (k == 2) {
        order.Schedule(false, true);
      } else {
        // Searches for a seed whose first draw is k, then seeds again so that Schedule meets the
        // same draw. This relies on Schedule drawing its extra lots first, which the lot count
        // asserted afterwards confirms.
        for (std::uint32_t seed = 0;; ++seed) {  // a seed that draws k
          SeedRandom(seed);
          if (Random(2) == k) {
            SeedRandom(seed);
            break;
          }
        }
        order.Schedule(false, false);
      }
      ASSERT_EQ(order.Lots(), order.BaseLots() + k);
      for (Target t : BoardTargets()) {
        Tsg_chu w(order, t.minute, t.hour);
        EXPECT_GE(RawTicksPerBundle(w), 1) << int(t.hour) << ":" << int(t.minute);
      }
      // A walk-in order is measured against its own deadline here, not against 17:00 as the other
      // orders are.
      EXPECT_NE(order.RateText(order.DeadlineHour(), order.DeadlineMinute(), 8, 0), "1↓");
    }
  }
}

TEST_F(SampleCatalogue, TitlesFitTheirFieldAndNameEveryAllowanceMember) {
  for (int id = 1; id <= kCatalogueOrders; ++id) {
    SCOPED_TRACE(id);
    const std::string& title = Order(id).Title;
    EXPECT_FALSE(title.empty());
    // The width counts bytes in Shift-JIS, where a kanji takes two, so 32 leaves room for sixteen
    // full-width characters. The byte after them must be zero to end the text.
    EXPECT_LE(base::sjis::Width(title), 32u);
    EXPECT_EQ(file_.Orders[id - 1].Title[32], 0);
  }
  for (const auto& group : kAllowanceGroups)
    for (int id : group) {
      SCOPED_TRACE(id);
      // Walk-in orders must stay out of the allowance groups, so members may not go beyond the
      // last irregular order.
      EXPECT_LE(id, kLastIrregularOrder);
      EXPECT_FALSE(Order(id).Title.empty());
    }
  EXPECT_EQ(Order(kFinalOrder).Title, "超百科事典");
}

TEST_F(SampleCatalogue, ANewGameCanTakeTheFirstPageAndSomeWalkIns) {
  // The new game owns the 中綴 machine with three gathering machines.
  for (int id = 1; id <= 10; ++id) {
    SCOPED_TRACE(id);
    EXPECT_EQ(Order(id).Kind, 1);
    // The row code equals the order's number when three gathering machines are enough to take it,
    // so this also proves that no refusal code comes back.
    EXPECT_EQ(OrderRowCode(Order(id), 3), id);
  }
  int walkIns = 0;
  for (int id = kFirstWalkInOrder; id <= kCatalogueOrders; ++id)
    if (Order(id).Kind == 1 && Order(id).Folds <= 3) ++walkIns;
  EXPECT_GE(walkIns, 3);
}

TEST_F(SampleCatalogue, TheGameGrowsTowardTheFinalOrder) {
  // The bindings come in the order of their machines' prices.
  int first[4] = {0, 0, 0, 0};
  // Runs from the highest number down, so the value left for each binding is its lowest order. A
  // binding that never occurs keeps 0 and fails the comparisons below.
  for (int id = kLastRegularOrder; id >= 1; --id) first[Order(id).Kind] = id;
  EXPECT_EQ(first[1], 1);
  // The first page, orders 1 to 10, must not contain 貼綴 work, and 糸綴 work must start later still.
  EXPECT_GT(first[2], 10);
  EXPECT_GT(first[3], first[2]);
  // Each page of the board pays more on the whole than the one before.
  auto pageFee = [this](int page) {
    int sum = 0;
    // A page holds ten orders: page 2 covers 2 * 10 - 9 = 11 to 20. Six pages make up the 60
    // regular orders.
    for (int id = page * 10 - 9; id <= page * 10; ++id) sum += Order(id).Fee();
    return sum;
  };
  for (int page = 2; page <= 6; ++page) EXPECT_GT(pageFee(page), pageFee(page - 1)) << page;
  // The final order: eight signatures, the most lots and the highest fee of all.
  const Tjb_chu& final = Order(kFinalOrder);
  EXPECT_EQ(final.Kind, 3);
  EXPECT_EQ(final.Folds, 8);
  for (int id = 1; id < kFinalOrder; ++id) {
    SCOPED_TRACE(id);
    // The comparison is strict, so no earlier order may even equal the final one in lots or fee.
    EXPECT_LT(Order(id).Lots(), final.Lots());
    EXPECT_LT(Order(id).Fee(), final.Fee());
  }
}

// --- the data tool's refusals ---

// A catalogue source of 102 plain orders, one of them changed: fields replaced or dropped.
std::string Source(int changedId, const std::map<std::string, std::string>& changes, int count = kCatalogueOrders) {
  std::string text = "order = [\n";
  for (int id = 1; id <= count; ++id) {
    // The fields keep a fixed order and have valid values, so whatever the tool rejects comes from
    // the change alone. Walk-in orders also need a deadline, which is added after the list.
    std::vector<std::pair<std::string, std::string>> fields = {
        {"id", std::to_string(id)}, {"title", "\"注文" + std::to_string(id) + "\""}, {"binding", "\"中綴\""},
        {"fee", "1"}, {"lots", "1"}, {"signatures", "1"}, {"thickness", "[3]"}, {"curl", "[1]"},
        {"fewest", "[0]"}, {"most", "[0]"}};
    if (id >= kFirstWalkInOrder) {
      fields.push_back({"deadline_hour", "12"});
      fields.push_back({"deadline_minute", "0"});
    }
    if (id == changedId) {
      // A change to a field that exists replaces its value in place; any other field is appended,
      // which is how a regular order can be given a deadline. An empty value leaves the field out
      // when the text is written.
      for (const auto& [key, value] : changes) {
        bool found = false;
        for (auto& f : fields)
          if (f.first == key) {
            f.second = value;
            found = true;
          }
        if (!found) fields.push_back({key, value});
      }
    }
    text += "  {";
    bool firstField = true;
    for (const auto& [key, value] : fields) {
      if (value.empty()) continue;  // dropped
      text += (firstField ? " " : ", ") + key + " = " + value;
      firstField = false;
    }
    text += " },\n";
  }
  return text + "]\n";
}

// One changed catalogue and the single message expected for it. An id of 0 stands for the case
// that changes no order but has one order too few.
struct BadOrder {
  const char* what;
  int id;
  std::map<std::string, std::string> changes;
  std::string message;
};

// GoogleTest calls this to print the parameter, which gives the short description instead of a
// dump of the object's bytes.
void PrintTo(const BadOrder& c, std::ostream* os) { *os << c.what; }

class OrdersSourceRefuses : public ::testing::TestWithParam<BadOrder> {};

TEST_P(OrdersSourceRefuses, NamingTheOrderAndTheField) {
  const BadOrder& c = GetParam();
  TempDir src;
  // The kit is built from the whole folder, so the other sources are copied along and only
  // chumon.toml is overwritten.
  fs::copy(kSources, src.path(), fs::copy_options::recursive);
  std::string text = c.id > 0 ? Source(c.id, c.changes) : Source(0, {}, kCatalogueOrders - 1);
  ASSERT_TRUE(base::WriteWhole(src / "chumon.toml", text.data(), text.size()));
  TempDir out;
  mkdata::Errors errors;
  EXPECT_FALSE(mkdata::WriteKit(src.path(), out.path() / "data", errors));
  // Exactly one error is expected: a single mistake must not cause follow-up messages about the
  // same order.
  ASSERT_EQ(errors.List().size(), 1u) << errors.List()[0] << " / " << errors.List()[1];
  EXPECT_EQ(errors.List()[0], c.message);
}

TEST(OrdersSource, APlainSourceBuildsAnd17IsWrittenForTheNonWalkInOrders) {
  TempDir src;
  fs::copy(kSources, src.path(), fs::copy_options::recursive);
  std::string text = Source(90, {{"deadline_hour", "9"}, {"deadline_minute", "45"}, {"lots", "2"}});
  ASSERT_TRUE(base::WriteWhole(src / "chumon.toml", text.data(), text.size()));
  mkdata::Errors errors;
  // Builds the files in memory without writing a data folder, so the bytes can be inspected
  // directly.
  auto files = mkdata::BuildKit(src.path(), errors);
  ASSERT_FALSE(errors.Any()) << errors.List()[0];
  const mkdata::OutputFile* chumon = nullptr;
  for (const auto& f : files)
    if (f.name == "chumon") chumon = &f;
  ASSERT_NE(chumon, nullptr);
  // The size is checked before the copy, since a shorter buffer would be read past its end.
  ASSERT_EQ(chumon->bytes.size(), sizeof(TOrderCatalogueFile));
  TOrderCatalogueFile file;
  std::memcpy(&file, chumon->bytes.data(), sizeof file);
  EXPECT_TRUE(OrderCatalogueIsSound(file));
  EXPECT_EQ(base::sjis::DecodeField(file.Orders[4].Title), "注文5");
  // Records are indexed from 0, so index 4 is order 5. Its source has no deadline and the tool
  // fills in 17, whereas index 89, order 90, keeps the 9:45 it was given.
  EXPECT_EQ(file.Orders[4].DeadlineHour, 17);
  EXPECT_EQ(file.Orders[89].DeadlineHour, 9);
  EXPECT_EQ(file.Orders[89].DeadlineMinute, 45);
  EXPECT_EQ(file.Orders[89].Lots, 2);
  EXPECT_EQ(file.Orders[0].Signatures[0].Thickness, 3);
  EXPECT_EQ(file.Orders[0].Signatures[1].Thickness, 0);  // unused signatures stay zero
}

// The number that follows is the order's place in the list, not its id field: an id of 13 in
// twelfth place is reported under order 12.
const std::string kAt = "chumon.toml: record order ";

// The fee limits follow from a 32-bit sum in yen. A fee of 214749 times 10000 is 2147490000, more
// than 2147483647. A walk-in fee grows by a quarter, rounded down, for each of two extra lots:
// 143167 + 2 * 35791 = 214749, also too much. In the same way 59 lots grow to 61. Where a case
// changes several fields, the additional ones keep the record consistent so that just one message
// results.
INSTANTIATE_TEST_SUITE_P(
    Cases, OrdersSourceRefuses,
    ::testing::Values(
        BadOrder{"unknown binding", 5, {{"binding", "\"和綴\""}},
                 kAt + "5: field binding: \"和綴\" is not 中綴, 貼綴 or 糸綴"},
        BadOrder{"no fee", 5, {{"fee", "0"}}, kAt + "5: field fee: 0 is outside 1..214748"},
        BadOrder{"a fee past 2147483647 yen", 5, {{"fee", "214749"}}, kAt + "5: field fee: 214749 is outside 1..214748"},
        BadOrder{"a walk-in fee whose grown variant passes 2147483647 yen", 87, {{"fee", "143167"}},
                 kAt + "87: field fee: 143167 is outside 1..143166"},
        BadOrder{"too many lots", 6, {{"lots", "61"}}, kAt + "6: field lots: 61 is outside 1..60"},
        BadOrder{"no lots", 6, {{"lots", "0"}}, kAt + "6: field lots: 0 is outside 1..60"},
        BadOrder{"nine signatures", 7, {{"signatures", "9"}}, kAt + "7: field signatures: 9 is outside 1..8"},
        BadOrder{"thickness 6", 8, {{"thickness", "[6]"}}, kAt + "8: field thickness[0]: 6 is outside 1..5"},
        BadOrder{"curl 0", 8, {{"curl", "[0]"}}, kAt + "8: field curl[0]: 0 is outside 1..3"},
        BadOrder{"most 25", 9, {{"most", "[25]"}}, kAt + "9: field most[0]: 25 is outside 0..24"},
        BadOrder{"fewest above most", 9, {{"fewest", "[5]"}, {"most", "[4]"}},
                 kAt + "9: field fewest[0]: 5 is more than most (4)"},
        BadOrder{"a list shorter than the signatures", 10,
                 {{"signatures", "2"}, {"curl", "[1, 1]"}, {"fewest", "[0, 0]"}, {"most", "[0, 0]"}},
                 kAt + "10: field thickness: has 1 entries, not 2"},
        BadOrder{"a long title", 11, {{"title", "\"とても長い本の題名はここまで入らない\""}},
                 kAt + "11: field title: \"とても長い本の題名はここまで入らない\" is 36 bytes, more than 32"},
        BadOrder{"an id out of place", 12, {{"id", "13"}}, kAt + "12: field id: 13 stands where order 12 belongs"},
        BadOrder{"a deadline on a regular order", 20, {{"deadline_hour", "12"}, {"deadline_minute", "0"}},
                 kAt + "20: field deadline_hour: only walk-in orders (87..102) have a deadline; the others end at 17:00"},
        BadOrder{"a walk-in order without a deadline", 88, {{"deadline_hour", ""}},
                 kAt + "88: field deadline_hour: missing"},
        BadOrder{"a walk-in deadline after 17:00", 89, {{"deadline_hour", "17"}, {"deadline_minute", "30"}},
                 kAt + "89: field deadline_hour: the deadline 17:30 is after 17:00"},
        BadOrder{"a walk-in deadline at 18", 89, {{"deadline_hour", "18"}},
                 kAt + "89: field deadline_hour: 18 is outside 8..17"},
        BadOrder{"a walk-in deadline with no time for its lot", 90, {{"deadline_hour", "8"}, {"deadline_minute", "10"}},
                 kAt + "90: field deadline_hour: with 1 lots the deadline 8:10 leaves less than one tick per bundle"},
        BadOrder{"a walk-in variant with too many lots", 91, {{"lots", "59"}, {"deadline_hour", "17"}},
                 kAt + "91: field deadline_hour: with 61 lots the deadline 17:00 leaves less than one tick per bundle"},
        BadOrder{"too few orders", 0, {}, "chumon.toml: record chumon: field order: has 101 orders, not 102"}),
    [](const ::testing::TestParamInfo<BadOrder>& info) {
      std::string name = info.param.what;
      // GoogleTest accepts only letters, digits and underscores in these names, so everything else
      // becomes an underscore. The cast is needed because isalnum is undefined for negative char
      // values.
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// --- the game's check of the file ---

class OrderFileCheck : public CoreTest {
 protected:
  // Builds a minimal valid file by hand, without the data tool, so each test can spoil a single
  // value and know that the game's own check answered.
  void SetUp() override {
    WriteDataFolder();
    ASSERT_FALSE(LoadDataTable(DataCatalogue));
    // The version has to match the entry in the test table, otherwise loading would stop at the
    // version and never reach the records.
    file_.Version = core_test::TestVersion(kOrderCatalogueIndex);
    for (int id = 1; id <= kCatalogueOrders; ++id) {
      TOrderRecord& r = file_.Orders[id - 1];
      base::sjis::EncodeField("注文" + std::to_string(id), r.Title);
      r.Kind = 1;
      r.Fee = 1;
      r.Lots = 1;
      r.Folds = 1;
      r.Signatures[0] = {3, 1, 0, 0};
      r.DeadlineHour = id >= kFirstWalkInOrder ? 12 : 0;
    }
  }
  // Writes the fixture's file under its test name and loads it back into a separate structure, so
  // the result depends on the file on disk and not on memory already filled.
  bool Load() {
    Write(Data() / core_test::TestName(kOrderCatalogueIndex),
          core_test::Bytes(reinterpret_cast<const std::uint8_t*>(&file_), reinterpret_cast<const std::uint8_t*>(&file_) + sizeof file_));
    TOrderCatalogueFile read{};
    return LoadOrderCatalogue(read);
  }

  TOrderCatalogueFile file_{};
};

TEST_F(OrderFileCheck, ASoundFileLoads) {
  // Deadlines of orders up to 86 are not read, and signatures past the order's are not either.
  file_.Orders[0].DeadlineHour = 3;
  // Order 2 has one signature, so this second one is ignored although its values break the rules:
  // thickness 0, curl 9, and a fewest of 30 above a most of 1.
  file_.Orders[1].Signatures[1] = {0, 9, 30, 1};
  EXPECT_TRUE(Load());
  EXPECT_EQ(DataError, 0);
  EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(OrderFileCheck, TheLargestFeesLoadAndEveryFeeTheyGrowIntoStaysWithinTheYenSum) {
  file_.Orders[0].Fee = 214748;
  file_.Orders[kFirstWalkInOrder - 1].Fee = 143166;
  ASSERT_TRUE(Load());
  EXPECT_EQ(boxes_.Count(), 0u);
  auto regular = CreateOrder(OrderFromRecord(file_.Orders[0], 1));
  // Widened to 64 bits before multiplying, because a product past the limit would overflow a
  // 32-bit int and the comparison would mean nothing.
  EXPECT_LE(static_cast<std::int64_t>(regular->Fee()) * 10000, INT32_MAX);
  auto walkIn = CreateOrder(OrderFromRecord(file_.Orders[kFirstWalkInOrder - 1], kFirstWalkInOrder));
  static_cast<Tev_chu&>(*walkIn).Schedule(false, true);  // two more lots: the largest fee it grows to
  // A quarter of 143166 is 35791 when rounded down, so two extra lots bring the fee to 214748,
  // exactly the largest fee allowed for an order that does not grow.
  EXPECT_EQ(walkIn->Fee(), 143166 + 2 * (143166 / 4));
  EXPECT_LE(static_cast<std::int64_t>(walkIn->Fee()) * 10000, INT32_MAX);
}

TEST_F(OrderFileCheck, ARecordThatBreaksTheArithmeticIsAReadError) {
  struct Case {
    const char* what;
    int id;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*spoil)(TOrderRecord&);
  };
  // The first case has low bytes that read as a fee of 26 while the set top byte makes the whole
  // value negative, so the check has to look at all four bytes.
  const Case cases[] = {
      {"a fee whose top byte is set", 1, [](TOrderRecord& r) { r.Fee = -2147483622; }},
      {"no fee", 1, [](TOrderRecord& r) { r.Fee = 0; }},
      {"a fee past 2147483647 yen", 2, [](TOrderRecord& r) { r.Fee = 214749; }},
      {"a walk-in fee whose grown variant passes 2147483647 yen", 87, [](TOrderRecord& r) { r.Fee = 143167; }},
      {"binding 0", 1, [](TOrderRecord& r) { r.Kind = 0; }},
      {"binding 4", 2, [](TOrderRecord& r) { r.Kind = 4; }},
      {"no lots", 3, [](TOrderRecord& r) { r.Lots = 0; }},
      {"61 lots", 4, [](TOrderRecord& r) { r.Lots = 61; }},
      {"no signatures", 5, [](TOrderRecord& r) { r.Folds = 0; }},
      {"nine signatures", 6, [](TOrderRecord& r) { r.Folds = 9; }},
      {"thickness 0", 7, [](TOrderRecord& r) { r.Signatures[0].Thickness = 0; }},
      {"thickness 6", 8, [](TOrderRecord& r) { r.Signatures[0].Thickness = 6; }},
      {"a second signature's curl 4", 9, [](TOrderRecord& r) { r.Folds = 2; r.Signatures[1] = {3, 4, 0, 0}; }},
      {"fewest above most", 10, [](TOrderRecord& r) { r.Signatures[0].FewestBundles = 3; r.Signatures[0].MostBundles = 2; }},
      {"most 25", 11, [](TOrderRecord& r) { r.Signatures[0].MostBundles = 25; }},
      {"a walk-in deadline at 7", 87, [](TOrderRecord& r) { r.DeadlineHour = 7; }},
      {"a walk-in deadline after 17:00", 88, [](TOrderRecord& r) { r.DeadlineHour = 17; r.DeadlineMinute = 1; }},
      {"a walk-in deadline minute 60", 89, [](TOrderRecord& r) { r.DeadlineMinute = 60; }},
      {"a walk-in deadline at 8:10", 90, [](TOrderRecord& r) { r.DeadlineHour = 8; r.DeadlineMinute = 10; }},
      {"a walk-in variant of 61 lots", 102, [](TOrderRecord& r) { r.Lots = 59; r.DeadlineHour = 17; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The sound file is saved and put back after the case, so faults do not pile up from one case
    // to the next.
    TOrderCatalogueFile saved = file_;
    c.spoil(file_.Orders[c.id - 1]);
    // The flag must be cleared for each case. Once it is set nothing is read, and a later case
    // would fail to load without its own fault being tested.
    DataError = 0;
    boxes_.Clear();
    EXPECT_FALSE(Load());
    EXPECT_EQ(DataError, 1);
    EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{"ファイル読込みエラー"});
    file_ = saved;
  }
}

TEST_F(OrderFileCheck, NothingIsReadOnceTheFlagIsSet) {
  // The file itself is sound here, so the refusal comes from the flag alone, and no further
  // message box appears.
  DataError = 1;
  EXPECT_FALSE(Load());
  EXPECT_EQ(boxes_.Count(), 0u);
}

TEST_F(OrderFileCheck, AnotherVersionIsTheDataLayersError) {
  file_.Version += 1;
  EXPECT_FALSE(Load());
  EXPECT_EQ(DataError, 1);
  // A wrong version is reported with its own text naming the file, and only once; the general read
  // error used for bad records must not follow it.
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{MsgWrongVersion(core_test::TestName(kOrderCatalogueIndex))});
}

}  // namespace
