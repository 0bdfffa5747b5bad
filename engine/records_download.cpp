// The download record.
#include <cstring>

#include "app/format_ranges.h"
#include "app/tool_state.h"
#include "engine/callbacks.h"
#include "engine/factory_common.h"
#include "engine/records.h"
#include "engine/tboot.h"
#include "platform/win/format.h"

namespace {

// The watchdog of a download is armed when the engineering-mode flow that
// follows needs the phone to restart.
bool DownloadWatchdogArmed() {
  if (g_DefaultLoadNode.m_ParamConfig.m_gps_enable != 0) return false;
  return g_FormatAfterDownloadOption == FORMAT_RESET_TO_FACTORY_DEFAULT ||
         RestoreOrUploadFollowsStep();
}

}  // namespace

bool EmmcBlocks(uint64_t bytes, uint32_t* blocks) {
  const uint64_t value = bytes / 512;
  if (value > UINT32_MAX) return false;
  *blocks = static_cast<uint32_t>(value);
  return true;
}

bool EmmcFormatRanges(uint32_t words[6], AnsiString* error) {
  const struct {
    const char* name;
    uint64_t value;
  } ranges[6] = {
      {"BP1 start", g_EmmcFormatStartAddr_BP1}, {"BP1 length", g_EmmcFormatLength_BP1},
      {"GP1 start", g_EmmcFormatStartAddr_GP1}, {"GP1 length", g_EmmcFormatLength_GP1},
      {"UA start", g_EmmcFormatStartAddr_UA},   {"UA length", g_EmmcFormatLength_UA},
  };
  for (int i = 0; i < 6; ++i) {
    if (!EmmcBlocks(ranges[i].value, &words[i])) {
      if (error != nullptr) {
        *error =
            AnsiString(win::Format("The eMMC format range %s (0x%llX) is too large: it must "
                                   "be below 0x%llX bytes.",
                                   ranges[i].name, static_cast<unsigned long long>(ranges[i].value),
                                   (static_cast<unsigned long long>(UINT32_MAX) + 1) * 512));
      }
      return false;
    }
  }
  return true;
}

void CopyLoadParameters(DownloadArg& arg, const ParamDownloadConfig_T& config) {
  arg.m_sec_setting_enable = config.m_sec_setting_enable;
  arg.m_sec_setting_value = config.m_sec_setting;
  arg.m_cust_para_enable = config.m_cust_para_enable;
  arg.m_cust_para_len = config.m_cust_para_len;
  arg.m_cust_para_buf = config.m_cust_para_buf;
  arg.m_sec_ro_enable = config.m_sec_ro_enable;
  arg.m_sec_ro_len = config.m_sec_ro_len;
  arg.m_sec_ro_buf = config.m_sec_ro_buf;
  arg.m_otp_enable = config.m_otp_enable;
  arg.m_otp_operation = static_cast<OTP_OPERATION>(config.m_otp_op);
  arg.m_otp_addr = config.m_otp_addr;
  arg.m_otp_len = config.m_otp_len;
  arg.m_otp_buf = config.m_otp_buf;
}

