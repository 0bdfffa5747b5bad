#pragma once
// Stops an operation while the phone is silent and measures how long the
// operation takes to return after the stop.
//
// The operation runs on a thread of its own. Once the phone's stall fault
// has struck (the phone took the request and answers nothing more), the
// stop flag is set; the outcome is the operation's status and the time
// from the stop to its return. Each measurement is written to the test's
// output ("stop latency") and recorded as the test's property.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <iostream>
#include <string>
#include <thread>

#include "norvane/handset/faults.h"

namespace stop_test {

struct StopOutcome {
  bool stalled = false;   // the phone went silent before the operation ended
  bool returned = false;  // the operation returned after the stop
  int status = 0;
  std::chrono::milliseconds latency{0};
};

inline StopOutcome StopWhileSilent(handset::Faults& faults, std::atomic<int32_t>& stop,
                                   const std::function<int()>& call, const std::string& what) {
  using Clock = std::chrono::steady_clock;
  StopOutcome out;
  std::promise<std::pair<int, Clock::time_point>> ended;
  std::future<std::pair<int, Clock::time_point>> result = ended.get_future();
  std::thread worker([&] {
    const int status = call();
    ended.set_value({status, Clock::now()});
  });
  // The event: the phone has gone silent, or the operation ended first.
  while (!faults.WaitUntilStalled(std::chrono::milliseconds(50))) {
    if (result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) break;
  }
  out.stalled = faults.stalled();
  const Clock::time_point stopped_at = Clock::now();
  stop.store(9876);
  // Generous: the operation is meant to return within half a second.
  out.returned = result.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  if (out.returned) {
    const auto [status, at] = result.get();
    out.status = status;
    out.latency = std::chrono::duration_cast<std::chrono::milliseconds>(at - stopped_at);
    std::cout << "stop latency: " << what << ": " << out.latency.count() << " ms" << std::endl;
    ::testing::Test::RecordProperty("stop_latency_ms", static_cast<int>(out.latency.count()));
  }
  worker.join();
  return out;
}

}  // namespace stop_test
