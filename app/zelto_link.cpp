#include "app/zelto_link.h"

#include "platform/norvane/pelvo.h"
#include "platform/norvane/zelto.h"

int StartZelto() {
  return ZELTO_Init(0);
}

int StopZelto() {
  return ZELTO_Deinit();
}

void CancelZeltoBlockingCall() {
  ZELTO_CancelBlockingCall();
}

PELVO_HANDLE SwitchUsbDataCard() {
  return EnableUSBSwitch("-b");
}

void SwitchUsbDataCardBack(PELVO_HANDLE handle) {
  DisableUSBSwitch(handle);
}
