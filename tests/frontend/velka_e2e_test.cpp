// The one-button window end to end, as a user works it, on a real X server
// (Xvfb): the application starts as `kestrin` does in a copy of the sample
// folder (examples/), the user clicks the button, plugs in a USB phone
// (kestrin-phone --usb, powered with SIGUSR1) and answers the message boxes
// with the mouse. Three updates in a row: a plain one (the phone's flash then
// holds the preset's four images), a forced one (the factory data come back
// byte for byte and the FAT area is formatted) and a plain one after it (no
// format). Screenshots of the window idle, updating and done are kept in
// build/artifacts/.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/tool_state.h"
#include "app/window_road.h"
#include "file_contents.h"
#include "frontend/velka_form.h"
#include "frontend/velka_test_support.h"
#include "platform/norvane/kolm.h"
#include "platform/vcl/artifact.h"
#include "platform/vcl/vcl.h"
#include "platform/vcl/xvfb_server.h"
#include "test_folder.h"
#include "ui/Ksgauge.h"
#include "ui/main_form.h"

namespace {

namespace fs = std::filesystem;
using velka_test::ClickAt;
using velka_test::WaitUntil;

const char kWaitingForPort[] = "Waiting for the phone's new USB COM port...";
const char kDownloading[] = "文件下载中,请不要拔除电源...";
const int kCom = 9;

void WriteAt(const fs::path& path, uint64_t offset, const std::string& bytes) {
  std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(static_cast<std::streamoff>(offset));
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// kestrin-phone serving a USB phone folder as COM kCom: started when the
// user plugs the phone in, powered at once, unplugged (ended) after the run.
class UsbPhone {
 public:
  bool Plug(const fs::path& folder, std::string& error) {
    int out[2];
    if (pipe(out) != 0) return false;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      const std::string program = std::string(KESTRIN_BINARY_DIR) + "/bin/kestrin-phone";
      const std::string com = std::to_string(kCom);
      execl(program.c_str(), program.c_str(), "--usb", "--com", com.c_str(), "--power-on-delay",
            "1000", folder.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    // Its own word that it serves, then the power. The pipe stays open while
    // it runs: it tells each power change there.
    output_ = out[0];
    std::string said;
    pollfd p{output_, POLLIN, 0};
    while (said.find("serving ") == std::string::npos) {
      char buffer[256];
      if (poll(&p, 1, 20000) <= 0) break;
      const ssize_t n = read(output_, buffer, sizeof buffer);
      if (n <= 0) break;
      said.append(buffer, static_cast<size_t>(n));
    }
    if (said.find("serving ") == std::string::npos) {
      error = "kestrin-phone did not start serving: " + said;
      return false;
    }
    return kill(pid_, SIGUSR1) == 0;
  }
  void Unplug() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    if (output_ >= 0) close(output_);
    output_ = -1;
  }
  ~UsbPhone() { Unplug(); }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
};

// Answers every message box with a click on its OK or Yes button, as the
// user does, after writing down its text and taking `on_box` (a screenshot).
class MessageBoxClicker : public QObject {
 public:
  std::vector<std::string> texts;
  std::function<void(const std::string&)> on_box;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box != nullptr && event->type() == QEvent::Show) {
      QTimer::singleShot(0, box, [this, box] {
        const std::string text = box->text().toStdString();
        texts.push_back(text);
        if (on_box && vcl_test::WaitUntilExposed(box)) {
          box->repaint();
          on_box(text);
        }
        QAbstractButton* button = box->button(QMessageBox::Ok);
        if (button == nullptr) button = box->button(QMessageBox::Yes);
        if (button != nullptr) {
          QTest::mouseClick(button, Qt::LeftButton);
        } else {
          box->done(0);
        }
      });
    }
    return false;
  }
};

class VelkaEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    // The phone and the user's folders, kept for a look when the test fails.
    root_ = kestrin_test::FreshTestFolder();
    // The user's copy of the sample folder, and the folders of a fresh user.
    fs::copy(fs::path(KESTRIN_BINARY_DIR) / "bin/examples", root_ / "examples",
             fs::copy_options::recursive);
    fs::create_directories(root_ / "ports");
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_STATE_HOME", (root_ / "state").c_str(), 1);
    setenv("KESTRIN_PORT_DIR", (root_ / "ports").c_str(), 1);
    old_cwd_ = fs::current_path();
    fs::current_path(root_ / "examples");
  }

  void TearDown() override {
    phone_.Unplug();
    fs::current_path(old_cwd_);
  }

  // The window as it is drawn now.
  QImage GrabWindow() {
    FormVelka->Widget()->repaint();
    return FormVelka->Widget()->grab().toImage();
  }

  void SaveWindow(const char* name) {
    EXPECT_TRUE(vcl_test::SaveArtifact(GrabWindow(), name)) << name;
  }

  void SaveScreen(const char* name) {
    EXPECT_TRUE(vcl_test::SaveArtifact(QGuiApplication::primaryScreen()->grabWindow(0), name))
        << name;
  }

  fs::path PhoneFolder() const { return root_ / "phone"; }
  fs::path Flash() const { return PhoneFolder() / "flash.bin"; }

  // One update from the click of the button to the end of its run: the
  // phone is plugged in once the window waits for it, and unplugged after.
  void Update() {
    ClickAt(FormVelka->btnFlash);
    ASSERT_TRUE(FormVelka->m_Updating);
    ASSERT_TRUE(WaitUntil([] {
      return MainForm->sb_Main->Panels()->Items(5)->Text() == kWaitingForPort;
    })) << "the update waits for a USB phone";
    std::string error;
    ASSERT_TRUE(phone_.Plug(PhoneFolder(), error)) << error;
    if (during_) during_();
    vcl::WaitForRunningThreads();
    phone_.Unplug();
  }

  // The phone's flash holds each of the preset's images at its address.
  void ExpectPresetInFlash() {
    const std::string flash = FileBytes(Flash());
    uint16_t count = 0;
    ASSERT_EQ(DL_GetCount(g_DefaultLoadNode.m_DlHandle, &count), 0);
    ASSERT_EQ(count, 4);
    for (uint16_t i = 0; i < count; ++i) {
      RomInfo rom{};
      ASSERT_EQ(DL_Rom_GetInfo(g_DefaultLoadNode.m_DlHandle, i, &rom), 0);
      const std::string image = FileBytes(rom.m_filepath);
      ASSERT_FALSE(image.empty()) << rom.m_filepath;
      ASSERT_GE(flash.size(), rom.m_begin_addr + image.size());
      EXPECT_EQ(flash.compare(rom.m_begin_addr, image.size(), image), 0) << rom.m_name;
    }
  }

  // The last 64 KiB of the flash lie in the FAT area behind the load.
  uint64_t FatProbe() const { return fs::file_size(Flash()) - kProbe; }
  static constexpr uint64_t kProbe = 64 * 1024;

  fs::path root_;
  fs::path old_cwd_;
  UsbPhone phone_;
  std::function<void()> during_;
};

