// The settings file through the main window: every option survives a save
// and a load, a missing file or a bad value gives the defaults, the save
// keeps what the tool does not own and never leaves a half-written file,
// and the histories keep their sizes.

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/settings_values.h"
#include "platform/norvane/kolm.h"
#include "platform/win/atomic_file_writer.h"
#include "ui/window_fixture.h"

namespace {

struct OptionRow {
  std::string key;
  std::function<void()> set_changed;  // a value other than the default
  std::function<void()> scramble;     // a third value, neither of them
  std::function<bool()> is_changed;
  std::function<bool()> is_default;
};

template <class T>
OptionRow Global(const std::string& key, T* global, T changed, T fallback, T third) {
  return {key, [=] { *global = changed; }, [=] { *global = third; },
          [=] { return *global == changed; }, [=] { return *global == fallback; }};
}

std::vector<OptionRow> OptionRows() {
  std::vector<OptionRow> rows = {
      Global<uint8_t>("pull_down_gpio17", &g_PullDownGpio17, 0, 1, 7),
      {"com", [] { g_ComPort = 7; }, [] { g_ComPort = 3; }, [] { return g_ComPort == 7; },
       [] { return g_ComPort == 1; }},
      Global<int>("baudrate", &g_BaudrateIndex, 4, 1, 6),
      Global<int>("MultiLoadOption", &g_MultiLoadOption, 2, 0, 1),
      Global<uint8_t>("MultiLoadSetFlag", &g_MultiLoadSetFlag, 1, 0, 7),
      Global<uint8_t>("MultiMemorySetFlag", &g_MultiMemorySetFlag, 1, 0, 7),
      Global<int>("kolm_start_cmd_retry_count", &g_BootRomStartCmdRetryCount, 4, 1, 9),
      Global<int>("OperationMethod", &g_OperationMethod, 2, 0, 1),
      Global<uint8_t>("erase_validation", &g_EraseValidation, 1, 0, 7),
      Global<int>("flashitemindex", &g_FlashItemIndex, 5, 2, 9),
      Global<uint32_t>("FormatStartAddr", &g_FormatStartAddr, 0xFFFFFFF0, 0x00E00000, 1),
      Global<uint32_t>("FormatLength", &g_FormatLength, 0x80000000, 0x00200000, 1),
      Global<uint32_t>("NandFormatStartAddr", &g_NandFormatStartAddr, 0x00100000, 0, 1),
      Global<uint32_t>("NandFormatLength", &g_NandFormatLength, 0x0000ABCD, 0x08000000, 1),
      Global<uint64_t>("EmmcFormatStartAddr_BP1", &g_EmmcFormatStartAddr_BP1, 0xFEDCBA9876543210ULL,
                       0, 1),
      Global<uint64_t>("FormatLength_BP1", &g_EmmcFormatLength_BP1, 0x100000000ULL,
                       0x1000000000000000ULL, 1),
      Global<uint64_t>("EmmcFormatStartAddr_GP1", &g_EmmcFormatStartAddr_GP1, 0x8000000000ULL, 0,
                       1),
      Global<uint64_t>("FormatLength_GP1", &g_EmmcFormatLength_GP1, 0xFFFFFFFFFFFFFFFFULL,
                       0x1000000000000000ULL, 1),
      Global<uint64_t>("EmmcFormatStartAddr_UA", &g_EmmcFormatStartAddr_UA, 0x1234ULL, 0, 1),
      Global<uint64_t>("FormatLength_UA", &g_EmmcFormatLength_UA, 0x200000000ULL,
                       0x1000000000000000ULL, 1),
      Global<int>("FormatOption", &g_FormatOption, 0, 2, 1),
      Global<int>("FormatAfterDownloadOption", &g_FormatAfterDownloadOption, 1, 0, 2),
      Global<uint8_t>("compare_resource_project_id", &g_CompareProjectId, 0, 1, 7),
      Global<uint8_t>("chk_fat_range_before_download", &g_FatRangeCheck, 1, 0, 7),
      Global<uint8_t>("backup_nvram_partition", &g_BackupNvramPartition, 1, 0, 7),
      Global<int>("download_retry_times", &g_DownloadRetryTimes, 5, 2, 7),
      Global<uint16_t>("packet_length", &g_PacketLength, 10240, 4096, 256),
      Global<uint8_t>("baudrate_full_sync_count", &g_BaudrateFullSyncCount, 3, 1, 9),
      Global<uint8_t>("speedup_kolm_baudrate", &g_SpeedUpBootRomBaudrate, 0, 1, 7),
      Global<uint8_t>("USB2_0_download", &g_EnableUsb20, 0, 1, 7),
      Global<AnsiString>("Com port filter", &g_ComPortFilter, "VID_0E8D&PID_0003", "", "x"),
      Global<uint8_t>("bank0_auto", &g_EmiBank[0].m_auto, 0, 1, 7),
      Global<uint32_t>("bank0_cfg", &g_EmiBank[0].m_config, 0xDEADBEEF, 0x00004102, 1),
      Global<uint8_t>("bank1_auto", &g_EmiBank[1].m_auto, 0, 1, 7),
      Global<uint32_t>("bank1_cfg", &g_EmiBank[1].m_config, 0x00000001, 0x00004102, 2),
      Global<int>("nand_acccon_auto", &g_NandAccconAuto, 0, 1, 7),
      Global<uint32_t>("nand_acccon", &g_NandAccconValue, 0xFFFFFFFF, 0x000007FF, 1),
  };
  struct EmiWord {
    const char* key;
    uint32_t EmiSetting::*word;
    uint32_t fallback;
  };
  const EmiWord words[] = {
      {"emi_gen_a", &EmiSetting::m_emi_gen_a, 0x00008A0A},
      {"emi_gen_b", &EmiSetting::m_emi_gen_b, 0xC0},
      {"emi_gen_c", &EmiSetting::m_emi_gen_c, 0x18C618C6},
      {"emi_gen_d", &EmiSetting::m_emi_gen_d, 0x00020001},
      {"emi_con_i", &EmiSetting::m_emi_con_i, 0x02334000},
      {"emi_con_i_ext", &EmiSetting::m_emi_con_i_ext, 0},
      {"emi_con_j", &EmiSetting::m_emi_con_j, 0x3CD23331},
      {"emi_con_k", &EmiSetting::m_emi_con_k, 0x03000000},
      {"emi_con_l", &EmiSetting::m_emi_con_l, 0x1B007004},
      {"emi_con_m", &EmiSetting::m_emi_con_m, 0},
      {"emi_con_n", &EmiSetting::m_emi_con_n, 0x00400003},
      {"emi_del_a", &EmiSetting::m_emi_del_a, 0},
      {"emi_del_b", &EmiSetting::m_emi_del_b, 0},
      {"emi_del_c", &EmiSetting::m_emi_del_c, 0},
      {"emi_del_d", &EmiSetting::m_emi_del_d, 0},
      {"emi_del_e", &EmiSetting::m_emi_del_e, 0},
      {"emi_del_f", &EmiSetting::m_emi_del_f, 0},
      {"emi_del_g", &EmiSetting::m_emi_del_g, 0},
      {"emi_del_h", &EmiSetting::m_emi_del_h, 0},
      {"emi_del_i", &EmiSetting::m_emi_del_i, 0},
      {"emi_del_j", &EmiSetting::m_emi_del_j, 0},
      {"emi_arb_a", &EmiSetting::m_emi_arb_a, 0},
      {"emi_arb_b", &EmiSetting::m_emi_arb_b, 0},
      {"emi_arb_c", &EmiSetting::m_emi_arb_c, 0},
      {"emi_arb_d", &EmiSetting::m_emi_arb_d, 0},
      {"emi_arb_e", &EmiSetting::m_emi_arb_e, 0},
      {"emi_arb_f", &EmiSetting::m_emi_arb_f, 0},
      {"emi_arb_g", &EmiSetting::m_emi_arb_g, 0},
      {"emi_arb_h", &EmiSetting::m_emi_arb_h, 0},
      {"emi_arb_i", &EmiSetting::m_emi_arb_i, 0},
  };
  uint32_t changed = 0xA5000001;
  for (const EmiWord& w : words) {
    rows.push_back(
        Global<uint32_t>(w.key, &(g_DramEmiSetting.*w.word), changed++, w.fallback, 0x5A5A5A5A));
  }
  return rows;
}

class SettingsFile : public WindowFixture {
 protected:
  void Start() {
    WritePreset();
    CreateForms();
  }
  static std::string Path() { return win::SettingsFilePath(); }
  static void WriteSettings(const std::string& text) {
    std::ofstream(Path(), std::ios::binary) << text;
  }

