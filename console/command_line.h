#pragma once
// Console mode's command line: the splitter that cuts the process command
// line into words, the option scanner, the parsed options and the usage text.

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

// The most arguments after the program's path that the splitter keeps.
inline constexpr int kMaxArguments = 127;

// Cuts `text` into words: the program's path first, then the arguments. A
// word that begins with a double quotation mark runs to the next one (the
// marks are not part of it); other words end at a blank or tab. There is no
// escape character. The result is the number of words, the program's path
// included: 0 for an empty line, or when the program's path opens a
// quotation that never closes.
int SplitCommandLine(const std::string& text, std::vector<std::string>* words);

// The option scanner over the words of SplitCommandLine.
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

 private:
  const std::vector<std::string>& m_Words;
  std::string m_Options;
  size_t m_Index = 1;
  std::string m_Group;  // letters of the current word still to be read
  size_t m_GroupPos = 0;
  std::string m_Argument;
};

class CommandLineArguments {
 public:
  // Sets the defaults and parses `commandLine` (the whole process command
  // line, program path first). -h and bad options end in UsageExit after
  // the usage text is written to the standard output; a missing -i raises
  // InvalidCommandLineArgument (unless `requireConfigFile` is false: the
  // console entry asks RequireConfigFile once the verbosity is set, so that
  // -q silences that error too).
  explicit CommandLineArguments(const std::string& commandLine, bool requireConfigFile = true);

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
  void Parse(const std::string& commandLine);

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
