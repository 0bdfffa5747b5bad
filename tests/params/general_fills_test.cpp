// The general set's fills of the Kolm and Zelto connection records, field
// by field.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>

#include "console/progress_callbacks.h"
#include "params/general_parameter.h"
#include "platform/norvane/zelto.h"
#include "platform/win/temp_folder.h"
#include "tools/kestrin-mkload/load_writer.h"

namespace {

using namespace ConsoleMode;

const auto kDa = reinterpret_cast<DA_HANDLE>(0x1010);
const auto kAuth = reinterpret_cast<AUTH_HANDLE>(0x2020);
const auto kScert = reinterpret_cast<SCERT_HANDLE>(0x3030);
const auto kRoot = reinterpret_cast<ROOTCERT_HANDLE>(0x4040);

int BeforeDa(KOLM_LINK, KolmStopFlag*, void*) {
  return 0;
}
int Challenge(const uint8_t*, uint32_t, uint8_t*, uint32_t, uint32_t*, void*) {
  return 0;
}
int ChallengeEnd(void*) {
  return 0;
}
int DaReport(const ConnectResult*, void*) {
  return 0;
}
int PreProcess(void*) {
  return 0;
}

GeneralKestrinParameter Fresh() {
  GeneralKestrinParameter set;
  set.Init();
  GeneralCallbacks& cb = set.m_Callbacks;
  cb.m_PowerOn = {ConsolePowerOnCallback, reinterpret_cast<void*>(1)};
  cb.m_BeforeDa = {BeforeDa, reinterpret_cast<void*>(2)};
  cb.m_Challenge = {Challenge, reinterpret_cast<void*>(3)};
  cb.m_ChallengeEnd = {ChallengeEnd, reinterpret_cast<void*>(4)};
  cb.m_DownloadDaInit = {ConsoleDaDownloadInitCallback, reinterpret_cast<void*>(5)};
  cb.m_DownloadDa = {ConsoleDownloadProgressCallback, reinterpret_cast<void*>(6)};
  cb.m_DaReport = {DaReport, reinterpret_cast<void*>(7)};
  cb.m_PreProcess = {PreProcess, reinterpret_cast<void*>(8)};
  return set;
}

std::string RuntimeError(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "no error";
}

TEST(FillComPortSetting, FieldsFromTheKeys) {
  struct Case {
    const char* key;
    Variant value;
    uint8_t port;
    UART_BAUDRATE baudrate;
    uint32_t readTimeout;
    uint32_t writeTimeout;
  };
  const Case cases[] = {
      {"", Variant(), 0, UART_BAUD_921600, 268435455, 5000},
      {"com-port", "USB", 0, UART_BAUD_921600, 268435455, 5000},
      {"com-port", "7", 7, UART_BAUD_921600, 268435455, 5000},
      {"com-port", "255", 255, UART_BAUD_921600, 268435455, 5000},
      {"baudrate", "UART_BAUD_110", 0, UART_BAUD_110, 268435455, 5000},
      {"com-port-read-timeout", "0x10", 0, UART_BAUD_921600, 16, 5000},
      {"com-port-write-timeout", "junk", 0, UART_BAUD_921600, 268435455, 0},
  };
  for (const Case& c : cases) {
    GeneralKestrinParameter set = Fresh();
    if (c.key[0] != '\0') set[c.key] = c.value;
    ComPortSetting setting{};
    set.FillComPortSetting(setting);
    EXPECT_EQ(setting.m_com_port, c.port) << c.key;
    EXPECT_EQ(setting.m_baudrate, c.baudrate) << c.key;
    EXPECT_EQ(setting.m_read_timeout_ms, c.readTimeout) << c.key;
    EXPECT_EQ(setting.m_write_timeout_ms, c.writeTimeout) << c.key;
  }
}

TEST(FillComPortSetting, WithoutBaudrateTheCallersValueStays) {
  GeneralKestrinParameter set;
  set["com-port"] = "3";
  ComPortSetting setting{};
  setting.m_baudrate = UART_BAUD_57600;
  set.FillComPortSetting(setting);
  EXPECT_EQ(setting.m_baudrate, UART_BAUD_57600);
  EXPECT_EQ(setting.m_com_port, 3);
}

TEST(FillComPortSetting, PortsThatAreNotPlainNumbersOrDoNotFitAreErrors) {
  for (const char* text : {"usb", "COM7", "263"}) {
    GeneralKestrinParameter set = Fresh();
    set["com-port"] = text;
    ComPortSetting setting{};
    EXPECT_NE(RuntimeError([&] { set.FillComPortSetting(setting); }).find("\"com-port\""),
              std::string::npos)
        << text;
  }
}

TEST(FillConnectArg, DefaultsFieldByField) {
  GeneralKestrinParameter set = Fresh();
  ConnectArg arg;
  std::memset(&arg, 0xAB, sizeof arg);
  set.FillConnectArg(arg, kDa, kAuth, kScert, kRoot);
  const BootArg& b = arg.m_boot_arg;
  struct Field {
    const char* name;
    uint64_t actual;
    uint64_t expected;
  };
  const auto p = [](const void* pointer) { return reinterpret_cast<uint64_t>(pointer); };
  const Field fields[] = {
      {"m_bbchip_type", b.m_bbchip_type, 254},
      {"m_ext_clock", b.m_ext_clock, 254},
      {"m_ms_boot_timeout", b.m_ms_boot_timeout, 30000},
      {"m_max_start_cmd_retry_count", b.m_max_start_cmd_retry_count, 1},
      {"m_cb_power_on", p(reinterpret_cast<void*>(b.m_cb_power_on)),
       p(reinterpret_cast<void*>(&ConsolePowerOnCallback))},
      {"m_cb_power_on_arg", p(b.m_cb_power_on_arg), 1},
      {"m_cb_before_da", p(reinterpret_cast<void*>(b.m_cb_before_da)),
       p(reinterpret_cast<void*>(&BeforeDa))},
      {"m_cb_before_da_arg", p(b.m_cb_before_da_arg), 2},
      {"m_speedup_kolm_baudrate", b.m_speedup_kolm_baudrate, 1},
      {"m_auth_handle", p(b.m_auth_handle), p(kAuth)},
      {"m_cb_challenge", p(reinterpret_cast<void*>(b.m_cb_challenge)),
       p(reinterpret_cast<void*>(&Challenge))},
      {"m_cb_challenge_arg", p(b.m_cb_challenge_arg), 3},
      {"m_cb_challenge_end", p(reinterpret_cast<void*>(b.m_cb_challenge_end)),
       p(reinterpret_cast<void*>(&ChallengeEnd))},
      {"m_cb_challenge_end_arg", p(b.m_cb_challenge_end_arg), 4},
      {"m_scert_handle", p(b.m_scert_handle), p(kScert)},
      {"m_p_emi_bank0_cfg", p(b.m_p_emi_bank0_cfg), 0},
      {"m_p_emi_bank1_cfg", p(b.m_p_emi_bank1_cfg), 0},
      {"m_da_handle", p(b.m_da_handle), p(kDa)},
      {"m_cb_download_da_init", p(reinterpret_cast<void*>(b.m_cb_download_da_init)),
       p(reinterpret_cast<void*>(&ConsoleDaDownloadInitCallback))},
      {"m_cb_download_da_init_arg", p(b.m_cb_download_da_init_arg), 5},
      {"m_cb_download_da", p(reinterpret_cast<void*>(b.m_cb_download_da)),
       p(reinterpret_cast<void*>(&ConsoleDownloadProgressCallback))},
      {"m_cb_download_da_arg", p(b.m_cb_download_da_arg), 6},
      {"m_usb_enable", b.m_usb_enable, 0},
      {"m_rootcert_force_assign", b.m_rootcert_force_assign, 0},
      {"m_rootcert_handle", p(b.m_rootcert_handle), p(kRoot)},
      {"m_enable_usb_2_0", b.m_enable_usb_2_0, 1},
      {"m_cb_da_report", p(reinterpret_cast<void*>(arg.m_cb_da_report)),
       p(reinterpret_cast<void*>(&DaReport))},
      {"m_cb_da_report_arg", p(arg.m_cb_da_report_arg), 7},
      {"m_cb_pre_process", p(reinterpret_cast<void*>(arg.m_cb_pre_process)),
       p(reinterpret_cast<void*>(&PreProcess))},
      {"m_cb_pre_process_arg", p(arg.m_cb_pre_process_arg), 8},
      {"m_baudrate_full_sync_count", arg.m_baudrate_full_sync_count, 1},
      {"m_connect_word_a", arg.m_connect_word_a, 0},
      {"m_connect_word_b", arg.m_connect_word_b, 8},
      {"m_nand_chip_select", arg.m_nand_chip_select, 0},
      {"m_p_nand_acccon", p(arg.m_p_nand_acccon), 0},
      {"m_enable_dram_setting", arg.m_enable_dram_setting, 0},
      {"m_dram_emi_setting.m_enable", arg.m_dram_emi_setting.m_enable, 0},
      {"m_dram_emi_setting.m_emi_gen_a", arg.m_dram_emi_setting.m_emi_gen_a, 0},
      {"m_enable_download_without_battery", arg.m_enable_download_without_battery, 0},
      {"m_disable_flashID_comparison", arg.m_disable_flashID_comparison, 0},
      {"m_connect_word", arg.m_connect_word, 0},
  };
  for (const Field& f : fields) EXPECT_EQ(f.actual, f.expected) << f.name;
}

TEST(FillConnectArg, FieldsFollowTheirKeys) {
  struct Case {
    const char* key;
    const char* text;
    std::function<uint64_t(const ConnectArg&)> field;
    uint64_t expected;
  };
  const Case cases[] = {
      {"com-port", "USB", [](const ConnectArg& a) { return a.m_boot_arg.m_usb_enable; }, 1},
      {"com-port", "7", [](const ConnectArg& a) { return a.m_boot_arg.m_usb_enable; }, 0},
      {"baseband-chip", "QN432H", [](const ConnectArg& a) { return a.m_boot_arg.m_bbchip_type; },
       38},
      {"external-clock", "EXT_26M", [](const ConnectArg& a) { return a.m_boot_arg.m_ext_clock; },
       2},
      {"bootrom-start-command-retry", "3",
       [](const ConnectArg& a) { return a.m_boot_arg.m_max_start_cmd_retry_count; }, 3},
      {"speedup-bootrom-baudrate", "false",
       [](const ConnectArg& a) { return a.m_boot_arg.m_speedup_kolm_baudrate; }, 0},
      {"usb-high-speed-download", "false",
       [](const ConnectArg& a) { return a.m_boot_arg.m_enable_usb_2_0; }, 0},
      {"send-root-cert-forcibly", "true",
       [](const ConnectArg& a) { return a.m_boot_arg.m_rootcert_force_assign; }, 1},
      {"baudrate-full-sync", "300",
       [](const ConnectArg& a) { return a.m_baudrate_full_sync_count; }, 44},
      {"enable-NFI-cs1", "true", [](const ConnectArg& a) { return a.m_nand_chip_select; }, 1},
      {"usb-download-without-battery", "true",
       [](const ConnectArg& a) { return a.m_enable_download_without_battery; }, 1},
      {"disable-flash-id-comparison", "true",
       [](const ConnectArg& a) { return a.m_disable_flashID_comparison; }, 1},
  };
  for (const Case& c : cases) {
    GeneralKestrinParameter set = Fresh();
    set[c.key] = c.text;
    ConnectArg arg{};
    set.FillConnectArg(arg, kDa, kAuth, kScert, kRoot);
    EXPECT_EQ(c.field(arg), c.expected) << c.key << " " << c.text;
  }
}

TEST(FillConnectArg, ManualEmiBanksPointAtTheSetsWords) {
  GeneralKestrinParameter set = Fresh();
  set["emi-setting$bank0-auto"] = "false";
  set["emi-setting$bank1-auto"] = "false";
  set["emi-setting$bank1-config"] = "0xFFFFFFFF";
  set["emi-setting$nand-acccon-auto"] = "false";
  ConnectArg arg{};
  set.FillConnectArg(arg, kDa, kAuth, kScert, kRoot);
  ASSERT_EQ(arg.m_boot_arg.m_p_emi_bank0_cfg, &set.m_EmiBank0Config);
  EXPECT_EQ(*arg.m_boot_arg.m_p_emi_bank0_cfg, 16642u);
  ASSERT_EQ(arg.m_boot_arg.m_p_emi_bank1_cfg, &set.m_EmiBank1Config);
  // The whole word, not a saturated one.
  EXPECT_EQ(*arg.m_boot_arg.m_p_emi_bank1_cfg, 0xFFFFFFFFu);
  ASSERT_EQ(arg.m_p_nand_acccon, &set.m_NandAccconConfig);
  EXPECT_EQ(*arg.m_p_nand_acccon, 0x7FFu);
}

TEST(FillConnectArg, AutomaticOrAbsentEmiLeavesThePointersNull) {
  GeneralKestrinParameter set;
  set.InitEnum();
  set["baseband-chip"] = "QN410";
  set["external-clock"] = "EXT_13M";
  set["emi-setting$bank1-auto"] = "true";
  set["emi-setting$bank1-config"] = "0x1234";
  ConnectArg arg{};
  set.FillConnectArg(arg, kDa, kAuth, kScert, kRoot);
  EXPECT_EQ(arg.m_boot_arg.m_p_emi_bank0_cfg, nullptr);
  EXPECT_EQ(arg.m_boot_arg.m_p_emi_bank1_cfg, nullptr);
  EXPECT_EQ(arg.m_p_nand_acccon, nullptr);
  EXPECT_EQ(arg.m_enable_dram_setting, 0u);
}

TEST(FillConnectArg, DramEmiWordsInTheirOrder) {
  GeneralKestrinParameter set = Fresh();
  set["emi-setting$enable-dram-emi-config"] = "true";
  set["emi-setting$emi-del-f"] = "0xDEADBEEF";
  set["emi-setting$emi-arb-i"] = "77";
  ConnectArg arg{};
  set.FillConnectArg(arg, kDa, kAuth, kScert, kRoot);
  const EmiSetting& emi = arg.m_dram_emi_setting;
  EXPECT_EQ(arg.m_enable_dram_setting, 1u);
  struct Word {
    const char* name;
    uint32_t actual;
    uint32_t expected;
  };
  const Word words[] = {
      {"m_enable", emi.m_enable, 0},
      {"emi-gen-a", emi.m_emi_gen_a, 0x00008A0A},
      {"emi-gen-b", emi.m_emi_gen_b, 0xC0},
      {"emi-gen-c", emi.m_emi_gen_c, 0x18C618C6},
      {"emi-gen-d", emi.m_emi_gen_d, 0x20001},
      {"emi-con-i", emi.m_emi_con_i, 0x02334000},
      {"emi-con-i-ext", emi.m_emi_con_i_ext, 0},
      {"emi-con-j", emi.m_emi_con_j, 0x3CD23331},
      {"emi-con-k", emi.m_emi_con_k, 0x03000000},
      {"emi-con-l", emi.m_emi_con_l, 0x1B007004},
      {"emi-con-m", emi.m_emi_con_m, 0},
      {"emi-con-n", emi.m_emi_con_n, 0x00400003},
      {"emi-del-e", emi.m_emi_del_e, 0},
      {"emi-del-f", emi.m_emi_del_f, 0xDEADBEEF},
      {"emi-del-g", emi.m_emi_del_g, 0},
      {"emi-arb-i", emi.m_emi_arb_i, 77},
  };
  for (const Word& w : words) EXPECT_EQ(w.actual, w.expected) << w.name;
}

TEST(FillConnectArg, BadTextsRaiseAndNameTheKey) {
  struct Case {
    const char* key;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"baseband-chip", "qn410", "Enum doesn't exist"},
      {"emi-setting$enable-dram-emi-config", "yes",
       "Invalid value of \"emi-setting$enable-dram-emi-config\": \"yes\" is not true or false"},
  };
  for (const Case& c : cases) {
    GeneralKestrinParameter set = Fresh();
    set[c.key] = c.text;
    ConnectArg arg{};
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RuntimeError([&] { set.FillConnectArg(arg, kDa, kAuth, kScert, kRoot); }), c.message);
    ::testing::internal::GetCapturedStdout();
  }
  GeneralKestrinParameter set = Fresh();
  set["emi-setting$enable-dram-emi-config"] = "true";
  set["emi-setting$emi-gen-c"] = "0x1FFFFFFFF";
  ConnectArg arg{};
  EXPECT_EQ(RuntimeError([&] { set.FillConnectArg(arg, kDa, kAuth, kScert, kRoot); }),
            "Invalid value of \"emi-setting$emi-gen-c\": \"0x1FFFFFFFF\" is not an unsigned "
            "32-bit number");
}

