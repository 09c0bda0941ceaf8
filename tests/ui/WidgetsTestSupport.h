// What the tests of forms, controls and the application share: a clean screen for every test
// and a recorder of the boxes shown.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMetaObject>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "ui/Application.h"
#include "ui/Clock.h"
#include "ui/platform/Dialogs.h"
#include "ui/Form.h"
#include "ui/internal/FormInternal.h"
#include "ui/Screen.h"
#include "ui/internal/ScreenInternal.h"

namespace widgets_test {

class BoxRecorder : public ui::MessageBoxes {
 public:
  int Show(const ui::MessageRequest& r) override {
    shown.push_back(r);
    return ui::mrOk;
  }
  std::vector<ui::MessageRequest> shown;
};

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Clock::UseVirtual(0);
    ui::internal::ResetForTests();
    ui::SetMessageBoxes(&boxes);
  }
  void TearDown() override {
    ui::internal::SetModalHook(nullptr);
    // The tests' handlers look at the tests' own variables, which are gone by now.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
      if (!it->second.expired()) {
        it->first->OnDestroy = nullptr;
        delete it->first;
      }
    forms.clear();
    Settle();
    ui::SetMessageBoxes(nullptr);
    ui::internal::ResetForTests();
  }

  // A form the test frees at its end (unless the test frees it itself first).
  template <class F = ui::Form>
  F* MakeForm(int clientW = 200, int clientH = 120) {
    auto* f = new F(nullptr);
    f->SetClientWidth(clientW);
    f->SetClientHeight(clientH);
    forms.emplace_back(f, ui::internal::AliveToken(*f));
    return f;
  }
  static bool Alive(const std::weak_ptr<bool>& token) { return !token.expired(); }

  static void Settle() { ui::Application().ProcessMessages(); }
  // Runs `work` from the event loop, after the current event (inside a modal run, say).
  static void Later(std::function<void()> work) {
    QMetaObject::invokeMethod(qApp, std::move(work), Qt::QueuedConnection);
  }

  BoxRecorder boxes;
  std::vector<std::pair<ui::Form*, std::weak_ptr<bool>>> forms;
};

}  // namespace widgets_test
