// The GPS boot library, loaded at run time from build/bin, against a virtual
// phone on a pty pair: a firmware download and its readback, and the
// session's failures.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "norvane/gps/da_file.h"
#include "norvane/gps/gps_library.h"
#include "norvane/handset/test_phone.h"
#include "norvane/stop_while_silent.h"
#include "test_folder.h"

namespace {

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

std::string FreshFolder() {
  return kestrin_test::FreshTestFolder();
}

struct Stages {
  int da_starts = 0;
  int fw_starts = 0;
  int last_da_percent = -1;
  int last_fw_percent = -1;
  std::string readback_file;
  int stop_at_percent = -1;  // writes 9876 into `stop` once reached
  GpsStopFlag* stop = nullptr;
};

int DaInit(void* user) {
  ++static_cast<Stages*>(user)->da_starts;
  return 0;
}
int DaProgress(uint8_t percent, uint32_t, uint32_t, void* user) {
  static_cast<Stages*>(user)->last_da_percent = percent;
  return 0;
}
int FwInit(void* user) {
  ++static_cast<Stages*>(user)->fw_starts;
  return 0;
}
int FwProgress(uint8_t percent, uint32_t, uint32_t, void* user) {
  auto* s = static_cast<Stages*>(user);
  s->last_fw_percent = percent;
  if (s->stop_at_percent >= 0 && percent >= s->stop_at_percent) s->stop->store(9876);
  return 0;
}
int RbInit(const char* file, void* user) {
  static_cast<Stages*>(user)->readback_file = file;
  return 0;
}

class GpsSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(lib_.loaded()) << dlerror();
    folder_ = FreshFolder();
    gps::DaImage da;
    da.chip_name = "GNSS-3301";
    da.code.resize(9000);
    for (size_t i = 0; i < da.code.size(); ++i) da.code[i] = static_cast<uint8_t>(i * 3 + 7);
    WriteBytes(folder_ + "/gps_DA.bin", gps::BuildDa(da));
    firmware_.resize(20000);
    for (size_t i = 0; i < firmware_.size(); ++i) firmware_[i] = static_cast<uint8_t>(i ^ (i >> 8));
    WriteBytes(folder_ + "/gps_fw.bin", firmware_);
    std::ofstream(folder_ + "/scat.txt") << "GPS_FW 0x10000 0x80000\n";
  }
  void TearDown() override {
    if (da_) GPS_ENTRY(lib_, GPS_DA_Destroy)(&da_);
    if (dl_) GPS_ENTRY(lib_, GPS_DL_Destroy)(&dl_);
    if (rb_) GPS_ENTRY(lib_, GPS_RB_Destroy)(&rb_);
    phone_.reset();
  }

  void Serve(const std::string& gps_section = "") {
    const std::string phone = folder_ + "/phone";
    std::filesystem::create_directories(phone);
    handset::Profile profile;
    profile.functions = handset::AllFunctions();
    std::string error;
    ASSERT_TRUE(handset::SaveProfile(phone, profile, &error)) << error;
    if (!gps_section.empty()) std::ofstream(phone + "/handset.ini", std::ios::app) << gps_section;
    phone_ = handset::TestPhone::Start(phone, handset::TestPhone::Options{}, &error);
    ASSERT_NE(phone_, nullptr) << error;
  }

  // The wrapper's preparation: DA, scatter, firmware in image 0, all enabled.
  void PrepareDownload() {
    ASSERT_EQ(GPS_ENTRY(lib_, GPS_DA_Create)(&da_), GPS_KOLM_OK);
    ASSERT_EQ(GPS_ENTRY(lib_, GPS_DA_LoadByFilepath)(da_, (folder_ + "/gps_DA.bin").c_str()), 0);
    ASSERT_EQ(GPS_ENTRY(lib_, GPS_DA_SetStartAddr)(da_, GPS_DA_START_ADDR), 0);
    ASSERT_EQ(GPS_ENTRY(lib_, GPS_DL_Create)(&dl_), GPS_KOLM_OK);
    ASSERT_EQ(GPS_ENTRY(lib_, GPS_DL_LoadScatter)(dl_, (folder_ + "/scat.txt").c_str()), 0);
    unsigned short count = 0;
    ASSERT_EQ(GPS_ENTRY(lib_, GPS_DL_GetCount)(dl_, &count), 0);
    for (unsigned short i = 0; i < count; ++i) GPS_ENTRY(lib_, GPS_DL_Rom_SetEnableAttr)(dl_, i, 1);
    ASSERT_EQ(GPS_ENTRY(lib_, GPS_DL_Rom_LoadByFilepath)(dl_, 0, (folder_ + "/gps_fw.bin").c_str()),
              0);
    ASSERT_EQ(GPS_ENTRY(lib_, GPS_DL_SetPacketLength)(dl_, 1024), 0);
  }

  // The records as the wrapper builds them.
  void BuildRecords() {
    com_ = ComPortSetting{};
    com_.m_com_port = static_cast<uint8_t>(phone_->com());
    com_.m_baudrate = UART_BAUD_115200;
    com_.m_read_timeout_ms = com_.m_write_timeout_ms = 0x0FFFFFFF;
    boot_ = GpsBootArg{};
    boot_.m_ext_clock = static_cast<EXT_CLOCK>(2);
    boot_.m_da_handle = da_;
    boot_.m_cb_download_da_init = DaInit;
    boot_.m_cb_download_da_init_arg = &stages_;
    boot_.m_cb_download_da = DaProgress;
    boot_.m_cb_download_da_arg = &stages_;
    boot_.m_cb_power_on_arg = &stages_;
    boot_.m_ms_boot_timeout = 0x0FFFFFFF;
    boot_.m_max_start_cmd_retry_count = 1;
    boot_.m_p_self = &boot_;
    boot_.m_power_on_gps = 1;
    boot_.m_sync_baudrate = 1;
    download_ = GpsDownloadArg{};
    download_.m_dl_handle = dl_;
    download_.m_cb_download_init = FwInit;
    download_.m_cb_download_init_arg = &stages_;
    download_.m_cb_download = FwProgress;
    download_.m_cb_download_arg = &stages_;
    download_.m_verify_after_download = 1;
    download_.m_erase_before_download = 1;
  }

  int Download() {
    GpsResult result{};
    stop_.store(0);
    return GPS_ENTRY(lib_, GPS_FlashDownload)(&com_, &boot_, &download_, &stop_, &result);
  }

  int Readback(const std::string& file, uint32_t addr, uint32_t length) {
    if (!rb_) GPS_ENTRY(lib_, GPS_RB_Create)(&rb_);
    EXPECT_EQ(GPS_ENTRY(lib_, GPS_RB_Append)(rb_, file.c_str(), addr, length), 0);
    unsigned short count = 0;
    GPS_ENTRY(lib_, GPS_RB_GetCount)(rb_, &count);
    for (unsigned short i = 0; i < count; ++i) GPS_ENTRY(lib_, GPS_RB_SetEnableAttr)(rb_, i, 1);
    GPS_ENTRY(lib_, GPS_RB_SetPacketLength)(rb_, 1024);
    GpsReadbackArg arg{};
    arg.m_rb_handle = rb_;
    arg.m_cb_readback_init = RbInit;
    arg.m_cb_readback_init_arg = &stages_;
    arg.m_cb_readback = FwProgress;
    arg.m_cb_readback_arg = &stages_;
    GpsResult result{};
    return GPS_ENTRY(lib_, GPS_FlashReadback)(&com_, &boot_, &arg, &stop_, &result);
  }

  GpsLibrary lib_;
  std::string folder_;
  std::vector<uint8_t> firmware_;
  std::unique_ptr<handset::TestPhone> phone_;
  GPS_DA_HANDLE da_ = nullptr;
  GPS_DL_HANDLE dl_ = nullptr;
  GPS_RB_HANDLE rb_ = nullptr;
  ComPortSetting com_{};
  GpsBootArg boot_{};
  GpsDownloadArg download_{};
  Stages stages_;
  GpsStopFlag stop_{0};
};

