#include "app/window_road.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "app/no_window_text.h"

#include "frontend/tavrin_form.h"
#include "frontend/velka_form.h"
#include "platform/vcl/vcl.h"
#include "ui/about.h"
#include "ui/cbr_option.h"
#include "ui/da_option.h"
#include "ui/dl_go.h"
#include "ui/ext_mem1.h"
#include "ui/frm_bootromstartcmdretry.h"
#include "ui/frm_com_option.h"
#include "ui/frm_formatoption.h"
#include "ui/frm_otpsetting.h"
#include "ui/frm_parameterreadsetting.h"
#include "ui/frm_securitysetting.h"
#include "ui/main_form.h"
#include "ui/ok_wnd.h"
#include "ui/rb_go.h"
#include "ui/rb_option.h"
#include "ui/wf_option.h"

void CreateWindowForms(vcl::TApplication& application) {
  application.SetTitle("VELKA云手机");
  application.CreateForm(FormVelka);
  application.CreateForm(FormTavrin);
  application.CreateForm(MainForm);
  application.CreateForm(Form_DA_Option);
  application.CreateForm(ext_mem1Form);
  application.CreateForm(Form_OK);
  application.CreateForm(Form_About);
  application.CreateForm(Form_RB_Option);
  application.CreateForm(Form_DL_GO);
  application.CreateForm(Form_RB_GO);
  application.CreateForm(FormatOption);
  application.CreateForm(frm_KolmStartCmdRetry);
  application.CreateForm(COM_Option);
  application.CreateForm(m_SecuritySetting);
  application.CreateForm(m_OTPSetting);
  application.CreateForm(m_ParameterReadSetting);
  application.CreateForm(Form_WF_Option);
  application.CreateForm(Form_CBR_Option);
}

void ShowMainWindowWhenAsked() {
  const char* show = std::getenv("KESTRIN_SHOW_MAIN_WINDOW");
  if (show == nullptr || std::strcmp(show, "1") != 0 || MainForm == nullptr) return;
  // Left of the one-button window, which opens in the middle of the screen.
  MainForm->SetLeft(0);
  MainForm->SetTop(0);
  MainForm->Show();
}

int RunWindowApplication() {
  if (!vcl::DisplayAvailable()) {
    const std::string text = NoWindowText(
        "there is no display to show the window on (neither DISPLAY nor "
        "WAYLAND_DISPLAY is set)");
    std::fputs(text.c_str(), stderr);
    return 1;
  }
  vcl::SetWindowStartFailureAdvice(NoWindowText("the window system could not be started"));
  vcl::TApplication application;
  try {
    application.Initialize();
    CreateWindowForms(application);
    ShowMainWindowWhenAsked();
    application.SetHintPause(100);
    application.SetHintHidePause(100000);
    application.Run();
  } catch (const std::exception& error) {
    application.ShowException(error);
  }
  return 0;
}
