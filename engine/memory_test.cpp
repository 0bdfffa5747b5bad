// The memory test (operation code 6): a Kolm session detects the phone's
// memories, the report goes into the Memory Test page, then the tests the
// user chose at launch run, each closed by an "OK!" or "FAILED!" line.
// A run in which any test failed is a failure.
#include <string>

#include "app/tool_state.h"
#include "engine/memory_report.h"
#include "engine/memory_test_page.h"
#include "engine/records.h"
#include "engine/tboot.h"
#include "platform/vcl/application.h"
#include "platform/win/format.h"

using namespace memory_colors;

namespace {

constexpr uint32_t kRamPatterns[] = {0x44332211, 0xA5A5A5A5, 0xA5A5A500, 0xA500A500,
                                     0xA5000000, 0x00000000, 0xFFFF0000, 0xFFFFFFFF};

MemoryTestPage* g_MemoryTestPage = nullptr;

// One run's tests over the open session.
class MemoryTestRun {
 public:
  explicit MemoryTestRun(tboot_1& worker) : w_(worker) {}

  void Append(const AnsiString& text, vcl::TColor color = kBlack) {
    w_.Synchronize([&text, color] {
      if (MemoryTestPage* page = GetMemoryTestPage()) page->AppendResultLine(text, color);
    });
  }

  void Clear() {
    w_.Synchronize([] {
      if (MemoryTestPage* page = GetMemoryTestPage()) page->ClearResult();
    });
  }

  int DetectExternalRam() {
    RamDetectResult found{};
    const int s = Session_DetectRam(g_SessionHandle, &found);
    if (s == 0) w_.m_SessionConnectResult.m_ext_ram = found;
    return s;
  }

  int DetectExternalRamWithEmi() {
    EmiSetting emi{};
    if (g_DramEmiSetting.m_enable == 1) {
      emi = g_DramEmiSetting;
    } else {
      const MultiLoadNode* load = g_CurrentLoadNode;
      if (load == nullptr) {
        if (!w_.m_Launch.m_MultiLoad) {
          w_.m_Message = "Please choose a load first!";
          w_.SyncShowMessage();
          return 3002;
        }
        load = g_SelectedLoadNode;
        if (load == nullptr) {
          w_.m_Message =
              "Please choose a load first.\nIf no load exists, please click the right button in "
              "the Multi-Load window, then use \"Add a Load\" to add a load first!";
          w_.SyncShowMessage();
          return 3002;
        }
      }
      const int s = DL_GetEmiSetting(load->m_DlHandle, &emi);
      if (s != 0) return s;
    }
    RamDetectResult found{};
    const int s = Session_DetectRamWithEmi(g_SessionHandle, emi, &found);
    if (s == 0) w_.m_SessionConnectResult.m_ext_ram = found;
    return s;
  }

  void WriteMemoryDetectionReport() {
    const SessionConnectResult& r = w_.m_SessionConnectResult;
    for (const MemoryTestLine& line :
         MemoryDetectionReport(r, Kolm_GetNorFlashName(r.m_nor_device_id),
                               Kolm_GetNandFlashName(r.m_nand_device_id))) {
      Append(line.text, line.color);
    }
  }

  // One call of the library, closed by its OK or FAILED line.
  int Test() {
    const int s = Session_MemoryTest(g_SessionHandle, &arg_, &result_);
    if (s == 0) {
      Append("OK!\r\n", kBlue);
    } else {
      Append("FAILED!\r\n", kRed);
      Append(MemoryTestFailureText(s, result_), kRed);
      if (first_failure_ == 0) first_failure_ = s;
    }
    return s;
  }

  MEMORY_DEVICE_E RamDevice() const {
    return w_.m_SessionConnectResult.m_ext_ram.m_type == RAM_TYPE_DRAM ? MEMORY_DEVICE_DRAM
                                                                       : MEMORY_DEVICE_SRAM;
  }

  int RamPatternTest(uint32_t pattern) {
    arg_.m_memory_device = RamDevice();
    arg_.m_test_kind = MEMORY_TEST_PATTERN;
    arg_.m_start_addr = 0;
    arg_.m_size = w_.m_SessionConnectResult.m_ext_ram.m_size;
    arg_.m_access_width = MEMORY_ACCESS_32BIT;
    arg_.m_pattern = pattern;
    return Session_MemoryTest(g_SessionHandle, &arg_, &result_);
  }

  int RunRamTests(const MemoryTestChoice& c) {
    int s = 0;
    if (c.m_RamDataBus) {
      Append("Data Bus Test :\r\n");
      arg_.m_memory_device = RamDevice();
      arg_.m_test_kind = MEMORY_TEST_DATA_BUS;
      s = Test();
    }
    if (c.m_RamAddrBus) {
      Append("Address Bus Test :\r\n");
      arg_.m_memory_device = RamDevice();
      arg_.m_test_kind = MEMORY_TEST_ADDRESS_BUS;
      s = Test();
    }
    if (c.m_RamPattern) {
      Append("RAM Pattern Test :\r\nWriting ...");
      s = 0;
      for (uint32_t pattern : kRamPatterns) {
        Append(win::Format("\t0x%08X, ", pattern));
        if ((s = RamPatternTest(pattern)) != 0) break;
      }
      Close(s);
    }
    if (c.m_RamIncDec) {
      Append("Increment/Decrement Test :\r\nWriting ...");
      arg_.m_memory_device = RamDevice();
      arg_.m_test_kind = MEMORY_TEST_INC_DEC;
      arg_.m_start_addr = 0;
      arg_.m_size = w_.m_SessionConnectResult.m_ext_ram.m_size;
      arg_.m_access_width = MEMORY_ACCESS_32BIT;
      s = Test();
    }
    return s;
  }

