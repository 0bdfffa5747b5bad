#include "ui/ext_mem1.h"

#include "app/tool_state.h"
#include "ui/dialog_values.h"

Text_mem1Form* ext_mem1Form = nullptr;

namespace {

struct RegisterField {
  const char* name;   // the edit's name without "m_"
  const char* label;  // its label
  uint32_t EmiSetting::*field;
};

const RegisterField kRegisters[Text_mem1Form::kRegisterCount] = {
    {"emi_gen_a", "EMI GEN A:", &EmiSetting::m_emi_gen_a},
    {"emi_gen_b", "EMI GEN B:", &EmiSetting::m_emi_gen_b},
    {"emi_gen_c", "EMI GEN C:", &EmiSetting::m_emi_gen_c},
    {"emi_gen_d", "EMI GEN D:", &EmiSetting::m_emi_gen_d},
    {"emi_con_i", "EMI CON I:", &EmiSetting::m_emi_con_i},
    {"emi_con_i_ext", "EMI CON I EXT:", &EmiSetting::m_emi_con_i_ext},
    {"emi_con_j", "EMI CON J:", &EmiSetting::m_emi_con_j},
    {"emi_con_k", "EMI CON K:", &EmiSetting::m_emi_con_k},
    {"emi_con_l", "EMI CON L:", &EmiSetting::m_emi_con_l},
    {"emi_con_m", "EMI CON M:", &EmiSetting::m_emi_con_m},
    {"emi_con_n", "EMI CON N:", &EmiSetting::m_emi_con_n},
    {"emi_del_a", "EMI DEL A:", &EmiSetting::m_emi_del_a},
    {"emi_del_b", "EMI DEL B:", &EmiSetting::m_emi_del_b},
    {"emi_del_c", "EMI DEL C:", &EmiSetting::m_emi_del_c},
    {"emi_del_d", "EMI DEL D:", &EmiSetting::m_emi_del_d},
    {"emi_del_e", "EMI DEL E:", &EmiSetting::m_emi_del_e},
    {"emi_del_f", "EMI DEL F:", &EmiSetting::m_emi_del_f},
    {"emi_del_g", "EMI DEL G:", &EmiSetting::m_emi_del_g},
    {"emi_del_h", "EMI DEL H:", &EmiSetting::m_emi_del_h},
    {"emi_del_i", "EMI DEL I:", &EmiSetting::m_emi_del_i},
    {"emi_del_j", "EMI DEL J:", &EmiSetting::m_emi_del_j},
    {"emi_arb_a", "EMI ARB A:", &EmiSetting::m_emi_arb_a},
    {"emi_arb_b", "EMI ARB B:", &EmiSetting::m_emi_arb_b},
    {"emi_arb_c", "EMI ARB C:", &EmiSetting::m_emi_arb_c},
    {"emi_arb_d", "EMI ARB D:", &EmiSetting::m_emi_arb_d},
    {"emi_arb_e", "EMI ARB E:", &EmiSetting::m_emi_arb_e},
    {"emi_arb_f", "EMI ARB F:", &EmiSetting::m_emi_arb_f},
    {"emi_arb_g", "EMI ARB G:", &EmiSetting::m_emi_arb_g},
    {"emi_arb_h", "EMI ARB H:", &EmiSetting::m_emi_arb_h},
    {"emi_arb_i", "EMI ARB I:", &EmiSetting::m_emi_arb_i},
};

vcl::TLabel* AddLabel(vcl::TWinControl* parent, const char* text, int left, int top, int width) {
  auto* label = new vcl::TLabel(parent);
  label->SetCaption(text);
  label->SetBounds(left, top, width, 18);
  return label;
}

}  // namespace

