// The record builders against the tool state: one table per record.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/callbacks.h"
#include "engine/records.h"
#include "engine/tboot.h"
#include "engine_test_support.h"

namespace {

template <typename T>
T* Fake(uintptr_t value) {
  return reinterpret_cast<T*>(value);
}

template <typename R>
bool AllZero(const R& record) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
  for (size_t i = 0; i < sizeof record; ++i) {
    if (bytes[i] != 0) return false;
  }
  return true;
}

class RecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine_test::ResetToolState(); }
  void TearDown() override { engine_test::ResetToolState(); }
  tboot_1 worker{true};
};

TEST_F(RecordsTest, ComPortSettingCarriesPortRateAndTimeouts) {
  g_ComPort.store(17);
  g_BaudrateIndex = 4;
  g_ComReadTimeout = 1500;
  g_ComWriteTimeout = 2500;
  ComPortSetting setting;
  std::memset(static_cast<void*>(&setting), 0xAB, sizeof setting);
  ASSERT_EQ(BuildComPortSetting(worker, setting), 0);
  EXPECT_EQ(setting.m_com_port, 17);
  EXPECT_EQ(setting.m_baudrate, UART_BAUD_115200);
  EXPECT_EQ(setting.m_read_timeout_ms, 1500u);
  EXPECT_EQ(setting.m_write_timeout_ms, 2500u);
}

TEST_F(RecordsTest, ComPortNumbersOutsideTheRecordAreRefused) {
  for (int port : {0, 256, 1000, -3}) {
    g_ComPort.store(port);
    ComPortSetting setting{};
    worker.m_Message = AnsiString();
    EXPECT_EQ(BuildComPortSetting(worker, setting), -1) << port;
    EXPECT_NE(worker.m_Message.Pos("COM" + AnsiString(std::to_string(port))), 0) << port;
    EXPECT_EQ(setting.m_com_port, 0) << "a refused port must not wrap into another one";
  }
}

TEST_F(RecordsTest, BootArgTakesOptionsAndCallbacks) {
  g_BBChipType = QN425;
  g_ExternalClock = EXT_52M;
  g_BootRomStartCmdRetryCount = 7;
  g_SpeedUpBootRomBaudrate = 0;
  g_UsbDownload = 1;
  g_SendRootCertForcibly = 1;
  g_EnableUsb20 = 0;
  g_DaHandle = Fake<DaHandleObject>(0x5000);
  uint32_t chip_word = 0;
  BootArg arg;
  std::memset(static_cast<void*>(&arg), 0xCD, sizeof arg);
  ASSERT_EQ(BuildBootArg(worker, arg, &chip_word), 0);
  EXPECT_EQ(arg.m_bbchip_type, QN425);
  EXPECT_EQ(arg.m_ext_clock, EXT_52M);
  EXPECT_EQ(arg.m_ms_boot_timeout, 0x0FFFFFFFu);
  EXPECT_EQ(arg.m_max_start_cmd_retry_count, 7u);
  EXPECT_EQ(arg.m_cb_power_on, &PowerOnCallback);
  EXPECT_EQ(arg.m_cb_power_on_arg, &worker);
  EXPECT_EQ(arg.m_cb_before_da, &BeforeDaCallback);
  EXPECT_EQ(arg.m_cb_before_da_arg, &chip_word);
  EXPECT_EQ(arg.m_speedup_kolm_baudrate, 0u);
  EXPECT_EQ(arg.m_cb_challenge_arg, &worker);
  EXPECT_EQ(arg.m_cb_challenge_end_arg, &worker);
  EXPECT_EQ(arg.m_da_handle, g_DaHandle);
  EXPECT_EQ(arg.m_cb_download_da_init, &DaDownloadInitCallback);
  EXPECT_EQ(arg.m_cb_download_da, &DaDownloadProgressCallback);
  EXPECT_EQ(arg.m_cb_download_da_init_arg, &worker);
  EXPECT_EQ(arg.m_usb_enable, 1u);
  EXPECT_EQ(arg.m_rootcert_force_assign, 1u);
  EXPECT_EQ(arg.m_enable_usb_2_0, 0u);
  g_SkipBootRom = 1;
  BuildBootArg(worker, arg, &chip_word);
  EXPECT_EQ(arg.m_da_handle, nullptr) << "skipping the boot ROM sends no DA";
  g_DaHandle = nullptr;
}

