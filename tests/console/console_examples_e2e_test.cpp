// The example configurations beside the program run as they stand against a
// virtual phone, from the program's folder where the sample load lies.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "console_run.h"

namespace console_test {
namespace {

class ConsoleExamplesTest : public ConsoleRun {
 protected:
  void SetUp() override {
    ConsoleRun::SetUp();
    m_Bin = std::string(KESTRIN_BINARY_DIR) + "/bin";
    ASSERT_TRUE(std::filesystem::exists(m_Bin + "/examples/console/download.xml"));
    ASSERT_TRUE(std::filesystem::exists(m_Bin + "/examples/load/NRV_SCATTER.txt"));
    m_Load.folder = m_Bin + "/examples/load";
    m_Load.setting_file = "NRV_SCATTER.txt";
    StartPhone();
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    m_Here = here;
    ASSERT_EQ(chdir(m_Bin.c_str()), 0);
  }
  void TearDown() override {
    EXPECT_EQ(chdir(m_Here.c_str()), 0);
    ConsoleRun::TearDown();
  }

  int RunExample(const std::string& name) {
    return Run(
        {"-i", std::string("examples/console/") + name, "-p", std::to_string(m_Phone->com())});
  }

  std::string m_Bin;
  std::string m_Here;
};

TEST_F(ConsoleExamplesTest, DownloadThenFormat) {
  const std::vector<Image> images = Images();
  ASSERT_EQ(images.size(), 4u);
  EXPECT_EQ(RunExample("download.xml"), 0) << m_Output;
  for (const Image& image : images) EXPECT_TRUE(ImageInFlash(image)) << image.name;

  EXPECT_EQ(RunExample("manual-format.xml"), 0) << m_Output;
  EXPECT_EQ(Flash(0, 0x10000), std::string(0x10000, '\xFF'));
  EXPECT_TRUE(ImageInFlash(images[1]));

  EXPECT_EQ(RunExample("format.xml"), 0) << m_Output;
  for (const Image& image : images) {
    EXPECT_EQ(Flash(image.begin, image.bytes.size()), std::string(image.bytes.size(), '\xFF'));
  }
}

TEST_F(ConsoleExamplesTest, EngineeringModeExamples) {
  EXPECT_EQ(RunExample("backup.xml"), 0) << m_Output;
  EXPECT_EQ(RunExample("reset-to-factory-default.xml"), 0) << m_Output;
  EXPECT_EQ(RunExample("restore.xml"), 0) << m_Output;
  EXPECT_EQ(RunExample("backup-download-restore.xml"), 0) << m_Output;
  for (const Image& image : Images()) EXPECT_TRUE(ImageInFlash(image)) << image.name;
}

}  // namespace
}  // namespace console_test
