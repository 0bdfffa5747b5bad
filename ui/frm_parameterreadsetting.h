#pragma once
// Tm_ParameterReadSetting: "Parameter Settings for Read Operation", the
// length (and for OTP the address) of a parameter read and the file it is
// saved to. The opener sets g_ParamReadSettingKind and fills the edits.

#include <cstdint>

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

// The fields of a read settings record that one kind of read uses (1 secure
// RO, 2 customer parameters, 3 OTP, 4 GPS); all null for another kind. Only
// OTP has an address; a GPS read keeps no buffer.
struct ParamReadFields {
  uint32_t* enable = nullptr;
  uint32_t* entered = nullptr;  // set once its length (OTP: its range) was entered
  uint32_t* address = nullptr;
  uint32_t* length = nullptr;
  uint8_t** buffer = nullptr;
  vcl::AnsiString* path = nullptr;
};
ParamReadFields ParamReadFieldsOf(ParamReadbackConfig_T& target, int kind);

extern Tm_ParameterReadSetting* m_ParameterReadSetting;
