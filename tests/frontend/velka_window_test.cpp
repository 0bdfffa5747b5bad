// The one-button window driven through its controls, offscreen: the button
// starts an update through the main window and stops it, the worker's
// status texts end in the window, the gauge follows the main window's, the
// window is dragged by its skin and closed by its mark, and a forced
// update's choices last for that update only.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <QWidget>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/tool_state.h"
#include "file_contents.h"
#include "frontend/tavrin_form.h"
#include "frontend/velka_form.h"
#include "frontend/velka_test_support.h"
#include "platform/win/temp_folder.h"
#include "ui/Ksgauge.h"
#include "ui/frm_formatoption.h"
#include "ui/launch_fixture.h"

namespace {

using velka_test::ClickAt;
using velka_test::Shows;
using velka_test::WaitUntil;

class VelkaWindow : public LaunchFixture {
 protected:
  void SetUp() override {
    LaunchFixture::SetUp();
    // A port folder of its own, so that no port of another test on this
    // machine passes for the phone.
    std::filesystem::create_directories(root_ + "/ports");
    setenv("KESTRIN_PORT_DIR", (root_ + "/ports").c_str(), 1);
    app_->CreateForm(FormatOption);
    FormVelka->Show();
  }

  std::string Picture(const char* name) const { return work_ + "/images/" + name; }

  // The last block of the flash, in the FAT area behind the load: zeros
  // written there show whether a format came by.
  uint64_t FatProbe() { return std::filesystem::file_size(root_ + "/phone/flash.bin") - 4096; }
  void MarkFatArea() {
    std::fstream out(root_ + "/phone/flash.bin", std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(static_cast<std::streamoff>(FatProbe()));
    out << std::string(4096, '\0');
  }

  // The window at rest: no gauge, the start picture.
  void ExpectIdle() {
    EXPECT_FALSE(FormVelka->KSGauge1->Visible());
    EXPECT_FALSE(FormVelka->Image2->Visible());
    EXPECT_FALSE(FormVelka->lbTip->Visible());
    EXPECT_TRUE(Shows(FormVelka->btnFlash, Picture("start.png")));
  }

  // The window while an update is on: gauge, frame and tip, the stop picture.
  void ExpectUpdating() {
    EXPECT_TRUE(FormVelka->KSGauge1->Visible());
    EXPECT_TRUE(FormVelka->Image2->Visible());
    EXPECT_TRUE(FormVelka->lbTip->Visible());
    EXPECT_TRUE(Shows(FormVelka->btnFlash, Picture("stop.png")));
  }

  // A USB phone on the cable, switched off: its port appears once it is
  // powered. (Served before the update starts, as serving names the port
  // folder for the whole process.)
  void ConnectUsbPhone() {
    handset::TestPhone::Options options;
    options.server.usb = true;
    options.server.powered = false;
    options.server.replug_delay = std::chrono::milliseconds(200);
    std::string error;
    phone_ = handset::TestPhone::Start(root_ + "/phone", options, &error);
    ASSERT_NE(phone_, nullptr) << error;
  }

  // One whole update from a click of the button: the phone is powered once
  // the update waits for it, and taken away after. A forced update reports
  // the range it formatted.
  void UpdateToTheEnd(bool forced = false) {
    ConnectUsbPhone();
    ClickAt(FormVelka->btnFlash);
    EXPECT_TRUE(FormVelka->m_Updating);
    ExpectUpdating();
    ASSERT_TRUE(WaitUntil([] {
      return MainForm->sb_Main->Panels()->Items(5)->Text() ==
             "Waiting for the phone's new USB COM port...";
    }));
    if (forced) script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "Format Range: 0x00060000"));
    script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "更新完成!"));
    phone_->server().PowerOn();
    WaitForRun();
    EXPECT_EQ(script_.Remaining(), 0u);
    phone_.reset();
    EXPECT_EQ(g_UsbDownload, 1) << "every update goes over USB";
  }

  // The phone's flash, read from its folder between updates.
  std::string Flash(uint64_t address, size_t length) {
    std::ifstream in(root_ + "/phone/flash.bin", std::ios::binary);
    in.seekg(static_cast<std::streamoff>(address));
    std::string bytes(length, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(length));
    return bytes;
  }
};

