#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "shell_run.h"

namespace {

// Runs the program without any display, so that a window road would fail.
int RunProgram(
    const std::string& arguments, std::string* output,
    const std::string& environment = "-u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb") {
  std::string said;
  const int code = Shell(
      "env " + environment + " " + std::string(KESTRIN_BINARY_DIR) + "/bin/kestrin " + arguments,
      &said);
  *output += said;
  return code;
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

TEST(EntryPoint, WindowModeWithoutADisplaySaysSoAndNamesConsoleMode) {
  std::string output;
  EXPECT_EQ(RunProgram("", &output, "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"), 1);
#ifdef KESTRIN_WITH_WINDOW
  EXPECT_NE(output.find("kestrin: there is no display to show the window on"), std::string::npos)
      << output;
#else
  EXPECT_NE(output.find("kestrin: this kestrin was built without its window"), std::string::npos)
      << output;
#endif
  EXPECT_NE(output.find("kestrin -i CONFIG_FILE"), std::string::npos) << output;
}

#ifdef KESTRIN_WITH_WINDOW
TEST(EntryPoint, ADisplayThatDoesNotAnswerEndsTheSameWay) {
  std::string output;
  EXPECT_EQ(RunProgram("", &output, "-u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=:64999"), 1)
      << output;
  EXPECT_NE(output.find("kestrin: the window system could not be started"), std::string::npos)
      << output;
  EXPECT_NE(output.find("kestrin -i CONFIG_FILE"), std::string::npos) << output;
}
#endif

}  // namespace
