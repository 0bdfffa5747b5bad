// The library's texts: bounded, zero-terminated, never null; and the debug
// log file.
#include <gtest/gtest.h>

#include <cstring>

#include "kolm_test_support.h"

namespace {

using kolm_test::TempFolder;

TEST(Texts, ConstantTextsAreNeverNull) {
  for (int status : {0, 2, 1011, 5005, 5033, 6000, -1, 424242}) {
    ASSERT_NE(Kolm_StatusToString(status), nullptr);
  }
  EXPECT_STREQ(Kolm_StatusToString(5016), "S_SCAT_REGIONS_OVERLAP");
  for (uint16_t id : {0x0000, 0x227E, 0xFFFF}) {
    ASSERT_NE(Kolm_GetNorFlashName(id), nullptr);
    ASSERT_NE(Kolm_GetNandFlashName(id), nullptr);
  }
  EXPECT_STREQ(Kolm_GetNorFlashName(0x227E), "NRV_NOR_64M_B");
  for (int op : {0, 1, 2, 3, 99, -5}) ASSERT_NE(Kolm_OtpOperationToString(op), nullptr);
  EXPECT_STREQ(Kolm_OtpOperationToString(3), "OTP_WRITE_AND_LOCK");
  const char* version = nullptr;
  const char* type = nullptr;
  const char* date = nullptr;
  ASSERT_EQ(Kolm_GetDLLInfo(&version, &type, &date, nullptr), 0);
  EXPECT_NE(version, nullptr);
  EXPECT_NE(type, nullptr);
  EXPECT_NE(date, nullptr);
}

TEST(Texts, LoadTextsAreCutToTheCallersBuffer) {
  TempFolder dir;
  mkload::LoadSpec spec = kolm_test::WriteSampleLoad(dir.path(), 2, 8192, "A_LONG_PROJECT_NAME");
  kolm_test::LoadedHandle load;
  kolm_test::LoadInto(&load, dir / spec.setting_file);
  ASSERT_EQ(load.status, 0);
  char small[8];
  std::memset(small, 'x', sizeof small);
  ASSERT_EQ(DL_GetProjectId(load.handle, small, 6), 0);
  EXPECT_STREQ(small, "A_LON");
  EXPECT_EQ(small[6], 'x') << "nothing past the given size";
}

TEST(Texts, DaReportTextsAreBounded) {
  ConnectResult report{};
  report.m_bbchip_type = QN425;
  std::memset(report.m_chip_name, 'C', sizeof report.m_chip_name);  // no terminating zero
  report.m_ram_status = 0;
  report.m_ram_type = RAM_TYPE_DRAM;
  report.m_ram_size = 8 << 20;
  report.m_nor_status = 0;
  report.m_nor_device_id = 0x227E;
  report.m_nand_status = 1;
  report.m_emmc_status = 1;
  report.m_int_sram_status = 1;
  char chip[16], ram[512], detail[2048];
  ASSERT_EQ(
      Kolm_DaReportToString(&report, chip, sizeof chip, ram, sizeof ram, detail, sizeof detail), 0);
  EXPECT_EQ(std::strlen(chip), sizeof chip - 1);
  EXPECT_STREQ(ram, "DRAM 8192KB");
  EXPECT_NE(std::string(detail).find("NRV_NOR_64M_B"), std::string::npos);
  EXPECT_EQ(std::string(detail).find("NAND"), std::string::npos);
}

TEST(DebugLog, WritesIntoTheFileItWasGiven) {
  TempFolder dir;
  std::string path = dir / "KOLM_DLL.log";
  ASSERT_EQ(Kolm_SetDebugLogPath(path.c_str()), 0);
  ASSERT_EQ(Kolm_DebugOn(), 0);
  RomSetting setting{};
  RomSetting_Load((dir / "nothing.txt").c_str(), &setting, 0);
  ASSERT_EQ(Kolm_DebugOff(), 0);
  EXPECT_NE(FileBytes(path).find("RomSetting_Load"), std::string::npos);
  ASSERT_EQ(Kolm_DebugClear(), 0);
  EXPECT_EQ(FileBytes(path), "");
  RomSetting_Load((dir / "nothing.txt").c_str(), &setting, 0);
  EXPECT_EQ(FileBytes(path), "") << "nothing is written while the log is off";
  EXPECT_EQ(Kolm_SetDebugLogPath(""), S_KOLM_INVALID_ARGUMENTS);
}

}  // namespace