TEST_F(RecordsTest, BootArgHandlesFollowWhatIsLoaded) {
  g_AuthHandle = Fake<AuthHandleObject>(0x100);
  g_ScertHandle = Fake<ScertHandleObject>(0x200);
  g_RootCertHandle = Fake<RootCertHandleObject>(0x300);
  g_DlRootCertHandle = Fake<RootCertHandleObject>(0x400);
  struct Case {
    uint8_t auth, scert, root, dl_root;
    uintptr_t want_auth, want_scert, want_root;
  } cases[] = {
      {0, 0, 0, 0, 0, 0, 0},
      {1, 0, 0, 0, 0x100, 0, 0},
      {0, 1, 0, 0, 0, 0x200, 0},
      {0, 0, 1, 1, 0, 0, 0x300},  // the file's root certificate wins
      {0, 0, 0, 1, 0, 0, 0x400},  // else the one the load carries
      {1, 1, 1, 0, 0x100, 0x200, 0x300},
  };
  for (const Case& c : cases) {
    g_AuthLoaded = c.auth;
    g_ScertLoaded = c.scert;
    g_RootCertLoaded = c.root;
    g_DlRootCertValid = c.dl_root;
    BootArg arg;
    BuildBootArg(worker, arg, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(arg.m_auth_handle), c.want_auth);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(arg.m_scert_handle), c.want_scert);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(arg.m_rootcert_handle), c.want_root);
  }
}

TEST_F(RecordsTest, BootArgEmiBanksAreNullWhenAutomatic) {
  struct Case {
    uint8_t auto0, auto1;
  } cases[] = {{1, 1}, {0, 1}, {1, 0}, {0, 0}};
  g_EmiBank[0].m_config = 0x11;
  g_EmiBank[1].m_config = 0x22;
  for (const Case& c : cases) {
    g_EmiBank[0].m_auto = c.auto0;
    g_EmiBank[1].m_auto = c.auto1;
    BootArg arg;
    BuildBootArg(worker, arg, nullptr);
    EXPECT_EQ(arg.m_p_emi_bank0_cfg, c.auto0 ? nullptr : &g_EmiBank[0].m_config);
    EXPECT_EQ(arg.m_p_emi_bank1_cfg, c.auto1 ? nullptr : &g_EmiBank[1].m_config);
  }
}

TEST_F(RecordsTest, ConnectArgFieldsAndTheDramPart) {
  g_BaudrateFullSyncCount = 3;
  g_EnableNfiCs1 = 1;
  g_DownloadWithoutBattery = 1;
  g_DisableFlashIdComparison = 1;
  g_DramEmiSetting.m_enable = 1;
  g_DramEmiSetting.m_emi_gen_a = 0xA5A5;
  g_DramEmiSetting.m_emi_arb_i = 0x5A5A;
  struct Case {
    bool dram_box;
    int acccon_auto;
  } cases[] = {{false, 1}, {true, 1}, {false, 0}, {true, 0}};
  for (const Case& c : cases) {
    worker.m_Launch.m_EnableDRAMSetting = c.dram_box;
    g_NandAccconAuto = c.acccon_auto;
    ConnectArg arg;
    ConnectResult result;
    std::memset(static_cast<void*>(&result), 0xEE, sizeof result);
    ASSERT_EQ(BuildConnectArg(worker, arg, result), 0);
    EXPECT_TRUE(AllZero(result)) << "the connect result is zeroed";
    EXPECT_EQ(arg.m_boot_arg.m_cb_before_da_arg, &result.m_bbchip_type);
    EXPECT_EQ(arg.m_cb_da_report, &DaReportCallback);
    EXPECT_EQ(arg.m_cb_da_report_arg, &worker);
    EXPECT_EQ(arg.m_cb_pre_process, &FirstDownloadPreProcessCallback);
    EXPECT_EQ(arg.m_baudrate_full_sync_count, 3);
    EXPECT_EQ(arg.m_connect_word_a, 0u);
    EXPECT_EQ(arg.m_connect_word_b, 8u);
    EXPECT_EQ(arg.m_nand_chip_select, 1u);
    EXPECT_EQ(arg.m_p_nand_acccon, c.acccon_auto ? nullptr : &g_NandAccconValue);
    EXPECT_EQ(arg.m_enable_download_without_battery, 1u);
    EXPECT_EQ(arg.m_disable_flashID_comparison, 1u);
    EXPECT_EQ(arg.m_enable_dram_setting, c.dram_box ? 1u : 0u);
    if (c.dram_box) {
      EXPECT_EQ(std::memcmp(&arg.m_dram_emi_setting, &g_DramEmiSetting, sizeof(EmiSetting)), 0);
    } else {
      EXPECT_TRUE(AllZero(arg.m_dram_emi_setting));
    }
  }
}

