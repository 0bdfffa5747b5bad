#pragma once
// Errors of the XML layer: the first error libxml2 reports while a call runs
// (with its line), and the texts the layer raises.

#include <string>

#include <libxml/xmlerror.h>

namespace XML {

// The first error reported, in the form the layer raises it.
struct FirstError {
  bool present = false;
  int line = 0;  // 0: the error has no line (a missing file, a bad schema)
  std::string file;
  std::string reason;
};

// Catches the errors libxml2 reports on this thread while it lives, keeps
// the first, and puts the previous handler back when it goes.
class ErrorCollector {
 public:
  ErrorCollector();
  ~ErrorCollector();
  ErrorCollector(const ErrorCollector&) = delete;
  ErrorCollector& operator=(const ErrorCollector&) = delete;

  // Records an error of the layer's own (not libxml2's), unless one is held.
  void Record(int line, const std::string& file, const std::string& reason);
  const FirstError& First() const { return m_First; }

  // The handler to give the schema parser and validator.
  static void Handle(void* collector, xmlErrorPtr error);

 private:
  FirstError m_First;
  void* m_PreviousContext;
  xmlStructuredErrorFunc m_PreviousHandler;
};

// "Syntax error: line N" (or "Syntax error" without a line), a line feed and
// the reason, which begins with the file's name when the error has one.
std::string ParseErrorText(const FirstError& error);

// The message of a failed library call that has no text of its own:
// "(call) Error: HEX (DEC) @ file/line".
[[noreturn]] void ThrowCallError(const char* call, long status, const char* file, int line);

}  // namespace XML

#define XML_CHECK_CALL(ok, call) \
  ((ok) ? static_cast<void>(0) : ::XML::ThrowCallError(call, -1, __FILE__, __LINE__))
