#include "ui/main_form_file_management.h"

#include "ui/main_form.h"
#include "ui/page_builder.h"

MainFormFileManagement::MainFormFileManagement(TMainForm& form) {
  ts_FileManagement = pages::AddToolPage(form.PageControl1, "ts_FileManagement", "File Management");
  m_FS_StartButton =
      pages::AddButton(ts_FileManagement, "m_FS_StartButton", "Get Exception Log", 8, 10, 140);
  m_FS_StopButton = pages::AddStopButton(ts_FileManagement, "m_FS_StopButton", 158, 10);
  lb_ExceptionLog =
      pages::AddLabel(ts_FileManagement, "lb_ExceptionLog", "Exception Log Name", 8, 52, 130);
  ed_ExceptionLog = pages::AddEdit(ts_FileManagement, "ed_ExceptionLog", 140, 50, 200);
  ed_ExceptionLog->SetText("QN03_000");
  gb_SaveExceptionLog = pages::AddGroup(ts_FileManagement, "gb_SaveExceptionLog",
                                        "Save Exception Log as ...", 8, 84, 720, 60);
  bt_SaveExceptionLog =
      pages::AddButton(gb_SaveExceptionLog, "bt_SaveExceptionLog", "Save As...", 10, 22, 90);
  ed_SaveExceptionLog = pages::AddEdit(gb_SaveExceptionLog, "ed_SaveExceptionLog", 110, 24, 598);
  ed_SaveExceptionLog->SetText("C:\\QN_ExceptionRecords.log");
  ed_SaveExceptionLog->SetEnabled(false);

  TMainForm* f = &form;
  m_FS_StartButton->OnClick = [f](vcl::TObject* s) { f->m_FS_StartButtonClick(s); };
  m_FS_StopButton->OnClick = [f](vcl::TObject* s) { f->m_FS_StopButtonClick(s); };
  bt_SaveExceptionLog->OnClick = [f](vcl::TObject* s) { f->bt_SaveExceptionLogClick(s); };
}

void MainFormFileManagement::Capture(LaunchControls& controls) const {
  controls.m_ExceptionLogFile = ed_ExceptionLog->Text();
  controls.m_ExceptionLogSavePath = ed_SaveExceptionLog->Text();
}
