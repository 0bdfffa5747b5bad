#pragma once
// The File Management page of the main window (its tab hidden, as is its
// Window item): "Get Exception Log" fetches the exception log named in
// ed_ExceptionLog from the phone into the file ed_SaveExceptionLog shows,
// which "Save As..." chooses. Main thread only.

#include "engine/operation_window.h"
#include "platform/vcl/vcl.h"

class TMainForm;

class MainFormFileManagement {
 public:
  explicit MainFormFileManagement(TMainForm& form);
  MainFormFileManagement(const MainFormFileManagement&) = delete;
  MainFormFileManagement& operator=(const MainFormFileManagement&) = delete;

  vcl::TTabSheet* ts_FileManagement = nullptr;
  vcl::TButton* m_FS_StartButton = nullptr;  // "Get Exception Log"
  vcl::TButton* m_FS_StopButton = nullptr;
  vcl::TLabel* lb_ExceptionLog = nullptr;
  vcl::TEdit* ed_ExceptionLog = nullptr;
  vcl::TGroupBox* gb_SaveExceptionLog = nullptr;
  vcl::TButton* bt_SaveExceptionLog = nullptr;  // "Save As..."
  vcl::TEdit* ed_SaveExceptionLog = nullptr;

  // The file on the phone and the PC path, for the launch copy.
  void Capture(LaunchControls& controls) const;
};
