/*
 * Gives forms free functions for text and number conversion, mostly by forwarding to AnsiString,
 * plus the current folder and the silent abort.
 */
#include "platform/vcl/sysutils.h"

#include <filesystem>

namespace vcl {

AnsiString IntToStr(long long value) {
  return AnsiString(value);
}

// Pads with zeros but never cuts: 255 with 4 digits gives "00FF", 0x12345 gives "12345". A
// negative count becomes 0, since printf would read a negative width as left alignment.
AnsiString IntToHex(unsigned long long value, int digits) {
  return AnsiString::Format("%0*llX", digits < 0 ? 0 : digits, value);
}

int StrToInt(const AnsiString& text) {
  return text.ToInt();
}
int StrToIntDef(const AnsiString& text, int default_value) {
  return text.ToIntDef(default_value);
}
AnsiString Trim(const AnsiString& text) {
  return text.Trim();
}
AnsiString UpperCase(const AnsiString& text) {
  return text.UpperCase();
}
AnsiString LowerCase(const AnsiString& text) {
  return text.LowerCase();
}
bool SameText(const AnsiString& a, const AnsiString& b) {
  return a.CompareIC(b) == 0;
}

AnsiString GetCurrentDir() {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::current_path(ec);
  return ec ? AnsiString() : AnsiString(folder.string());
}

void Abort() {
  throw EAbort();
}

}  // namespace vcl
