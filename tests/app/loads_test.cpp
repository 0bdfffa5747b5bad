#include "app/loads.h"

#include <filesystem>

#include "load_fixture.h"

namespace {

using DaLoad = LoadFixture;

TEST_F(DaLoad, ASignedDaLoadsSilently) {
  const std::string folder = MakeLoad("load");
  EXPECT_TRUE(LoadDownloadAgent((folder + "/NRV_AllInOne_DA.bin").c_str()));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DaLoad, EachFailureTellsItsCause) {
  const std::string raw = dir_ / "raw.bin";
  WriteTextFile(raw, std::string(300, 'x'));
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {raw, " \"" + raw + "\" is not a valid DA format!"},
      {dir_ / "missing.bin", "Failed to load DA \"" + (dir_ / "missing.bin") + "\"!"},
  };
  for (const Case& c : cases) {
    ExpectMessage(c.message);
    EXPECT_FALSE(LoadDownloadAgent(c.path.c_str())) << c.path;
    EXPECT_EQ(Messages().back(), c.message);
  }
}

// The debug-DA mode loads the checked form too: a file that is no DA of
// ours is refused, and a DA of ours loads.
TEST_F(DaLoad, DebugDaModeRefusesAFileWithoutOurHeader) {
  const std::string raw = dir_ / "debug_da.bin";
  WriteTextFile(raw, std::string(300, 'x'));
  g_DebugDaMode = 1;
  const std::string message = " \"" + raw + "\" is not a valid DA format!";
  ExpectMessage(message);
  EXPECT_FALSE(LoadDownloadAgent(raw.c_str()));
  EXPECT_EQ(Messages().back(), message);
  const std::string folder = MakeLoad("load");
  EXPECT_TRUE(LoadDownloadAgent((folder + "/NRV_AllInOne_DA.bin").c_str()));
  g_DebugDaMode = 0;
}

using ScatterLoad = LoadFixture;

TEST_F(ScatterLoad, BindsTheImagesOfAScatterFile) {
  const std::string folder = MakeLoad("load");
  MultiLoadNode& node = g_DefaultLoadNode;
  ASSERT_TRUE(LoadScatterOrConfigFile(Scatter(folder).c_str(), true, node));
  EXPECT_EQ(node.m_RomSettingVersion, ROM_SETTING_SCATTER_FILE);
  uint16_t count = 0;
  ASSERT_EQ(DL_GetCount(node.m_DlHandle, &count), 0);
  ASSERT_EQ(count, 3);
  RomInfo info{};
  ASSERT_EQ(DL_Rom_GetInfo(node.m_DlHandle, 1, &info), 0);
  EXPECT_STREQ(info.m_name, "ROM");
  EXPECT_EQ(info.m_loaded, 1u);
}

TEST_F(ScatterLoad, AConfigFileLoadsItsImagesByFile) {
  const std::string folder = MakeLoad("cfg", "KESTRIN_SAMPLE", true);
  MultiLoadNode& node = g_DefaultLoadNode;
  ASSERT_TRUE(LoadScatterOrConfigFile((folder + "/NRV_LOAD.cfg").c_str(), true, node));
  EXPECT_EQ(node.m_RomSettingVersion, ROM_SETTING_CONFIG_FILE);
  SecureInfo secure{};
  ASSERT_EQ(DL_GetSecureInfo(node.m_DlHandle, &secure), 0);
  EXPECT_EQ(secure.m_rom_setting_version, SECURE_INFO_CONFIG_LOAD);
}

TEST_F(ScatterLoad, GeometryFaultsAndBadSyntaxGetTheirMessages) {
  const std::string head = "NORVANE-SCATTER 1\nproject = P\n";
  struct Case {
    const char* name;
    std::string body;
    std::string message;  // after the file's path part
  };
  const Case cases[] = {
      {"unaligned", "[A]\nregion = 0x00000002\n",
       "The start address of one load region is not word-aligned."},
      {"offset", "[A]\nregion = 0x00000000\n[B]\nregion = +0x00000006\n",
       "The address offset of one load region is not word-aligned."},
      {"descending", "[A]\nregion = 0x00010000\n[B]\nregion = 0x00000000\n",
       "The region start addresses is not in ascending order."},
  };
  for (const Case& c : cases) {
    const std::string path = dir_ / (std::string(c.name) + ".txt");
    WriteTextFile(path, head + c.body);
    const std::string expected =
        "Failed to load this scatter file \"" + path + "\".\n\n" + c.message;
    ExpectMessage(expected);
    EXPECT_FALSE(LoadScatterOrConfigFile(path.c_str(), true, g_DefaultLoadNode)) << c.name;
    EXPECT_EQ(Messages().back(), expected) << c.name;
  }
}

