#pragma once
// AnsiString: the window code's 8-bit text. It holds UTF-8 in a std::string
// and offers the methods the forms use, 1-based where the VCL is 1-based
// (SubString, Pos, operator[], Delete, Insert, LastDelimiter).

#include <compare>
#include <concepts>
#include <cstdarg>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace vcl {

class AnsiString {
 public:
  AnsiString() = default;
  AnsiString(const char* text) : s_(text ? text : "") {}
  AnsiString(const char* text, std::size_t length) : s_(text ? std::string(text, length) : "") {}
  AnsiString(std::string text) : s_(std::move(text)) {}
  AnsiString(std::string_view text) : s_(text) {}
  explicit AnsiString(char c) : s_(1, c) {}
  // Numbers become their decimal text, as the VCL's constructors do.
  AnsiString(int value);
  AnsiString(unsigned value);
  AnsiString(long value);
  AnsiString(unsigned long value);
  AnsiString(long long value);
  AnsiString(unsigned long long value);
  AnsiString(double value);

  // Bytes, not characters: a Chinese character counts 3.
  int Length() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }
  const char* c_str() const { return s_.c_str(); }
  const std::string& str() const { return s_; }
  std::string& str() { return s_; }
  operator std::string_view() const { return s_; }

  // Characters start at 1. Out-of-range parts are cut off, never an error.
  AnsiString SubString(int index, int count) const;
  // 1-based position of the first occurrence, 0 when absent (or `sub` empty).
  int Pos(const AnsiString& sub) const;
  // 1-based position of the last byte that is one of `delimiters`, 0 when none.
  int LastDelimiter(const AnsiString& delimiters) const;
  AnsiString& Delete(int index, int count);
  AnsiString& Insert(const AnsiString& text, int index);
  // Checked 1-based access; throws ERangeError outside 1..Length().
  char& operator[](int index);
  char operator[](int index) const;

  // Blanks and control characters (bytes up to ' ') are trimmed.
  AnsiString Trim() const;
  AnsiString TrimLeft() const;
  AnsiString TrimRight() const;
  // ASCII letters only; other bytes (UTF-8 sequences) stay as they are.
  AnsiString UpperCase() const;
  AnsiString LowerCase() const;
  // Decimal, or hexadecimal with "0x"/"$"; throws EConvertError otherwise or
  // when the value does not fit in 32 bits.
  int ToInt() const;
  int ToIntDef(int default_value) const;
  double ToDouble() const;
  // Case-insensitive comparison (ASCII), <0, 0 or >0.
  int CompareIC(const AnsiString& other) const;

  // printf-style formatting with a literal format, checked by the compiler.
  AnsiString& sprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  AnsiString& cat_sprintf(const char* format, ...) __attribute__((format(printf, 2, 3)));
  static AnsiString Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static AnsiString FormatV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

  AnsiString& operator+=(const AnsiString& other) {
    s_ += other.s_;
    return *this;
  }
  AnsiString& operator+=(const char* other) {
    s_ += other ? other : "";
    return *this;
  }
  // Only a char appends a character: a number appends its decimal text.
  template <class C>
  requires std::same_as<C, char> AnsiString& operator+=(C c) {
    s_ += c;
    return *this;
  }

  friend AnsiString operator+(const AnsiString& a, const AnsiString& b) {
    return AnsiString(a.s_ + b.s_);
  }
  friend AnsiString operator+(const AnsiString& a, const char* b) {
    return AnsiString(a.s_ + (b ? b : ""));
  }
  friend AnsiString operator+(const char* a, const AnsiString& b) {
    return AnsiString((a ? a : "") + b.s_);
  }
  template <class C>
  requires std::same_as<C, char>
  friend AnsiString operator+(const AnsiString& a, C b) { return AnsiString(a.s_ + b); }

  friend bool operator==(const AnsiString& a, const AnsiString& b) { return a.s_ == b.s_; }
  friend bool operator==(const AnsiString& a, const char* b) { return a.s_ == (b ? b : ""); }
  friend std::strong_ordering operator<=>(const AnsiString& a, const AnsiString& b) {
    return a.s_.compare(b.s_) <=> 0;
  }

 private:
  std::string s_;
};

std::ostream& operator<<(std::ostream& out, const AnsiString& text);

}  // namespace vcl

template <>
struct std::hash<vcl::AnsiString> {
  std::size_t operator()(const vcl::AnsiString& s) const noexcept {
    return std::hash<std::string>()(s.str());
  }
};