TEST(FillConnectArg, TheScatterPartComesFromTheLibrary) {
  TempFolder folder;
  mkload::LoadSpec spec;
  spec.folder = folder / "load";
  spec.images = mkload::PlainImages(3, 64 * 1024);
  std::string error;
  ASSERT_TRUE(mkload::WriteLoad(spec, &error)) << error;

  GeneralKestrinParameter set = Fresh();
  set["scatter-file-path"] = spec.folder + "/" + spec.setting_file;
  ConnectArg arg{};
  set.FillConnectArg(arg, kDa, kAuth, kScert, kRoot);
  const ScatterBootSetting& scatter = arg.m_boot_arg.m_scatter_boot_setting;
  EXPECT_EQ(scatter.m_valid, 1u);
  EXPECT_EQ(scatter.m_region_count, 3u);
  EXPECT_STREQ(scatter.m_project_id, "KESTRIN_SAMPLE");

  // No scatter file: the library leaves its part unfilled, the rest is whole.
  set["scatter-file-path"] = folder / "missing.txt";
  set.FillConnectArg(arg, kDa, kAuth, kScert, kRoot);
  EXPECT_EQ(arg.m_boot_arg.m_scatter_boot_setting.m_valid, 0u);
  EXPECT_EQ(arg.m_boot_arg.m_rootcert_handle, kRoot);
}

