#pragma once
// The engineering-mode connection that the reset, backup and restore
// commands share, and the watchdog step they may end with.

#include "params/general_parameter.h"
#include "platform/norvane/zelto.h"

namespace ConsoleMode {

class GeneralSetting;

// How the reset, backup and restore commands begin: loads the authentication
// file and the certificates (a failure names `failurePrefix`), starts the
// timer and connects, releasing the authentication once connected. False
// when a step fails, after its line.
bool ConnectZeltoWithCertificates(GeneralSetting& general, const char* failurePrefix,
                                  BootResult* bootResult);

// Connects the Zelto library to the phone: over USB when "com-port" is
// exactly "USB", else over the UART. False after
// "[ZELTO] connect with target failed: " and the library's text.
bool ConnectZeltoTarget(const GeneralKestrinParameter& general, AUTH_HANDLE* auth,
                        SCERT_HANDLE* scert, ROOTCERT_HANDLE* rootCert, BootResult* bootResult);
int ConnectZeltoUart(const GeneralKestrinParameter& general, AUTH_HANDLE* auth, SCERT_HANDLE* scert,
                     ROOTCERT_HANDLE* rootCert, BootResult* bootResult);
// `*foundPort` (when given) takes the USB port it found.
int ConnectZeltoUsb(const GeneralKestrinParameter& general, AUTH_HANDLE* auth, SCERT_HANDLE* scert,
                    ROOTCERT_HANDLE* rootCert, BootResult* bootResult,
                    uint16_t* foundPort = nullptr);

// Arms the phone's watchdog (5000 ms); true when the phone took it, else
// false after a line with the library's text.
bool EnableTargetWatchdog();

}  // namespace ConsoleMode