  static void ClearReadbackList() {
    uint16_t count = 0;
    while (RB_GetCount(g_RbHandle, &count) == S_DONE && count > 0) RB_Delete(g_RbHandle, 0);
  }
  // Start-up's read again, on lists emptied as they are at start-up.
  static void Reload() {
    g_DownloadHistory.clear();
    g_MultiLoadHistory.clear();
    ClearReadbackList();
    MainForm->LoadSettings();
  }
  static std::vector<ReadbackEntry> ReadbackEntries() {
    uint16_t count = 0;
    RB_GetCount(g_RbHandle, &count);
    std::vector<ReadbackEntry> entries(count);
    if (count > 0) RB_GetInfoAll(g_RbHandle, entries.data(), count);
    return entries;
  }
  static DownloadSet FakeSet(const std::string& name, int images) {
    DownloadSet set;
    set.m_Scatter = ("/nowhere/" + name + "/NRV_SCATTER.txt").c_str();
    for (int i = 0; i < images; ++i) {
      set.m_BinFiles.push_back(
          {AnsiString::Format("/nowhere/%s/image%d.bin", name.c_str(), i), i % 2 == 0});
    }
    return set;
  }
};

TEST_F(SettingsFile, EveryOptionComesBackAfterASaveAndALoad) {
  Start();
  const std::vector<OptionRow> rows = OptionRows();
  for (const OptionRow& row : rows) row.set_changed();
  MainForm->SaveSettings();
  for (const OptionRow& row : rows) row.scramble();
  Reload();
  for (const OptionRow& row : rows) EXPECT_TRUE(row.is_changed()) << row.key;
  EXPECT_EQ(g_MultiMemory, 1);  // MultiLoadOption 2
  EXPECT_TRUE(MainForm->mi_BaudItems[3]->Checked());
  EXPECT_TRUE(MainForm->PL_Items[3]->Checked());  // 10 KBytes
}

TEST_F(SettingsFile, AMissingFileGivesEveryDefault) {
  Start();
  const std::vector<OptionRow> rows = OptionRows();
  for (const OptionRow& row : rows) row.scramble();
  std::filesystem::remove(Path());
  Reload();
  for (const OptionRow& row : rows) EXPECT_TRUE(row.is_default()) << row.key;
  EXPECT_EQ(g_MultiMemory, 0);
  EXPECT_EQ(g_UsbDownload, 0);
  EXPECT_TRUE(g_DownloadHistory.empty());
  EXPECT_TRUE(ReadbackEntries().empty());
  EXPECT_EQ(g_CheckTgtResourceLayout, 1);
  EXPECT_EQ(g_CheckEcoVersion, 1);
  EXPECT_EQ(g_AutoLoadResByScat, 1);
}

TEST_F(SettingsFile, KeysOnlyReadStartFromTheirDefaultAfterASave) {
  Start();
  WriteSettings(
      "[DOWNLOAD]\nchk_tgt_resource_layout=0\ncheck_bbchip_eco_ver=0\n"
      "auto_load_resource_by_scat=0\n");
  Reload();
  EXPECT_EQ(g_CheckTgtResourceLayout, 0);
  EXPECT_EQ(g_CheckEcoVersion, 0);
  EXPECT_EQ(g_AutoLoadResByScat, 0);
  MainForm->SaveSettings();
  Reload();
  EXPECT_EQ(g_CheckTgtResourceLayout, 1);
  EXPECT_EQ(g_CheckEcoVersion, 1);
  EXPECT_EQ(g_AutoLoadResByScat, 1);
}

TEST_F(SettingsFile, TheMixedCaseDownloadSectionIsTheSameSection) {
  Start();
  WriteSettings("[download]\nchk_fat_range_before_download=1\nDOWNLOAD_RETRY_TIMES=9\n");
  Reload();
  EXPECT_EQ(g_FatRangeCheck, 1);
  EXPECT_EQ(g_DownloadRetryTimes, 9);
}

TEST_F(SettingsFile, BadValuesGiveTheirDefaultsAndAreToldOnce) {
  Start();
  struct Bad {
    const char* section;
    const char* key;
    const char* text;
    std::function<bool()> at_default;
  } bad[] = {
      {"FORM", "com", "COM3", [] { return g_ComPort == 1; }},
      {"FORM", "OperationMethod", "7", [] { return g_OperationMethod == 0; }},
      {"FORM", "MultiLoadOption", "-1",
       [] { return g_MultiLoadOption == 0 && g_MultiMemory == 0; }},
      {"FORM", "FormatStartAddr", "0x1FFFFFFFF", [] { return g_FormatStartAddr == 0x00E00000; }},
      {"FORM", "FormatLength_UA", "0x10000000000000000",
       [] { return g_EmmcFormatLength_UA == 0x1000000000000000ULL; }},
      {"FORM", "flashitemindex", "two", [] { return g_FlashItemIndex == 2; }},
      {"EMI", "emi_gen_a", "zz", [] { return g_DramEmiSetting.m_emi_gen_a == 0x00008A0A; }},
      {"EMI", "emi_con_i_ext", "-5", [] { return g_DramEmiSetting.m_emi_con_i_ext == 0; }},
      {"EMI", "bank1_cfg", "0x123456789", [] { return g_EmiBank[1].m_config == 0x00004102; }},
      {"TRANS_OPTION", "baudrate_full_sync_count", "300",
       [] { return g_BaudrateFullSyncCount == 1; }},
      {"READBACK", "readback_count", "99999999", [] { return ReadbackEntries().empty(); }},
  };
  std::string text;
  for (const Bad& b : bad) {
    text += std::string("[") + b.section + "]\n" + b.key + "=" + b.text + "\n";
  }
  WriteSettings(text);
  g_ComPort = 5;
  g_OperationMethod = 1;
  g_FormatStartAddr = 0;
  g_EmmcFormatLength_UA = 0;
  g_DramEmiSetting.m_emi_gen_a = 0;
  g_DramEmiSetting.m_emi_con_i_ext = 9;
  g_BaudrateFullSyncCount = 0;
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, Path().c_str()));
  Reload();
  ASSERT_FALSE(script_.Asked().empty());
  const AnsiString told = script_.Asked().back().text;
  for (const Bad& b : bad) {
    EXPECT_TRUE(b.at_default()) << b.key;
    const std::string line = std::string("[") + b.section + "] " + b.key + " = \"" + b.text + "\"";
    EXPECT_GT(told.Pos(line.c_str()), 0) << line << "\n" << told.str();
  }
}

