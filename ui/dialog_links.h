#pragma once
// What the dialogs start on the main window. The main window sets these when
// it is created (TMainForm::ConnectLaunchControls) and clears them when it
// goes; without a main window a dialog that would start an operation starts
// nothing, and the download agent counts as ready.

#include <functional>

struct DialogLaunchLinks {
  // Starts the worker for g_Operation (the main window's StartOperation).
  std::function<void()> StartOperation;
  // 0 when the loaded download agent is ready for an operation.
  std::function<int()> CheckDownloadAgentReady;
};

extern DialogLaunchLinks g_DialogLaunch;

// Starts the operation through the link, unless an operation runs already.
void StartOperationFromDialog();
