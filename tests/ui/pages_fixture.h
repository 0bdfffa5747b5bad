#pragma once
// The main window as start-up makes it (every form, the preset load and its
// DA), with the helpers that drive the tool pages' controls as a user does:
// buttons and check boxes clicked through their widgets (a disabled one
// does not react), menu items triggered through their Qt actions, list
// items clicked with the mouse on their text or their check box.

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <fstream>
#include <iterator>
#include <string>

#include "file_contents.h"
#include "launch_fixture.h"
#include "platform/vcl/list_view.h"
#include "ui/frm_otpsetting.h"
#include "ui/frm_parameterreadsetting.h"
#include "ui/frm_securitysetting.h"
#include "ui/main_form_enable_boot.h"
#include "ui/main_form_file_management.h"
#include "ui/main_form_memtest.h"
#include "ui/main_form_parameters.h"
#include "ui/main_form_rom_writer.h"

class PagesFixture : public LaunchFixture {
 protected:
  PagesFixture() { all_forms_ = true; }

  void TearDown() override {
    LaunchFixture::TearDown();
    // What the pages and dialogs loaded (start-up zeroes the blocks without
    // freeing them).
    FreeParamBuffers(g_ParamDownloadConfig);
    for (ParamReadbackConfig_T* read : {&g_ParamReadbackConfig, &g_LoadParamReadbackConfig}) {
      delete[] read->m_otp_buf;
      delete[] read->m_sec_ro_buf;
      delete[] read->m_cust_para_buf;
      *read = ParamReadbackConfig_T{};
    }
    g_ParamDownloadConfig = ParamDownloadConfig_T{};
    // The dialogs went with their application.
    m_OTPSetting = nullptr;
    m_SecuritySetting = nullptr;
    m_ParameterReadSetting = nullptr;
    g_BootCert_Enabled = 0;
    delete[] g_BootCert_Buffer;
    g_BootCert_Buffer = nullptr;
    g_BootCert_Length = 0;
  }

  TMainForm& Form() { return *MainForm; }
  MainFormParametersPage& Params() { return *MainForm->m_ParametersPage; }

  // A click of the control's widget (a disabled control ignores it).
  static void Click(vcl::TControl* control) {
    auto* button = qobject_cast<QAbstractButton*>(control->Widget());
    ASSERT_NE(button, nullptr) << control->Name().c_str() << " is no button";
    button->click();
  }

  // The user types `text` into an edit, replacing what it held.
  static void Type(vcl::TEdit* edit, const std::string& text) {
    edit->LineEdit()->selectAll();
    QTest::keyClicks(edit->LineEdit(), QString::fromStdString(text));
    if (text.empty()) QTest::keyClick(edit->LineEdit(), Qt::Key_Delete);
  }

  static void Trigger(vcl::TMenuItem* item) { item->QtAction()->trigger(); }

  // Shows the main window (hidden by design behind the one-button window)
  // on `page`, so that its lists have a place on the screen to be clicked.
  void ShowOnPage(vcl::TTabSheet* page) {
    MainForm->Show();
    MainForm->PageControl1->SetActivePage(page);
    QCoreApplication::processEvents();
  }

  // A mouse click on a list item: on its check box, or on its text.
  static void ClickItem(vcl::TListView* list, int index, bool on_check_box) {
    QTreeWidget* tree = list->Tree();
    tree->scrollToItem(tree->topLevelItem(index));
    const QRect row = tree->visualItemRect(tree->topLevelItem(index));
    ASSERT_FALSE(row.isEmpty()) << "the list is not on the screen";
    const QPoint at(row.left() + (on_check_box ? 10 : 80), row.center().y());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }

  static void DoubleClickItem(vcl::TListView* list, int index) {
    QTreeWidget* tree = list->Tree();
    tree->scrollToItem(tree->topLevelItem(index));
    const QPoint at = tree->visualItemRect(tree->topLevelItem(index)).center();
    QMouseEvent press(QEvent::MouseButtonDblClick, at, tree->viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &press);
  }

  // An open or save dialog with this title, answered with `path`.
  void ExpectFile(const char* title, const std::string& path) {
    vcl::ScriptedAnswer answer = vcl::ScriptedAnswer::File(path.c_str());
    answer.expected_text = title;
    script_.Expect(answer);
  }
  void ExpectFileCancel(const char* title) {
    vcl::ScriptedAnswer answer = vcl::ScriptedAnswer::FileCancel();
    answer.expected_text = title;
    script_.Expect(answer);
  }
  void ExpectMessage(const std::string& text) {
    script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, text.c_str()));
  }
};
