#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <filesystem>

#include "platform/vcl/vcl.h"
#include "test_folder.h"
#include "vcl_test_support.h"

using vcl::ScriptedAnswer;

namespace {

class ControlsTest : public vcl_test::QtTest {
 protected:
  void SetUp() override { app_.CreateForm(form_); }
  vcl::TApplication app_;
  vcl::TForm* form_ = nullptr;
};

TEST_F(ControlsTest, StatusBarPanelsHaveFixedWidthsAndTexts) {
  auto* sb_Main = new vcl::TStatusBar(form_);
  int widths[] = {180, 50, 70, 80, 70, 50};
  for (int w : widths) sb_Main->Panels()->Add()->SetWidth(w);
  sb_Main->Panels()->Items(2)->SetText("COM3");
  (*sb_Main->Panels())[4]->SetText(" 0:07 sec ");
  form_->SetBounds(0, 0, 700, 300);
  form_->Show();
  EXPECT_EQ(sb_Main->Panels()->Count(), 6);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(sb_Main->Panels()->Items(i)->Label()->width(), widths[i]) << i;
  // The last panel takes what is left of the bar.
  EXPECT_GE(sb_Main->Panels()->Items(5)->Label()->width(), 50);
  EXPECT_EQ(sb_Main->Panels()->Items(2)->Label()->text(), "COM3");
  EXPECT_EQ(sb_Main->Panels()->Items(4)->Text(), " 0:07 sec ");
  // Aligned to the bottom of the form, over its whole width.
  EXPECT_EQ(sb_Main->Top() + sb_Main->Height(), form_->ClientHeight());
  EXPECT_EQ(sb_Main->Width(), form_->ClientWidth());
  // An owner-drawn panel is painted by the handler.
  int draws = 0;
  sb_Main->Panels()->Items(1)->SetStyle(vcl::psOwnerDraw);
  sb_Main->OnDrawPanel = [&](vcl::TStatusBar* bar, vcl::TStatusPanel* panel, const vcl::TRect& r) {
    ++draws;
    EXPECT_EQ(panel->Index(), 1);
    bar->Canvas()->Font.Color = 0xA00070;
    bar->Canvas()->Font.Style = vcl::fsBold;
    bar->Canvas()->TextOut(r.Left + 2, r.Top + 2, " NFB");
  };
  form_->Widget()->grab();
  EXPECT_GT(draws, 0);
  EXPECT_THROW(sb_Main->Panels()->Items(6), vcl::EListError);
  form_->Hide();
}

TEST_F(ControlsTest, TreeViewNodesAddDeleteSelectAndCarryData) {
  auto* TreeView1 = new vcl::TTreeView(form_);
  std::vector<vcl::TTreeNode*> changes;
  TreeView1->OnChange = [&](vcl::TObject*, vcl::TTreeNode* node) { changes.push_back(node); };
  vcl::TTreeNode* root = TreeView1->Items()->AddChild(nullptr, "Multi-Load");
  int a = 1, b = 2;
  vcl::TTreeNode* first = TreeView1->Items()->AddChildObject(root, "Load A", &a);
  vcl::TTreeNode* second = TreeView1->Items()->AddChildObject(root, "Load B", &b);
  root->Expand(false);
  EXPECT_EQ(root->Count(), 2);
  EXPECT_EQ(second->Index(), 1);
  EXPECT_EQ(second->Parent(), root);
  EXPECT_EQ(TreeView1->Items()->Count(), 3);
  EXPECT_EQ(TreeView1->Items()->Item(2), second);
  second->SetSelected(true);
  EXPECT_EQ(TreeView1->Selected(), second);
  EXPECT_EQ(*static_cast<int*>(TreeView1->Selected()->Data()), 2);
  second->SetText("Load B [Encrypted Bins]");
  EXPECT_EQ(TreeView1->Tree()->topLevelItem(0)->child(1)->text(0), "Load B [Encrypted Bins]");
  // Deleting the selected node moves the selection; the node is gone.
  TreeView1->Items()->Delete(second);
  EXPECT_EQ(root->Count(), 1);
  EXPECT_NE(TreeView1->Selected(), second);
  root->SetSelected(true);
  EXPECT_EQ(TreeView1->Selected(), root);
  first->SetImageIndex(1);
  EXPECT_EQ(first->ImageIndex(), 1);
  root->DeleteChildren();
  EXPECT_EQ(root->Count(), 0);
  EXPECT_EQ(TreeView1->Items()->Count(), 1);
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.front(), second);
  EXPECT_EQ(changes.back(), root);
}

