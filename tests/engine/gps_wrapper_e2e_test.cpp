// The GPS firmware wrapper and the worker's GPS download and readback
// against a virtual phone's GPS chip on a pty, through the GPS boot library
// loaded at run time from beside the executable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/gps_wrapper.h"
#include "engine/tboot.h"
#include "engine_test_support.h"
#include "file_contents.h"
#include "norvane/handset/test_phone.h"
#include "platform/vcl/vcl_test_support.h"
#include "platform/win/temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string LibraryBesideTests(const char* file) {
  return std::string(KESTRIN_BINARY_DIR) + "/bin/" + file;
}

TEST(GpsCodes, SessionResultsByTheirLowByte) {
  const struct {
    int result;
    int download;
    int readback;
  } cases[] = {
      {0, 0, 0},       {0x400, 0, 0},   {2, 3, 3},       {0x103, 31, 31}, {16, 32, 32},
      {0x311, 33, 33}, {0x220, 30, 30}, {0x430, 34, 35}, {40, 34, 35},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GpsSessionResultCode(c.result, false), c.download) << c.result;
    EXPECT_EQ(GpsSessionResultCode(c.result, true), c.readback) << c.result;
  }
}

TEST(GpsCodes, ScatterResults) {
  const int cases[][2] = {{0, 0},     {768, 3},   {2816, 17}, {3072, 19},
                          {3328, 18}, {3584, 20}, {1, 7},     {0x101, 7}};
  for (const auto& c : cases) EXPECT_EQ(GpsScatterResultCode(c[0]), c[1]) << c[0];
}

TEST(GpsWrapper, WithoutTheLibraryEveryStepSaysSo) {
  CKolmDllWrapper gps;
  EXPECT_EQ(gps.LoadGpsLibrary("/no/such/libgps_kolm.so"), GPS_S_DLL_NOT_LOADED);
  EXPECT_EQ(gps.LoadDa("gps_DA.bin"), GPS_S_DLL_NOT_LOADED);
  EXPECT_EQ(gps.LoadDownloadImages("scat.txt", "fw.bin"), GPS_S_DLL_NOT_LOADED);
  GpsCallbackPair pair{};
  GpsStopFlag stop{0};
  EXPECT_EQ(gps.Download(7, &pair, &pair, &stop), GPS_S_DLL_NOT_LOADED);
}

TEST(GpsWrapper, ALibraryWithoutTheEntriesGivesNine) {
  CKolmDllWrapper gps;
  ASSERT_EQ(gps.LoadGpsLibrary(LibraryBesideTests("libzelto.so")), 0);
  EXPECT_EQ(gps.LoadDa(LibraryBesideTests("gps_DA.bin")), GPS_S_DLL_LINK_FAIL);
  EXPECT_EQ(gps.DebugOff(), GPS_S_DLL_LINK_FAIL);
}

TEST(GpsWrapper, FileFailuresHaveTheirCodes) {
  const TempFolder folder(TempRoot(), "gps-files");
  ASSERT_FALSE(folder.path().empty()) << "no temporary folder";
  const fs::path dir = folder.path();
  folder.Write("empty_scat.txt", "# no image\n");
  folder.Write("fw.bin", "firmware");
  {
    CKolmDllWrapper gps;
    ASSERT_EQ(gps.LoadGpsLibrary(LibraryBesideTests(GPS_KOLM_LIBRARY_FILE)), 0);
    EXPECT_EQ(gps.LoadDa(LibraryBesideTests("gps_DA.bin")), 0);
    EXPECT_EQ(gps.LoadDownloadImages((dir / "empty_scat.txt").string(), (dir / "fw.bin").string()),
              GPS_S_SCATTER_NO_IMAGE);
  }
  {
    CKolmDllWrapper gps;
    ASSERT_EQ(gps.LoadGpsLibrary(LibraryBesideTests(GPS_KOLM_LIBRARY_FILE)), 0);
    EXPECT_EQ(gps.LoadDa((dir / "fw.bin").string()), GPS_S_DA_CREATE_FAIL);
    EXPECT_EQ(gps.LoadDownloadImages(LibraryBesideTests("scat.txt"), (dir / "none.bin").string()),
              GPS_S_FW_INVALID_FORMAT);
    EXPECT_EQ(gps.PrepareReadback((dir / "back.bin").string(), 0, 0), GPS_S_RB_APPEND_FAIL);
  }
}

// True when one of the process's open files is `path`.
bool HeldOpen(const fs::path& path) {
  std::error_code ec;
  for (const auto& fd : fs::directory_iterator("/proc/self/fd", ec)) {
    if (fs::read_symlink(fd.path(), ec) == path) return true;
  }
  return false;
}

