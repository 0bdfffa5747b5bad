#include "ui/wf_option.h"

#include "ui/dialog_values.h"

TForm_WF_Option* Form_WF_Option = nullptr;

TForm_WF_Option::TForm_WF_Option(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("Form_WF_Option");
  SetCaption("Write Flash Option");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
  SetClientWidth(300);
  SetClientHeight(100);
  ed_WF_StartAddr = new vcl::TEdit(this);
  ed_WF_StartAddr->SetName("ed_WF_StartAddr");
  ed_WF_StartAddr->SetText("0x00000000");
  ed_WF_StartAddr->SetBounds(16, 16, 160, 22);
  btn_WF_OPTION_OK = new vcl::TButton(this);
  btn_WF_OPTION_OK->SetName("btn_WF_OPTION_OK");
  btn_WF_OPTION_OK->SetCaption("OK");
  btn_WF_OPTION_OK->SetBounds(100, 60, 90, 28);
  btn_WF_OPTION_OK->OnClick = [this](vcl::TObject* s) { btn_WF_OPTION_OKClick(s); };
  btn_WF_OPTION_CANCEL = new vcl::TButton(this);
  btn_WF_OPTION_CANCEL->SetName("btn_WF_OPTION_CANCEL");
  btn_WF_OPTION_CANCEL->SetCaption("Cancel");
  btn_WF_OPTION_CANCEL->SetBounds(200, 60, 90, 28);
  btn_WF_OPTION_CANCEL->OnClick = [this](vcl::TObject* s) { btn_WF_OPTION_CANCELClick(s); };
}

void TForm_WF_Option::btn_WF_OPTION_OKClick(vcl::TObject*) {
  uint32_t address = 0xFFFFFFFF;
  if (!ed_WF_StartAddr->Text().IsEmpty() &&
      !dialogs::ReadHex32(ed_WF_StartAddr->Text(), "Start Address:", &address)) {
    return;
  }
  if (m_pStartAddress != nullptr) *m_pStartAddress = address;
  Close();
}

void TForm_WF_Option::btn_WF_OPTION_CANCELClick(vcl::TObject*) {
  Close();
}
