#include "ui/frm_formatoption.h"

#include "app/launch_support.h"
#include "app/tool_state.h"
#include "ui/dialog_links.h"
#include "ui/dialog_values.h"
#include "ui/dl_go.h"
#include "ui/main_form.h"
#include "ui/main_form_status.h"

TFormatOption* FormatOption = nullptr;

namespace {

constexpr int kGroupWidth = 560;

vcl::TPanel* MakePanel(vcl::TWinControl* parent, const char* name, int top, int height) {
  auto* panel = new vcl::TPanel(parent);
  panel->SetName(name);
  panel->SetCaption("");
  panel->SetBevelOuter(vcl::bvNone);
  panel->SetBounds(8, top, kGroupWidth - 16, height);
  return panel;
}

vcl::TLabel* MakeLabel(vcl::TWinControl* parent, const char* text, int left, int top) {
  auto* label = new vcl::TLabel(parent);
  label->SetCaption(text);
  label->SetBounds(left, top, kGroupWidth - 40, 16);
  return label;
}

vcl::TEdit* MakeEdit(vcl::TWinControl* parent, const char* name, int left, int top,
                     const char* hint = nullptr) {
  auto* edit = new vcl::TEdit(parent);
  edit->SetName(name);
  edit->SetBounds(left, top, 130, 22);
  if (hint != nullptr) {
    edit->SetHint(hint);
    edit->SetShowHint(true);
  }
  return edit;
}

}  // namespace

TFormatOption::TFormatOption(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("FormatOption");
  SetCaption(" Format Options");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
  SetClientWidth(kGroupWidth + 16);
  CreatePanels();
  OnShow = [this](vcl::TObject* s) { OnShowForm(s); };
  OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
}

