#include "app/format_ranges.h"

#include "app/tool_state.h"

HW_StorageType_E GetStorageType() {
  // An unknown value (a hand-edited settings file) counts as NOR.
  if (g_OperationMethod == HW_STORAGE_NAND || g_OperationMethod == HW_STORAGE_EMMC) {
    return static_cast<HW_StorageType_E>(g_OperationMethod);
  }
  return HW_STORAGE_NOR;
}

uint32_t GetManualFormatStartAddress() {
  if (g_OperationMethod == HW_STORAGE_NAND) return g_NandFormatStartAddr;
  if (g_OperationMethod == HW_STORAGE_EMMC) return 0;
  return g_FormatStartAddr;
}

uint32_t GetManualFormatLength() {
  if (g_OperationMethod == HW_STORAGE_NAND) return g_NandFormatLength;
  if (g_OperationMethod == HW_STORAGE_EMMC) return 0;
  return g_FormatLength;
}