TEST(FillConnectArg, FillingTwiceGivesTheSameRecord) {
  GeneralKestrinParameter set = Fresh();
  set["emi-setting$enable-dram-emi-config"] = "true";
  ConnectArg first{};
  ConnectArg second{};
  set.FillConnectArg(first, kDa, kAuth, kScert, kRoot);
  set.FillConnectArg(second, kDa, kAuth, kScert, kRoot);
  EXPECT_EQ(std::memcmp(&first.m_dram_emi_setting, &second.m_dram_emi_setting, sizeof(EmiSetting)),
            0);
  EXPECT_EQ(first.m_boot_arg.m_bbchip_type, second.m_boot_arg.m_bbchip_type);
}

TEST(ClearResults, ZeroTheWholeRecord) {
  GeneralKestrinParameter set = Fresh();
  ConnectResult result;
  std::memset(&result, 0x5A, sizeof result);
  set.ClearConnectResult(result);
  EXPECT_EQ(result.m_bbchip_type, 0u);
  EXPECT_EQ(result.m_da_version[15], 0);
  EXPECT_EQ(result.m_dl_handle, nullptr);
  ZeltoConnectResult zelto;
  std::memset(&zelto, 0x5A, sizeof zelto);
  set.ClearZeltoConnectResult(zelto);
  EXPECT_EQ(zelto.m_baudrate, 0u);
  ZeltoUsbConnectResult usb;
  std::memset(&usb, 0x5A, sizeof usb);
  set.ClearZeltoUsbConnectResult(usb);
  EXPECT_EQ(usb.m_com_port, 0u);
}