void TFormatOption::CreatePanels() {
  GroupBox1 = new vcl::TGroupBox(this);
  GroupBox1->SetName("GroupBox1");
  GroupBox1->SetCaption("");

  int top = 16;
  auto pair = [&](vcl::TPanel*& radio_panel, const char* radio_name, vcl::TPanel*& text_panel,
                  const char* text_name, int text_height) {
    radio_panel = MakePanel(GroupBox1, radio_name, top, 24);
    top += 24;
    text_panel = MakePanel(GroupBox1, text_name, top, text_height);
    top += text_height;
  };
  auto radio = [this](vcl::TPanel* panel, const char* name, const char* caption,
                      void (TFormatOption::*handler)(vcl::TObject*)) {
    auto* button = new vcl::TRadioButton(panel);
    button->SetName(name);
    button->SetCaption(caption);
    button->SetBounds(4, 2, 300, 20);
    button->OnClick = [this, handler](vcl::TObject* s) { (this->*handler)(s); };
    return button;
  };

  pair(m_Panel_DisableFormat1, "m_Panel_DisableFormat1", m_Panel_DisableFormat2,
       "m_Panel_DisableFormat2", 24);
  m_Radio_DisableFormat = radio(m_Panel_DisableFormat1, "m_Radio_DisableFormat",
                                "Do Not Format FAT", &TFormatOption::m_Radio_DisableFormatClick);
  MakeLabel(m_Panel_DisableFormat2, "The FAT area is not formatted after the download process.", 24,
            2);

  pair(m_Panel_ResetToFactoryDefault1, "m_Panel_ResetToFactoryDefault1",
       m_Panel_ResetToFactoryDefault2, "m_Panel_ResetToFactoryDefault2", 40);
  m_Radio_ResetToFactoryDefault =
      radio(m_Panel_ResetToFactoryDefault1, "m_Radio_ResetToFactoryDefault",
            "Reset to Factory Default", &TFormatOption::m_Radio_ResetToFactoryDefaultClick);
  MakeLabel(m_Panel_ResetToFactoryDefault2,
            "Kestrin resets  NVRAM data items that have NVRAM_CATEGORY_FACTORY attribute.", 24, 2);
  MakeLabel(m_Panel_ResetToFactoryDefault2, "NOTICE! Only available from w05.52.", 24, 20);

  pair(m_Panel_AutoFormat1, "m_Panel_AutoFormat1", m_Panel_AutoFormat2, "m_Panel_AutoFormat2", 40);
  m_Radio_AutoFormat = radio(m_Panel_AutoFormat1, "m_Radio_AutoFormat", "Format FAT",
                             &TFormatOption::m_Radio_AutoFormatClick);
  MakeLabel(m_Panel_AutoFormat2, "Kestrin automatically formats the FAT area.", 24, 2);
  MakeLabel(m_Panel_AutoFormat2, "The format begin address and  format length need not to be set.",
            24, 20);

  pair(m_Panel_TotalFormat1, "m_Panel_TotalFormat1", m_Panel_TotalFormat2, "m_Panel_TotalFormat2",
       40);
  m_Radio_TotalFormat = radio(m_Panel_TotalFormat1, "m_Radio_TotalFormat", "Total Format",
                              &TFormatOption::m_Radio_TotalFormatClick);
  MakeLabel(m_Panel_TotalFormat2, "Kestrin automatically formats the total flash area.", 24, 2);
  MakeLabel(m_Panel_TotalFormat2, "WARNING! Calibration data is erased.", 24, 20);

  pair(m_Panel_ManualFormat1, "m_Panel_ManualFormat1", m_Panel_ManualFormat2,
       "m_Panel_ManualFormat2", 190);
  m_Radio_ManualFormat = radio(m_Panel_ManualFormat1, "m_Radio_ManualFormat", "Manual Format FAT",
                               &TFormatOption::m_Radio_ManualFormatClick);
  MakeLabel(m_Panel_ManualFormat2, "Specify the begin address and length of the format area.", 24,
            2);
  MakeLabel(m_Panel_ManualFormat2, "WARNING! Calibration data is erased.", 24, 20);
  MakeLabel(m_Panel_ManualFormat2, "Begin Address (Hex) :", 24, 44);
  FormatStartAddr = MakeEdit(m_Panel_ManualFormat2, "FormatStartAddr", 180, 42);
  MakeLabel(m_Panel_ManualFormat2, "Format Length (Hex) :", 24, 72);
  FormatLength = MakeEdit(m_Panel_ManualFormat2, "FormatLength", 180, 70);
  m_Group_EraseFlag = new vcl::TRadioGroup(m_Panel_ManualFormat2);
  m_Group_EraseFlag->SetName("m_Group_EraseFlag");
  m_Group_EraseFlag->SetCaption(" Erase Flag ");
  m_Group_EraseFlag->Items()->Add("Normal Erase (Bad block is skipped)");
  m_Group_EraseFlag->Items()->Add("Forcedly Erase (Bad block mark is erased)");
  m_Group_EraseFlag->Items()->Add("Mark as Bad Block");
  m_Group_EraseFlag->SetBounds(24, 100, 380, 84);
  m_Group_EraseFlag->SetItemIndex(0);

  m_Panel_ManualFormat_EMMC =
      MakePanel(GroupBox1, "m_Panel_ManualFormat_EMMC", m_Panel_ManualFormat2->Top(), 180);
  const char* const parts[3] = {"BP1", "GP1", "UA"};
  for (int i = 0; i < 3; ++i) {
    auto* group = new vcl::TGroupBox(m_Panel_ManualFormat_EMMC);
    group->SetCaption(parts[i]);
    group->SetBounds(4, 4 + i * 58, kGroupWidth - 32, 56);
    const std::string part = parts[i];
    m_EmmcBegin[i] =
        MakeEdit(group, ("FormatStartAddr_" + part).c_str(), 8, 20, "Multiple of 2048 Bytes");
    m_EmmcLength[i] =
        MakeEdit(group, ("FormatLength_" + part).c_str(), 146, 20, "Multiple of 512 Bytes");
    m_EmmcBegin[i]->OnExit = [this, i](vcl::TObject*) { EmmcEditExit(i, 0); };
    m_EmmcLength[i]->OnExit = [this, i](vcl::TObject*) { EmmcEditExit(i, 1); };
    m_EmmcNoFormat[i] = new vcl::TCheckBox(group);
    m_EmmcNoFormat[i]->SetName(("m_CheckBox_NoFormat_" + part).c_str());
    m_EmmcNoFormat[i]->SetCaption("Do NOT Format");
    m_EmmcNoFormat[i]->SetBounds(284, 12, 220, 18);
    m_EmmcNoFormat[i]->OnClick = [this, i](vcl::TObject*) { NoFormatClick(i); };
    m_EmmcEntire[i] = new vcl::TCheckBox(group);
    m_EmmcEntire[i]->SetName(("m_CheckBox_Entire_" + part).c_str());
    m_EmmcEntire[i]->SetCaption("Format Entire Partition");
    m_EmmcEntire[i]->SetBounds(284, 32, 220, 18);
    m_EmmcEntire[i]->OnClick = [this, i](vcl::TObject*) { EntireClick(i); };
  }

  GroupBox1->SetBounds(8, 4, kGroupWidth, top + 8);

  m_ButtonPanel = new vcl::TPanel(this);
  m_ButtonPanel->SetName("m_ButtonPanel");
  m_ButtonPanel->SetCaption("");
  m_ButtonPanel->SetBevelOuter(vcl::bvNone);
  m_ButtonPanel->SetHeight(40);
  m_ButtonPanel->SetAlign(vcl::alBottom);
  m_FormatValidation = new vcl::TCheckBox(m_ButtonPanel);
  m_FormatValidation->SetName("m_FormatValidation");
  m_FormatValidation->SetCaption("Validation");
  m_FormatValidation->SetHint("Perform read back check to verify if all the data is 0xFF");
  m_FormatValidation->SetShowHint(true);
  m_FormatValidation->SetBounds(16, 10, 120, 20);
  m_FormatValidation->OnClick = [this](vcl::TObject* s) { m_FormatValidationClick(s); };
  btn_FormatOK = new vcl::TButton(m_ButtonPanel);
  btn_FormatOK->SetName("btn_FormatOK");
  btn_FormatOK->SetCaption("OK");
  btn_FormatOK->SetBounds(350, 6, 90, 28);
  btn_FormatOK->OnClick = [this](vcl::TObject* s) { btn_FormatOKClick(s); };
  btn_FormatCancel = new vcl::TButton(m_ButtonPanel);
  btn_FormatCancel->SetName("btn_FormatCancel");
  btn_FormatCancel->SetCaption("Cancel");
  btn_FormatCancel->SetBounds(450, 6, 90, 28);
  btn_FormatCancel->OnClick = [this](vcl::TObject* s) { btn_FormatCancelClick(s); };

  SetClientHeight(GroupBox1->Height() + 8 + m_ButtonPanel->Height());

  vcl::TPanel* const radio_panels[kRadioPanelCount] = {
      m_Panel_DisableFormat1,         m_Panel_DisableFormat2, m_Panel_ResetToFactoryDefault1,
      m_Panel_ResetToFactoryDefault2, m_Panel_AutoFormat1,    m_Panel_AutoFormat2,
      m_Panel_TotalFormat1,           m_Panel_TotalFormat2,   m_Panel_ManualFormat1,
      m_Panel_ManualFormat2};
  for (int i = 0; i < kRadioPanelCount; ++i) m_RadioPanels[i] = radio_panels[i];
}

