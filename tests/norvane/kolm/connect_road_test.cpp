// The rest of the road to a phone: Multi-Load picks the load the phone
// takes and the DA report callback's parameter data, the before-DA hook's
// register writes, test-mode boot on the caller's port, enable boot, the
// COM port list, and the one-button window's preset.
#include <gtest/gtest.h>

#include <filesystem>

#include "phone_fixture.h"
#include "platform/win/serial_port.h"

namespace {

class Road : public kolm_test::PhoneFixture {};

// The DA report callback as the worker does it in Multi-Load: the
// parameter data of the load the phone took goes into the download record.
struct ReportSeen {
  DownloadArg* arg = nullptr;
  DL_HANDLE handle = nullptr;
  std::vector<uint8_t>* cust = nullptr;
  static int Callback(const ConnectResult* report, void* user) {
    ReportSeen* seen = static_cast<ReportSeen*>(user);
    seen->handle = report->m_dl_handle;
    seen->arg->m_cust_para_enable = 1;
    seen->arg->m_cust_para_len = static_cast<uint32_t>(seen->cust->size());
    seen->arg->m_cust_para_buf = seen->cust->data();
    return 0;
  }
};

TEST_F(Road, MultiLoadTakesTheLoadForThePhoneAndItsParameterData) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  // A second load for another flash, which this phone does not take.
  mkload::LoadSpec other;
  other.folder = dir_ / "other";
  other.project = "OTHER";
  other.flash_name = "NRV_NOR_8M_A";
  other.images = mkload::PlainImages(2, 8192);
  std::string error;
  ASSERT_TRUE(mkload::WriteLoad(other, &error)) << error;
  kolm_test::LoadedHandle other_load;
  kolm_test::LoadInto(&other_load, other.folder + "/" + other.setting_file);
  ASSERT_EQ(other_load.status, 0);
  DL_HANDLE_LIST list = nullptr;
  ASSERT_EQ(DLList_Create(&list), 0);
  ASSERT_EQ(DLList_Add(list, other_load.handle), 0);
  ASSERT_EQ(DLList_Add(list, load_.handle), 0);

  std::vector<uint8_t> cust(4096, 0xC5);
  ReportSeen seen;
  seen.arg = &download_;
  seen.cust = &cust;
  connect_.m_cb_da_report = ReportSeen::Callback;
  connect_.m_cb_da_report_arg = &seen;
  download_.m_dl_handle = nullptr;
  download_.m_dl_handle_list = list;
  ASSERT_EQ(Download(), 0);
  EXPECT_EQ(seen.handle, load_.handle);
  EXPECT_EQ(connect_result_.m_dl_handle, load_.handle);
  EXPECT_EQ(download_result_.m_images_written, 3u);

  ParameterArg read{};
  std::vector<uint8_t> back(8192);
  read.m_cust_para_enable = 1;
  read.m_cust_para_len = static_cast<uint32_t>(back.size());
  read.m_cust_para_buf = back.data();
  ParameterResult result{};
  ASSERT_EQ(FlashParameter(&com_, &connect_, &connect_result_, &read, &result, &stop_), 0);
  ASSERT_EQ(read.m_cust_para_len, cust.size());
  EXPECT_TRUE(std::equal(cust.begin(), cust.end(), back.begin()));
  DLList_Destroy(&list);
}

TEST_F(Road, EmptyListIsRefusedBeforeThePhoneIsTouched) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  DL_HANDLE_LIST list = nullptr;
  ASSERT_EQ(DLList_Create(&list), 0);
  download_.m_dl_handle_list = list;
  EXPECT_EQ(Download(), S_DL_LIST_EMPTY);
  EXPECT_EQ(phone_->handset().requests_handled(), 0u);
  DLList_Destroy(&list);
}

// The before-DA hook of the worker: three register writes through the
// link it is handed.
int WriteRegisters(KOLM_LINK link, KolmStopFlag* stop, void* user) {
  *static_cast<int*>(user) = Kolm_Write16(link, stop, 0x80120128, 12);
  if (*static_cast<int*>(user) == 0) Kolm_Write16(link, stop, 0x80120014, 2);
  return 0;
}

