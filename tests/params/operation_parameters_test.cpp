// The download, format, reset, backup and restore sets: defaults, name
// tables and the fills of their records, field by field.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>

#include "console/progress_callbacks.h"
#include "params/download_parameter.h"
#include "params/engineering_parameters.h"
#include "params/format_parameter.h"

namespace {

using namespace ConsoleMode;

std::string RuntimeError(const std::function<void()>& call) {
  try {
    call();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "no error";
}

struct Default {
  const char* key;
  Variant value;
};

template <typename Set>
void ExpectDefaults(const std::vector<Default>& defaults, const char* name) {
  Set set;
  set["foreign-key"] = "kept";
  set.Init();
  EXPECT_EQ(set.GetCount(), defaults.size() + 1) << name;
  for (const Default& d : defaults) EXPECT_EQ(set.GetVariant(d.key), d.value) << name << d.key;
  EXPECT_EQ(set.GetString("foreign-key"), "kept") << name;
}

TEST(OperationDefaults, EverySetWithItsKeys) {
  ExpectDefaults<DownloadKestrinParameter>(
      {
          {"enable-watchdog-timer", "false"},
          {"check-fat-range-before-download", "false"},
          {"backup-linux-nvram-partition", "LNP_BACKUP_RESTORE"},
          {"enable-nor-sf-safe-mode", "false"},
          {"keep-cbr-region-intact", "false"},
          {"scatter-file-path", ""},
          {"packet-length", int32_t{4096}},
          {"format-setting-choice$format-action", "NOT_FORMAT"},
          {"format-setting-choice$storage", "HW_STORAGE_NOR"},
          {"format-setting-choice$begin-address", int32_t{0}},
          {"format-setting-choice$length", int32_t{33554432}},
      },
      "download ");
  ExpectDefaults<FormatKestrinParameter>(
      {
          {"enable-watchdog-timer", "false"},
          {"scatter-file-path", ""},
          {"format-setting-choice$format-action", "NOT_FORMAT"},
          {"format-setting-choice$storage", "HW_STORAGE_NOR"},
          {"format-setting-choice$begin-address", int32_t{0}},
          {"format-setting-choice$length", int32_t{33554432}},
      },
      "format ");
  ExpectDefaults<ResetToFactoryDefaultKestrinParameter>({{"enable-watchdog-timer", "false"}},
                                                        "reset ");
  ExpectDefaults<BackupKestrinParameter>(
      {{"ini-file-path", ""}, {"backup-directory-path", ""}, {"enable-watchdog-timer", "false"}},
      "backup ");
  ExpectDefaults<RestoreKestrinParameter>(
      {{"ini-file-path", ""}, {"restore-directory-path", ""}, {"enable-watchdog-timer", "false"}},
      "restore ");
}

TEST(OperationNames, TablesOfTheDownloadAndFormatSets) {
  DownloadKestrinParameter download;
  download.Init();
  FormatKestrinParameter format;
  format.Init();
  const EnumTable actions = {{"NOT_FORMAT", 0},           {"FAT_FORMAT", 1},
                             {"NORMAL_MANUAL_FORMAT", 2}, {"EMMC_MANUAL_FORMAT", 3},
                             {"REGION_FROMAT", 4},        {"TOTAL_FORMAT", 5}};
  const EnumTable storages = {
      {"HW_STORAGE_NOR", 0}, {"HW_STORAGE_NAND", 1}, {"HW_STORAGE_EMMC", 2}};
  const EnumTable nvram = {{"LNP_NONE", 0}, {"LNP_BACKUP_RESTORE", 1}, {"LNP_RESTORE_ONLY", 2}};
  EXPECT_EQ(download.m_FormatActionTable, actions);
  EXPECT_EQ(download.m_StorageTypeTable, storages);
  EXPECT_EQ(download.m_NvramPartitionTable, nvram);
  EXPECT_EQ(format.m_FormatActionTable, actions);
  EXPECT_EQ(format.m_StorageTypeTable, storages);
  // A repeated call leaves the same tables.
  download.InitEnum();
  EXPECT_EQ(download.m_FormatActionTable.size() + download.m_StorageTypeTable.size() +
                download.m_NvramPartitionTable.size(),
            12u);
  for (const auto& [name, value] : actions) {
    download["format-setting-choice$format-action"] = name;
    EXPECT_EQ(download.StringToFormatAction(download.m_FormatActionTable,
                                            "format-setting-choice$format-action"),
              value);
    EXPECT_EQ(KestrinParameter::EnumToString(download.m_FormatActionTable, value), name);
  }
  for (const char* wrong : {"REGION_FORMAT", "not_format"}) {
    download["format-setting-choice$format-action"] = wrong;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RuntimeError([&] {
                download.StringToFormatAction(download.m_FormatActionTable,
                                              "format-setting-choice$format-action");
              }),
              "Enum doesn't exist");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              std::string("ERROR_ENUM_STRING: ") + wrong + "\n");
  }
}

