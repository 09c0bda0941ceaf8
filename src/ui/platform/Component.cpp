/*
 * Keeps a component's owner pointer and the owner's list in step; SetOwner is the one place that
 * changes either. Components with an owner are freed by delete, so they must live on the heap.
 */
#include "ui/platform/Component.h"

#include <algorithm>

namespace ui {
namespace {
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}
}  // namespace

Component::Component(Component* owner) { SetOwner(owner); }

Component::~Component() {
  // Free what we own, newest first; each child removes itself from owned_ as it goes.
  while (!owned_.empty()) delete owned_.back();
  SetOwner(nullptr);
}

void Component::SetOwner(Component* owner) {
  if (owner_) {
    auto& v = owner_->owned_;
    // Leaving the old list first means that setting the same owner again gives no duplicate entry.
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  owner_ = owner;
  if (owner_) owner_->owned_.push_back(this);
}

Component* Component::FindComponent(std::string_view name) const {
  // Searches direct children only; the earliest of equal names wins.
  for (Component* c : owned_)
    if (SameName(c->Name(), name)) return c;
  return nullptr;
}

}  // namespace ui
