#include "core/OfficeHooks.h"

#include <algorithm>

// Stores the address without owning it, so the object must be removed before it is destroyed. A
// second Add of the same object changes nothing, which keeps it from being called twice.
void OfficeHookRegistry::Add(OfficeHooks& hooks) {
  if (std::find(hooks_.begin(), hooks_.end(), &hooks) == hooks_.end()) hooks_.push_back(&hooks);
}

void OfficeHookRegistry::Remove(OfficeHooks& hooks) { std::erase(hooks_, &hooks); }

ui::Form* OfficeHookRegistry::Window(OfficeWindow w) const {
  const std::vector<OfficeHooks*> now = hooks_;
  for (OfficeHooks* h : now)
    if (ui::Form* form = h->Window(w)) return form;
  return nullptr;
}

OfficeHookRegistry& OfficeHookList() {
  static OfficeHookRegistry registry;
  return registry;
}
