#pragma once
// The library's debug log: a file (default "C:\ZELTO_DLL.log", mapped by
// platform/win) that receives one line per call while the log is on.
// Safe from any thread.

#include <string>

namespace zelto {

void SetLogPath(const std::string& system_path);
// false when the file cannot be opened.
bool LogOn();
void LogOff();
// Empties the file (it stays on if it was).
bool LogClear();
void Log(const std::string& line);

}  // namespace zelto
