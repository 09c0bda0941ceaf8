// data-src/settei.toml: the settings a new player starts with.
#include <cstring>

#include "base/ShiftJis.h"
#include "core/SettingsRecord.h"
#include "mkdata/DataKit.h"

namespace mkdata {
namespace {

// Ties a TOML key to a window id. Both tables below use it, but their ids belong to different
// sets: kWin ids index s.Windows, while kOpen ids go to s.WindowOpen().
struct NamedWindow {
  const char* key;
  int id;
};
// Each key here must be present in [windows], since Place reports a missing one. The preparation
// and status windows are placed separately because their positions live in fields of their own.
constexpr NamedWindow kWindows[] = {
    {"trial_hub", kWinTrialHub},           {"hub", kWinHub},
    {"order_board", kWinOrderBoard},       {"allowance", kWinAllowance},
    {"garage", kWinGarage},                {"floor", kWinFloor},
    {"program_editor", kWinProgramEditor}, {"notebook", kWinNotebook},
    {"integrated", kWinIntegrated},        {"itemset_business", kWinItemsetBusiness},
    {"itemset_trial", kWinItemsetTrial},   {"machine_business", kWinMachineBusiness},
    {"machine_trial", kWinMachineTrial},
};
constexpr NamedWindow kOpenWindows[] = {
    {"order_board", kOpenOrderBoard},         {"garage", kOpenGarage},
    {"machine_business", kOpenMachineBusiness}, {"allowance", kOpenAllowance},
    {"notebook", kOpenNotebook},              {"machine_trial", kOpenMachineTrial},
};

// A window's place on the 1024 x 768 screen: its top-left corner must lie on it.
void Place(const Node& node, const std::string& key, std::int32_t& left, std::int32_t& top) {
  // The full int32 range is let through so that a bad corner is reported as one pair. A failed
  // read leaves INT32_MIN, which the check below rejects too, so left and top keep their old
  // values.
  auto xy = node.Ints(key, 2, INT32_MIN, INT32_MAX);
  if (xy[0] < 0 || xy[0] > 1023 || xy[1] < 0 || xy[1] > 767) {
    node.Fail(key, "(" + std::to_string(xy[0]) + ", " + std::to_string(xy[1]) + ") is not on the 1024 x 768 screen");
    return;
  }
  left = static_cast<std::int32_t>(xy[0]);
  top = static_cast<std::int32_t>(xy[1]);
}

// Each caption is exactly one double-byte character.
void Captions(const Node& node, const std::string& key, char (*out)[3], std::size_t count) {
  // Texts returns exactly count strings even when the list is missing or has the wrong length, so
  // the loop can index freely. The size 3 is two Shift-JIS bytes plus the terminator.
  auto texts = node.Texts(key, count, 3);
  for (std::size_t i = 0; i < count; ++i) {
    if (texts[i].empty()) continue;  // already reported
    if (base::sjis::Width(texts[i]) != 2) {
      node.Fail(key + "[" + std::to_string(i) + "]", "\"" + texts[i] + "\" is not one double-byte character");
      continue;
    }
    base::sjis::EncodeField(texts[i], out[i], 3);
  }
}

// Takes the numbers 0 and 1 only; a TOML true or false is reported as not a whole number. A failed
// read gives 0.
std::uint8_t Flag(const Node& node, const std::string& key) {
  return static_cast<std::uint8_t>(node.Int(key, 0, 1));
}

}  // namespace

void BuildSettings(const Node& src, const std::filesystem::path&, std::vector<std::uint8_t>& bytes) {
  TSettings s;
  // Starts from the bytes handed in, so whatever no key below sets keeps its value. The buffer
  // must hold at least sizeof s bytes.
  std::memcpy(&s, bytes.data(), sizeof s);
  s.Wallpaper = static_cast<std::uint8_t>(src.Int("wallpaper", 1, 6));
  s.WarnUnattached = Flag(src, "warn_unattached");
  s.WarnIdleRobots = Flag(src, "warn_idle_robots");
  s.HubPage = static_cast<std::uint8_t>(src.Int("hub_page", 0, 1));
  s.ProgramWindow = Flag(src, "program_window");
  s.PlaceNames = Flag(src, "place_names");
  s.ProvisionalProgram = Flag(src, "provisional_program");
  s.ProvisionalRate = Flag(src, "provisional_rate");
  s.TrialWarning = Flag(src, "trial_warning");

  // One key drives two flags, so they can never both be set: 1 gives ask 1 and auto 0, 2 gives ask
  // 0 and auto 1, and 0 clears both.
  auto maintenance = src.Int("maintenance", 0, 2);  // 0 警告なし, 1 警告あり, 2 自動整備
  s.AskMaintenance = maintenance == 1;
  s.AutoMaintenance = maintenance == 2;

  s.NoteTab = static_cast<std::uint8_t>(src.Int("note_tab", 0, 255));
  s.NotePage1 = static_cast<std::uint8_t>(src.Int("note_page1", 0, 255));
  s.NotePage2 = static_cast<std::uint8_t>(src.Int("note_page2", 0, 255));
  s.NoteView = static_cast<std::uint8_t>(src.Int("note_view", 0, 255));

  Captions(src, "button_texts", s.ButtonTexts, 12);
  Captions(src, "program_buttons", s.ProgramButton, 5);

  // If the table is missing, this node reads as empty and each window key is then reported in
  // turn.
  Node windows = src.Table("windows");
  for (const auto& w : kWindows) Place(windows, w.key, s.Windows[w.id].Left, s.Windows[w.id].Top);
  Place(windows, "preparation", s.PrepWindowLeft, s.PrepWindowTop);
  Place(windows, "status", s.StatusWindowLeft, s.StatusWindowTop);

  Node open = src.Table("window_open");
  for (const auto& w : kOpenWindows) s.WindowOpen(w.id) = Flag(open, w.key);

  std::memcpy(bytes.data(), &s, sizeof s);
}

}  // namespace mkdata
