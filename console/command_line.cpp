#include "console/command_line.h"

#include <iostream>

#include "console/usage_text.h"

namespace ConsoleMode {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

int SplitCommandLine(const std::string& text, std::vector<std::string>* words) {
  words->clear();
  if (text.empty()) return 0;

  size_t pos = 0;
  // The program's path.
  if (text[0] == '"') {
    size_t close = text.find('"', 1);
    if (close == std::string::npos) return 0;
    words->push_back(text.substr(1, close - 1));
    pos = close + 1;
  } else {
    size_t end = 0;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    words->push_back(text.substr(0, end));
    pos = end;
  }

  while (static_cast<int>(words->size()) <= kMaxArguments) {
    while (pos < text.size() && IsBlank(text[pos])) ++pos;
    if (pos >= text.size()) break;
    if (text[pos] == '"') {
      size_t close = text.find('"', pos + 1);
      if (close == std::string::npos) {
        words->push_back(text.substr(pos + 1));
        break;
      }
      words->push_back(text.substr(pos + 1, close - pos - 1));
      pos = close + 1;
    } else {
      size_t end = pos;
      while (end < text.size() && !IsBlank(text[end])) ++end;
      words->push_back(text.substr(pos, end - pos));
      pos = end;
    }
  }
  return static_cast<int>(words->size());
}

int OptionScanner::Next() {
  m_Argument.clear();
  if (m_GroupPos >= m_Group.size()) {
    if (m_Index >= m_Words.size()) return -1;
    const std::string& word = m_Words[m_Index];
    if (word.empty() || word[0] != '-' || word == "-") {
      m_Argument = word;
      return -1;
    }
    if (word == "--") {
      ++m_Index;
      if (m_Index < m_Words.size()) m_Argument = m_Words[m_Index];
      return -1;
    }
    m_Group = word.substr(1);
    m_GroupPos = 0;
    ++m_Index;
  }

  const char letter = m_Group[m_GroupPos++];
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
    return '?';
  }
  m_Group.clear();
  m_GroupPos = 0;
  return letter;
}

CommandLineArguments::CommandLineArguments(const std::string& commandLine, bool requireConfigFile) {
  Parse(commandLine);
  if (requireConfigFile) RequireConfigFile();
}

void CommandLineArguments::RequireConfigFile() const {
  if (m_ConfigFile.empty()) {
    throw InvalidCommandLineArgument("Please specify a configuration file with the -i option");
  }
}

void CommandLineArguments::Parse(const std::string& commandLine) {
  std::vector<std::string> words;
  SplitCommandLine(commandLine, &words);
  OptionScanner scanner(words, kOptionString);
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
        std::cout << UsageText(words.empty() ? std::string() : words[0]) << std::flush;
        throw UsageExit{0};
      default:
        std::cout << UsageText(words.empty() ? std::string() : words[0]) << std::flush;
        throw UsageExit{-1};
    }
  }
}

}  // namespace ConsoleMode
