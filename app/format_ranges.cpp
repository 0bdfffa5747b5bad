#include "app/format_ranges.h"

#include "app/tool_state.h"

HW_StorageType_E GetStorageType() {
  if (g_OperationMethod == METHOD_NFB) return HW_STORAGE_NAND;
  if (g_OperationMethod == METHOD_EMMC) return HW_STORAGE_EMMC;
  return HW_STORAGE_NOR;
}

uint32_t GetManualFormatStartAddress() {
  if (g_OperationMethod == METHOD_NFB) return g_NandFormatStartAddr;
  if (g_OperationMethod == METHOD_EMMC) return 0;
  return g_FormatStartAddr;
}

uint32_t GetManualFormatLength() {
  if (g_OperationMethod == METHOD_NFB) return g_NandFormatLength;
  if (g_OperationMethod == METHOD_EMMC) return 0;
  return g_FormatLength;
}
