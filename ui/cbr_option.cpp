#include "ui/cbr_option.h"

#include "ui/dialog_values.h"

TForm_CBR_Option* Form_CBR_Option = nullptr;

namespace {

vcl::TEdit* AddEdit(vcl::TForm* form, const char* label, const char* name, const char* text,
                    int top) {
  auto* caption = new vcl::TLabel(form);
  caption->SetCaption(label);
  caption->SetBounds(16, top + 2, 80, 18);
  auto* edit = new vcl::TEdit(form);
  edit->SetName(name);
  edit->SetText(text);
  edit->SetBounds(100, top, 160, 22);
  return edit;
}

}  // namespace

TForm_CBR_Option::TForm_CBR_Option(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("Form_CBR_Option");
  SetCaption("CBR info");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
  SetClientWidth(300);
  SetClientHeight(120);
  ed_CBR_RecordID = AddEdit(this, "Record ID:", "ed_CBR_RecordID", "0x8000", 12);
  ed_CBR_Length = AddEdit(this, "Length : ", "ed_CBR_Length", "0x00000000", 42);
  bb_CBR_OK = new vcl::TButton(this);
  bb_CBR_OK->SetName("bb_CBR_OK");
  bb_CBR_OK->SetCaption("OK");
  bb_CBR_OK->SetBounds(100, 80, 90, 28);
  bb_CBR_OK->OnClick = [this](vcl::TObject* s) { bb_CBR_OKClick(s); };
  bb_CBR_Cancel = new vcl::TButton(this);
  bb_CBR_Cancel->SetName("bb_CBR_Cancel");
  bb_CBR_Cancel->SetCaption("Cancel");
  bb_CBR_Cancel->SetBounds(200, 80, 90, 28);
  bb_CBR_Cancel->OnClick = [this](vcl::TObject* s) { bb_CBR_CancelClick(s); };
}

void TForm_CBR_Option::bb_CBR_OKClick(vcl::TObject*) {
  uint32_t record_id = 0x8000;
  uint32_t length = 0;
  if (!ed_CBR_RecordID->Text().IsEmpty() &&
      !dialogs::ReadHex32(ed_CBR_RecordID->Text(), "Record ID:", &record_id)) {
    return;
  }
  if (!ed_CBR_Length->Text().IsEmpty() &&
      !dialogs::ReadHex32(ed_CBR_Length->Text(), "Length :", &length)) {
    return;
  }
  if (m_pCbrInfo != nullptr) {
    m_pCbrInfo->m_record_id = record_id;
    m_pCbrInfo->m_length = length;
  }
  Close();
}

void TForm_CBR_Option::bb_CBR_CancelClick(vcl::TObject*) {
  Close();
}
