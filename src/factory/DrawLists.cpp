/*
 * Collects what one frame of the floor draws in three lists and works out which rectangles must be
 * restored afterwards. Tiles and overlays are appended, while depth entries are inserted by foot
 * position. Sprites and robots feed the same lists, so the order of calls decides what lies on top
 * among equal keys. Clear must run before a new frame is queued.
 */
#include "factory/DrawLists.h"

#include <algorithm>

#include "factory/FloorRobot.h"

namespace rules = draw_rules;

void TDrawLists::AddTileObject(std::int32_t x, std::int32_t y, int templ) {
  // An id outside the template table is dropped silently.
  if (IsTemplate(templ)) tiles_.push_back({x, y, 0, templ});
}

void TDrawLists::AddOverlay(std::int32_t x, std::int32_t y, int templ) {
  if (IsTemplate(templ)) overlays_.push_back({x, y, 0, templ});
}

std::int32_t TDrawLists::KeyOf(std::int32_t y, int id) const {
  // A robot at y 40 and a template two tiles high at y 40 both get key 72, so the one queued later
  // is drawn over the other.
  if (id >= rules::kRobotId) return y + rules::kRobotKeyDepth;
  return y + kTileSize * Template(id).Height;
}

int TDrawLists::AddSortedObject(std::int32_t x, std::int32_t y, int id) {
  // KeyOf indexes the template table without a check, so ids between the templates and the robots
  // must stop here.
  if (!IsTemplate(id) && id < rules::kRobotId) return -1;
  const DrawEntry e{x, y, KeyOf(y, id), id};
  // After every entry whose key is not above the new one's: equal keys keep queue order.
  auto at = std::upper_bound(depth_.begin(), depth_.end(), e.key,
                             [](std::int32_t key, const DrawEntry& d) { return key < d.key; });
  // Taken before the insert, which can invalidate the iterator. Adding key 72 to 40, 72, 72 gives
  // position 3 and returns 6; later inserts may shift the entry.
  const int position = static_cast<int>(at - depth_.begin());
  depth_.insert(at, e);
  return 2 * position;
}

DrawnRect TDrawLists::RestoreRect(const DrawEntry& e) const {
  if (e.id >= rules::kRobotId) return {e.x, e.y, 32, 32};
  const TObjectTemplate& t = Template(e.id);
  return {e.x, e.y, kTileSize * (t.Width + 1), kTileSize * (t.Height + 1)};
}

std::vector<DrawnRect> TDrawLists::RestoreRects() const {
  std::vector<DrawnRect> out;
  for (const auto* list : {&tiles_, &depth_, &overlays_})
    for (const DrawEntry& e : *list) out.push_back(RestoreRect(e));
  return out;
}

void TDrawLists::Clear() {
  tiles_.clear();
  depth_.clear();
  overlays_.clear();
}

void SpriteInit(TSpriteRec& s, std::int32_t x, std::int32_t y, std::uint8_t list, int frame) {
  s.X = static_cast<std::int16_t>(x);
  s.Y = static_cast<std::int16_t>(y);
  s.List = list;
  // Frame is kept to 0 or 1. Frames is not filled here, so the caller must set both templates
  // before drawing.
  s.Frame = static_cast<std::int16_t>(frame & 1);
}

void SpriteMove(TSpriteRec& s, int direction, std::int32_t distance) {
  switch (direction) {
    case rules::kUp: s.Y = static_cast<std::int16_t>(s.Y - distance); break;
    case rules::kRight: s.X = static_cast<std::int16_t>(s.X + distance); break;
    case rules::kDown: s.Y = static_cast<std::int16_t>(s.Y + distance); break;
    case rules::kLeft: s.X = static_cast<std::int16_t>(s.X - distance); break;
    default: break;
  }
}

void SpriteDraw(const TSpriteRec& s, TDrawLists& lists) {
  const int templ = s.Frames[s.Frame & 1];
  switch (s.List) {
    case rules::kTileList: lists.AddTileObject(s.X, s.Y, templ); break;
    case rules::kDepthList: lists.AddSortedObject(s.X, s.Y, templ); break;
    case rules::kOverlayList: lists.AddOverlay(s.X, s.Y, templ); break;
    default: break;
  }
}

void TPatDt::InsertDrawOrder(TDrawLists& lists, const TSpriteRec* carried) const {
  // Frame is passed as the id, so a robot picture must already include the 100. The carried sprite
  // follows, landing over the robot when both share a depth key.
  lists.AddSortedObject(X, Y, Frame);
  if (CarriedPlace && carried) SpriteDraw(*carried, lists);
}
