#include "xml/xml_error.h"

#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include <libxml/globals.h>

namespace XML {

namespace {

std::string WithoutTrailingBlanks(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
    text.pop_back();
  }
  return text;
}

}  // namespace

ErrorCollector::ErrorCollector()
    : m_PreviousContext(xmlStructuredErrorContext), m_PreviousHandler(xmlStructuredError) {
  xmlSetStructuredErrorFunc(this, &ErrorCollector::Handle);
}

ErrorCollector::~ErrorCollector() {
  xmlSetStructuredErrorFunc(m_PreviousContext, m_PreviousHandler);
}

void ErrorCollector::Record(int line, const std::string& file, const std::string& reason) {
  if (m_First.present) return;
  m_First.present = true;
  m_First.line = line;
  m_First.file = file;
  m_First.reason = reason;
}

void ErrorCollector::Handle(void* collector, xmlErrorPtr error) {
  if (collector == nullptr || error == nullptr) return;
  // A reference to an entity that no declaration gives is only a warning
  // for libxml2 when the document names an external subset; it is an error
  // here, since that subset is never loaded.
  if (error->level == XML_ERR_WARNING && error->code != XML_WAR_UNDECLARED_ENTITY) return;
  auto* self = static_cast<ErrorCollector*>(collector);
  self->Record(error->line, error->file ? error->file : "",
               WithoutTrailingBlanks(error->message ? error->message : "unknown error"));
}

std::string ParseErrorText(const FirstError& error) {
  std::string reason = error.reason;
  if (!error.file.empty()) reason = error.file + ": " + reason;
  if (error.line != 0) {
    return "Syntax error: line " + std::to_string(error.line) + "\n" + reason;
  }
  return "Syntax error\n" + reason;
}

void ThrowCallError(const char* call, long status, const char* file, int line) {
  char text[512];
  std::snprintf(text, sizeof text, "(%s) Error: %lX (%ld) @ %s/%d", call,
                static_cast<unsigned long>(static_cast<uint32_t>(status)), status, file, line);
  throw std::runtime_error(text);
}

}  // namespace XML
