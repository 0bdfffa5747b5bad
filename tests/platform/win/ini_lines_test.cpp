#include "platform/win/ini_lines.h"

#include <gtest/gtest.h>

namespace win {
namespace {

TEST(IniLines, FindsTheFirstLineThatIsNeitherSectionKeyNorComment) {
  struct Case {
    const char* text;
    int line;
    const char* found;
  } cases[] = {
      {"\xEF\xBB\xBF[chip]\r\ntype = 10\r\n\r\n; note\n# note\n[Backup] ; the files\nk=\n", 0, ""},
      {"", 0, ""},
      {"[chip]\ntype=10\nthis is not a key\n", 3, "this is not a key"},
      {"[chip\ntype=1\n", 1, "[chip"},
      {"[]\n", 1, "[]"},
      {"[a]\n  = value  \n", 2, "= value"},
      {"[a]\nk=1\n[b] x\n", 3, "[b] x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const IniLineProblem problem = FindMalformedIniLine(c.text);
    EXPECT_EQ(problem.line, c.line);
    EXPECT_EQ(problem.text, c.found);
    EXPECT_EQ(problem.reason.empty(), c.line == 0);
  }
}

}  // namespace
}  // namespace win
