#pragma once
// Which phones leave a factory-data backup on USB with the extra
// ZELTO_UsbAfterBackup step before the watchdog restart: the chips QN425M
// and 137 (a model the chip table gives no name). Both roads ask here.

#include <cstdint>

#include "platform/norvane/kolm_enums.h"

// The chip model 137, which BBCHIP_TYPE does not name.
constexpr uint32_t BBCHIP_MODEL_137 = 137;

inline bool NeedsUsbStepAfterBackup(uint32_t chip_type) {
  return chip_type == QN425M || chip_type == BBCHIP_MODEL_137;
}
