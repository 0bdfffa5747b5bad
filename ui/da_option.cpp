#include "ui/da_option.h"

#include <cctype>

#include "app/tool_state.h"
#include "platform/norvane/kolm.h"
#include "platform/win/format.h"
#include "ui/dialog_values.h"

TForm_DA_Option* Form_DA_Option = nullptr;

namespace {

constexpr char kEscape = 0x1B;
constexpr char kBackspace = 0x08;

}  // namespace

void HexEditKeyFilter(vcl::TEdit* edit, char& key) {
  if (key == kEscape) {
    edit->Undo();
    key = 0;
    return;
  }
  if (key == kBackspace || std::isxdigit(static_cast<unsigned char>(key))) return;
  key = 0;
}

void DecimalEditKeyFilter(vcl::TEdit* edit, char& key) {
  if (key == kEscape) {
    edit->Undo();
    key = 0;
    return;
  }
  if (key == kBackspace || std::isdigit(static_cast<unsigned char>(key))) return;
  key = 0;
}

TForm_DA_Option::TForm_DA_Option(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("Form_DA_Option");
  SetCaption("Non-standard Download Agent Start Address");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
  SetClientWidth(360);
  SetClientHeight(120);

  m_TabCaption = new vcl::TLabel(this);
  m_TabCaption->SetCaption("Non-standard DA Start Address");
  m_TabCaption->SetBounds(12, 8, 300, 18);
  m_StartAddrLabel = new vcl::TLabel(this);
  m_StartAddrLabel->SetCaption("Start Address: ");
  m_StartAddrLabel->SetBounds(24, 40, 100, 18);
  ed_StartAddr = new vcl::TMaskEdit(this);
  ed_StartAddr->SetName("ed_StartAddr");
  ed_StartAddr->SetEditMask("\\0xAAAAAAAA;");
  ed_StartAddr->SetCharCase(vcl::ecLowerCase);
  ed_StartAddr->SetMaxLength(10);
  ed_StartAddr->SetHint("Default 0x40000800");
  ed_StartAddr->SetShowHint(true);
  ed_StartAddr->SetBounds(130, 38, 120, 22);
  ed_StartAddr->OnKeyPress = [this](vcl::TObject* s, char& key) { ed_StartAddrKeyPress(s, key); };

  bb_OK = new vcl::TButton(this);
  bb_OK->SetName("bb_OK");
  bb_OK->SetCaption("OK");
  bb_OK->SetBounds(160, 80, 90, 28);
  bb_OK->OnClick = [this](vcl::TObject* s) { bb_OKClick(s); };
  bb_DA_Cancel = new vcl::TButton(this);
  bb_DA_Cancel->SetName("bb_DA_Cancel");
  bb_DA_Cancel->SetCaption("Cancel");
  bb_DA_Cancel->SetBounds(260, 80, 90, 28);
  bb_DA_Cancel->OnClick = [this](vcl::TObject* s) { bb_DA_CancelClick(s); };

  OnShow = [this](vcl::TObject* s) { FormShow(s); };
}

void TForm_DA_Option::CloseDialog(vcl::TModalResult result) {
  if (Modal()) {
    SetModalResult(result);
  } else {
    Hide();
  }
}

void TForm_DA_Option::FormShow(vcl::TObject*) {
  DaInfo info{};
  DA_GetInfo(g_DaHandle, &info);
  ed_StartAddr->SetText(win::Format("0x%08x", info.m_start_addr));
}

void TForm_DA_Option::ed_StartAddrKeyPress(vcl::TObject*, char& Key) {
  HexEditKeyFilter(ed_StartAddr, Key);
}

void TForm_DA_Option::bb_OKClick(vcl::TObject*) {
  uint32_t address = 0;
  if (!dialogs::ReadHex32(ed_StartAddr->Text(), "Start Address:", &address)) return;
  // An address the library refuses (not word-aligned) keeps the dialog open.
  if (DA_SetStartAddr(g_DaHandle, address) != 0) {
    vcl::ShowMessage(win::Format(
        "Failed to set the download agent start address 0x%08X: it must be a multiple of 4.",
        address));
    return;
  }
  CloseDialog(vcl::mrOk);
}

void TForm_DA_Option::bb_DA_CancelClick(vcl::TObject*) {
  CloseDialog(vcl::mrCancel);
}
