#pragma once
// The option dialogs on their own, offscreen, with a scripted modal service
// whose surprises fail the test, and a launch link that counts the
// operations the dialogs start.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/tool_state.h"
#include "platform/vcl/vcl.h"
#include "ui/dialog_links.h"

class DialogFixture : public testing::Test {
 protected:
  DialogFixture()
      : script_([](const std::string& message) { ADD_FAILURE() << message; }), scope_(script_) {}

  void SetUp() override {
    vcl::EnsureQtApplication();
    app_ = std::make_unique<vcl::TApplication>();
    app_->Initialize();
    g_DialogLaunch.StartOperation = [this] { ++started_; };
    g_DialogLaunch.CheckDownloadAgentReady = [this] { return da_ready_result_; };
  }

  void TearDown() override {
    EXPECT_EQ(script_.Remaining(), 0u) << "scripted answers left unused";
    app_.reset();
    g_DialogLaunch = DialogLaunchLinks();
  }

  // Expects one plain message box with exactly this text.
  void ExpectMessage(const std::string& text) {
    script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, text));
  }

  vcl::ScriptedModalService script_;
  vcl::ScopedModalService scope_;
  std::unique_ptr<vcl::TApplication> app_;
  int started_ = 0;
  int da_ready_result_ = 0;
};
