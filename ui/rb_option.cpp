#include "ui/rb_option.h"

#include <vector>

#include "app/tool_state.h"
#include "platform/win/format.h"
#include "platform/win/numbers.h"
#include "ui/da_option.h"
#include "ui/dialog_values.h"
#include "ui/main_form.h"

TForm_RB_Option* Form_RB_Option = nullptr;
bool g_ReadbackInputIsHex = true;

namespace {

constexpr uint32_t kNandPage = 2048;
constexpr uint32_t kEmmcBlock = 512;

vcl::TRadioButton* AddRadio(vcl::TWinControl* parent, const char* name, const char* caption,
                            int left, int top, int width) {
  auto* radio = new vcl::TRadioButton(parent);
  radio->SetName(name);
  radio->SetCaption(caption);
  radio->SetBounds(left, top, width, 20);
  return radio;
}

bool IsEmmc() {
  return g_OperationMethod == HW_STORAGE_EMMC;
}
bool FoldsGroups() {
  return g_OperationMethod == HW_STORAGE_NOR || g_OperationMethod == HW_STORAGE_EMMC;
}

// The text of a value in the current mode and memory type.
vcl::AnsiString ValueText(uint64_t value) {
  if (IsEmmc()) {
    return g_ReadbackInputIsHex ? dialogs::HexText11(value)
                                : win::Format("%llu", static_cast<unsigned long long>(value));
  }
  const uint32_t low = static_cast<uint32_t>(value);
  return g_ReadbackInputIsHex ? dialogs::HexText8(low)
                              : win::Format("%d", static_cast<int32_t>(low));
}

void ShowOutOfRange(const char* what, uint64_t value) {
  vcl::ShowMessage(win::Format("%s 0x%llX is out of range: at most 0xFFFFFFFF (4294967295).", what,
                               static_cast<unsigned long long>(value)));
}

}  // namespace

