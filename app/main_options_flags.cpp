// The Options menu's check-mark items: the toggles that take their global
// from the new check mark, and the items that invert their global and let
// the menu sync set the mark.

#include "app/tool_state.h"
#include "platform/norvane/kolm.h"
#include "ui/main_form.h"

namespace {

// The item's mark inverted; true when it is now checked.
bool ToggleMark(vcl::TMenuItem* item) {
  item->SetChecked(!item->Checked());
  return item->Checked();
}

void Invert(TMainForm& form, uint8_t& flag) {
  flag = flag ? 0 : 1;
  form.RefreshMenuItems();
}

}  // namespace

// ------------------------------------------------------------------ toggles

void TMainForm::mi_DownloadWithoutBatteryClick(TObject*) {
  g_DownloadWithoutBattery = ToggleMark(mi_DownloadWithoutBattery) ? 1 : 0;
}

void TMainForm::m_SendRootCertificateClick(TObject*) {
  g_SendRootCertForcibly = ToggleMark(m_SendRootCertificate) ? 1 : 0;
}

void TMainForm::m_disableFlashIDComparisonClick(TObject*) {
  g_DisableFlashIdComparison = ToggleMark(m_disableFlashIDComparison) ? 1 : 0;
}

void TMainForm::m_NORSFFlashSafeMode1Click(TObject*) {
  g_NorSfSafeMode = ToggleMark(m_NORSFFlashSafeMode1) ? 1 : 0;
  RefreshMenuItems();
}

// ---------------------------------------------------------- inverting items

void TMainForm::m_CheckECOVersionClick(TObject*) {
  if (g_CheckEcoVersion) {
    g_CheckEcoVersion = 0;
    // Multi-Load needs the check.
    NoMultiLoadClick(m_CheckECOVersion);
  } else {
    g_CheckEcoVersion = 1;
  }
  RefreshMenuItems();
}

void TMainForm::m_CheckTgtResourceLayoutClick(TObject*) {
  Invert(*this, g_CheckTgtResourceLayout);
}

void TMainForm::m_AutoLoadResByScatClick(TObject*) {
  Invert(*this, g_AutoLoadResByScat);
}

void TMainForm::m_PullDownGPIO17Click(TObject*) {
  Invert(*this, g_PullDownGpio17);
}

void TMainForm::m_SpeedUpBootROMBaudrateClick(TObject*) {
  Invert(*this, g_SpeedUpBootRomBaudrate);
}

void TMainForm::m_EnableUSB2_0Click(TObject*) {
  Invert(*this, g_EnableUsb20);
}

void TMainForm::m_EnableNFICS1Click(TObject*) {
  Invert(*this, g_EnableNfiCs1);
}

void TMainForm::DownloadStyleClick(TObject*) {
  Invert(*this, g_SequentialDownload);
}

void TMainForm::m_FatRangeCheckClick(TObject*) {
  Invert(*this, g_FatRangeCheck);
}

void TMainForm::m_CompareProjectIdClick(TObject*) {
  g_CompareProjectId = g_CompareProjectId ? 0 : 1;
  if (g_CurrentLoadNode != nullptr) {
    DL_SetCompareProjectId(g_CurrentLoadNode->m_DlHandle, g_CompareProjectId);
  }
  RefreshMenuItems();
}

// Offered only for a load with a Linux NVRAM partition.
void TMainForm::m_NVRamBackupClick(TObject*) {
  if (m_NVRamBackup->Enabled()) g_BackupNvramPartition = g_BackupNvramPartition ? 0 : 1;
  RefreshMenuItems();
}
