#pragma once
// TForm_About: "About Kestrin", the program's version and build date and
// those of the Kolm and Zelto libraries. The main window's "About..." item
// fills the DA labels before it shows the window.

#include <cstdint>

#include "platform/vcl/vcl.h"

class TForm_About : public vcl::TForm {
 public:
  explicit TForm_About(vcl::TComponent* owner);

  void FormCreate(vcl::TObject* Sender);
  void Button1Click(vcl::TObject* Sender);

  vcl::TLabel* VersionInfo = nullptr;
  vcl::TLabel* lb_BuildDate = nullptr;
  vcl::TLabel* kolm_dll_version = nullptr;
  vcl::TLabel* kolm_dll_release_type = nullptr;
  vcl::TLabel* kolm_dll_build_date = nullptr;
  vcl::TLabel* zelto_dll_version = nullptr;
  vcl::TLabel* zelto_dll_release_type = nullptr;
  vcl::TLabel* zelto_dll_build_date = nullptr;
  vcl::TLabel* da_version = nullptr;
  vcl::TLabel* da_build_date = nullptr;
  vcl::TButton* Button1 = nullptr;
};

// The four parts of the program's version (major, minor, release, build).
void GetProgramVersion(unsigned parts[4]);

extern TForm_About* Form_About;
