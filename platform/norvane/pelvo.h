#pragma once
// The Pelvo library (libpelvo.so): switches a USB data card into download
// mode and back.
//
// The data card is the phone whose control line is published in the port
// folder as the entry "USBCARD" (or the path in $KESTRIN_PELVO_DEVICE). In
// download mode the phone shows its USB COM port, which the caller then
// finds among the COM ports; switched back, that port goes away.

#include <cstdint>

#define PELVO_API __attribute__((visibility("default")))

struct PelvoSwitchObject;
typedef PelvoSwitchObject* PELVO_HANDLE;  // null: no switch

enum PELVO_STATUS : int {
  PELVO_OK = 0,
  PELVO_NO_CARD = 1,         // no data card is published
  PELVO_CARD_BUSY = 2,       // its control line is held by another program
  PELVO_NO_ANSWER = 3,       // the card did not answer in time
  PELVO_REFUSED = 4,         // the card answered with an error
  PELVO_INVALID_HANDLE = 5,  // not a handle of EnableUSBSwitch, or released already
  PELVO_INVALID_OPTION = 6,  // an option text the library does not know
};

// Switches the data card into download mode and waits for the card to
// confirm it. `options` is null, empty or "-b" (the window's call; the same
// switch). Answers a handle that DisableUSBSwitch takes, or null on failure
// (PELVO_GetLastStatus says why).
PELVO_API PELVO_HANDLE EnableUSBSwitch(const char* options);
// Switches the card back and releases the handle (0 or a PELVO_STATUS).
PELVO_API int DisableUSBSwitch(PELVO_HANDLE handle);
// The status of the last EnableUSBSwitch of this thread.
PELVO_API int PELVO_GetLastStatus();
// The text of a status; never null.
PELVO_API const char* PELVO_StatusToString(int status);
