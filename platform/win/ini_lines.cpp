#include "platform/win/ini_lines.h"

#include "platform/win/trim.h"

namespace win {

IniLineProblem FindMalformedIniLine(std::string_view text) {
  IniLineProblem problem;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = TrimBlanks(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    const char* reason = nullptr;
    if (line.front() == '[') {
      // A comment may follow the section's name.
      const std::string_view section = TrimBlanks(line.substr(0, line.find(';')));
      if (section.size() < 3 || section.back() != ']') reason = "a section line without its ']'";
    } else {
      const size_t eq = line.find('=');
      if (eq == std::string_view::npos || TrimBlanks(line.substr(0, eq)).empty()) {
        reason = "a line that is neither a section, a key=value nor a comment";
      }
    }
    if (reason != nullptr) {
      problem.line = number;
      problem.text = std::string(line);
      problem.reason = reason;
      return problem;
    }
  }
  return problem;
}

}  // namespace win