// A geometry fault without a text of its own still names its reason.
TEST_F(ScatterLoad, OverlappingRegionsSayWhy) {
  const std::string path = dir_ / "overlap.txt";
  WriteTextFile(path,
                "NORVANE-SCATTER 1\nproject = P\n[A]\nregion = 0x0\nmax_length = 0x20000\n"
                "[B]\nregion = 0x10000\n");
  const std::string expected =
      "Failed to create ROM entries\n\n[OMBRA] the addresses of some Load Regions in this "
      "scatter file\n                     are overlapped! Please ask for help.";
  ExpectMessage(expected);
  EXPECT_FALSE(LoadScatterOrConfigFile(path.c_str(), true, g_DefaultLoadNode));
  EXPECT_EQ(Messages().back(), expected);
}

TEST_F(ScatterLoad, AnUnreadableFileSaysInvalidAndNamesTheLine) {
  const std::string path = dir_ / "bad.txt";
  WriteTextFile(path, "NORVANE-SCATTER 1\nthis is not a key\n");
  ExpectMessage("Invalid scatter/config file");
  EXPECT_FALSE(LoadScatterOrConfigFile(path.c_str(), true, g_DefaultLoadNode));
  EXPECT_NE(Messages().back().find("bad.txt"), std::string::npos) << Messages().back();
  ExpectMessage("Invalid scatter/config file");
  EXPECT_FALSE(LoadScatterOrConfigFile((dir_ / "none.txt").c_str(), true, g_DefaultLoadNode));
}

using SideFiles = LoadFixture;

TEST_F(SideFiles, ReadsSecureRoCustomerParametersAndGps) {
  const std::string folder = MakeLoad("load");
  WriteTextFile(folder + "/SECURE_RO", std::string(7, 'S'));  // odd size loads too
  WriteTextFile(folder + "/CUST_PARA", std::string(16, 'C'));
  std::filesystem::create_directory(folder + "/GPS");
  WriteTextFile(folder + "/GPS/M-core", std::string(101, 'G'));
  WriteTextFile(folder + "/GPS/other.bin", "x");
  WriteTextFile(folder + "/GPS/gps.ini", "[GPIO]\ngpio_gps_power_pin=5\ngpio_gps_reset_pin=0x07\n");

  MultiLoadNode& node = g_DefaultLoadNode;
  ReadSideFiles(node, Scatter(folder).c_str());
  const ParamDownloadConfig_T& p = node.m_ParamConfig;
  EXPECT_EQ(p.m_sec_ro_enable, 1u);
  EXPECT_EQ(p.m_sec_ro_len, 8u);
  EXPECT_EQ(p.m_sec_ro_path, (folder + "/SECURE_RO").c_str());
  EXPECT_EQ(p.m_sec_ro_buf[6], 'S');
  EXPECT_EQ(p.m_sec_ro_buf[7], 0);
  EXPECT_EQ(p.m_cust_para_enable, 1u);
  EXPECT_EQ(p.m_cust_para_len, 16u);
  EXPECT_EQ(p.m_gps_folder_found, 1u);
  EXPECT_EQ(p.m_gps_enable, 1u);
  EXPECT_EQ(p.m_gps_firmware_path, (folder + "/GPS/M-core").c_str());
  EXPECT_EQ(p.m_gps_firmware_len, 102u);
  EXPECT_EQ(p.m_gpio_gps_power_pin, 5u);
  EXPECT_EQ(p.m_gpio_gps_reset_pin, 7u);
  EXPECT_EQ(p.m_gpio_gps_standby_pin, 0xFFFFu);
  EXPECT_EQ(p.m_gpio_gps_32k_pin, 0xFFFFu);
}

