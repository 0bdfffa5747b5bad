#pragma once
// The library's debug log: a file that records what the library did while
// the log is on (Kolm_DebugOn), at the path Kolm_SetDebugLogPath set.

namespace kolm {

// Writes one line (with a time stamp) when the log is on.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kolm
