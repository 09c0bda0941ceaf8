// The state of the keyboard, as the game asks it while it runs (the factory floor polls the
// space bar): fed from every key event the screen receives, whichever control has the focus.
#pragma once

#include <cstdint>

namespace ui {

// Whether the key with that virtual key code is held down now.
bool IsKeyDown(std::uint16_t vk);

// Sets a key's state; key events do it, and tests and the scenario runner may too.
void SetKeyDown(std::uint16_t vk, bool down);

// Lets go of every key (the screen lost the keyboard).
void ReleaseAllKeys();

}  // namespace ui
