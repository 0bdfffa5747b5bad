// The memory test of the worker against a virtual phone on a pty: the
// detection report for each kind of memory, the tests chosen at launch with
// good RAM and with bad cells (the text shows where), a failed test failing
// the run, and the report texts of the sizes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/memory_report.h"
#include "engine/tboot.h"
#include "engine_test_support.h"
#include "norvane/handset/test_phone.h"
#include "platform/vcl/std_controls.h"
#include "platform/vcl/thread.h"
#include "platform/vcl/vcl_test_support.h"
#include "tools/kestrin-mkload/load_writer.h"
#include "ui/main_form.h"
#include "ui/main_form_memtest.h"

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------- report texts

TEST(MemoryReportText, SizeLines) {
  const struct {
    uint32_t bytes;
    const char* text;
  } cases[] = {
      {0x00800000, "Size = 0x00800000 (8MB/64Mb)"},
      {0x00010000, "Size = 0x00010000 (64KB/512Kb)"},
      {0x00020000, "Size = 0x00020000 (0MB/1Mb)"},
      {0x00180000, "Size = 0x00180000 (1MB/12Mb)"},  // megabits of the whole size
      {0x80000000, "Size = 0x80000000 (2048MB/16384Mb)"},
  };
  for (const auto& c : cases) EXPECT_EQ(MemorySizeText(c.bytes).str(), c.text);
}

TEST(MemoryReportText, AFailureLineNamesTheDifferenceOrTheCause) {
  MemoryTestResult differs{};
  differs.m_fail_addr = 0x1230;
  differs.m_expected = 0x55555555;
  differs.m_actual = 0x55555554;
  EXPECT_EQ(MemoryTestFailureText(3092, differs).str(),
            "\tat 0x00001230: wrote 0x55555555, read 0x55555554\r\n");
  // A test refused before it compared anything has no values to show.
  MemoryTestResult refused{};
  refused.m_fail_addr = 0x2;
  EXPECT_EQ(MemoryTestFailureText(3094, refused).str(),
            "\tat 0x00000002: S_MEMTEST_ADDR_NOT_4BYTE_ALIGNED (3094)\r\n");
}

std::string ReportText(const SessionConnectResult& r) {
  std::string text;
  for (const MemoryTestLine& line : MemoryDetectionReport(r, "NOR-A", "NAND-B")) {
    text += line.text.str();
  }
  return text;
}

TEST(MemoryReportText, EachStatusOfEachMemory) {
  SessionConnectResult r{};
  r.m_int_sram_size = 0x40000;
  r.m_ext_ram = {0, RAM_TYPE_DRAM, 16, 0x00800000};
  r.m_nor_device_id = 0x89;
  r.m_nor_size = 0x00180000;
  r.m_nand_status = 1;
  EXPECT_EQ(ReportText(r),
            "===============    Memory Detection Report     ===============\r\n"
            "Internal RAM:\r\tSize = 0x00040000 (256KB)\r\n"
            "External RAM:\r\tType = DRAM\r\n\tSize = 0x00800000 (8MB/64Mb)\r\n"
            "NOR Flash:\r\tDevice ID = \"NOR-A\" (137)\r\n\tSize = 0x00180000 (1MB/12Mb)\r\n"
            "NAND Flash:\r\tERROR: NAND Flash was not detected!\r\n");
  const struct {
    int32_t status;
    const char* sram;
    const char* ext;
  } errors[] = {
      {3005, "\tERROR: Internal SRAM data is floating!\r\n",
       "\tERROR: External RAM data is floating!\r\n"},
      {3006, "\tERROR: Internal SRAM data is un-accessable!\r\n",
       "\tERROR: External RAM data is un-accessable!\r\n"},
      {3007, "\tERROR: Internal SRAM was not detected!\r\n",
       "\tERROR: External RAM was not detected!\r\n"},
  };
  for (const auto& e : errors) {
    r.m_int_sram_status = e.status;
    r.m_ext_ram.m_status = e.status;
    const auto lines = MemoryDetectionReport(r, "", "");
    EXPECT_EQ(lines[2].text.str(), e.sram);
    EXPECT_EQ(lines[2].color, memory_colors::kRed);
    EXPECT_EQ(lines[4].text.str(), e.ext);
  }
  r.m_ext_ram = {0, RAM_TYPE_SRAM, 16, 0x10000};
  EXPECT_NE(ReportText(r).find("\tType = SRAM\r\n\tSize = 0x00010000 (64KB/512Kb)\r\n"),
            std::string::npos);
}

// ------------------------------------------------------- on the phone

class MemoryTestOnPhone : public vcl_test::QtTest {
 protected:
  void SetUp() override {
    engine_test::ResetToolState();
    dir_ = engine_test::FreshTestFolder("engine-memtest");
    profile_.functions = handset::AllFunctions();
    profile_.storage = wire::StorageKind::Nor;
    profile_.flash_size = 1u << 20;
    profile_.block_size = 4096;
    profile_.page_size = 512;
    profile_.flash_name = "NRV_NOR_64M_B";
    profile_.ext_ram_size = 64u << 10;
  }