const auto kHandle = reinterpret_cast<DL_HANDLE>(0x5050);

int Prompt(void*) {
  return 0;
}
int Report(const FormatReport*, void*) {
  return 0;
}
int InitStage(void*) {
  return 0;
}
int Percent(uint8_t, void*) {
  return 0;
}

DownloadKestrinParameter FreshDownload() {
  DownloadKestrinParameter set;
  set.Init();
  DownloadCallbacks& cb = set.m_Callbacks;
  cb.m_DownloadFlashInit = {ConsoleImageDownloadInitCallback, nullptr};
  cb.m_DownloadFlash = {ConsoleDownloadProgressCallback, nullptr};
  cb.m_DownloadPartitionInit = {ConsoleImageDownloadInitCallback, nullptr};
  cb.m_DownloadPartition = {ConsoleDownloadProgressCallback, nullptr};
  cb.m_DownloadBootloaderInit = {ConsoleBootLoaderInitCallback, nullptr};
  cb.m_DownloadBootloader = {ConsoleDownloadProgressCallback, nullptr};
  cb.m_PostProcessPrompt = {Prompt, reinterpret_cast<void*>(7)};
  cb.m_FatChanged = {Prompt, reinterpret_cast<void*>(8)};
  cb.m_UpdateParamInit = {InitStage, reinterpret_cast<void*>(9)};
  cb.m_UpdateParam = {Percent, reinterpret_cast<void*>(10)};
  cb.m_FormatInit = {ConsoleFormatInitCallback, nullptr};
  cb.m_Format = {ConsoleFormatProgressCallback, nullptr};
  cb.m_FormatReport = {Report, reinterpret_cast<void*>(13)};
  cb.m_PostProcessInit = {InitStage, reinterpret_cast<void*>(14)};
  cb.m_PostProcess = {Percent, reinterpret_cast<void*>(15)};
  cb.m_PreFormatInit = {ConsolePreFormatInitCallback, nullptr};
  cb.m_PreFormat = {ConsolePreFormatProgressCallback, reinterpret_cast<void*>(17)};
  return set;
}

uint64_t P(const void* pointer) {
  return reinterpret_cast<uint64_t>(pointer);
}
template <typename Fn>
uint64_t F(Fn fn) {
  return reinterpret_cast<uint64_t>(reinterpret_cast<void*>(fn));
}

