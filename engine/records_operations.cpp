// The records of readback, format, parameter update, enable boot and the
// memory test.
#include <cstring>

#include "app/format_ranges.h"
#include "app/tool_state.h"
#include "engine/callbacks.h"
#include "engine/factory_common.h"
#include "engine/records.h"
#include "engine/tboot.h"

FORMAT_ACTION_TYPE_E FormatActionOfOption(int option) {
  switch (option) {
    case FORMAT_FAT_AUTO:
      return FAT_FORMAT;
    case FORMAT_FAT_MANUAL:
      return NORMAL_MANUAL_FORMAT;
    case FORMAT_EMMC_MANUAL:
      return EMMC_MANUAL_FORMAT;
    case FORMAT_REGION:
      return REGION_FROMAT;
    case FORMAT_TOTAL:
      return TOTAL_FORMAT;
    default:
      return NOT_FORMAT;
  }
}

int BuildReadbackArg(tboot_1& worker, ReadbackArg& arg, ReadbackResult& result) {
  std::memset(static_cast<void*>(&arg), 0, sizeof arg);
  std::memset(static_cast<void*>(&result), 0, sizeof result);
  arg.m_storage_type = GetStorageType();
  arg.m_rb_handle = g_RbHandle;
  arg.m_cb_readback_init = ReadbackInitCallback;
  arg.m_cb_readback_init_arg = &worker;
  arg.m_cb_readback = ReadbackProgressCallback;
  arg.m_cb_readback_arg = &worker;
  return 0;
}

int BuildFormatArg(tboot_1& worker, FormatArg& arg, FormatResult& result) {
  std::memset(static_cast<void*>(&arg), 0, sizeof arg);
  std::memset(static_cast<void*>(&result), 0, sizeof result);
  arg.m_storage_type = GetStorageType();
  arg.m_erase_validation = g_EraseValidation;
  arg.m_format_action = FormatActionOfOption(g_FormatOption);
  switch (arg.m_storage_type) {
    case HW_STORAGE_NAND:
      arg.m_nand_erase_flag = static_cast<uint32_t>(g_FormatEraseFlag);
      arg.m_nand_begin_addr = GetManualFormatStartAddress();
      arg.m_nand_length = GetManualFormatLength();
      break;
    case HW_STORAGE_EMMC: {
      uint32_t words[6] = {};
      AnsiString error;
      if (!EmmcFormatRanges(words, &error)) {
        worker.m_Message = error;
        return -1;
      }
      arg.m_emmc_bp1_begin = words[0];
      arg.m_emmc_bp1_length = words[1];
      arg.m_emmc_gp1_begin = words[2];
      arg.m_emmc_gp1_length = words[3];
      arg.m_emmc_ua_begin = words[4];
      arg.m_emmc_ua_length = words[5];
      break;
    }
    default:
      arg.m_format_begin_addr = GetManualFormatStartAddress();
      arg.m_format_length = GetManualFormatLength();
      break;
  }
  arg.m_cb_format_init = FormatInitCallback;
  arg.m_cb_format_init_arg = &worker;
  arg.m_cb_format = FormatProgressCallback;
  arg.m_cb_format_arg = &worker;
  arg.m_cb_format_report = FormatReportCallback;
  arg.m_cb_format_report_arg = &worker;
  const bool armed = RestoreOrUploadFollowsStep();
  arg.m_enable_wdt_timeout = armed ? 1 : 0;
  arg.m_wdt_timeout_ms = armed ? 5000 : 0;
  arg.m_wdt_mode_a = armed ? 1 : 0;
  arg.m_wdt_mode_b = armed ? 2 : 0;
  arg.m_nor_safe_mode = g_NorSfSafeMode;
  return 0;
}