TForm_RB_Option::TForm_RB_Option(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("Form_RB_Option");
  SetCaption("Readback block start address");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
  SetClientWidth(420);

  PageControl1 = new vcl::TPageControl(this);
  PageControl1->SetName("PageControl1");
  TabSheet1 = new vcl::TTabSheet(PageControl1);
  TabSheet1->SetName("TabSheet1");
  TabSheet1->SetPageControl(PageControl1);
  TabSheet1->SetCaption("Physical/Logical Readback");

  m_Group_ReadBackType = new vcl::TGroupBox(TabSheet1);
  m_Group_ReadBackType->SetName("m_Group_ReadBackType");
  m_Group_ReadBackType->SetCaption("Type");
  m_Group_ReadBackType->SetBounds(8, 8, 390, 48);
  rb_ReadbackPhysical =
      AddRadio(m_Group_ReadBackType, "rb_ReadbackPhysical", "Physical", 12, 20, 120);
  rb_ReadbackLogical =
      AddRadio(m_Group_ReadBackType, "rb_ReadbackLogical", "Logical (BMT)", 160, 20, 140);
  rb_ReadbackPhysical->SetChecked(true);

  m_Group_ReadBackFlag = new vcl::TGroupBox(TabSheet1);
  m_Group_ReadBackFlag->SetName("m_Group_ReadBackFlag");
  m_Group_ReadBackFlag->SetCaption(" Read Method ");
  m_Group_ReadBackFlag->SetBounds(8, 60, 390, 96);
  m_Radio_ReadPageSpare =
      AddRadio(m_Group_ReadBackFlag, "m_Radio_ReadPageSpare", "Read Page + Spare", 12, 20, 170);
  m_Radio_ReadPageOnly =
      AddRadio(m_Group_ReadBackFlag, "m_Radio_ReadPageOnly", "Read Page Only", 12, 44, 170);
  m_Radio_ReadSpareOnly =
      AddRadio(m_Group_ReadBackFlag, "m_Radio_ReadSpareOnly", "Read Spare Only", 12, 68, 170);
  m_Radio_ReadPageWithECC =
      AddRadio(m_Group_ReadBackFlag, "m_Radio_ReadPageWithECC", "Read Page With ECC", 190, 20, 190);
  m_Radio_ReadPageSpareWithECC = AddRadio(m_Group_ReadBackFlag, "m_Radio_ReadPageSpareWithECC",
                                          "Read Page + Spare With ECC", 190, 44, 200);
  m_Radio_ReadPageSpare->SetChecked(true);

  m_Group_ReadBackRange = new vcl::TGroupBox(TabSheet1);
  m_Group_ReadBackRange->SetName("m_Group_ReadBackRange");
  m_Group_ReadBackRange->SetCaption("");
  m_Group_ReadBackRange->SetBounds(8, 160, 390, 100);
  rb_ReadbackHex = AddRadio(m_Group_ReadBackRange, "rb_ReadbackHex", "Hex", 12, 12, 60);
  rb_ReadbackDec = AddRadio(m_Group_ReadBackRange, "rb_ReadbackDec",
                            "Decimal (auto convert to Hex)", 90, 12, 220);
  auto* address_label = new vcl::TLabel(m_Group_ReadBackRange);
  address_label->SetCaption("Start Address : ");
  address_label->SetBounds(12, 42, 110, 18);
  ed_RB_StartAddr = new vcl::TEdit(m_Group_ReadBackRange);
  ed_RB_StartAddr->SetName("ed_RB_StartAddr");
  ed_RB_StartAddr->SetText("0");
  ed_RB_StartAddr->SetBounds(130, 40, 200, 22);
  auto* length_label = new vcl::TLabel(m_Group_ReadBackRange);
  length_label->SetCaption("Length : ");
  length_label->SetBounds(12, 70, 110, 18);
  ed_RB_Length = new vcl::TEdit(m_Group_ReadBackRange);
  ed_RB_Length->SetName("ed_RB_Length");
  ed_RB_Length->SetText("0");
  ed_RB_Length->SetBounds(130, 68, 200, 22);

  PageControl1->SetBounds(4, 4, 412, 300);
  bb_ReadBack_OK = new vcl::TButton(this);
  bb_ReadBack_OK->SetName("bb_ReadBack_OK");
  bb_ReadBack_OK->SetCaption("OK");
  bb_ReadBack_OK->SetVisible(false);
  bb_Cancel = new vcl::TButton(this);
  bb_Cancel->SetName("bb_Cancel");
  bb_Cancel->SetCaption("Cancel");
  SetClientHeight(350);
  bb_ReadBack_OK->SetBounds(220, 312, 90, 28);
  bb_Cancel->SetBounds(320, 312, 90, 28);

  rb_ReadbackPhysical->OnClick = [this](vcl::TObject* s) { rb_ReadbackPhysicalClick(s); };
  rb_ReadbackLogical->OnClick = [this](vcl::TObject* s) { rb_ReadbackLogicalClick(s); };
  rb_ReadbackHex->OnClick = [this](vcl::TObject* s) { rb_ReadbackHexClick(s); };
  rb_ReadbackDec->OnClick = [this](vcl::TObject* s) { rb_ReadbackFlagClick(s); };
  ed_RB_StartAddr->OnExit = [this](vcl::TObject* s) { ed_RB_StartAddrExit(s); };
  ed_RB_Length->OnExit = [this](vcl::TObject* s) { ed_RB_LengthExit(s); };
  auto key_filter = [](vcl::TEdit* edit) {
    return [edit](vcl::TObject*, char& key) {
      if (g_ReadbackInputIsHex) {
        HexEditKeyFilter(edit, key);
      } else {
        DecimalEditKeyFilter(edit, key);
      }
    };
  };
  ed_RB_StartAddr->OnKeyPress = key_filter(ed_RB_StartAddr);
  ed_RB_Length->OnKeyPress = key_filter(ed_RB_Length);
  bb_ReadBack_OK->OnClick = [this](vcl::TObject* s) { bb_ReadBack_OKClick(s); };
  bb_Cancel->OnClick = [this](vcl::TObject* s) { bb_CancelClick(s); };

  OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
  OnShow = [this](vcl::TObject* s) { FormShow(s); };
  OnHide = [this](vcl::TObject* s) { FormHide(s); };
}

void TForm_RB_Option::FormCreate(vcl::TObject*) {
  g_ReadbackInputIsHex = true;
  rb_ReadbackHex->SetChecked(true);
}

void TForm_RB_Option::FillFromEntry(const ReadbackEntry& entry) {
  rb_ReadbackHex->SetChecked(true);
  g_ReadbackInputIsHex = true;
  ed_RB_StartAddr->SetText(dialogs::HexText8(entry.m_readback_addr));
  ed_RB_Length->SetText(dialogs::HexText8(entry.m_readback_len));
  const bool logical = entry.m_read_flag == 5 || entry.m_read_flag == 6;
  (logical ? rb_ReadbackLogical : rb_ReadbackPhysical)->SetChecked(true);
  switch (entry.m_read_flag) {
    case 1:
    case 6:
      m_Radio_ReadPageOnly->SetChecked(true);
      break;
    case 2:
      m_Radio_ReadSpareOnly->SetChecked(true);
      break;
    case 3:
      m_Radio_ReadPageWithECC->SetChecked(true);
      break;
    case 7:
      m_Radio_ReadPageSpareWithECC->SetChecked(true);
      break;
    default:
      m_Radio_ReadPageSpare->SetChecked(true);
      break;
  }
}

// ------------------------------------------------------------------ layout