vcl::TComboBox* Text_mem1Form::MakeOption(const char* name, const char* label, int top,
                                          vcl::TEdit*& edit, const char* edit_name) {
  AddLabel(this, label, 16, top + 2, 140);
  auto* combo = new vcl::TComboBox(this);
  combo->SetName(name);
  combo->SetStyle(vcl::csDropDownList);
  combo->Items()->Add("MANUAL");
  combo->Items()->Add("AUTO");
  combo->SetBounds(160, top, 100, 22);
  edit = new vcl::TEdit(this);
  edit->SetName(edit_name);
  edit->SetBounds(270, top, 110, 22);
  return combo;
}

Text_mem1Form::Text_mem1Form(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("ext_mem1Form");
  SetCaption("EMI & NFI Setup");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
  SetClientWidth(760);
  SetClientHeight(560);

  AddLabel(this, "Please setup the EMI config for each bank.", 16, 8, 730);
  AddLabel(this,
           "If you choose AUTO config, Kestrin automatically configure the EMI setting by "
           "different external clock rate. For example: ",
           16, 26, 730);
  AddLabel(this,
           "13MHz:  EMI setting is 0x00004001. 26MHz:  EMI setting is 0x00004102. 52MHz:  EMI "
           "setting is 0x00004304.",
           16, 44, 730);
  AddLabel(this,
           "If you choose MANUAL config, you have to manually specify the EMI config for each "
           "bank.",
           16, 62, 730);

  m_Bank0_Option =
      MakeOption("m_Bank0_Option", "NOR EMI (ECS0) : ", 88, m_Bank0_EMI, "m_Bank0_EMI");
  m_Bank1_Option =
      MakeOption("m_Bank1_Option", "SRAM EMI (ECS1) : ", 116, m_Bank1_EMI, "m_Bank1_EMI");
  m_nfi_Option = MakeOption("m_nfi_Option", "NAND ACCCON:", 144, m_nand_acccon, "m_nand_acccon");
  m_Bank0_Option->OnChange = [this](vcl::TObject* s) { m_Bank0_OptionChange(s); };
  m_Bank1_Option->OnChange = [this](vcl::TObject* s) { m_Bank1_OptionChange(s); };
  m_nfi_Option->OnChange = [this](vcl::TObject* s) { m_nfi_OptionChange(s); };

  m_EnableDRAMSetting = new vcl::TCheckBox(this);
  m_EnableDRAMSetting->SetName("m_EnableDRAMSetting");
  m_EnableDRAMSetting->SetCaption("Enable Manual DRAM EMI Configuration");
  m_EnableDRAMSetting->SetBounds(16, 178, 320, 20);
  m_EnableDRAMSetting->OnClick = [this](vcl::TObject* s) { m_EnableDRAMSettingClick(s); };

  for (int i = 0; i < kRegisterCount; ++i) {
    const int column = i / 10;
    const int row = i % 10;
    const int left = 16 + column * 205;
    const int top = 206 + row * 28;
    m_RegisterLabels[i] = AddLabel(this, kRegisters[i].label, left, top + 2, 95);
    m_RegisterEdits[i] = new vcl::TEdit(this);
    m_RegisterEdits[i]->SetName((std::string("m_") + kRegisters[i].name).c_str());
    m_RegisterEdits[i]->SetBounds(left + 98, top, 100, 22);
  }

  btn_EMI_OK = new vcl::TButton(this);
  btn_EMI_OK->SetName("btn_EMI_OK");
  btn_EMI_OK->SetCaption("OK");
  btn_EMI_OK->SetBounds(540, 520, 90, 28);
  btn_EMI_OK->OnClick = [this](vcl::TObject* s) { btn_EMI_OKClick(s); };
  btn_EMI_Cancel = new vcl::TButton(this);
  btn_EMI_Cancel->SetName("btn_EMI_Cancel");
  btn_EMI_Cancel->SetCaption("Cancel");
  btn_EMI_Cancel->SetBounds(640, 520, 90, 28);
  btn_EMI_Cancel->OnClick = [this](vcl::TObject* s) { btn_EMI_CancelClick(s); };

  OnShow = [this](vcl::TObject* s) { FormShow(s); };
  OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
}

