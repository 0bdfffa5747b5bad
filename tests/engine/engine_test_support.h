#pragma once
// Shared pieces of the engine's tests: the tool state put back to its
// initial values, a main window stand-in that records what the worker's
// bridges showed, checking that each call came on the main thread, and the
// pieces the tests against a virtual phone set up alike.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/tool_state.h"
#include "engine/engine_globals.h"
#include "engine/operation_window.h"
#include "norvane/handset/profile.h"
#include "platform/norvane/kolm.h"
#include "platform/vcl/synchronize.h"
#include "tools/kestrin-mkload/load_writer.h"

#include "test_folder.h"

namespace engine_test {

// The tool state and the engine's waits as the tool starts with them, but
// with the waits' pauses short, so that tests run fast.
inline void ResetToolState() {
  g_ToolState = {};
  g_EngineWaits = {};
  g_RetryPauseMs.store(1);
  g_UsbPortPollMs.store(1);
  g_UsbPortProbePauseMs.store(1);
}

// An empty folder `name` of the running test (test_folder.h): removed when
// the test passes, kept when it fails.
inline std::filesystem::path FreshTestFolder(const std::string& name) {
  return kestrin_test::FreshTestFolder(name);
}

// A small NOR flash for the virtual phone.
inline void UseSmallNorFlash(handset::Profile& profile) {
  profile.storage = wire::StorageKind::Nor;
  profile.flash_size = 1u << 20;
  profile.block_size = 4096;
  profile.page_size = 512;
  profile.flash_name = "NRV_NOR_64M_B";
}

// The worker talks to the virtual phone on `com` at 921600 bit/s (the rate
// start-up chooses), its clock detected.
inline void TalkToPhoneOn(int com) {
  g_ComPort.store(com);
  g_BaudrateIndex = UART_BAUD_921600;
  g_ExternalClock = AUTO_DETECT_EXT_CLOCK;
  g_ComReadTimeout = 2000;
  g_ComWriteTimeout = 2000;
}

// The written load `spec` in the default node and its DA in the DA handle.
inline void LoadIntoDefaultNode(const mkload::LoadSpec& spec) {
  const std::string scatter = spec.folder + "/" + spec.setting_file;
  RomSetting setting{};
  ASSERT_EQ(RomSetting_Load(scatter.c_str(), &setting, 0), 0);
  ASSERT_EQ(DL_Create(&g_DefaultLoadNode.m_DlHandle), 0);
  ASSERT_EQ(DL_CreateROMEntries(g_DefaultLoadNode.m_DlHandle, &setting), 0);
  ASSERT_EQ(DL_AutoLoadRomImages(g_DefaultLoadNode.m_DlHandle), 0);
  g_DefaultLoadNode.m_ScatterPath = scatter;
  ASSERT_EQ(DA_Create(&g_DaHandle), 0);
  ASSERT_EQ(DA_Load(g_DaHandle, (spec.folder + "/" + spec.da_file).c_str(), 1), 0);
}

// Records every call of the bridges; each must come on the main thread.
class RecordingWindow : public OperationWindow {
 public:
  RecordingWindow() { SetOperationWindow(this); }
  ~RecordingWindow() override { SetOperationWindow(nullptr); }

  LaunchControls launch;  // what CaptureLaunchControls hands out
  // Runs on the main thread after every gauge update (with the caption set).
  std::function<void()> on_progress;
  // Runs on the main thread after every refresh of the debug console.
  std::function<void()> on_console;
  int console_refreshes = 0;
  // Runs on the main thread after every status bar panel write.
  std::function<void(int, const AnsiString&)> on_panel;

  // State as the controls would show it.
  bool locked = false;
  bool form_ok_hidden = false;
  bool download_timer = false;
  bool fake_timer = false;
  int resets = 0;
  int unlocks = 0;
  int gauge_progress = -1;
  AnsiString gauge_caption, gauge_hint, velka_status, debug_console;
  vcl::TColor gauge_color = -1;
  AnsiString panels[6];
  int hardware_clears = 0;
  int hardware_reports = 0;
  int chip_blinks = 0, load_blinks = 0, chip_blink_ends = 0, load_blink_ends = 0;
  std::vector<AnsiString> memory_test_results;
  // Every gauge caption in order, and g_Busy as the lock and unlock saw it.
  std::vector<std::string> captions;
  // busy_while_shown: 1 once a caption was shown while locked and busy.
  int busy_at_lock = -1, busy_at_unlock = -1, busy_while_shown = -1;

  void CaptureLaunchControls(LaunchControls* controls) override {
    OnMain();
    *controls = launch;
  }
  void LockWindow() override {
    OnMain();
    locked = true;
    busy_at_lock = g_Busy.load();
  }
  void UnlockWindow() override {
    OnMain();
    locked = false;
    ++unlocks;
    busy_at_unlock = g_Busy.load();
  }
  void HideFormOk() override {
    OnMain();
    form_ok_hidden = true;
  }
  void ResetOperationStatus() override {
    OnMain();
    ++resets;
    panels[5] = AnsiString();
    panels[4] = " 0:00 sec ";
    g_ElapsedSeconds.store(0);
    g_StageElapsedSeconds.store(0);
  }
  void SetGaugeCaption(const AnsiString& caption) override {
    OnMain();
    gauge_caption = caption;
    if (captions.empty() || captions.back() != caption.str()) captions.push_back(caption.str());
    if (locked && g_Busy.load() == 1) busy_while_shown = 1;
  }
  void SetGaugeHint(const AnsiString& hint) override {
    OnMain();
    gauge_hint = hint;
  }
  void SetGaugeColor(vcl::TColor color) override {
    OnMain();
    gauge_color = color;
  }
  void SetGaugeProgress(int percent) override {
    OnMain();
    gauge_progress = percent;
    if (on_progress) on_progress();
  }
  void SetStatusPanelText(int index, const AnsiString& text) override {
    OnMain();
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 6);
    panels[index] = text;
    if (on_panel) on_panel(index, text);
  }
  void ClearHardwarePanels() override {
    OnMain();
    ++hardware_clears;
  }
  void ShowHardwareStatus(const ConnectResult&, const AnsiString&, const AnsiString&,
                          const AnsiString&) override {
    OnMain();
    ++hardware_reports;
  }
  void SetDownloadTimer(bool on) override {
    OnMain();
    download_timer = on;
  }
  void SetFakeProgressTimer(bool on) override {
    OnMain();
    fake_timer = on;
  }
  void BlinkChipUsbIndicator() override {
    OnMain();
    ++chip_blinks;
  }
  void BlinkLoadUsbIndicator() override {
    OnMain();
    ++load_blinks;
  }
  void EndChipUsbIndicatorBlink() override {
    OnMain();
    ++chip_blink_ends;
  }
  void EndLoadUsbIndicatorBlink() override {
    OnMain();
    ++load_blink_ends;
  }
  void SetVelkaStatus(const AnsiString& status) override {
    OnMain();
    velka_status = status;
  }
  void ShowDebugConsole(const AnsiString& text) override {
    OnMain();
    debug_console = text;
    ++console_refreshes;
    if (on_console) on_console();
  }
  void AppendMemoryTestResult(const AnsiString& text) override {
    OnMain();
    memory_test_results.push_back(text);
  }

  int off_main_calls = 0;

 private:
  void OnMain() {
    if (!vcl::IsMainThread()) ++off_main_calls;
  }
};

}  // namespace engine_test