TEST(FillDownloadArg, FreshSetFieldByField) {
  DownloadKestrinParameter set = FreshDownload();
  DownloadArg arg;
  std::memset(&arg, 0xAB, sizeof arg);
  DL_HANDLE handle = kHandle;
  set.FillDownloadArg(arg, handle);
  struct Field {
    const char* name;
    uint64_t actual;
    uint64_t expected;
  };
  const Field fields[] = {
      {"m_dl_handle", P(arg.m_dl_handle), P(kHandle)},
      {"m_dl_handle_list", P(arg.m_dl_handle_list), 0},
      {"m_cb_download_flash_init", F(arg.m_cb_download_flash_init),
       F(ConsoleImageDownloadInitCallback)},
      {"m_cb_download_flash", F(arg.m_cb_download_flash), F(ConsoleDownloadProgressCallback)},
      {"m_cb_download_fs_init", F(arg.m_cb_download_fs_init), 0},
      {"m_cb_download_fs", F(arg.m_cb_download_fs), 0},
      {"m_cb_download_partition_init", F(arg.m_cb_download_partition_init),
       F(ConsoleImageDownloadInitCallback)},
      {"m_cb_download_partition", F(arg.m_cb_download_partition),
       F(ConsoleDownloadProgressCallback)},
      {"m_cb_readback_init", F(arg.m_cb_readback_init), 0},
      {"m_cb_readback", F(arg.m_cb_readback), 0},
      {"m_cb_download_bootloader_init", F(arg.m_cb_download_bootloader_init),
       F(ConsoleBootLoaderInitCallback)},
      {"m_cb_download_bootloader", F(arg.m_cb_download_bootloader),
       F(ConsoleDownloadProgressCallback)},
      {"m_cb_post_process_prompt", F(arg.m_cb_post_process_prompt), F(Prompt)},
      {"m_cb_post_process_prompt_arg", P(arg.m_cb_post_process_prompt_arg), 7},
      {"m_cb_fat_changed_arg", P(arg.m_cb_fat_changed_arg), 8},
      {"m_sec_setting_enable", arg.m_sec_setting_enable, 0},
      {"m_otp_buf", P(arg.m_otp_buf), 0},
      {"m_cb_update_param_init_arg", P(arg.m_cb_update_param_init_arg), 9},
      {"m_cb_update_param", F(arg.m_cb_update_param), F(Percent)},
      {"m_cb_update_param_arg", P(arg.m_cb_update_param_arg), 10},
      {"m_format_after_download", arg.m_format_after_download, 0},
      {"m_auto_format_fat", arg.m_auto_format_fat, 0},
      {"m_erase_validation", arg.m_erase_validation, 0},
      {"m_format_begin_addr", arg.m_format_begin_addr, 0},
      {"m_format_length", arg.m_format_length, 33554432},
      {"m_emmc_format_range[5]", arg.m_emmc_format_range[5], 0},
      {"m_cb_format_init", F(arg.m_cb_format_init), F(ConsoleFormatInitCallback)},
      {"m_cb_format", F(arg.m_cb_format), F(ConsoleFormatProgressCallback)},
      {"m_cb_format_report", F(arg.m_cb_format_report), F(Report)},
      {"m_cb_format_report_arg", P(arg.m_cb_format_report_arg), 13},
      {"m_cb_post_process_init_arg", P(arg.m_cb_post_process_init_arg), 14},
      {"m_cb_post_process_arg", P(arg.m_cb_post_process_arg), 15},
      {"m_check_target_resource_layout", arg.m_check_target_resource_layout, 1},
      {"m_check_bbchip_eco_version", arg.m_check_bbchip_eco_version, 0},
      {"m_sequential_download", arg.m_sequential_download, 0},
      {"m_enable_wdt_timeout", arg.m_enable_wdt_timeout, 0},
      {"m_wdt_timeout_ms", arg.m_wdt_timeout_ms, 0},
      {"m_gps_enable", arg.m_gps_enable, 0},
      {"m_cb_pre_format_init", F(arg.m_cb_pre_format_init), F(ConsolePreFormatInitCallback)},
      {"m_cb_pre_format", F(arg.m_cb_pre_format), F(ConsolePreFormatProgressCallback)},
      {"m_cb_pre_format_arg", P(arg.m_cb_pre_format_arg), 17},
      {"m_enable_fat_range_check_before_dl", arg.m_enable_fat_range_check_before_dl, 0},
      {"m_wdt_mode_a", arg.m_wdt_mode_a, 0},
      {"m_wdt_mode_b", arg.m_wdt_mode_b, 0},
      {"m_keep_cbr_region_intact", arg.m_keep_cbr_region_intact, 0},
      {"m_backup_nvram_partition", arg.m_backup_nvram_partition, 1},
      {"m_nor_safe_mode", arg.m_nor_safe_mode, 0},
  };
  for (const Field& f : fields) EXPECT_EQ(f.actual, f.expected) << f.name;
}

