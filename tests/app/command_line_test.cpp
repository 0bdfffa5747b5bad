#include "app/command_line.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <string>

namespace {

TEST(CommandLine, JoinsTheProgramAndItsArgumentsQuotingWhereNeeded) {
  struct Case {
    std::vector<const char*> argv;
    std::string joined;
    std::string arguments;
  };
  const Case cases[] = {
      {{"/opt/kestrin"}, "/opt/kestrin", ""},
      {{"/opt/kestrin", " "}, "/opt/kestrin \" \"", "\" \""},
      {{"/opt/kestrin", ""}, "/opt/kestrin \"\"", "\"\""},
      {{"/opt/kestrin", "-i", "my config.xml"},
       "/opt/kestrin -i \"my config.xml\"",
       "-i \"my config.xml\""},
      {{"/opt/k", "say \"hi\""}, "/opt/k \"say \\\"hi\\\"\"", "\"say \\\"hi\\\"\""},
  };
  for (const Case& c : cases) {
    const int argc = static_cast<int>(c.argv.size());
    EXPECT_EQ(JoinCommandLine(argc, c.argv.data()), c.joined);
    EXPECT_EQ(ArgumentsText(argc, c.argv.data()), c.arguments);
  }
}

TEST(EntryPoint, AnyArgumentTakesTheConsoleRoadWithoutAWindow) {
  // No display at all: the console road must not need one.
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb " KESTRIN_BINARY_DIR
      "/bin/kestrin ' ' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status));
  // Console mode ran: the argument is no configuration option.
  EXPECT_EQ(WEXITSTATUS(status), 4);
  EXPECT_EQ(output.rfind("[Error] Please specify a configuration file with the -i option", 0), 0u)
      << output;
}

}  // namespace