TEST_F(SettingsFile, BaudRatesWithoutAnItemGive19200) {
  Start();
  for (const char* rate : {"19200", "4800", "0"}) {
    WriteSettings(std::string("[FORM]\nbaudrate=") + rate + "\n");
    Reload();
    EXPECT_EQ(g_BaudrateIndex, 7) << rate;
  }
}

TEST_F(SettingsFile, TheReadbackListComesBackWithItsFlags) {
  Start();
  ClearReadbackList();
  ASSERT_EQ(RB_Append(g_RbHandle, "NVRAM.bin", 0x00100000, 0x20000), S_DONE);
  ASSERT_EQ(RB_Append(g_RbHandle, "BOOT.bin", 0xFFFF0000, 0x100), S_DONE);
  RB_SetEnableAttr(g_RbHandle, 0, 0);
  RB_SetReadbackFlag(g_RbHandle, 1, NAND_READ_PAGE_WITH_ECC);
  MainForm->SaveSettings();
  Reload();
  const std::vector<ReadbackEntry> entries = ReadbackEntries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_STREQ(entries[0].m_filename, "NVRAM.bin");
  EXPECT_EQ(entries[0].m_readback_addr, 0x00100000u);
  EXPECT_EQ(entries[0].m_readback_len, 0x20000u);
  EXPECT_EQ(entries[0].m_enable, 0u);
  EXPECT_STREQ(entries[1].m_filename, "BOOT.bin");
  EXPECT_EQ(entries[1].m_readback_addr, 0xFFFF0000u);
  EXPECT_EQ(entries[1].m_enable, 1u);
  EXPECT_EQ(entries[1].m_read_flag, NAND_READ_PAGE_WITH_ECC);
}