TEST(GpsWrapper, AnUnloadedLibraryKeepsNoLogOpen) {
  // A run that fails before it switches the log off still leaves no open
  // file behind once the library is unloaded.
  const TempFolder folder(TempRoot(), "gps-log");
  ASSERT_FALSE(folder.path().empty()) << "no temporary folder";
  const fs::path log = folder / "gps.log";
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    {
      CKolmDllWrapper gps;
      ASSERT_EQ(gps.LoadGpsLibrary(LibraryBesideTests(GPS_KOLM_LIBRARY_FILE)), 0);
      ASSERT_EQ(gps.DebugOn(log.string()), 0);
      EXPECT_EQ(gps.LoadDa(folder.Write("not_a_da.bin", "no DA")), GPS_S_DA_CREATE_FAIL);
      EXPECT_TRUE(HeldOpen(log)) << "the log is open while the library is loaded";
    }
    EXPECT_FALSE(HeldOpen(log)) << "the unloaded library's log is closed";
  }
}

class GpsOnPhone : public vcl_test::QtTest {
 protected:
  void SetUp() override {
    engine_test::ResetToolState();
    dir_ = engine_test::FreshTestFolder("engine-gps");
    setenv("XDG_STATE_HOME", (dir_ / "state").c_str(), 1);
    std::string error;
    phone_ = handset::TestPhone::Start((dir_ / "phone").string(), &error);
    ASSERT_NE(phone_, nullptr) << error;
    g_ComPort.store(phone_->com());
    firmware_.resize(48 * 1024);
    uint32_t seed = 12345;
    for (char& b : firmware_) {
      seed = seed * 1103515245 + 12345;
      b = static_cast<char>(seed >> 16);
    }
    std::ofstream(dir_ / "gps_fw.bin", std::ios::binary) << firmware_;
    g_DefaultLoadNode.m_ParamConfig.m_gps_firmware_path = (dir_ / "gps_fw.bin").string();
    g_DefaultLoadNode.m_ParamConfig.m_gps_firmware_len = static_cast<uint32_t>(firmware_.size());
  }

  void TearDown() override {
    EXPECT_EQ(window_.off_main_calls, 0);
    phone_.reset();
    engine_test::ResetToolState();
    // dir_ goes with the test when it passes (test_folder.h).
  }

  std::string GpsFlash(size_t length) {
    return FileBytes(dir_ / "phone/gps_flash.bin").substr(0, length);
  }

  fs::path dir_;
  std::string firmware_;
  std::unique_ptr<handset::TestPhone> phone_;
  engine_test::RecordingWindow window_;
};

TEST_F(GpsOnPhone, DownloadThenReadbackByteForByte) {
  tboot_1 worker(true);
  ASSERT_EQ(worker.GPSDownload(), 0);
  EXPECT_TRUE(GpsFlash(firmware_.size()) == firmware_);
  EXPECT_TRUE(std::count(window_.captions.begin(), window_.captions.end(),
                         "Download firmware to GPS's flash now..."));

  const fs::path back = dir_ / "gps_back.bin";
  g_ParamTargetIsPage = 1;
  g_ParamReadbackConfig.m_gps_enable = 1;
  g_ParamReadbackConfig.m_gps_path = back.string();
  g_ParamReadbackConfig.m_gps_len = static_cast<uint32_t>(firmware_.size());
  ASSERT_EQ(worker.GPSReadback(), 0);
  EXPECT_TRUE(FileBytes(back) == firmware_);
  EXPECT_TRUE(fs::exists(dir_ / "state/kestrin/KOLM_DLL_gps.log"));
}

TEST_F(GpsOnPhone, APhoneWithoutAGpsChipFailsWithItsCode) {
  phone_.reset();
  std::ofstream(dir_ / "phone/handset.ini", std::ios::app) << "\n[gps]\npresent = 0\n";
  std::string error;
  phone_ = handset::TestPhone::Start((dir_ / "phone").string(), &error);
  ASSERT_NE(phone_, nullptr) << error;
  g_ComPort.store(phone_->com());
  tboot_1 worker(true);
  const int s = worker.GPSDownload();
  EXPECT_NE(s, 0);
  EXPECT_NE(s, GPS_S_STOPPED);
}

TEST_F(GpsOnPhone, StopDuringTheFirmwareIsLeftAsTheUserSetIt) {
  window_.on_progress = [this] {
    if (window_.gauge_caption == "Download firmware to GPS's flash now..." &&
        window_.gauge_progress > 0 && window_.gauge_progress < 100) {
      g_StopFlag.store(STOP_REQUEST_VALUE);
    }
  };
  tboot_1 worker(true);
  EXPECT_EQ(worker.GPSDownload(), GPS_S_STOPPED);
  EXPECT_EQ(g_StopFlag.load(), STOP_REQUEST_VALUE);
  EXPECT_TRUE(GpsFlash(firmware_.size()) != firmware_);
}

TEST_F(GpsOnPhone, StopBeforeTheSessionSendsNothing) {
  tboot_1 worker(true);  // a launch clears a stop pressed before it
  g_StopFlag.store(STOP_REQUEST_VALUE);
  EXPECT_EQ(worker.GPSDownload(), GPS_S_STOPPED);
  EXPECT_EQ(g_StopFlag.load(), STOP_REQUEST_VALUE) << "the stop is not cleared";
  EXPECT_TRUE(GpsFlash(firmware_.size()) != firmware_);
  EXPECT_TRUE(window_.captions.empty());
}

}  // namespace
