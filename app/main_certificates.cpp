// The three certificate slots of the Download page: the authentication
// file, the certificate file and the root-certificate file. Choosing a file
// (or cancelling) always releases the slot first; the slot ends up empty or
// loaded with the chosen file.

#include "app/load_paths.h"
#include "app/tool_state.h"
#include "platform/norvane/kolm.h"
#include "ui/main_form.h"

namespace {

struct CertSlot {
  const char* title;
  const char* filter;
  int (*unload)(void* handle);
  int (*load)(void* handle, const char* path);
  void* handle;
  uint8_t& loaded;
  AnsiString& loaded_path;
  AnsiString& shown_path;
  AnsiString& last_folder;
  const char* busy_message;
  const char* failure_head;
};

// Chooses and loads the slot's file; false when a chosen file failed to load.
bool ChooseCertFile(vcl::TComponent* owner, const CertSlot& slot) {
  vcl::TOpenDialog dialog(owner);
  dialog.SetTitle(slot.title);
  dialog.SetFilter(slot.filter);
  dialog.SetInitialDir(slot.last_folder.IsEmpty() ? FolderPart(slot.shown_path) : slot.last_folder);
  if (dialog.Execute()) {
    slot.shown_path = dialog.FileName();
    const AnsiString folder = FolderPart(slot.shown_path);
    if (!folder.IsEmpty()) slot.last_folder = folder;
  } else {
    slot.shown_path = AnsiString();
  }
  slot.unload(slot.handle);
  slot.loaded = 0;
  slot.loaded_path = AnsiString();
  if (slot.shown_path.IsEmpty()) return true;

  const AnsiString chosen = slot.shown_path;
  const int status = slot.load(slot.handle, chosen.c_str());
  if (status == S_DONE) {
    slot.loaded = 1;
    slot.loaded_path = chosen;
    return true;
  }
  slot.shown_path = AnsiString();
  vcl::ShowMessage(status == S_KOLM_BUSY ? AnsiString(slot.busy_message)
                                         : slot.failure_head + ("\"" + chosen + "\" fail!"));
  return false;
}

}  // namespace

bool TMainForm::OpenAuthFile() {
  static AnsiString last_folder;
  const bool ok = ChooseCertFile(
      this, {"Open Auth File ...", "All files (*.*)|*.*",
             [](void* h) { return AUTH_Unload(static_cast<AUTH_HANDLE>(h)); },
             [](void* h, const char* p) { return AUTH_Load(static_cast<AUTH_HANDLE>(h), p); },
             g_AuthHandle, g_AuthLoaded, g_AuthFilePath, m_ShownAuthPath, last_folder,
             " Program is busy! Can not reload AUTH file right now.", " Load AUTH file "});
  ShowAuthPath(m_ShownAuthPath);
  return ok;
}

bool TMainForm::OpenScertFile() {
  static AnsiString last_folder;
  const bool ok = ChooseCertFile(
      this, {"Open Certificate File ...", "Certification File (*.cert)|*.cert|All files (*.*)|*.*",
             [](void* h) { return SCERT_Unload(static_cast<SCERT_HANDLE>(h)); },
             [](void* h, const char* p) { return SCERT_Load(static_cast<SCERT_HANDLE>(h), p); },
             g_ScertHandle, g_ScertLoaded, g_ScertFilePath, m_ShownScertPath, last_folder,
             " Program is busy! Can not reload CERT file right now.", " Load CERT file "});
  ShowScertPath(m_ShownScertPath);
  return ok;
}

void TMainForm::tb_OpenAuthFileClick(TObject*) {
  OpenAuthFile();
}

void TMainForm::tb_OpenSCertFileClick(TObject*) {
  OpenScertFile();
}

void TMainForm::tb_OpenRootCertFileClick(TObject*) {
  static AnsiString last_folder;
  ChooseCertFile(
      this,
      {"Open RootCert File ...", "All files (*.*)|*.*",
       [](void* h) { return ROOTCERT_Unload(static_cast<ROOTCERT_HANDLE>(h)); },
       [](void* h, const char* p) { return ROOTCERT_Load(static_cast<ROOTCERT_HANDLE>(h), p); },
       g_RootCertHandle, g_RootCertLoaded, g_RootCertFilePath, m_ShownRootCertPath, last_folder,
       " Program is busy! Can not reload ROOTCERT file right now.", " Load ROOTCERT file "});
  ShowRootCertPath(m_ShownRootCertPath);
}
