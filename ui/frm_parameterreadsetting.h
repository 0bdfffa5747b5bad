#pragma once
// Tm_ParameterReadSetting: "Parameter Settings for Read Operation", the
// length (and for OTP the address) of a parameter read and the file it is
// saved to. The opener sets g_ParamReadSettingKind and fills the edits.

#include "platform/vcl/vcl.h"

struct ParamReadbackConfig_T;

class Tm_ParameterReadSetting : public vcl::TForm {
 public:
  explicit Tm_ParameterReadSetting(vcl::TComponent* owner);

  void m_OKClick(vcl::TObject* Sender);
  void m_CancelClick(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BitBtn1Click(vcl::TObject* Sender);

  vcl::TEdit* m_len = nullptr;
  vcl::TEdit* m_addr = nullptr;
  vcl::TEdit* m_file = nullptr;
  vcl::TButton* BitBtn1 = nullptr;
  vcl::TSaveDialog* m_SaveFileDialog = nullptr;
  vcl::TButton* m_OK = nullptr;
  vcl::TButton* m_Cancel = nullptr;
};

// The read settings the dialog edits: the Parameters page's or the load's.
ParamReadbackConfig_T& ParamReadbackTarget();

extern Tm_ParameterReadSetting* m_ParameterReadSetting;
