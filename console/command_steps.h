#pragma once
// Steps that every console command which connects to the phone shares: the
// authentication handle, the certificates and the USB COM port.

#include <cstdint>
#include <string>

#include "common/non_copyable.h"
#include "platform/norvane/kolm.h"

namespace ConsoleMode {

class GeneralSetting;

// The authentication file of the general setting, loaded when one is named.
// Released by Release() once the main library call has returned, or when
// the command leaves earlier.
class AuthenticationHandle : NonCopyable {
 public:
  explicit AuthenticationHandle(const GeneralSetting& general);
  ~AuthenticationHandle() { Release(); }
  AUTH_HANDLE& Get() { return m_Handle; }
  void Release();

 private:
  AUTH_HANDLE m_Handle = nullptr;
  bool m_Created = false;
};

// Loads both certificates of the general copy; false (after the library's
// line and one naming the file) when a named certificate does not load.
bool LoadCertificates(GeneralSetting& general, const char* failurePrefix);

// Waits for the phone's USB COM port and writes what it found. `searching`
// is the line written before the wait. False when none came (the caller
// writes its own line then). With `byteSized`, for the Kolm library's port
// record, a port above COM255 is refused with a line of its own rather
// than cut to another port.
bool FindUsbComPort(const char* searching, uint16_t* port, bool byteSized);

// Where the general copy names no COM port (0), waits for the phone's USB
// COM port (writing `searching` first) and boots over USB through it. False,
// after the failure line, when none comes.
bool UseUsbComPortWhenNone(const char* searching, ComPortSetting& com, ConnectArg& connect);

// Switches a USB data card into download mode when the general copy asks
// for it ("enable-usb-datacard-download") and holds no switch yet.
void EnableDataCardSwitch(GeneralSetting& general);

// A text field of a library record, read no further than the field.
template <size_t N>
std::string FieldText(const char (&field)[N]) {
  size_t length = 0;
  while (length < N && field[length] != '\0') ++length;
  return std::string(field, length);
}

}  // namespace ConsoleMode
