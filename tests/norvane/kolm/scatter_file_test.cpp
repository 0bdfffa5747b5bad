// Scatter and configuration files: what a well-formed file gives, and the
// status every malformed one gets, at the step that finds it.
#include <gtest/gtest.h>

#include <string>

#include "kolm_test_support.h"

namespace {

using kolm_test::TempFolder;

enum class Step { Parse, CreateEntries };

struct BadFile {
  const char* what;
  std::string text;
  Step step;
  int status;
  int line;  // the line a syntax error names (Parse only; 0 for none)
};

void PrintTo(const BadFile& c, std::ostream* os) {
  *os << c.what;
}

const std::string kHead = "NORVANE-SCATTER 1\nproject = P\n";

std::string Region(const std::string& name, const std::string& region,
                   const std::string& extra = "") {
  return "[" + name + "]\nregion = " + region + "\nfile = " + name + ".bin\n" + extra;
}

class BadScatterFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadScatterFile, GivesItsStatusAtTheRightStep) {
  const BadFile& bad = GetParam();
  TempFolder dir;
  std::string path = dir / "scatter.txt";
  PutFile(path, bad.text);

  RomSetting setting{};
  int parsed = RomSetting_Load(path.c_str(), &setting, 0);
  if (bad.step == Step::Parse) {
    EXPECT_EQ(parsed, bad.status) << bad.what;
    EXPECT_EQ(setting.m_version, ROM_SETTING_INVALID);
    EXPECT_EQ(setting.m_error_line, bad.line) << bad.what;
    std::string text = setting.m_error_text;
    EXPECT_NE(text.find(path), std::string::npos) << text;
    return;
  }
  ASSERT_EQ(parsed, 0) << bad.what << ": " << setting.m_error_text;
  DL_HANDLE dl = nullptr;
  ASSERT_EQ(DL_Create(&dl), 0);
  EXPECT_EQ(DL_CreateROMEntries(dl, &setting), bad.status) << bad.what;
  uint16_t count = 99;
  EXPECT_NE(DL_GetCount(dl, &count), 0) << "a refused file leaves no entries";
  DL_Destroy(&dl);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadScatterFile,
    ::testing::Values(
        BadFile{"no first line", "project = P\n", Step::Parse, S_SCAT_INVALID_FORMAT, 1},
        BadFile{"empty file", "", Step::Parse, S_SCAT_INVALID_FORMAT, 0},
        BadFile{"unknown version", "NORVANE-SCATTER 7\n", Step::Parse, S_SCAT_INVALID_FORMAT, 1},
        BadFile{"unknown load key", kHead + "colour = red\n", Step::Parse, S_SCAT_INVALID_FORMAT,
                3},
        BadFile{"line without '='", kHead + "just words\n", Step::Parse, S_SCAT_INVALID_FORMAT, 3},
        BadFile{"bad number", kHead + Region("A", "0x12G4"), Step::Parse, S_SCAT_INVALID_FORMAT, 4},
        BadFile{"number beyond 32 bits", kHead + Region("A", "0x100000000"), Step::Parse,
                S_SCAT_INVALID_FORMAT, 4},
        BadFile{"region twice", kHead + Region("A", "0x0") + Region("A", "0x1000"), Step::Parse,
                S_SCAT_INVALID_FORMAT, 6},
        BadFile{"key twice", kHead + "project = Q\n", Step::Parse, S_SCAT_INVALID_FORMAT, 3},
        BadFile{"region without address", kHead + "[A]\nfile = a.bin\n", Step::Parse,
                S_SCAT_INVALID_FORMAT, 3},
        BadFile{"unknown kind", kHead + Region("A", "0x0", "kind = FANCY\n"), Step::Parse,
                S_SCAT_INVALID_FORMAT, 6},
        BadFile{"flag not 0 or 1", kHead + "usb = yes\n", Step::Parse, S_SCAT_INVALID_FORMAT, 3},
        BadFile{"unknown storage", kHead + "storage = TAPE\n", Step::Parse, S_SCAT_INVALID_FORMAT,
                3},
        BadFile{"unclosed section", kHead + "[A\n", Step::Parse, S_SCAT_INVALID_FORMAT, 3},
        BadFile{"project id too long", "NORVANE-SCATTER 1\nproject = " + std::string(128, 'x'),
                Step::Parse, S_SCAT_INVALID_FORMAT, 2},
        BadFile{"address not word-aligned", kHead + Region("A", "0x0") + Region("B", "0x1002"),
                Step::CreateEntries, S_SCAT_ADDR_NOT_WORD_ALIGNED, 0},
        BadFile{"offset not word-aligned", kHead + Region("A", "0x0") + Region("B", "+0x1001"),
                Step::CreateEntries, S_SCAT_OFFSET_NOT_WORD_ALIGNED, 0},
        BadFile{"addresses not ascending", kHead + Region("A", "0x2000") + Region("B", "0x1000"),
                Step::CreateEntries, S_SCAT_ADDR_NOT_ASCENDING, 0},
        BadFile{"same address twice", kHead + Region("A", "0x1000") + Region("B", "0x1000"),
                Step::CreateEntries, S_SCAT_ADDR_NOT_ASCENDING, 0},
        BadFile{"regions overlap",
                kHead + Region("A", "0x0", "max_length = 0x2000\n") + Region("B", "0x1000"),
                Step::CreateEntries, S_SCAT_REGIONS_OVERLAP, 0},
        BadFile{"region past the address space",
                kHead + Region("A", "0xFFFFF000", "max_length = 0x2000\n"), Step::CreateEntries,
                S_SCAT_REGIONS_OVERLAP, 0}),
    kolm_test::ParamName<BadFile>);