TEST(FillDownloadArg, FieldsFollowTheirKeys) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> keys;
    std::function<uint64_t(const DownloadArg&)> field;
    uint64_t expected;
    const char* what;
  };
  const auto after = [](const DownloadArg& a) { return a.m_format_after_download; };
  const auto fat = [](const DownloadArg& a) { return a.m_auto_format_fat; };
  const auto begin = [](const DownloadArg& a) { return a.m_format_begin_addr; };
  const auto length = [](const DownloadArg& a) { return a.m_format_length; };
  const Case cases[] = {
      {{{"format-setting-choice$format-action", "FAT_FORMAT"}}, after, 1, "FAT after"},
      {{{"format-setting-choice$format-action", "FAT_FORMAT"}}, fat, 1, "FAT fat"},
      {{{"format-setting-choice$format-action", "NORMAL_MANUAL_FORMAT"}}, after, 1, "manual"},
      {{{"format-setting-choice$format-action", "NORMAL_MANUAL_FORMAT"}}, fat, 0, "manual fat"},
      {{{"format-setting-choice$format-action", "TOTAL_FORMAT"}}, after, 0, "total"},
      {{{"format-setting-choice$begin-address", "0x400"}}, begin, 1024, "begin"},
      {{{"format-setting-choice$storage", "HW_STORAGE_NAND"},
        {"format-setting-choice$begin-address", "0x80000000"}},
       begin,
       0x80000000u,
       "NAND begin above 2 GiB"},
      {{{"format-setting-choice$length", "0xFFFFFFFF"}}, length, 0xFFFFFFFFu, "length"},
      {{{"format-setting-choice$storage", "HW_STORAGE_EMMC"},
        {"format-setting-choice$begin-address", "5"}},
       begin,
       0,
       "eMMC range"},
      {{{"backup-linux-nvram-partition", "LNP_NONE"}},
       [](const DownloadArg& a) { return a.m_backup_nvram_partition; },
       0,
       "LNP_NONE"},
      {{{"backup-linux-nvram-partition", "LNP_RESTORE_ONLY"}},
       [](const DownloadArg& a) { return a.m_backup_nvram_partition; },
       2,
       "LNP_RESTORE_ONLY"},
      {{{"check-fat-range-before-download", "true"}},
       [](const DownloadArg& a) { return a.m_enable_fat_range_check_before_dl; },
       1,
       "FAT range"},
      {{{"enable-nor-sf-safe-mode", "true"}},
       [](const DownloadArg& a) { return a.m_nor_safe_mode; },
       1,
       "safe mode"},
      {{{"keep-cbr-region-intact", "true"}},
       [](const DownloadArg& a) { return a.m_keep_cbr_region_intact; },
       1,
       "CBR"},
      {{{"enable-watchdog-timer", "true"}},
       [](const DownloadArg& a) { return a.m_enable_wdt_timeout; },
       1,
       "watchdog"},
      {{{"enable-watchdog-timer", "true"}},
       [](const DownloadArg& a) { return a.m_wdt_timeout_ms; },
       5000,
       "watchdog ms"},
  };
  for (const Case& c : cases) {
    DownloadKestrinParameter set = FreshDownload();
    for (const auto& [key, text] : c.keys) set[key] = text;
    DownloadArg arg{};
    DL_HANDLE handle = kHandle;
    set.FillDownloadArg(arg, handle);
    EXPECT_EQ(c.field(arg), c.expected) << c.what;
  }
}

TEST(FillDownloadArg, WithoutAFormatActionTheFormatFieldsStayZero) {
  DownloadKestrinParameter set;
  set.InitEnum();
  set["backup-linux-nvram-partition"] = "LNP_NONE";
  set["format-setting-choice$length"] = "100";
  DownloadArg arg{};
  DL_HANDLE handle = kHandle;
  set.FillDownloadArg(arg, handle);
  EXPECT_EQ(arg.m_format_length, 0u);
  EXPECT_EQ(arg.m_format_after_download, 0u);
}

