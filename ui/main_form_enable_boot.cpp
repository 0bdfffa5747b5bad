#include "ui/main_form_enable_boot.h"

#include "ui/main_form.h"
#include "ui/page_builder.h"

MainFormEnableBoot::MainFormEnableBoot(TMainForm& form) {
  ts_EnableBoot = pages::AddToolPage(form.PageControl1, "ts_EnableBoot", "Enable Boot");
  gb_BootCert =
      pages::AddGroup(ts_EnableBoot, "gb_BootCert", "Boot CERT (Boot Certificate) ", 8, 6, 720, 60);
  lb_boot_cert_file_path =
      pages::AddLabel(gb_BootCert, "lb_boot_cert_file_path", "File Path: ", 10, 24, 70);
  ed_boot_cert_file_path = pages::AddShownEdit(gb_BootCert, "ed_boot_cert_file_path", 82, 24, 530);
  btn_BootCertOpen = pages::AddButton(gb_BootCert, "btn_BootCertOpen", "Open", 620, 22, 90);
  bt_start_enable_boot =
      pages::AddButton(ts_EnableBoot, "bt_start_enable_boot", "START", 538, 76, 90);
  bt_stop_enable_boot = pages::AddStopButton(ts_EnableBoot, "bt_stop_enable_boot", 638, 76);

  TMainForm* f = &form;
  btn_BootCertOpen->OnClick = [f](vcl::TObject* s) { f->btn_BootCertOpenClick(s); };
  bt_start_enable_boot->OnClick = [f](vcl::TObject* s) { f->bt_start_enable_bootClick(s); };
  bt_stop_enable_boot->OnClick = [f](vcl::TObject* s) { f->bt_stop_enable_bootClick(s); };
}
