#pragma once
// The library's debug log: off until GPS_Kolm_DebugOn opens its file; every
// line carries the local time. Safe from any thread.

#include <string>

namespace gps {

// Opens (appending) the file at `path` (already mapped); false when it
// cannot be opened, and the log stays as it was.
bool OpenDebugLog(const std::string& path);
void CloseDebugLog();
// Writes one line when the log is on.
void DebugLine(const std::string& text);

}  // namespace gps