  int RunNorTests(const MemoryTestChoice& c) {
    int s = 0;
    if (c.m_NorAddrBus) {
      Append("Address Bus Test(High Address Pins): ");
      arg_.m_memory_device = MEMORY_DEVICE_NOR;
      arg_.m_test_kind = MEMORY_TEST_ADDRESS_BUS;
      s = Test();
    }
    if (c.m_NorPattern) {
      Append("Pattern Test(0x5A5A):\r\n");
      arg_.m_memory_device = MEMORY_DEVICE_NOR;
      arg_.m_test_kind = MEMORY_TEST_PATTERN;
      arg_.m_start_addr = 0;
      arg_.m_size = w_.m_SessionConnectResult.m_nor_size;
      arg_.m_access_width = MEMORY_ACCESS_16BIT;
      arg_.m_pattern = 0x5A5A;
      s = Test();
    }
    return s;
  }

  int RunNandTests(const MemoryTestChoice& c) {
    if (!c.m_NandPattern) return 0;
    Append("Pattern Test (0x5A):\r\n");
    arg_.m_memory_device = MEMORY_DEVICE_NAND;
    arg_.m_test_kind = MEMORY_TEST_PATTERN;
    arg_.m_start_addr = 0;
    arg_.m_size = w_.m_SessionConnectResult.m_nand_size;
    arg_.m_access_width = MEMORY_ACCESS_8BIT;
    arg_.m_pattern = 0x5A;
    const int s = Test();
    if (result_.m_bad_block_count > 0) {
      Append(win::Format("%u bad blocks\r\n", result_.m_bad_block_count), kRed);
    }
    return s;
  }

  void PrepareTests() {
    const MemoryTestArg test{};
    BuildMemoryTestArg(w_, arg_, result_, test);
  }

  int first_failure() const { return first_failure_; }

 private:
  // The OK or FAILED line of a test whose calls were made here.
  void Close(int s) {
    if (s == 0) {
      Append("OK!\r\n", kBlue);
      return;
    }
    Append("FAILED!\r\n", kRed);
    Append(MemoryTestFailureText(s, result_), kRed);
    if (first_failure_ == 0) first_failure_ = s;
  }

  void AppendToLastLine(const AnsiString& text) {
    w_.Synchronize([&text] {
      if (MemoryTestPage* page = GetMemoryTestPage()) page->AppendToLastLine(text);
    });
  }

  tboot_1& w_;
  MemoryTestArg arg_{};
  MemoryTestResult result_{};
  int first_failure_ = 0;
};

}  // namespace

MemoryTestPage* GetMemoryTestPage() {
  return g_MemoryTestPage;
}

void SetMemoryTestPage(MemoryTestPage* page) {
  g_MemoryTestPage = page;
}

int tboot_1::MemoryTest() {
  if (g_UsbDownload) {
    int port = 0;
    if (!WaitForNewComPort(port)) return -1;
    g_ComPort.store(port);
    SyncSetStatusPanel(2, "COM" + AnsiString(std::to_string(port)));
  }
  SyncStartElapsedTimer();
  MemoryTestRun run(*this);
  run.Clear();

  const int port = g_ComPort.load();
  if (port < 1 || port > 255) {
    m_Message =
        win::Format("COM%d cannot be used: the phone's port number must be from 1 to 255.", port);
    return -1;
  }
  BuildSessionConnectArg(*this, m_SessionConnectArg, m_SessionConnectResult);
  int s = Session_Connect(static_cast<uint8_t>(port), &m_SessionConnectArg, &m_SessionConnectResult,
                          &g_StopFlag, &g_SessionHandle);
  if (s != 0) {
    Session_Disconnect(&g_SessionHandle, 0, 0);
    return s;
  }

  s = 0;
  if (m_SessionConnectResult.m_ext_ram.m_status != 0) s = run.DetectExternalRam();
  if (m_SessionConnectResult.m_ext_ram.m_status != 0) s = run.DetectExternalRamWithEmi();
  run.WriteMemoryDetectionReport();
  run.PrepareTests();

  const MemoryTestChoice& chosen = m_MemoryTestChoice;
  if (chosen.m_Ram) {
    run.Append("============\t\t RAM Test\t\t ============\r\n", kPurple);
    if (m_SessionConnectResult.m_ext_ram.m_type != RAM_TYPE_NONE) {
      s = run.RunRamTests(chosen);
    } else {
      run.Append("SKIP! External RAM was not detected!\r\n", kRed);
    }
  }
  if (chosen.m_Nor) {
    run.Append("============\t\t NOR Test\t\t ============\r\n", kPurple);
    if (m_SessionConnectResult.m_nor_status == 0) {
      s = run.RunNorTests(chosen);
    } else {
      run.Append("SKIP! NOR Flash was not detected!\r\n", kRed);
    }
  }
  if (chosen.m_Nand) {
    run.Append("============\t\t NAND Test\t\t ============\r\n", kPurple);
    if (m_SessionConnectResult.m_nand_status == 0) {
      s = run.RunNandTests(chosen);
    } else {
      run.Append("SKIP! NAND Flash was not detected!\r\n", kRed);
    }
  }
  Session_Disconnect(&g_SessionHandle, 0, 0);
  // A test that failed fails the run, whatever a later test answered.
  return run.first_failure() != 0 ? run.first_failure() : s;
}
