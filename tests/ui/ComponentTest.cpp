/*
 * Checks that components free what they own and that lookup by name ignores case.
 */
#include "ui/platform/Component.h"

#include <gtest/gtest.h>

namespace {
class Counted : public ui::Component {
 public:
  // The count lives in the test, so it can still be read after the object is gone.
  Counted(ui::Component* owner, int* alive) : Component(owner), alive_(alive) { ++*alive_; }
  ~Counted() override { --*alive_; }

 private:
  int* alive_;
};
}  // namespace

TEST(Component, OwnerFreesWhatItOwns) {
  int alive = 0;
  auto* root = new Counted(nullptr, &alive);
  auto* a = new Counted(root, &alive);
  new Counted(a, &alive);
  new Counted(root, &alive);
  EXPECT_EQ(alive, 4);
  // Takes its own child along, so 4 becomes 2. Leaving the root's list keeps the root from freeing
  // it a second time.
  delete a;  // leaves its owner's list
  EXPECT_EQ(alive, 2);
  EXPECT_EQ(root->Components().size(), 1u);
  delete root;
  EXPECT_EQ(alive, 0);
}

TEST(Component, FindsOwnedComponentsByNameWithoutCase) {
  ui::Component form;
  auto* p = new ui::Component(&form);
  p->SetName("Panel3");
  p->SetTag(3);
  EXPECT_EQ(form.FindComponent("panel3"), p);
  EXPECT_EQ(form.FindComponent("PANEL3")->Tag(), 3);
  EXPECT_EQ(form.FindComponent("panel4"), nullptr);
}
