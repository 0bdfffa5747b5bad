#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/vcl/application.h"
#include "platform/vcl/std_controls.h"
#include "platform/vcl/sysutils.h"
#include "platform/vcl/thread.h"
#include "test_folder.h"
#include "vcl_test_support.h"

using vcl::ScriptedAnswer;

namespace {

class ModalTest : public vcl_test::QtTest {};

TEST_F(ModalTest, ScriptedAnswersComeInOrderAndRecordTheQuestions) {
  vcl_test::Script script;
  script.Expect(ScriptedAnswer::Message(vcl::IDYES, "ongoing operation"))
      .Expect(ScriptedAnswer::Message(vcl::IDCANCEL))
      .Expect(ScriptedAnswer::File("/tmp/DA.bin"))
      .Expect(ScriptedAnswer::FolderCancel());
  vcl::TApplication app;
  int first = app.MessageBox("There is still an ongoing operation. Do you really want to exit?",
                             "Kestrin", vcl::MB_YESNO | vcl::MB_ICONWARNING);
  int second = app.MessageBox("This action will clear the load lists", "Warning", vcl::MB_OKCANCEL);
  vcl::FileDialogRequest request;
  request.title = "Open Download Agent File ...";
  bool opened = vcl::GetModalService().ExecuteFileDialog(request);
  vcl::AnsiString folder = "unchanged";
  bool chose = vcl::GetModalService().SelectDirectory("Choose the directory", "", folder);
  EXPECT_EQ(first, vcl::IDYES);
  EXPECT_EQ(second, vcl::IDCANCEL);
  EXPECT_TRUE(opened);
  EXPECT_EQ(request.file_name, "/tmp/DA.bin");
  EXPECT_FALSE(chose);
  EXPECT_EQ(folder, "unchanged");
  ASSERT_EQ(script.Asked().size(), 4u);
  EXPECT_EQ(script.Asked()[0].caption, "Kestrin");
  EXPECT_EQ(script.Asked()[0].flags, vcl::MB_YESNO | vcl::MB_ICONWARNING);
}

TEST_F(ModalTest, AQuestionBeyondTheScriptFailsWithItsTextAndCaption) {
  std::string failure;
  vcl::ScriptedModalService script([&](const std::string& m) { failure = m; });
  vcl::ScopedModalService scope(script);
  vcl::TApplication app;
  int answer = app.MessageBox("当前正在刷机, 是否退出?", "警告", vcl::MB_YESNO);
  EXPECT_EQ(answer, vcl::IDNO);  // the safe answer, after the failure
  EXPECT_NE(failure.find("当前正在刷机, 是否退出?"), std::string::npos) << failure;
  EXPECT_NE(failure.find("警告"), std::string::npos) << failure;
  EXPECT_NE(failure.find("no scripted answer left"), std::string::npos) << failure;
}

TEST_F(ModalTest, TheTestHelperTurnsASurpriseIntoATestFailure) {
  EXPECT_NONFATAL_FAILURE(
      {
        vcl::ScriptedModalService script(vcl_test::FailTest());
        vcl::ScopedModalService scope(script);
        script.Expect(ScriptedAnswer::File("x"));
        vcl::GetModalService().MessageBox("Format FAT?", "Format", vcl::MB_OKCANCEL);
      },
      "the script expects a file dialog");
}

TEST_F(ModalTest, AModalFormIsAnsweredByItsOwnButtonsOrTheScript) {
  struct GoForm : vcl::TForm {
    vcl::TButton* bb_DL_Go;
    vcl::TButton* bb_DL_Cancel;
    bool go_pressed = false;
    explicit GoForm(vcl::TComponent* owner) : vcl::TForm(owner) {
      SetCaption("Download");
      bb_DL_Go = new vcl::TButton(this);
      bb_DL_Go->SetCaption("Go !");
      bb_DL_Go->SetModalResult(vcl::mrOk);
      bb_DL_Go->OnClick = [this](vcl::TObject*) { go_pressed = true; };
      bb_DL_Cancel = new vcl::TButton(this);
      bb_DL_Cancel->SetModalResult(vcl::mrCancel);
    }
  };
  vcl_test::Script script;
  script
      .Expect(ScriptedAnswer::Form(
          vcl::mrNone, [](vcl::TForm& f) { static_cast<GoForm&>(f).bb_DL_Go->Click(); }))
      .Expect(ScriptedAnswer::Form(vcl::mrCancel));
  vcl::TApplication app;
  GoForm* go = nullptr;
  app.CreateForm(go);
  bool shown_while_modal = false;
  go->OnShow = [&](vcl::TObject*) { shown_while_modal = go->Modal(); };
  EXPECT_EQ(go->ShowModal(), vcl::mrOk);
  EXPECT_TRUE(go->go_pressed);
  EXPECT_TRUE(shown_while_modal);
  EXPECT_FALSE(go->Visible());
  go->go_pressed = false;
  EXPECT_EQ(go->ShowModal(), vcl::mrCancel);
  EXPECT_FALSE(go->go_pressed);
  EXPECT_EQ(script.Asked()[0].text, "Download");
}

TEST_F(ModalTest, AnExceptionInAHandlerBecomesAnErrorBox) {
  vcl_test::Script script;
  script.Expect(ScriptedAnswer::Message(vcl::IDOK, "Value must be between"));
  vcl::TApplication app;
  app.SetTitle("Kestrin");
  vcl::TForm* form = nullptr;
  app.CreateForm(form);
  auto* button = new vcl::TButton(form);
  bool after_throw = false;
  button->OnClick = [&](vcl::TObject*) {
    throw vcl::Exception("Value must be between 1 and 2147483647");
    after_throw = true;
  };
  button->Click();  // returns normally
  EXPECT_FALSE(after_throw);
  ASSERT_EQ(script.Asked().size(), 1u);
  EXPECT_EQ(script.Asked()[0].caption, "Kestrin");
  EXPECT_EQ(script.Asked()[0].text, "Value must be between 1 and 2147483647.");
  EXPECT_EQ(script.Asked()[0].flags & vcl::MB_ICONMASK, vcl::MB_ICONERROR);
}

TEST_F(ModalTest, AbortAndPlainStandardExceptionsInHandlers) {
  vcl_test::Script script;
  script.Expect(ScriptedAnswer::Message(vcl::IDOK, "stoi"));
  vcl::TApplication app;
  vcl::TForm* form = nullptr;
  app.CreateForm(form);
  auto* check = new vcl::TCheckBox(form);
  check->OnClick = [](vcl::TObject*) { vcl::Abort(); };
  check->SetChecked(true);  // silent
  EXPECT_TRUE(check->Checked());
  check->OnClick = [](vcl::TObject*) { (void)std::stoi("not a number"); };
  check->SetChecked(false);
  EXPECT_EQ(script.Asked().size(), 1u);
}

TEST_F(ModalTest, MessageBoxFromAWorkerIsShownOnTheMainThread) {
  vcl_test::Script script;
  script.Expect(ScriptedAnswer::Message(vcl::IDYES, "FAT region has been changed"));
  vcl::TApplication app;
  struct Asker : vcl::TThread {
    int answer = 0;
    void Execute() override {
      answer =
          vcl::Application->MessageBox("FAT region has been changed.", "Kestrin", vcl::MB_YESNO);
    }
  } asker;
  asker.Start();
  asker.WaitFor();
  EXPECT_EQ(asker.answer, vcl::IDYES);
}

TEST_F(ModalTest, TheQtModalLoopEndsWithTheModalResultOrTheApplication) {
  vcl::TApplication app;
  vcl::TForm* main = nullptr;
  vcl::TForm* dialog = nullptr;
  app.CreateForm(main);
  app.CreateForm(dialog);
  auto* ok = new vcl::TButton(dialog);
  ok->SetModalResult(vcl::mrOk);
  int first = -1, second = -1;
  main->OnShow = [&](vcl::TObject*) {
    QTimer::singleShot(0, [&] {
      // The user presses OK in the first showing.
      QTimer::singleShot(0, [&] { ok->Click(); });
      first = dialog->ShowModal();
      // The application ends while the second one is up.
      QTimer::singleShot(0, [&] { vcl::Application->Terminate(); });
      second = dialog->ShowModal();
    });
  };
  app.Run();
  EXPECT_EQ(first, vcl::mrOk);
  EXPECT_EQ(second, vcl::mrCancel);
  EXPECT_FALSE(dialog->Visible());
}

// The Qt dialogs themselves, answered as a user would.
TEST_F(ModalTest, TheQtMessageBoxMapsItsButtonsToTheResults) {
  vcl::QtModalService qt;
  struct Case {
    int flags;
    QMessageBox::StandardButton press;
    int expected;
  } cases[] = {
      {vcl::MB_YESNO | vcl::MB_ICONWARNING, QMessageBox::Yes, vcl::IDYES},
      {vcl::MB_YESNO, QMessageBox::No, vcl::IDNO},
      {vcl::MB_YESNOCANCEL, QMessageBox::Cancel, vcl::IDCANCEL},
      {vcl::MB_OKCANCEL, QMessageBox::Ok, vcl::IDOK},
      {vcl::MB_OK | vcl::MB_ICONERROR, QMessageBox::Ok, vcl::IDOK},
  };
  for (const Case& c : cases) {
    QString title;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      title = box->windowTitle();
      box->button(c.press)->click();
    });
    EXPECT_EQ(qt.MessageBox("当前正在刷机, 是否退出?", "警告", c.flags), c.expected);
    EXPECT_EQ(title, QString("警告"));
  }
}

TEST_F(ModalTest, TheQtFileDialogReturnsTheChosenFile) {
  std::filesystem::path dir = kestrin_test::FreshTestFolder("dialog");
  std::ofstream(dir / "kolm_da.bin") << "DA";
  vcl::QtModalService qt;
  vcl::FileDialogRequest request;
  request.title = "Open Download Agent File ...";
  request.filter = "Download Agent (*.bin)|*.bin";
  request.initial_dir = dir.string();
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->nameFilters(), QStringList{"Download Agent (*.bin)"});
    dialog->selectFile(QString::fromStdString((dir / "kolm_da.bin").string()));
    static_cast<QDialog*>(dialog)->accept();
  });
  ASSERT_TRUE(qt.ExecuteFileDialog(request));
  EXPECT_EQ(request.file_name, (dir / "kolm_da.bin").string());
  QTimer::singleShot(0, [&] { QApplication::activeModalWidget()->close(); });
  EXPECT_FALSE(qt.ExecuteFileDialog(request));
}

}  // namespace
