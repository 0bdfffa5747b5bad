// Shows a form on a real X server (Xvfb) and saves a screenshot of it as a
// build artifact: a main menu, a status bar, a list view, a gauge and
// Chinese texts, drawn by the xcb platform as a user would see them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <string>

#include "platform/vcl/artifact.h"
#include "platform/vcl/vcl.h"
#include "platform/vcl/xvfb_server.h"

namespace {

// The form of the screenshot, built as the tool's forms are.
struct ShowcaseForm : vcl::TForm {
  vcl::TMainMenu* MainMenu1;
  vcl::TLabel* lbTitle;
  vcl::TLabel* lbTip;
  vcl::TListView* ListView1;
  vcl::TCGauge* CGauge1;
  vcl::TStatusBar* sb_Main;

  explicit ShowcaseForm(vcl::TComponent* owner) : vcl::TForm(owner) {
    SetCaption("VELKA云手机");
    SetBounds(40, 40, 640, 420);
    MainMenu1 = new vcl::TMainMenu(this);
    for (const char* name : {"&File", "&Options", "&Window", "&Help"}) {
      vcl::TMenuItem* top = vcl::NewItem(this, name);
      top->Add(vcl::NewItem(this, "Item"));
      MainMenu1->Items()->Add(top);
    }
    lbTitle = new vcl::TLabel(this);
    vcl::TFont big;
    big.Size = 16;
    big.Style = vcl::fsBold;
    lbTitle->SetFont(big);
    lbTitle->SetCaption("VELKA云手机");
    lbTitle->SetBounds(12, 8, 300, 30);
    lbTip = new vcl::TLabel(this);
    lbTip->SetCaption("正在更新  版本号：4.0.0  强制更新[请慎重使用]");
    lbTip->SetBounds(12, 44, 500, 24);

    ListView1 = new vcl::TListView(this);
    ListView1->SetBounds(12, 76, 612, 170);
    ListView1->SetCheckboxes(true);
    const char* columns[] = {"Name", "Region address", "Begin address", "End address", "Location"};
    int widths[] = {110, 110, 110, 110, 160};
    for (int i = 0; i < 5; ++i) {
      vcl::TListColumn* c = ListView1->Columns()->Add();
      c->SetCaption(columns[i]);
      c->SetWidth(widths[i]);
    }
    const char* roms[][2] = {
        {"BOOTLOADER", "\\rom\\EXT_BOOTLOADER"}, {"ROM", "\\rom\\ROM"}, {"VIVA", "\\rom\\VIVA"}};
    for (int i = 0; i < 3; ++i) {
      vcl::TListItem* item = ListView1->Items()->Add();
      item->SetCaption(roms[i][0]);
      item->SubItems()->Add(vcl::AnsiString::Format("0x%08X", 0x100000 * i));
      item->SubItems()->Add(vcl::AnsiString::Format("0x%08X", 0x100000 * i));
      item->SubItems()->Add(vcl::AnsiString::Format("0x%08X", 0x100000 * i + 0xFFFFF));
      item->SubItems()->Add(roms[i][1]);
      item->SetChecked(i != 2);
    }

    CGauge1 = new vcl::TCGauge(this);
    CGauge1->SetAlign(vcl::alBottom);
    CGauge1->SetHeight(22);
    CGauge1->SetForeColor(vcl::clBlue);
    CGauge1->SetProgress(62);
    CGauge1->SetCaption("文件下载中,请不要拔除电源...");

    sb_Main = new vcl::TStatusBar(this);
    for (int w : {180, 50, 70, 80, 70, 50}) sb_Main->Panels()->Add()->SetWidth(w);
    sb_Main->Panels()->Items(0)->SetText("3000 Bytes / 1.46 KBps");
    sb_Main->Panels()->Items(1)->SetText(" NOR");
    sb_Main->Panels()->Items(2)->SetText("COM3");
    sb_Main->Panels()->Items(3)->SetText("921600 bps");
    sb_Main->Panels()->Items(4)->SetText(" 0:07 sec ");
    sb_Main->Panels()->Items(5)->SetText("更新完成");
  }
};

TEST(XvfbScreenshotTest, AFormWithChineseTextsShowsOnARealXServer) {
  vcl_test::XvfbServer server;
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  server.MakeQtUseIt();

  vcl::TApplication app;
  app.Initialize();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  app.SetTitle("VELKA云手机");
  // A font with the Chinese glyphs is installed.
  EXPECT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty());

  ShowcaseForm* form = nullptr;
  app.CreateForm(form);
  form->Show();
  ASSERT_TRUE(vcl_test::WaitUntilExposed(form->Widget()));
  form->Widget()->repaint();
  QCoreApplication::processEvents();
  EXPECT_EQ(form->Widget()->windowTitle(), QString("VELKA云手机"));

  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  QPixmap shot = screen->grabWindow(0);
  const std::string file = vcl_test::ArtifactPath("vcl_form.png");
  ASSERT_TRUE(shot.save(QString::fromStdString(file), "PNG"));

  // The saved picture exists and shows something: many colours, and the
  // area of the title label is not one flat colour.
  QImage saved(QString::fromStdString(file));
  ASSERT_FALSE(saved.isNull());
  EXPECT_EQ(saved.width(), 1024);
  QSet<QRgb> colours;
  for (int y = 0; y < saved.height(); y += 2) {
    for (int x = 0; x < saved.width(); x += 2) colours.insert(saved.pixel(x, y));
  }
  EXPECT_GT(colours.size(), 20);
  QPoint label = form->lbTitle->Widget()->mapToGlobal(QPoint(0, 0));
  QImage title = saved.copy(label.x(), label.y(), form->lbTitle->Width(), form->lbTitle->Height());
  QSet<QRgb> title_colours;
  for (int y = 0; y < title.height(); ++y) {
    for (int x = 0; x < title.width(); ++x) title_colours.insert(title.pixel(x, y));
  }
  EXPECT_GT(title_colours.size(), 2);
  form->Hide();
}

}  // namespace