TEST_F(VelkaEndToEnd, PlainForcedAndPlainUpdatesOfAUsbPhone) {
  vcl_test::XvfbServer server;
  std::string error;
  ASSERT_TRUE(server.Start(error)) << error;
  server.MakeQtUseIt();

  vcl::TApplication app;
  app.Initialize();
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  MessageBoxClicker clicker;
  qApp->installEventFilter(&clicker);
  CreateWindowForms(app);

  // The steps run inside the application's own message loop.
  QTimer::singleShot(0, [&] {
    [&] {
      ASSERT_TRUE(vcl_test::WaitUntilExposed(FormVelka->Widget()));
      EXPECT_FALSE(MainForm->Visible()) << "the main window stays hidden";
      SaveWindow("velka_idle.png");

      // 1. A plain update.
      clicker.on_box = [&](const std::string& text) {
        if (text == "更新完成!") SaveScreen("velka_done.png");
      };
      Update();
      ASSERT_EQ(clicker.texts, std::vector<std::string>{"更新完成!"});
      EXPECT_FALSE(FormVelka->m_Updating);
      EXPECT_EQ(FormVelka->KSGauge1->Caption(), "更新完成");
      ExpectPresetInFlash();
      clicker.on_box = nullptr;

      // 2. A forced update. The FAT area holds data, and the factory data
      // are changed on the phone while the download runs (after the
      // backup): the restore puts back what the backup took.
      ClickAt(FormVelka->btnFlash);  // the gauge was shown: back to idle
      ASSERT_FALSE(FormVelka->KSGauge1->Visible());
      ClickAt(FormVelka->CheckBox1);
      ASSERT_TRUE(FormVelka->CheckBox1->Checked());
      WriteAt(Flash(), FatProbe(), std::string(kProbe, '\0'));
      const auto factory = FolderFiles(PhoneFolder() / "factory");
      ASSERT_FALSE(factory.empty());
      const fs::path changed = PhoneFolder() / "factory" / factory.begin()->first;
      QImage updating;
      during_ = [&] {
        // The backup is made before the download begins.
        EXPECT_TRUE(WaitUntil([] { return FormVelka->KSGauge1->Caption() == kDownloading; }));
        std::ofstream(changed, std::ios::binary | std::ios::trunc)
            << std::string(factory.begin()->second.size(), 'x');
        // The format and the phone's return take a while: the gauge moves.
        EXPECT_TRUE(WaitUntil([] {
          return FormVelka->KSGauge1->Progress() > 0 &&
                 FormVelka->KSGauge1->Caption() == kDownloading;
        }));
        // Saved once the update is over: encoding the picture here would
        // keep the window's thread from the worker's progress reports for
        // as long as it takes, and a sanitizer build takes long enough for
        // the phone to give up on the host.
        updating = GrabWindow();
      };
      clicker.texts.clear();
      Update();
      EXPECT_TRUE(vcl_test::SaveArtifact(updating, "velka_updating.png"));
      ASSERT_EQ(clicker.texts.size(), 2u)
          << "the messages: " << (clicker.texts.empty() ? "" : clicker.texts.front());
      EXPECT_EQ(clicker.texts[0].rfind("Format Range: ", 0), 0u) << clicker.texts[0];
      EXPECT_EQ(clicker.texts[1], "更新完成!");
      EXPECT_EQ(FolderFiles(PhoneFolder() / "factory"), factory) << "restored byte for byte";
      EXPECT_EQ(FileBytes(Flash()).substr(FatProbe()), std::string(kProbe, '\xFF'))
          << "the FAT area was formatted";
      ExpectPresetInFlash();

      // 3. A plain update right after: it only downloads.
      ClickAt(FormVelka->btnFlash);
      ClickAt(FormVelka->CheckBox1);
      ASSERT_FALSE(FormVelka->CheckBox1->Checked());
      WriteAt(Flash(), FatProbe(), std::string(kProbe, '\0'));
      during_ = nullptr;
      clicker.texts.clear();
      Update();
      EXPECT_EQ(clicker.texts, std::vector<std::string>{"更新完成!"});
      EXPECT_EQ(FileBytes(Flash()).substr(FatProbe()), std::string(kProbe, '\0'))
          << "a plain update does not format";
      ExpectPresetInFlash();
      EXPECT_TRUE(fs::is_empty(root_ / "state/kestrin/backup")) << "no backup left behind";
    }();
    app.Terminate();
  });
  app.Run();
  qApp->removeEventFilter(&clicker);
}

}  // namespace