TEST(ScatterFile, MissingFileCannotBeOpened) {
  TempFolder dir;
  RomSetting setting{};
  EXPECT_EQ(RomSetting_Load((dir / "none.txt").c_str(), &setting, 0), S_SCAT_OPEN_FAIL);
  EXPECT_EQ(RomSetting_Load("", &setting, 0), S_SCAT_OPEN_FAIL);
  EXPECT_EQ(setting.m_version, ROM_SETTING_INVALID);
}

TEST(ScatterFile, RelativeRegionsResolveFromThePreviousRegion) {
  TempFolder dir;
  std::string text = kHead + Region("A", "0x10000") + Region("B", "+0x8000") +
                     Region("C", "+0x4000", "max_length = 0x100\n");
  PutFile(dir / "scatter.txt", text);
  kolm_test::LoadedHandle load;
  kolm_test::LoadInto(&load, dir / "scatter.txt", false);
  ASSERT_EQ(load.status, 0);
  RomInfo infos[KOLM_MAX_ROM_ENTRIES] = {};
  ASSERT_EQ(DL_Rom_GetInfoAll(load.handle, infos, KOLM_MAX_ROM_ENTRIES), 0);
  EXPECT_EQ(infos[0].m_begin_addr, 0x10000u);
  EXPECT_EQ(infos[0].m_region_addr_is_relative, 0u);
  EXPECT_EQ(infos[1].m_begin_addr, 0x18000u);
  EXPECT_EQ(infos[1].m_region_addr, 0x8000u);
  EXPECT_EQ(infos[1].m_region_addr_is_relative, 1u);
  EXPECT_EQ(infos[2].m_begin_addr, 0x1C000u);
  EXPECT_EQ(infos[2].m_max_length, 0x100u);
}

TEST(ScatterFile, FileThatChangedAfterParsingIsRefused) {
  TempFolder dir;
  PutFile(dir / "scatter.txt", kHead + Region("A", "0x0"));
  RomSetting setting{};
  ASSERT_EQ(RomSetting_Load((dir / "scatter.txt").c_str(), &setting, 0), 0);
  PutFile(dir / "scatter.txt", kHead + Region("A", "0x0") + Region("B", "0x1000"));
  DL_HANDLE dl = nullptr;
  DL_Create(&dl);
  EXPECT_EQ(DL_CreateROMEntries(dl, &setting), S_DL_FILE_CHANGED);
  DL_Destroy(&dl);
}

TEST(ScatterFile, SampleLoadCarriesEveryLoadField) {
  TempFolder dir;
  mkload::LoadSpec spec = kolm_test::WriteSampleLoad(dir.path(), 3, 96 * 1024, "PROJ_X");
  RomSetting setting{};
  ASSERT_EQ(RomSetting_Load((dir / spec.setting_file).c_str(), &setting, 0), 0);
  EXPECT_EQ(setting.m_version, ROM_SETTING_SCATTER_FILE);
  EXPECT_EQ(setting.m_entry_count, 3u);

  kolm_test::LoadedHandle load;
  kolm_test::LoadInto(&load, dir / spec.setting_file);
  ASSERT_EQ(load.status, 0);
  char text[128];
  ASSERT_EQ(DL_GetProjectId(load.handle, text, sizeof text), 0);
  EXPECT_STREQ(text, "PROJ_X");
  ASSERT_EQ(DL_GetFlashName(load.handle, text), 0);
  EXPECT_STREQ(text, "NRV_NOR_64M_B");
  EXPECT_NE(DL_GetFlashId(load.handle, text, 40), 0) << "the sample load names no flash id";
  ASSERT_EQ(DL_GetLoadLabel(load.handle, text, sizeof text), 0);
  EXPECT_STREQ(text, "PROJ_X_LABEL");
  EXPECT_EQ(DL_IsEncrypted(load.handle), 0);
  SecureInfo info{};
  ASSERT_EQ(DL_GetSecureInfo(load.handle, &info), 0);
  EXPECT_EQ(info.m_rom_setting_version, SECURE_INFO_SCATTER_LOAD);
  EXPECT_EQ(info.m_storage_type, HW_STORAGE_NOR);
  EXPECT_EQ(info.m_load_usb_support, 1u);
  EXPECT_EQ(info.m_usb_dl_flag1, 1u);
  uint32_t word = 0;
  ASSERT_EQ(DL_GetConnectWord(load.handle, &word), 0);
  EXPECT_EQ(word, 1u);
  EmiSetting emi{};
  ASSERT_EQ(DL_GetEmiSetting(load.handle, &emi), 0);
  EXPECT_EQ(emi.m_emi_gen_a, 0x8A0Au);
  ScatterBootSetting boot{};
  ASSERT_EQ(Scatter_GetBootSetting((dir / spec.setting_file).c_str(), &boot, 0), 0);
  EXPECT_EQ(boot.m_valid, 1u);
  EXPECT_EQ(boot.m_region_count, 3u);
  EXPECT_STREQ(boot.m_project_id, "PROJ_X");
  EXPECT_NE(Scatter_GetBootSetting("", &boot, 0), 0);
  EXPECT_EQ(boot.m_valid, 0u);
}

