// The macro command runs its commands in order until one fails, or until
// a stop is asked for.

#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "console/command.h"
#include "console/stop_flag.h"

namespace {

// A command that notes its run in a shared log and answers as told.
class NotingCommand : public Command {
 public:
  NotingCommand(std::string* log, char name, bool answer)
      : m_Log(log), m_Name(name), m_Answer(answer) {}
  bool Execute() override {
    *m_Log += m_Name;
    return m_Answer;
  }

 private:
  std::string* m_Log;
  char m_Name;
  bool m_Answer;
};

struct MacroCase {
  std::string answers;  // 't' or 'f' per command
  std::string ran;
  bool result;
};

class MacroCommandTest : public ::testing::TestWithParam<MacroCase> {};

TEST_P(MacroCommandTest, StopsAtTheFirstFailure) {
  std::string log;
  MacroCommand macro;
  for (size_t i = 0; i < GetParam().answers.size(); ++i) {
    macro.Add(SharedPtr<Command>(
        new NotingCommand(&log, static_cast<char>('a' + i), GetParam().answers[i] == 't')));
  }
  EXPECT_EQ(macro.Execute(), GetParam().result);
  EXPECT_EQ(log, GetParam().ran);
}

INSTANTIATE_TEST_SUITE_P(Lists, MacroCommandTest,
                         ::testing::Values(MacroCase{"", "", true}, MacroCase{"ttt", "abc", true},
                                           MacroCase{"tft", "ab", false},
                                           MacroCase{"f", "a", false}),
                         [](const auto& info) {
                           return CaseName("answers " + info.param.answers);
                         });

// A command that succeeds although a stop came while it ran (a call that
// no stop reaches): the next command does not start.
class StoppedCommand : public Command {
 public:
  bool Execute() override {
    ConsoleMode::g_StopFlag.store(KOLM_STOP_REQUEST);
    return true;
  }
};

TEST(MacroCommandTest, AStopEndsTheRunBeforeTheNextCommand) {
  std::string log;
  MacroCommand macro;
  macro.Add(SharedPtr<Command>(new StoppedCommand));
  macro.Add(SharedPtr<Command>(new NotingCommand(&log, 'b', true)));
  EXPECT_FALSE(macro.Execute());
  ConsoleMode::g_StopFlag.store(0);
  EXPECT_EQ(log, "");
}

TEST(MacroCommandTest, HoldsTheOnlyReferenceAfterAdd) {
  std::string log;
  SharedPtr<Command> command(new NotingCommand(&log, 'a', true));
  {
    MacroCommand macro;
    macro.Add(command);
    EXPECT_EQ(command.use_count(), 2);
  }
  EXPECT_EQ(command.use_count(), 1);
}

}  // namespace
