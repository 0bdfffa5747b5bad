#include "console/command_line.h"

#include <iostream>

#include "console/usage_text.h"

namespace ConsoleMode {

namespace {

// Ends the parse with the usage text, the line that names the bad option,
// and exit code -1.
[[noreturn]] void RefuseOption(const std::string& program, const std::string& why) {
  std::cout << UsageText(program) << "[Error] " << why << std::endl;
  throw UsageExit{-1};
}

}  // namespace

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
  const std::string program = arguments.empty() ? std::string() : arguments[0];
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
        std::cout << UsageText(program) << std::flush;
        throw UsageExit{0};
      default:
        if (scanner.MissingArgument()) {
          RefuseOption(program,
                       std::string("The option -") + scanner.Letter() + " needs an argument");
        }
        RefuseOption(program, std::string("Unknown option \"-") + scanner.Letter() + "\"");
    }
  }
  if (scanner.StoppedAtWord()) {
    RefuseOption(program, "Unknown option \"" + scanner.Argument() +
                              "\": a word that is neither an option nor the argument of one");
  }
}

}  // namespace ConsoleMode
