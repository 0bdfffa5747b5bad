#include "app/command_line.h"

namespace {

std::string Quote(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
  std::string quoted = "\"";
  for (char c : arg) {
    if (c == '"') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::string Join(int first, int argc, const char* const* argv) {
  std::string text;
  for (int i = first; i < argc; ++i) {
    if (i > first) text += ' ';
    text += Quote(argv[i] != nullptr ? argv[i] : "");
  }
  return text;
}

}  // namespace

std::string JoinCommandLine(int argc, const char* const* argv) {
  return Join(0, argc, argv);
}

std::string ArgumentsText(int argc, const char* const* argv) {
  return Join(1, argc, argv);
}