TEST_F(SideFiles, GpsFirmwareFallsBackToTheFirstBinAndNeedsGpsIni) {
  const std::string folder = MakeLoad("load");
  std::filesystem::create_directory(folder + "/GPS");
  WriteTextFile(folder + "/GPS/b.bin", "bb");
  WriteTextFile(folder + "/GPS/a.bin", "aa");
  MultiLoadNode& node = g_DefaultLoadNode;
  ReadSideFiles(node, Scatter(folder).c_str());
  EXPECT_EQ(node.m_ParamConfig.m_gps_folder_found, 1u);
  EXPECT_EQ(node.m_ParamConfig.m_gps_enable, 0u) << "no gps.ini";

  WriteTextFile(folder + "/GPS/gps.ini", "[GPIO]\n");
  ReadSideFiles(node, Scatter(folder).c_str());
  EXPECT_EQ(node.m_ParamConfig.m_gps_enable, 1u);
  EXPECT_EQ(node.m_ParamConfig.m_gps_firmware_path, (folder + "/GPS/a.bin").c_str());
}

TEST_F(SideFiles, AFolderWithoutThemClearsWhatAnEarlierLoadLeft) {
  const std::string with = MakeLoad("with");
  WriteTextFile(with + "/SECURE_RO", "1234");
  std::filesystem::create_directory(with + "/GPS");
  WriteTextFile(with + "/GPS/M-core", "12");
  WriteTextFile(with + "/GPS/gps.ini", "[GPIO]\n");
  const std::string without = MakeLoad("without");
  WriteTextFile(without + "/CUST_PARA", "");  // empty: not used

  MultiLoadNode& node = g_DefaultLoadNode;
  ReadSideFiles(node, Scatter(with).c_str());
  ReadSideFiles(node, Scatter(without).c_str());
  const ParamDownloadConfig_T& p = node.m_ParamConfig;
  EXPECT_EQ(p.m_sec_ro_enable, 0u);
  EXPECT_EQ(p.m_sec_ro_len, 0u);
  EXPECT_TRUE(p.m_sec_ro_path.IsEmpty());
  EXPECT_EQ(p.m_cust_para_enable, 0u);
  EXPECT_EQ(p.m_gps_folder_found, 0u);
  EXPECT_EQ(p.m_gps_enable, 0u);
}

using HistoryReload = LoadFixture;

DownloadSet SetOfFolder(const std::string& folder, int images) {
  DownloadSet set;
  set.m_Scatter = (folder + "/NRV_SCATTER.txt").c_str();
  const char* names[] = {"BOOTLOADER.bin", "ROM.bin", "IMAGE_2.bin", "IMAGE_3.bin"};
  for (int i = 0; i < images; ++i)
    set.m_BinFiles.push_back({(folder + "/" + names[i]).c_str(), true});
  return set;
}

TEST_F(HistoryReload, LoadsImagesWithTheirEnableFlags) {
  const std::string folder = MakeLoad("load");
  DownloadSet set = SetOfFolder(folder, 3);
  set.m_BinFiles[2].m_Enable = false;
  LoadFolders folders;
  ASSERT_TRUE(LoadDownloadSetIntoNode(set, g_DefaultLoadNode, &folders));
  EXPECT_EQ(g_DefaultLoadNode.m_ScatterPath, set.m_Scatter);
  EXPECT_EQ(folders.last_scatter_folder, folder.c_str());
  EXPECT_EQ(folders.scatter_folder, folder.c_str());
  const DownloadSet back = DownloadSetOfNode(g_DefaultLoadNode);
  EXPECT_TRUE(back == set);
  ASSERT_EQ(back.m_BinFiles.size(), 3u);
  EXPECT_TRUE(back.m_BinFiles[0].m_Enable);
  EXPECT_FALSE(back.m_BinFiles[2].m_Enable);
}

TEST_F(HistoryReload, NodlCountsAsPresentAndAnEmptyPathIsDisabledWithItsMessage) {
  const std::string folder = MakeLoad("load");
  DownloadSet set = SetOfFolder(folder, 3);
  set.m_BinFiles[1].m_Filepath = "__NODL";
  set.m_BinFiles[2].m_Filepath = "";
  ExpectMessage("Failed to load File[1]!\n\n__NODL");
  ExpectMessage("The path of File[2] is NOT set!\n");
  ASSERT_TRUE(LoadDownloadSetIntoNode(set, g_DefaultLoadNode, nullptr));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Failed to load File[1]!\n\n__NODL",
                                                  "The path of File[2] is NOT set!\n"}));
  RomInfo info{};
  ASSERT_EQ(DL_Rom_GetInfo(g_DefaultLoadNode.m_DlHandle, 2, &info), 0);
  EXPECT_EQ(info.m_enable, 0u);
}