TEST_F(SettingsFile, ARefusedReadbackEntryDoesNotShiftTheOthersFlags) {
  Start();
  // Entry 0 has a name the list refuses (empty); entry 1's flags stay its own.
  WriteSettings(
      "[READBACK]\nreadback_count=2\nfile0=\nfile1=KEEP.bin\nfile1_enable=0\n"
      "file1_read_flag=2\nstartaddr1=0x10\nlength1=0x20\n");
  Reload();
  const std::vector<ReadbackEntry> entries = ReadbackEntries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_STREQ(entries[0].m_filename, "KEEP.bin");
  EXPECT_EQ(entries[0].m_enable, 0u);
  EXPECT_EQ(entries[0].m_read_flag, NAND_READ_SPARE_ONLY);
}

TEST_F(SettingsFile, MissingReadbackKeysGiveTheirDefaults) {
  Start();
  WriteSettings("[READBACK]\nreadback_count=2\n");
  Reload();
  const std::vector<ReadbackEntry> entries = ReadbackEntries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_STREQ(entries[1].m_filename, "ROM_1");
  EXPECT_EQ(entries[1].m_readback_addr, 0u);
  EXPECT_EQ(entries[1].m_readback_len, 0x100u);
  EXPECT_EQ(entries[1].m_enable, 1u);
}