  void TearDown() override {
    EXPECT_EQ(window_.off_main_calls, 0);
    if (g_DaHandle != nullptr) DA_Destroy(&g_DaHandle);
    phone_.reset();
    engine_test::ResetToolState();
    // dir_ goes with the test when it passes (test_folder.h).
  }

  void Start() {
    std::string error;
    handset::TestPhone::Options options;
    options.profile = &profile_;
    phone_ = handset::TestPhone::Start((dir_ / "phone").string(), options, &error);
    ASSERT_NE(phone_, nullptr) << error;
    mkload::LoadSpec spec;
    spec.folder = (dir_ / "load").string();
    spec.storage = "NOR";
    spec.images = mkload::PlainImages(1, 4096);
    ASSERT_TRUE(mkload::WriteLoad(spec, &error)) << error;
    ASSERT_EQ(DA_Create(&g_DaHandle), 0);
    ASSERT_EQ(DA_Load(g_DaHandle, (spec.folder + "/" + spec.da_file).c_str(), 1), 0);
    g_ComPort.store(phone_->com());
    g_ExternalClock = AUTO_DETECT_EXT_CLOCK;
    g_ComReadTimeout = 2000;
    g_ComWriteTimeout = 2000;
  }

  // Runs the memory test with the page's boxes as `choose` sets them.
  void Run() {
    g_Operation = OP_MEMORY_TEST;
    auto* worker = new tboot_1(true);
    worker->SetFreeOnTerminate(true);
    worker->Resume();
    vcl::WaitForRunningThreads();
    EXPECT_EQ(g_Busy.load(), 0);
  }

  std::string Result() const { return page_.m_MT_ResultRichEditor->Caption().str(); }

  void CheckAll(bool on) {
    for (vcl::TCheckBox* box :
         {page_.RAMCheckBox, page_.NORCheckBox, page_.NANDCheckBox, page_.cb_MT_RAM_Data_Bus_Test,
          page_.cb_MT_RAM_Addr_Bus_Test, page_.cb_MT_RAM_Pattern_Test, page_.cb_MT_RAM_Inc_Dec_Test,
          page_.cb_MT_NOR_Addr_Bus_Test, page_.cb_MT_NOR_Pattern_Test,
          page_.cb_MT_NAND_Pattern_Test}) {
      box->SetChecked(on);
    }
  }

  fs::path dir_;
  handset::Profile profile_;
  std::unique_ptr<handset::TestPhone> phone_;
  // The window is made after the main form, whose own status display it
  // replaces as the worker's window; the form's Memory Test page is the
  // page the worker reaches.
  TMainForm form_{nullptr};
  engine_test::RecordingWindow window_;
  MainFormMemoryTest& page_ = *form_.m_MemoryTestPage;
};

TEST_F(MemoryTestOnPhone, NoGroupChosenWritesOnlyTheReport) {
  Start();
  {
    vcl_test::Script quiet;
    Run();
  }
  EXPECT_EQ(window_.velka_status, "更新完成");
  const std::string text = Result();
  EXPECT_EQ(text.find("===============    Memory Detection Report"), 0u) << text;
  EXPECT_NE(text.find("Type = DRAM"), std::string::npos) << text;
  EXPECT_NE(text.find("Size = 0x00010000 (64KB/512Kb)"), std::string::npos) << text;
  EXPECT_NE(text.find("NOR Flash:\n\tDevice ID = "), std::string::npos) << text;
  EXPECT_NE(text.find("Size = 0x00100000 (1MB/8Mb)"), std::string::npos) << text;
  EXPECT_NE(text.find("\tERROR: NAND Flash was not detected!"), std::string::npos) << text;
  EXPECT_EQ(text.find("Test"), std::string::npos) << text;
}

TEST_F(MemoryTestOnPhone, GoodRamPassesEveryTest) {
  Start();
  CheckAll(true);
  {
    vcl_test::Script quiet;
    Run();
  }
  EXPECT_EQ(window_.velka_status, "更新完成");
  const std::string text = Result();
  EXPECT_EQ(text.find("FAILED!"), std::string::npos) << text;
  for (const char* line :
       {"RAM Test", "Data Bus Test :", "Address Bus Test :", "RAM Pattern Test :", "0xFFFFFFFF, ",
        "Increment/Decrement Test :", "NOR Test", "Address Bus Test(High Address Pins): ",
        "Pattern Test(0x5A5A):", "SKIP! NAND Flash was not detected!"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  }
  EXPECT_NE(text.find("[D"), std::string::npos) << "the data bus test's progress shows";
}

TEST_F(MemoryTestOnPhone, BadCellFailsTheRunAndShowsWhere) {
  profile_.bad_cells = {{0x1230, 0x00000100}};
  Start();
  CheckAll(true);
  {
    vcl_test::Script script;
    script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, " KESTRIN ERROR : "));
    Run();
  }
  EXPECT_NE(window_.velka_status, "更新完成");
  const std::string text = Result();
  const size_t pattern = text.find("RAM Pattern Test :");
  ASSERT_NE(pattern, std::string::npos) << text;
  const size_t failed = text.find("FAILED!", pattern);
  ASSERT_NE(failed, std::string::npos) << text;
  EXPECT_NE(text.find("\tat 0x00001230:", failed), std::string::npos) << text;
  // The first pattern with bit 8 set fails; the later ones are not tried.
  EXPECT_NE(text.find("0x44332211, "), std::string::npos);
  EXPECT_NE(text.find("0xA5A5A5A5, "), std::string::npos);
  EXPECT_EQ(text.find("0xA5A5A500, "), std::string::npos) << text;
  // The NOR tests that follow pass, yet the run stays a failure.
  EXPECT_NE(text.find("OK!", text.find("NOR Test")), std::string::npos) << text;
}

