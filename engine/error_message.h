// The text of the message box that ends a failed operation of the window.
//
// The worker hands in what the failed run left (its status, the pending text
// of the failed routine, the port and baud rate it used) and the libraries'
// status-name lookups; the builders return the whole message, which the
// worker keeps as its pending message and shows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct ErrorMessageInput {
  // The failing status as the library returned it; -1 is the tool's own.
  int32_t status = 0;
  // The secure-platform code: the low byte of the connect result's
  // m_nsp_error_code. Shown for Kolm codes of 6000 and above.
  uint8_t nsp_error_code = 0;
  // The text the failed routine left (the worker's pending message).
  std::string hint;
  // g_ComPort, named by the COM-port rows.
  int com_port = 0;
  // The UART_BAUDRATE value of the run's ComPortSetting (m_baudrate).
  int baudrate = 0;
  // Kolm_StatusToString.
  std::function<const char*(int32_t)> kolm_status_name;
  // ZELTO_StatusToString.
  std::function<const char*(int32_t)> zelto_status_name;
  // Shows a text in a message box of its own at once and returns once the
  // user has closed it; used when a row needs the routine's text shown
  // before the error message.
  std::function<void(const std::string&)> show_message;
};

// The rate in bit/s of a UART_BAUDRATE value (0 for the value 0), or -1 for a
// value outside the table.
int32_t UartBaudrateOf(int baudrate);

// A Kolm status: header, explanation, "[HINT]:" and the hint.
std::string MakeKolmErrorMessage(const ErrorMessageInput& input);

// A status of the GPS firmware wrapper, in the same form.
std::string MakeGpsErrorMessage(const ErrorMessageInput& input);

// A Zelto status: "ZELTO ERROR: ", the library's text, a line break and the
// hint.
std::string MakeZeltoErrorMessage(const ErrorMessageInput& input);

// The final report of a failed run, by the error domain of the run
// (ErrorDomain): a Zelto status above 0 takes the Zelto form, a GPS status
// the GPS form, every other status the Kolm form.
std::string MakeFinalReportMessage(int error_domain, const ErrorMessageInput& input);