void TForm_RB_Option::FormShow(vcl::TObject*) {
  m_RangeGroupTop = m_Group_ReadBackRange->Top();
  if (!FoldsGroups() || m_GroupsFolded) return;
  const int folded = m_Group_ReadBackType->Height() + m_Group_ReadBackFlag->Height();
  m_Group_ReadBackFlag->SetVisible(false);
  m_Group_ReadBackType->SetVisible(false);
  m_Group_ReadBackRange->SetTop(m_Group_ReadBackType->Top());
  PageControl1->SetHeight(PageControl1->Height() - folded);
  SetClientHeight(ClientHeight() - folded);
  bb_ReadBack_OK->SetTop(bb_ReadBack_OK->Top() - folded);
  bb_Cancel->SetTop(bb_Cancel->Top() - folded);
  m_GroupsFolded = true;
}

void TForm_RB_Option::FormHide(vcl::TObject*) {
  m_Group_ReadBackRange->SetTop(m_RangeGroupTop);
  if (!m_GroupsFolded) return;
  const int folded = m_Group_ReadBackType->Height() + m_Group_ReadBackFlag->Height();
  m_Group_ReadBackFlag->SetVisible(true);
  m_Group_ReadBackType->SetVisible(true);
  PageControl1->SetHeight(PageControl1->Height() + folded);
  SetClientHeight(ClientHeight() + folded);
  bb_ReadBack_OK->SetTop(bb_ReadBack_OK->Top() + folded);
  bb_Cancel->SetTop(bb_Cancel->Top() + folded);
  m_GroupsFolded = false;
}

// ------------------------------------------------------------------ radios

void TForm_RB_Option::rb_ReadbackPhysicalClick(vcl::TObject*) {
  for (vcl::TRadioButton* radio :
       {m_Radio_ReadPageSpare, m_Radio_ReadPageOnly, m_Radio_ReadSpareOnly, m_Radio_ReadPageWithECC,
        m_Radio_ReadPageSpareWithECC}) {
    radio->SetEnabled(true);
  }
  m_Radio_ReadPageSpare->SetHint("Read page and spare with ECC disabled, do not skip bad block");
  m_Radio_ReadPageOnly->SetHint("Read page only with ECC enabled, do not skip bad block");
}

void TForm_RB_Option::rb_ReadbackLogicalClick(vcl::TObject*) {
  m_Radio_ReadPageSpare->SetEnabled(true);
  m_Radio_ReadPageOnly->SetEnabled(true);
  m_Radio_ReadSpareOnly->SetEnabled(false);
  m_Radio_ReadPageWithECC->SetEnabled(false);
  m_Radio_ReadPageSpareWithECC->SetEnabled(false);
  m_Radio_ReadPageSpare->SetHint("Logical BMT Read page + spare");
  m_Radio_ReadPageOnly->SetHint("Locgical BMT Read page");
}

void TForm_RB_Option::rb_ReadbackHexClick(vcl::TObject*) {
  if (g_ReadbackInputIsHex) return;
  uint64_t values[2] = {};
  vcl::TEdit* const edits[2] = {ed_RB_StartAddr, ed_RB_Length};
  for (int i = 0; i < 2; ++i) {
    if (IsEmmc()) {
      values[i] = dialogs::ReadUInt64(edits[i]->Text(), 10);
    } else {
      uint32_t value = 0;
      if (!dialogs::ReadDec32(edits[i]->Text(), i == 0 ? "Start Address :" : "Length :", &value)) {
        rb_ReadbackDec->SetChecked(true);  // stays in decimal
        return;
      }
      values[i] = value;
    }
  }
  g_ReadbackInputIsHex = true;
  for (int i = 0; i < 2; ++i) edits[i]->SetText(ValueText(values[i]));
}

void TForm_RB_Option::rb_ReadbackFlagClick(vcl::TObject*) {
  if (!g_ReadbackInputIsHex) return;
  uint64_t values[2] = {};
  vcl::TEdit* const edits[2] = {ed_RB_StartAddr, ed_RB_Length};
  for (int i = 0; i < 2; ++i) {
    if (IsEmmc()) {
      values[i] = dialogs::ReadUInt64(edits[i]->Text(), 16);
    } else {
      uint32_t value = 0;
      if (!dialogs::ReadHex32(edits[i]->Text(), i == 0 ? "Start Address :" : "Length :", &value)) {
        rb_ReadbackHex->SetChecked(true);  // stays in hex
        return;
      }
      values[i] = value;
    }
  }
  g_ReadbackInputIsHex = false;
  for (int i = 0; i < 2; ++i) edits[i]->SetText(ValueText(values[i]));
}

// ------------------------------------------------------------------ edits

uint64_t TForm_RB_Option::EditValue(const vcl::TEdit* edit) const {
  return dialogs::ReadUInt64(edit->Text(), g_ReadbackInputIsHex ? 16 : 10);
}

