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
  const struct {
    const char* arguments;
    int code;
    const char* said;  // what console mode answers with
  } cases[] = {
      // A blank or empty argument is a word of its own, which no option takes.
      {"' '", 255, "[Error] Unknown option \" \""},
      {"''", 255, "[Error] Unknown option \"\""},
      {"-i config.xml", 4, "[Error] "},
  };
  for (const auto& c : cases) {
    std::string output;
    // Console mode itself answers: none of these is a configuration it can run.
    EXPECT_EQ(RunProgram(c.arguments, &output), c.code) << c.arguments;
    EXPECT_NE(output.find(c.said), std::string::npos) << c.arguments << ": " << output;
  }
}

}  // namespace
