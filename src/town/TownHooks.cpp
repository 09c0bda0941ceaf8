/*
 * Keeps each hook object in the list at most once, so one Remove undoes repeated Adds.
 */
#include "town/TownHooks.h"

#include <algorithm>

void TownHookRegistry::Add(TownHooks& hooks) {
  if (std::find(hooks_.begin(), hooks_.end(), &hooks) == hooks_.end()) hooks_.push_back(&hooks);
}

void TownHookRegistry::Remove(TownHooks& hooks) { std::erase(hooks_, &hooks); }

TownHookRegistry& TownHookList() {
  static TownHookRegistry registry;
  return registry;
}
