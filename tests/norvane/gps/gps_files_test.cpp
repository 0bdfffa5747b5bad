// The GPS boot library's file side through its run-time loaded entries:
// the GPS DA, the scatter, firmware images, the readback list and handles.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "norvane/gps/da_file.h"
#include "norvane/gps/gps_library.h"
#include "platform/win/temp_folder.h"

namespace {

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
}

std::vector<uint8_t> SampleDa() {
  gps::DaImage image;
  image.load_addr = 0x100800;
  image.chip_name = "GNSS-A1";
  for (int i = 0; i < 600; ++i) image.code.push_back(static_cast<uint8_t>(i * 7));
  return gps::BuildDa(image);
}

class GpsFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(lib_.loaded()) << dlerror(); }

  GpsLibrary lib_;
  TempFolder dir_;
};

TEST_F(GpsFilesTest, LoadsAWellFormedDa) {
  WriteFile(dir_ / "gps_DA.bin", SampleDa());
  GPS_DA_HANDLE da = nullptr;
  ASSERT_EQ(GPS_ENTRY(lib_, GPS_DA_Create)(&da), GPS_KOLM_OK);
  ASSERT_NE(da, nullptr);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_DA_LoadByFilepath)(da, (dir_ / "gps_DA.bin").c_str()), GPS_KOLM_OK);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_DA_SetStartAddr)(da, GPS_DA_START_ADDR), GPS_KOLM_OK);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_DA_Destroy)(&da), GPS_KOLM_OK);
  EXPECT_EQ(da, nullptr);
}

TEST_F(GpsFilesTest, RefusesDamagedDaFiles) {
  struct Case {
    const char* what;
    void (*damage)(std::vector<uint8_t>*);
  };
  const Case cases[] = {
      {"shorter than the header", [](std::vector<uint8_t>* f) { f->resize(20); }},
      {"foreign signature", [](std::vector<uint8_t>* f) { (*f)[0] = 'X'; }},
      {"code length zero",
       [](std::vector<uint8_t>* f) { (*f)[12] = (*f)[13] = (*f)[14] = (*f)[15] = 0; }},
      {"a byte too many", [](std::vector<uint8_t>* f) { f->push_back(0); }},
      {"a byte too few", [](std::vector<uint8_t>* f) { f->pop_back(); }},
      {"code changed", [](std::vector<uint8_t>* f) { (*f)[40] ^= 0x01; }},
  };
  GPS_DA_HANDLE da = nullptr;
  ASSERT_EQ(GPS_ENTRY(lib_, GPS_DA_Create)(&da), GPS_KOLM_OK);
  for (const Case& c : cases) {
    std::vector<uint8_t> file = SampleDa();
    c.damage(&file);
    WriteFile(dir_ / "bad.bin", file);
    EXPECT_EQ(GPS_ENTRY(lib_, GPS_DA_LoadByFilepath)(da, (dir_ / "bad.bin").c_str()),
              GPS_KOLM_DA_INVALID_FORMAT)
        << c.what;
  }
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_DA_LoadByFilepath)(da, (dir_ / "missing.bin").c_str()),
            GPS_KOLM_FILE_OPEN_FAIL);
  GPS_ENTRY(lib_, GPS_DA_Destroy)(&da);
}

