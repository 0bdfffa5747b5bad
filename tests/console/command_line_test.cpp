// The console command line: option scanning over the program's arguments,
// the parsed options and the ends that -h and bad options make.

#include "console/command_line.h"
#include "console/usage_text.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

#include "case_name.h"

namespace ConsoleMode {
namespace {

// Captures what is written to std::cout while it lives.
class CoutCapture {
 public:
  CoutCapture() : m_Old(std::cout.rdbuf(m_Buffer.rdbuf())) {}
  ~CoutCapture() { std::cout.rdbuf(m_Old); }
  std::string Text() const { return m_Buffer.str(); }

 private:
  std::ostringstream m_Buffer;
  std::streambuf* m_Old;
};

TEST(OptionScannerTest, ReadsGroupsAttachedArgumentsAndStopsAtTheFirstWord) {
  const std::vector<std::string> words = {"k", "-qi", "c.xml", "-pCOM", "stray", "-v"};
  OptionScanner scanner(words, kOptionString);
  EXPECT_EQ(scanner.Next(), 'q');
  EXPECT_EQ(scanner.Next(), 'i');
  EXPECT_EQ(scanner.Argument(), "c.xml");
  EXPECT_EQ(scanner.Next(), 'p');
  EXPECT_EQ(scanner.Argument(), "COM");
  EXPECT_EQ(scanner.Next(), -1);
  EXPECT_EQ(scanner.Argument(), "stray");
  EXPECT_TRUE(scanner.StoppedAtWord());
}

TEST(OptionScannerTest, TellsTheEndFromAnEmptyWord) {
  const std::vector<std::string> end = {"k", "-q"};
  OptionScanner atEnd(end, kOptionString);
  EXPECT_EQ(atEnd.Next(), 'q');
  EXPECT_EQ(atEnd.Next(), -1);
  EXPECT_FALSE(atEnd.StoppedAtWord());

  const std::vector<std::string> empty = {"k", "-q", ""};
  OptionScanner atEmpty(empty, kOptionString);
  EXPECT_EQ(atEmpty.Next(), 'q');
  EXPECT_EQ(atEmpty.Next(), -1);
  EXPECT_TRUE(atEmpty.StoppedAtWord());
  EXPECT_EQ(atEmpty.Argument(), "");
}

TEST(OptionScannerTest, ADoubleDashEndsTheOptions) {
  const std::vector<std::string> words = {"k", "--", "-q"};
  OptionScanner scanner(words, kOptionString);
  EXPECT_EQ(scanner.Next(), -1);
  EXPECT_EQ(scanner.Argument(), "-q");
  EXPECT_TRUE(scanner.StoppedAtWord());
}

TEST(OptionScannerTest, AnArgumentMayBeginWithAMinus) {
  const std::vector<std::string> words = {"k", "-i", "-q"};
  OptionScanner scanner(words, kOptionString);
  EXPECT_EQ(scanner.Next(), 'i');
  EXPECT_EQ(scanner.Argument(), "-q");
  EXPECT_EQ(scanner.Next(), -1);
}

TEST(OptionScannerTest, UnknownLettersTheColonAndMissingArgumentsAreErrors) {
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"k", "-x"}, std::vector<std::string>{"k", "-:"},
        std::vector<std::string>{"k", "-i"}, std::vector<std::string>{"k", "-qp"}}) {
    OptionScanner scanner(words, kOptionString);
    int answer = scanner.Next();
    if (answer == 'q') answer = scanner.Next();
    EXPECT_EQ(answer, '?') << words[1];
  }
}

using Words = std::vector<std::string>;

// The words after the program's name, for a case's name.
std::string Joined(const Words& words) {
  std::string text;
  for (size_t i = 1; i < words.size(); ++i) text += " " + words[i];
  return text;
}

