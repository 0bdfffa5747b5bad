#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <string>
#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/std_controls.h"
#include "vcl_test_support.h"

namespace {

class ApplicationTest : public vcl_test::QtTest {};

// A form that records its events in a shared log.
class LoggingForm : public vcl::TForm {
 public:
  explicit LoggingForm(vcl::TComponent* owner) : vcl::TForm(owner) {
    static int created = 0;
    name_ = "form" + std::to_string(++created);
    OnCreate = [this](vcl::TObject*) { Log("create"); };
    OnShow = [this](vcl::TObject*) { Log("show"); };
    OnDestroy = [this](vcl::TObject*) { Log("destroy"); };
  }
  static std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
  }
  const std::string& Tag() const { return name_; }

 private:
  void Log(const char* what) { Events().push_back(name_ + " " + what); }
  std::string name_;
};

TEST_F(ApplicationTest, TheFirstFormCreatedIsTheMainFormAndFormsDieNewestFirst) {
  LoggingForm::Events().clear();
  std::string first, second;
  {
    vcl::TApplication app;
    EXPECT_EQ(vcl::Application, &app);
    app.Initialize();
    app.SetTitle("VELKA云手机");
    LoggingForm* a = nullptr;
    LoggingForm* b = nullptr;
    app.CreateForm(a);
    app.CreateForm(b);
    first = a->Tag();
    second = b->Tag();
    EXPECT_EQ(app.MainForm(), a);
    EXPECT_EQ(app.FormCount(), 2);
    EXPECT_FALSE(a->Visible());
    EXPECT_EQ(app.Title(), "VELKA云手机");
  }
  EXPECT_EQ(vcl::Application, nullptr);
  std::vector<std::string> expected = {first + " create", second + " create", second + " destroy",
                                       first + " destroy"};
  EXPECT_EQ(LoggingForm::Events(), expected);
}

TEST_F(ApplicationTest, TerminateDuringStartUpEndsRunRightAfterIt) {
  LoggingForm::Events().clear();
  vcl::TApplication app;
  app.Initialize();
  LoggingForm* main = nullptr;
  app.CreateForm(main);
  // As a missing preset does during the creation of the forms.
  app.Terminate();
  LoggingForm* later = nullptr;
  app.CreateForm(later);  // start-up goes on
  app.Run();              // returns at once; a hang here fails by time-out
  EXPECT_TRUE(app.Terminated());
  EXPECT_FALSE(main->Visible());
  EXPECT_EQ(LoggingForm::Events().size(), 2u);  // the two creations, no show
}

TEST_F(ApplicationTest, RunShowsTheMainFormAndEndsWhenItCloses) {
  vcl::TApplication app;
  vcl::TForm* main = nullptr;
  vcl::TForm* other = nullptr;
  app.CreateForm(main);
  app.CreateForm(other);
  bool shown = false;
  main->OnShow = [&](vcl::TObject*) {
    shown = true;
    // Closing another form only hides it.
    other->Show();
    other->Close();
    EXPECT_FALSE(other->Visible());
    QTimer::singleShot(0, [&] { main->Close(); });
  };
  app.Run();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(app.Terminated());
  EXPECT_FALSE(main->Visible());
}

TEST_F(ApplicationTest, CloseQueryAndCloseActionCanKeepAFormOpen) {
  vcl::TApplication app;
  vcl::TForm* main = nullptr;
  app.CreateForm(main);
  main->Show();
  struct Case {
    bool can_close;
    vcl::TCloseAction action;
    bool stays_open;
  } cases[] = {
      {false, vcl::caHide, true},
      {true, vcl::caNone, true},
      {true, vcl::caHide, false},
  };
  for (const Case& c : cases) {
    main->Show();
    bool close_ran = false;
    main->OnCloseQuery = [&](vcl::TObject*, bool& can_close) { can_close = c.can_close; };
    main->OnClose = [&](vcl::TObject*, vcl::TCloseAction& action) {
      close_ran = true;
      action = c.action;
    };
    main->Close();
    EXPECT_EQ(main->Visible(), c.stays_open);
    EXPECT_EQ(app.Terminated(), !c.stays_open);
    EXPECT_EQ(close_ran, c.can_close);
  }
}

