// The window lock of data-card mode: a virtual data card (a phone served on
// a pty, its control line published as USBCARD) is switched into download
// mode for the run and back at its end.
#include <chrono>
#include <filesystem>
#include <mutex>
#include <vector>

#include "app/button_sentry.h"
#include "launch_fixture.h"
#include "norvane/handset/usb_reenumeration.h"
#include "platform/norvane/pelvo.h"

namespace {

class DataCardLock : public LaunchFixture {
 protected:
  void ServeCard() {
    handset::Profile profile;
    profile.functions = handset::AllFunctions();
    handset::TestPhone::Options o;
    o.profile = &profile;
    std::string error;
    phone_ = handset::TestPhone::Start(root_ + "/card", o, &error);
    ASSERT_NE(phone_, nullptr) << error;
    // Mode changes are appended in the order they arrive, under the lock that Seen() takes for its
    // copy, so a test can compare the whole history and not just the last state.
    phone_->handset().extensions().set_usb_mode_observer([this](bool on) {
      std::lock_guard<std::mutex> lock(mu_);
      seen_.push_back(on);
    });
    // This overload throws if the name already exists, so ServeCard() is meant for one call per
    // test.
    std::filesystem::create_symlink(phone_->server().slave_path(),
                                    phone_->port_folder() + "/USBCARD");
  }

  std::vector<bool> Seen() {
    std::lock_guard<std::mutex> lock(mu_);
    return seen_;
  }

  bool WaitForMode(bool on) {
    return phone_->handset().extensions().WaitForUsbMode(on, std::chrono::seconds(5));
  }

  std::mutex mu_;
  std::vector<bool> seen_;
};

TEST_F(DataCardLock, AnOldSwitchIsReleasedBeforeTheNewOneAndNoneIsLeftAfterTheRun) {
  ServeCard();
  vcl::TMenuItem* item = MainForm->mi_USBDownloadReadbackDataCard;
  item->QtAction()->trigger();  // the user chooses data-card mode
  ASSERT_TRUE(item->Checked());

  // A switch is left on before the run begins. Waiting for the mode puts its "true" in the history
  // before the sentry can release it.
  MainForm->m_UsbSwitchHandle = EnableUSBSwitch("-b");
  ASSERT_NE(MainForm->m_UsbSwitchHandle, nullptr);
  ASSERT_TRUE(WaitForMode(true));
  {
    // The inner scope ends the sentry's life, so the checks after it see the state the run leaves
    // behind.
    button_sentry sentry;
    EXPECT_NE(MainForm->m_UsbSwitchHandle, nullptr);
    EXPECT_TRUE(WaitForMode(true));
    EXPECT_FALSE(item->Enabled()) << "the USB items are locked for the run";
  }
  EXPECT_EQ(MainForm->m_UsbSwitchHandle, nullptr);
  EXPECT_TRUE(WaitForMode(false));
  // The old switch gives true, its release false, the sentry's own switch true and the end false.
  // A reused old switch would leave just one pair.
  EXPECT_EQ(Seen(), (std::vector<bool>{true, false, true, false}));
  EXPECT_TRUE(item->Enabled()) << "the chosen USB item is offered again";
  EXPECT_FALSE(MainForm->mi_USBDownloadReadback->Enabled()) << "the other two stay off";
  EXPECT_FALSE(MainForm->mi_USBDownloadReadbackTwinlex->Enabled());
}

}  // namespace