TEST_F(ControlsTest, PageControlChoosesPagesAndHidesTabs) {
  auto* PageControl1 = new vcl::TPageControl(form_);
  const char* names[] = {"Download", "Read Back", "Parameters", "Memory Test"};
  vcl::TTabSheet* sheets[4];
  for (int i = 0; i < 4; ++i) {
    sheets[i] = new vcl::TTabSheet(PageControl1);
    sheets[i]->SetCaption(names[i]);
  }
  sheets[2]->SetTabVisible(false);
  int user_changes = 0;
  PageControl1->OnChange = [&](vcl::TObject*) { ++user_changes; };
  PageControl1->SetActivePage(sheets[3]);
  EXPECT_EQ(PageControl1->ActivePage(), sheets[3]);
  EXPECT_EQ(PageControl1->ActivePageIndex(), 3);
  EXPECT_EQ(user_changes, 0);
  EXPECT_FALSE(PageControl1->Tabs()->isTabVisible(2));
  EXPECT_TRUE(PageControl1->Tabs()->isTabVisible(1));
  EXPECT_EQ(PageControl1->Tabs()->tabText(1), "Read Back");
  PageControl1->Tabs()->setCurrentIndex(0);  // a click on the first tab
  EXPECT_EQ(user_changes, 1);
  EXPECT_EQ(PageControl1->ActivePage(), sheets[0]);
  // Controls on a sheet live on that page.
  auto* button = new vcl::TButton(sheets[1]);
  EXPECT_EQ(button->Widget()->parentWidget(), sheets[1]->Widget());
  sheets[1]->Free();
  EXPECT_EQ(PageControl1->PageCount(), 3);
  EXPECT_EQ(PageControl1->Pages(1), sheets[2]);
}

TEST_F(ControlsTest, EditsBoxesAndCombos) {
  auto* ed = new vcl::TEdit(form_);
  int changes = 0;
  ed->OnChange = [&](vcl::TObject*) { ++changes; };
  ed->SetCharCase(vcl::ecLowerCase);
  ed->SetText("0xABCD");
  EXPECT_EQ(ed->Text(), "0xabcd");
  EXPECT_EQ(changes, 1);

  auto* combo = new vcl::TComboBox(form_);
  combo->SetStyle(vcl::csDropDownList);
  combo->Items()->Add("NOR");
  combo->Items()->Add("NFB");
  combo->Items()->Add("eMMC");
  combo->SetItemIndex(2);
  EXPECT_EQ(combo->ItemIndex(), 2);
  EXPECT_EQ(combo->Text(), "eMMC");
  combo->Items()->Delete(0);
  EXPECT_EQ(combo->Items()->Strings(0), "NFB");
  EXPECT_EQ(combo->Items()->IndexOf("emmc"), 1);

  auto* group = new vcl::TRadioGroup(form_);
  int group_clicks = 0;
  group->OnClick = [&](vcl::TObject*) { ++group_clicks; };
  group->Items()->Add("Normal Erase (Bad block is skipped)");
  group->Items()->Add("Forcedly Erase (Bad block mark is erased)");
  group->Items()->Add("Mark as Bad Block");
  group->SetItemIndex(0);
  group->SetItemIndex(2);
  EXPECT_EQ(group->ItemIndex(), 2);
  EXPECT_EQ(group_clicks, 2);

  // Radio buttons of one parent exclude each other.
  auto* panel = new vcl::TPanel(form_);
  auto* write = new vcl::TRadioButton(panel);
  auto* read = new vcl::TRadioButton(panel);
  read->SetChecked(true);
  write->SetChecked(true);
  EXPECT_TRUE(write->Checked());
  EXPECT_FALSE(read->Checked());

  auto* memo = new vcl::TRichEdit(form_);
  memo->Lines()->Add("RAM test:");
  memo->Lines()->Add("[D1]");
  memo->Lines()->Put(memo->Lines()->Count() - 1, memo->Lines()->Strings(1) + "[D2]");
  EXPECT_EQ(memo->Lines()->Count(), 2);
  EXPECT_EQ(memo->Text(), "RAM test:\n[D1][D2]");
  memo->Lines()->Delete(1);
  EXPECT_EQ(memo->Lines()->Text(), "RAM test:\n");
  memo->Clear();
  EXPECT_EQ(memo->Lines()->Count(), 0);
}

TEST_F(ControlsTest, TimersTickOnTheMainThread) {
  auto* timer = new vcl::TTimer(form_);
  timer->SetInterval(1);
  QEventLoop loop;
  int ticks = 0;
  bool on_main = false;
  timer->SetOnTimer([&](vcl::TObject*) {
    on_main = vcl::IsMainThread();
    if (++ticks == 3) {
      timer->SetEnabled(false);
      loop.quit();
    }
  });
  loop.exec();  // ends on the third tick
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(on_main);
}

TEST_F(ControlsTest, ImagesLoadPngFilesAndRefuseOthers) {
  std::string dir = kestrin_test::FreshTestFolder("images");
  QImage png(20, 10, QImage::Format_RGB32);
  png.fill(Qt::green);
  ASSERT_TRUE(png.save(QString::fromStdString(dir + "/start.png")));
  auto* btnFlash = new vcl::TImage(form_);
  btnFlash->Picture()->LoadFromFile((dir + "/start.png").c_str());
  EXPECT_EQ(btnFlash->Picture()->Width(), 20);
  EXPECT_THROW(btnFlash->Picture()->LoadFromFile((dir + "/missing.png").c_str()),
               vcl::EInvalidGraphic);
  EXPECT_EQ(btnFlash->Picture()->Width(), 20);  // the old picture stays
  btnFlash->SetStretch(true);
  auto* list = new vcl::TImageList(form_);
  list->Add(QPixmap::fromImage(png));
  list->GetBitmap(0, btnFlash->Picture());
  EXPECT_FALSE(btnFlash->Picture()->Empty());
  list->GetBitmap(5, btnFlash->Picture());
  EXPECT_TRUE(btnFlash->Picture()->Empty());
}

