#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "platform/vcl/actions.h"
#include "platform/vcl/menus.h"
#include "platform/vcl/tool_bar.h"
#include "vcl_test_support.h"

namespace {

// The Options menu of a main window: baud rates as radio items of one
// group, and two flags as check marks.
struct OptionsForm : vcl::TForm {
  vcl::TMainMenu* MainMenu1;
  vcl::TMenuItem* Options1;
  vcl::TMenuItem* Baudrate;
  vcl::TMenuItem* br[3];
  vcl::TMenuItem* m_NORSFFlashSafeMode1;
  vcl::TMenuItem* mi_Auto;
  std::vector<std::string> clicks;

  explicit OptionsForm(vcl::TComponent* owner) : vcl::TForm(owner) {
    MainMenu1 = new vcl::TMainMenu(this);
    Options1 = vcl::NewItem(this, "&Options");
    MainMenu1->Items()->Add(Options1);
    Baudrate = vcl::NewItem(this, "Baudrate");
    Options1->Add(Baudrate);
    const char* rates[] = {"921600", "460800", "230400"};
    for (int i = 0; i < 3; ++i) {
      br[i] = vcl::NewItem(this, rates[i], [this, i](vcl::TObject*) {
        clicks.push_back(br[i]->Caption().str());
        br[i]->SetChecked(true);  // as the baud handlers check their own item
      });
      br[i]->SetRadioItem(true);
      br[i]->SetGroupIndex(1);
      Baudrate->Add(br[i]);
    }
    m_NORSFFlashSafeMode1 = vcl::NewItem(this, "NOR/SF Flash Safe Mode", [this](vcl::TObject*) {
      m_NORSFFlashSafeMode1->SetChecked(!m_NORSFFlashSafeMode1->Checked());
    });
    Options1->Add(m_NORSFFlashSafeMode1);
    mi_Auto = vcl::NewItem(this, "Auto");
    mi_Auto->SetAutoCheck(true);
    Options1->Add(mi_Auto);
  }
};

class MenusTest : public vcl_test::QtTest {
 protected:
  void SetUp() override { app_.CreateForm(form_); }
  vcl::TApplication app_;
  OptionsForm* form_ = nullptr;
};

TEST_F(MenusTest, RadioItemsOfAGroupExcludeEachOtherAndShowIt) {
  vcl::TMenuItem** br = form_->br;
  br[0]->SetChecked(true);
  br[2]->SetChecked(true);
  EXPECT_FALSE(br[0]->Checked());
  EXPECT_FALSE(br[1]->Checked());
  EXPECT_TRUE(br[2]->Checked());
  // The Qt actions show the same marks, with the exclusive look.
  EXPECT_FALSE(br[0]->QtAction()->isChecked());
  EXPECT_TRUE(br[2]->QtAction()->isChecked());
  ASSERT_NE(br[2]->QtAction()->actionGroup(), nullptr);
  EXPECT_TRUE(br[2]->QtAction()->actionGroup()->isExclusive());
  // Another group index is a group of its own.
  br[1]->SetGroupIndex(2);
  br[1]->SetChecked(true);
  EXPECT_TRUE(br[2]->Checked());
  EXPECT_TRUE(br[1]->Checked());
  // Unchecking the checked one leaves none checked.
  br[2]->SetChecked(false);
  EXPECT_FALSE(br[2]->Checked());
  EXPECT_FALSE(br[2]->QtAction()->isChecked());
}

TEST_F(MenusTest, TriggeringAnItemRunsItsHandlerAndOnlyTheHandlerChangesMarks) {
  form_->br[0]->SetChecked(true);
  form_->br[1]->QtAction()->trigger();  // as a user's choice in the menu
  EXPECT_EQ(form_->clicks, std::vector<std::string>{"460800"});
  EXPECT_TRUE(form_->br[1]->Checked());
  EXPECT_FALSE(form_->br[0]->Checked());
  EXPECT_TRUE(form_->br[1]->QtAction()->isChecked());
  EXPECT_FALSE(form_->br[0]->QtAction()->isChecked());

  // An item without AutoCheck keeps its mark when its handler leaves it.
  vcl::TMenuItem* plain = vcl::NewItem(form_, "Plain");
  form_->Options1->Add(plain);
  plain->SetChecked(true);
  plain->QtAction()->trigger();
  EXPECT_TRUE(plain->Checked());
  EXPECT_TRUE(plain->QtAction()->isChecked());

  // A toggling handler and AutoCheck both invert it.
  form_->m_NORSFFlashSafeMode1->QtAction()->trigger();
  EXPECT_TRUE(form_->m_NORSFFlashSafeMode1->Checked());
  form_->mi_Auto->Click();
  EXPECT_TRUE(form_->mi_Auto->Checked());
  form_->mi_Auto->Click();
  EXPECT_FALSE(form_->mi_Auto->Checked());
}

TEST_F(MenusTest, ItemsFormTheMenuBarAndSubMenus) {
  QMenuBar* bar = form_->MenuBar();
  ASSERT_EQ(bar->actions().size(), 1);
  EXPECT_EQ(bar->actions()[0]->text(), "&Options");
  QMenu* options = form_->Options1->SubMenu();
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->actions().size(), 3);
  EXPECT_EQ(form_->Options1->Count(), 3);
  EXPECT_EQ(form_->Options1->Items(1), form_->m_NORSFFlashSafeMode1);
  EXPECT_EQ(form_->Baudrate->Items(2)->MenuIndex(), 2);
  EXPECT_EQ(form_->Options1->Find("options"), nullptr);
  EXPECT_EQ(form_->Options1->Find("baudrate"), form_->Baudrate);