TEST_F(RecordsTest, SessionConnectArgPointsTheHookAtItsOwnResult) {
  g_ComReadTimeout = 11;
  g_ComWriteTimeout = 22;
  g_NandAccconAuto = 0;
  SessionConnectArg arg;
  SessionConnectResult result;
  ASSERT_EQ(BuildSessionConnectArg(worker, arg, result), 0);
  EXPECT_EQ(arg.m_read_timeout_ms, 11u);
  EXPECT_EQ(arg.m_write_timeout_ms, 22u);
  EXPECT_EQ(arg.m_boot_arg.m_cb_before_da_arg, &result.m_bbchip_type);
  EXPECT_EQ(arg.m_cb_pre_process, &FirstDownloadPreProcessCallback);
  EXPECT_EQ(arg.m_connect_word_b, 8u);
  EXPECT_EQ(arg.m_p_nand_acccon, &g_NandAccconValue);
}

TEST_F(RecordsTest, DownloadArgSingleLoadCarriesTheLoadsParameters) {
  uint8_t cust[4] = {}, secro[4] = {}, otp[4] = {};
  ParamDownloadConfig_T& load = g_DefaultLoadNode.m_ParamConfig;
  load.m_sec_setting_enable = 1;
  load.m_sec_setting = 0x3FF;
  load.m_cust_para_enable = 1;
  load.m_cust_para_len = 4;
  load.m_cust_para_buf = cust;
  load.m_sec_ro_enable = 1;
  load.m_sec_ro_len = 4;
  load.m_sec_ro_buf = secro;
  load.m_otp_enable = 1;
  load.m_otp_op = 3;
  load.m_otp_addr = 0x40;
  load.m_otp_len = 4;
  load.m_otp_buf = otp;
  load.m_gpio_gps_power_pin = 1;
  load.m_gpio_gps_reset_pin = 2;
  load.m_gpio_gps_standby_pin = 3;
  load.m_gpio_gps_32k_pin = 4;
  g_DefaultLoadNode.m_DlHandle = Fake<DlHandleObject>(0x900);
  g_DlHandleList = Fake<DlHandleListObject>(0x901);
  g_CheckTgtResourceLayout = 0;
  g_SequentialDownload = 1;
  g_FatRangeCheck = 1;
  g_KeepCbrRegionIntact = 1;
  g_BackupNvramPartition = 1;
  g_NorSfSafeMode = 1;
  g_EraseValidation = 1;

  for (bool multi : {false, true}) {
    worker.m_Launch.m_MultiLoad = multi;
    DownloadArg arg;
    DownloadResult result;
    std::memset(static_cast<void*>(&result), 0x77, sizeof result);
    ASSERT_EQ(BuildDownloadArg(worker, arg, result), 0);
    EXPECT_TRUE(AllZero(result));
    EXPECT_EQ(arg.m_dl_handle, multi ? nullptr : g_DefaultLoadNode.m_DlHandle);
    EXPECT_EQ(arg.m_dl_handle_list, multi ? g_DlHandleList : nullptr);
    const uint32_t on = multi ? 0u : 1u;
    EXPECT_EQ(arg.m_sec_setting_enable, on);
    EXPECT_EQ(arg.m_sec_setting_value, multi ? 0u : 0x3FFu);
    EXPECT_EQ(arg.m_cust_para_enable, on);
    EXPECT_EQ(arg.m_cust_para_buf, multi ? nullptr : cust);
    EXPECT_EQ(arg.m_sec_ro_buf, multi ? nullptr : secro);
    EXPECT_EQ(arg.m_otp_operation, multi ? OTP_READ : OTP_WRITE_AND_LOCK);
    EXPECT_EQ(arg.m_otp_addr, multi ? 0u : 0x40u);
    EXPECT_EQ(arg.m_otp_buf, multi ? nullptr : otp);
    // Not parameters: the same in both modes.
    EXPECT_EQ(arg.m_gps_gpio_power, 1u);
    EXPECT_EQ(arg.m_gps_gpio_32k, 4u);
    EXPECT_EQ(arg.m_check_target_resource_layout, 0u);
    EXPECT_EQ(arg.m_check_bbchip_eco_version, 1u);
    EXPECT_EQ(arg.m_sequential_download, 1u);
    EXPECT_EQ(arg.m_enable_fat_range_check_before_dl, 1u);
    EXPECT_EQ(arg.m_keep_cbr_region_intact, 1u);
    EXPECT_EQ(arg.m_backup_nvram_partition, LNP_BACKUP_RESTORE);
    EXPECT_EQ(arg.m_nor_safe_mode, 1u);
    EXPECT_EQ(arg.m_erase_validation, 1u);
    EXPECT_EQ(arg.m_cb_download_flash_init, &FlashDownloadInitCallback);
    EXPECT_EQ(arg.m_cb_download_flash_arg, &worker);
    EXPECT_EQ(arg.m_cb_format_report, &FormatReportCallback);
    EXPECT_EQ(arg.m_cb_pre_format, &PreFormatProgressCallback);
    EXPECT_EQ(arg.m_cb_fat_changed, &FatChangedCallback);
  }
  g_DefaultLoadNode.m_DlHandle = nullptr;
}

