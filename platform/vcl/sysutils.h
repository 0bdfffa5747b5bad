#pragma once
// The exception classes of the window code and the small text helpers the
// forms call as free functions.

#include <stdexcept>
#include <string>

#include "platform/vcl/ansi_string.h"

namespace vcl {

// The base of the layer's exceptions; Message is what the error box shows.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const AnsiString& message) : std::runtime_error(message.str()) {}
  AnsiString Message() const { return AnsiString(what()); }
};

class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

class ERangeError : public Exception {
 public:
  using Exception::Exception;
};

class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

class EListError : public Exception {
 public:
  using Exception::Exception;
};

class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

AnsiString IntToStr(long long value);
// Upper-case hexadecimal with at least `digits` digits.
AnsiString IntToHex(unsigned long long value, int digits);
int StrToInt(const AnsiString& text);
int StrToIntDef(const AnsiString& text, int default_value);
AnsiString Trim(const AnsiString& text);
AnsiString UpperCase(const AnsiString& text);
AnsiString LowerCase(const AnsiString& text);
bool SameText(const AnsiString& a, const AnsiString& b);
// The process's current folder, without a separator at its end (empty when
// it cannot be told).
AnsiString GetCurrentDir();

}  // namespace vcl

namespace vcl {

// Ends a handler silently: the layer shows no error box for it.
class EAbort : public Exception {
 public:
  EAbort() : Exception("Operation aborted") {}
};

[[noreturn]] void Abort();

}  // namespace vcl