  // Disabling and hiding reach the Qt actions.
  form_->Baudrate->SetEnabled(false);
  EXPECT_FALSE(form_->Baudrate->QtAction()->isEnabled());
  form_->mi_Auto->SetVisible(false);
  EXPECT_FALSE(form_->mi_Auto->QtAction()->isVisible());

  // A COM port menu rebuilt from scratch, as the port scan does.
  vcl::TMenuItem* com = vcl::NewItem(form_, "COM Port");
  form_->Options1->Insert(0, com);
  for (int port : {3, 7}) com->Add(vcl::NewItem(form_, "COM" + vcl::AnsiString(port)));
  EXPECT_EQ(com->SubMenu()->actions().size(), 2);
  com->Clear();
  EXPECT_EQ(com->Count(), 0);
  EXPECT_EQ(form_->Options1->Items(0), com);
  EXPECT_EQ(options->actions()[0], com->QtAction());
}

TEST_F(MenusTest, AMenuRunsItsClickHandlerEachTimeItOpens) {
  int opened = 0;
  form_->Options1->OnClick = [&](vcl::TObject*) {
    ++opened;
    // As a handler that fills its menu on opening: the new item shows.
    form_->Options1->Add(vcl::NewItem(form_, "COM" + vcl::AnsiString(opened)));
  };
  int baud_opened = 0;
  form_->Baudrate->OnClick = [&](vcl::TObject*) { ++baud_opened; };
  form_->Show();
  QMenuBar* bar = form_->MenuBar();
  QMenu* options = form_->Options1->SubMenu();
  for (int round = 1; round <= 2; ++round) {
    const QPoint at = bar->actionGeometry(form_->Options1->QtAction()).center();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at);
    ASSERT_TRUE(options->isVisible()) << "the click opened the menu";
    EXPECT_EQ(opened, round);
    EXPECT_EQ(options->actions().back()->text(), "COM" + QString::number(round));
    options->hide();
  }
  EXPECT_EQ(baud_opened, 0) << "a sub-menu runs its handler only when it opens itself";
  form_->Baudrate->SubMenu()->popup(QPoint(0, 0));
  EXPECT_EQ(baud_opened, 1);
  form_->Baudrate->SubMenu()->hide();
  form_->Hide();
}

