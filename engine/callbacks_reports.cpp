// Prompts, reports, hooks and the engineering-mode callbacks.
#include <atomic>
#include <cmath>
#include <cstring>

#include "app/tool_state.h"
#include "engine/callbacks.h"
#include "engine/records.h"
#include "engine/running_worker.h"
#include "engine/status_text.h"
#include "engine/tboot.h"
#include "platform/win/format.h"

namespace {

tboot_1* Worker(void* user) {
  return static_cast<tboot_1*>(user);
}

int Prompt(void* user, const char* text) {
  tboot_1* w = Worker(user);
  w->m_Message = text;
  w->SyncShowMessage();
  return 0;
}

void FileProgressPanel(tboot_1* w, const char* total_label, const char* current_label,
                       uint8_t total, uint8_t current) {
  w->SyncSetStatusPanel(5, AnsiString(total_label) + AnsiString(std::to_string(total)) +
                               current_label + AnsiString(std::to_string(current)));
}

}  // namespace

// ----------------------------------------------------------------- texts

AnsiString FormatSizeText(uint64_t bytes) {
  const uint64_t bits = bytes * 8;
  const struct {
    uint64_t limit;
    uint64_t unit;
    const char* suffix;
  } steps[] = {
      {uint64_t{1} << 20, uint64_t{1} << 10, "Kb"},
      {uint64_t{1} << 30, uint64_t{1} << 20, "Mb"},
      {UINT64_MAX, uint64_t{1} << 30, "Gb"},
  };
  if (bits < 1024) return win::Format("%llub", static_cast<unsigned long long>(bits));
  for (const auto& step : steps) {
    if (bits < step.limit || step.limit == UINT64_MAX) {
      if (bits % step.unit == 0) {
        return win::Format("%llu%s", static_cast<unsigned long long>(bits / step.unit),
                           step.suffix);
      }
      return win::Format("%.2f%s", static_cast<double>(bits) / static_cast<double>(step.unit),
                         step.suffix);
    }
  }
  return AnsiString();
}

AnsiString FormatReportText(const FormatReport& report) {
  const uint64_t begin = report.m_begin_addr;
  const uint64_t end = report.m_length == 0 ? begin : begin + report.m_length - 1;
  const uint64_t failed = uint64_t{report.m_bad_blocks} + report.m_error_blocks;
  const double ratio = report.m_total_blocks == 0
                           ? 0.0
                           : static_cast<double>(failed) / report.m_total_blocks * 100.0;
  return win::Format(
      "Format Range: 0x%08llX ~ 0x%08llX\nFormat Size: %s\n\nBad Blocks: %u\nError Blocks: "
      "%u\nTotal Blocks: %u\n\nBad/Error Block Ratio: (%.3f%%)\n\nPress 'OK' to continue\n",
      static_cast<unsigned long long>(begin), static_cast<unsigned long long>(end),
      FormatSizeText(report.m_length).c_str(), report.m_bad_blocks, report.m_error_blocks,
      report.m_total_blocks, ratio);
}

AnsiString TransferPanelText(uint32_t bytes, int seconds) {
  AnsiString speed;
  if (seconds <= 0) {
    speed = "0 Bps";
  } else {
    const uint32_t rate = bytes / static_cast<uint32_t>(seconds);
    if (rate <= 1024) {
      speed = win::Format("%u Bps", rate);
    } else {
      speed = win::Format("%.2f KBps", static_cast<double>(rate) / 1024.0);
    }
  }
  return win::Format("%u Bytes / %s", bytes, speed.c_str());
}

// ---------------------------------------------------------------- prompts

int FirstDownloadPreProcessCallback(void* user) {
  return Prompt(user,
                "Proceed 1st time download pre-process ... (it takes about 10~15 "
                "seconds)\n\nPlease press OK to close the window!");
}

int FirstDownloadPostProcessCallback(void* user) {
  return Prompt(user,
                "Proceed 1st time download post-process ... (it takes about 10~15 "
                "seconds)\n\nPlease press OK to continue!");
}

int FatChangedCallback(void* user) {
  return Prompt(user,
                "FAT region has been changed. Please format FAT before you try to power-on the "
                "handset.");
}

// ------------------------------------------------------ reports and hooks

