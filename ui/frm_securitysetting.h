#pragma once
// Tm_SecuritySetting: "Security Settings", the ten access bits of a
// parameter block's security setting, for the Parameters page or the
// current load.

#include <cstdint>

#include "platform/vcl/vcl.h"

struct ParamDownloadConfig_T;

class Tm_SecuritySetting : public vcl::TForm {
 public:
  static constexpr int kBitCount = 10;

  explicit Tm_SecuritySetting(vcl::TComponent* owner);

  void FormShow(vcl::TObject* Sender);
  void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
  void m_OKClick(vcl::TObject* Sender);
  void m_CancelClick(vcl::TObject* Sender);
  void m_CheckAllClick(vcl::TObject* Sender);
  void m_UncheckAllClick(vcl::TObject* Sender);
  void LoadSecuritySetting();

  // Bit i of the security setting.
  vcl::TCheckBox* m_Boxes[kBitCount] = {};
  vcl::TCheckBox*& m_LockDown = m_Boxes[0];
  vcl::TCheckBox*& m_RestrictedAreaForbidden = m_Boxes[9];
  vcl::TPopupMenu* m_PopupMenu = nullptr;
  vcl::TMenuItem* m_CheckAll = nullptr;
  vcl::TMenuItem* m_UncheckAll = nullptr;
  vcl::TButton* m_OK = nullptr;
  vcl::TButton* m_Cancel = nullptr;
};

// The parameter block the security and OTP dialogs edit: the Parameters
// page's, or the current load's (null when there is none).
ParamDownloadConfig_T* ParamDownloadTarget();

extern Tm_SecuritySetting* m_SecuritySetting;
