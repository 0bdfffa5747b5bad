#pragma once
// The Enable Boot page of the main window (its tab shown from the Window
// menu): "Open" loads the Boot Cert file that START sends to the phone.
// Main thread only.

#include "platform/vcl/vcl.h"

class TMainForm;

class MainFormEnableBoot {
 public:
  explicit MainFormEnableBoot(TMainForm& form);
  MainFormEnableBoot(const MainFormEnableBoot&) = delete;
  MainFormEnableBoot& operator=(const MainFormEnableBoot&) = delete;

  vcl::TTabSheet* ts_EnableBoot = nullptr;
  vcl::TGroupBox* gb_BootCert = nullptr;
  vcl::TLabel* lb_boot_cert_file_path = nullptr;
  vcl::TEdit* ed_boot_cert_file_path = nullptr;
  vcl::TButton* btn_BootCertOpen = nullptr;  // "Open"
  vcl::TButton* bt_start_enable_boot = nullptr;
  vcl::TButton* bt_stop_enable_boot = nullptr;
};