// A failure line never contradicts itself: where it names what was written
// and what was read, the two differ. A bit stuck low that the address bus
// test's marker does not use must still show in what it reports.
TEST_F(MemoryTestOnPhone, EveryFailureLineShowsTheDifferenceItFound) {
  profile_.bad_cells = {{0x4, 0x00000001}};
  Start();
  CheckAll(true);
  {
    vcl_test::Script script;
    script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, " KESTRIN ERROR : "));
    Run();
  }
  const std::string text = Result();
  const size_t address = text.find("Address Bus Test :");
  ASSERT_NE(address, std::string::npos) << text;
  ASSERT_NE(text.find("FAILED!", address), std::string::npos) << text;
  int lines = 0;
  for (size_t at = text.find(": wrote 0x"); at != std::string::npos;
       at = text.find(": wrote 0x", at + 1)) {
    unsigned wrote = 0, read = 0;
    ASSERT_EQ(std::sscanf(text.c_str() + at, ": wrote 0x%X, read 0x%X", &wrote, &read), 2);
    EXPECT_NE(wrote, read) << text.substr(at, 40);
    EXPECT_EQ(wrote & ~read, 0x1u) << "the stuck bit is the difference";
    ++lines;
  }
  EXPECT_GT(lines, 0) << text;
}

TEST_F(MemoryTestOnPhone, NandPhoneReportsItsFlashAndBadBlocks) {
  profile_.storage = wire::StorageKind::Nand;
  profile_.bad_blocks = {3, 9, 12};
  Start();
  CheckAll(false);
  page_.NANDCheckBox->SetChecked(true);
  page_.cb_MT_NAND_Pattern_Test->SetChecked(true);
  {
    vcl_test::Script quiet;
    Run();
  }
  const std::string text = Result();
  EXPECT_NE(text.find("\tERROR: NOR Flash was not detected!"), std::string::npos) << text;
  EXPECT_NE(text.find("NAND Flash:\n\tDevice ID = "), std::string::npos) << text;
  EXPECT_NE(text.find("Size = 0x00100000 (1MB/8Mb)"), std::string::npos) << text;
  const size_t ok = text.find("\nOK!", text.find("Pattern Test (0x5A):"));
  ASSERT_NE(ok, std::string::npos) << text;
  EXPECT_NE(text.find("3 bad blocks", ok), std::string::npos) << text;
}

TEST_F(MemoryTestOnPhone, TestsComeFromTheChoiceAtLaunch) {
  Start();
  page_.RAMCheckBox->SetChecked(true);
  page_.cb_MT_RAM_Data_Bus_Test->SetChecked(true);
  page_.cb_MT_RAM_Addr_Bus_Test->SetChecked(false);
  page_.cb_MT_RAM_Pattern_Test->SetChecked(false);
  page_.cb_MT_RAM_Inc_Dec_Test->SetChecked(false);
  // Boxes changed during the run do not change it.
  window_.on_panel = [this](int, const AnsiString&) { CheckAll(true); };
  window_.on_progress = [this] { CheckAll(true); };
  {
    vcl_test::Script quiet;
    Run();
  }
  const std::string text = Result();
  EXPECT_NE(text.find("Data Bus Test :"), std::string::npos) << text;
  EXPECT_EQ(text.find("Address Bus Test"), std::string::npos) << text;
  EXPECT_EQ(text.find("NOR Test"), std::string::npos) << text;
}

TEST_F(MemoryTestOnPhone, RamFoundOnlyByDetectionWithoutALoadAsksForOne) {
  profile_.ext_ram_found_at_connect = false;
  profile_.ext_ram_needs_emi = true;
  Start();
  g_CurrentLoadNode = nullptr;
  {
    vcl_test::Script script;
    script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "Please choose a load first!"));
    script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "( 3002 )"));
    Run();
  }
  EXPECT_NE(Result().find("\tERROR: External RAM was not detected!"), std::string::npos)
      << Result();
}

TEST_F(MemoryTestOnPhone, StopWhileConnectingEndsWithoutAReport) {
  profile_.faults.stall_after_requests = 0;
  Start();
  phone_->handset().faults().StallAfter(0);
  window_.on_panel = nullptr;
  // The stop comes as soon as the run has started its timer.
  window_.on_progress = [] { g_StopFlag.store(STOP_REQUEST_VALUE); };
  {
    vcl_test::Script quiet;
    Run();
  }
  EXPECT_EQ(Result().find("Memory Detection Report"), std::string::npos);
}

}  // namespace
