#pragma once
// The window's calls into the Zelto engineering-mode library and the
// Pelvo USB switch, in one place.

#include "platform/norvane/pelvo.h"

// ZELTO_Init(0) at start-up and ZELTO_Deinit at the main window's close;
// their results are not examined.
int StartZelto();
int StopZelto();
// Makes a blocking Zelto call return (a stop button, the close of a run).
void CancelZeltoBlockingCall();
// Switches a USB data card into download mode (EnableUSBSwitch("-b"));
// null when it could not.
PELVO_HANDLE SwitchUsbDataCard();
// Switches a USB data card back (DisableUSBSwitch with its handle).
void SwitchUsbDataCardBack(PELVO_HANDLE handle);
