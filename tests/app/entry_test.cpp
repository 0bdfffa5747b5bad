#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

// Runs the program without any display, so that a window road would fail.
int RunProgram(const std::string& arguments, std::string* output) {
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb " +
                              std::string(KESTRIN_BINARY_DIR) + "/bin/kestrin " + arguments +
                              " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -2;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) *output += buffer;
  const int status = pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
}

TEST(EntryPoint, AnyArgumentTakesTheConsoleRoadWithoutAWindow) {
  for (const char* arguments : {"' '", "''", "-i config.xml"}) {
    std::string output;
    EXPECT_EQ(RunProgram(arguments, &output), 255) << arguments;  // -1
    EXPECT_EQ(output.rfind("usage: kestrin", 0), 0u) << arguments << ": " << output;
  }
}

}  // namespace
