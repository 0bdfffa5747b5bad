// kestrin-stelbo [--once] [--timeout SECONDS]
//
// Opens the window "Stelbo" and prints every performance record that a
// console run sends to it. With --once it ends after the first message;
// with --timeout it ends (exit code 1) when nothing came in that time.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/performance_record.h"
#include "platform/win/copydata.h"
#include "tools/stelbo/record_text.h"

namespace {

int Usage() {
  std::fputs("Usage: kestrin-stelbo [--once] [--timeout SECONDS]\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool once = false;
  long timeoutSeconds = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--once") == 0) {
      once = true;
    } else if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc) {
      char* end = nullptr;
      timeoutSeconds = std::strtol(argv[++i], &end, 10);
      if (end == argv[i] || *end != '\0' || timeoutSeconds <= 0) return Usage();
    } else {
      return Usage();
    }
  }

  std::string error;
  auto receiver = win::CopyDataReceiver::Bind(ConsoleMode::kPerformanceReportWindow, &error);
  if (receiver == nullptr) {
    std::fprintf(stderr, "kestrin-stelbo: cannot open the window \"%s\": %s\n",
                 ConsoleMode::kPerformanceReportWindow, error.c_str());
    return 1;
  }
  std::printf("kestrin-stelbo: waiting for performance records\n");
  std::fflush(stdout);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  while (true) {
    auto wait = std::chrono::milliseconds(500);
    if (timeoutSeconds > 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        std::fprintf(stderr, "kestrin-stelbo: no record came in %ld s\n", timeoutSeconds);
        return 1;
      }
      if (left < wait) wait = left;
    }
    win::CopyDataMessage message;
    if (!receiver->Receive(&message, wait)) continue;
    std::fputs(DescribeMessage(message.identifier, message.wparam, message.bytes).c_str(), stdout);
    std::fflush(stdout);
    if (once) return 0;
  }
}