TEST_F(HistoryReload, MissingFilesStopBeforeAnythingIsLoaded) {
  const std::string folder = MakeLoad("load");
  DownloadSet missing_scatter = SetOfFolder(folder, 3);
  missing_scatter.m_Scatter = (dir_ / "gone.txt").c_str();
  ExpectMessage("Scatter: No such file or directory\n" + (dir_ / "gone.txt"));
  EXPECT_FALSE(LoadDownloadSetIntoNode(missing_scatter, g_DefaultLoadNode, nullptr));
  EXPECT_EQ(Messages().back(), "Scatter: No such file or directory\n" + (dir_ / "gone.txt"));

  DownloadSet missing_image = SetOfFolder(folder, 3);
  missing_image.m_BinFiles[1].m_Filepath = (dir_ / "gone.bin").c_str();
  ExpectMessage("File[1] No such file or directory\n" + (dir_ / "gone.bin"));
  EXPECT_FALSE(LoadDownloadSetIntoNode(missing_image, g_DefaultLoadNode, nullptr));
  EXPECT_EQ(g_DefaultLoadNode.m_ScatterPath, "0");

  missing_image.m_BinFiles[1].m_Enable = false;  // a disabled image may be missing
  const size_t shown = Messages().size();
  EXPECT_TRUE(LoadDownloadSetIntoNode(missing_image, g_DefaultLoadNode, nullptr));
  EXPECT_EQ(Messages().size(), shown);
}

TEST_F(HistoryReload, UsbModeDisablesTheBootLoaderOfALoadWithoutUsbSupport) {
  const std::string folder = MakeLoad("load");
  // The same load without the USB-download flags.
  std::ifstream in(Scatter(folder));
  std::string text((std::istreambuf_iterator<char>(in)), {});
  for (const char* flag : {"usb_flag1 = 1", "usb_flag2 = 1"}) {
    text.replace(text.find(flag), std::string(flag).size(), std::string(flag, 11) + "0");
  }
  WriteTextFile(Scatter(folder), text);
  g_UsbDownload = 1;
  ASSERT_TRUE(LoadDownloadSetIntoNode(SetOfFolder(folder, 3), g_DefaultLoadNode, nullptr));
  g_UsbDownload = 0;
  const DownloadSet back = DownloadSetOfNode(g_DefaultLoadNode);
  EXPECT_FALSE(back.m_BinFiles[0].m_Enable);
  EXPECT_TRUE(back.m_BinFiles[1].m_Enable);
}

}  // namespace

namespace {

using ParamListVisibility = LoadFixture;

TEST_F(ParamListVisibility, FollowsTheLoadsNeedsAndItsGpsFolder) {
  WriteTextFile(dir_ / "a.bin", "aaaa");
  struct Case {
    const char* name;
    std::string head;
    bool gps_folder;
    bool after_scatter_load;
    bool wanted;
  };
  const Case cases[] = {
      {"plain scatter", "NORVANE-SCATTER 1\n", false, true, false},
      {"parameter files", "NORVANE-SCATTER 1\nparam_files = 1\n", false, false, true},
      {"gps folder", "NORVANE-SCATTER 1\n", true, false, true},
      {"config on NOR, after a scatter load", "NORVANE-CONFIG 1\n", false, true, true},
      {"config on NOR, from the history", "NORVANE-CONFIG 1\n", false, false, false},
      {"config on NAND", "NORVANE-CONFIG 1\nstorage = NAND\n", false, true, false},
  };
  for (const Case& c : cases) {
    const std::string path = dir_ / "load.txt";
    WriteTextFile(path, c.head + "project = P\n[A]\nregion = 0x00000000\nfile = a.bin\n");
    MultiLoadNode& node = g_DefaultLoadNode;
    ASSERT_TRUE(LoadScatterOrConfigFile(path.c_str(), true, node)) << c.name;
    node.m_ParamConfig.m_gps_folder_found = c.gps_folder ? 1 : 0;
    bool known = false;
    EXPECT_EQ(ParamListWanted(node, c.after_scatter_load, &known), c.wanted) << c.name;
    EXPECT_TRUE(known) << c.name;
  }
}

}  // namespace
