#include "ui/main_form.h"

TMainForm* MainForm = nullptr;

TMainForm::TMainForm(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption("Kestrin");
  // The paths start empty whatever the base construction left in them.
  m_DaFilePath = AnsiString();
  m_LastScatterDialogFolder = AnsiString();
  m_ScatterFolder = AnsiString();
  m_TestModeLogPath = AnsiString();
  CreateDownloadPage();
}

TMainForm::~TMainForm() = default;

void TMainForm::CreateDownloadPage() {
  struct Slot {
    vcl::TLabel** label;
    vcl::TEdit** edit;
    const char* caption;
  };
  const Slot path_slots[] = {
      {&lb_DA_File, &ed_DA_File, "Download Agent"},
      {&lb_LinkMapFile, &ed_LinkMapFile, "Scatter-loading File"},
      {&lb_AUTH_File, &ed_AUTH_File, "Authentication File"},
      {&lb_SCERT_File, &ed_SCERT_File, "Certificate File"},
      {&lb_ROOTCERT_File, &ed_ROOTCERT_File, "RootCert File"},
  };
  int top = 8;
  for (const Slot& slot : path_slots) {
    *slot.label = new vcl::TLabel(this);
    (*slot.label)->SetCaption(slot.caption);
    (*slot.label)->SetBounds(8, top, 130, 21);
    *slot.edit = new vcl::TEdit(this);
    (*slot.edit)->SetReadOnly(true);
    (*slot.edit)->SetBounds(140, top, 520, 21);
    top += 24;
  }
}

void TMainForm::ShowDaPath(const AnsiString& path) {
  m_ShownDaPath = path;
  ed_DA_File->SetText(path);
}

void TMainForm::ShowScatterPath(const AnsiString& path) {
  m_ShownScatterPath = path;
  ed_LinkMapFile->SetText(path);
}

void TMainForm::ShowAuthPath(const AnsiString& path) {
  m_ShownAuthPath = path;
  ed_AUTH_File->SetText(path);
}

void TMainForm::ShowScertPath(const AnsiString& path) {
  m_ShownScertPath = path;
  ed_SCERT_File->SetText(path);
}

void TMainForm::ShowRootCertPath(const AnsiString& path) {
  m_ShownRootCertPath = path;
  ed_ROOTCERT_File->SetText(path);
}
