#pragma once
// SimpleIni passes over a line it cannot read. A file that people write by
// hand (a virtual phone's profile, "BACKUP.INI") is better refused with the
// line that is wrong: this check finds it before SimpleIni loads the text.

#include <string>
#include <string_view>

namespace win {

struct IniLineProblem {
  int line = 0;        // 1-based; 0 when every line is well-formed
  std::string text;    // the line, without blanks around it
  std::string reason;  // e.g. "a section line without its ']'"
};

// Every line must be blank, a comment ("; ..." or "# ..."), a section
// ("[name]", perhaps with a "; comment" after it) or "key=value" with a key.
IniLineProblem FindMalformedIniLine(std::string_view text);

}  // namespace win
