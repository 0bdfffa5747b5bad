#include "console/command_line.h"

#include <iostream>

namespace ConsoleMode {

namespace {

std::string BuildUsageText() {
  static const char* const kLines[] = {
      "Usage: Kestrin.exe OPTION...",
      "Run Kestrin in console mode.",
      "Example: Kestrin.exe -i config_file",
      "",
      "Mandatory:",
      "  -i    console mode configuration file",
      "",
      "Overwriting settings specified in the configuration file:",
      "  -p    COM port",
      "  -d    download agent file path",
      "  -s    scatter file path",
      "",
      "Miscellaneous:",
      "  -o    specify a KOLM DLL log file path (default: C:\\KOLM_DLL.log)",
      "  -m    specify a ZELTO DLL log file path (default: C:\\ZELTO_DLL.log)",
      "  -q    suppress console mode messages",
      "  -v    show all console mode messages",
      "  -h    display this help and exit",
      "  -P    set platform information for performance analysis",
      "  -C    set test description for performance analysis",
      "  -S    set test step for performance analysis",
      "  -B    set code base information for performance analysis",
  };
  std::string text = "\n";
  for (const char* line : kLines) {
    text += line;
    text += '\n';
  }
  return text;
}

// Ends the parse with the usage text, the line that names the bad option,
// and exit code -1.
[[noreturn]] void RefuseOption(const std::string& why) {
  std::cout << g_UsageText << "[Error] " << why << std::endl;
  throw UsageExit{-1};
}

}  // namespace

const std::string g_UsageText = BuildUsageText();

int OptionScanner::Next() {
  m_Argument.clear();
  m_StoppedAtWord = false;
  m_Letter = 0;
  m_MissingArgument = false;
  if (m_GroupPos >= m_Group.size()) {
    if (m_Index >= m_Words.size()) return -1;
    const std::string& word = m_Words[m_Index];
    if (word.empty() || word[0] != '-' || word == "-") {
      m_Argument = word;
      m_StoppedAtWord = true;
      return -1;
    }
    if (word == "--") {
      ++m_Index;
      if (m_Index < m_Words.size()) {
        m_Argument = m_Words[m_Index];
        m_StoppedAtWord = true;
      }
      return -1;
    }
    m_Group = word.substr(1);
    m_GroupPos = 0;
    ++m_Index;
  }

  const char letter = m_Group[m_GroupPos++];
  m_Letter = letter;
  const size_t at = letter == ':' ? std::string::npos : m_Options.find(letter);
  if (at == std::string::npos) return '?';
  const bool takesArgument = at + 1 < m_Options.size() && m_Options[at + 1] == ':';
  if (!takesArgument) return letter;

  if (m_GroupPos < m_Group.size()) {
    m_Argument = m_Group.substr(m_GroupPos);
  } else if (m_Index < m_Words.size()) {
    m_Argument = m_Words[m_Index++];
  } else {
    m_Group.clear();
    m_GroupPos = 0;
    m_MissingArgument = true;
    return '?';
  }
  m_Group.clear();
  m_GroupPos = 0;
  return letter;
}

CommandLineArguments::CommandLineArguments(const std::vector<std::string>& arguments,
                                           bool requireConfigFile) {
  Parse(arguments);
  if (requireConfigFile) RequireConfigFile();
}

void CommandLineArguments::RequireConfigFile() const {
  if (m_ConfigFile.empty()) {
    throw InvalidCommandLineArgument("Please specify a configuration file with the -i option");
  }
}

void CommandLineArguments::Parse(const std::vector<std::string>& arguments) {
  OptionScanner scanner(arguments, kOptionString);
  for (int option = scanner.Next(); option != -1; option = scanner.Next()) {
    const std::string& argument = scanner.Argument();
    switch (option) {
      case 'i':
        m_ConfigFile = argument;
        break;
      case 'p':
        m_ComPort = argument;
        break;
      case 'd':
        m_DaFile = argument;
        break;
      case 's':
        m_ScatterFile = argument;
        break;
      case 'o':
        m_KolmLogFile = argument;
        break;
      case 'm':
        m_ZeltoLogFile = argument;
        break;
      case 'P':
        m_Platform = argument;
        break;
      case 'C':
        m_TestDescription = argument;
        break;
      case 'S':
        m_TestStep = argument;
        break;
      case 'B':
        m_CodeBase = argument;
        break;
      case 'q':
        m_Verbosity = 0;
        break;
      case 'v':
        m_Verbosity = 2;
        break;
      case 'h':
        std::cout << g_UsageText << std::flush;
        throw UsageExit{0};
      default:
        if (scanner.MissingArgument()) {
          RefuseOption(std::string("The option -") + scanner.Letter() + " needs an argument");
        }
        RefuseOption(std::string("Unknown option \"-") + scanner.Letter() + "\"");
    }
  }
  if (scanner.StoppedAtWord()) {
    RefuseOption("Unknown option \"" + scanner.Argument() +
                 "\": a word that is neither an option nor the argument of one");
  }
}

}  // namespace ConsoleMode
