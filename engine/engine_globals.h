#pragma once
// Settings of the engine that the tool state lacks: the pauses and limits of
// its waits. Written on the main thread while no operation runs.

#include <atomic>
#include <cstdint>

// The pause before a retry, in milliseconds; the stop flag ends it early.
extern std::atomic<uint32_t> g_RetryPauseMs;
// Pause between two enumerations of the USB COM-port wait, and the wait's
// limit, in milliseconds.
extern std::atomic<uint32_t> g_UsbPortPollMs;
extern std::atomic<uint32_t> g_UsbPortWaitLimitMs;
// Pause between two tries of a new USB COM port (ten tries).
extern std::atomic<uint32_t> g_UsbPortProbePauseMs;

// Sleeps `ms` milliseconds in short steps; false when a stop was asked
// meanwhile (g_StopFlag holds the stop value).
bool PauseUnlessStopped(uint32_t ms);