TEST_F(VelkaWindow, TheButtonRunsAnUpdateAndAStopAfterItLeavesTheNextOneAlone) {
  ExpectIdle();
  EXPECT_EQ(FormVelka->KSGauge1->Caption(), "");

  UpdateToTheEnd();
  // The worker's final status reached the window through the main window.
  EXPECT_FALSE(FormVelka->m_Updating);
  EXPECT_EQ(FormVelka->KSGauge1->Caption(), "更新完成");
  // The end leaves the gauge and the stop picture: the next click stops.
  ExpectUpdating();
  const std::string image = FileBytes(work_ + "/rom/VIVA");
  RomInfo rom{};
  ASSERT_EQ(DL_Rom_GetInfo(g_DefaultLoadNode.m_DlHandle, 3, &rom), 0);
  EXPECT_TRUE(Flash(rom.m_begin_addr, image.size()) == image) << "the phone holds the image";

  ClickAt(FormVelka->btnFlash);
  ExpectIdle();
  EXPECT_EQ(g_StopFlag.load(), 0) << "a stop with nothing running is no request";

  // The next update is not ended by that stop.
  UpdateToTheEnd();
  EXPECT_EQ(FormVelka->KSGauge1->Caption(), "更新完成");
}

TEST_F(VelkaWindow, TheButtonStopsARunningUpdate) {
  // No phone comes: the update waits for one until the stop.
  ClickAt(FormVelka->btnFlash);
  ASSERT_TRUE(tboot_1::AnyAlive());
  const AnsiString status = FormVelka->KSGauge1->Caption();
  EXPECT_TRUE(status == "请插入SIM卡继续!" || status == "请稍后...") << status.str();
  ASSERT_TRUE(WaitUntil([] {
    return MainForm->sb_Main->Panels()->Items(5)->Text() ==
           "Waiting for the phone's new USB COM port...";
  }));
  ClickAt(FormVelka->btnFlash);
  EXPECT_EQ(g_StopFlag.load(), STOP_REQUEST_VALUE);
  EXPECT_FALSE(FormVelka->m_Updating);
  ExpectIdle();
  WaitForRun();  // no "更新完成!": the script takes no message
  EXPECT_EQ(g_StopFlag.load(), 0);
}

TEST_F(VelkaWindow, AForcedUpdatesChoicesLastForThatUpdateOnly) {
  UpdateToTheEnd();  // the phone's first load
  ClickAt(FormVelka->btnFlash);
  MarkFatArea();
  ClickAt(FormVelka->CheckBox1);
  UpdateToTheEnd(true);
  EXPECT_EQ(g_FormatAfterDownloadOption, 2);
  EXPECT_EQ(g_BackupRestoreOption, 1);
  EXPECT_TRUE(Flash(FatProbe(), 4096) == std::string(4096, '\xFF')) << "the FAT area was formatted";

  ClickAt(FormVelka->btnFlash);  // back to idle
  ClickAt(FormVelka->CheckBox1);
  ASSERT_FALSE(FormVelka->CheckBox1->Checked());
  MarkFatArea();
  UpdateToTheEnd();
  EXPECT_EQ(g_FormatAfterDownloadOption, 0);
  EXPECT_EQ(g_BackupRestoreOption, 0);
  EXPECT_TRUE(Flash(FatProbe(), 4096) == std::string(4096, '\0'))
      << "a plain update does not format";
}

TEST_F(VelkaWindow, TheGaugeFollowsTheMainWindowsGauge) {
  MainForm->CGauge1->SetProgress(42);
  MainForm->CGauge1->SetForeColor(vcl::clRed);
  EXPECT_TRUE(WaitUntil([] {
    return FormVelka->KSGauge1->Progress() == 42 && FormVelka->KSGauge1->ForeColor() == vcl::clRed;
  })) << "the 100 ms timer copies the main gauge";
  MainForm->CGauge1->SetProgress(77);
  EXPECT_TRUE(WaitUntil([] { return FormVelka->KSGauge1->Progress() == 77; }));
}

