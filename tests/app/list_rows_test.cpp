#include "app/list_rows.h"

#include "app/loads.h"
#include "load_fixture.h"

namespace {

class ListRows : public LoadFixture {
 protected:
  // Writes a scatter file of `regions` (name, region text, file) with the
  // load keys `keys`, and loads it into the default node.
  void LoadScatterText(
      const std::string& keys,
      const std::vector<std::tuple<std::string, std::string, std::string>>& regions,
      const std::string& kind_of_first = "BOOTLOADER") {
    std::string text = "NORVANE-SCATTER 1\nproject = P\n" + keys;
    bool first = true;
    for (const auto& [name, region, file] : regions) {
      text += "[" + name + "]\nregion = " + region + "\n";
      if (!file.empty()) text += "file = " + file + "\n";
      if (first) text += "kind = " + kind_of_first + "\n";
      first = false;
    }
    const std::string path = dir_ / "scatter.txt";
    WriteTextFile(path, text);
    ASSERT_TRUE(LoadScatterOrConfigFile(path.c_str(), true, g_DefaultLoadNode));
  }
};

TEST_F(ListRows, ShowEachImageWithItsAddressesAndFile) {
  WriteTextFile(dir_ / "a.bin", std::string(16, 'a'));
  WriteTextFile(dir_ / "b.bin", std::string(8, 'b'));
  LoadScatterText("", {{"BOOT", "0x00000000", "a.bin"}, {"ROM", "+0x00010000", "b.bin"}});
  const RomListContent list = BuildRomListRows(g_DefaultLoadNode.m_DlHandle, false, false, false);
  ASSERT_TRUE(list.has_entries);
  ASSERT_EQ(list.rows.size(), 2u);
  EXPECT_EQ(list.rows[0].caption, "BOOT");
  EXPECT_EQ(list.rows[0].region_addr, "0x00000000");
  EXPECT_EQ(list.rows[0].end_addr, "0x0000000F");
  EXPECT_EQ(list.rows[1].region_addr, "+0x00010000");
  EXPECT_EQ(list.rows[1].begin_addr, "0x00010000");
  EXPECT_EQ(list.rows[1].location, (dir_ / "b.bin").c_str());
  EXPECT_TRUE(list.failed_lines.IsEmpty());
  EXPECT_EQ(RomListChecks(g_DefaultLoadNode.m_DlHandle, 2), (std::vector<bool>{true, true}));
}

TEST_F(ListRows, ImagesInErrorGetErrorRowsAndOneLineEach) {
  WriteTextFile(dir_ / "a.bin", "aaaa");
  LoadScatterText("", {{"BOOT", "0x00000000", "a.bin"},
                       {"ROM", "0x00010000", "gone1.bin"},
                       {"VIVA", "0x00020000", "gone2.bin"}});
  const RomListContent list = BuildRomListRows(g_DefaultLoadNode.m_DlHandle, false, false, false);
  ASSERT_EQ(list.rows.size(), 3u);
  EXPECT_EQ(list.rows[1].caption, "Error:ROM");
  EXPECT_EQ(list.rows[1].region_addr, "0xFFFFFFFF");
  EXPECT_EQ(list.rows[1].begin_addr, "0xFFFFFFFF");
  EXPECT_EQ(list.rows[1].end_addr, "0xFFFFFFFF");
  EXPECT_FALSE(list.rows[1].location.IsEmpty());
  EXPECT_TRUE(IsRomErrorKind(list.rows[2].kind));
  EXPECT_EQ(list.failed_lines.Pos("Item[2] ROM: "), 1);
  EXPECT_GT(list.failed_lines.Pos(".\r\nItem[3] VIVA: "), 0);
  EXPECT_EQ(list.failed_lines.SubString(list.failed_lines.Length() - 2, 3), ".\r\n");
}

TEST_F(ListRows, ALoadOfMoreThan35ImagesShowsTheFirst35) {
  std::vector<std::tuple<std::string, std::string, std::string>> regions;
  for (int i = 0; i < 36; ++i) {
    const std::string file = "i" + std::to_string(i) + ".bin";
    WriteTextFile(dir_ / file, "dddd");
    regions.emplace_back("R" + std::to_string(i), AnsiString::Format("0x%08X", i * 0x10000).str(),
                         file);
  }
  LoadScatterText("", regions);
  const RomListContent list = BuildRomListRows(g_DefaultLoadNode.m_DlHandle, false, false, false);
  ASSERT_EQ(list.rows.size(), 35u);
  EXPECT_EQ(list.rows.back().caption, "R34");
}

TEST_F(ListRows, UsbModeUnchecksABootLoaderTheLoadCannotSendOverUsb) {
  WriteTextFile(dir_ / "a.bin", "aaaa");
  WriteTextFile(dir_ / "b.bin", "bbbb");
  LoadScatterText("", {{"BOOT", "0x00000000", "a.bin"}, {"ROM", "0x00010000", "b.bin"}});
  const DL_HANDLE handle = g_DefaultLoadNode.m_DlHandle;
  BuildRomListRows(handle, false, false, false);
  EXPECT_EQ(RomListChecks(handle, 2), (std::vector<bool>{true, true})) << "not in USB mode";
  BuildRomListRows(handle, true, true, false);
  EXPECT_EQ(RomListChecks(handle, 2), (std::vector<bool>{true, true})) << "the chip flag is set";
  BuildRomListRows(handle, true, false, false);
  EXPECT_EQ(RomListChecks(handle, 2), (std::vector<bool>{false, true}));
}

TEST_F(ListRows, AnNvramRegionIsNoticed) {
  WriteTextFile(dir_ / "a.bin", "aaaa");
  LoadScatterText("", {{"BOOT", "0x00000000", "a.bin"}, {"NVRAM", "0x00010000", ""}});
  EXPECT_TRUE(BuildRomListRows(g_DefaultLoadNode.m_DlHandle, false, false, false).nvram_present);
}

TEST(SecuritySummary, NamesWhatIsAllowedPerArea) {
  struct Case {
    uint32_t bits;
    const char* text;
  };
  const Case cases[] = {
      {0x000, "CODE(W/R/F), SEC_RO(W/R), FAT(W/R/F)"},
      {0x3FF,
       "SecuritySetting(Lockdown), CODE(Forbidden), SEC_RO(Forbidden), FAT(Forbidden), "
       "RestrictedArea(Forbidden)"},
      {0x002 | 0x020 | 0x100, "CODE(R/F), SEC_RO(W), FAT(W/R)"},
  };
  for (const Case& c : cases) EXPECT_EQ(SecuritySettingSummary(c.bits), c.text) << c.bits;
}

TEST_F(ListRows, ParameterRowsFollowWhatTheLoadTakes) {
  WriteTextFile(dir_ / "a.bin", "aaaa");
  WriteTextFile(dir_ / "SECURE_RO", "ssss");
  WriteTextFile(dir_ / "CUST_PARA", "cc");
  LoadScatterText("param_files = 1\ncust_para = 1\n", {{"BOOT", "0x00000000", "a.bin"}});
  MultiLoadNode& node = g_DefaultLoadNode;
  ReadSideFiles(node, (dir_ / "scatter.txt").c_str());
  node.m_ParamConfig.m_sec_setting_enable = 1;
  node.m_ParamConfig.m_gps_enable = 1;  // no GPS folder: cleared
  std::vector<ParamListRow> rows = BuildParamListRows(node);
  std::vector<std::string> names;
  for (const ParamListRow& row : rows) names.push_back(row.name.str());
  EXPECT_EQ(names, (std::vector<std::string>{"OTP", "Security Setting", "Secure RO Data",
                                             "Custom Parameters"}));
  EXPECT_EQ(rows[0].information,
            "addr(0x00000000), len(0), " + AnsiString(Kolm_OtpOperationToString(1)) + ", ");
  EXPECT_TRUE(rows[1].checked);
  EXPECT_EQ(rows[2].information, ("len(4): " + (dir_ / "SECURE_RO")).c_str());
  EXPECT_EQ(node.m_ParamConfig.m_gps_enable, 0u);

  // A load that needs no parameter files takes none of them.
  LoadScatterText("", {{"BOOT", "0x00000000", "a.bin"}});
  rows = BuildParamListRows(node);
  EXPECT_EQ(rows.size(), 1u);
  EXPECT_EQ(node.m_ParamConfig.m_sec_setting_enable, 0u);
  EXPECT_EQ(node.m_ParamConfig.m_sec_ro_enable, 0u);
  EXPECT_EQ(node.m_ParamConfig.m_cust_para_enable, 0u);
}

TEST_F(ListRows, ReadbackRowsShowTheReadMethodOnNandOnly) {
  ASSERT_EQ(RB_Append(g_RbHandle, "ROM_0", 0x100, 0x200), 0);
  ASSERT_EQ(RB_Append(g_RbHandle, "ROM_1", 0x1000, 0x20), 0);
  ASSERT_EQ(RB_SetReadbackFlag(g_RbHandle, 1, NAND_READ_PAGE_SPARE_WITH_ECC), 0);
  ASSERT_EQ(RB_SetEnableAttr(g_RbHandle, 0, 0), 0);
  for (int method : {0, 2}) {
    const auto rows = BuildReadbackRows(g_RbHandle, method);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].method, "N/A");
  }
  const auto rows = BuildReadbackRows(g_RbHandle, 1);
  EXPECT_FALSE(rows[0].checked);
  EXPECT_TRUE(rows[1].checked);
  EXPECT_EQ(rows[1].method, "PageSpareWithECC");
  EXPECT_EQ(rows[1].address, "0x00001000");
  EXPECT_EQ(rows[1].length, "0x00000020");
  EXPECT_EQ(rows[1].file, "ROM_1");
  EXPECT_STREQ(NandReadMethodName(0), "PageSpare");
}

}  // namespace

