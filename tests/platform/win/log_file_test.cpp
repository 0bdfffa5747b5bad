#include "platform/win/log_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <unistd.h>

#include "file_contents.h"
#include "temp_folder.h"

namespace win {
namespace {

// "[HH:MM:SS] text\n" for each text, in order.
bool TimedLines(const std::string& log, std::initializer_list<std::string> texts) {
  size_t at = 0;
  for (const std::string& text : texts) {
    const std::string line = log.substr(at, 11 + text.size() + 1);
    if (line.size() != 11 + text.size() + 1 || line[0] != '[' || line[3] != ':' || line[6] != ':' ||
        line.substr(9, 2) != "] " || line.substr(11) != text + "\n") {
      return false;
    }
    for (size_t i : {1, 2, 4, 5, 7, 8}) {
      if (line[i] < '0' || line[i] > '9') return false;
    }
    at += line.size();
  }
  return at == log.size();
}

TEST(LogFile, AppendsTimedLinesAndEmptiesOnRequest) {
  TempFolder dir;
  const std::string path = dir / "LIB.log";
  std::ofstream(path) << "earlier run\n";
  LogFile log;
  log.Line("not open: dropped");
  ASSERT_TRUE(log.Open(path));
  log.Line("connect");
  // Each line is in the file at once, before the log closes.
  const std::string text = FileBytes(path);
  ASSERT_EQ(text.substr(0, 12), "earlier run\n");
  EXPECT_TRUE(TimedLines(text.substr(12), {"connect"})) << text;
  ASSERT_TRUE(log.Open(path, true));
  log.Line("fresh");
  log.Close();
  log.Line("closed: dropped");
  EXPECT_TRUE(TimedLines(FileBytes(path), {"fresh"})) << FileBytes(path);
}

TEST(LogFile, AFileThatCannotBeOpenedLeavesTheOpenOneInPlace) {
  TempFolder dir;
  LogFile log;
  ASSERT_TRUE(log.Open(dir / "a.log"));
  EXPECT_FALSE(log.Open(dir / "no/such/folder/b.log"));
  EXPECT_TRUE(log.IsOpen());
  log.Line("still here");
  EXPECT_NE(FileBytes(dir / "a.log").find("still here"), std::string::npos);
}

TEST(LogFile, ALinkAtTheLogsPathIsNotWrittenThrough) {
  TempFolder dir;
  const std::string target = dir / "precious";
  std::ofstream(target) << "keep\n";
  ASSERT_EQ(symlink(target.c_str(), (dir / "LIB.log").c_str()), 0);
  for (bool empty : {false, true}) {
    SCOPED_TRACE(empty);
    LogFile log;
    EXPECT_FALSE(log.Open(dir / "LIB.log", empty));
    EXPECT_FALSE(log.IsOpen());
    log.Line("dropped");
    EXPECT_EQ(FileBytes(target), "keep\n");
  }
}

}  // namespace
}  // namespace win
