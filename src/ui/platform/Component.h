// Component: a named, tagged object with an owner that frees it. Controls and forms,
// timers, menus and image lists are components.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Component {
 public:
  explicit Component(Component* owner = nullptr);
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Component* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  // The owned component of that name, compared without regard to ASCII case; nullptr if none.
  Component* FindComponent(std::string_view name) const;
  const std::vector<Component*>& Components() const { return owned_; }

  // The class name the game gives this component's class ("Topen", "TRoadf", "Button").
  virtual std::string ClassName() const { return "Component"; }

  // Hands this component to another owner (nullptr: nobody frees it but its holder).
  void SetOwner(Component* owner);

 private:
  Component* owner_ = nullptr;
  std::vector<Component*> owned_;
  std::string name_;
  int tag_ = 0;
};

}  // namespace ui
