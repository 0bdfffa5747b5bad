#pragma once
// The 30 registers of the DRAM EMI block and the keys of the general set
// that hold them, in the record's order. The connect fill reads the keys
// into the record; the window's command recording writes the window's
// block into the keys.

#include <cstddef>
#include <cstdint>

#include "platform/norvane/kolm.h"

constexpr size_t kDramEmiWordCount = 30;

// "emi-setting$emi-gen-a" ... "emi-setting$emi-arb-i".
extern const char* const kDramEmiKeys[kDramEmiWordCount];

// Register `i` (below kDramEmiWordCount) of the block.
uint32_t* DramEmiWord(EmiSetting& emi, size_t i);
uint32_t DramEmiValue(const EmiSetting& emi, size_t i);