TEST_F(Road, BeforeDaHookWritesRegistersThroughTheBootRom) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  int first_write = -1;
  connect_.m_boot_arg.m_cb_before_da = WriteRegisters;
  connect_.m_boot_arg.m_cb_before_da_arg = &first_write;
  ASSERT_EQ(Download(), 0);
  EXPECT_EQ(first_write, 0);
  uint16_t value = 0;
  ASSERT_TRUE(phone_->handset().RegisterValue(0x80120128, &value));
  EXPECT_EQ(value, 12);
  ASSERT_TRUE(phone_->handset().RegisterValue(0x80120014, &value));
  EXPECT_EQ(value, 2);
  int stale = 0;
  EXPECT_EQ(Kolm_Write16(reinterpret_cast<KOLM_LINK>(&stale), nullptr, 0, 0), S_KOLM_INVALID_HANDLE)
      << "a link is good only during the hook";
}

// A hook that records the chip word its user value points at.
struct SeenChip {
  const BBCHIP_TYPE* word = nullptr;
  int seen = -1;
};

int RecordChip(KOLM_LINK, KolmStopFlag*, void* user) {
  auto* chip = static_cast<SeenChip*>(user);
  chip->seen = static_cast<int>(*chip->word);
  return 0;
}

// The worker hands the hook the chip word of the road's own result record:
// every road fills it before the hook runs.
TEST_F(Road, BeforeDaHookSeesTheDetectedChipOnEveryRoad) {
  handset::Profile profile = kolm_test::SmallPhone(wire::StorageKind::Nor);
  profile.chip_type = 4;
  Start(profile);
  SeenChip chip;
  connect_.m_boot_arg.m_cb_before_da = RecordChip;
  connect_.m_boot_arg.m_cb_before_da_arg = &chip;

  chip.word = &connect_result_.m_bbchip_type;
  ASSERT_EQ(Download(), 0);
  EXPECT_EQ(chip.seen, 4) << "download";

  chip = SeenChip{};
  SessionConnectArg session_arg{};
  session_arg.m_boot_arg = connect_.m_boot_arg;
  SessionConnectResult session_result{};
  chip.word = &session_result.m_bbchip_type;
  SESSION_HANDLE session = nullptr;
  ASSERT_EQ(Session_Connect(static_cast<uint8_t>(phone_->com()), &session_arg, &session_result,
                            &stop_, &session),
            0);
  EXPECT_EQ(chip.seen, 4) << "session";
  ASSERT_EQ(Session_Disconnect(&session, 0, 0), 0);

  chip = SeenChip{};
  BootResult boot_result{};
  chip.word = &boot_result.m_bbchip_type;
  std::unique_ptr<win::SerialPort> port;
  ASSERT_EQ(win::SerialPort::OpenCom(phone_->com(), &port), win::SerialStatus::Ok);
  ASSERT_EQ(Kolm_BootTarget(port.get(), &connect_.m_boot_arg, &boot_result, &stop_), 0);
  EXPECT_EQ(chip.seen, 4) << "test-mode boot";
}

TEST_F(Road, TestModeBootLeavesTheDaRunningOnTheCallersPort) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  std::unique_ptr<win::SerialPort> port;
  ASSERT_EQ(win::SerialPort::OpenCom(phone_->com(), &port), win::SerialStatus::Ok);
  BootResult result{};
  ASSERT_EQ(Kolm_BootTarget(port.get(), &connect_.m_boot_arg, &result, &stop_), 0);
  EXPECT_EQ(result.m_bbchip_type, QN418);
  EXPECT_STREQ(result.m_chip_name, "QN418");
  EXPECT_EQ(Kolm_BootTarget(nullptr, &connect_.m_boot_arg, &result, &stop_),
            S_KOLM_INVALID_ARGUMENTS);
}

TEST_F(Road, EnableBootSendsTheBootCertificate) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  std::vector<uint8_t> cert(128, 0x42);
  EnableBootArg arg{};
  arg.m_boot_cert_len = static_cast<uint32_t>(cert.size());
  arg.m_boot_cert_buf = cert.data();
  EnableBootResult result{};
  ASSERT_EQ(FlashEnableBoot(&com_, &connect_, &connect_result_, &arg, &result, &stop_), 0);
  EXPECT_EQ(result.m_boot_enabled, 1u);
  EXPECT_TRUE(phone_->handset().params().boot_enabled());
  EnableBootArg empty{};
  EXPECT_EQ(FlashEnableBoot(&com_, &connect_, &connect_result_, &empty, &result, &stop_),
            S_KOLM_INVALID_ARGUMENTS);
}

