/*
 * Gives the garage its fixed robot tables and the small operations on one record. The texts and
 * the kinds an item suits come from tables indexed by kind or item. ItemStock and ItemFitted turn
 * an item into a reference to its counter or its field, so code such as StripRobotEquipment can
 * loop over the items without naming fields. Stripping works on GameState's stock, while
 * ApplyRobotParts changes counters that the caller passes in. Renting a robot also asks the sprite
 * compositor for a picture when there is one.
 */
#include "factory/Roster.h"

#include "base/ShiftJis.h"
#include "factory/SpriteCompositor.h"
#include "ui/picture/Bitmap.h"
#include "ui/picture/Canvas.h"

// A record's Colour is an index 0..10 into this table, so changing the order would recolour
// existing robots.
const ui::TColor RobotColours[kRobotColourCount] = {
    ui::RGB(255, 0, 0),   ui::RGB(0, 0, 255),     ui::RGB(255, 255, 0), ui::RGB(0, 128, 0),
    ui::RGB(255, 0, 255), ui::RGB(128, 0, 128),   ui::RGB(0, 0, 0),     ui::RGB(255, 255, 255),
    ui::RGB(0, 128, 128), ui::RGB(0, 255, 255),   ui::RGB(128, 128, 0),
};

namespace {

constexpr const char* kKindNames[kRobotKinds] = {"作業ロボット", "運搬ロボット", "万能ロボット"};
constexpr const char* kNamePrefixes[kRobotKinds] = {"作業ロボ", "運搬ロボ", "万能ロボ"};
constexpr const char* kRentalNames[kRobotKinds] = {"レンタ作業ロボ", "レンタ運搬ロボ", "レンタ万能ロボ"};

struct ItemInfo {
  const char* text;
  bool kinds[kRobotKinds];
};
// Indexed by the RobotItem value, so the rows must stay in the order of that enum; the flags stand
// for work, carrier and universal robots.
constexpr ItemInfo kItems[] = {
    {"アームパーツ", {true, false, true}},
    {"フットパーツ", {true, false, true}},
    {"ターボエンジン", {false, true, true}},
    {"ＡＩチップ", {true, true, true}},
};

const ItemInfo& Info(RobotItem item) { return kItems[static_cast<int>(item)]; }

}  // namespace

TGareg_Rec& RobotByCode(int code) { return GameState.Robots[RobotKindOf(code)][RobotSlotOf(code)]; }

const char* RobotKindName(int kind) { return kKindNames[kind]; }

// Kind 0 with serial 3 gives "作業ロボ3号".
std::string DefaultRobotName(int kind, int serial) {
  return std::string(kNamePrefixes[kind]) + std::to_string(serial) + "号";
}

const char* RentalRobotName(int kind) { return kRentalNames[kind]; }

bool KindTakesItem(int kind, RobotItem item) { return Info(item).kinds[kind]; }

std::string StockListText(RobotItem item, int n) {
  std::string text = Info(item).text;
  if (n >= 2) text += " ×" + std::to_string(n);
  return text;
}

const char* FittedListText(RobotItem item) { return Info(item).text; }

// Returns a reference, so the caller can change the counter directly. The AI chip case leaves the
// switch and is answered by the final return, which gives the function a result on every path.
std::uint8_t& ItemStock(TGameState& state, RobotItem item) {
  switch (item) {
    case RobotItem::Arm: return state.ArmParts;
    case RobotItem::Foot: return state.FootParts;
    case RobotItem::Turbo: return state.TurboEngines;
    case RobotItem::AiChip: break;
  }
  return state.AiChips;
}

std::uint8_t& ItemFitted(TGareg_Rec& record, RobotItem item) {
  switch (item) {
    case RobotItem::Arm: return record.Arm;
    case RobotItem::Foot: return record.Foot;
    case RobotItem::Turbo: return record.Turbo;
    case RobotItem::AiChip: break;
  }
  return record.AiChip;
}

void SetRobotName(TGareg_Rec& record, std::string_view text) { StoreName(record.Name, text); }