TEST(FillDownloadArg, BadNamesAndRangesRaise) {
  struct Case {
    const char* key;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"format-setting-choice$format-action", "REGION_FORMAT", "Enum doesn't exist"},
      {"format-setting-choice$storage", "NOR", "Enum doesn't exist"},
      {"backup-linux-nvram-partition", "lnp_none", "Enum doesn't exist"},
      {"format-setting-choice$length", "0x100000000",
       "Invalid value of \"format-setting-choice$length\": \"0x100000000\" is not an unsigned "
       "32-bit number"},
      {"format-setting-choice$begin-address", "start",
       "Invalid value of \"format-setting-choice$begin-address\": \"start\" is not an unsigned "
       "32-bit number"},
  };
  for (const Case& c : cases) {
    DownloadKestrinParameter set = FreshDownload();
    set[c.key] = c.text;
    DownloadArg arg{};
    DL_HANDLE handle = kHandle;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(RuntimeError([&] { set.FillDownloadArg(arg, handle); }), c.message) << c.key;
    ::testing::internal::GetCapturedStdout();
  }
}

TEST(FillDownloadArg, FillingTwiceGivesTheSameRecord) {
  DownloadKestrinParameter set = FreshDownload();
  set["format-setting-choice$format-action"] = "FAT_FORMAT";
  DownloadArg first;
  DownloadArg second;
  std::memset(&first, 0x11, sizeof first);
  std::memset(&second, 0x22, sizeof second);
  DL_HANDLE handle = kHandle;
  set.FillDownloadArg(first, handle);
  set.FillDownloadArg(second, handle);
  EXPECT_EQ(first.m_format_after_download, second.m_format_after_download);
  EXPECT_EQ(first.m_format_length, second.m_format_length);
  EXPECT_EQ(first.m_cb_pre_format_arg, second.m_cb_pre_format_arg);
  DownloadResult result;
  std::memset(&result, 0x33, sizeof result);
  set.ClearDownloadResult(result);
  EXPECT_EQ(result.m_bytes_written, 0u);
  EXPECT_EQ(result.m_boot_cert_not_updated, 0u);
}

TEST(FillFormatArg, RecordFieldByFieldPerStorage) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> keys;
    uint32_t storage, action, norBegin, norLength, nandBegin, nandLength, wdt, wdtMs;
    const char* what;
  };
  const Case cases[] = {
      {{}, 0, 0, 0, 33554432, 0, 0, 0, 0, "defaults"},
      {{{"format-setting-choice$storage", "HW_STORAGE_NAND"},
        {"format-setting-choice$begin-address", "0x20000"},
        {"format-setting-choice$length", "0xF0000000"},
        {"format-setting-choice$format-action", "NORMAL_MANUAL_FORMAT"}},
       1,
       2,
       0,
       0,
       0x20000,
       0xF0000000u,
       0,
       0,
       "NAND"},
      // The storage kind reaches the record, so that a NOR phone is not
      // formatted for an eMMC request.
      {{{"format-setting-choice$storage", "HW_STORAGE_EMMC"},
        {"format-setting-choice$format-action", "TOTAL_FORMAT"}},
       2,
       5,
       0,
       0,
       0,
       0,
       0,
       0,
       "eMMC"},
      {{{"enable-watchdog-timer", "true"}, {"format-setting-choice$format-action", "FAT_FORMAT"}},
       0,
       1,
       0,
       33554432,
       0,
       0,
       1,
       5000,
       "watchdog"},
  };
  for (const Case& c : cases) {
    FormatKestrinParameter set;
    set.Init();
    set.m_Callbacks.m_FormatInit = {ConsoleFormatInitCallback, nullptr};
    set.m_Callbacks.m_Format = {ConsoleFormatProgressCallback, nullptr};
    set.m_Callbacks.m_FormatReport = {Report, reinterpret_cast<void*>(3)};
    for (const auto& [key, text] : c.keys) set[key] = text;
    FormatArg arg;
    std::memset(&arg, 0xAB, sizeof arg);
    set.FillFormatArg(arg);
    EXPECT_EQ(arg.m_storage_type, c.storage) << c.what;
    EXPECT_EQ(arg.m_format_action, c.action) << c.what;
    EXPECT_EQ(arg.m_format_begin_addr, c.norBegin) << c.what;
    EXPECT_EQ(arg.m_format_length, c.norLength) << c.what;
    EXPECT_EQ(arg.m_nand_erase_flag, 0u) << c.what;
    EXPECT_EQ(arg.m_nand_begin_addr, c.nandBegin) << c.what;
    EXPECT_EQ(arg.m_nand_length, c.nandLength) << c.what;
    // eMMC: the user area of the range, in blocks of 512 bytes.
    EXPECT_EQ(arg.m_emmc_ua_length, c.storage == HW_STORAGE_EMMC ? 33554432u / 512 : 0u) << c.what;
    EXPECT_EQ(arg.m_erase_validation, 0u) << c.what;
    EXPECT_EQ(F(arg.m_cb_format_init), F(ConsoleFormatInitCallback)) << c.what;
    EXPECT_EQ(F(arg.m_cb_format), F(ConsoleFormatProgressCallback)) << c.what;
    EXPECT_EQ(F(arg.m_cb_format_report), F(Report)) << c.what;
    EXPECT_EQ(P(arg.m_cb_format_report_arg), 3u) << c.what;
    EXPECT_EQ(arg.m_enable_wdt_timeout, c.wdt) << c.what;
    EXPECT_EQ(arg.m_wdt_timeout_ms, c.wdtMs) << c.what;
    EXPECT_EQ(arg.m_wdt_mode_a + arg.m_wdt_mode_b + arg.m_nor_safe_mode, 0u) << c.what;
  }
}

