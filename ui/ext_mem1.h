#pragma once
// Text_mem1Form: "EMI & NFI Setup", the EMI configuration of the two memory
// banks, the NAND ACCCON word and the manual DRAM EMI registers. Shown
// modeless; OK stores the values, Cancel and the close box only hide.

#include <cstdint>

#include "platform/vcl/vcl.h"

class Text_mem1Form : public vcl::TForm {
 public:
  static constexpr int kRegisterCount = 30;

  explicit Text_mem1Form(vcl::TComponent* owner);

  void FormShow(vcl::TObject* Sender);
  void btn_EMI_OKClick(vcl::TObject* Sender);
  void btn_EMI_CancelClick(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void m_Bank0_OptionChange(vcl::TObject* Sender);
  void m_Bank1_OptionChange(vcl::TObject* Sender);
  void m_nfi_OptionChange(vcl::TObject* Sender);
  void m_EnableDRAMSettingClick(vcl::TObject* Sender);
  void SetDramControlsEnabled(bool on);

  vcl::TComboBox* m_Bank0_Option = nullptr;
  vcl::TComboBox* m_Bank1_Option = nullptr;
  vcl::TComboBox* m_nfi_Option = nullptr;
  vcl::TEdit* m_Bank0_EMI = nullptr;
  vcl::TEdit* m_Bank1_EMI = nullptr;
  vcl::TEdit* m_nand_acccon = nullptr;
  vcl::TCheckBox* m_EnableDRAMSetting = nullptr;
  // m_emi_gen_a ... m_emi_arb_i, in the order of the DRAM EMI record.
  vcl::TEdit* m_RegisterEdits[kRegisterCount] = {};
  vcl::TLabel* m_RegisterLabels[kRegisterCount] = {};
  vcl::TButton* btn_EMI_OK = nullptr;
  vcl::TButton* btn_EMI_Cancel = nullptr;

 private:
  vcl::TComboBox* MakeOption(const char* name, const char* label, int top, vcl::TEdit*& edit,
                             const char* edit_name);
};

extern Text_mem1Form* ext_mem1Form;
