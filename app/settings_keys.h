#pragma once
// The settings file's register and range keys with their globals and
// defaults, shared by the reading and the writing so that both keep the
// same keys in the same order.

#include <cstdint>

#include "platform/norvane/kolm_records.h"

// The 30 words of g_DramEmiSetting kept in [EMI] (word 0, the "manual
// values valid" flag, is not kept), in file order.
struct EmiWordKey {
  const char* key;
  uint32_t EmiSetting::*word;
  uint32_t fallback;
};
extern const EmiWordKey kEmiWordKeys[30];

// The 32-bit format ranges of [FORM].
struct Hex32Key {
  const char* key;
  uint32_t* global;
  uint32_t fallback;
};
extern const Hex32Key kFormatRangeKeys[4];

// The eMMC format ranges of [FORM].
struct Hex64Key {
  const char* key;
  uint64_t* global;
  uint64_t fallback;
};
extern const Hex64Key kEmmcRangeKeys[6];

// Defaults of [EMI] outside the register words.
constexpr uint32_t kDefaultBankConfig = 0x00004102;
constexpr uint32_t kDefaultNandAcccon = 0x000007FF;