void TForm_RB_Option::EditExit(vcl::TEdit* edit) {
  uint64_t value = EditValue(edit);
  if (g_OperationMethod == HW_STORAGE_NAND) {
    if (value % kNandPage != 0) value = dialogs::AlignUp(value, kNandPage);
    if (value > 0xFFFFFFFFull) {
      ShowOutOfRange(edit == ed_RB_StartAddr ? "Start Address :" : "Length :", value);
      return;
    }
    edit->SetText(ValueText(value));
  } else if (IsEmmc()) {
    if (value > dialogs::kEmmcMaxRange) value = dialogs::kEmmcMaxRange;
    if (value % kEmmcBlock != 0) value = dialogs::AlignUp(value, kEmmcBlock);
    edit->SetText(ValueText(value));
  }
}

void TForm_RB_Option::ed_RB_StartAddrExit(vcl::TObject*) {
  EditExit(ed_RB_StartAddr);
}
void TForm_RB_Option::ed_RB_LengthExit(vcl::TObject*) {
  EditExit(ed_RB_Length);
}

// --------------------------------------------------------------- OK, Cancel

int TForm_RB_Option::ReadFlag() const {
  if (rb_ReadbackLogical->Checked()) return m_Radio_ReadPageSpare->Checked() ? 5 : 6;
  if (m_Radio_ReadPageSpare->Checked()) return 0;
  if (m_Radio_ReadPageOnly->Checked()) return 1;
  if (m_Radio_ReadSpareOnly->Checked()) return 2;
  if (m_Radio_ReadPageSpareWithECC->Checked()) return 7;
  return 3;
}

void TForm_RB_Option::CloseDialog(vcl::TModalResult result) {
  if (Modal()) {
    SetModalResult(result);
  } else {
    Hide();
  }
}

void TForm_RB_Option::bb_ReadBack_OKClick(vcl::TObject*) {
  vcl::TListItem* selected = MainForm != nullptr ? MainForm->lv_ReadBack->Selected() : nullptr;
  if (selected == nullptr) return;
  const auto index = static_cast<uint16_t>(selected->Index());
  uint64_t address = EditValue(ed_RB_StartAddr);
  uint64_t length = EditValue(ed_RB_Length);

  // The values the library is given, checked before anything is set.
  std::vector<AnsiString> warnings;
  if (g_OperationMethod == HW_STORAGE_NAND) {
    if (address % kNandPage != 0) {
      address = dialogs::AlignUp(address, kNandPage);
      warnings.push_back("[WARNING] This readback address is adjusted to 2048 pagesize alignment!");
    }
    if (length % kNandPage != 0) {
      length = dialogs::AlignUp(length, kNandPage);
      warnings.push_back("[WARNING] This readback length is adjusted to 2048 pagesize alignment!");
    }
  } else if (IsEmmc()) {
    if (address > dialogs::kEmmcMaxRange) address = dialogs::kEmmcMaxRange;
    if (length > dialogs::kEmmcMaxRange) length = dialogs::kEmmcMaxRange;
    if (address % kEmmcBlock != 0) {
      address = dialogs::AlignUp(address, kEmmcBlock);
      warnings.push_back("[WARNING] This readback address is adjusted to 512 pagesize alignment!");
    }
    if (length % kEmmcBlock != 0) {
      length = dialogs::AlignUp(length, kEmmcBlock);
      warnings.push_back("[WARNING] This readback length is adjusted to 512 pagesize alignment!");
    }
    address /= kEmmcBlock;
    length /= kEmmcBlock;
  }
  if (address > 0xFFFFFFFFull || length > 0xFFFFFFFFull) {
    ShowOutOfRange(address > 0xFFFFFFFFull ? "Start Address :" : "Length :",
                   address > 0xFFFFFFFFull ? address : length);
    return;  // stays open, nothing set
  }

  int result = RB_SetReadbackFlag(g_RbHandle, index, static_cast<uint32_t>(ReadFlag()));
  if (result == 0) {
    for (const AnsiString& warning : warnings) vcl::ShowMessage(warning);
    result = RB_SetReadbackAddr(g_RbHandle, index, static_cast<uint32_t>(address));
    if (result == 0)
      result = RB_SetReadbackLength(g_RbHandle, index, static_cast<uint32_t>(length));
    if (result == 0) MainForm->UpdateReadbackList();
  }
  if (result != 0) {
    vcl::ShowMessage(result == S_KOLM_BUSY
                         ? "Program is busy! It can not update settings right now."
                         : "Failed to update the readback settings!");
  }
  CloseDialog(vcl::mrOk);
}

void TForm_RB_Option::bb_CancelClick(vcl::TObject*) {
  CloseDialog(vcl::mrCancel);
}
