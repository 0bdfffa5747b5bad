#include "console/port_advice.h"

#include "platform/norvane/kolm_status.h"
#include "platform/norvane/zelto_status.h"
#include "platform/win/com_open_advice.h"

namespace ConsoleMode {

namespace {

std::string Advice(int com) {
  if (com < 1) return {};
  const std::string advice = win::ComOpenAdvice(com);
  return advice.empty() ? advice : ". " + advice;
}

}  // namespace

std::string KolmPortAdvice(int status, int com) {
  return status == S_COM_PORT_OPEN_FAIL ? Advice(com) : std::string();
}

std::string ZeltoPortAdvice(int status, int com) {
  return status == ZELTO_COM_OPEN_FAILED ? Advice(com) : std::string();
}

}  // namespace ConsoleMode
