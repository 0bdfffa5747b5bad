#pragma once
// The codes the window's option words and run words hold. The words stay
// ints, as the settings file and the dialogs store them; these names say
// what each value means.

// g_Operation: what the next run does (5 is not used).
enum OperationCode : int {
  OP_DOWNLOAD = 0,
  OP_READBACK = 1,
  OP_FORMAT = 2,
  OP_PARAMETER = 3,
  OP_EXCEPTION_LOG = 4,
  OP_MEMORY_TEST = 6,
  OP_ENABLE_BOOT = 7,
};

// g_BackupRestoreOption: the factory-data backup and restore around the
// run's own step (the download or the format).
enum BackupRestoreOption : int {
  BACKUP_RESTORE_NONE = 0,
  BACKUP_STEP_RESTORE = 1,  // backup, the step, restore that backup
  STEP_THEN_RESTORE = 2,    // the step, restore the chosen folder
  RESTORE_ONLY = 3,         // restore the chosen folder, no step
};

// g_UploadOption: the factory-data upload after the run's own step.
enum UploadOption : int {
  UPLOAD_NONE = 0,
  STEP_THEN_UPLOAD = 1,
  UPLOAD_ONLY = 2,
};

// g_FormatOption: the format action of a format run; and
// g_FormatAfterDownloadOption: what follows a download. Both words hold these
// same codes, and both turn into a format action through
// FormatActionOfOption. The format dialog sets the format after a download
// to FORMAT_NONE up to FORMAT_FAT_MANUAL only; a settings file may hold the
// others. 4 and 5 are never set by the window but have their format actions.
enum FormatOptionCode : int {
  FORMAT_NONE = 0,
  FORMAT_RESET_TO_FACTORY_DEFAULT = 1,
  FORMAT_FAT_AUTO = 2,
  FORMAT_FAT_MANUAL = 3,
  FORMAT_EMMC_MANUAL = 4,
  FORMAT_REGION = 5,
  FORMAT_TOTAL = 6,
};

// g_ErrorDomain: the library whose status the final report decodes.
enum ErrorDomain : int {
  ERROR_DOMAIN_KOLM = 1,
  ERROR_DOMAIN_ZELTO = 2,
  ERROR_DOMAIN_GPS = 3,
};

// g_DownloadWarningKind: the warning shown after a download that succeeded.
enum DownloadWarningKind : int {
  WARNING_NONE = 0,
  WARNING_BOOTLOADER_NOT_UPDATED = 1,
  WARNING_BOOTLOADER_VERSION_MISMATCH = 2,
  WARNING_BOOT_CERT_NOT_UPDATED = 3,
};

// g_OperationMethod holds the target's storage as an HW_StorageType_E
// (platform/norvane/kolm_enums.h): 0 NOR, 1 NAND (the window's NFB), 2 eMMC.

// g_MultiLoadOption: single load or Multi-Load.
enum MultiLoadOption : int {
  SINGLE_LOAD = 0,
  MULTI_LOAD = 1,
  MULTI_LOAD_MULTI_MEMORY = 2,
};

// g_ParamReadSettingKind: the area the parameter-read dialog edits.
enum ParamReadSettingKind : int {
  PARAM_READ_NONE = 0,
  PARAM_READ_SEC_RO = 1,
  PARAM_READ_CUST_PARA = 2,
  PARAM_READ_OTP = 3,
  PARAM_READ_GPS = 4,
};