TEST_F(RecordsTest, DownloadWatchdogAndFormatAfterDownload) {
  struct Case {
    uint32_t gps;
    int format_after, backup_restore, upload;
    bool armed;
    uint32_t format_after_download, auto_format;
  } cases[] = {
      {0, 0, 0, 0, false, 0, 0}, {0, 1, 0, 0, true, 0, 0}, {0, 2, 0, 0, false, 1, 1},
      {0, 3, 0, 0, false, 1, 0}, {0, 0, 1, 0, true, 0, 0}, {0, 0, 2, 0, true, 0, 0},
      {0, 0, 3, 0, false, 0, 0}, {0, 0, 0, 1, true, 0, 0}, {0, 0, 0, 2, false, 0, 0},
      {1, 1, 1, 1, false, 0, 0},  // a GPS load never arms it
  };
  for (const Case& c : cases) {
    g_DefaultLoadNode.m_ParamConfig.m_gps_enable = c.gps;
    g_FormatAfterDownloadOption = c.format_after;
    g_BackupRestoreOption = c.backup_restore;
    g_UploadOption = c.upload;
    DownloadArg arg;
    DownloadResult result;
    ASSERT_EQ(BuildDownloadArg(worker, arg, result), 0);
    SCOPED_TRACE(testing::Message() << c.gps << c.format_after << c.backup_restore << c.upload);
    EXPECT_EQ(arg.m_enable_wdt_timeout, c.armed ? 1u : 0u);
    EXPECT_EQ(arg.m_wdt_timeout_ms, c.armed ? 5000 : 0);
    EXPECT_EQ(arg.m_wdt_mode_a, c.armed ? 1u : 0u);
    EXPECT_EQ(arg.m_wdt_mode_b, c.armed ? 2u : 0u);
    EXPECT_EQ(arg.m_format_after_download, c.format_after_download);
    EXPECT_EQ(arg.m_auto_format_fat, c.auto_format);
    EXPECT_EQ(arg.m_gps_enable, c.gps);
  }
}

TEST_F(RecordsTest, DownloadFormatRangeBytesOrBlocks) {
  g_NandFormatStartAddr = 0x1000;
  g_NandFormatLength = 0x2000;
  g_EmmcFormatStartAddr_BP1 = 512 * 3;
  g_EmmcFormatLength_BP1 = 512 * 5;
  g_EmmcFormatStartAddr_GP1 = 512 * 7;
  g_EmmcFormatLength_GP1 = 512 * 11;
  g_EmmcFormatStartAddr_UA = 0x40000000000ull;  // 4 TiB: 2^33 blocks, too many for 32 bits
  g_EmmcFormatLength_UA = 512 * 13;
  DownloadArg arg;
  DownloadResult result;
  g_OperationMethod = 1;
  ASSERT_EQ(BuildDownloadArg(worker, arg, result), 0);
  EXPECT_EQ(arg.m_format_begin_addr, 0x1000u);
  EXPECT_EQ(arg.m_format_length, 0x2000u);
  EXPECT_EQ(arg.m_emmc_format_range[0], 0u);

  // NOR formats its own manual range after a download, not the NFB one.
  g_FormatStartAddr = 0x00E00000;
  g_FormatLength = 0x00200000;
  g_OperationMethod = 0;
  ASSERT_EQ(BuildDownloadArg(worker, arg, result), 0);
  EXPECT_EQ(arg.m_format_begin_addr, 0x00E00000u);
  EXPECT_EQ(arg.m_format_length, 0x00200000u);

  g_OperationMethod = 2;
  EXPECT_EQ(BuildDownloadArg(worker, arg, result), -1);
  EXPECT_NE(worker.m_Message.Pos("UA start"), 0) << worker.m_Message;
  g_EmmcFormatStartAddr_UA = 512 * 17;
  ASSERT_EQ(BuildDownloadArg(worker, arg, result), 0);
  const uint32_t want[6] = {3, 5, 7, 11, 17, 13};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(arg.m_emmc_format_range[i], want[i]) << i;
  EXPECT_EQ(arg.m_format_begin_addr, 0u);
}

