#pragma once
// TForm_RB_Option: "Readback block start address", the type, read method,
// address and length of one entry of the readback list. The main window
// fills it for the selected entry (FillFromEntry), makes bb_ReadBack_OK
// visible and shows it; OK sets the entry through the Kolm library.

#include <cstdint>

#include "platform/norvane/kolm.h"
#include "platform/vcl/vcl.h"

// The two edits hold hex text (true) or decimal text (false).
extern bool g_ReadbackInputIsHex;

class TForm_RB_Option : public vcl::TForm {
 public:
  explicit TForm_RB_Option(vcl::TComponent* owner);

  void FormCreate(vcl::TObject* Sender);
  void FormShow(vcl::TObject* Sender);
  void FormHide(vcl::TObject* Sender);
  void bb_ReadBack_OKClick(vcl::TObject* Sender);
  void bb_CancelClick(vcl::TObject* Sender);
  void rb_ReadbackPhysicalClick(vcl::TObject* Sender);
  void rb_ReadbackLogicalClick(vcl::TObject* Sender);
  void rb_ReadbackHexClick(vcl::TObject* Sender);
  void rb_ReadbackFlagClick(vcl::TObject* Sender);
  void ed_RB_StartAddrExit(vcl::TObject* Sender);
  void ed_RB_LengthExit(vcl::TObject* Sender);

  // Hex mode on, the edits and the radios from a readback entry.
  void FillFromEntry(const ReadbackEntry& entry);

  vcl::TPageControl* PageControl1 = nullptr;
  vcl::TTabSheet* TabSheet1 = nullptr;
  vcl::TGroupBox* m_Group_ReadBackType = nullptr;
  vcl::TRadioButton* rb_ReadbackPhysical = nullptr;
  vcl::TRadioButton* rb_ReadbackLogical = nullptr;
  vcl::TGroupBox* m_Group_ReadBackFlag = nullptr;
  vcl::TRadioButton* m_Radio_ReadPageSpare = nullptr;
  vcl::TRadioButton* m_Radio_ReadPageOnly = nullptr;
  vcl::TRadioButton* m_Radio_ReadSpareOnly = nullptr;
  vcl::TRadioButton* m_Radio_ReadPageWithECC = nullptr;
  vcl::TRadioButton* m_Radio_ReadPageSpareWithECC = nullptr;
  vcl::TGroupBox* m_Group_ReadBackRange = nullptr;
  vcl::TRadioButton* rb_ReadbackHex = nullptr;
  vcl::TRadioButton* rb_ReadbackDec = nullptr;
  vcl::TEdit* ed_RB_StartAddr = nullptr;
  vcl::TEdit* ed_RB_Length = nullptr;
  vcl::TButton* bb_ReadBack_OK = nullptr;
  vcl::TButton* bb_Cancel = nullptr;

  int m_RangeGroupTop = 0;

 private:
  void EditExit(vcl::TEdit* edit);
  void CloseDialog(vcl::TModalResult result);
  int ReadFlag() const;
  // The value of an edit in the current mode (0 for an empty text).
  uint64_t EditValue(const vcl::TEdit* edit) const;
  bool m_GroupsFolded = false;
};

extern TForm_RB_Option* Form_RB_Option;
