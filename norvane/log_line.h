#pragma once
// One line of a library's debug log: the local time, the text, and a flush so
// that the line is in the file even if the process dies next.

#include <cstdio>
#include <ctime>
#include <string>

namespace norvane {

inline void WriteLogLine(FILE* file, const std::string& text) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
  std::fprintf(file, "[%s] %s\n", stamp, text.c_str());
  std::fflush(file);
}

}  // namespace norvane