TEST_F(RecordsTest, ReadbackArgStorageAndList) {
  g_RbHandle = Fake<RbHandleObject>(0x700);
  const struct {
    int method;
    HW_StorageType_E storage;
  } cases[] = {
      {0, HW_STORAGE_NOR}, {1, HW_STORAGE_NAND}, {2, HW_STORAGE_EMMC}, {7, HW_STORAGE_NOR}};
  for (const auto& c : cases) {
    g_OperationMethod = c.method;
    ReadbackArg arg;
    ReadbackResult result;
    ASSERT_EQ(BuildReadbackArg(worker, arg, result), 0);
    EXPECT_EQ(arg.m_storage_type, c.storage);
    EXPECT_EQ(arg.m_rb_handle, g_RbHandle);
    EXPECT_EQ(arg.m_cb_readback_init, &ReadbackInitCallback);
    EXPECT_EQ(arg.m_cb_readback, &ReadbackProgressCallback);
    EXPECT_EQ(arg.m_cb_readback_arg, &worker);
  }
  g_RbHandle = nullptr;
}

TEST_F(RecordsTest, FormatArgActionRangesAndWatchdog) {
  const struct {
    int option;
    FORMAT_ACTION_TYPE_E action;
  } actions[] = {{0, NOT_FORMAT},           {1, NOT_FORMAT},         {2, FAT_FORMAT},
                 {3, NORMAL_MANUAL_FORMAT}, {4, EMMC_MANUAL_FORMAT}, {5, REGION_FROMAT},
                 {6, TOTAL_FORMAT},         {7, NOT_FORMAT}};
  for (const auto& c : actions) {
    g_FormatOption = c.option;
    FormatArg arg;
    FormatResult result;
    ASSERT_EQ(BuildFormatArg(worker, arg, result), 0);
    EXPECT_EQ(arg.m_format_action, c.action) << c.option;
  }

  g_FormatStartAddr = 0x10;
  g_FormatLength = 0x20;
  g_FormatEraseFlag = 2;
  g_NandFormatStartAddr = 0x30;
  g_NandFormatLength = 0x40;
  g_EmmcFormatStartAddr_BP1 = 512;
  g_EmmcFormatLength_BP1 = 1024;
  g_EmmcFormatStartAddr_GP1 = 1536;
  g_EmmcFormatLength_GP1 = 2048;
  g_EmmcFormatStartAddr_UA = 2560;
  g_EmmcFormatLength_UA = 3072;
  FormatArg arg;
  FormatResult result;
  g_OperationMethod = 0;
  BuildFormatArg(worker, arg, result);
  EXPECT_EQ(arg.m_storage_type, HW_STORAGE_NOR);
  EXPECT_EQ(arg.m_format_begin_addr, 0x10u);
  EXPECT_EQ(arg.m_format_length, 0x20u);
  EXPECT_EQ(arg.m_nand_length, 0u);
  g_OperationMethod = 1;
  BuildFormatArg(worker, arg, result);
  EXPECT_EQ(arg.m_nand_erase_flag, 2u);
  EXPECT_EQ(arg.m_nand_begin_addr, 0x30u);
  EXPECT_EQ(arg.m_nand_length, 0x40u);
  EXPECT_EQ(arg.m_format_begin_addr, 0u);
  g_OperationMethod = 2;
  BuildFormatArg(worker, arg, result);
  EXPECT_EQ(arg.m_emmc_bp1_begin, 1u);
  EXPECT_EQ(arg.m_emmc_bp1_length, 2u);
  EXPECT_EQ(arg.m_emmc_gp1_begin, 3u);
  EXPECT_EQ(arg.m_emmc_gp1_length, 4u);
  EXPECT_EQ(arg.m_emmc_ua_begin, 5u);
  EXPECT_EQ(arg.m_emmc_ua_length, 6u);
  g_EmmcFormatLength_GP1 = 0x20000000000ull;  // 2^32 blocks
  EXPECT_EQ(BuildFormatArg(worker, arg, result), -1);
  EXPECT_NE(worker.m_Message.Pos("GP1 length"), 0);

  const struct {
    int backup_restore, upload;
    bool armed;
  } watchdog[] = {{0, 0, false}, {1, 0, true}, {2, 0, true},
                  {3, 0, false}, {0, 1, true}, {0, 2, false}};
  g_OperationMethod = 0;
  g_NorSfSafeMode = 1;
  for (const auto& c : watchdog) {
    g_BackupRestoreOption = c.backup_restore;
    g_UploadOption = c.upload;
    BuildFormatArg(worker, arg, result);
    EXPECT_EQ(arg.m_enable_wdt_timeout, c.armed ? 1u : 0u);
    EXPECT_EQ(arg.m_wdt_timeout_ms, c.armed ? 5000 : 0);
    EXPECT_EQ(arg.m_wdt_mode_a, c.armed ? 1u : 0u);
    EXPECT_EQ(arg.m_wdt_mode_b, c.armed ? 2u : 0u);
    EXPECT_EQ(arg.m_nor_safe_mode, 1u);
  }
}

