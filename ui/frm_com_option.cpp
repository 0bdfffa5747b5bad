#include "ui/frm_com_option.h"

#include "app/tool_state.h"
#include "platform/win/format.h"
#include "platform/win/numbers.h"

TCOM_Option* COM_Option = nullptr;

namespace {

// The time-out that stands for the library's default.
constexpr uint32_t kDefaultTimeout = 0x0FFFFFFF;

vcl::TLabel* AddLabel(vcl::TWinControl* parent, const char* text, int left, int top, int width) {
  auto* label = new vcl::TLabel(parent);
  label->SetCaption(text);
  label->SetBounds(left, top, width, 18);
  label->SetWordWrap(true);
  return label;
}

vcl::TComboBox* TimeoutCombo(vcl::TForm* form, const char* name, int top) {
  auto* combo = new vcl::TComboBox(form);
  combo->SetName(name);
  combo->SetStyle(vcl::csDropDownList);
  combo->Items()->Add("NO TIMEOUT");
  combo->Items()->Add("DEFAULT");
  combo->Items()->Add("CUSTOM");
  combo->SetBounds(160, top, 120, 22);
  return combo;
}

vcl::TEdit* AddEdit(vcl::TForm* form, const char* name, int left, int top, int width) {
  auto* edit = new vcl::TEdit(form);
  edit->SetName(name);
  edit->SetBounds(left, top, width, 22);
  return edit;
}

void ShowTimeout(uint32_t value, vcl::TComboBox* combo, vcl::TEdit* edit, const char* initial) {
  edit->SetText(initial);
  if (value >= kDefaultTimeout) {
    combo->SetItemIndex(1);
  } else if (value != 0) {
    combo->SetItemIndex(2);
    edit->SetText(win::Format("%u", value));
  } else {
    combo->SetItemIndex(0);
  }
  edit->SetVisible(combo->ItemIndex() == 2);
}

uint32_t ReadTimeout(vcl::TComboBox* combo, vcl::TEdit* edit) {
  switch (combo->ItemIndex()) {
    case 0:
      return 0;
    case 2: {
      const uint32_t value = win::StrToUL32(edit->Text().str(), 10);
      return value > kDefaultTimeout - 1 ? kDefaultTimeout : value;
    }
    default:
      return kDefaultTimeout;
  }
}

}  // namespace

TCOM_Option::TCOM_Option(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("COM_Option");
  SetCaption("COM Port Option");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
  SetClientWidth(440);
  SetClientHeight(336);

  AddLabel(this, "Read Timeout (ms) : ", 16, 18, 140);
  m_COM_Read_Timeout_Option = TimeoutCombo(this, "m_COM_Read_Timeout_Option", 16);
  m_COM_Read_Timeout = AddEdit(this, "m_COM_Read_Timeout", 290, 16, 100);
  AddLabel(this, "Write Timeout (ms) : ", 16, 48, 140);
  m_COM_Write_Timeout_Option = TimeoutCombo(this, "m_COM_Write_Timeout_Option", 46);
  m_COM_Write_Timeout = AddEdit(this, "m_COM_Write_Timeout", 290, 46, 100);
  m_COM_Read_Timeout_Option->OnChange = [this](vcl::TObject* s) {
    m_COM_Read_Timeout_OptionChange(s);
  };
  m_COM_Write_Timeout_Option->OnChange = [this](vcl::TObject* s) {
    m_COM_Write_Timeout_OptionChange(s);
  };

  AddLabel(this,
           "Baudrate Full Sync is sending char from 0x00 to 0xFF to test if the baudrate is "
           "stable.",
           16, 82, 400)
      ->SetHeight(36);
  AddLabel(this,
           "Each char will repeatly send for N times. N is the Full Sync Count you set. If N is "
           "zero, it means the Baudrate Full Sync is disabled.",
           16, 120, 400)
      ->SetHeight(36);
  AddLabel(this, "Full Sync Count : ", 16, 162, 140);
  m_Baudrate_FullSync_Count = AddEdit(this, "m_Baudrate_FullSync_Count", 160, 160, 80);

  AddLabel(this,
           "The filter holds entries separated by a space, each VID_ and four hex digits, an "
           "ampersand, PID_ and four hex digits, as in: VID_1A2B&PID_0003 VID_1A2B&PID_2000",
           16, 194, 400)
      ->SetHeight(54);
  AddLabel(this, "Filter String : ", 16, 254, 140);
  m_Filter_String = AddEdit(this, "m_Filter_String", 160, 252, 260);

  btn_COM_Option_OK = new vcl::TButton(this);
  btn_COM_Option_OK->SetName("btn_COM_Option_OK");
  btn_COM_Option_OK->SetCaption("OK");
  btn_COM_Option_OK->SetBounds(230, 296, 90, 28);
  btn_COM_Option_OK->OnClick = [this](vcl::TObject* s) { btn_COM_Option_OKClick(s); };
  btn_COM_Option_Cancel = new vcl::TButton(this);
  btn_COM_Option_Cancel->SetName("btn_COM_Option_Cancel");
  btn_COM_Option_Cancel->SetCaption("Cancel");
  btn_COM_Option_Cancel->SetBounds(330, 296, 90, 28);
  btn_COM_Option_Cancel->OnClick = [this](vcl::TObject* s) { btn_COM_Option_CancelClick(s); };

  OnShow = [this](vcl::TObject* s) { FormShow(s); };
  OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
}

void TCOM_Option::FormShow(vcl::TObject*) {
  ShowTimeout(g_ComReadTimeout, m_COM_Read_Timeout_Option, m_COM_Read_Timeout, "5000");
  ShowTimeout(g_ComWriteTimeout, m_COM_Write_Timeout_Option, m_COM_Write_Timeout, "1500");
  m_Baudrate_FullSync_Count->SetText(win::Format("%u", unsigned{g_BaudrateFullSyncCount}));
  m_Filter_String->SetText(g_ComPortFilter);
}

void TCOM_Option::m_COM_Read_Timeout_OptionChange(vcl::TObject*) {
  m_COM_Read_Timeout->SetVisible(m_COM_Read_Timeout_Option->ItemIndex() == 2);
}

void TCOM_Option::m_COM_Write_Timeout_OptionChange(vcl::TObject*) {
  m_COM_Write_Timeout->SetVisible(m_COM_Write_Timeout_Option->ItemIndex() == 2);
}

void TCOM_Option::btn_COM_Option_OKClick(vcl::TObject*) {
  // The count is kept in a byte, as the settings file keeps it: a larger
  // one is refused rather than cut to its low byte.
  const AnsiString sync_text = m_Baudrate_FullSync_Count->Text();
  const int32_t sync_count = win::AtoL32(sync_text.str());
  if (sync_count < 0 || sync_count > 255) {
    vcl::ShowMessage(
        win::Format("Full Sync Count \"%s\" is out of range: 0 to 255.", sync_text.c_str()));
    return;  // stays open, nothing stored
  }
  g_ComReadTimeout = ReadTimeout(m_COM_Read_Timeout_Option, m_COM_Read_Timeout);
  g_ComWriteTimeout = ReadTimeout(m_COM_Write_Timeout_Option, m_COM_Write_Timeout);
  g_BaudrateFullSyncCount = static_cast<uint8_t>(sync_count);
  g_ComPortFilter = m_Filter_String->Text().UpperCase();
  Hide();
}

void TCOM_Option::btn_COM_Option_CancelClick(vcl::TObject*) {
  Hide();
}

void TCOM_Option::FormClose(vcl::TObject*, vcl::TCloseAction& Action) {
  Action = vcl::caHide;
}
