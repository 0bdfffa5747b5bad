// The main window's tool pages on a real X server (Xvfb), as a user sees
// them, saved as build/artifacts/main_form_<page>.png. The main window is
// hidden by design behind the one-button window: the test shows it itself,
// and opens each page from the Window menu (the hidden items of File
// Management and ROM Writer through their actions).

#include <QImage>
#include <QWidget>

#include "pages_fixture.h"
#include "platform/vcl/artifact.h"
#include "platform/vcl/xvfb_server.h"

namespace {

class PagesOnScreen : public PagesFixture {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    server_ = new vcl_test::XvfbServer;
    ASSERT_TRUE(server_->Start(error)) << error;
    server_->MakeQtUseIt();
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  // The window as it shows `page`, saved under `name`.
  void Shoot(vcl::TTabSheet* page, const char* name) {
    ASSERT_EQ(MainForm->PageControl1->ActivePage(), page) << name;
    MainForm->Widget()->repaint();
    QCoreApplication::processEvents();
    ASSERT_TRUE(vcl_test::SaveArtifact(MainForm->Widget()->grab().toImage(), name)) << name;
  }

  // No two controls of `parent` cover each other, and each lies inside it.
  static void ExpectLaidOut(vcl::TWinControl* parent) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
      const vcl::TControl* a = parent->Controls(i);
      if (!a->Visible()) continue;
      const QRect ra = a->Widget()->geometry();
      EXPECT_TRUE(parent->Widget()->rect().contains(ra))
          << a->Name().c_str() << " leaves " << parent->Name().c_str();
      for (int j = i + 1; j < parent->ControlCount(); ++j) {
        const vcl::TControl* b = parent->Controls(j);
        if (b->Visible() && ra.intersects(b->Widget()->geometry())) {
          ADD_FAILURE() << a->Name().c_str() << " covers " << b->Name().c_str();
        }
      }
      if (auto* inner = dynamic_cast<const vcl::TGroupBox*>(a)) {
        ExpectLaidOut(const_cast<vcl::TGroupBox*>(inner));
      }
    }
  }

  static vcl_test::XvfbServer* server_;
};

vcl_test::XvfbServer* PagesOnScreen::server_ = nullptr;

TEST_F(PagesOnScreen, EachToolPageShowsAllItsControls) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  MainForm->SetBounds(20, 20, 760, 560);
  MainForm->Show();
  ASSERT_TRUE(vcl_test::WaitUntilExposed(MainForm->Widget()));

  Trigger(Form().mi_Parameters);
  Click(Params().cb_otp);
  Click(Params().m_Otp.m_Write);
  Params().m_Otp.m_WriteInfo->SetText("addr(0x00000010), len(8), WRITE ONLY, /tmp/otp.bin");
  ExpectLaidOut(Params().ts_Parameter);
  Shoot(Params().ts_Parameter, "main_form_parameters.png");

  MainForm->PageControl1->SetActivePage(MainForm->m_MemoryTestPage->ts_MemoryTest);
  Click(MainForm->m_MemoryTestPage->RAMCheckBox);
  ExpectLaidOut(MainForm->m_MemoryTestPage->ts_MemoryTest);
  Shoot(MainForm->m_MemoryTestPage->ts_MemoryTest, "main_form_memory_test.png");

  Trigger(Form().mi_FileManagement);
  ExpectLaidOut(Form().m_FileManagementPage->ts_FileManagement);
  Shoot(Form().m_FileManagementPage->ts_FileManagement, "main_form_file_management.png");

  Trigger(Form().mi_ROMWriter);
  ExpectLaidOut(Form().m_RomWriterPage->ts_ROMWriter);
  Shoot(Form().m_RomWriterPage->ts_ROMWriter, "main_form_rom_writer.png");

  Trigger(Form().mi_EnableBoot);
  ExpectLaidOut(Form().m_EnableBootPage->ts_EnableBoot);
  Shoot(Form().m_EnableBootPage->ts_EnableBoot, "main_form_enable_boot.png");

  MainForm->PageControl1->SetActivePage(MainForm->ts_ReadBack);
  Shoot(MainForm->ts_ReadBack, "main_form_read_back.png");
  MainForm->Hide();
}

}  // namespace
