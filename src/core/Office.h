// The office hub's rules that need no window: the bottom buttons by marriage, the texts of its
// panels, the robots it shows, and the settings it relies on at start.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TSettings;

inline constexpr const char* kMsgQuitGame = "ゲームを終了しますか。？";
inline constexpr const char* kMsgRearrange = "ウインドゥを再配置しますか。？";
inline constexpr const char* kMsgWifeAsleep = "もう、寝てしまったようです";
// The hub's help topic.
inline constexpr int kHubHelpContext = 1;
inline constexpr int kWallpaperCount = 6;
inline constexpr int kHubIcons = 6;

// Where the three always-shown bottom buttons stand: 製本機の操作, 寝る, 町に出る.
struct ButtonLayout {
  int width = 104;
  std::array<int, 3> lefts{18, 138, 258};
  friend bool operator==(const ButtonLayout&, const ButtonLayout&) = default;
};
ButtonLayout BottomButtons(bool married);

// "所持金  " + money + " 円" and "ｷﾞﾌﾄ券  " + vouchers + " 円".
std::string MoneyText(std::int32_t money);
std::string VoucherText(std::int32_t vouchers);
// "作業ﾛﾎﾞ", "運搬ﾛﾎﾞ", "万能ﾛﾎﾞ" for kind 0..2.
const char* RobotKindCaption(int kind);
// The pet's name (Shift-JIS in the record) + "は勝手に入って来ちゃﾀﾞﾒ".
std::string CatItemCaption(const char (&petName)[9]);

// The business items in stock, one line each for a count above 0: (full only) the sheet
// holders, then the arm and foot parts, turbo engines and AI chips, (full only) the titles.
std::vector<std::string> ItemListLines(bool full);

// The robot codes (kind x 10 + slot) of the robots put to work, in icon order: work robots 1..5,
// carriers 1..5, universal robots 1..5; at most six.
std::vector<std::uint8_t> RobotsOnIcons();

// The settings as the game may use them, on a screen of that size: a wallpaper outside 1..6
// becomes 1, a hub page outside 0..1 becomes 0, and every window's top-left corner lies on the
// screen at least 16 pixels inside its right and bottom edges. A window is placed fully on the
// screen again when it is shown.
inline constexpr int kWindowGrip = 16;
void ClampSettings(TSettings& settings, int screenWidth, int screenHeight);