TEST_F(GpsSessionTest, DownloadThenReadbackRoundTrip) {
  Serve();
  PrepareDownload();
  BuildRecords();
  const int result = Download();
  EXPECT_EQ(result & 0xFF, GPS_KOLM_OK) << result;
  EXPECT_EQ(result >> 8, GPS_STAGE_FLASH);
  EXPECT_EQ(stages_.da_starts, 1);
  EXPECT_EQ(stages_.last_da_percent, 100);
  EXPECT_EQ(stages_.fw_starts, 1);
  EXPECT_EQ(stages_.last_fw_percent, 100);

  // The GPS chip's own flash holds the firmware at its region.
  const std::vector<uint8_t> flash = ReadBytes(folder_ + "/phone/gps_flash.bin");
  ASSERT_EQ(flash.size(), 0x100000u);
  EXPECT_TRUE(std::equal(firmware_.begin(), firmware_.end(), flash.begin() + 0x10000));
  EXPECT_EQ(flash[0x10000 - 1], 0xFF);

  const std::string back = folder_ + "/readback.bin";
  const int rb = Readback(back, 0x10000, static_cast<uint32_t>(firmware_.size()));
  EXPECT_EQ(rb & 0xFF, GPS_KOLM_OK) << rb;
  EXPECT_EQ(stages_.readback_file, back);
  EXPECT_EQ(ReadBytes(back), firmware_);
}

