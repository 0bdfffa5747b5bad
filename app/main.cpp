// The kestrin program. With no arguments it starts the window application;
// console mode is not part of this build yet.

#include <cstdio>

#include "platform/vcl/application.h"
#include "platform/vcl/form.h"

int main(int argc, char** argv) {
  (void)argv;
  if (argc > 1) {
    std::fprintf(stderr, "usage: kestrin -i <configuration file> [options]\n");
    return -1;
  }
  vcl::TApplication application;
  application.Initialize();
  application.SetTitle("VELKA云手机");
  vcl::TForm* main_form = nullptr;
  application.CreateForm(main_form);
  main_form->SetCaption("VELKA云手机");
  main_form->SetPosition(vcl::poScreenCenter);
  application.Run();
  return 0;
}
