#pragma once
// Settings of the engine that the tool state lacks: the pauses and limits of
// its waits, in one record whose default initialisers are the tool's values
// (`g_EngineWaits = {}` puts them back). Written on the main thread while no
// operation runs.

#include <atomic>
#include <cstdint>

#include "app/shared_word.h"

struct EngineWaits {
  // The pause before a retry, in milliseconds; the stop flag ends it early.
  SharedWord<uint32_t> m_RetryPauseMs = 1000;
  // Pause between two enumerations of the USB COM-port wait, and the
  // wait's limit, in milliseconds.
  SharedWord<uint32_t> m_UsbPortPollMs = 100;
  SharedWord<uint32_t> m_UsbPortWaitLimitMs = 60000;
  // Pause between two tries of a new USB COM port (ten tries).
  SharedWord<uint32_t> m_UsbPortProbePauseMs = 200;
};

extern EngineWaits g_EngineWaits;

inline std::atomic<uint32_t>& g_RetryPauseMs = g_EngineWaits.m_RetryPauseMs;
inline std::atomic<uint32_t>& g_UsbPortPollMs = g_EngineWaits.m_UsbPortPollMs;
inline std::atomic<uint32_t>& g_UsbPortWaitLimitMs = g_EngineWaits.m_UsbPortWaitLimitMs;
inline std::atomic<uint32_t>& g_UsbPortProbePauseMs = g_EngineWaits.m_UsbPortProbePauseMs;

// True when g_StopFlag asks the running operation to stop.
bool StopAsked();
// Sleeps `ms` milliseconds in short steps; false when a stop was asked
// meanwhile.
bool PauseUnlessStopped(uint32_t ms);