TEST_F(SettingsFile, TheUsbModeComesBackThroughItsMenuItem) {
  Start();
  vcl::TMenuItem* const items[] = {MainForm->mi_USBDownloadReadback,
                                   MainForm->mi_USBDownloadReadbackDataCard,
                                   MainForm->mi_USBDownloadReadbackTwinlex};
  // As at start-up: no USB mode chosen yet (a reload of the same window
  // first turns the mode of the last round off through its item).
  auto no_usb_mode = [&] {
    for (vcl::TMenuItem* item : items) {
      if (item->Checked()) item->Click();
    }
    ASSERT_EQ(g_UsbDownload, 0);
  };
  for (int option : {1, 2, 3}) {
    SCOPED_TRACE(option);
    vcl::TMenuItem* mine = items[option - 1];
    no_usb_mode();
    WriteSettings("[FORM]\nUSBDownloadOption=" + std::to_string(option) + "\n");
    Reload();
    EXPECT_EQ(g_UsbDownload, 1);
    for (vcl::TMenuItem* item : items) {
      EXPECT_EQ(item->Checked(), item == mine) << item->Caption().str();
      EXPECT_EQ(item->Enabled(), item == mine) << item->Caption().str();
    }
    EXPECT_FALSE(MainForm->mi_Baudrate->Enabled());
    EXPECT_FALSE(MainForm->mi_COMPort->Enabled());
    EXPECT_EQ(MainForm->mi_DownloadWithoutBattery->Enabled(), option == 1);
    EXPECT_EQ(MainForm->sb_Main->Panels()->Items(2)->Text(), "Searching");

    MainForm->SaveSettings();
    vcl::TIniFile ini(Path().c_str());
    EXPECT_EQ(ini.ReadInteger("FORM", "USBDownloadOption", -1), option);
    no_usb_mode();
    Reload();
    EXPECT_TRUE(mine->Checked());
  }
  no_usb_mode();
  MainForm->SaveSettings();
  vcl::TIniFile ini(Path().c_str());
  EXPECT_EQ(ini.ReadInteger("FORM", "USBDownloadOption", -1), 0);
}

