/*
 * Turns the current GameState into what the office shows: button places, caption texts, item lines
 * and robot codes. The list functions read GameState afresh on each call and return their own
 * copies, so a caller has to ask again after the record changes. ClampSettings instead corrects
 * the settings record it is given, in place.
 */
#include "core/Office.h"

#include <algorithm>

#include "base/ShiftJis.h"
#include "core/GameState.h"
#include "core/SettingsRecord.h"

ButtonLayout BottomButtons(bool married) {
  if (married) return {87, {13, 105, 289}};
  return {};
}

std::string MoneyText(std::int32_t money) { return "所持金  " + std::to_string(money) + " 円"; }

std::string VoucherText(std::int32_t vouchers) { return "ｷﾞﾌﾄ券  " + std::to_string(vouchers) + " 円"; }

const char* RobotKindCaption(int kind) {
  static constexpr const char* kCaptions[kRobotKinds] = {"作業ﾛﾎﾞ", "運搬ﾛﾎﾞ", "万能ﾛﾎﾞ"};
  return kind >= 0 && kind < kRobotKinds ? kCaptions[kind] : "";
}

std::string CatItemCaption(const char (&petName)[9]) {
  return base::sjis::DecodeField(petName) + "は勝手に入って来ちゃﾀﾞﾒ";
}

std::vector<std::string> ItemListLines(bool full) {
  struct Line {
    const char* text;
    std::uint8_t count;
    bool fullOnly;
  };
  const Line lines[] = {{"刷本ホルダー  × ", GameState.SheetHolders, true},
                        {"アームパーツ  × ", GameState.ArmParts, false},
                        {"フットパーツ  × ", GameState.FootParts, false},
                        {"ターボエンジン  × ", GameState.TurboEngines, false},
                        {"ＡＩチップ  × ", GameState.AiChips, false},
                        {"コルバトの称号 × ", GameState.Titles, true}};
  std::vector<std::string> out;
  for (const Line& l : lines)
    if (l.count != 0 && (full || !l.fullOnly)) out.push_back(l.text + std::to_string(l.count));
  return out;
}

std::vector<std::uint8_t> RobotsOnIcons() {
  std::vector<std::uint8_t> codes;
  // The loop order decides who gets an icon: once six codes are held, later robots are passed
  // over. Kind 1 in slot 3 gives code 13.
  for (int kind = 0; kind < kRobotKinds; ++kind)
    for (int slot = 1; slot <= kRobotSlots; ++slot)
      if (GameState.Robots[kind][slot].InUse == 1 && codes.size() < kHubIcons)
        codes.push_back(static_cast<std::uint8_t>(kind * 10 + slot));
  return codes;
}

void ClampSettings(TSettings& settings, int screenWidth, int screenHeight) {
  if (settings.Wallpaper < 1 || settings.Wallpaper > kWallpaperCount) settings.Wallpaper = 1;
  if (settings.HubPage > 1) settings.HubPage = 0;
  for (TWindowPlace& place : settings.Windows) {
    // The inner max keeps the upper bound at 0 or more on a tiny screen, since std::clamp is
    // undefined when its bounds are reversed. A width of 1024 allows Left from 0 to 1008.
    place.Left = std::clamp(place.Left, 0, std::max(0, screenWidth - kWindowGrip));
    place.Top = std::clamp(place.Top, 0, std::max(0, screenHeight - kWindowGrip));
  }
}