TEST(ConfigFile, KeepsTheBootLoaderApartFromTheImages) {
  TempFolder dir;
  mkload::LoadSpec spec = kolm_test::WriteSampleLoad(dir.path(), 3, 96 * 1024, "CFG", true);
  RomSetting setting{};
  ASSERT_EQ(RomSetting_Load((dir / spec.setting_file).c_str(), &setting, 0), 0);
  EXPECT_EQ(setting.m_version, ROM_SETTING_CONFIG_FILE);
  kolm_test::LoadedHandle load;
  kolm_test::LoadInto(&load, dir / spec.setting_file, false);
  ASSERT_EQ(load.status, 0);
  ASSERT_EQ(DL_AutoLoadRomImagesByFile(load.handle, (dir / spec.setting_file).c_str(), 3, 1), 0);

  uint32_t flags = 0;
  ASSERT_EQ(DL_BL_GetInfo(load.handle, &flags), 0);
  EXPECT_EQ(flags & DL_BL_FLAG_PRESENT, DL_BL_FLAG_PRESENT);
  uint16_t count = 0;
  ASSERT_EQ(DL_GetCount_Ex(load.handle, &count), 0);
  EXPECT_EQ(count, 2);
  RomInfoEx ex[KOLM_MAX_ROM_ENTRIES] = {};
  ASSERT_EQ(DL_Rom_GetInfoAll_Ex(load.handle, ex, KOLM_MAX_ROM_ENTRIES), 0);
  EXPECT_STREQ(ex[0].m_name, "ROM");
  EXPECT_STREQ(ex[1].m_name, "IMAGE_2");

  ASSERT_EQ(DL_Rom_SetEnableAttr_Ex(load.handle, 1, 0), 0);
  ASSERT_EQ(DL_BL_SetEnableAttr(load.handle, 0), 0);
  RomInfo all[KOLM_MAX_ROM_ENTRIES] = {};
  ASSERT_EQ(DL_Rom_GetInfoAll(load.handle, all, KOLM_MAX_ROM_ENTRIES), 0);
  EXPECT_EQ(all[0].m_enable, 0u) << "boot loader";
  EXPECT_EQ(all[1].m_enable, 1u);
  EXPECT_EQ(all[2].m_enable, 0u);
  EXPECT_EQ(DL_Rom_SetEnableAttr_Ex(load.handle, 2, 1), S_KOLM_INVALID_ARGUMENTS);

  SecureInfo info{};
  ASSERT_EQ(DL_GetSecureInfo(load.handle, &info), 0);
  EXPECT_EQ(info.m_rom_setting_version, SECURE_INFO_CONFIG_LOAD);
}

TEST(ConfigFile, ScatterLoadRefusesTheConfigOnlyCalls) {
  TempFolder dir;
  mkload::LoadSpec spec = kolm_test::WriteSampleLoad(dir.path());
  kolm_test::LoadedHandle load;
  kolm_test::LoadInto(&load, dir / spec.setting_file);
  ASSERT_EQ(load.status, 0);
  uint16_t count = 0;
  EXPECT_EQ(DL_GetCount_Ex(load.handle, &count), S_KOLM_UNSUPPORTED_OPERATION);
  uint32_t flags = 7;
  ASSERT_EQ(DL_BL_GetInfo(load.handle, &flags), 0);
  EXPECT_EQ(flags, 0u);
  EXPECT_EQ(DL_BL_SetEnableAttr(load.handle, 1), S_BL_IMAGE_INFO_INVALID);
}

}  // namespace
