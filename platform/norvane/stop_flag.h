#pragma once
// The stop flag that every long call of the Norvane libraries takes and
// polls (KolmStopFlag, ZeltoStopFlag and GpsStopFlag are all this type):
// it asks the call to stop once it holds KOLM_STOP_REQUEST (9876).

#include <atomic>
#include <cstdint>

#include "platform/norvane/kolm_enums.h"

// The one test of the flag; a missing flag never asks to stop.
inline bool StopAsked(const std::atomic<int32_t>* flag) {
  return flag != nullptr && flag->load() == KOLM_STOP_REQUEST;
}