TEST_F(SettingsFile, APacketLengthTheMenuLacksGivesFourKBytes) {
  Start();
  for (const char* length : {"2048", "70000", "-1"}) {
    WriteSettings(std::string("[TRANS_OPTION]\npacket_length=") + length + "\n");
    Reload();
    EXPECT_EQ(g_PacketLength, 4096) << length;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(MainForm->PL_Items[i]->Checked(), i == 2) << length;
  }
}

TEST_F(SettingsFile, TheRetryCountShowsInItsMenuItem) {
  Start();
  WriteSettings("[FORM]\nkolm_start_cmd_retry_count=7\n");
  Reload();
  EXPECT_EQ(MainForm->m_KolmStartCmdRetryCount->Caption(),
            "BootROM Start Command Retry Count (7) ...");
}

TEST_F(SettingsFile, CertificateFilesAreLoadedOrToldAndLeftEmpty) {
  Start();
  mkload::LoadSpec spec;
  spec.folder = work_ + "/certs";
  spec.certificates = true;
  spec.images = mkload::PlainImages(1, 1024);
  std::string error;
  ASSERT_TRUE(mkload::WriteLoad(spec, &error)) << error;
  const std::string auth = spec.folder + "/AUTH.bin";
  const std::string damaged = work_ + "/damaged.cert";
  std::ofstream(damaged) << std::string(100, 'x');

  WriteSettings("[FORM]\nAUTH_File=" + auth + "\nSCERT_File=" + damaged + "\n");
  script_.Expect(vcl::ScriptedAnswer::Message(
      vcl::IDOK, ("Load Certification File \"" + damaged + "\" fail!").c_str()));
  Reload();
  EXPECT_EQ(g_AuthLoaded, 1);
  EXPECT_EQ(g_AuthFilePath, auth.c_str());
  EXPECT_EQ(g_ScertLoaded, 0);
  EXPECT_TRUE(g_ScertFilePath.IsEmpty());
  EXPECT_EQ(MainForm->m_ShownScertPath, damaged.c_str());  // the file's text stays shown

  MainForm->SaveSettings();  // the shown paths are kept
  {
    vcl::TIniFile ini(Path().c_str());
    EXPECT_EQ(ini.ReadString("FORM", "AUTH_File", ""), auth.c_str());
    EXPECT_EQ(ini.ReadString("FORM", "SCERT_File", ""), damaged.c_str());
  }

  AUTH_Unload(g_AuthHandle);
  WriteSettings("[FORM]\nAUTH_File=" + damaged + "\n");
  script_.Expect(vcl::ScriptedAnswer::Message(
      vcl::IDOK, ("Failed to load Authentication File \"" + damaged + "\"!").c_str()));
  Reload();
  EXPECT_EQ(g_AuthLoaded, 0);
  EXPECT_TRUE(g_AuthFilePath.IsEmpty());
  EXPECT_EQ(MainForm->ed_AUTH_File->Text(), damaged.c_str());
}

