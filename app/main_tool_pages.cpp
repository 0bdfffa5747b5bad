// The file buttons of the File Management, ROM Writer and Enable Boot
// pages: where the exception log and the NFB image go, and the Boot Cert
// file that enable boot sends.
#include "app/file_helpers.h"
#include "app/tool_state.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/win/format.h"
#include "ui/main_form.h"
#include "ui/main_form_enable_boot.h"
#include "ui/main_form_file_management.h"
#include "ui/main_form_rom_writer.h"

namespace {

// A save dialog proposing the edit's file; the chosen file goes into the edit.
void ChooseSavePath(TMainForm& form, const char* title, vcl::TEdit* edit) {
  vcl::TSaveDialog dialog(&form);
  dialog.SetTitle(title);
  dialog.SetFilter("All File (*.*)|*.*");
  dialog.SetFileName(edit->Text());
  if (dialog.Execute() && !dialog.FileName().IsEmpty()) edit->SetText(dialog.FileName());
}

}  // namespace

void TMainForm::bt_SaveExceptionLogClick(TObject*) {
  ChooseSavePath(*this, "Save Exception Log as ...", m_FileManagementPage->ed_SaveExceptionLog);
}

void TMainForm::bt_SaveExtractNFBClick(TObject*) {
  ChooseSavePath(*this, "Save Intermediate Binary File as ...", m_RomWriterPage->ed_SaveExtractNFB);
}

void TMainForm::btn_BootCertOpenClick(TObject*) {
  vcl::TOpenDialog dialog(this);
  dialog.SetTitle("Open Boot Cert file ...");
  dialog.SetFilter("All File (*.*)|*.*");
  if (!dialog.Execute() || dialog.FileName().IsEmpty()) return;
  const AnsiString path = dialog.FileName();
  vcl::TEdit* shown = m_EnableBootPage->ed_boot_cert_file_path;
  if (ReadWholeFile(path.c_str(), &g_BootCert_Buffer, &g_BootCert_Length) != FILE_OK) {
    vcl::ShowMessage(win::Format("Failed to load this Boot Cert file \"%s\" !", path.c_str()));
    // START sends nothing now, so no file shows as the one it would send.
    g_BootCert_Enabled = 0;
    shown->SetText(AnsiString());
    return;
  }
  g_BootCert_Enabled = 1;
  shown->SetText(path);
}
