/*
 * Keeps one down flag for each key code below 256; higher codes read as up and are never stored.
 */
#include "ui/KeyState.h"

#include <array>

namespace ui {
namespace {

std::array<bool, 256>& Keys() {
  static std::array<bool, 256> keys{};
  return keys;
}

}  // namespace

bool IsKeyDown(std::uint16_t vk) { return vk < 256 && Keys()[vk]; }

void SetKeyDown(std::uint16_t vk, bool down) {
  if (vk < 256) Keys()[vk] = down;
}

void ReleaseAllKeys() { Keys().fill(false); }

}  // namespace ui
