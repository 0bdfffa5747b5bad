#pragma once
// The option dialogs on their own, offscreen, with a scripted modal service
// whose surprises fail the test. There is no main window: what a dialog
// starts is tested with the application's windows (dialog_starts_test.cpp).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/tool_state.h"
#include "platform/vcl/vcl.h"

class DialogFixture : public testing::Test {
 protected:
  DialogFixture()
      : script_([](const std::string& message) { ADD_FAILURE() << message; }), scope_(script_) {}

  void SetUp() override {
    vcl::EnsureQtApplication();
    app_ = std::make_unique<vcl::TApplication>();
    app_->Initialize();
  }

  void TearDown() override {
    EXPECT_EQ(script_.Remaining(), 0u) << "scripted answers left unused";
    app_.reset();
  }

  // Expects one plain message box with exactly this text.
  void ExpectMessage(const std::string& text) {
    script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, text));
  }

  vcl::ScriptedModalService script_;
  vcl::ScopedModalService scope_;
  std::unique_ptr<vcl::TApplication> app_;
};
