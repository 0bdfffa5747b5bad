#pragma once
// What every launch handler of the main window shares: the refusal while an
// operation runs, the DA and RootCert prerequisites, the status reset, the
// load the operation works on, and the confirmation dialogs.

#include "app/tool_records.h"

namespace vcl {
class TForm;
}

class TMainForm;

// An operation is running (its worker exists or still works): no launch.
bool OperationRunning();
// The load an operation uses: the current load, else in Multi-Load mode the
// one selected in the tree (null when there is none).
MultiLoadNode* LaunchLoad(const TMainForm& form);
// With no DA loaded: `message`, then the open-DA dialog; true when a DA is
// loaded afterwards.
bool EnsureDownloadAgent(TMainForm& form, const char* message);
// False (after its message) when "Send RootCert Forcibly" has no file.
bool RootCertReady();
// The RootCert of a load's DL handle becomes the one to send.
void LoadRootCertFromLoad(const MultiLoadNode* node);
// The status displays set back for a new run.
void ResetLaunchStatus(TMainForm& form);
// Starts the operation at once, or on the first chip type (0) shows its
// confirmation dialog modally, whose "Go !" starts it.
void StartOrConfirm(TMainForm& form, vcl::TForm* confirmation);
