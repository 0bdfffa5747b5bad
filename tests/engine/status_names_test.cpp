#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "engine/kolm_error_table.h"
#include "platform/norvane/kolm_status.h"

namespace {

// Every code that a message can explain shows a name in its header.
TEST(KolmStatusNames, EveryCodeOfTheErrorTableHasAName) {
  for (const KolmErrorRow& row : KolmErrorRows()) {
    EXPECT_NE(KolmStatusName(row.status), nullptr) << row.status;
    if (row.second_status != 0) {
      EXPECT_NE(KolmStatusName(row.second_status), nullptr) << row.second_status;
    }
  }
}

// Codes that the library returns and the window tests for by value.
TEST(KolmStatusNames, CodesTheCallersNameHaveNames) {
  for (int32_t status :
       {0, 2, 3002, 5002, 5005, 5006, 5007, 5012, 5013, 5014, 5016, 5033, 5034, 5104, 5109}) {
    EXPECT_NE(KolmStatusName(status), nullptr) << status;
  }
}

// Whatever the library returns, the window's message explains it: every
// code with a name has a row that gives a text, as its explanation or in
// the hint's place.
TEST(KolmStatusNames, EveryNamedCodeHasAnExplanation) {
  for (int32_t status = 1; status <= 7000; ++status) {
    const char* name = KolmStatusName(status);
    if (name == nullptr) continue;
    const KolmErrorRow* row = FindKolmErrorRow(status);
    ASSERT_NE(row, nullptr) << name;
    EXPECT_TRUE(row->explanation[0] != '\0' || row->hint != nullptr) << name;
  }
}

TEST(KolmStatusNames, NoTwoCodesShareAName) {
  std::map<std::string, int32_t> seen;
  for (int32_t status = -1; status <= 7000; ++status) {
    const char* name = KolmStatusName(status);
    if (name == nullptr) continue;
    EXPECT_EQ(std::string(name).rfind("S_", 0), 0u) << name;
    auto [it, added] = seen.emplace(name, status);
    EXPECT_TRUE(added) << name << " names " << it->second << " and " << status;
  }
}

TEST(KolmStatusNames, NamesFollowTheirCodes) {
  EXPECT_STREQ(KolmStatusName(0), "S_DONE");
  EXPECT_STREQ(KolmStatusName(1011), "S_COM_PORT_OPEN_FAIL");
  EXPECT_STREQ(KolmStatusName(5005), "S_KOLM_BUSY");
  EXPECT_STREQ(KolmStatusName(KOLM_STATUS_REGIONS_OVERLAP), KolmStatusName(5016));
  EXPECT_STREQ(KolmStatusName(6036), "S_SEC_USB_NORMAL_OMBRA_FORBIDDEN");
}

TEST(KolmStatusNames, UnknownCodesHaveNoName) {
  for (int32_t status : {-1, 1, 1017, 5999, 6037, 9876, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(KolmStatusName(status), nullptr) << status;
  }
}

}  // namespace