int DaReportCallback(const ConnectResult* report, void* user) {
  tboot_1* w = Worker(user);
  if (report == nullptr) return 0;
  if (w->m_Launch.m_MultiLoad) {
    for (const MultiLoadNode& node : g_LoadNodes) {
      if (node.m_DlHandle != nullptr && node.m_DlHandle == report->m_dl_handle) {
        CopyLoadParameters(w->m_DownloadArg, node.m_ParamConfig);
        break;
      }
    }
  }
  w->m_ConnectResult = *report;
  w->SyncShowHardwareStatus();
  w->SyncCheckUsbSupport();
  return 0;
}

void RetryWaitCallback(int status, int attempt, void* user) {
  tboot_1* w = Worker(user);
  w->SyncResetStatus();
  const char* name = g_ErrorDomain.load() == ERROR_DOMAIN_ZELTO ? ZeltoStatusTextOf(status)
                                                                : KolmStatusTextOf(status);
  w->m_StageText = win::Format("Wait for retry [%d], error: %s [%d]", attempt, name, status);
  w->m_StageHint = win::Format("Error code [%d]", status);
  w->SyncStartStage();
}

int BeforeDaCallback(KOLM_LINK link, KolmStopFlag* stop, void* chip_word) {
  if (!g_PullDownGpio17 || chip_word == nullptr) return 0;
  if (*static_cast<const uint32_t*>(chip_word) != 4) return 0;
  Kolm_Write16(link, stop, 0x80120128, 12);
  Kolm_Write16(link, stop, 0x80120014, 2);
  Kolm_Write16(link, stop, 0x801200A8, 2);
  return 0;
}

int FormatReportCallback(const FormatReport* report, void* user) {
  if (report == nullptr) return 0;
  tboot_1* w = Worker(user);
  w->m_Message = FormatReportText(*report);
  w->SyncShowMessage();
  return 0;
}

int MemoryTestProgressCallback(uint32_t value, void* user) {
  const MemoryTestArg* arg = static_cast<const MemoryTestArg*>(user);
  tboot_1* w = RunningWorker();
  if (arg == nullptr || w == nullptr) return 0;
  AnsiString text;
  switch (arg->m_test_kind) {
    case MEMORY_TEST_DATA_BUS:
      text = win::Format("[D%d]", static_cast<int>(value));
      break;
    case MEMORY_TEST_ADDRESS_BUS:
      text = win::Format("[A%d]", static_cast<int>(value));
      break;
    case MEMORY_TEST_PATTERN:
      text = win::Format("(0x%08X),", value);
      break;
    default:
      return 0;
  }
  w->SyncAppendMemoryTestResult(text);
  return 0;
}

int EmptyCallback(KOLM_LINK, KolmStopFlag*, void*) {
  return 0;
}

// ---------------------------------------------------- engineering mode

void ZeltoBackupProgressCallback(uint8_t total, uint8_t current, void* user) {
  tboot_1* w = Worker(user);
  FileProgressPanel(w, " Total Backup Files : ", ", Current Backup File : ", total, current);
  w->m_Percent = total == 0 ? 0 : static_cast<uint8_t>(current * 100u / total);
  w->SyncUpdateProgress();
}

void ZeltoRestoreProgressCallback(uint8_t total, uint8_t current, void* user) {
  tboot_1* w = Worker(user);
  FileProgressPanel(w, " Total Restore Files : ", ", Current Restore File : ", total, current);
  w->SyncClearHardwarePanels();
  w->m_Percent = total == 0 ? 0 : static_cast<uint8_t>(current * 100u / total);
  w->SyncUpdateProgress();
}

void ZeltoUploadProgressCallback(uint8_t total, uint8_t current, void* user) {
  tboot_1* w = Worker(user);
  FileProgressPanel(w, " Total Upload Files : ", ", Current Upload File : ", total, current);
  w->SyncClearHardwarePanels();
}

int ImeiListCallback(uint32_t count, const char* const* names, const char* const* values,
                     void* user) {
  if (count == 0 || names == nullptr || values == nullptr || user == nullptr) return 0;
  AnsiString& text = *static_cast<AnsiString*>(user);
  for (uint32_t i = 0; i < count; ++i) {
    if (names[i] == nullptr || values[i] == nullptr) continue;
    text += "IMEI" + AnsiString(std::to_string(i + 1)) + ": " + values[i] + " (" + names[i] + ")\n";
  }
  return 0;
}

int MacAddressCallback(const char* message, const char* mac_addr, void* user) {
  if (message == nullptr || mac_addr == nullptr || user == nullptr) return 0;
  AnsiString& text = *static_cast<AnsiString*>(user);
  text += AnsiString("MAC_ADDRESS: ") + mac_addr + " (" + message + ")\n";
  return 0;
}