TEST_F(GpsSessionTest, TheFilesBesideTheExecutableWork) {
  // kestrin-mkgps wrote them into build/bin, where the tool looks.
  const std::string bin = std::string(KESTRIN_BINARY_DIR) + "/bin";
  Serve();
  ASSERT_EQ(GPS_ENTRY(lib_, GPS_DA_Create)(&da_), GPS_KOLM_OK);
  ASSERT_EQ(GPS_ENTRY(lib_, GPS_DA_LoadByFilepath)(da_, (bin + "/gps_DA.bin").c_str()), 0);
  ASSERT_EQ(GPS_ENTRY(lib_, GPS_DA_SetStartAddr)(da_, GPS_DA_START_ADDR), 0);
  ASSERT_EQ(GPS_ENTRY(lib_, GPS_DL_Create)(&dl_), GPS_KOLM_OK);
  ASSERT_EQ(GPS_ENTRY(lib_, GPS_DL_LoadScatter)(dl_, (bin + "/scat.txt").c_str()), 0);
  GPS_ENTRY(lib_, GPS_DL_Rom_SetEnableAttr)(dl_, 0, 1);
  ASSERT_EQ(GPS_ENTRY(lib_, GPS_DL_Rom_LoadByFilepath)(dl_, 0, (folder_ + "/gps_fw.bin").c_str()),
            0);
  BuildRecords();
  EXPECT_EQ(Download() & 0xFF, GPS_KOLM_OK);
  const std::vector<uint8_t> flash = ReadBytes(folder_ + "/phone/gps_flash.bin");
  EXPECT_TRUE(std::equal(firmware_.begin(), firmware_.end(), flash.begin()));
}

TEST_F(GpsSessionTest, APhoneWithoutAGpsChipDoesNotAnswer) {
  Serve("\n[gps]\npresent = 0\n");
  PrepareDownload();
  BuildRecords();
  const int result = Download();
  EXPECT_EQ(result & 0xFF, GPS_KOLM_NO_RESPONSE);
  EXPECT_EQ(stages_.da_starts, 0);
}

TEST_F(GpsSessionTest, SessionFailures) {
  struct Case {
    const char* what;
    const char* fail_command;  // armed on the phone before the session
    uint32_t fail_status;
    int code;
  };
  const Case cases[] = {
      {"the chip refuses a write", "gps_write", 3014, GPS_KOLM_FLASH_WRITE_FAIL},
      {"the chip refuses an erase", "gps_erase", 3015, GPS_KOLM_FLASH_WRITE_FAIL},
      {"the DA does not start", "gps_da_upload", 2004, GPS_KOLM_DA_DOWNLOAD_FAIL},
      {"the chip refuses the line speed", "set_baud", 4, GPS_KOLM_BAUDRATE_FAIL},
      {"the verify read fails", "gps_read", 3037, GPS_KOLM_FLASH_READ_FAIL},
  };
  Serve();
  PrepareDownload();
  BuildRecords();
  for (const Case& c : cases) {
    phone_->handset().faults().FailNext(c.fail_command, c.fail_status);
    EXPECT_EQ(Download() & 0xFF, c.code) << c.what;
    phone_->handset().faults().Clear();
  }
  EXPECT_EQ(Download() & 0xFF, GPS_KOLM_OK);
}