// Each call with a compositor appends a new picture to the shared list, so call it once per
// rental, not to refresh a record.
void InitRentalRobot(TGareg_Rec& record, int kind, int colour) {
  // Without the floor's pictures (rules tests) the record keeps its picture index.
  if (gareg_rb) record.Sprite = gareg_rb->ComposeSprite(kind, colour, true);
  record.Colour = static_cast<std::uint8_t>(colour);
  record.Rented = 1;
  SetRobotName(record, kRentalNames[kind]);
}

void StripRobotEquipment(TGareg_Rec& record) {
  // The stock is credited before the fields are cleared, because the fields are what tells which
  // items were fitted. A second call finds them all 0 and adds nothing.
  for (RobotItem item : kRobotItems)
    if (ItemFitted(record, item)) ++ItemStock(GameState, item);
  record.Arm = 0;
  record.Foot = 0;
  record.Reserved3 = 0;
  record.AiChip = 0;
  record.Turbo = 0;
}

namespace {

// Fitting with stock 2, fitted 0 and delta -1 leaves stock 1 and fitted 1; repeating it changes
// nothing. Removal asks for exactly 1, so a field with another value stays as it is. The sign of
// delta must agree with fit.
void MovePart(std::uint8_t& fitted, std::uint8_t& stock, bool fit, int delta) {
  if (fit ? (stock > 0 && fitted == 0) : fitted == 1) {
    stock = static_cast<std::uint8_t>(stock + delta);
    fitted = fit ? 1 : 0;
  }
}

}  // namespace

// Kind code 1 moves arms and feet, 2 only turbos, 3 all of them. The result depends on fit alone
// and comes back even when no part moved.
int ApplyRobotParts(TGareg_Rec& record, bool fit, int kindCode, std::uint8_t& arms, std::uint8_t& feet,
                    std::uint8_t& turbos) {
  const int delta = fit ? -1 : 1;
  if (kindCode != 2) {
    MovePart(record.Arm, arms, fit, delta);
    MovePart(record.Foot, feet, fit, delta);
  }
  if (kindCode > 1) MovePart(record.Turbo, turbos, fit, delta);
  return delta;
}

void DrawRobotPartsIcon(const TGareg_Rec& record, ui::Bitmap& image, ui::Bitmap& source) {
  constexpr int kBarLeft = 208, kBarRight = 248;
  constexpr int kBarTop[4] = {160, 168, 176, 184};  // arm, foot, turbo, AI chip
  const std::uint8_t fitted[4] = {record.Arm, record.Foot, record.Turbo, record.AiChip};

  image.SetSize(42, 37);
  ui::Canvas& c = image.Canvas();
  c.Brush().SetStyle(ui::BrushStyle::Solid);
  c.Brush().SetColor(ui::clBtnFace);
  c.FillRect({0, 0, 42, 37});
  c.Pen().SetColor(ui::clBlack);
  c.Pen().SetWidth(1);
  c.Pen().SetMode(ui::PenMode::Copy);
  c.SetCopyMode(ui::CopyMode::SrcCopy);

  // The clear brush draws the outline without painting over what is inside; the solid style is put
  // back for later drawing.
  auto frame = [&c](const ui::Rect& r) {
    c.Brush().SetStyle(ui::BrushStyle::Clear);
    c.Rectangle(r);
    c.Brush().SetStyle(ui::BrushStyle::Solid);
  };
  auto bar = [&](int i) {
    // The rows start at y 1, 10, 19 and 28 and are 8 high, which leaves y 9, 18 and 27 free for
    // the dividing lines.
    const int top = 1 + 9 * i;
    c.CopyRect({1, top, 41, top + 8}, source.Canvas(),
               {kBarLeft, kBarTop[i], kBarRight, kBarTop[i] + 8});
  };

  // The image is already sized and filled by now, so a rented robot without a chip gets a plain
  // face-coloured icon. Otherwise the frame from y 27 encloses just the fourth row.
  if (record.Rented) {
    if (!record.AiChip) return;
    frame({0, 27, 42, 37});
    bar(3);
    return;
  }
  frame({0, 0, 42, 37});
  for (int y : {9, 18, 27}) {
    c.MoveTo(0, y);
    c.LineTo(42, y);
  }
  for (int i = 0; i < 4; ++i)
    if (fitted[i]) bar(i);
}
