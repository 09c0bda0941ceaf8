// The floor's draw lists, filled anew every tick: tiles first (in queue order), then the depth
// list (kept in key order: an object whose feet are lower is drawn later, over what stands
// behind it; equal keys keep their queue order), then the overlays (the corner marks). After
// a frame is drawn every rectangle drawn into it is restored from the background.
//
// Ids: 0..38 an object template; 100 + n the robot picture n (a robot's pose image).
// Sprite records are the few things tasks move about: carried bundles and pallets.
#pragma once

#include <cstdint>
#include <vector>

#include "factory/FloorLayout.h"

namespace draw_rules {
inline constexpr int kRobotId = 100;
inline constexpr int kRobotKeyDepth = 32;  // a robot's feet are 32 below its top
// Sprite list kinds.
inline constexpr std::uint8_t kNoList = 0;
inline constexpr std::uint8_t kTileList = 1;
inline constexpr std::uint8_t kDepthList = 2;
inline constexpr std::uint8_t kOverlayList = 3;
// Sprite directions.
inline constexpr int kUp = 1, kRight = 2, kDown = 3, kLeft = 4;
}  // namespace draw_rules

struct DrawEntry {
  std::int32_t x = 0, y = 0;
  std::int32_t key = 0;
  std::int32_t id = 0;  // a template, or 100 + a robot picture
};

// A rectangle drawn into the frame, to be restored from the background.
struct DrawnRect {
  std::int32_t x = 0, y = 0, width = 0, height = 0;
  bool operator==(const DrawnRect&) const = default;
};

class TDrawLists {
 public:
  explicit TDrawLists(const TObjectTemplate (&templates)[kFloorTemplates]) : templates_(&templates) {}

  void AddTileObject(std::int32_t x, std::int32_t y, int templ);
  // Returns 2 x the position the entry took in the depth list.
  int AddSortedObject(std::int32_t x, std::int32_t y, int id);
  void AddOverlay(std::int32_t x, std::int32_t y, int templ);

  // The depth key of an id at row y: a template's foot (y + 16 x its height), a robot's y + 32.
  std::int32_t KeyOf(std::int32_t y, int id) const;
  // What drawing the entry covers, to be restored: a template 16 (w + 1) x 16 (h + 1), a
  // robot 32 x 32.
  DrawnRect RestoreRect(const DrawEntry& e) const;

  const std::vector<DrawEntry>& Tiles() const { return tiles_; }
  const std::vector<DrawEntry>& Depth() const { return depth_; }
  const std::vector<DrawEntry>& Overlays() const { return overlays_; }
  // Every rectangle of the three lists, in drawing order.
  std::vector<DrawnRect> RestoreRects() const;
  bool Empty() const { return tiles_.empty() && depth_.empty() && overlays_.empty(); }
  void Clear();

  const TObjectTemplate& Template(int id) const { return (*templates_)[id]; }
  static bool IsTemplate(int id) { return id >= 0 && id < kFloorTemplates; }

 private:
  const TObjectTemplate (*templates_)[kFloorTemplates];
  std::vector<DrawEntry> tiles_, depth_, overlays_;
};

// A thing a task moves: its place, its two frames' templates, the frame shown and the list
// it is queued in (0: not drawn).
struct TSpriteRec {
  std::int16_t X = 0;
  std::int16_t Y = 0;
  std::int16_t Frames[2] = {0, 0};
  std::int16_t Frame = 0;
  std::uint8_t List = draw_rules::kNoList;
  std::uint8_t Reserved[9] = {};
};
static_assert(sizeof(TSpriteRec) == 20);

void SpriteInit(TSpriteRec& s, std::int32_t x, std::int32_t y, std::uint8_t list, int frame);
void SpriteMove(TSpriteRec& s, int direction, std::int32_t distance);
// Queues the sprite's current template in its list (nothing when its list is 0).
void SpriteDraw(const TSpriteRec& s, TDrawLists& lists);