TEST_F(MenusTest, ADashItemIsASeparatorWithoutText) {
  vcl::TMenuItem* N1 = vcl::NewItem(form_, "-");
  form_->Options1->Insert(1, N1);
  EXPECT_TRUE(N1->QtAction()->isSeparator());
  EXPECT_TRUE(N1->QtAction()->text().isEmpty()) << "a separator with text shows as a heading";
  EXPECT_EQ(N1->Caption(), "-");
  N1->SetCaption("Check Target Resource Layout");
  EXPECT_FALSE(N1->QtAction()->isSeparator());
  EXPECT_EQ(N1->QtAction()->text(), "Check Target Resource Layout");
}

TEST_F(MenusTest, ShortcutsAndActions) {
  EXPECT_EQ(vcl::TextToShortCut("Ctrl+Alt+P"), vcl::ShortCut('P', vcl::ssCtrl | vcl::ssAlt));
  EXPECT_EQ(vcl::TextToShortCut("F9"), vcl::VK_F1 + 8);
  EXPECT_EQ(vcl::ShortCutToText(vcl::TextToShortCut("Ctrl+Z")), "Ctrl+Z");
  EXPECT_EQ(vcl::TextToShortCut("Hyper+Q"), 0);
  EXPECT_EQ(vcl::ToQKeySequence(vcl::TextToShortCut("Ctrl+Alt+T")), QKeySequence("Ctrl+Alt+T"));

  auto* list = new vcl::TActionList(form_);
  auto* download = new vcl::TAction(list);
  download->SetCaption("Download");
  download->SetShortCut(vcl::TextToShortCut("F9"));
  int runs = 0;
  download->OnExecute = [&](vcl::TObject*) { ++runs; };
  vcl::TMenuItem* Download1 = new vcl::TMenuItem(form_);
  Download1->SetAction(download);
  form_->Options1->Add(Download1);
  auto* bar = new vcl::TToolBar(form_);
  auto* tb_DL_StartButton = new vcl::TToolButton(bar);
  tb_DL_StartButton->SetAction(download);
  EXPECT_EQ(Download1->Caption(), "Download");
  EXPECT_EQ(Download1->QtAction()->text(), "Download\tF9");
  Download1->QtAction()->trigger();
  tb_DL_StartButton->QtAction()->trigger();
  EXPECT_EQ(runs, 2);
  // The window lock disables the action and everything linked to it.
  download->SetEnabled(false);
  EXPECT_FALSE(Download1->Enabled());
  EXPECT_FALSE(tb_DL_StartButton->Enabled());
  Download1->Click();
  EXPECT_EQ(runs, 2);
  delete download;  // links are dropped, not left dangling
  EXPECT_EQ(Download1->Action(), nullptr);
  EXPECT_EQ(tb_DL_StartButton->Action(), nullptr);
}

TEST_F(MenusTest, PopupMenusShowTheirItems) {
  auto* popup = new vcl::TPopupMenu(form_);
  bool popped = false;
  popup->OnPopup = [&](vcl::TObject*) { popped = true; };
  vcl::TMenuItem* add = vcl::NewItem(form_, "Add a Load");
  vcl::TMenuItem* del = vcl::NewItem(form_, "Delete a Load");
  popup->Items()->Add(add);
  popup->Items()->Add(del);
  ASSERT_EQ(popup->Menu()->actions().size(), 2);
  EXPECT_EQ(popup->Menu()->actions()[1]->text(), "Delete a Load");
  popup->Popup(10, 10);
  EXPECT_TRUE(popped);
  popup->Menu()->hide();
  del->Free();
  EXPECT_EQ(popup->Menu()->actions().size(), 1);
}

}  // namespace