void Text_mem1Form::FormShow(vcl::TObject*) {
  m_Bank0_Option->SetItemIndex(g_EmiBank[0].m_auto != 0 ? 1 : 0);
  m_Bank0_OptionChange(this);
  m_Bank0_EMI->SetText(dialogs::HexText8(g_EmiBank[0].m_config));
  m_Bank1_Option->SetItemIndex(g_EmiBank[1].m_auto != 0 ? 1 : 0);
  m_Bank1_OptionChange(this);
  m_Bank1_EMI->SetText(dialogs::HexText8(g_EmiBank[1].m_config));
  m_nfi_Option->SetItemIndex(g_NandAccconAuto != 0 ? 1 : 0);
  m_nfi_OptionChange(this);
  m_nand_acccon->SetText(dialogs::HexText8(g_NandAccconValue));
  for (int i = 0; i < kRegisterCount; ++i) {
    m_RegisterEdits[i]->SetText(dialogs::HexText8(g_DramEmiSetting.*kRegisters[i].field));
  }
  SetDramControlsEnabled(g_DramEmiSetting.m_enable != 0);
}

void Text_mem1Form::m_Bank0_OptionChange(vcl::TObject*) {
  m_Bank0_EMI->SetVisible(m_Bank0_Option->ItemIndex() == 0);
}
void Text_mem1Form::m_Bank1_OptionChange(vcl::TObject*) {
  m_Bank1_EMI->SetVisible(m_Bank1_Option->ItemIndex() == 0);
}
void Text_mem1Form::m_nfi_OptionChange(vcl::TObject*) {
  m_nand_acccon->SetVisible(m_nfi_Option->ItemIndex() == 0);
}

void Text_mem1Form::SetDramControlsEnabled(bool on) {
  m_EnableDRAMSetting->SetChecked(on);
  for (int i = 0; i < kRegisterCount; ++i) {
    m_RegisterEdits[i]->SetEnabled(on);
    m_RegisterLabels[i]->SetEnabled(on);
  }
}

void Text_mem1Form::m_EnableDRAMSettingClick(vcl::TObject*) {
  SetDramControlsEnabled(m_EnableDRAMSetting->Checked());
}

void Text_mem1Form::btn_EMI_OKClick(vcl::TObject*) {
  // Every word is read first; one out of range stores nothing.
  uint32_t bank0 = 0;
  uint32_t bank1 = 0;
  uint32_t acccon = 0;
  if (!dialogs::ReadHex32(m_Bank0_EMI->Text(), "NOR EMI (ECS0) :", &bank0) ||
      !dialogs::ReadHex32(m_Bank1_EMI->Text(), "SRAM EMI (ECS1) :", &bank1) ||
      !dialogs::ReadHex32(m_nand_acccon->Text(), "NAND ACCCON:", &acccon)) {
    return;
  }
  EmiSetting dram = g_DramEmiSetting;
  for (int i = 0; i < kRegisterCount; ++i) {
    if (!dialogs::ReadHex32(m_RegisterEdits[i]->Text(), kRegisters[i].label,
                            &(dram.*kRegisters[i].field))) {
      return;
    }
  }
  g_EmiBank[0].m_auto = m_Bank0_Option->ItemIndex() == 1 ? 1 : 0;
  g_EmiBank[1].m_auto = m_Bank1_Option->ItemIndex() == 1 ? 1 : 0;
  g_NandAccconAuto = m_nfi_Option->ItemIndex() == 1 ? 1 : 0;
  g_EmiBank[0].m_config = bank0;
  g_EmiBank[1].m_config = bank1;
  g_NandAccconValue = acccon;
  dram.m_enable = m_EnableDRAMSetting->Checked() ? 1 : 0;
  g_DramEmiSetting = dram;
  Hide();
}

void Text_mem1Form::btn_EMI_CancelClick(vcl::TObject*) {
  Hide();
}

void Text_mem1Form::FormClose(vcl::TObject*, vcl::TCloseAction& Action) {
  Action = vcl::caHide;
}