TEST_F(VelkaWindow, TheSkinDragsTheWindow) {
  QWidget* skin = FormVelka->bgApp->Widget();
  QWindow* window = skin->window()->windowHandle();
  const QPoint before = skin->window()->pos();
  const QPoint press(300, 200);
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, press);
  QTest::mouseMove(window, press + QPoint(40, 25));
  // The window went with the mouse: the button comes up where it went down.
  QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, press);
  // No window system move here (offscreen): the window followed the mouse.
  EXPECT_EQ(skin->window()->pos(), before + QPoint(40, 25));
}

TEST_F(VelkaWindow, EveryDragMovesTheWindowNotOnlyTheFirst) {
  // The follower of one drag is cleared at the next press; the skin's own
  // handling of the mouse, which starts the drag, stays in place.
  QWidget* skin = FormVelka->bgApp->Widget();
  QWindow* window = skin->window()->windowHandle();
  const QPoint start = skin->window()->pos();
  const QPoint press(300, 200);
  for (int drag = 1; drag <= 3; ++drag) {
    SCOPED_TRACE(drag);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, press);
    QTest::mouseMove(window, press + QPoint(10, 5));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, press);
    EXPECT_EQ(skin->window()->pos(), start + drag * QPoint(10, 5));
  }
}

TEST_F(VelkaWindow, TheCloseMarkEndsAnIdleApplicationWithoutAQuestion) {
  ClickAt(FormVelka->bgClose);
  EXPECT_TRUE(app_->Terminated());
  EXPECT_TRUE(script_.Asked().empty());
}

TEST_F(VelkaWindow, TheCloseMarkAsksDuringAnUpdate) {
  ClickAt(FormVelka->btnFlash);
  ASSERT_TRUE(FormVelka->m_Updating);
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDNO, "当前正在刷机, 是否退出?"));
  ClickAt(FormVelka->bgClose);
  EXPECT_FALSE(app_->Terminated());
  EXPECT_EQ(script_.Asked().back().caption, "警告");

  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDYES, "当前正在刷机, 是否退出?"));
  ClickAt(FormVelka->bgClose);
  EXPECT_TRUE(app_->Terminated());
  EXPECT_FALSE(tboot_1::AnyAlive()) << "the running update was stopped and waited for";
}

TEST_F(VelkaWindow, TheDeviceWindowsButtonShowsTheMainWindowAndDownloads) {
  ServePhone();
  FormTavrin->Show();
  ClickAt(FormTavrin->btnUpdate);
  EXPECT_TRUE(MainForm->Visible());
  EXPECT_EQ(g_BackupRestoreOption, 1) << "the factory data are backed up and restored";
  ASSERT_TRUE(tboot_1::AnyAlive());
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "更新完成!"));
  WaitForRun();
}

TEST(VelkaPictures, AMissingButtonPictureIsToldByName) {
  // A folder with the preset but without images/: the window says which
  // picture it could not read and goes on.
  const std::filesystem::path old = std::filesystem::current_path();
  const TempFolder folder(TempRoot(), "kestrin-velka");
  ASSERT_FALSE(folder.path().empty()) << "no temporary folder";
  std::filesystem::current_path(folder.path());
  vcl::ScriptedModalService script([](const std::string& m) { ADD_FAILURE() << m; });
  vcl::ScopedModalService scope(script);
  script.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "images/start.png"));
  {
    vcl::EnsureQtApplication();
    vcl::TApplication app;
    app.Initialize();
    app.CreateForm(FormVelka);
    EXPECT_EQ(script.Remaining(), 0u);
    EXPECT_TRUE(FormVelka->btnFlash->Picture()->Empty());
  }
  FormVelka = nullptr;
  std::filesystem::current_path(old);
}

}  // namespace