TEST_F(SettingsFile, TheSaveKeepsForeignSectionsAndTheRomVersion) {
  Start();
  WriteSettings(
      "[ROM]\nversion=V2.1.7\n[Velka]\nskin=dark\n[FORM]\ncom=4\n"
      "[MULTILOAD_HISTORY_5]\nscatter_file=/old/NRV_SCATTER.txt\n");
  Reload();
  MainForm->SaveSettings();
  vcl::TIniFile ini(Path().c_str());
  EXPECT_EQ(ini.ReadString("ROM", "version", ""), "V2.1.7");
  EXPECT_EQ(ini.ReadString("Velka", "skin", ""), "dark");
  EXPECT_EQ(ini.ReadInteger("FORM", "com", 0), 4);
  EXPECT_FALSE(ini.SectionExists("MULTILOAD_HISTORY_5"));
  EXPECT_FALSE(std::filesystem::exists(Path() + ".saving"));
}

TEST_F(SettingsFile, AFailedSaveLeavesTheOldFileWhole) {
  Start();
  WriteSettings("[ROM]\nversion=V1\n[FORM]\ncom=4\n");
  const std::string before = SettingsText();
  g_ComPort = 9;
  int writes = 0;
  win::SetAtomicWriteFaultHook([&writes](win::AtomicWriteStage stage) {
    if (stage == win::AtomicWriteStage::kWrite && ++writes == 5) return EIO;
    return 0;
  });
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "The settings could not be saved"));
  MainForm->SaveSettings();
  win::SetAtomicWriteFaultHook(nullptr);
  EXPECT_EQ(writes, 5);
  EXPECT_EQ(SettingsText(), before);
  EXPECT_FALSE(std::filesystem::exists(Path() + ".saving"));
}

TEST_F(SettingsFile, AFileThatCannotBeCreatedAsksWhetherToExit) {
  Start();
  struct Case {
    int answer;
    bool written;
  } cases[] = {{vcl::IDOK, false}, {vcl::IDCANCEL, true}};
  for (const Case& c : cases) {
    WriteSettings("[FORM]\ncom=4\n");
    std::filesystem::create_directory(Path() + ".saving");  // the working copy cannot be made
    g_ComPort = 9;
    script_.Expect(vcl::ScriptedAnswer::Message(
        c.answer,
        "Tool can't create Kestrin.ini file to store your configuration. Do you really want to "
        "exit?"));
    MainForm->SaveSettings();
    EXPECT_EQ(script_.Asked().back().caption, "Warning");
    vcl::TIniFile ini(Path().c_str());
    EXPECT_EQ(ini.ReadInteger("FORM", "com", 0), c.written ? 9 : 4) << c.answer;
    std::filesystem::remove(Path() + ".saving");
  }
}

TEST_F(SettingsFile, TheDownloadHistoryKeepsTenEntriesInOrder) {
  Start();
  ASSERT_EQ(g_DownloadHistory.size(), 1u);  // the front end's preset
  for (int n = 1; n < 12; ++n)
    g_DownloadHistory.push_back(FakeSet("load" + std::to_string(n), n % 4));
  const std::list<DownloadSet> saved = g_DownloadHistory;
  MainForm->SaveSettings();
  {
    vcl::TIniFile ini(Path().c_str());
    EXPECT_TRUE(ini.SectionExists("DL_HISTORY_9"));
    EXPECT_FALSE(ini.SectionExists("DL_HISTORY_10"));
  }
  Reload();
  ASSERT_EQ(g_DownloadHistory.size(), 10u);
  auto expected = saved.begin();
  for (const DownloadSet& set : g_DownloadHistory) {
    EXPECT_EQ(set.m_Scatter, expected->m_Scatter);
    ASSERT_EQ(set.m_BinFiles.size(), expected->m_BinFiles.size()) << set.m_Scatter.str();
    for (size_t i = 0; i < set.m_BinFiles.size(); ++i) {
      EXPECT_EQ(set.m_BinFiles[i].m_Filepath, expected->m_BinFiles[i].m_Filepath);
      EXPECT_EQ(set.m_BinFiles[i].m_Enable, expected->m_BinFiles[i].m_Enable);
    }
    ++expected;
  }
}

