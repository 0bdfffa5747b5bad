#pragma once
// The main window with the preset load and its DA, and a virtual phone on a
// pty for the runs a launch starts.

#include <memory>
#include <string>

#include "app/window_road.h"
#include "engine/tboot.h"
#include "norvane/handset/test_phone.h"
#include "platform/vcl/thread.h"
#include "window_fixture.h"

class LaunchFixture : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    WritePreset();
    if (all_forms_) {
      CreateAllForms();
    } else {
      CreateForms();
    }
    // The virtual phone's clock is detected, and its line answers fast.
    g_ExternalClock = AUTO_DETECT_EXT_CLOCK;
    g_ComReadTimeout = 2000;
    g_ComWriteTimeout = 2000;
  }

  void TearDown() override {
    vcl::WaitForRunningThreads();
    phone_.reset();
    WindowFixture::TearDown();
  }

  // Serves a phone with the default profile, or with `profile`, as the
  // download port.
  void ServePhone(const handset::Profile* profile = nullptr) {
    std::string error;
    handset::TestPhone::Options options;
    options.profile = profile;
    phone_ = handset::TestPhone::Start(root_ + "/phone", options, &error);
    ASSERT_NE(phone_, nullptr) << error;
    g_ComPort.store(phone_->com());
  }

  // A run that succeeds ends with the one-button window's message; the test
  // answers it (the worker shows it only while WaitForRun serves its calls).
  void ExpectUpdateDone() { script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "更新完成!")); }

  // Serves the worker's calls to the main thread until it freed itself.
  static void WaitForRun() {
    vcl::WaitForRunningThreads();
    EXPECT_FALSE(tboot_1::AnyAlive());
  }

  std::unique_ptr<handset::TestPhone> phone_;
  // Set before SetUp: every form of start-up, not only the first three.
  bool all_forms_ = false;
};
