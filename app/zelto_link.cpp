#include "app/zelto_link.h"

#ifdef KESTRIN_HAVE_ZELTO
#include "platform/norvane/pelvo.h"
#include "platform/norvane/zelto.h"
#endif

// Without the Zelto and Pelvo libraries in the build there is nothing to
// start or switch: the calls answer "not available" (-1).

int StartZelto() {
#ifdef KESTRIN_HAVE_ZELTO
  return ZELTO_Init(0);
#else
  return -1;
#endif
}

int StopZelto() {
#ifdef KESTRIN_HAVE_ZELTO
  return ZELTO_Deinit();
#else
  return -1;
#endif
}

void CancelZeltoBlockingCall() {
#ifdef KESTRIN_HAVE_ZELTO
  ZELTO_CancelBlockingCall();
#endif
}

void SwitchUsbDataCardBack(PELVO_HANDLE handle) {
#ifdef KESTRIN_HAVE_ZELTO
  DisableUSBSwitch(handle);
#else
  (void)handle;
#endif
}