TEST_F(SettingsFile, AHistorySectionOfZeroIsSkippedAndAnEmptyOneEndsTheList) {
  Start();
  const std::string preset = g_DownloadHistory.front().m_Scatter.str();
  WriteSettings("[DL_HISTORY_0]\nscatter_file=" + preset +
                "\nfile_count=0\n"
                "[DL_HISTORY_1]\nscatter_file=/a/NRV_SCATTER.txt\nfile_count=0\n"
                "[DL_HISTORY_2]\nscatter_file=/b/NRV_SCATTER.txt\nfile_count=0\n"
                "[DL_HISTORY_3]\nscatter_file=0\n"
                "[DL_HISTORY_4]\nscatter_file=/c/NRV_SCATTER.txt\nfile_count=0\n"
                "[DL_HISTORY_5]\nscatter_file=\n"
                "[DL_HISTORY_6]\nscatter_file=/d/NRV_SCATTER.txt\n");
  Reload();
  std::vector<std::string> scatters;
  for (const DownloadSet& set : g_DownloadHistory) scatters.push_back(set.m_Scatter.str());
  EXPECT_EQ(scatters, (std::vector<std::string>{preset, "/a/NRV_SCATTER.txt", "/b/NRV_SCATTER.txt",
                                                "/c/NRV_SCATTER.txt"}));
}

TEST_F(SettingsFile, TheMultiLoadHistoryReadsMultiLoadCountSectionsAndWritesOnePerLoad) {
  Start();
  std::string text = "[FORM]\nMultiLoadOption=1\nMultiLoadCount=2\n";
  for (int n = 0; n < 3; ++n) {
    const std::string scatter =
        MakeLoad("multi" + std::to_string(n), "KESTRIN_M" + std::to_string(n));
    text += "[MULTILOAD_HISTORY_" + std::to_string(n) + "]\nscatter_file=" + scatter +
            "\nfile_count=0\n";
  }
  WriteSettings(text);
  Reload();
  EXPECT_EQ(g_MultiLoadHistory.size(), 2u);
  EXPECT_EQ(g_LoadNodes.size(), 2u);
  MainForm->SaveSettings();
  vcl::TIniFile ini(Path().c_str());
  EXPECT_EQ(ini.ReadInteger("FORM", "MultiLoadCount", 0), 2);
  EXPECT_TRUE(ini.SectionExists("MULTILOAD_HISTORY_1"));
  EXPECT_FALSE(ini.SectionExists("MULTILOAD_HISTORY_2"));
}

TEST_F(SettingsFile, MultiMemoryWithoutHistoryRestoresNoLoad) {
  Start();
  WriteSettings("[FORM]\nMultiLoadOption=2\n");
  Reload();
  EXPECT_EQ(g_MultiMemory, 1);
  EXPECT_TRUE(g_LoadNodes.empty());
}

TEST_F(SettingsFile, AFileThatIsNotTextGivesTheDefaultsAndIsNeverOverwritten) {
  Start();
  const std::string damaged = std::string("[FORM]\ncom=4\n") + '\0' + "garbage";
  WriteSettings(damaged);
  g_ComPort = 9;
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "is not a text file"));
  Reload();
  EXPECT_EQ(g_ComPort, 1);
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "The settings could not be saved"));
  MainForm->SaveSettings();
  EXPECT_EQ(SettingsText(), damaged);
  EXPECT_FALSE(std::filesystem::exists(Path() + ".saving"));
  std::filesystem::remove(Path());
}

}  // namespace
