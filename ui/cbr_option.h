#pragma once
// TForm_CBR_Option: "CBR info". Created at start-up and never shown; OK
// gives the length and record id to m_pCbrInfo when that is set.

#include <cstdint>

#include "platform/vcl/vcl.h"

class TForm_CBR_Option : public vcl::TForm {
 public:
  // The length and record id OK stores.
  struct CbrInfo {
    uint32_t m_length = 0;
    uint32_t m_record_id = 0;
  };

  explicit TForm_CBR_Option(vcl::TComponent* owner);

  void bb_CBR_OKClick(vcl::TObject* Sender);
  void bb_CBR_CancelClick(vcl::TObject* Sender);

  vcl::TEdit* ed_CBR_RecordID = nullptr;
  vcl::TEdit* ed_CBR_Length = nullptr;
  vcl::TButton* bb_CBR_OK = nullptr;
  vcl::TButton* bb_CBR_Cancel = nullptr;

  // Where OK stores its values (null: nowhere).
  CbrInfo* m_pCbrInfo = nullptr;
};

extern TForm_CBR_Option* Form_CBR_Option;
