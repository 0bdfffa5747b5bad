#pragma once
// What the engineering-mode routines of the worker share: the connect, the
// choice of the backup folder's name, the folder operations, the USB wait,
// the stage display and the reset run before a restore or an upload.

#include <cstdint>
#include <string>

#include "platform/norvane/kolm.h"
#include "platform/vcl/ansi_string.h"
#include "platform/vcl/color.h"

class tboot_1;

// The UART or USB connect of the Zelto library; `out` receives the boot
// ROM's report whatever the status. Returns the library's status.
int ConnectZeltoTarget(tboot_1& worker, BootResult& out);

// The backup folder's name: the COM number when `useComNumber` is set, when
// the phone lacks the RID function or answers an empty RID, or when the RID
// is no plain folder name (then `preserve` is cleared); else the RID. False
// when the phone offers the function but the query or the read fails.
bool GetBackupFolderName(tboot_1& worker, vcl::AnsiString& name, bool& preserve, bool useComNumber);

// Puts the path of the phone's folder `name` into `folder`, makes the
// folder "backup" when missing and puts back what a crashed backup left:
// 0 the folder cannot be used (`*error` says why), 1 the phone's folder
// already exists, 2 it does not. The phone's folder itself is made by the
// backup once it is complete.
int CreateBackupFolder(const vcl::AnsiString& name, vcl::AnsiString& folder, std::string* error);

// In USB mode: waits for the phone's new COM port into g_ComPort and shows
// it in panel 2; false when none came. Over UART: true at once.
bool ZeltoUsbWait(tboot_1& worker);

// The stage display of a routine: the gauge's caption and colour.
void ShowZeltoStage(tboot_1& worker, const char* text, vcl::TColor color);

// EnterZeltoResetFactoryDefault with the retry rule of the run.
int ResetWithRetries(tboot_1& worker);

// True when the run resets the phone before its restore or upload.
bool ResetComesFirst();

// True when a restore or an upload follows the run's download or format,
// which the phone's watchdog restart must then prepare.
bool RestoreOrUploadFollowsStep();