int BuildDownloadArg(tboot_1& worker, DownloadArg& arg, DownloadResult& result) {
  std::memset(static_cast<void*>(&arg), 0, sizeof arg);
  std::memset(static_cast<void*>(&result), 0, sizeof result);
  void* self = &worker;
  const bool multi_load = worker.m_Launch.m_MultiLoad;
  const ParamDownloadConfig_T& load = g_DefaultLoadNode.m_ParamConfig;

  arg.m_dl_handle = multi_load ? nullptr : g_DefaultLoadNode.m_DlHandle;
  arg.m_dl_handle_list = multi_load ? g_DlHandleList : nullptr;
  arg.m_cb_download_flash_init = FlashDownloadInitCallback;
  arg.m_cb_download_flash_init_arg = self;
  arg.m_cb_download_flash = FlashDownloadProgressCallback;
  arg.m_cb_download_flash_arg = self;
  arg.m_cb_download_fs_init = FsImageInitCallback;
  arg.m_cb_download_fs_init_arg = self;
  arg.m_cb_download_fs = FsImageProgressCallback;
  arg.m_cb_download_fs_arg = self;
  arg.m_cb_download_partition_init = PartitionImageInitCallback;
  arg.m_cb_download_partition_init_arg = self;
  arg.m_cb_download_partition = PartitionImageProgressCallback;
  arg.m_cb_download_partition_arg = self;
  arg.m_cb_readback_init = ReadbackInitCallback;
  arg.m_cb_readback_init_arg = self;
  arg.m_cb_readback = ReadbackProgressCallback;
  arg.m_cb_readback_arg = self;
  arg.m_cb_download_bootloader_init = BootLoaderInitCallback;
  arg.m_cb_download_bootloader_init_arg = self;
  arg.m_cb_download_bootloader = BootLoaderProgressCallback;
  arg.m_cb_download_bootloader_arg = self;
  arg.m_cb_post_process_prompt = FirstDownloadPostProcessCallback;
  arg.m_cb_post_process_prompt_arg = self;
  arg.m_cb_fat_changed = FatChangedCallback;
  arg.m_cb_fat_changed_arg = self;
  if (!multi_load) CopyLoadParameters(arg, load);
  arg.m_cb_update_param_init = UpdateParamInitCallback;
  arg.m_cb_update_param_init_arg = self;
  arg.m_cb_update_param = UpdateParamProgressCallback;
  arg.m_cb_update_param_arg = self;
  arg.m_format_after_download = (g_FormatAfterDownloadOption == FORMAT_FAT_AUTO ||
                                 g_FormatAfterDownloadOption == FORMAT_FAT_MANUAL)
                                    ? 1
                                    : 0;
  arg.m_auto_format_fat = g_FormatAfterDownloadOption == FORMAT_FAT_AUTO ? 1 : 0;
  arg.m_erase_validation = g_EraseValidation;
  if (g_OperationMethod == HW_STORAGE_EMMC) {
    AnsiString error;
    if (!EmmcFormatRanges(arg.m_emmc_format_range, &error)) {
      worker.m_Message = error;
      return -1;
    }
  } else {
    // The manual range of the storage in use: NOR's own, not NFB's.
    arg.m_format_begin_addr = GetManualFormatStartAddress();
    arg.m_format_length = GetManualFormatLength();
  }
  arg.m_cb_format_init = FormatInitCallback;
  arg.m_cb_format_init_arg = self;
  arg.m_cb_format = FormatProgressCallback;
  arg.m_cb_format_arg = self;
  arg.m_cb_format_report = FormatReportCallback;
  arg.m_cb_format_report_arg = self;
  arg.m_cb_post_process_init = PostProcessInitCallback;
  arg.m_cb_post_process_init_arg = self;
  arg.m_cb_post_process = PostProcessProgressCallback;
  arg.m_cb_post_process_arg = self;
  arg.m_check_target_resource_layout = g_CheckTgtResourceLayout;
  arg.m_check_bbchip_eco_version = g_CheckEcoVersion;
  arg.m_sequential_download = g_SequentialDownload;
  const bool armed = DownloadWatchdogArmed();
  arg.m_enable_wdt_timeout = armed ? 1 : 0;
  arg.m_wdt_timeout_ms = armed ? 5000 : 0;
  arg.m_gps_enable = load.m_gps_enable;
  arg.m_gps_gpio_power = load.m_gpio_gps_power_pin;
  arg.m_gps_gpio_reset = load.m_gpio_gps_reset_pin;
  arg.m_gps_gpio_standby = load.m_gpio_gps_standby_pin;
  arg.m_gps_gpio_32k = load.m_gpio_gps_32k_pin;
  arg.m_cb_pre_format_init = PreFormatInitCallback;
  arg.m_cb_pre_format_init_arg = self;
  arg.m_cb_pre_format = PreFormatProgressCallback;
  arg.m_cb_pre_format_arg = self;
  arg.m_enable_fat_range_check_before_dl = g_FatRangeCheck;
  arg.m_wdt_mode_a = armed ? 1 : 0;
  arg.m_wdt_mode_b = armed ? 2 : 0;
  arg.m_keep_cbr_region_intact = g_KeepCbrRegionIntact;
  arg.m_backup_nvram_partition = static_cast<LINUX_NVRAM_PARTITION_OPTION>(g_BackupNvramPartition);
  arg.m_nor_safe_mode = g_NorSfSafeMode;
  return 0;
}
