// The garage roster: robot codes, the eleven robot colours, the items a robot kind takes and
// their list texts, the default and rental names, and the plain operations on one garage
// record (naming, renting, stripping and fitting items, the trial hub's item icon).
//
// A robot is addressed by its code kind * 10 + slot: 1..5 work robots, 11..15 carriers,
// 21..25 universal robots. The records live in GameState.Robots[kind][slot].
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/GameState.h"
#include "ui/platform/Color.h"

namespace ui {
class Bitmap;
}

inline constexpr int kWorkRobot = 0;
inline constexpr int kCarrierRobot = 1;
inline constexpr int kUniversalRobot = 2;
inline constexpr int kRobotColourCount = 11;
// AddNewRobot's colour that asks for the next colour no own robot of the kind wears.
inline constexpr int kAutoColour = 100;

constexpr int RobotCode(int kind, int slot) { return kind * 10 + slot; }
constexpr int RobotKindOf(int code) { return code / 10; }
constexpr int RobotSlotOf(int code) { return code % 10; }
TGareg_Rec& RobotByCode(int code);

// red, blue, yellow, green, fuchsia, purple, black, white, teal, aqua, olive
extern const ui::TColor RobotColours[kRobotColourCount];

// "作業ロボット", "運搬ロボット", "万能ロボット".
const char* RobotKindName(int kind);
// The name AddNewRobot gives: "作業ロボ" 3 "号".
std::string DefaultRobotName(int kind, int serial);
// "レンタ作業ロボ", "レンタ運搬ロボ", "レンタ万能ロボ".
const char* RentalRobotName(int kind);

enum class RobotItem { Arm, Foot, Turbo, AiChip };
inline constexpr RobotItem kRobotItems[] = {RobotItem::Arm, RobotItem::Foot, RobotItem::Turbo, RobotItem::AiChip};

// Arm and foot parts fit work and universal robots, turbo engines carriers and universal
// robots, AI chips every kind.
bool KindTakesItem(int kind, RobotItem item);
// The stock list's line for n >= 1 in stock: "アームパーツ", or "アームパーツ ×" n from two on.
std::string StockListText(RobotItem item, int n);
// The fitted list's line: "アームパーツ".
const char* FittedListText(RobotItem item);
std::uint8_t& ItemStock(TGameState& state, RobotItem item);
std::uint8_t& ItemFitted(TGareg_Rec& record, RobotItem item);

// Name := the text (UTF-8, at most 16 Shift-JIS bytes) and a zero byte.
void SetRobotName(TGareg_Rec& record, std::string_view text);

// Makes the record a rented robot of the kind: its picture composed with the rental overlay,
// the colour, Rented 1 and the rental name. Other fields stay as the caller prepared them.
void InitRentalRobot(TGareg_Rec& record, int kind, int colour);

// Every fitted item goes back to GameState's stock; the items and byte +3 are cleared.
void StripRobotEquipment(TGareg_Rec& record);

// Fits (fit) or removes every arm, foot and turbo part that the kind (kindCode = kind + 1)
// takes; a part is fitted only from a stock above 0 onto a robot without it. AI chips are left
// alone. Returns -1 when fitting, +1 when removing (the change of each counter touched).
int ApplyRobotParts(TGareg_Rec& record, bool fit, int kindCode, std::uint8_t& arms, std::uint8_t& feet,
                    std::uint8_t& turbos);

// The trial hub's 42 x 37 item icon: the fitted items' 40 x 8 bars from the source (the floor's
// object bitmap, x 208..248, y 160 arm, 168 foot, 176 turbo, 184 AI chip) in four framed rows;
// a rented robot shows only its AI chip row, and only when it has one.
void DrawRobotPartsIcon(const TGareg_Rec& record, ui::Bitmap& image, ui::Bitmap& source);
