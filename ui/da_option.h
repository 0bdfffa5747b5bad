#pragma once
// TForm_DA_Option: "Non-standard Download Agent Start Address". Shows the
// DA's start address and sets the one typed in on OK.

#include "platform/vcl/vcl.h"

class TForm_DA_Option : public vcl::TForm {
 public:
  explicit TForm_DA_Option(vcl::TComponent* owner);

  void FormShow(vcl::TObject* Sender);
  void bb_OKClick(vcl::TObject* Sender);
  void bb_DA_CancelClick(vcl::TObject* Sender);
  void ed_StartAddrKeyPress(vcl::TObject* Sender, char& Key);

  vcl::TLabel* m_TabCaption = nullptr;
  vcl::TLabel* m_StartAddrLabel = nullptr;
  vcl::TMaskEdit* ed_StartAddr = nullptr;
  vcl::TButton* bb_OK = nullptr;
  vcl::TButton* bb_DA_Cancel = nullptr;

 private:
  void CloseDialog(vcl::TModalResult result);
};

// The key filter of the hex edits: Esc takes back the last change of
// `edit`; hex digits and backspace pass; every other key is dropped.
void HexEditKeyFilter(vcl::TEdit* edit, char& key);
// The same for decimal edits: digits and backspace pass.
void DecimalEditKeyFilter(vcl::TEdit* edit, char& key);

extern TForm_DA_Option* Form_DA_Option;
