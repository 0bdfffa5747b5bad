#pragma once
// The engineering-mode connection that the reset, backup and restore
// commands share, and the watchdog step they may end with.

#include "params/general_parameter.h"
#include "platform/norvane/zelto.h"

namespace ConsoleMode {

// Connects the Zelto library to the phone: over USB when "com-port" is
// exactly "USB", else over the UART. False after
// "[ZELTO] connect with target failed: " and the library's text.
bool ConnectZeltoTarget(const GeneralKestrinParameter& general, AUTH_HANDLE* auth,
                        SCERT_HANDLE* scert, ROOTCERT_HANDLE* rootCert, BootResult* bootResult);
int ConnectZeltoUart(const GeneralKestrinParameter& general, AUTH_HANDLE* auth, SCERT_HANDLE* scert,
                     ROOTCERT_HANDLE* rootCert, BootResult* bootResult);
int ConnectZeltoUsb(const GeneralKestrinParameter& general, AUTH_HANDLE* auth, SCERT_HANDLE* scert,
                    ROOTCERT_HANDLE* rootCert, BootResult* bootResult);

// Arms the phone's watchdog (5000 ms); true when the phone took it.
bool EnableTargetWatchdog();

}  // namespace ConsoleMode