TEST_F(GpsFilesTest, ScatterResults) {
  struct Case {
    const char* text;
    int status;
    unsigned short count;
  };
  const Case cases[] = {
      {"GPS_FW 0x0 0x80000\n", GPS_KOLM_OK, 1},
      {"# firmware\n\nGPS_FW 0 524288  # main\nGPS_CFG 0xF0000 0x1000\n", GPS_KOLM_OK, 2},
      {"\tGPS_FW\t0x0\t0x100\r\n", GPS_KOLM_OK, 1},  // tabs and CRLF line ends
      {"", GPS_KOLM_SCATTER_NO_IMAGE, 0},
      {"# only a comment\n\n", GPS_KOLM_SCATTER_NO_IMAGE, 0},
      {"GPS_FW 0x0\n", GPS_KOLM_SCATTER_SYNTAX_ERROR, 0},
      {"GPS_FW 0x0 0x10 extra\n", GPS_KOLM_SCATTER_SYNTAX_ERROR, 0},
      {"GPS FW! 0x0 0x10\n", GPS_KOLM_SCATTER_SYNTAX_ERROR, 0},
      {"GPS_FW 0xZZ 0x10\n", GPS_KOLM_SCATTER_SYNTAX_ERROR, 0},
      {"GPS_FW 0x100000000 0x10\n", GPS_KOLM_SCATTER_SYNTAX_ERROR, 0},
      {"GPS_FW 12a 0x10\n", GPS_KOLM_SCATTER_SYNTAX_ERROR, 0},
      {"A 0x0 0x10\nA 0x100 0x10\n", GPS_KOLM_SCATTER_SYNTAX_ERROR, 0},
      {"GPS_FW 0x0 0\n", GPS_KOLM_SCATTER_REGION_ERROR, 0},
      {"GPS_FW 0xFFFFFF00 0x200\n", GPS_KOLM_SCATTER_REGION_ERROR, 0},
      {"A 0x0 0x100\nB 0xFF 0x10\n", GPS_KOLM_SCATTER_REGION_ERROR, 0},
      {"A 0x100 0x100\nB 0x0 0x100\n", GPS_KOLM_OK, 2},  // touching is not overlapping
  };
  GPS_DL_HANDLE dl = nullptr;
  ASSERT_EQ(GPS_ENTRY(lib_, GPS_DL_Create)(&dl), GPS_KOLM_OK);
  for (const Case& c : cases) {
    WriteText(dir_ / "scat.txt", c.text);
    EXPECT_EQ(GPS_ENTRY(lib_, GPS_DL_LoadScatter)(dl, (dir_ / "scat.txt").c_str()), c.status)
        << c.text;
    if (c.status == GPS_KOLM_OK) {
      unsigned short count = 0;
      EXPECT_EQ(GPS_ENTRY(lib_, GPS_DL_GetCount)(dl, &count), GPS_KOLM_OK);
      EXPECT_EQ(count, c.count) << c.text;
    }
  }
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_DL_LoadScatter)(dl, (dir_ / "none.txt").c_str()),
            GPS_KOLM_SCATTER_FILE_OPEN_FAIL);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_DL_LoadScatter)(nullptr, (dir_ / "scat.txt").c_str()),
            GPS_KOLM_SCATTER_INVALID_ARGUMENTS);
  GPS_ENTRY(lib_, GPS_DL_Destroy)(&dl);
}

TEST_F(GpsFilesTest, ScatterOfMoreThanSixteenRegionsIsRefused) {
  std::string text;
  for (int i = 0; i < 17; ++i) {
    text += "R" + std::to_string(i) + " " + std::to_string(i * 0x1000) + " 0x1000\n";
  }
  WriteText(dir_ / "scat.txt", text);
  GPS_DL_HANDLE dl = nullptr;
  GPS_ENTRY(lib_, GPS_DL_Create)(&dl);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_DL_LoadScatter)(dl, (dir_ / "scat.txt").c_str()),
            GPS_KOLM_SCATTER_SYNTAX_ERROR);
  GPS_ENTRY(lib_, GPS_DL_Destroy)(&dl);
}

