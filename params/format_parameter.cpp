#include "params/format_parameter.h"

#include "common/log_sink.h"
#include "params/download_parameter.h"

void FormatKestrinParameter::Init() {
  LogLine(kTraceLevel) << "FormatKestrinParameter::Init()";
  KestrinParameter& p = *this;
  p["enable-watchdog-timer"] = "false";
  p["scatter-file-path"] = "";
  p["format-setting-choice$format-action"] = "NOT_FORMAT";
  p["format-setting-choice$storage"] = "HW_STORAGE_NOR";
  p["format-setting-choice$begin-address"] = int32_t{0};
  p["format-setting-choice$length"] = int32_t{33554432};
  InitEnum();
}

void FormatKestrinParameter::InitEnum() {
  EnterFormatActionNames(m_FormatActionTable);
  EnterStorageTypeNames(m_StorageTypeTable);
}

void FormatKestrinParameter::FillFormatArg(FormatArg& arg) const {
  arg = FormatArg{};
  HW_StorageType_E storage = HW_STORAGE_NOR;
  if (!IsAbsent("format-setting-choice$storage")) {
    storage = static_cast<HW_StorageType_E>(
        StringToEnum(m_StorageTypeTable, "format-setting-choice$storage", 0));
  }
  if (storage == HW_STORAGE_NAND) {
    arg.m_storage_type = HW_STORAGE_NAND;
    arg.m_nand_erase_flag = 0;
    arg.m_nand_begin_addr = GetUInt32("format-setting-choice$begin-address");
    arg.m_nand_length = GetUInt32("format-setting-choice$length");
  } else if (storage == HW_STORAGE_EMMC) {
    // The storage kind, so that the library formats nothing on a phone
    // without eMMC; the range is the user area's, in 512-byte blocks.
    arg.m_storage_type = HW_STORAGE_EMMC;
    arg.m_emmc_ua_begin = GetUInt32("format-setting-choice$begin-address") / 512;
    arg.m_emmc_ua_length = GetUInt32("format-setting-choice$length") / 512;
  } else {
    arg.m_storage_type = HW_STORAGE_NOR;
    arg.m_format_begin_addr = GetUInt32("format-setting-choice$begin-address");
    arg.m_format_length = GetUInt32("format-setting-choice$length");
  }

  arg.m_format_action = NOT_FORMAT;
  if (!IsAbsent("format-setting-choice$format-action")) {
    arg.m_format_action = static_cast<FORMAT_ACTION_TYPE_E>(
        StringToEnum(m_FormatActionTable, "format-setting-choice$format-action", 0));
  }

  arg.m_cb_format_init = m_Callbacks.m_FormatInit.callback;
  arg.m_cb_format_init_arg = m_Callbacks.m_FormatInit.user;
  arg.m_cb_format = m_Callbacks.m_Format.callback;
  arg.m_cb_format_arg = m_Callbacks.m_Format.user;
  arg.m_cb_format_report = m_Callbacks.m_FormatReport.callback;
  arg.m_cb_format_report_arg = m_Callbacks.m_FormatReport.user;

  if (GetBool("enable-watchdog-timer")) {
    arg.m_enable_wdt_timeout = 1;
    arg.m_wdt_timeout_ms = 5000;
  }
}

void FormatKestrinParameter::ClearFormatResult(FormatResult& result) const {
  result = FormatResult{};
}
