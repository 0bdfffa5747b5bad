#pragma once
// The application's windows as start-up creates them (every form, the
// dialogs' start link set by the main window), the main window shown
// offscreen so that its controls take clicks, the preset load with its DA,
// and a virtual phone for the runs.

#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "control_clicks.h"
#include "file_contents.h"
#include "launch_fixture.h"
#include "platform/vcl/synchronize.h"
#include "ui/main_form_status.h"

class ControlsFixture : public LaunchFixture {
 protected:
  void SetUp() override {
    all_forms_ = true;
    LaunchFixture::SetUp();
    MainForm->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm->Widget()));
  }

  // The default phone, offering every function, for a test to change.
  static handset::Profile PhoneProfile() {
    handset::Profile profile;
    profile.functions = handset::AllFunctions();
    return profile;
  }

  // A profile of the first chip type (0), the one whose runs ask for a
  // "Go !" confirmation.
  static handset::Profile FirstChipProfile() {
    handset::Profile profile = PhoneProfile();
    profile.chip_type = 0;
    profile.chip_name = "QN410";
    return profile;
  }

  // Serves a phone of `profile` that answers its first request and then
  // stays silent, on a line whose time-outs are long: only a stop ends the
  // run before them.
  void ServeSilentPhone(handset::Profile profile = PhoneProfile()) {
    profile_ = profile;
    profile_.faults.stall_after_requests = 1;
    ServePhone(&profile_);
    g_ComReadTimeout = 60000;
    g_ComWriteTimeout = 60000;
  }

  // Serves a phone of the first chip type and selects that chip type.
  void ServeFirstChipPhone() {
    profile_ = FirstChipProfile();
    ServePhone(&profile_);
    g_BBChipType = 0;
  }

  // Serves the worker until it has locked the window, which it asks for
  // before it speaks to the phone, then lets the toolbars lay out the
  // buttons the lock showed.
  static void WaitForTheLock() {
    vcl::ServeSynchronizeUntil(
        [] { return g_UiLocked.load() != 0 || vcl::TThread::RunningCount() == 0; });
    QCoreApplication::processEvents();
  }

  // `length` bytes of the phone's flash at `address`.
  std::string Flash(uint32_t address, size_t length) {
    std::string bytes(length, '\0');
    EXPECT_TRUE(phone_->handset().flash().Read(address, reinterpret_cast<uint8_t*>(bytes.data()),
                                               bytes.size()));
    return bytes;
  }

  // Where two byte strings first differ ("" when they are equal), kept short
  // so that a failure does not print megabytes.
  static std::string Difference(const std::string& got, const std::string& want) {
    if (got == want) return "";
    size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
    return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size()) +
           ", first difference at byte " + std::to_string(i);
  }

  // The one-button window's last status: "更新完成" after a run that succeeded.
  static AnsiString LastStatus() { return MainForm->m_OperationStatus->m_VelkaStatus; }

  handset::Profile profile_;
};
