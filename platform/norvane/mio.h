#pragma once
// The USB-serial bridge library (libmiodll.so), loaded at run time by name:
//   void* lib = dlopen(MIO_LIBRARY_FILE, RTLD_NOW);
//   auto pull = reinterpret_cast<mio_pull_t>(dlsym(lib, MIO_PULL_ENTRY));
//
// mio_pull drives one control line of the bridge behind an open serial
// line: line 0 is the phone's power key (DTR), line 1 its power enable
// (RTS). The power-on pulse is: line 0 high, 200 ms, line 0 low, 200 ms,
// line 1 high. On a line without modem lines (a pseudo-terminal serving a
// virtual handset) the library sends the same change to the serving side as
// a power-line message (norvane/PROTOCOL.md).

#include <cstdint>

#define MIO_API __attribute__((visibility("default")))

namespace win {
class SerialPort;
}

// The open serial line the power-on hook hands over.
typedef win::SerialPort* MIO_DEVICE;

enum MIO_STATUS : int {
  MIO_OK = 0,
  MIO_INVALID_DEVICE = 1,  // a null device
  MIO_INVALID_LINE = 2,    // a line other than 0 and 1
  MIO_LINE_FAILED = 3,     // the device refused the change
};

constexpr int MIO_LINE_POWER_KEY = 0;
constexpr int MIO_LINE_POWER_ENABLE = 1;

extern "C" {
// Sets `line` of the bridge to `value` (non-zero: high).
MIO_API int mio_pull(MIO_DEVICE device, int line, int value);
// The text of a status; never null.
MIO_API const char* mio_status_text(int status);
}

typedef int (*mio_pull_t)(MIO_DEVICE device, int line, int value);
typedef const char* (*mio_status_text_t)(int status);

// The file beside the executable and its entries.
constexpr const char* MIO_LIBRARY_FILE = "libmiodll.so";
constexpr const char* MIO_PULL_ENTRY = "mio_pull";
constexpr const char* MIO_STATUS_TEXT_ENTRY = "mio_status_text";
