#pragma once
// The Parameters page of the main window: the parts a parameter update
// writes to or reads from the phone (OTP, security setting, secure RO data,
// customer parameters, GPS firmware). "General Settings" holds a check box
// per part with UPDATE and STOP; each part then has a group, disabled until
// its box is checked, with its Write and Read choice, its Settings button
// and the summaries of what it will write and read. The handlers are the
// main window's (app/main_param_page.cpp). Main thread only.

#include "engine/operation_window.h"
#include "platform/vcl/vcl.h"

class TMainForm;

class MainFormParametersPage {
 public:
  // One part's controls. The security setting is written only: its Read
  // choice stays disabled and it has no read summary.
  struct Part {
    vcl::TCheckBox* m_Box = nullptr;  // under "General Settings"
    vcl::TGroupBox* m_Group = nullptr;
    vcl::TRadioButton* m_Write = nullptr;
    vcl::TRadioButton* m_Read = nullptr;
    vcl::TButton* m_Setting = nullptr;
    vcl::TLabel* m_WriteLabel = nullptr;
    vcl::TEdit* m_WriteInfo = nullptr;
    vcl::TLabel* m_ReadLabel = nullptr;  // null for the security setting
    vcl::TEdit* m_ReadInfo = nullptr;    // null for the security setting
  };

  // Adds the page (its tab hidden) to the form's page control and binds its
  // controls to the form's handlers.
  explicit MainFormParametersPage(TMainForm& form);
  MainFormParametersPage(const MainFormParametersPage&) = delete;
  MainFormParametersPage& operator=(const MainFormParametersPage&) = delete;

  vcl::TTabSheet* ts_Parameter = nullptr;
  vcl::TGroupBox* gb_GeneralSettings = nullptr;
  vcl::TCheckBox* cb_otp = nullptr;
  vcl::TCheckBox* cb_sec_setting = nullptr;
  vcl::TCheckBox* cb_sec_ro = nullptr;
  vcl::TCheckBox* cb_cust = nullptr;
  vcl::TCheckBox* cb_gps = nullptr;
  vcl::TButton* bb_ParameterButton = nullptr;  // "UPDATE"
  vcl::TButton* bb_StopButton = nullptr;       // "STOP"
  Part m_Otp;
  Part m_SecSetting;
  Part m_SecRo;
  Part m_Cust;
  Part m_Gps;

  // A part's group with everything in it enabled or disabled.
  static void EnablePart(Part& part, bool on);
  // The boxes and the Settings buttons off (a run), or back as the boxes
  // have them.
  void EnableSettings(bool on);
  // The rows of the launch copy the worker reads: each part's box and its
  // Write or Read choice.
  void Capture(LaunchControls& controls) const;
};
