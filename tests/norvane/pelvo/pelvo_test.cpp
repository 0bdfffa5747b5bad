// The Pelvo library switching a virtual data card (a phone served on a pty
// pair, its line published as USBCARD) into USB download mode and back.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "norvane/handset/test_phone.h"
#include "norvane/handset/usb_reenumeration.h"
#include "platform/norvane/pelvo.h"
#include "platform/win/serial_port.h"
#include "test_folder.h"

namespace {

class PelvoTest : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv("KESTRIN_PELVO_DEVICE");
    phone_.reset();
  }

  void Serve(bool offer_switch = true) {
    folder_ = kestrin_test::FreshTestFolder();
    handset::Profile profile;
    for (const std::string& f : handset::AllFunctions()) {
      if (offer_switch || f != "usb_switch") profile.functions.push_back(f);
    }
    handset::TestPhone::Options o;
    o.profile = &profile;
    std::string error;
    phone_ = handset::TestPhone::Start(folder_, o, &error);
    ASSERT_NE(phone_, nullptr) << error;
    phone_->handset().extensions().set_usb_mode_observer([this](bool on) {
      std::lock_guard<std::mutex> lock(mu_);
      seen_.push_back(on);
    });
    // The card's control line, as a user links it.
    std::filesystem::create_symlink(phone_->server().slave_path(),
                                    phone_->port_folder() + "/USBCARD");
  }

  std::vector<bool> Seen() {
    std::lock_guard<std::mutex> lock(mu_);
    return seen_;
  }

  std::string folder_;
  std::unique_ptr<handset::TestPhone> phone_;
  std::mutex mu_;
  std::vector<bool> seen_;
};

TEST_F(PelvoTest, SwitchesTheCardIntoDownloadModeAndBack) {
  Serve();
  for (const char* options : {"-b", static_cast<const char*>(nullptr)}) {
    handset::Extensions& ext = phone_->handset().extensions();
    PELVO_HANDLE handle = EnableUSBSwitch(options);
    ASSERT_NE(handle, nullptr) << PELVO_StatusToString(PELVO_GetLastStatus());
    EXPECT_TRUE(ext.WaitForUsbMode(true, std::chrono::seconds(5)));
    EXPECT_EQ(DisableUSBSwitch(handle), PELVO_OK);
    EXPECT_TRUE(ext.WaitForUsbMode(false, std::chrono::seconds(5)));
    // A released handle is refused, not used.
    EXPECT_EQ(DisableUSBSwitch(handle), PELVO_INVALID_HANDLE);
  }
  EXPECT_EQ(Seen(), (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(DisableUSBSwitch(nullptr), PELVO_INVALID_HANDLE);
}

TEST_F(PelvoTest, FindsTheCardByItsDeviceVariable) {
  Serve();
  const std::string device = phone_->server().slave_path();
  std::filesystem::remove(phone_->port_folder() + "/USBCARD");
  EXPECT_EQ(EnableUSBSwitch("-b"), nullptr);
  EXPECT_EQ(PELVO_GetLastStatus(), PELVO_NO_CARD);
  setenv("KESTRIN_PELVO_DEVICE", device.c_str(), 1);
  PELVO_HANDLE handle = EnableUSBSwitch("");
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(DisableUSBSwitch(handle), PELVO_OK);
}

TEST_F(PelvoTest, AUsbPhoneComesBackWithANewPortAfterTheSwitch) {
  folder_ = kestrin_test::FreshTestFolder();
  handset::Profile profile;
  profile.functions = handset::AllFunctions();
  handset::TestPhone::Options o;
  o.profile = &profile;
  o.server.usb = true;
  std::string error;
  phone_ = handset::TestPhone::Start(folder_, o, &error);
  ASSERT_NE(phone_, nullptr) << error;
  handset::UsbReenumeration reenumeration(phone_->handset(), phone_->server(),
                                          std::chrono::milliseconds(100));
  ASSERT_TRUE(phone_->server().WaitForLine(true, std::chrono::seconds(5)));
  // The card's control line is its COM entry, which follows the phone.
  std::filesystem::create_symlink(phone_->port_folder() + "/COM" + std::to_string(phone_->com()),
                                  phone_->port_folder() + "/USBCARD");
  const int lines = phone_->server().lines_made();
  PELVO_HANDLE handle = EnableUSBSwitch("-b");
  ASSERT_NE(handle, nullptr) << PELVO_StatusToString(PELVO_GetLastStatus());
  ASSERT_TRUE(phone_->server().WaitForLinesMade(lines + 1, std::chrono::seconds(5)));
  EXPECT_TRUE(phone_->handset().extensions().usb_download_mode());
  EXPECT_EQ(DisableUSBSwitch(handle), PELVO_OK);
  ASSERT_TRUE(phone_->server().WaitForLinesMade(lines + 2, std::chrono::seconds(5)));
  EXPECT_FALSE(phone_->handset().extensions().usb_download_mode());
}

TEST_F(PelvoTest, FailuresHaveTheirOwnStatus) {
  Serve(false);
  EXPECT_EQ(EnableUSBSwitch("-z"), nullptr);
  EXPECT_EQ(PELVO_GetLastStatus(), PELVO_INVALID_OPTION);
  EXPECT_EQ(EnableUSBSwitch("-b"), nullptr);  // the card lacks the switch
  EXPECT_EQ(PELVO_GetLastStatus(), PELVO_REFUSED);
  EXPECT_FALSE(phone_->handset().extensions().usb_download_mode());

  // Another program holds the card's line.
  std::unique_ptr<win::SerialPort> holder;
  ASSERT_EQ(win::SerialPort::OpenDevice(phone_->server().slave_path(), &holder),
            win::SerialStatus::Ok);
  EXPECT_EQ(EnableUSBSwitch("-b"), nullptr);
  EXPECT_EQ(PELVO_GetLastStatus(), PELVO_CARD_BUSY);
  holder.reset();

  for (int status : {PELVO_OK, PELVO_NO_CARD, PELVO_CARD_BUSY, PELVO_NO_ANSWER, PELVO_REFUSED,
                     PELVO_INVALID_HANDLE, PELVO_INVALID_OPTION}) {
    EXPECT_STRNE(PELVO_StatusToString(status), "PELVO_UNKNOWN_STATUS");
  }
}

TEST_F(PelvoTest, ACardThatStaysSilentIsReported) {
  Serve();
  phone_->handset().faults().StallAfter(0);
  EXPECT_EQ(EnableUSBSwitch("-b"), nullptr);
  EXPECT_EQ(PELVO_GetLastStatus(), PELVO_NO_ANSWER);
}

}  // namespace