TEST_F(GpsFilesTest, FirmwareMustFitItsRegion) {
  WriteText(dir_ / "scat.txt", "GPS_FW 0x0 0x100\n");
  GPS_DL_HANDLE dl = nullptr;
  GPS_ENTRY(lib_, GPS_DL_Create)(&dl);
  ASSERT_EQ(GPS_ENTRY(lib_, GPS_DL_LoadScatter)(dl, (dir_ / "scat.txt").c_str()), GPS_KOLM_OK);

  struct Case {
    size_t size;
    int status;
  };
  for (const Case& c :
       {Case{0x100, GPS_KOLM_OK}, Case{1, GPS_KOLM_OK}, Case{0x101, GPS_KOLM_FW_INVALID_FORMAT},
        Case{0, GPS_KOLM_FW_INVALID_FORMAT}}) {
    WriteFile(dir_ / "fw.bin", std::vector<uint8_t>(c.size, 0x5A));
    EXPECT_EQ(GPS_ENTRY(lib_, GPS_DL_Rom_LoadByFilepath)(dl, 0, (dir_ / "fw.bin").c_str()),
              c.status)
        << c.size;
  }
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_DL_Rom_LoadByFilepath)(dl, 0, (dir_ / "none.bin").c_str()),
            GPS_KOLM_FILE_OPEN_FAIL);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_DL_Rom_LoadByFilepath)(dl, 1, (dir_ / "fw.bin").c_str()),
            GPS_KOLM_INDEX_OUT_OF_RANGE);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_DL_Rom_SetEnableAttr)(dl, 0, 1), GPS_KOLM_OK);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_DL_Rom_SetEnableAttr)(dl, 1, 1), GPS_KOLM_INDEX_OUT_OF_RANGE);
  GPS_ENTRY(lib_, GPS_DL_Destroy)(&dl);
}

TEST_F(GpsFilesTest, PacketLengths) {
  GPS_DL_HANDLE dl = nullptr;
  GPS_RB_HANDLE rb = nullptr;
  GPS_ENTRY(lib_, GPS_DL_Create)(&dl);
  GPS_ENTRY(lib_, GPS_RB_Create)(&rb);
  struct Case {
    unsigned short length;
    int status;
  };
  for (const Case& c :
       {Case{1024, GPS_KOLM_OK}, Case{256, GPS_KOLM_OK}, Case{4096, GPS_KOLM_OK},
        Case{0, GPS_KOLM_INVALID_PACKET_LENGTH}, Case{1000, GPS_KOLM_INVALID_PACKET_LENGTH},
        Case{4352, GPS_KOLM_INVALID_PACKET_LENGTH}}) {
    EXPECT_EQ(GPS_ENTRY(lib_, GPS_DL_SetPacketLength)(dl, c.length), c.status) << c.length;
    EXPECT_EQ(GPS_ENTRY(lib_, GPS_RB_SetPacketLength)(rb, c.length), c.status) << c.length;
  }
  GPS_ENTRY(lib_, GPS_DL_Destroy)(&dl);
  GPS_ENTRY(lib_, GPS_RB_Destroy)(&rb);
}

TEST_F(GpsFilesTest, ReadbackList) {
  GPS_RB_HANDLE rb = nullptr;
  ASSERT_EQ(GPS_ENTRY(lib_, GPS_RB_Create)(&rb), GPS_KOLM_OK);
  unsigned short count = 9;
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_RB_GetCount)(rb, &count), GPS_KOLM_OK);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_RB_Append)(rb, (dir_ / "rb.bin").c_str(), 0, 0x1000), GPS_KOLM_OK);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_RB_Append)(rb, (dir_ / "rb.bin").c_str(), 0, 0),
            GPS_KOLM_INVALID_RANGE);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_RB_Append)(rb, (dir_ / "rb.bin").c_str(), 0xFFFFF000, 0x2000),
            GPS_KOLM_INVALID_RANGE);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_RB_Append)(rb, "", 0, 0x10), GPS_KOLM_INVALID_ARGUMENTS);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_RB_GetCount)(rb, &count), GPS_KOLM_OK);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_RB_SetEnableAttr)(rb, 0, 1), GPS_KOLM_OK);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_RB_SetEnableAttr)(rb, 1, 1), GPS_KOLM_INDEX_OUT_OF_RANGE);
  GPS_ENTRY(lib_, GPS_RB_Destroy)(&rb);
}

