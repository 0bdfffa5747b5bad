// The interface header stands on its own and the library answers through it.
#include "platform/norvane/kolm.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KolmHeader, StatusTextIsNeverNull) {
  for (int status : {0, 2, 5005, 5016, -1, 123456}) {
    const char* text = Kolm_StatusToString(status);
    ASSERT_NE(text, nullptr) << status;
    EXPECT_FALSE(std::string(text).empty()) << status;
  }
  EXPECT_STREQ(Kolm_StatusToString(S_KOLM_BUSY), "S_KOLM_BUSY");
}

}  // namespace
