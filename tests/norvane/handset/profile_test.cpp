#include "norvane/handset/profile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "phone_fixture.h"

namespace handset_test {
namespace {

TEST(ProfileTest, FreshFolderGetsTheDefaultProfileWritten) {
  const std::string folder = FreshFolder("p");
  handset::Profile p;
  std::string error;
  ASSERT_TRUE(handset::LoadProfile(folder, &p, &error)) << error;
  EXPECT_TRUE(std::filesystem::exists(folder + "/handset.ini"));
  EXPECT_EQ(p.functions, handset::AllFunctions());
  handset::Profile again;
  ASSERT_TRUE(handset::LoadProfile(folder, &again, &error)) << error;
  EXPECT_EQ(again.chip_type, p.chip_type);
  EXPECT_EQ(again.flash_size, p.flash_size);
  EXPECT_EQ(again.storage, p.storage);
}

TEST(ProfileTest, SavedProfileReadsBackTheSame) {
  const std::string folder = FreshFolder("p");
  handset::Profile p = SmallProfile(wire::StorageKind::Emmc);
  p.chip_type = 131;
  p.bad_cells = {{0x100, 0x4}, {0x2000, 0x80000000u}};
  p.bad_blocks = {0, 7};
  p.auth_required = true;
  p.challenge_key_hex = "00ff";
  p.functions = {"flash", "otp"};
  p.faults.fail_command = "write";
  p.faults.fail_status = 3016;
  p.ext_ram_found_at_connect = false;
  std::string error;
  ASSERT_TRUE(handset::SaveProfile(folder, p, &error)) << error;
  handset::Profile q;
  ASSERT_TRUE(handset::LoadProfile(folder, &q, &error)) << error;
  EXPECT_EQ(q.chip_type, 131u);
  EXPECT_EQ(q.storage, wire::StorageKind::Emmc);
  ASSERT_EQ(q.bad_cells.size(), 2u);
  EXPECT_EQ(q.bad_cells[1].address, 0x2000u);
  EXPECT_EQ(q.bad_cells[1].stuck_low, 0x80000000u);
  EXPECT_EQ(q.bad_blocks, (std::vector<uint32_t>{0, 7}));
  EXPECT_TRUE(q.auth_required);
  EXPECT_EQ(q.challenge_key_hex, "00ff");
  EXPECT_EQ(q.functions, (std::vector<std::string>{"flash", "otp"}));
  EXPECT_EQ(q.faults.fail_command, "write");
  EXPECT_EQ(q.faults.fail_status, 3016u);
  EXPECT_FALSE(q.ext_ram_found_at_connect);
}

TEST(ProfileTest, BadValuesAreRefusedNamingFileKeyAndValue) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"chip", "type", "QN418"},         {"chip", "hw_code", "0x10000"},
      {"storage", "kind", "TAPE"},       {"storage", "size", "-5"},
      {"storage", "block_size", "3000"}, {"storage", "size", "0x1001"},
      {"ram", "bad_cells", "0x10"},      {"ram", "needs_emi", "maybe"},
      {"faults", "fail_next", "write"},  {"params", "otp_size", "70000"},
  };
  for (const auto& c : cases) {
    const std::string folder = FreshFolder(std::string(c.section) + "_" + c.key);
    {
      std::ofstream out(folder + "/handset.ini");
      out << "[" << c.section << "]\n" << c.key << "=" << c.value << "\n";
    }
    handset::Profile p;
    std::string error;
    EXPECT_FALSE(handset::LoadProfile(folder, &p, &error)) << c.key;
    EXPECT_NE(error.find(folder + "/handset.ini"), std::string::npos) << error;
    EXPECT_NE(error.find(c.key), std::string::npos) << error;
  }
}

TEST(ProfileTest, MalformedLineIsRefusedWithItsLineNumber) {
  const std::string folder = FreshFolder("p");
  {
    std::ofstream out(folder + "/handset.ini");
    out << "[chip]\ntype=10\nthis is not a key\n";
  }
  handset::Profile p;
  std::string error;
  EXPECT_FALSE(handset::LoadProfile(folder, &p, &error));
  EXPECT_NE(error.find("handset.ini:3"), std::string::npos) << error;
}

}  // namespace
}  // namespace handset_test