TEST_F(GpsFilesTest, DestroyedAndForeignHandlesAreRefused) {
  GPS_DA_HANDLE da = nullptr;
  GPS_ENTRY(lib_, GPS_DA_Create)(&da);
  GPS_DA_HANDLE stale = da;
  ASSERT_EQ(GPS_ENTRY(lib_, GPS_DA_Destroy)(&da), GPS_KOLM_OK);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_DA_SetStartAddr)(stale, 1), GPS_KOLM_INVALID_HANDLE);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_DA_Destroy)(&stale), GPS_KOLM_INVALID_HANDLE);

  int not_a_handle = 0;
  auto foreign = reinterpret_cast<GPS_DL_HANDLE>(&not_a_handle);
  unsigned short count = 0;
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_DL_GetCount)(foreign, &count), GPS_KOLM_INVALID_HANDLE);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_DL_Create)(nullptr), GPS_KOLM_INVALID_ARGUMENTS);
}

TEST_F(GpsFilesTest, WindowsStylePathsResolveThroughThePathMapping) {
  // "C:\" stands for the per-user state folder.
  const std::string state = dir_ / "state";
  std::filesystem::create_directories(state + "/kestrin/gps");
  WriteText(state + "/kestrin/gps/scat.txt", "GPS_FW 0x0 0x100\n");
  const char* old = std::getenv("XDG_STATE_HOME");
  const std::string saved = old ? old : "";
  setenv("XDG_STATE_HOME", state.c_str(), 1);
  GPS_DL_HANDLE dl = nullptr;
  GPS_ENTRY(lib_, GPS_DL_Create)(&dl);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_DL_LoadScatter)(dl, "C:\\gps\\scat.txt"), GPS_KOLM_OK);
  GPS_ENTRY(lib_, GPS_DL_Destroy)(&dl);
  if (old) {
    setenv("XDG_STATE_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_STATE_HOME");
  }
}

TEST_F(GpsFilesTest, DebugLogWritesToItsFile) {
  const std::string log = dir_ / "gps.log";
  ASSERT_EQ(GPS_ENTRY(lib_, GPS_Kolm_DebugOn)(log.c_str()), GPS_KOLM_OK);
  GPS_DL_HANDLE dl = nullptr;
  GPS_ENTRY(lib_, GPS_DL_Create)(&dl);
  GPS_ENTRY(lib_, GPS_DL_LoadScatter)(dl, (dir_ / "none.txt").c_str());
  GPS_ENTRY(lib_, GPS_DL_Destroy)(&dl);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_Kolm_DebugOff)(), GPS_KOLM_OK);
  std::ifstream in(log);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(all.find("none.txt"), std::string::npos);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_Kolm_DebugOn)((dir_ / "no/such/dir/x.log").c_str()),
            GPS_KOLM_LOG_OPEN_FAIL);
}

TEST_F(GpsFilesTest, TheWindowsLogPathLandsInTheStateFolder) {
  const std::string state = dir_ / "state";  // does not exist yet
  setenv("XDG_STATE_HOME", state.c_str(), 1);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_Kolm_DebugOn)("C:\\KOLM_DLL_gps.log"), GPS_KOLM_OK);
  EXPECT_EQ(GPS_ENTRY(lib_, GPS_Kolm_DebugOff)(), GPS_KOLM_OK);
  unsetenv("XDG_STATE_HOME");
  EXPECT_TRUE(std::filesystem::exists(state + "/kestrin/KOLM_DLL_gps.log"));
}

TEST_F(GpsFilesTest, EveryResultHasAText) {
  auto text = GPS_ENTRY(lib_, GPS_Kolm_StatusToString);
  ASSERT_NE(text, nullptr);
  for (int status :
       {0,     2,     3,     16,    17,    32,    40,    48,    49,  50,   51,   52,   53,  0x100,
        0x101, 0x102, 0x103, 0x104, 0x105, 0x106, 0x107, 0x108, 768, 2816, 3072, 3328, 3584}) {
    ASSERT_NE(text(status), nullptr);
    EXPECT_STRNE(text(status), "GPS_KOLM_UNKNOWN_STATUS") << status;
  }
  EXPECT_STREQ(text(12345), "GPS_KOLM_UNKNOWN_STATUS");
}

}  // namespace