// ------------------------------------------------------------------ layout

void TFormatOption::Grow(int by) {
  GroupBox1->SetHeight(GroupBox1->Height() + by);
  SetClientHeight(ClientHeight() + by);
}

void TFormatOption::MoveBelowDisable(int by) {
  vcl::TPanel* const moved[] = {m_Panel_ResetToFactoryDefault1,
                                m_Panel_ResetToFactoryDefault2,
                                m_Panel_AutoFormat1,
                                m_Panel_AutoFormat2,
                                m_Panel_ManualFormat1,
                                m_Panel_ManualFormat2,
                                m_Panel_ManualFormat_EMMC,
                                m_Panel_TotalFormat1,
                                m_Panel_TotalFormat2};
  for (vcl::TPanel* panel : moved) panel->SetTop(panel->Top() + by);
}

void TFormatOption::HidePanel(vcl::TPanel* panel) {
  if (!panel->Visible()) return;
  panel->SetVisible(false);
  Grow(-panel->Height());
}

void TFormatOption::ShowPanel(vcl::TPanel* panel) {
  if (panel->Visible()) return;
  panel->SetVisible(true);
  Grow(panel->Height());
}

void TFormatOption::OnShowForm(vcl::TObject*) {
  m_FormatValidation->SetChecked(g_EraseValidation != 0);

  if (g_OperationMethod == HW_STORAGE_EMMC) {
    const uint64_t stored[6] = {g_EmmcFormatStartAddr_BP1, g_EmmcFormatLength_BP1,
                                g_EmmcFormatStartAddr_GP1, g_EmmcFormatLength_GP1,
                                g_EmmcFormatStartAddr_UA,  g_EmmcFormatLength_UA};
    for (int i = 0; i < 3; ++i) {
      if (!m_EmmcBegin[i]->Enabled() || !m_EmmcLength[i]->Enabled()) continue;
      m_EmmcFormatValues[2 * i] = stored[2 * i];
      m_EmmcFormatValues[2 * i + 1] = stored[2 * i + 1];
      m_EmmcBegin[i]->SetText(dialogs::HexText11(stored[2 * i]));
      m_EmmcLength[i]->SetText(dialogs::HexText11(stored[2 * i + 1]));
    }
  } else if (g_OperationMethod == HW_STORAGE_NOR) {
    FormatStartAddr->SetText(dialogs::HexText8(g_FormatStartAddr));
    FormatLength->SetText(dialogs::HexText8(g_FormatLength));
  } else {
    FormatStartAddr->SetText(dialogs::HexText8(g_NandFormatStartAddr));
    FormatLength->SetText(dialogs::HexText8(g_NandFormatLength));
  }

  // Every panel shown, then the layout of this showing is recorded.
  for (vcl::TPanel* panel : m_RadioPanels) panel->SetVisible(true);
  m_Panel_ManualFormat_EMMC->SetVisible(true);
  m_Group_EraseFlag->SetVisible(true);
  m_SavedGroupHeight = GroupBox1->Height();
  m_SavedFormHeight = ClientHeight();
  m_SavedManual2Height = m_Panel_ManualFormat2->Height();
  for (int i = 0; i < kRadioPanelCount; ++i) m_SavedTops[i] = m_RadioPanels[i]->Top();
  m_LayoutSaved = true;
  // The eMMC panel overlays the manual range panel; it takes no room of its own.
  m_Panel_ManualFormat_EMMC->SetVisible(false);

  // "Do Not Format FAT" out.
  m_DisablePanelsShift = m_Panel_DisableFormat1->Height() + m_Panel_DisableFormat2->Height();
  m_Panel_DisableFormat1->SetVisible(false);
  m_Panel_DisableFormat2->SetVisible(false);
  Grow(-m_DisablePanelsShift);
  MoveBelowDisable(-m_DisablePanelsShift);

  // The manual panels out.
  m_Panel_ManualFormat_EMMC->SetTop(m_Panel_ManualFormat2->Top());
  HidePanel(m_Panel_ManualFormat1);
  HidePanel(m_Panel_ManualFormat2);

  if (g_AdvancedMode) {
    ShowPanel(m_Panel_ManualFormat1);
    if (g_OperationMethod == HW_STORAGE_EMMC) {
      m_Panel_ManualFormat_EMMC->SetTop(m_Panel_ManualFormat2->Top());
      ShowPanel(m_Panel_ManualFormat_EMMC);
    } else {
      ShowPanel(m_Panel_ManualFormat2);
      const bool erase_flag = m_FormatOperation && g_OperationMethod != HW_STORAGE_NOR;
      if (!erase_flag) {
        m_Group_EraseFlag->SetVisible(false);
        const int cut = m_Group_EraseFlag->Height() + 10;
        m_Panel_ManualFormat2->SetHeight(m_Panel_ManualFormat2->Height() - cut);
        Grow(-cut);
      }
    }
  } else {
    if (g_FormatAfterDownloadOption == FORMAT_FAT_MANUAL) {
      g_FormatAfterDownloadOption = FORMAT_NONE;
      if (MainForm != nullptr) MainForm->RefreshMenuItems();
    }
    if (g_FormatOption == FORMAT_FAT_MANUAL) g_FormatOption = FORMAT_RESET_TO_FACTORY_DEFAULT;
  }

  if (m_FormatOperation) {
    switch (g_FormatOption) {
      case FORMAT_FAT_AUTO:
        m_Radio_AutoFormatClick(this);
        break;
      case FORMAT_FAT_MANUAL:
        m_Radio_ManualFormatClick(this);
        break;
      case FORMAT_TOTAL:
        m_Radio_TotalFormatClick(this);
        break;
      default:
        m_Radio_ResetToFactoryDefaultClick(this);
        break;
    }
    m_Group_EraseFlag->SetItemIndex(0);
  } else {
    m_Panel_DisableFormat1->SetVisible(true);
    m_Panel_DisableFormat2->SetVisible(true);
    Grow(m_DisablePanelsShift);
    MoveBelowDisable(m_DisablePanelsShift);
    switch (g_FormatAfterDownloadOption) {
      case FORMAT_RESET_TO_FACTORY_DEFAULT:
        m_Radio_ResetToFactoryDefaultClick(this);
        break;
      case FORMAT_FAT_AUTO:
        m_Radio_AutoFormatClick(this);
        break;
      case FORMAT_FAT_MANUAL:
        m_Radio_ManualFormatClick(this);
        break;
      default:
        m_Radio_DisableFormatClick(this);
        break;
    }
  }
}