TEST_F(RecordsTest, ParameterArgTakesEachRowFromItsSide) {
  uint8_t w_cust[2], w_secro[2], w_otp[2], r_cust[2], r_secro[2], r_otp[2];
  ParamDownloadConfig_T& write = g_ParamDownloadConfig;
  write.m_sec_setting_enable = 1;
  write.m_sec_setting = 0x21;
  write.m_cust_para_enable = 1;
  write.m_cust_para_len = 10;
  write.m_cust_para_buf = w_cust;
  write.m_sec_ro_enable = 1;
  write.m_sec_ro_len = 20;
  write.m_sec_ro_buf = w_secro;
  write.m_otp_enable = 1;
  write.m_otp_op = 2;
  write.m_otp_addr = 0x100;
  write.m_otp_len = 30;
  write.m_otp_buf = w_otp;
  write.m_gps_enable = 1;
  write.m_gpio_gps_power_pin = 5;
  write.m_gpio_gps_reset_pin = 6;
  write.m_gpio_gps_standby_pin = 7;
  write.m_gpio_gps_32k_pin = 8;
  ParamReadbackConfig_T& read = g_ParamReadbackConfig;
  read.m_cust_para_enable = 1;
  read.m_cust_para_len = 11;
  read.m_cust_para_buf = r_cust;
  read.m_sec_ro_enable = 1;
  read.m_sec_ro_len = 21;
  read.m_sec_ro_buf = r_secro;
  read.m_otp_enable = 1;
  read.m_otp_addr = 0x200;
  read.m_otp_len = 31;
  read.m_otp_buf = r_otp;
  g_DefaultLoadNode.m_DlHandle = Fake<DlHandleObject>(0x123);

  struct Case {
    ParamPageRow row;
    uint32_t enable, write_flag, len;
    const uint8_t* buf;
  };
  const ParamPageRow off{false, false}, writes{true, false}, reads{true, true};
  const Case cust[] = {
      {off, 0, 0, 0, nullptr}, {writes, 1, 1, 10, w_cust}, {reads, 1, 0, 11, r_cust}};
  for (const Case& c : cust) {
    worker.m_Launch = LaunchControls{};
    worker.m_Launch.m_CustPara = c.row;
    ParameterArg arg;
    ParameterResult result;
    ASSERT_EQ(BuildParameterArg(worker, arg, result), 0);
    EXPECT_EQ(arg.m_dl_handle, g_DefaultLoadNode.m_DlHandle);
    EXPECT_EQ(arg.m_cust_para_enable, c.enable);
    EXPECT_EQ(arg.m_cust_para_write, c.write_flag);
    EXPECT_EQ(arg.m_cust_para_len, c.len);
    EXPECT_EQ(arg.m_cust_para_buf, c.buf);
    EXPECT_EQ(arg.m_sec_ro_enable, 0u) << "an unticked row stays out";
    EXPECT_EQ(arg.m_otp_enable, 0u);
  }
  const Case secro[] = {{writes, 1, 1, 20, w_secro}, {reads, 1, 0, 21, r_secro}};
  for (const Case& c : secro) {
    worker.m_Launch = LaunchControls{};
    worker.m_Launch.m_SecRo = c.row;
    ParameterArg arg;
    ParameterResult result;
    BuildParameterArg(worker, arg, result);
    EXPECT_EQ(arg.m_sec_ro_enable, c.enable);
    EXPECT_EQ(arg.m_sec_ro_write, c.write_flag);
    EXPECT_EQ(arg.m_sec_ro_len, c.len);
    EXPECT_EQ(arg.m_sec_ro_buf, c.buf);
  }
  for (bool reading : {false, true}) {
    worker.m_Launch = LaunchControls{};
    worker.m_Launch.m_Otp = reading ? reads : writes;
    worker.m_Launch.m_SecSetting = writes;
    ParameterArg arg;
    ParameterResult result;
    BuildParameterArg(worker, arg, result);
    EXPECT_EQ(arg.m_otp_operation, reading ? OTP_READ : OTP_LOCK);
    EXPECT_EQ(arg.m_otp_addr, reading ? 0x200u : 0x100u);
    EXPECT_EQ(arg.m_otp_len, reading ? 31u : 30u);
    EXPECT_EQ(arg.m_otp_buf, reading ? r_otp : w_otp);
    EXPECT_EQ(arg.m_sec_setting_enable, 1u);
    EXPECT_EQ(arg.m_sec_setting_write, 1u);
    EXPECT_EQ(arg.m_sec_setting_value, 0x21u);
    EXPECT_EQ(arg.m_cb_update_param_init, &UpdateParamInitCallback);
    EXPECT_EQ(arg.m_cb_post_process, &PostProcessProgressCallback);
  }
  for (bool gps : {false, true}) {
    worker.m_Launch = LaunchControls{};
    worker.m_Launch.m_Gps = {gps, false};
    ParameterArg arg;
    ParameterResult result;
    BuildParameterArg(worker, arg, result);
    EXPECT_EQ(arg.m_gps_enable, gps ? 1u : 0u);
    EXPECT_EQ(arg.m_gps_gpio_power, gps ? 5u : 0xFFFFu);
    EXPECT_EQ(arg.m_gps_gpio_reset, gps ? 6u : 0xFFFFu);
    EXPECT_EQ(arg.m_gps_gpio_standby, gps ? 7u : 0xFFFFu);
    EXPECT_EQ(arg.m_gps_gpio_32k, gps ? 8u : 0xFFFFu);
  }
  g_DefaultLoadNode.m_DlHandle = nullptr;
}

