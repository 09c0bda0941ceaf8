// What the tests of the boxes, the help and the test driver share: a clean screen and a
// driver for every test, forms of a given class name, and pictures read back from PNG files.
#pragma once

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/FileStore.h"
#include "support/TempDir.h"
#include "ui/Application.h"
#include "ui/Clock.h"
#include "ui/Form.h"
#include "ui/internal/FormInternal.h"
#include "ui/internal/ScreenInternal.h"
#include "ui/testing/TestDriver.h"

namespace boxes_test {

// A form of the class name a test gives it ("Tnamein", "TDemo").
class NamedForm : public ui::Form {
 public:
  explicit NamedForm(std::string className) : ui::Form(nullptr), className_(std::move(className)) {}
  std::string ClassName() const override { return className_; }

 private:
  std::string className_;
};

class DriverTest : public ::testing::Test {
 protected:
  DriverTest() { ui::internal::ResetForTests(); }
  void TearDown() override {
    EXPECT_TRUE(driver.Ok()) << driver.Report();
    EXPECT_EQ(driver.Queued(), 0u) << "steps queued but never run";
    driver.ClearFailures();
    driver.ClearQueue();
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
      if (!it->second.expired()) delete it->first;
    forms_.clear();
    driver.Settle();
    ui::internal::ResetForTests();
  }

  // A form the test frees at its end (unless it is freed before).
  NamedForm* MakeForm(const std::string& className, int clientW = 240, int clientH = 140) {
    auto* f = new NamedForm(className);
    f->SetClientWidth(clientW);
    f->SetClientHeight(clientH);
    f->SetLeft(40);
    f->SetTop(40);
    forms_.emplace_back(f, ui::internal::AliveToken(*f));
    return f;
  }

  // Where pictures go: KORVAT_TEST_PICTURES when set (to look at them), else a folder the
  // test removes.
  std::filesystem::path Picture(const std::string& name) const {
    if (const char* dir = std::getenv("KORVAT_TEST_PICTURES")) return std::filesystem::path(dir) / name;
    return tmp_.path() / name;
  }
  static QImage ReadPicture(const std::filesystem::path& png) {
    auto bytes = base::ReadAll(png);
    if (!bytes) return {};
    return QImage::fromData(bytes->data(), static_cast<int>(bytes->size()), "PNG");
  }

  ui::TestDriver driver;

 private:
  testing_support::TempDir tmp_;
  std::vector<std::pair<ui::Form*, std::weak_ptr<bool>>> forms_;
};

}  // namespace boxes_test