void TFormatOption::Hide() {
  SetVisible(false);
  if (!m_LayoutSaved) return;
  GroupBox1->SetHeight(m_SavedGroupHeight);
  SetClientHeight(m_SavedFormHeight);
  m_Panel_ManualFormat2->SetHeight(m_SavedManual2Height);
  for (int i = 0; i < kRadioPanelCount; ++i) m_RadioPanels[i]->SetTop(m_SavedTops[i]);
}

// ------------------------------------------------------------------ choices

void TFormatOption::SelectOnly(vcl::TRadioButton* radio) {
  vcl::TRadioButton* const radios[] = {m_Radio_DisableFormat, m_Radio_ResetToFactoryDefault,
                                       m_Radio_AutoFormat, m_Radio_ManualFormat,
                                       m_Radio_TotalFormat};
  for (vcl::TRadioButton* other : radios) {
    if (other != radio) other->SetChecked(false);
  }
  radio->SetChecked(true);
}

void TFormatOption::m_Radio_DisableFormatClick(vcl::TObject*) {
  SelectOnly(m_Radio_DisableFormat);
}
void TFormatOption::m_Radio_ResetToFactoryDefaultClick(vcl::TObject*) {
  SelectOnly(m_Radio_ResetToFactoryDefault);
}
void TFormatOption::m_Radio_AutoFormatClick(vcl::TObject*) {
  SelectOnly(m_Radio_AutoFormat);
}
void TFormatOption::m_Radio_ManualFormatClick(vcl::TObject*) {
  SelectOnly(m_Radio_ManualFormat);
}
void TFormatOption::m_Radio_TotalFormatClick(vcl::TObject*) {
  SelectOnly(m_Radio_TotalFormat);
}