TEST_F(Road, PortListHoldsThePhonesPort) {
  Start(kolm_test::SmallPhone(wire::StorageKind::Nor));
  uint16_t ports[KOLM_MAX_COM_PORTS] = {};
  uint16_t count = KOLM_MAX_COM_PORTS;
  ASSERT_EQ(Kolm_GetCOMPortList(ports, &count), 0);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(ports[0], phone_->com());
  // A filter keeps only ports with a matching USB identity.
  const char* filters[] = {"VID_0E8D&PID_0003"};
  PortFilter filter{1, filters};
  count = KOLM_MAX_COM_PORTS;
  EXPECT_EQ(Kolm_GetCOMPortListByFilter(ports, &count, &filter), S_COM_PORT_NONE);
  PutFile(phone_->port_folder() + "/COM" + std::to_string(phone_->com()) + ".usbid",
          "VID_0E8D&PID_0003\n");
  count = KOLM_MAX_COM_PORTS;
  ASSERT_EQ(Kolm_GetCOMPortListByFilter(ports, &count, &filter), 0);
  EXPECT_EQ(count, 1);
  count = 0;
  EXPECT_EQ(Kolm_GetCOMPortList(ports, &count), S_KOLM_BUFFER_TOO_SMALL) << "no room";
}

TEST(Preset, OneButtonPresetLoadsItsFourImages) {
  kolm_test::TempFolder dir;
  std::string error;
  ASSERT_TRUE(mkload::WriteLoad(mkload::PresetSpec(dir.path()), &error)) << error;
  kolm_test::LoadedHandle load;
  kolm_test::LoadInto(&load, dir / "HOLVEN60M_WAP_11B_BB.cfg", false);
  ASSERT_EQ(load.status, 0);
  const char* files[] = {"HOLVEN60M_WAP_11B_BOOTLOADER_V005_QN448_OMBRA_11B_W13_08_MP_V5_F3.bin",
                         "EXT_BOOTLOADER", "ROM", "VIVA"};
  for (uint16_t i = 0; i < 4; ++i) {
    ASSERT_EQ(DL_Rom_Load(load.handle, i, (dir / files[i]).c_str()), 0) << files[i];
  }
  uint16_t count = 0;
  ASSERT_EQ(DL_GetCount(load.handle, &count), 0);
  EXPECT_EQ(count, 4);
  RomInfo info{};
  EXPECT_EQ(DL_IsReady(load.handle, &info, 1), 0);
}

}  // namespace

namespace {

class RoadRam : public kolm_test::PhoneFixture {};

TEST_F(RoadRam, DramEmiValuesOfTheConnectRecordFindTheRam) {
  handset::Profile p = kolm_test::SmallPhone(wire::StorageKind::Nor);
  p.ext_ram_found_at_connect = false;
  p.ext_ram_needs_emi = true;
  Start(p);
  ASSERT_EQ(Download(), 0);
  EXPECT_NE(connect_result_.m_ram_status, 0) << "not found without the EMI values";
  connect_.m_enable_dram_setting = 1;
  connect_.m_dram_emi_setting.m_enable = 1;
  connect_.m_dram_emi_setting.m_emi_gen_a = 0x8A0A;
  ASSERT_EQ(Download(), 0);
  EXPECT_EQ(connect_result_.m_ram_status, 0);
  EXPECT_EQ(connect_result_.m_ram_type, RAM_TYPE_DRAM);
  EXPECT_EQ(connect_result_.m_ram_size, static_cast<uint32_t>(p.ext_ram_size));
}

TEST(PortList, EmptyPortFolderHasNoPort) {
  kolm_test::TempFolder dir;
  setenv("KESTRIN_PORT_DIR", dir.path().c_str(), 1);
  uint16_t ports[4] = {};
  uint16_t count = 4;
  EXPECT_EQ(Kolm_GetCOMPortList(ports, &count), S_COM_PORT_NONE);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Kolm_GetCOMPortList(nullptr, &count), S_KOLM_INVALID_ARGUMENTS);
}

}  // namespace
