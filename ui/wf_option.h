#pragma once
// TForm_WF_Option: "Write Flash Option". Created at start-up and never
// shown; OK gives the start address to m_pStartAddress when that is set.

#include <cstdint>

#include "platform/vcl/vcl.h"

class TForm_WF_Option : public vcl::TForm {
 public:
  explicit TForm_WF_Option(vcl::TComponent* owner);

  void btn_WF_OPTION_OKClick(vcl::TObject* Sender);
  void btn_WF_OPTION_CANCELClick(vcl::TObject* Sender);

  vcl::TEdit* ed_WF_StartAddr = nullptr;
  vcl::TButton* btn_WF_OPTION_OK = nullptr;
  vcl::TButton* btn_WF_OPTION_CANCEL = nullptr;

  // Where OK stores the start address (null: nowhere).
  uint32_t* m_pStartAddress = nullptr;
};

extern TForm_WF_Option* Form_WF_Option;