void ExpectZeltoBoot(const ZeltoBootArg& b, uint32_t usb, const char* what) {
  struct Field {
    const char* name;
    uint64_t actual;
    uint64_t expected;
  };
  const auto p = [](const void* pointer) { return reinterpret_cast<uint64_t>(pointer); };
  const Field fields[] = {
      {"m_bbchip_type", b.m_bbchip_type, 13},
      {"m_ext_clock", b.m_ext_clock, 254},
      {"m_ms_boot_timeout", b.m_ms_boot_timeout, 30000},
      {"m_max_start_cmd_retry_count", b.m_max_start_cmd_retry_count, 1},
      {"m_cb_power_on", p(reinterpret_cast<void*>(b.m_cb_power_on)),
       p(reinterpret_cast<void*>(&ConsolePowerOnCallback))},
      {"m_cb_power_on_arg", p(b.m_cb_power_on_arg), 1},
      {"m_cb_empty", p(reinterpret_cast<void*>(b.m_cb_empty)),
       p(reinterpret_cast<void*>(&BeforeDa))},
      {"m_cb_empty_arg", p(b.m_cb_empty_arg), 2},
      {"m_speedup_kolm_baudrate", b.m_speedup_kolm_baudrate, 1},
      {"m_auth_handle", p(b.m_auth_handle), p(kAuth)},
      {"m_cb_challenge", p(reinterpret_cast<void*>(b.m_cb_challenge)),
       p(reinterpret_cast<void*>(&Challenge))},
      {"m_cb_challenge_arg", p(b.m_cb_challenge_arg), 3},
      {"m_cb_challenge_end", p(reinterpret_cast<void*>(b.m_cb_challenge_end)),
       p(reinterpret_cast<void*>(&ChallengeEnd))},
      {"m_cb_challenge_end_arg", p(b.m_cb_challenge_end_arg), 4},
      {"m_scert_handle", p(b.m_scert_handle), p(kScert)},
      {"m_usb_enable", b.m_usb_enable, usb},
      {"m_rootcert_force_assign", b.m_rootcert_force_assign, 1},
      {"m_rootcert_handle", p(b.m_rootcert_handle), p(kRoot)},
      {"m_enable_download_without_battery", b.m_enable_download_without_battery, 0},
  };
  for (const Field& f : fields) EXPECT_EQ(f.actual, f.expected) << what << " " << f.name;
}