void TFormatOption::m_FormatValidationClick(vcl::TObject*) {
  g_EraseValidation = m_FormatValidation->Checked() ? 1 : 0;
}

// ------------------------------------------------------------ eMMC ranges

void TFormatOption::EmmcEditExit(int partition, int which) {
  vcl::TEdit* edit = which == 0 ? m_EmmcBegin[partition] : m_EmmcLength[partition];
  uint64_t value = dialogs::ReadUInt64(edit->Text(), 16);
  // Capped before the rounding, so a huge value cannot wrap round to 0.
  if (value > dialogs::kEmmcMaxRange) value = dialogs::kEmmcMaxRange;
  if (value % 512 != 0) value = dialogs::AlignUp(value, 512);
  m_EmmcFormatValues[2 * partition + which] = value;
  edit->SetText(dialogs::HexText11(value));
}

void TFormatOption::UseEditValues(int partition) {
  m_EmmcFormatValues[2 * partition] = dialogs::ReadUInt64(m_EmmcBegin[partition]->Text(), 16);
  m_EmmcFormatValues[2 * partition + 1] = dialogs::ReadUInt64(m_EmmcLength[partition]->Text(), 16);
  m_EmmcBegin[partition]->SetEnabled(true);
  m_EmmcLength[partition]->SetEnabled(true);
}

void TFormatOption::NoFormatClick(int partition) {
  if (!m_EmmcNoFormat[partition]->Checked()) {
    if (!m_EmmcEntire[partition]->Checked()) UseEditValues(partition);
    return;
  }
  m_EmmcEntire[partition]->SetChecked(false);
  m_EmmcFormatValues[2 * partition] = 0;
  m_EmmcFormatValues[2 * partition + 1] = 0;
  m_EmmcBegin[partition]->SetEnabled(false);
  m_EmmcLength[partition]->SetEnabled(false);
}

void TFormatOption::EntireClick(int partition) {
  if (!m_EmmcEntire[partition]->Checked()) {
    if (!m_EmmcNoFormat[partition]->Checked()) UseEditValues(partition);
    return;
  }
  m_EmmcNoFormat[partition]->SetChecked(false);
  m_EmmcFormatValues[2 * partition] = 0;
  m_EmmcFormatValues[2 * partition + 1] = dialogs::kEmmcMaxRange;
  m_EmmcBegin[partition]->SetEnabled(false);
  m_EmmcLength[partition]->SetEnabled(false);
}

