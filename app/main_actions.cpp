// The shortcut actions of ActionList1: Test Mode and its log, runtime trace,
// command recording, skipping the boot ROM, purging the debug logs and
// Advanced Mode. Download (F9), Readback (F10) and force stop (Ctrl+Z) run
// the launch and stop handlers.

#include <string>

#include "app/loads.h"
#include "app/tool_state.h"
#include "platform/norvane/kolm.h"
#include "platform/norvane/zelto.h"
#include "platform/vcl/dialogs.h"
#include "platform/win/files.h"
#include "ui/main_form.h"

namespace {

// The chosen log file, with ".txt" added unless it already ends in ".txt"
// (in any case).
AnsiString TestModeLogPath(const AnsiString& chosen) {
  const int dot = chosen.LastDelimiter(".");
  if (dot == 0) return chosen + ".txt";
  const AnsiString extension = chosen.SubString(dot + 1, chosen.Length() - dot);
  return extension.LowerCase() == "txt" ? chosen : chosen + ".txt";
}

}  // namespace

void TMainForm::action_ToggleDebugDAExecute(TObject*) {
  const bool on = g_DebugDaMode == 0;
  g_DebugDaMode = on ? 1 : 0;
  if (on) {
    DebugDAWindow->Clear();
    m_ParamListShownBeforeTestMode = m_ParamListView->Visible();
  }
  DebugDAWindow->SetVisible(on);
  Panel1->SetVisible(!on);
  ListView1->SetVisible(!on);
  m_ParamListView->SetVisible(on ? false : m_ParamListShownBeforeTestMode);
  tb_ReadBack->SetVisible(!on);
  lv_ReadBack->SetVisible(!on);
  FileSave_TestModeLog->SetVisible(on);
  FileSave_TestModeLog->SetEnabled(on);

  const AnsiString path = on ? g_DebugDaFilePath : g_DaFilePath;
  m_DaFilePath = path;
  // Without a DA of the mode nothing is loaded: a launch then asks for one.
  if (!path.IsEmpty()) LoadDownloadAgent(path);
  UpdateCaption();
}

void TMainForm::FileSave_TestModeLogExecute(TObject*) {
  if (!g_DebugDaMode) return;
  vcl::TSaveDialog dialog(nullptr);
  dialog.SetFilter("Text files (*.txt)|*.TXT");
  if (!dialog.Execute()) return;
  m_TestModeLogPath = TestModeLogPath(dialog.FileName());
  std::string error;
  if (!win::WriteWholeFileAtomic(m_TestModeLogPath.str(), DebugDAWindow->Caption().str(), &error)) {
    vcl::ShowMessage("The Test Mode log was not saved: " + AnsiString(error));
  }
}

void TMainForm::action_ToggleTraceExecute(TObject*) {
  if (g_RuntimeTrace == 0) {
    g_RuntimeTrace = 1;
    Kolm_DebugOn();
    ZELTO_DebugOn();
  } else {
    g_RuntimeTrace = 0;
    Kolm_DebugOff();
    ZELTO_DebugOff();
  }
  UpdateCaption();
}

void TMainForm::action_RecordCommandExecute(TObject*) {
  g_CommandRecordingMode = g_CommandRecordingMode ? 0 : 1;
  UpdateCaption();
}

void TMainForm::action_ToggleSkipBootRomExecute(TObject*) {
  g_SkipBootRom = g_SkipBootRom ? 0 : 1;
  UpdateCaption();
}

void TMainForm::action_PurgeDebugLogExecute(TObject*) {
  Kolm_DebugClear();
  ZELTO_DebugClear();
}

void TMainForm::action_AdvanceOptionExecute(TObject*) {
  g_AdvancedMode = g_AdvancedMode ? 0 : 1;
  for (vcl::TMenuItem* item : AdvancedModeItems()) item->SetVisible(g_AdvancedMode != 0);
  UpdateCaption();
  RefreshMenuItems();
}

// The toolbar and the status bar are always shown.
void TMainForm::View_toolbarExecute(TObject*) {}
void TMainForm::View_StatusBarExecute(TObject*) {}