TEST_F(GpsSessionTest, RecordsAndRangesAreChecked) {
  Serve();
  PrepareDownload();
  BuildRecords();
  GpsBootArg copied = boot_;  // a record copied without being rebuilt
  GpsResult result{};
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_FlashDownload)(&com_, &copied, &download_, &stop_, &result) & 0xFF,
            GPS_KOLM_INVALID_ARGUMENTS);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_FlashDownload)(&com_, &boot_, nullptr, &stop_, &result) & 0xFF,
            GPS_KOLM_INVALID_ARGUMENTS);
  ComPortSetting nowhere = com_;
  nowhere.m_com_port = 99;
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_FlashDownload)(&nowhere, &boot_, &download_, &stop_, &result),
            (GPS_STAGE_PORT << 8) | GPS_KOLM_COM_OPEN_FAIL);

  // A region beyond the GPS chip's 1 MiB flash is refused by the chip.
  std::ofstream(folder_ + "/scat.txt") << "GPS_FW 0xFF000 0x80000\n";
  ASSERT_EQ(GPS_ENTRY(lib_, GPS_DL_LoadScatter)(dl_, (folder_ + "/scat.txt").c_str()), 0);
  GPS_ENTRY(lib_, GPS_DL_Rom_SetEnableAttr)(dl_, 0, 1);
  ASSERT_EQ(GPS_ENTRY(lib_, GPS_DL_Rom_LoadByFilepath)(dl_, 0, (folder_ + "/gps_fw.bin").c_str()),
            0);
  EXPECT_EQ(Download() & 0xFF, GPS_KOLM_FLASH_WRITE_FAIL);

  // A readback into a folder that does not exist leaves no file behind.
  const std::string nowhere_file = folder_ + "/no/such/rb.bin";
  EXPECT_EQ(Readback(nowhere_file, 0, 4096) & 0xFF, GPS_KOLM_FILE_WRITE_FAIL);
  EXPECT_FALSE(std::filesystem::exists(nowhere_file));
}

TEST_F(GpsSessionTest, AStopDuringTheFirmwareEndsTheSession) {
  Serve();
  PrepareDownload();
  BuildRecords();
  stages_.stop = &stop_;
  stages_.stop_at_percent = 20;
  GpsResult result{};
  const int code = GPS_ENTRY(lib_, GPS_FlashDownload)(&com_, &boot_, &download_, &stop_, &result);
  EXPECT_EQ(code & 0xFF, GPS_KOLM_STOPPED);
  EXPECT_LT(stages_.last_fw_percent, 100);
}

TEST_F(GpsSessionTest, ALineThatDropsEndsWithALineError) {
  Serve();
  PrepareDownload();
  BuildRecords();
  phone_->handset().faults().DropLineAfter(15000);
  const int code = Download() & 0xFF;
  EXPECT_TRUE(code == GPS_KOLM_LINE_ERROR || code == GPS_KOLM_TIMEOUT) << code;
}

// A stop ends the session promptly also while the phone is silent: the
// phone goes silent at one of the session's requests, the stop flag is set,
// and the call returns stopped while the phone stays silent.
struct GpsStopCase {
  const char* what;
  const char* silent_at;
  bool readback;
};

void PrintTo(const GpsStopCase& c, std::ostream* os) {
  *os << c.what;
}

class GpsStopTest : public GpsSessionTest, public ::testing::WithParamInterface<GpsStopCase> {};

TEST_P(GpsStopTest, EndsTheSessionWhileThePhoneIsSilent) {
  const GpsStopCase& c = GetParam();
  Serve();
  PrepareDownload();
  BuildRecords();
  com_.m_read_timeout_ms = 20000;
  phone_->handset().faults().StallAt(c.silent_at);
  const stop_test::StopOutcome out = stop_test::StopWhileSilent(
      phone_->handset().faults(), stop_,
      [&] { return c.readback ? Readback(folder_ + "/back.bin", 0x10000, 4096) : Download(); },
      c.what);
  ASSERT_TRUE(out.stalled) << "the session ended before the phone went silent: " << out.status;
  ASSERT_TRUE(out.returned) << "the session did not return after the stop";
  EXPECT_EQ(out.status & 0xFF, GPS_KOLM_STOPPED) << out.status;
  EXPECT_TRUE(phone_->handset().faults().stalled());
}

INSTANTIATE_TEST_SUITE_P(Requests, GpsStopTest,
                         ::testing::Values(GpsStopCase{"opening the chip", "gps_open", false},
                                           GpsStopCase{"sending the DA", "gps_da_upload", false},
                                           GpsStopCase{"erasing", "gps_erase", false},
                                           GpsStopCase{"writing", "gps_write", false},
                                           GpsStopCase{"reading back", "gps_read", true}),
                         [](const ::testing::TestParamInfo<GpsStopCase>& info) {
                           std::string name;
                           for (const char* p = info.param.what; *p != '\0'; ++p) {
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

}  // namespace
