#include "ui/frm_securitysetting.h"

#include "app/list_rows.h"
#include "app/tool_state.h"
#include "ui/main_form.h"
#include "ui/main_form_parameters.h"

Tm_SecuritySetting* m_SecuritySetting = nullptr;

namespace {

struct BitBox {
  const char* name;
  const char* caption;
};

const BitBox kBits[Tm_SecuritySetting::kBitCount] = {
    {"m_LockDown", "Lockdown Security Setting"},
    {"m_CODE_DL_Disabled", "Forbid to download CODE area"},
    {"m_CODE_RB_Disabled", "Forbid to readback CODE area"},
    {"m_CODE_FMT_Disabled", "Forbid to format CODE area"},
    {"m_SECRO_DL_Disabled", "Forbid to download SEC_RO area"},
    {"m_SECRO_RB_Disabled", "Forbid to readback SEC_RO area"},
    {"m_FAT_DL_Disabled", "Forbid to download FAT area"},
    {"m_FAT_RB_Disabled", "Forbid to readback FAT area"},
    {"m_FAT_FMT_Disabled", "Forbid to format FAT area"},
    {"m_RestrictedAreaForbidden", "Restricted area access forbidden"},
};

constexpr uint32_t kBitMask = (1u << Tm_SecuritySetting::kBitCount) - 1;

bool Bit(uint32_t value, int bit) {
  return (value >> bit) & 1u;
}

}  // namespace

ParamDownloadConfig_T* ParamDownloadTarget() {
  if (g_ParamTargetIsPage) return &g_ParamDownloadConfig;
  return g_CurrentLoadNode != nullptr ? &g_CurrentLoadNode->m_ParamConfig : nullptr;
}

Tm_SecuritySetting::Tm_SecuritySetting(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("m_SecuritySetting");
  SetCaption("Security Settings");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
  SetClientWidth(320);
  SetClientHeight(340);

  m_PopupMenu = new vcl::TPopupMenu(this);
  m_PopupMenu->SetName("m_PopupMenu");
  m_CheckAll = vcl::NewItem(this, "Check all", [this](vcl::TObject* s) { m_CheckAllClick(s); });
  m_CheckAll->SetName("m_CheckAll");
  m_PopupMenu->Items()->Add(m_CheckAll);
  m_UncheckAll =
      vcl::NewItem(this, "Un-check all", [this](vcl::TObject* s) { m_UncheckAllClick(s); });
  m_UncheckAll->SetName("m_UncheckAll");
  m_PopupMenu->Items()->Add(m_UncheckAll);
  SetPopupMenu(m_PopupMenu);

  for (int i = 0; i < kBitCount; ++i) {
    m_Boxes[i] = new vcl::TCheckBox(this);
    m_Boxes[i]->SetName(kBits[i].name);
    m_Boxes[i]->SetCaption(kBits[i].caption);
    m_Boxes[i]->SetBounds(16, 12 + i * 28, 290, 22);
    m_Boxes[i]->SetPopupMenu(m_PopupMenu);
  }

  m_OK = new vcl::TButton(this);
  m_OK->SetName("m_OK");
  m_OK->SetCaption("OK");
  m_OK->SetBounds(110, 300, 90, 28);
  m_OK->OnClick = [this](vcl::TObject* s) { m_OKClick(s); };
  m_Cancel = new vcl::TButton(this);
  m_Cancel->SetName("m_Cancel");
  m_Cancel->SetCaption("Cancel");
  m_Cancel->SetBounds(210, 300, 90, 28);
  m_Cancel->OnClick = [this](vcl::TObject* s) { m_CancelClick(s); };

  OnShow = [this](vcl::TObject* s) { FormShow(s); };
  OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
}

void Tm_SecuritySetting::FormShow(vcl::TObject*) {
  LoadSecuritySetting();
}

void Tm_SecuritySetting::LoadSecuritySetting() {
  const ParamDownloadConfig_T* target = ParamDownloadTarget();
  if (target == nullptr) return;
  for (int i = 0; i < kBitCount; ++i) m_Boxes[i]->SetChecked(Bit(target->m_sec_setting, i));
}

void Tm_SecuritySetting::m_CheckAllClick(vcl::TObject*) {
  for (vcl::TCheckBox* box : m_Boxes) box->SetChecked(true);
}

void Tm_SecuritySetting::m_UncheckAllClick(vcl::TObject*) {
  for (vcl::TCheckBox* box : m_Boxes) box->SetChecked(false);
}

void Tm_SecuritySetting::m_OKClick(vcl::TObject*) {
  ParamDownloadConfig_T* target = ParamDownloadTarget();
  if (target == nullptr) return;
  uint32_t bits = 0;
  for (int i = 0; i < kBitCount; ++i) {
    if (m_Boxes[i]->Checked()) bits |= 1u << i;
  }
  target->m_sec_setting = (target->m_sec_setting & ~kBitMask) | bits;
  if (MainForm != nullptr) {
    if (g_ParamTargetIsPage) {
      MainForm->m_ParametersPage->m_SecSetting.m_WriteInfo->SetText(
          SecuritySettingSummary(target->m_sec_setting));
    } else {
      MainForm->UpdateRomList(g_CurrentLoadNode, true);
    }
  }
  Hide();
}

void Tm_SecuritySetting::m_CancelClick(vcl::TObject*) {
  Hide();
}

void Tm_SecuritySetting::FormClose(vcl::TObject*, vcl::TCloseAction& Action) {
  Action = vcl::caHide;
}
