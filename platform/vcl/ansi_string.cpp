#include "platform/vcl/ansi_string.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "platform/vcl/sysutils.h"

namespace vcl {

namespace {

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= ' ';
}

char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Parses a whole text as a 32-bit integer: optional blanks around, an
// optional sign, decimal digits, or hexadecimal after "0x", "0X" or "$".
bool ParseInt(const std::string& text, int& out) {
  std::size_t i = 0;
  std::size_t end = text.size();
  while (i < end && IsBlank(text[i])) ++i;
  while (end > i && IsBlank(text[end - 1])) --end;
  if (i == end) return false;
  bool negative = false;
  if (text[i] == '+' || text[i] == '-') {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < end && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < end && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == end) return false;
  long long value = 0;
  for (; i < end; ++i) {
    char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = c - 'A' + 10;
    } else {
      return false;
    }
    value = value * base + digit;
    if (value > 0xFFFFFFFFLL) return false;
  }
  if (negative) value = -value;
  if (base == 10 && (value > INT_MAX || value < INT_MIN)) return false;
  // Hexadecimal texts name a 32-bit pattern: 0xFFFFFFFF is -1.
  if (base == 16) {
    if (value < INT_MIN) return false;
    out = static_cast<int>(static_cast<uint32_t>(value));
    return true;
  }
  out = static_cast<int>(value);
  return true;
}

}  // namespace

AnsiString::AnsiString(int value) : s_(std::to_string(value)) {}
AnsiString::AnsiString(unsigned value) : s_(std::to_string(value)) {}
AnsiString::AnsiString(long value) : s_(std::to_string(value)) {}
AnsiString::AnsiString(unsigned long value) : s_(std::to_string(value)) {}
AnsiString::AnsiString(long long value) : s_(std::to_string(value)) {}
AnsiString::AnsiString(unsigned long long value) : s_(std::to_string(value)) {}
AnsiString::AnsiString(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%g", value);
  s_ = buffer;
}

AnsiString AnsiString::SubString(int index, int count) const {
  if (count <= 0) return AnsiString();
  long long start = index < 1 ? 0 : index - 1;
  long long length = count;
  if (index < 1) length += index - 1;  // characters before 1 are cut off
  if (length <= 0 || start >= static_cast<long long>(s_.size())) return AnsiString();
  return AnsiString(s_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
}

int AnsiString::Pos(const AnsiString& sub) const {
  if (sub.s_.empty()) return 0;
  std::size_t at = s_.find(sub.s_);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

int AnsiString::LastDelimiter(const AnsiString& delimiters) const {
  std::size_t at = s_.find_last_of(delimiters.s_);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

AnsiString& AnsiString::Delete(int index, int count) {
  if (index < 1 || count <= 0 || index > Length()) return *this;
  s_.erase(static_cast<std::size_t>(index - 1), static_cast<std::size_t>(count));
  return *this;
}

AnsiString& AnsiString::Insert(const AnsiString& text, int index) {
  if (index < 1) index = 1;
  if (index > Length() + 1) index = Length() + 1;
  s_.insert(static_cast<std::size_t>(index - 1), text.s_);
  return *this;
}

char& AnsiString::operator[](int index) {
  if (index < 1 || index > Length()) {
    throw ERangeError(Format("String index %d out of range 1..%d", index, Length()));
  }
  return s_[static_cast<std::size_t>(index - 1)];
}

char AnsiString::operator[](int index) const {
  if (index < 1 || index > Length()) {
    throw ERangeError(Format("String index %d out of range 1..%d", index, Length()));
  }
  return s_[static_cast<std::size_t>(index - 1)];
}

AnsiString AnsiString::Trim() const {
  return TrimLeft().TrimRight();
}

AnsiString AnsiString::TrimLeft() const {
  std::size_t i = 0;
  while (i < s_.size() && IsBlank(s_[i])) ++i;
  return AnsiString(s_.substr(i));
}

AnsiString AnsiString::TrimRight() const {
  std::size_t end = s_.size();
  while (end > 0 && IsBlank(s_[end - 1])) --end;
  return AnsiString(s_.substr(0, end));
}

AnsiString AnsiString::UpperCase() const {
  std::string out = s_;
  for (char& c : out) c = AsciiUpper(c);
  return AnsiString(std::move(out));
}

AnsiString AnsiString::LowerCase() const {
  std::string out = s_;
  for (char& c : out) c = AsciiLower(c);
  return AnsiString(std::move(out));
}

int AnsiString::ToInt() const {
  int value = 0;
  if (!ParseInt(s_, value)) {
    throw EConvertError(Format("'%s' is not a valid integer value", s_.c_str()));
  }
  return value;
}

int AnsiString::ToIntDef(int default_value) const {
  int value = 0;
  return ParseInt(s_, value) ? value : default_value;
}

double AnsiString::ToDouble() const {
  std::string text = Trim().str();
  char* end = nullptr;
  errno = 0;
  double value = std::strtod(text.c_str(), &end);
  if (text.empty() || end == nullptr || *end != '\0' || errno == ERANGE) {
    throw EConvertError(Format("'%s' is not a valid floating point value", s_.c_str()));
  }
  return value;
}

int AnsiString::CompareIC(const AnsiString& other) const {
  std::size_t n = std::min(s_.size(), other.s_.size());
  for (std::size_t i = 0; i < n; ++i) {
    unsigned char a = static_cast<unsigned char>(AsciiLower(s_[i]));
    unsigned char b = static_cast<unsigned char>(AsciiLower(other.s_[i]));
    if (a != b) return a < b ? -1 : 1;
  }
  if (s_.size() == other.s_.size()) return 0;
  return s_.size() < other.s_.size() ? -1 : 1;
}

AnsiString AnsiString::FormatV(const char* format, va_list args) {
  va_list copy;
  va_copy(copy, args);
  char small[256];
  int needed = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (needed < 0) throw EConvertError("Invalid format text");
  if (static_cast<std::size_t>(needed) < sizeof small) return AnsiString(small);
  std::vector<char> big(static_cast<std::size_t>(needed) + 1);
  std::vsnprintf(big.data(), big.size(), format, args);
  return AnsiString(std::string(big.data(), static_cast<std::size_t>(needed)));
}

AnsiString AnsiString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  AnsiString out = FormatV(format, args);
  va_end(args);
  return out;
}

AnsiString& AnsiString::sprintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  *this = FormatV(format, args);
  va_end(args);
  return *this;
}

AnsiString& AnsiString::cat_sprintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  *this += FormatV(format, args);
  va_end(args);
  return *this;
}

std::ostream& operator<<(std::ostream& out, const AnsiString& text) {
  return out << text.str();
}

}  // namespace vcl
