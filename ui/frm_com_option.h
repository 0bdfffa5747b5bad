#pragma once
// TCOM_Option: "COM Port Option", the read and write time-outs, the baud
// rate full sync count and the USB port filter.

#include "platform/vcl/vcl.h"

class TCOM_Option : public vcl::TForm {
 public:
  explicit TCOM_Option(vcl::TComponent* owner);

  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void btn_COM_Option_OKClick(vcl::TObject* Sender);
  void btn_COM_Option_CancelClick(vcl::TObject* Sender);
  void m_COM_Read_Timeout_OptionChange(vcl::TObject* Sender);
  void m_COM_Write_Timeout_OptionChange(vcl::TObject* Sender);

  vcl::TComboBox* m_COM_Read_Timeout_Option = nullptr;
  vcl::TComboBox* m_COM_Write_Timeout_Option = nullptr;
  vcl::TEdit* m_COM_Read_Timeout = nullptr;
  vcl::TEdit* m_COM_Write_Timeout = nullptr;
  vcl::TEdit* m_Baudrate_FullSync_Count = nullptr;
  vcl::TEdit* m_Filter_String = nullptr;
  vcl::TButton* btn_COM_Option_OK = nullptr;
  vcl::TButton* btn_COM_Option_Cancel = nullptr;
};

extern TCOM_Option* COM_Option;