struct ParseCase {
  Words words;
  std::string config, port, da, scatter, kolmLog, zeltoLog;
  int verbosity;
};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, SetsTheOptions) {
  const ParseCase& c = GetParam();
  CommandLineArguments args(c.words);
  EXPECT_EQ(args.GetConfigFile(), c.config);
  EXPECT_EQ(args.GetComPort(), c.port);
  EXPECT_EQ(args.GetDaFile(), c.da);
  EXPECT_EQ(args.GetScatterFile(), c.scatter);
  EXPECT_EQ(args.GetKolmLogFile(), c.kolmLog);
  EXPECT_EQ(args.GetZeltoLogFile(), c.zeltoLog);
  EXPECT_EQ(args.GetVerbosity(), c.verbosity);
}

const char kKolmLog[] = "C:\\KOLM_DLL.log";
const char kZeltoLog[] = "C:\\ZELTO_DLL.log";

INSTANTIATE_TEST_SUITE_P(
    Lines, ParseTest,
    ::testing::Values(
        ParseCase{{"k", "-i", "c.xml"}, "c.xml", "", "", "", kKolmLog, kZeltoLog, 1},
        ParseCase{{"k", "-iconfig.xml"}, "config.xml", "", "", "", kKolmLog, kZeltoLog, 1},
        ParseCase{{"k", "-qi", "config.xml"}, "config.xml", "", "", "", kKolmLog, kZeltoLog, 0},
        ParseCase{{"k", "-i", "a.xml", "-p", "7", "-d", "da.bin", "-s", "my load/scat.txt", "-o",
                   "k.log", "-m", "z.log"},
                  "a.xml",
                  "7",
                  "da.bin",
                  "my load/scat.txt",
                  "k.log",
                  "z.log",
                  1},
        // Each argument stays as the system handed it over: quotation
        // marks, blanks and what follows them are the argument's own.
        ParseCase{{"k", "-i", "\"lead.xml", "-p", "31"},
                  "\"lead.xml",
                  "31",
                  "",
                  "",
                  kKolmLog,
                  kZeltoLog,
                  1},
        ParseCase{{"k", "-i", "a.xml -p 31"}, "a.xml -p 31", "", "", "", kKolmLog, kZeltoLog, 1},
        ParseCase{{"k", "-i", "a.xml", "--"}, "a.xml", "", "", "", kKolmLog, kZeltoLog, 1},
        // The last of -q and -v counts; a repeated option keeps its last value.
        ParseCase{{"k", "-v", "-v", "-q", "-i", "a.xml", "-i", "b.xml"},
                  "b.xml",
                  "",
                  "",
                  "",
                  kKolmLog,
                  kZeltoLog,
                  0},
        ParseCase{{"k", "-q", "-v", "-i", "a.xml"}, "a.xml", "", "", "", kKolmLog, kZeltoLog, 2}),
    [](const auto& info) { return NumberedCaseName(info.index, Joined(info.param.words)); });

TEST(ParseTest, KeepsThePerformanceTexts) {
  CommandLineArguments args(
      {"k", "-i", "a.xml", "-P", "plat", "-C", "a test", "-S", "step3", "-B", "base"});
  EXPECT_EQ(args.GetPlatform(), "plat");
  EXPECT_EQ(args.GetTestDescription(), "a test");
  EXPECT_EQ(args.GetTestStep(), "step3");
  EXPECT_EQ(args.GetCodeBase(), "base");
}

TEST(ParseTest, AMissingConfigurationIsAnError) {
  try {
    CommandLineArguments args({"k", "-p", "5"});
    FAIL() << "no error";
  } catch (const InvalidCommandLineArgument& error) {
    EXPECT_STREQ(error.what(), "Please specify a configuration file with the -i option");
  }
}

struct UsageCase {
  Words words;
  int exitCode;
  const char* named;  // the line after the usage text, or empty
};

class UsageTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageTest, WritesTheUsageAndEnds) {
  CoutCapture capture;
  int code = 1234;
  try {
    CommandLineArguments args(GetParam().words);
  } catch (const UsageExit& exit) {
    code = exit.m_ExitCode;
  }
  EXPECT_EQ(code, GetParam().exitCode);
  const std::string named = GetParam().named;
  EXPECT_EQ(capture.Text(), UsageText("k") + (named.empty() ? "" : "[Error] " + named + "\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, UsageTest,
    ::testing::Values(
        UsageCase{{"k", "-h"}, 0, ""}, UsageCase{{"k", "-i", "a.xml", "-h"}, 0, ""},
        UsageCase{{"k", "-i"}, -1, "The option -i needs an argument"},
        UsageCase{{"k", "-x", "-i", "a.xml"}, -1, "Unknown option \"-x\""},
        UsageCase{{"k", "-qx", "-i", "a.xml"}, -1, "Unknown option \"-x\""},
        UsageCase{{"k", "-i", "a.xml", "-p"}, -1, "The option -p needs an argument"},
        // A word that is no option would hide the options behind it (here
        // the phone's port): the run is refused, naming the word.
        UsageCase{{"k", "-i", "d.xml", "foo", "-p", "81"},
                  -1,
                  "Unknown option \"foo\": a word that is neither an option nor the argument of "
                  "one"},
        UsageCase{{"k", "-i", "d.xml", "-p", "81", "foo"},
                  -1,
                  "Unknown option \"foo\": a word that is neither an option nor the argument of "
                  "one"},
        UsageCase{{"k", "-i", "d.xml", ""},
                  -1,
                  "Unknown option \"\": a word that is neither an option nor the argument of one"},
        UsageCase{{"k", "--", "-p", "81"},
                  -1,
                  "Unknown option \"-p\": a word that is neither an option nor the argument of "
                  "one"}),
    [](const auto& info) { return NumberedCaseName(info.index, Joined(info.param.words)); });

TEST(UsageTextTest, HasItsLinesInOrder) {
  const std::string text = UsageText("/usr/bin/kestrin");
  EXPECT_EQ(text.find("\nUsage: /usr/bin/kestrin OPTION...\nRun Kestrin in console mode.\n"), 0u);
  EXPECT_NE(text.find("\nExample: /usr/bin/kestrin -i config_file\n"), std::string::npos);
  EXPECT_NE(text.find("\nMandatory:\n  -i    console mode configuration file\n\n"),
            std::string::npos);
  const std::string last = "  -B    set code base information for performance analysis\n";
  EXPECT_NE(text.find(last + "\nFolders ("), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 30);
}

TEST(UsageTextTest, NamesTheFoldersOfThisMachine) {
  setenv("XDG_CONFIG_HOME", "/home/ann/.config", 1);
  setenv("XDG_STATE_HOME", "/home/ann/.local/state", 1);
  setenv("KESTRIN_PORT_DIR", "/run/user/1000/kestrin/ports", 1);
  const std::string text = UsageText("kestrin");
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("XDG_STATE_HOME");
  unsetenv("KESTRIN_PORT_DIR");
  for (const std::string line :
       {"  -o    specify a KOLM DLL log file path (default: "
        "/home/ann/.local/state/kestrin/KOLM_DLL.log)\n",
        "  -m    specify a ZELTO DLL log file path (default: "
        "/home/ann/.local/state/kestrin/ZELTO_DLL.log)\n",
        "  backup INI     /home/ann/.config/kestrin/BACKUP.INI\n",
        "  COM numbers    /home/ann/.config/kestrin/ports.ini (kestrin-ports lists them)\n",
        "  backups        /home/ann/.local/state/kestrin/backup\n",
        "  port folder    /run/user/1000/kestrin/ports (COM N of a virtual phone)\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line << text;
  }
  EXPECT_EQ(text.find("C:\\"), std::string::npos) << text;
  EXPECT_EQ(text.find(".exe"), std::string::npos) << text;
}

TEST(UsageTextTest, NamesTheProgramAsItWasCalled) {
  CoutCapture capture;
  try {
    CommandLineArguments args({"./build/bin/kestrin", "-h"});
  } catch (const UsageExit&) {
  }
  EXPECT_EQ(capture.Text().find("\nUsage: ./build/bin/kestrin OPTION...\n"), 0u);
}

}  // namespace
}  // namespace ConsoleMode
