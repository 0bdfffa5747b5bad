// Handles: every kind is refused once destroyed, a pointer that was never a
// handle is refused, and a handle of one kind is no handle of another.
#include <gtest/gtest.h>

#include "kolm_test_support.h"

namespace {

TEST(HandleLifetime, DestroyedHandlesAreRefused) {
  DL_HANDLE dl = nullptr;
  DA_HANDLE da = nullptr;
  RB_HANDLE rb = nullptr;
  DL_HANDLE_LIST list = nullptr;
  AUTH_HANDLE auth = nullptr;
  SCERT_HANDLE scert = nullptr;
  ROOTCERT_HANDLE root = nullptr;
  ASSERT_EQ(DL_Create(&dl), 0);
  ASSERT_EQ(DA_Create(&da), 0);
  ASSERT_EQ(RB_Create(&rb), 0);
  ASSERT_EQ(DLList_Create(&list), 0);
  ASSERT_EQ(AUTH_Create(&auth), 0);
  ASSERT_EQ(SCERT_Create(&scert), 0);
  ASSERT_EQ(ROOTCERT_Create(&root), 0);
  DL_HANDLE dl_copy = dl;
  DA_HANDLE da_copy = da;
  RB_HANDLE rb_copy = rb;
  DL_HANDLE_LIST list_copy = list;
  AUTH_HANDLE auth_copy = auth;
  SCERT_HANDLE scert_copy = scert;
  ROOTCERT_HANDLE root_copy = root;
  ASSERT_EQ(DL_Destroy(&dl), 0);
  ASSERT_EQ(DA_Destroy(&da), 0);
  ASSERT_EQ(RB_Destroy(&rb), 0);
  ASSERT_EQ(DLList_Destroy(&list), 0);
  ASSERT_EQ(AUTH_Destroy(&auth), 0);
  ASSERT_EQ(SCERT_Destroy(&scert), 0);
  ASSERT_EQ(ROOTCERT_Destroy(&root), 0);
  EXPECT_EQ(dl, nullptr);
  EXPECT_EQ(root, nullptr);

  uint16_t count = 0;
  DaInfo da_info{};
  EXPECT_EQ(DL_GetCount(dl_copy, &count), S_KOLM_INVALID_HANDLE);
  EXPECT_EQ(DL_Rom_SetEnableAttr(dl_copy, 0, 1), S_KOLM_INVALID_HANDLE);
  EXPECT_EQ(DA_GetInfo(da_copy, &da_info), S_KOLM_INVALID_HANDLE);
  EXPECT_EQ(RB_Append(rb_copy, "x", 0, 1), S_KOLM_INVALID_HANDLE);
  EXPECT_EQ(DLList_GetCount(list_copy, &count), S_KOLM_INVALID_HANDLE);
  EXPECT_EQ(AUTH_Unload(auth_copy), S_KOLM_INVALID_HANDLE);
  EXPECT_EQ(SCERT_Unload(scert_copy), S_KOLM_INVALID_HANDLE);
  EXPECT_EQ(ROOTCERT_Unload(root_copy), S_KOLM_INVALID_HANDLE);
  EXPECT_EQ(DL_Destroy(&dl_copy), S_KOLM_INVALID_HANDLE) << "destroying twice";
  EXPECT_EQ(DL_IsEncrypted(dl_copy), 0);
}

TEST(HandleLifetime, ForeignPointersAndWrongKindsAreRefused) {
  int not_a_handle = 0;
  DL_HANDLE bogus = reinterpret_cast<DL_HANDLE>(&not_a_handle);
  uint16_t count = 0;
  EXPECT_EQ(DL_GetCount(bogus, &count), S_KOLM_INVALID_HANDLE);
  EXPECT_EQ(DL_Destroy(&bogus), S_KOLM_INVALID_HANDLE);
  EXPECT_EQ(DL_GetCount(nullptr, &count), S_KOLM_INVALID_HANDLE);
  EXPECT_EQ(DL_Create(nullptr), S_KOLM_INVALID_ARGUMENTS);

  RB_HANDLE rb = nullptr;
  ASSERT_EQ(RB_Create(&rb), 0);
  EXPECT_EQ(DL_GetCount(reinterpret_cast<DL_HANDLE>(rb), &count), S_KOLM_INVALID_HANDLE);
  DA_HANDLE as_da = reinterpret_cast<DA_HANDLE>(rb);
  EXPECT_EQ(DA_Destroy(&as_da), S_KOLM_INVALID_HANDLE);
  EXPECT_EQ(RB_Destroy(&rb), 0);
}

TEST(HandleLifetime, ManyHandlesComeAndGo) {
  // Under the address sanitizer this also shows that nothing leaks.
  for (int round = 0; round < 200; ++round) {
    DL_HANDLE dl = nullptr;
    DL_HANDLE_LIST list = nullptr;
    ASSERT_EQ(DL_Create(&dl), 0);
    ASSERT_EQ(DLList_Create(&list), 0);
    ASSERT_EQ(DLList_Destroy(&list), 0);
    ASSERT_EQ(DL_Destroy(&dl), 0);
  }
}

}  // namespace