TEST(FillZeltoConnectArg, UartRecordFieldByField) {
  GeneralKestrinParameter set = Fresh();
  set["com-port"] = "12";
  set["baseband-chip"] = "QN471";
  set["send-root-cert-forcibly"] = "true";
  set["usb-download-without-battery"] = "true";
  ZeltoConnectArg arg;
  std::memset(&arg, 0xAB, sizeof arg);
  set.FillZeltoConnectArg(arg, kAuth, kScert, kRoot);
  EXPECT_EQ(arg.m_com_port, 12u);
  const uint32_t rates[ZELTO_BAUDRATE_LIST_SIZE] = {6,   7,   8,   9,   10,  255,
                                                    255, 255, 255, 255, 255, 0};
  for (int i = 0; i < ZELTO_BAUDRATE_LIST_SIZE; ++i) {
    EXPECT_EQ(arg.m_baudrate_list[i], rates[i]) << i;
  }
  EXPECT_EQ(arg.m_baudrate_list_valid, 1u);
  EXPECT_EQ(arg.m_ms_connect_timeout, 120000u);
  ExpectZeltoBoot(arg.m_boot_arg, 0, "uart");
}

TEST(FillZeltoConnectArg, UsbRecordFieldByField) {
  GeneralKestrinParameter set = Fresh();
  set["com-port"] = "USB";
  set["baseband-chip"] = "QN471";
  set["send-root-cert-forcibly"] = "true";
  ZeltoUsbConnectArg arg;
  std::memset(&arg, 0xAB, sizeof arg);
  set.FillZeltoUsbConnectArg(arg, kAuth, kScert, kRoot);
  EXPECT_EQ(arg.m_com_port, 0u);
  EXPECT_EQ(arg.m_ms_connect_timeout, 120000u);
  ExpectZeltoBoot(arg.m_boot_arg, 1, "usb");
}

}  // namespace