// --------------------------------------------------------------- OK, Cancel

void TFormatOption::btn_FormatOKClick(vcl::TObject*) {
  if (g_OperationMethod == HW_STORAGE_EMMC) {
    g_EmmcFormatStartAddr_BP1 = m_EmmcFormatValues[0];
    g_EmmcFormatLength_BP1 = m_EmmcFormatValues[1];
    g_EmmcFormatStartAddr_GP1 = m_EmmcFormatValues[2];
    g_EmmcFormatLength_GP1 = m_EmmcFormatValues[3];
    g_EmmcFormatStartAddr_UA = m_EmmcFormatValues[4];
    g_EmmcFormatLength_UA = m_EmmcFormatValues[5];
  } else {
    uint32_t begin = 0;
    uint32_t length = 0;
    if (!dialogs::ReadHex32(FormatStartAddr->Text(), "Begin Address (Hex) :", &begin) ||
        !dialogs::ReadHex32(FormatLength->Text(), "Format Length (Hex) :", &length)) {
      return;  // stays open
    }
    if (g_OperationMethod == HW_STORAGE_NOR) {
      g_FormatStartAddr = begin;
      g_FormatLength = length;
    } else {
      g_NandFormatStartAddr = begin;
      g_NandFormatLength = length;
    }
  }

  if (m_FormatOperation) {
    if (m_Radio_ResetToFactoryDefault->Checked()) {
      g_FormatOption = FORMAT_RESET_TO_FACTORY_DEFAULT;
    } else if (m_Radio_AutoFormat->Checked()) {
      g_FormatOption = FORMAT_FAT_AUTO;
    } else if (m_Radio_TotalFormat->Checked()) {
      g_FormatOption = FORMAT_TOTAL;
    } else {
      g_FormatOption = FORMAT_FAT_MANUAL;
    }
    const int erase_flag = m_Group_EraseFlag->ItemIndex();
    g_FormatEraseFlag = (erase_flag == 1 || erase_flag == 2) ? erase_flag : 0;
    // The run this OK starts is a format, also when another launch set the
    // operation while the dialog stood open; a running operation keeps its.
    if (!OperationRunning()) g_Operation = OP_FORMAT;

    if (g_BBChipType != 0) {
      if (g_FormatOption != FORMAT_RESET_TO_FACTORY_DEFAULT && g_DaFilePath.IsEmpty()) {
        vcl::ShowMessage(" You must open a download agent file before formatting. ");
        if (MainForm == nullptr || !MainForm->OpenDownloadAgentFile()) {
          Hide();
          return;
        }
      }
      if (!g_DaFilePath.IsEmpty() && g_DialogLaunch.CheckDownloadAgentReady &&
          g_DialogLaunch.CheckDownloadAgentReady() != 0) {
        Hide();
        return;
      }
      if (MainForm != nullptr) {
        if (MainForm->m_OperationStatus) MainForm->m_OperationStatus->ResetOperationStatus();
        MainForm->UpdateStatusBar();
      }
      StartOperationFromDialog();
    } else if (Form_DL_GO != nullptr) {
      Form_DL_GO->ShowModal();
    }
  } else {
    if (m_Radio_ResetToFactoryDefault->Checked()) {
      g_FormatAfterDownloadOption = FORMAT_RESET_TO_FACTORY_DEFAULT;
    } else if (m_Radio_AutoFormat->Checked()) {
      g_FormatAfterDownloadOption = FORMAT_FAT_AUTO;
    } else if (m_Radio_ManualFormat->Checked()) {
      g_FormatAfterDownloadOption = FORMAT_FAT_MANUAL;
    } else {
      g_FormatAfterDownloadOption = FORMAT_NONE;
    }
    if (MainForm != nullptr) MainForm->RefreshMenuItems();
  }
  Hide();
}

void TFormatOption::btn_FormatCancelClick(vcl::TObject*) {
  Hide();
}

void TFormatOption::FormClose(vcl::TObject*, vcl::TCloseAction& Action) {
  // The close box hides through Hide(), which puts the layout back.
  Action = vcl::caNone;
  Hide();
}
