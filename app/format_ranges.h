#pragma once
// The storage kind and the manual format range of the current operation
// method, as the record builders and command recording use them.

#include <cstdint>

#include "platform/norvane/kolm.h"

// 1 NAND for NFB, 2 eMMC, else 0 NOR.
HW_StorageType_E GetStorageType();
// The manual range of NOR or NFB; 0 for eMMC, whose ranges are the 64-bit
// globals.
uint32_t GetManualFormatStartAddress();
uint32_t GetManualFormatLength();