TEST(FillFormatArg, AbsentKeysMeanNorAndNotFormat) {
  FormatKestrinParameter set;
  set.InitEnum();
  FormatArg arg{};
  set.FillFormatArg(arg);
  EXPECT_EQ(arg.m_storage_type, HW_STORAGE_NOR);
  EXPECT_EQ(arg.m_format_action, NOT_FORMAT);
  EXPECT_EQ(arg.m_format_length, 0u);
  FormatResult result;
  std::memset(&result, 0x44, sizeof result);
  set.ClearFormatResult(result);
  EXPECT_EQ(result.m_report.m_bad_blocks, 0u);
}

TEST(FillBackupAndRestore, PathsPointIntoTheSetAndTheCallbackIsCopied) {
  BackupKestrinParameter backup;
  backup.Init();
  backup["ini-file-path"] = "C:\\BACKUP.INI";
  backup["backup-directory-path"] = "backup/phone";
  backup.m_FileProgress = {ConsoleBackupFileCallback, nullptr};
  ZeltoBackupArg backupArg;
  std::memset(&backupArg, 0xAB, sizeof backupArg);
  backup.FillBackupArg(backupArg);
  EXPECT_STREQ(backupArg.m_pIniFilePath, "C:\\BACKUP.INI");
  EXPECT_EQ(backupArg.m_pIniFilePath, backup.m_IniPath.c_str());
  EXPECT_STREQ(backupArg.m_pBackupFolderPath, "backup/phone");
  EXPECT_EQ(backupArg.m_pBackupFolderPath, backup.m_BackupFolder.c_str());
  EXPECT_EQ(F(backupArg.m_cb_file_progress), F(ConsoleBackupFileCallback));
  EXPECT_EQ(backupArg.m_cb_file_progress_arg, nullptr);

  RestoreKestrinParameter restore;
  restore.Init();
  restore["restore-directory-path"] = "backup/7";
  restore.m_FileProgress = {ConsoleRestoreFileCallback, reinterpret_cast<void*>(5)};
  ZeltoRestoreArg restoreArg;
  std::memset(&restoreArg, 0xAB, sizeof restoreArg);
  restore.FillRestoreArg(restoreArg);
  EXPECT_STREQ(restoreArg.m_pIniFilePath, "");
  EXPECT_STREQ(restoreArg.m_pRestoreFolderPath, "backup/7");
  EXPECT_EQ(F(restoreArg.m_cb_file_progress), F(ConsoleRestoreFileCallback));
  EXPECT_EQ(P(restoreArg.m_cb_file_progress_arg), 5u);

  ZeltoResult result;
  std::memset(&result, 0x55, sizeof result);
  backup.ClearBackupResult(result);
  EXPECT_EQ(result.m_bad_file[0], 0);
  std::memset(&result, 0x55, sizeof result);
  restore.ClearRestoreResult(result);
  EXPECT_EQ(result.m_file_count, 0u);
}

}  // namespace
