// Authentication, certificate and root-certificate files.
#include <gtest/gtest.h>
#include <zlib.h>

#include "kolm_test_support.h"

namespace {

using kolm_test::TempFolder;

struct CertCase {
  const char* file;  // as the load maker names it
  int (*create)(void**);
  int (*load)(void*, const char*);
  int (*unload)(void*);
  int (*destroy)(void**);
  int invalid_status;
  int version_status;
};

void PrintTo(const CertCase& c, std::ostream* os) {
  *os << c.file;
}

// Adapters so one table drives the three kinds of handle.
template <class H, int (*F)(H*)>
int Call(void** h) {
  return F(reinterpret_cast<H*>(h));
}
template <class H, int (*F)(H, const char*)>
int CallLoad(void* h, const char* p) {
  return F(static_cast<H>(h), p);
}
template <class H, int (*F)(H)>
int CallUnload(void* h) {
  return F(static_cast<H>(h));
}

const CertCase kCases[] = {
    {"AUTH.bin", Call<AUTH_HANDLE, AUTH_Create>, CallLoad<AUTH_HANDLE, AUTH_Load>,
     CallUnload<AUTH_HANDLE, AUTH_Unload>, Call<AUTH_HANDLE, AUTH_Destroy>, S_AUTH_FILE_INVALID,
     S_AUTH_VERSION_UNSUPPORTED},
    {"SCERT.cert", Call<SCERT_HANDLE, SCERT_Create>, CallLoad<SCERT_HANDLE, SCERT_Load>,
     CallUnload<SCERT_HANDLE, SCERT_Unload>, Call<SCERT_HANDLE, SCERT_Destroy>, S_SEC_SCERT_ILLEGAL,
     S_SEC_SCERT_ILLEGAL},
    {"ROOTCERT.bin", Call<ROOTCERT_HANDLE, ROOTCERT_Create>,
     CallLoad<ROOTCERT_HANDLE, ROOTCERT_Load>, CallUnload<ROOTCERT_HANDLE, ROOTCERT_Unload>,
     Call<ROOTCERT_HANDLE, ROOTCERT_Destroy>, S_ROOTCERT_FILE_INVALID,
     S_ROOTCERT_VERSION_UNSUPPORTED},
};

class CertFile : public ::testing::TestWithParam<CertCase> {
 protected:
  void SetUp() override {
    kolm_test::WriteSampleLoad(dir_.path());
    ASSERT_EQ(GetParam().create(&handle_), 0);
  }
  void TearDown() override { GetParam().destroy(&handle_); }
  TempFolder dir_;
  void* handle_ = nullptr;
};

TEST_P(CertFile, GoodFileLoadsAndUnloads) {
  EXPECT_EQ(GetParam().load(handle_, (dir_ / GetParam().file).c_str()), 0);
  EXPECT_EQ(GetParam().unload(handle_), 0);
}

TEST_P(CertFile, DamagedFilesGetTheKindsStatus) {
  std::string good = FileBytes(dir_ / GetParam().file);
  std::string wrong_version = good;
  wrong_version[8] = 2;  // the version word
  std::string stale_crc = wrong_version;
  uint32_t crc = static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(wrong_version.data()), wrong_version.size() - 4));
  for (int i = 0; i < 4; ++i)
    wrong_version[wrong_version.size() - 4 + i] = static_cast<char>(crc >> (8 * i));
  struct Bad {
    std::string bytes;
    int status;
  };
  const Bad bads[] = {
      {"", GetParam().invalid_status},
      {good.substr(0, 40), GetParam().invalid_status},
      {good.substr(0, good.size() - 1), GetParam().invalid_status},
      {good + "x", GetParam().invalid_status},
      {std::string(good.size(), 'z'), GetParam().invalid_status},
      {stale_crc, GetParam().invalid_status},
      {wrong_version, GetParam().version_status},
  };
  for (const Bad& bad : bads) {
    PutFile(dir_ / "bad", bad.bytes);
    EXPECT_EQ(GetParam().load(handle_, (dir_ / "bad").c_str()), bad.status)
        << GetParam().file << " of " << bad.bytes.size() << " bytes";
  }
  EXPECT_EQ(GetParam().load(handle_, (dir_ / "missing").c_str()), S_KOLM_FILE_OPEN_FAIL);
}

TEST_P(CertFile, OtherKindsFileIsRefused) {
  for (const CertCase& other : kCases) {
    if (std::string(other.file) == GetParam().file) continue;
    EXPECT_EQ(GetParam().load(handle_, (dir_ / other.file).c_str()), GetParam().invalid_status);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CertFile, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CertCase>& info) {
                           return CaseName(info.param.file);
                         });

TEST(RootCertFromLoad, TakesTheCertificateTheLoadNames) {
  TempFolder dir;
  mkload::LoadSpec spec = kolm_test::WriteSampleLoad(dir.path());
  kolm_test::LoadedHandle load;
  kolm_test::LoadInto(&load, dir / spec.setting_file);
  ASSERT_EQ(load.status, 0);
  ROOTCERT_HANDLE root = nullptr;
  ASSERT_EQ(ROOTCERT_Create(&root), 0);
  EXPECT_EQ(ROOTCERT_LoadFromDL(root, load.handle), 0);
  DL_HANDLE empty = nullptr;
  DL_Create(&empty);
  EXPECT_EQ(ROOTCERT_LoadFromDL(root, empty), S_ROOTCERT_FILE_REQUIRED);
  DL_Destroy(&empty);
  ROOTCERT_Destroy(&root);
}

}  // namespace
