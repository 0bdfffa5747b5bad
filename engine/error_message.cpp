#include "engine/error_message.h"

#include <array>
#include <cstdarg>
#include <cstdio>

#include "app/option_codes.h"
#include "engine/gps_error_table.h"
#include "engine/kolm_error_table.h"
#include "platform/norvane/kolm_status.h"

namespace {

// printf-style formatting into a string of whatever length the text needs.
[[gnu::format(printf, 1, 2)]] std::string FormatText(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text;
  if (length > 0) {
    text.resize(static_cast<size_t>(length));
    std::vsnprintf(text.data(), text.size() + 1, format, again);
  }
  va_end(again);
  return text;
}

// The text with its first "%d" replaced by the number in decimal.
std::string FillNumber(const char* text, int value) {
  std::string filled = text;
  const size_t at = filled.find("%d");
  if (at != std::string::npos) filled.replace(at, 2, std::to_string(value));
  return filled;
}

const char* NameOf(const std::function<const char*(int32_t)>& lookup, int32_t status) {
  const char* name = lookup ? lookup(status) : nullptr;
  return name ? name : "";
}

std::string KolmHeader(const ErrorMessageInput& input) {
  if (input.status >= 6000) {
    return FormatText(" KESTRIN ERROR : %s (%d) , NSP ERROE CODE : 0x%02X. ",
                      NameOf(input.kolm_status_name, input.status), input.status,
                      static_cast<unsigned>(input.nsp_error_code));
  }
  if (input.status == -1) return " KESTRIN ERROR : FROM UI ";
  return FormatText(" KESTRIN ERROR : %s ( %d ) ", NameOf(input.kolm_status_name, input.status),
                    input.status);
}

std::string BaudrateText(const char* format, int baudrate) {
  const int32_t rate = UartBaudrateOf(baudrate);
  if (rate < 0) {
    return FormatText("Failed to change baudrate to an unknown rate (baud-rate value %d).",
                      baudrate);
  }
  return FillNumber(format, rate);
}

std::string JoinMessage(const std::string& header, const std::string& explanation,
                        const std::string& hint) {
  return header + "\n\n" + explanation + "\n[HINT]:\n" + hint;
}

}  // namespace

int32_t UartBaudrateOf(int baudrate) {
  static constexpr std::array<int32_t, 14> kRates = {
      0, 921600, 460800, 230400, 115200, 57600, 38400, 19200, 9600, 4800, 2400, 1200, 300, 110};
  if (baudrate < 0 || static_cast<size_t>(baudrate) >= kRates.size()) return -1;
  return kRates[static_cast<size_t>(baudrate)];
}

std::string MakeKolmErrorMessage(const ErrorMessageInput& input) {
  const std::string header = KolmHeader(input);
  std::string explanation;
  std::string hint = input.hint;
  const KolmErrorRow* row = input.status == -1 ? nullptr : FindKolmErrorRow(input.status);
  if (row != nullptr) {
    switch (row->status) {
      case S_COM_PORT_OPEN_FAIL:
      case S_COM_PORT_SET_TIMEOUT_FAIL:
        explanation = FillNumber(row->explanation, input.com_port);
        break;
      case S_DA_CHANGE_BAUDRATE_FAIL:
        explanation = BaudrateText(row->explanation, input.baudrate);
        break;
      default:
        explanation = row->explanation;
        break;
    }
    if (row->hint != nullptr) hint = row->hint;
    // The routine's own text is shown by itself first; the error message
    // then follows with nothing after "[HINT]:".
    if (row->status == S_DA_FINISH_CMD_FAIL && input.show_message) {
      if (!hint.empty()) input.show_message(hint);
      hint.clear();
    }
  }
  return JoinMessage(header, explanation, hint);
}

std::string MakeGpsErrorMessage(const ErrorMessageInput& input) {
  const std::string header = input.status == -1
                                 ? std::string(" GPS MESSAGE : ( UI )\n\n")
                                 : FormatText(" GPS ERROR : ( %d )\n\n", input.status);
  const char* explanation = input.status == -1 ? nullptr : FindGpsExplanation(input.status);
  return JoinMessage(header, explanation ? explanation : "", input.hint);
}

std::string MakeZeltoErrorMessage(const ErrorMessageInput& input) {
  return std::string("ZELTO ERROR: ") + NameOf(input.zelto_status_name, input.status) + "\r\n" +
         input.hint;
}

std::string MakeFinalReportMessage(int error_domain, const ErrorMessageInput& input) {
  if (error_domain == ERROR_DOMAIN_ZELTO && input.status > 0) return MakeZeltoErrorMessage(input);
  if (error_domain == ERROR_DOMAIN_GPS) return MakeGpsErrorMessage(input);
  return MakeKolmErrorMessage(input);
}
