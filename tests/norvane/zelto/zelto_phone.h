#pragma once
// A virtual phone for the Zelto library's tests: a handset folder with its
// profile (and any engineering-mode sections), served on a pty pair as COM 7.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "norvane/handset/profile.h"
#include "norvane/handset/test_phone.h"
#include "platform/norvane/zelto.h"
#include "test_folder.h"

namespace zelto_test {

// A fresh folder `name` of the running test (test_folder.h): removed when
// the test passes, kept when it fails.
inline std::string FreshFolder(const std::string& name) {
  return kestrin_test::FreshTestFolder(name);
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
}

// Every file of a folder by name.
inline std::map<std::string, std::vector<uint8_t>> FolderFiles(const std::string& folder) {
  std::map<std::string, std::vector<uint8_t>> files;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    if (e.is_regular_file()) files[e.path().filename().string()] = ReadBytes(e.path().string());
  }
  return files;
}

inline ZeltoConnectArg UartConnectArg(int com) {
  ZeltoConnectArg arg{};
  arg.m_com_port = static_cast<uint32_t>(com);
  const uint32_t list[ZELTO_BAUDRATE_LIST_SIZE] = {6, 7, 8, 9, 10, 255, 255, 255, 255, 255, 255, 0};
  std::copy(std::begin(list), std::end(list), arg.m_baudrate_list);
  arg.m_baudrate_list_valid = 1;
  arg.m_boot_arg.m_bbchip_type = AUTO_DETECT_BBCHIP;
  arg.m_boot_arg.m_ext_clock = AUTO_DETECT_EXT_CLOCK;
  arg.m_boot_arg.m_ms_boot_timeout = 0x0FFFFFFF;
  arg.m_ms_connect_timeout = 20000;
  return arg;
}

class ZeltoPhoneTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ZELTO_Deinit();
    phone_.reset();
  }

  // Serves a phone whose handset.ini is `profile` followed by `extra` (the
  // engineering-mode sections), then initialises the library.
  void Serve(const handset::Profile& profile = Without({}), const std::string& extra = "",
             bool usb = false) {
    folder_ = FreshFolder("phone");
    std::string error;
    ASSERT_TRUE(handset::SaveProfile(folder_, profile, &error)) << error;
    if (!extra.empty()) std::ofstream(folder_ + "/handset.ini", std::ios::app) << "\n" << extra;
    handset::TestPhone::Options o;
    o.server.usb = usb;  // the port exists only while the phone is powered
    o.server.replug_delay = std::chrono::milliseconds(500);
    phone_ = handset::TestPhone::Start(folder_, o, &error);
    ASSERT_NE(phone_, nullptr) << error;
    ASSERT_EQ(ZELTO_Init(0), ZELTO_OK);
  }

  // A profile offering everything but `withheld`.
  static handset::Profile Without(const std::vector<std::string>& withheld) {
    handset::Profile p;
    for (const std::string& f : handset::AllFunctions()) {
      if (std::find(withheld.begin(), withheld.end(), f) == withheld.end())
        p.functions.push_back(f);
    }
    return p;
  }

  int Connect() {
    ZeltoConnectArg arg = UartConnectArg(phone_->com());
    ZeltoConnectResult result{};
    return ZELTO_ConnectWithTarget(&arg, &stop_, &result);
  }

  std::string factory() const { return folder_ + "/factory"; }

  std::string folder_;
  std::unique_ptr<handset::TestPhone> phone_;
  ZeltoStopFlag stop_{0};
};

}  // namespace zelto_test
