// The Multi-Load list: duplicate loads are refused with the right status
// in each memory mode; removal and re-open checks.
#include <gtest/gtest.h>

#include "kolm_test_support.h"

namespace {

using kolm_test::TempFolder;

struct LoadOnDisk {
  TempFolder dir;
  kolm_test::LoadedHandle load;
  LoadOnDisk(const std::string& project, const std::string& flash_id) {
    mkload::LoadSpec spec;
    spec.folder = dir.path();
    spec.project = project;
    spec.flash_id = flash_id;
    spec.images = mkload::PlainImages(2, 8 * 1024);
    std::string error;
    mkload::WriteLoad(spec, &error);
    kolm_test::LoadInto(&load, dir / spec.setting_file);
  }
};

class MultiLoad : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(DLList_Create(&list_), 0); }
  void TearDown() override {
    DLList_Destroy(&list_);
    Kolm_SetMultiMemoryMode(0);
  }
  DL_HANDLE_LIST list_ = nullptr;
};

struct DuplicateCase {
  const char* what;
  bool multi_memory;
  const char* project_b;
  const char* flash_b;
  int status;
};

void PrintTo(const DuplicateCase& c, std::ostream* os) {
  *os << c.what;
}

class DuplicateLoads : public MultiLoad, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(DuplicateLoads, SecondLoadIsJudgedByTheMode) {
  const DuplicateCase& c = GetParam();
  ASSERT_EQ(Kolm_SetMultiMemoryMode(c.multi_memory ? 1 : 0), 0);
  LoadOnDisk a("PROJ", "FLASH_A");
  LoadOnDisk b(c.project_b, c.flash_b);
  ASSERT_EQ(DLList_Add(list_, a.load.handle), 0);
  EXPECT_EQ(DLList_CheckDuplicate(list_, nullptr, b.load.handle), c.status) << c.what;
  EXPECT_EQ(DLList_Add(list_, b.load.handle), c.status) << c.what;
  uint16_t count = 0;
  ASSERT_EQ(DLList_GetCount(list_, &count), 0);
  EXPECT_EQ(count, c.status == 0 ? 2 : 1);
  // Re-opening load a with b's file is judged against the others only.
  EXPECT_EQ(DLList_CheckDuplicate(list_, a.load.handle, b.load.handle), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DuplicateLoads,
    ::testing::Values(DuplicateCase{"single memory, same project", false, "PROJ", "FLASH_B",
                                    S_DL_LIST_SAME_BB_CHIP_VERSION},
                      DuplicateCase{"single memory, other project", false, "OTHER", "FLASH_A", 0},
                      DuplicateCase{"multi memory, same project and flash", true, "PROJ", "FLASH_A",
                                    S_DL_LIST_SAME_FLASH_ID},
                      DuplicateCase{"multi memory, same project, other flash", true, "PROJ",
                                    "FLASH_B", 0},
                      DuplicateCase{"multi memory, other project", true, "OTHER", "FLASH_A", 0}),
    kolm_test::ParamName<DuplicateCase>);

TEST_F(MultiLoad, RemovedOrDestroyedLoadsLeaveTheList) {
  LoadOnDisk a("A", "");
  LoadOnDisk b("B", "");
  ASSERT_EQ(DLList_Add(list_, a.load.handle), 0);
  ASSERT_EQ(DLList_Add(list_, b.load.handle), 0);
  EXPECT_EQ(DLList_Add(list_, b.load.handle), S_KOLM_INVALID_ARGUMENTS) << "already in";
  ASSERT_EQ(DLList_Remove(list_, a.load.handle), 0);
  EXPECT_EQ(DLList_Remove(list_, a.load.handle), S_KOLM_INVALID_ARGUMENTS);
  ASSERT_EQ(DL_Destroy(&b.load.handle), 0);
  uint16_t count = 9;
  ASSERT_EQ(DLList_GetCount(list_, &count), 0);
  EXPECT_EQ(count, 0);
}

TEST_F(MultiLoad, LoadWithoutScatterCannotJoin) {
  DL_HANDLE empty = nullptr;
  DL_Create(&empty);
  EXPECT_EQ(DLList_Add(list_, empty), S_DL_FILE_NOT_LOADED);
  DL_Destroy(&empty);
}

}  // namespace
