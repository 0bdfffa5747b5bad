#include "ui/about.h"

#include "platform/norvane/kolm.h"
#include "platform/norvane/zelto.h"
#include "platform/win/format.h"

TForm_About* Form_About = nullptr;

namespace {

// The program's version; the build has no version resource to read it from.
constexpr unsigned kProgramVersion[4] = {0, 1, 0, 0};

vcl::TLabel* AddLabel(vcl::TForm* form, const char* name, int left, int top) {
  auto* label = new vcl::TLabel(form);
  label->SetName(name);
  label->SetBounds(left, top, 200, 18);
  return label;
}

}  // namespace

void GetProgramVersion(unsigned parts[4]) {
  for (int i = 0; i < 4; ++i) parts[i] = kProgramVersion[i];
}

TForm_About::TForm_About(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetName("Form_About");
  SetCaption("About Kestrin");
  SetBorderStyle(vcl::bsDialog);
  SetPosition(vcl::poScreenCenter);
  SetClientWidth(440);
  SetClientHeight(240);
  VersionInfo = AddLabel(this, "VersionInfo", 16, 12);
  lb_BuildDate = AddLabel(this, "lb_BuildDate", 16, 34);
  kolm_dll_version = AddLabel(this, "kolm_dll_version", 16, 70);
  kolm_dll_release_type = AddLabel(this, "kolm_dll_release_type", 150, 70);
  kolm_dll_build_date = AddLabel(this, "kolm_dll_build_date", 230, 70);
  zelto_dll_version = AddLabel(this, "zelto_dll_version", 16, 96);
  zelto_dll_release_type = AddLabel(this, "zelto_dll_release_type", 150, 96);
  zelto_dll_build_date = AddLabel(this, "zelto_dll_build_date", 230, 96);
  da_version = AddLabel(this, "da_version", 16, 130);
  da_build_date = AddLabel(this, "da_build_date", 230, 130);
  Button1 = new vcl::TButton(this);
  Button1->SetName("Button1");
  Button1->SetCaption("OK");
  Button1->SetBounds(175, 196, 90, 28);
  Button1->OnClick = [this](vcl::TObject* s) { Button1Click(s); };
  OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
}

void TForm_About::FormCreate(vcl::TObject*) {
  lb_BuildDate->SetCaption(win::Format("Build date: %s", __DATE__));
  unsigned parts[4];
  GetProgramVersion(parts);
  VersionInfo->SetCaption(
      win::Format("Kestrin v%u.%04u.%02u.%02u", parts[0], parts[1], parts[2], parts[3]));

  const char* version = "";
  const char* release_type = "";
  const char* build_date = "";
  Kolm_GetDLLInfo(&version, &release_type, &build_date, nullptr);
  kolm_dll_version->SetCaption(win::Format("%s", version ? version : ""));
  kolm_dll_release_type->SetCaption(release_type ? release_type : "");
  kolm_dll_build_date->SetCaption(win::Format("(Build-Date: %s)", build_date ? build_date : ""));
  version = release_type = build_date = "";
  ZELTO_GetDLLInfo(&version, &release_type, &build_date, 0);
  zelto_dll_version->SetCaption(win::Format("%s", version ? version : ""));
  zelto_dll_release_type->SetCaption(release_type ? release_type : "");
  zelto_dll_build_date->SetCaption(win::Format("(Build-Date: %s)", build_date ? build_date : ""));
}

void TForm_About::Button1Click(vcl::TObject*) {
  if (Modal()) {
    SetModalResult(vcl::mrOk);
  } else {
    Hide();
  }
}