TEST_F(ControlsTest, FileAndFolderDialogsGoThroughTheModalService) {
  vcl_test::Script script;
  script.Expect(ScriptedAnswer::File("/data/load/scatter.cfg"))
      .Expect(ScriptedAnswer::FileCancel())
      .Expect(ScriptedAnswer::Folder("/backup/COM3"));
  vcl::TOpenDialog open(form_);
  open.SetTitle("Open Scatter File ...");
  open.SetFilter("Scatter File (*.txt;*.cfg)|*.txt;*.cfg");
  EXPECT_TRUE(open.Execute());
  EXPECT_EQ(open.FileName(), "/data/load/scatter.cfg");
  vcl::TSaveDialog save(form_);
  save.SetFileName("keep.txt");
  EXPECT_FALSE(save.Execute());
  EXPECT_EQ(save.FileName(), "keep.txt");
  vcl::AnsiString folder;
  EXPECT_TRUE(vcl::SelectDirectory("Choose the directory which you want to restore", "", folder));
  EXPECT_EQ(folder, "/backup/COM3");
  EXPECT_EQ(script.Asked()[0].text, "Open Scatter File ...");
  EXPECT_EQ(vcl::QtNameFilters("Text files (*.txt)|*.TXT|All|*.*"),
            "Text files (*.TXT);;All (*.*)");
}

TEST_F(ControlsTest, ColoursAreStoredBlueGreenRed) {
  EXPECT_EQ(vcl::clRed, 0x0000FF);
  EXPECT_EQ(vcl::clBlue, 0xFF0000);
  EXPECT_EQ(vcl::ToQColor(vcl::clRed), QColor(255, 0, 0));
  EXPECT_EQ(vcl::ToQColor(0xA00070), QColor(0x70, 0x00, 0xA0));
  EXPECT_EQ(vcl::FromQColor(QColor(1, 2, 3)), 0x030201);
  EXPECT_TRUE(vcl::IsSystemColor(vcl::clBtnFace));
  EXPECT_FALSE(vcl::IsSystemColor(vcl::clWhite));
  EXPECT_EQ(vcl::ColorToRGB(vcl::clWindow),
            vcl::FromQColor(QApplication::palette().color(QPalette::Base)));
}

TEST_F(ControlsTest, AnErrorWhilePaintingIsShownOnceThePaintIsOver) {
  vcl_test::Script script;
  script.Expect(ScriptedAnswer::Message(vcl::IDOK, "no font"));
  auto* bar = new vcl::TStatusBar(form_);
  bar->Panels()->Add()->SetStyle(vcl::psOwnerDraw);
  bar->OnDrawPanel = [](vcl::TStatusBar*, vcl::TStatusPanel*, const vcl::TRect&) {
    throw vcl::Exception("no font");
  };
  form_->SetBounds(0, 0, 300, 100);
  form_->Show();
  form_->Widget()->grab();
  EXPECT_TRUE(script.Asked().empty());  // not inside the paint
  app_.ProcessMessages();
  EXPECT_EQ(script.Asked().size(), 1u);
  bar->OnDrawPanel = nullptr;
  form_->Hide();
}

TEST_F(ControlsTest, AKeyFilterDropsKeysAndEscapeUndoes) {
  // The hex edits of the option dialogs: 0-9, A-F, a-f and backspace pass.
  auto* ed_StartAddr = new vcl::TMaskEdit(form_);
  ed_StartAddr->SetEditMask("\\0xAAAAAAAA;");
  ed_StartAddr->SetMaxLength(10);
  ed_StartAddr->OnKeyPress = [&](vcl::TObject*, char& key) {
    if (key == 27) {
      ed_StartAddr->Undo();
      key = 0;
      return;
    }
    bool hex =
        (key >= '0' && key <= '9') || (key >= 'a' && key <= 'f') || (key >= 'A' && key <= 'F');
    if (!hex && key != 8) key = 0;
  };
  ed_StartAddr->SetText("0x");
  ed_StartAddr->LineEdit()->setCursorPosition(2);
  for (char c : std::string("4g0z")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
    QApplication::sendEvent(ed_StartAddr->LineEdit(), &press);
  }
  EXPECT_EQ(ed_StartAddr->Text(), "0x40");
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
  QApplication::sendEvent(ed_StartAddr->LineEdit(), &escape);
  EXPECT_EQ(ed_StartAddr->Text(), "0x");  // the typing since the last set is one change
}

}  // namespace
