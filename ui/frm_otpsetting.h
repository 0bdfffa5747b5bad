#pragma once
// Tm_OTPSetting: "OTP Settings", the OTP operation, its address and length
// and its data file, for the Parameters page or the current load. The
// Parameters page fills the controls before it shows the dialog.

#include <cstdint>

#include "platform/vcl/vcl.h"

class Tm_OTPSetting : public vcl::TForm {
 public:
  explicit Tm_OTPSetting(vcl::TComponent* owner);

  void m_WriteClick(vcl::TObject* Sender);
  void m_WriteLockClick(vcl::TObject* Sender);
  void m_LockClick(vcl::TObject* Sender);
  void m_OKClick(vcl::TObject* Sender);
  void m_CancelClick(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void BitBtn1Click(vcl::TObject* Sender);

  vcl::TGroupBox* m_GroupOTPOperation = nullptr;
  vcl::TRadioButton* m_Write = nullptr;
  vcl::TRadioButton* m_WriteLock = nullptr;
  vcl::TRadioButton* m_Lock = nullptr;
  vcl::TGroupBox* m_GroupOTPPara = nullptr;
  vcl::TEdit* m_otp_len = nullptr;
  vcl::TEdit* m_otp_addr = nullptr;
  vcl::TEdit* m_otp_file = nullptr;
  vcl::TButton* BitBtn1 = nullptr;
  vcl::TOpenDialog* m_SelectOTPFile = nullptr;
  vcl::TButton* m_OK = nullptr;
  vcl::TButton* m_Cancel = nullptr;

 private:
  void ShowParameters(bool on);
  // The OTP data this dialog loaded last and its size: a length beyond the
  // data loaded is refused.
  const uint8_t* m_LoadedData = nullptr;
  uint32_t m_LoadedLength = 0;
};

extern Tm_OTPSetting* m_OTPSetting;
