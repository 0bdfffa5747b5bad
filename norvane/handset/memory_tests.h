#pragma once
// The DA's memory tests run against the phone's model of its memories: the
// external RAM with its bad cells (bits stuck low at given word addresses)
// and the flash with its bad blocks. The flash tests read the flash's
// geometry only; they never change what the flash holds.

#include <functional>

#include "norvane/handset/profile.h"
#include "norvane/wire/records.h"

namespace handset {

// Called with the value under test (data bit, address line, pattern);
// returns false when the test must stop (the host aborted).
using TestStep = std::function<bool(uint32_t value)>;

// `ram` is the external RAM as the DA currently sees it. The outcome's
// status is 0 when the test passed; kDeviceAborted when `step` said stop.
wire::MemoryTestOutcome RunMemoryTest(const Profile& profile, const wire::RamInfo& ram,
                                      const wire::MemoryTestRequest& request, const TestStep& step);

}  // namespace handset