TEST_F(RecordsTest, EnableBootAndMemoryTestRecords) {
  uint8_t cert[8] = {};
  g_BootCert_Buffer = cert;
  g_BootCert_Length = 8;
  EnableBootArg boot;
  EnableBootResult boot_result;
  ASSERT_EQ(BuildEnableBootArg(worker, boot, boot_result), 0);
  EXPECT_EQ(boot.m_boot_cert_len, 8u);
  EXPECT_EQ(boot.m_boot_cert_buf, cert);
  EXPECT_EQ(boot.m_cb_enable_boot_init, &EnableBootInitCallback);
  EXPECT_EQ(boot.m_cb_enable_boot, &EnableBootProgressCallback);
  EXPECT_EQ(boot.m_cb_enable_boot_arg, &worker);

  MemoryTestArg test{};
  test.m_memory_device = MEMORY_DEVICE_DRAM;
  test.m_start_addr = 0x100;
  test.m_size = 0x200;
  test.m_access_width = MEMORY_ACCESS_32BIT;
  test.m_test_kind = MEMORY_TEST_PATTERN;
  test.m_pattern = 0x55AA;
  MemoryTestArg arg;
  MemoryTestResult result;
  ASSERT_EQ(BuildMemoryTestArg(worker, arg, result, test), 0);
  EXPECT_EQ(arg.m_memory_device, MEMORY_DEVICE_DRAM);
  EXPECT_EQ(arg.m_start_addr, 0x100u);
  EXPECT_EQ(arg.m_size, 0x200u);
  EXPECT_EQ(arg.m_access_width, MEMORY_ACCESS_32BIT);
  EXPECT_EQ(arg.m_test_kind, MEMORY_TEST_PATTERN);
  EXPECT_EQ(arg.m_pattern, 0x55AAu);
  EXPECT_EQ(arg.m_cb_progress, &MemoryTestProgressCallback);
  EXPECT_EQ(arg.m_cb_progress_arg, &arg) << "the memory test's user word is its own record";
}

