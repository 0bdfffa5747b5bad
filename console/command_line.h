#pragma once
// Console mode's command line: the option scanner over the program's
// arguments as the system hands them over (argv: no joining, no splitting
// again), the parsed options and the usage text.

#include <stdexcept>
#include <string>
#include <vector>

namespace ConsoleMode {

// Raised when the command line lacks what a run needs (the -i option).
class InvalidCommandLineArgument : public std::logic_error {
 public:
  explicit InvalidCommandLineArgument(const std::string& message) : std::logic_error(message) {}
};

// Not an error: the command line asks to end the run with this exit code
// once the usage text is written (-h gives 0, a bad option -1). The console
// entry returns the code; nothing else catches it.
struct UsageExit {
  int m_ExitCode;
};

// The options the scanner knows; a letter with ":" takes an argument.
inline constexpr const char* kOptionString = "i:p:d:s:o:m:P:C:S:B:qvh";

// The option scanner over the program's arguments (`words`, the program's
// path first).
class OptionScanner {
 public:
  OptionScanner(const std::vector<std::string>& words, const std::string& options)
      : m_Words(words), m_Options(options) {}

  // The next option letter, '?' for a letter outside the options or one
  // whose argument is missing, or -1 at the first word that is not an
  // option (or after "--").
  int Next();
  // The argument of the last option (or the word where scanning stopped).
  const std::string& Argument() const { return m_Argument; }
  // After -1: true when scanning stopped at a word (Argument()) rather than
  // at the end of the arguments.
  bool StoppedAtWord() const { return m_StoppedAtWord; }
  // After '?': the letter that is no option, or whose argument is missing.
  char Letter() const { return m_Letter; }
  bool MissingArgument() const { return m_MissingArgument; }

 private:
  const std::vector<std::string>& m_Words;
  std::string m_Options;
  size_t m_Index = 1;
  std::string m_Group;  // letters of the current word still to be read
  size_t m_GroupPos = 0;
  std::string m_Argument;
  bool m_StoppedAtWord = false;
  char m_Letter = 0;
  bool m_MissingArgument = false;
};

class CommandLineArguments {
 public:
  // Sets the defaults and parses `arguments` (the program's path first).
  // -h and bad options end in UsageExit after the usage text is written to
  // the standard output; a bad option is named on a line of its own after
  // it. Any word that is neither an option nor an option's argument is a
  // bad option: it would hide the options behind it. A missing -i raises
  // InvalidCommandLineArgument (unless `requireConfigFile` is false: the
  // console entry asks RequireConfigFile once the verbosity is set, so that
  // -q silences that error too).
  explicit CommandLineArguments(const std::vector<std::string>& arguments,
                                bool requireConfigFile = true);

  // Raises InvalidCommandLineArgument when no -i option was given.
  void RequireConfigFile() const;

  std::string GetConfigFile() const { return m_ConfigFile; }
  std::string GetComPort() const { return m_ComPort; }
  std::string GetDaFile() const { return m_DaFile; }
  std::string GetScatterFile() const { return m_ScatterFile; }
  std::string GetKolmLogFile() const { return m_KolmLogFile; }
  std::string GetZeltoLogFile() const { return m_ZeltoLogFile; }
  int GetVerbosity() const { return m_Verbosity; }
  std::string GetPlatform() const { return m_Platform; }
  std::string GetTestDescription() const { return m_TestDescription; }
  std::string GetTestStep() const { return m_TestStep; }
  std::string GetCodeBase() const { return m_CodeBase; }

 private:
  void Parse(const std::vector<std::string>& arguments);

  std::string m_ConfigFile;
  std::string m_ComPort;
  std::string m_DaFile;
  std::string m_ScatterFile;
  std::string m_KolmLogFile = "C:\\KOLM_DLL.log";
  std::string m_ZeltoLogFile = "C:\\ZELTO_DLL.log";
  int m_Verbosity = 1;
  std::string m_Platform;
  std::string m_TestDescription;
  std::string m_TestStep;
  std::string m_CodeBase;
};

}  // namespace ConsoleMode