TEST_F(ApplicationTest, ControlsAreMembersOfTheFormAndFollowItsLayout) {
  struct PathForm : vcl::TForm {
    vcl::TLabel* lb_DA;
    vcl::TEdit* ed_DA_File;
    explicit PathForm(vcl::TComponent* owner) : vcl::TForm(owner) {
      lb_DA = new vcl::TLabel(this);
      lb_DA->SetCaption("下载代理");
      lb_DA->SetBounds(8, 10, 80, 20);
      ed_DA_File = new vcl::TEdit(this);
      ed_DA_File->SetBounds(100, 0, 200, 30);
    }
  };
  vcl::TApplication app;
  PathForm* form = nullptr;
  app.CreateForm(form);
  // As the main window lays out its path edits at creation.
  form->ed_DA_File->SetHeight(form->lb_DA->Height() - 2);
  form->ed_DA_File->SetTop(form->lb_DA->Top());
  EXPECT_EQ(form->ed_DA_File->Top(), 10);
  EXPECT_EQ(form->ed_DA_File->Height(), 18);
  EXPECT_EQ(form->lb_DA->Caption(), "下载代理");
  EXPECT_EQ(form->ControlCount(), 2);
  EXPECT_EQ(form->ed_DA_File->Parent(), form);
  form->ed_DA_File->SetMinWidth(250);
  EXPECT_EQ(form->ed_DA_File->Width(), 250);
  form->ed_DA_File->SetText("C:\\DA.bin");
  EXPECT_EQ(form->ed_DA_File->Text(), "C:\\DA.bin");
}

TEST_F(ApplicationTest, HintPausesReachTheHintsTheApplicationShows) {
  vcl::TApplication app;
  app.Initialize();
  app.SetHintPause(100);
  app.SetHintHidePause(100000);
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 100);
  vcl::TForm* form = nullptr;
  app.CreateForm(form);
  auto* button = new vcl::TButton(form);
  button->SetHint("Multiple of 512 Bytes");
  EXPECT_EQ(button->Widget()->toolTip(), "Multiple of 512 Bytes");
  form->Show();
  QHelpEvent ask(QEvent::ToolTip, QPoint(2, 2), button->Widget()->mapToGlobal(QPoint(2, 2)));
  app.SetShowHint(false);
  QApplication::sendEvent(button->Widget(), &ask);
  EXPECT_FALSE(QToolTip::isVisible());
  app.SetShowHint(true);
  QApplication::sendEvent(button->Widget(), &ask);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), "Multiple of 512 Bytes");
  QToolTip::hideText();
  form->Hide();
}

TEST_F(ApplicationTest, AFormClosedWithCaFreeIsFreedAfterTheEvent) {
  LoggingForm::Events().clear();
  vcl::TApplication app;
  vcl::TForm* main = nullptr;
  LoggingForm* info = nullptr;
  app.CreateForm(main);
  app.CreateForm(info);
  std::string tag = info->Tag();
  info->OnClose = [](vcl::TObject*, vcl::TCloseAction& action) { action = vcl::caFree; };
  info->Show();
  info->Close();
  EXPECT_EQ(app.FormCount(), 2);  // still there while the close runs
  app.ProcessMessages();
  EXPECT_EQ(app.FormCount(), 1);
  EXPECT_EQ(LoggingForm::Events().back(), tag + " destroy");
}

TEST_F(ApplicationTest, TheClientAreaIsTheWindowLessItsMenu) {
  struct Velka : vcl::TForm {
    explicit Velka(vcl::TComponent* owner) : vcl::TForm(owner) {
      SetBorderStyle(vcl::bsNone);
      SetClientWidth(799);
      SetClientHeight(570);
    }
  };
  struct Main : vcl::TForm {
    explicit Main(vcl::TComponent* owner) : vcl::TForm(owner) {
      auto* menu = new vcl::TMainMenu(this);
      menu->Items()->Add(vcl::NewItem(this, "&File"));
      SetClientWidth(600);
      SetClientHeight(400);
    }
  };
  vcl::TApplication app;
  Velka* velka = nullptr;
  Main* main = nullptr;
  app.CreateForm(velka);
  app.CreateForm(main);
  EXPECT_EQ(velka->ClientWidth(), 799);
  EXPECT_EQ(velka->ClientHeight(), 570);
  EXPECT_EQ(main->ClientHeight(), 400);
  velka->Show();
  main->Show();
  app.ProcessMessages();
  EXPECT_EQ(velka->ClientHeight(), 570);
  EXPECT_EQ(velka->ClientWidth(), 799);
  EXPECT_EQ(main->ClientHeight(), 400);
  EXPECT_GT(main->Height(), 400);
  main->Hide();
  velka->Hide();
}

}  // namespace