namespace {

std::string HeaderImage(const std::string& name, const std::string& sub, uint32_t begin,
                        uint32_t length) {
  std::string bytes = "NVIMGHDR";
  auto word = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>(v >> (8 * i));
  };
  word(1);
  word(1);
  std::string header(128, '\0');
  header.replace(0, name.size(), name);
  header.replace(36, sub.size(), sub);
  bytes += header;
  uint32_t* words = reinterpret_cast<uint32_t*>(bytes.data() + 16 + 108);
  words[0] = 7;
  words[1] = 9;
  words[2] = begin;
  words[3] = length;
  words[4] = 0xCAFE;
  return bytes + std::string(64, 'p');
}

TEST_F(ListRows, TipsShowBinHeadersAndTheMainImage) {
  // The main image's path is shown whole up to 40 characters, and longer by
  // its first 12 characters and its file name. The folder of the temporary
  // files decides which, so the path is also made long on purpose.
  for (const std::string& sub : {std::string(), std::string("a-folder-name-that-makes-it-long")}) {
    const std::filesystem::path folder = sub.empty() ? dir_.path() : dir_ / sub;
    std::filesystem::create_directories(folder);
    WriteTextFile(folder / "a.bin", "aaaa");
    WriteTextFile(folder / "h.bin", HeaderImage("HDR", "SUB", 0x1000, 0x20));
    WriteTextFile(folder / "rom.bin", std::string(10, 'r'));
    const std::string text =
        "NORVANE-SCATTER 1\nproject = PRJ\nload_label = LBL\n"
        "[BOOT]\nregion = 0x00000000\nfile = a.bin\nkind = BOOTLOADER\n"
        "[HEAD]\nregion = 0x00010000\nfile = h.bin\nkind = HEADER\n"
        "[ROM]\nregion = 0x00020000\nfile = rom.bin\n";
    WriteTextFile(folder / "scatter.txt", text);
    ASSERT_TRUE(LoadScatterOrConfigFile((folder / "scatter.txt").c_str(), true, g_DefaultLoadNode));
    const DL_HANDLE handle = g_DefaultLoadNode.m_DlHandle;
    EXPECT_TRUE(RomInfoTip(handle, 0).IsEmpty());
    EXPECT_EQ(RomInfoTip(handle, 1),
              "[HDR]:  [SUB]  (0x00000007), (0x00000009), (0x00001000 + 0x00000020)=4128, "
              "magic(0x0000CAFE) ");
    const AnsiString rom = RomInfoTip(handle, 2);
    EXPECT_GT(rom.Pos("(10 bytes), PRJ, LBL "), 0) << rom.str();
    const std::string path = (folder / "rom.bin").string();
    const std::string shown = path.size() <= 40 ? path : path.substr(0, 12) + ".../rom.bin";
    EXPECT_EQ(rom.Pos(" " + AnsiString(shown) + "  ("), 1) << rom.str();
  }
}

}  // namespace