TEST_F(RecordsTest, ZeltoConnectRecords) {
  g_ComPort.store(9);
  g_BBChipType = QN468;
  g_ExternalClock = EXT_13M;
  g_BootRomStartCmdRetryCount = 4;
  g_AuthLoaded = 1;
  g_AuthHandle = Fake<AuthHandleObject>(0x10);
  g_DownloadWithoutBattery = 1;
  ZeltoConnectArg uart;
  ZeltoConnectResult uart_result;
  ASSERT_EQ(BuildZeltoConnectArg(worker, uart, uart_result), 0);
  EXPECT_EQ(uart.m_com_port, 9u);
  const uint32_t rates[12] = {6, 7, 8, 9, 10, 255, 255, 255, 255, 255, 255, 0};
  EXPECT_EQ(std::memcmp(uart.m_baudrate_list, rates, sizeof rates), 0);
  EXPECT_EQ(uart.m_baudrate_list_valid, 1u);
  EXPECT_EQ(uart.m_ms_connect_timeout, 20000u);
  EXPECT_EQ(uart.m_boot_arg.m_usb_enable, 0u);
  EXPECT_EQ(uart.m_boot_arg.m_bbchip_type, QN468);
  EXPECT_EQ(uart.m_boot_arg.m_ext_clock, EXT_13M);
  EXPECT_EQ(uart.m_boot_arg.m_ms_boot_timeout, 0x0FFFFFFFu);
  EXPECT_EQ(uart.m_boot_arg.m_max_start_cmd_retry_count, 4u);
  EXPECT_EQ(uart.m_boot_arg.m_cb_power_on, &PowerOnCallback);
  EXPECT_EQ(uart.m_boot_arg.m_cb_empty, &EmptyCallback);
  EXPECT_EQ(uart.m_boot_arg.m_auth_handle, g_AuthHandle);
  EXPECT_EQ(uart.m_boot_arg.m_enable_download_without_battery, 1u);

  ZeltoUsbConnectArg usb;
  ZeltoUsbConnectResult usb_result;
  ASSERT_EQ(BuildZeltoUsbConnectArg(worker, usb, usb_result), 0);
  EXPECT_EQ(usb.m_com_port, 9u);
  EXPECT_EQ(usb.m_boot_arg.m_usb_enable, 1u);
  EXPECT_EQ(usb.m_ms_connect_timeout, 20000u);

  uint32_t watchdog = 0;
  BuildWatchdogArg(watchdog);
  EXPECT_EQ(watchdog, 5000u);
  ZeltoResult zr;
  std::memset(static_cast<void*>(&zr), 1, sizeof zr);
  ClearZeltoResult(zr);
  EXPECT_TRUE(AllZero(zr));
}

TEST_F(RecordsTest, ZeltoFileRecordsCarryOwnCopiesOfTheirPaths) {
  AnsiString folder = "backup\\1234\\";
  ZeltoBackupArg backup;
  ASSERT_EQ(BuildZeltoBackupArg(worker, backup, folder), 0);
  folder = "changed";
  EXPECT_STREQ(backup.m_pBackupFolderPath, "backup\\1234\\");
  EXPECT_NE(std::string(backup.m_pIniFilePath).find("BACKUP.INI"), std::string::npos);
  EXPECT_EQ(backup.m_cb_file_progress, &ZeltoBackupProgressCallback);
  EXPECT_EQ(backup.m_cb_file_progress_arg, &worker);
  FreeZeltoBackupArg(backup);
  EXPECT_EQ(backup.m_pBackupFolderPath, nullptr);

  ZeltoRestoreArg restore;
  BuildZeltoRestoreArg(worker, restore, "backup\\9\\");
  EXPECT_STREQ(restore.m_pRestoreFolderPath, "backup\\9\\");
  EXPECT_EQ(restore.m_cb_file_progress, &ZeltoRestoreProgressCallback);
  FreeZeltoRestoreArg(restore);

  AnsiString imei, mac;
  ZeltoUploadArg upload;
  BuildZeltoUploadArg(worker, upload, imei, mac);
  EXPECT_EQ(upload.m_cb_file_progress, &ZeltoUploadProgressCallback);
  EXPECT_EQ(upload.m_cb_imei_list, &ImeiListCallback);
  EXPECT_EQ(upload.m_cb_imei_list_arg, &imei);
  EXPECT_EQ(upload.m_cb_percent, &ZeltoProgressCallback);
  EXPECT_EQ(upload.m_cb_percent_arg, &worker);
  EXPECT_EQ(upload.m_cb_mac_address, &MacAddressCallback);
  EXPECT_EQ(upload.m_cb_mac_address_arg, &mac);
  FreeZeltoUploadArg(upload);
}

}  // namespace
