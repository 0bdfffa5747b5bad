#include "ui/dialog_values.h"

#include <cstring>

#include "platform/win/format.h"
#include "platform/win/numbers.h"

namespace dialogs {

namespace {

bool Read32(const vcl::AnsiString& text, int base, const char* what, uint32_t* value) {
  bool range_error = false;
  const uint32_t read = win::StrToUL32(text.str(), base, &range_error);
  if (range_error) {
    vcl::ShowMessage(win::Format("%s \"%s\" is out of range: at most 0xFFFFFFFF (4294967295).",
                                 what, text.c_str()));
    return false;
  }
  *value = read;
  return true;
}

}  // namespace

uint64_t AlignUp(uint64_t value, uint32_t alignment) {
  if (alignment == 0) {
    vcl::ShowMessage("Fail to align a number");
    return 0;
  }
  return ((value - 1) / alignment + 1) * alignment;
}

bool ReadHex32(const vcl::AnsiString& text, const char* what, uint32_t* value) {
  return Read32(text, 16, what, value);
}

bool ReadDec32(const vcl::AnsiString& text, const char* what, uint32_t* value) {
  return Read32(text, 10, what, value);
}

uint64_t ReadUInt64(const vcl::AnsiString& text, int base) {
  if (text.IsEmpty()) return 0;
  return win::StringToUInt64(text.str(), nullptr, base);
}

vcl::AnsiString HexText8(uint32_t value) {
  return win::Format("0x%08X", value);
}

vcl::AnsiString HexText11(uint64_t value) {
  return win::Format("0x%011llX", static_cast<unsigned long long>(value));
}

}  // namespace dialogs