int BuildParameterArg(tboot_1& worker, ParameterArg& arg, ParameterResult& result) {
  std::memset(static_cast<void*>(&arg), 0, sizeof arg);
  std::memset(static_cast<void*>(&result), 0, sizeof result);
  const LaunchControls& page = worker.m_Launch;
  const ParamDownloadConfig_T& write = g_ParamDownloadConfig;
  const ParamReadbackConfig_T& read = g_ParamReadbackConfig;

  arg.m_dl_handle = g_DefaultLoadNode.m_DlHandle;
  if (page.m_SecSetting.m_Checked) {
    arg.m_sec_setting_enable = write.m_sec_setting_enable;
    arg.m_sec_setting_write = 1;
    arg.m_sec_setting_value = write.m_sec_setting;
  }
  if (page.m_CustPara.m_Checked) {
    if (page.m_CustPara.m_Read) {
      arg.m_cust_para_enable = read.m_cust_para_enable;
      arg.m_cust_para_write = 0;
      arg.m_cust_para_len = read.m_cust_para_len;
      arg.m_cust_para_buf = read.m_cust_para_buf;
    } else {
      arg.m_cust_para_enable = write.m_cust_para_enable;
      arg.m_cust_para_write = 1;
      arg.m_cust_para_len = write.m_cust_para_len;
      arg.m_cust_para_buf = write.m_cust_para_buf;
    }
  }
  if (page.m_SecRo.m_Checked) {
    if (page.m_SecRo.m_Read) {
      arg.m_sec_ro_enable = read.m_sec_ro_enable;
      arg.m_sec_ro_write = 0;
      arg.m_sec_ro_len = read.m_sec_ro_len;
      arg.m_sec_ro_buf = read.m_sec_ro_buf;
    } else {
      arg.m_sec_ro_enable = write.m_sec_ro_enable;
      arg.m_sec_ro_write = 1;
      arg.m_sec_ro_len = write.m_sec_ro_len;
      arg.m_sec_ro_buf = write.m_sec_ro_buf;
    }
  }
  if (page.m_Otp.m_Checked) {
    if (page.m_Otp.m_Read) {
      arg.m_otp_enable = read.m_otp_enable;
      arg.m_otp_operation = OTP_READ;
      arg.m_otp_addr = read.m_otp_addr;
      arg.m_otp_len = read.m_otp_len;
      arg.m_otp_buf = read.m_otp_buf;
    } else {
      arg.m_otp_enable = write.m_otp_enable;
      arg.m_otp_operation = static_cast<OTP_OPERATION>(write.m_otp_op);
      arg.m_otp_addr = write.m_otp_addr;
      arg.m_otp_len = write.m_otp_len;
      arg.m_otp_buf = write.m_otp_buf;
    }
  }
  arg.m_cb_update_param_init = UpdateParamInitCallback;
  arg.m_cb_update_param_init_arg = &worker;
  arg.m_cb_update_param = UpdateParamProgressCallback;
  arg.m_cb_update_param_arg = &worker;
  arg.m_cb_post_process_init = PostProcessInitCallback;
  arg.m_cb_post_process_init_arg = &worker;
  arg.m_cb_post_process = PostProcessProgressCallback;
  arg.m_cb_post_process_arg = &worker;
  if (page.m_Gps.m_Checked) {
    arg.m_gps_enable = write.m_gps_enable;
    arg.m_gps_gpio_power = write.m_gpio_gps_power_pin;
    arg.m_gps_gpio_reset = write.m_gpio_gps_reset_pin;
    arg.m_gps_gpio_standby = write.m_gpio_gps_standby_pin;
    arg.m_gps_gpio_32k = write.m_gpio_gps_32k_pin;
  } else {
    arg.m_gps_enable = 0;
    arg.m_gps_gpio_power = GPS_PIN_NOT_GIVEN;
    arg.m_gps_gpio_reset = GPS_PIN_NOT_GIVEN;
    arg.m_gps_gpio_standby = GPS_PIN_NOT_GIVEN;
    arg.m_gps_gpio_32k = GPS_PIN_NOT_GIVEN;
  }
  return 0;
}

int BuildEnableBootArg(tboot_1& worker, EnableBootArg& arg, EnableBootResult& result) {
  std::memset(static_cast<void*>(&arg), 0, sizeof arg);
  std::memset(static_cast<void*>(&result), 0, sizeof result);
  arg.m_boot_cert_len = g_BootCert_Length;
  arg.m_boot_cert_buf = g_BootCert_Buffer;
  arg.m_cb_enable_boot_init = EnableBootInitCallback;
  arg.m_cb_enable_boot_init_arg = &worker;
  arg.m_cb_enable_boot = EnableBootProgressCallback;
  arg.m_cb_enable_boot_arg = &worker;
  return 0;
}

int BuildMemoryTestArg(tboot_1&, MemoryTestArg& arg, MemoryTestResult& result,
                       const MemoryTestArg& test) {
  std::memset(static_cast<void*>(&arg), 0, sizeof arg);
  std::memset(static_cast<void*>(&result), 0, sizeof result);
  arg.m_memory_device = test.m_memory_device;
  arg.m_start_addr = test.m_start_addr;
  arg.m_size = test.m_size;
  arg.m_access_width = test.m_access_width;
  arg.m_test_kind = test.m_test_kind;
  arg.m_pattern = test.m_pattern;
  arg.m_cb_progress = MemoryTestProgressCallback;
  arg.m_cb_progress_arg = &arg;
  return 0;
}
