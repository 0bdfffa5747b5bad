// Console mode refuses what it must not do, says why, and shows its
// progress: a file that is no DA, a format of a storage the phone lacks, a
// scatter file whose regions overlap, a packet length out of range; the
// percentages of every stage of the sample load.

#include <gtest/gtest.h>

#include <random>

#include "console_run.h"

namespace console_test {
namespace {

class ConsoleRefusalTest : public ConsoleRun {
 protected:
  void SetUp() override {
    ConsoleRun::SetUp();
    MakeLoad();
    StartPhone();
  }

  std::string FlashFile() const { return FileBytes(m_Dir + "/phone/flash.bin"); }

  // Where `text` first shows after `after`, or npos.
  size_t PrintedAfter(const std::string& after, const std::string& text) const {
    const size_t at = m_Output.find(after);
    return at == std::string::npos ? at : m_Output.find(text, at);
  }
};

TEST_F(ConsoleRefusalTest, AFileThatIsNoDaFailsTheDownloadBeforeThePhoneIsTouched) {
  std::string noise(1000, '\0');
  std::mt19937 random(14);
  for (char& c : noise) c = static_cast<char>(random());
  const std::string da = m_Dir + "/random.bin";
  PutFile(da, noise);
  const std::string before = FlashFile();
  const std::string path = WriteConfig(General() + Download({"BOOTLOADER", "ROM", "IMAGE_2"}));
  EXPECT_EQ(Run({"-i", path, "-d", da}), 3) << m_Output;
  EXPECT_TRUE(Printed("DA_Load() failed")) << m_Output;
  EXPECT_FALSE(Printed("Download succeeded.")) << m_Output;
  EXPECT_EQ(m_Phone->handset().requests_handled(), 0u);
  EXPECT_TRUE(FlashFile() == before);
}

TEST_F(ConsoleRefusalTest, AnEmmcFormatOnANorPhoneChangesNothing) {
  ASSERT_EQ(Run({"-i", WriteConfig(General() + Download({"BOOTLOADER", "ROM", "IMAGE_2"}), "4.0",
                                   "download.xml")}),
            0)
      << m_Output;
  const std::string before = FlashFile();
  const std::string format = WriteConfig(
      General() +
          "<format-setting><format-setting-choice><storage>HW_STORAGE_EMMC</storage>"
          "<format-action>TOTAL_FORMAT</format-action></format-setting-choice></format-setting>",
      "4.0", "format.xml");
  EXPECT_EQ(Run({"-v", "-i", format}), 3) << m_Output;
  EXPECT_TRUE(Printed("Format failed: S_NAND_NOT_FOUND")) << m_Output;
  EXPECT_FALSE(Printed("Format NOR")) << m_Output;
  EXPECT_TRUE(FlashFile() == before) << "the NOR flash was erased";
}

TEST_F(ConsoleRefusalTest, OverlappingRegionsAreReportedByTheirReason) {
  std::string scatter = FileBytes(ScatterPath());
  // The second region starts inside the first.
  const size_t at = scatter.find("region = ", scatter.find("[ROM]"));
  ASSERT_NE(at, std::string::npos);
  scatter.replace(at, scatter.find('\n', at) - at, "region = 0x00000100");
  PutFile(m_Dir + "/load/OVERLAP.txt", scatter);
  const std::string path = WriteConfig(
      General() + Download({"BOOTLOADER", "ROM", "IMAGE_2"}, "", m_Dir + "/load/OVERLAP.txt"));
  // Refused before anything reaches the phone, with the reason.
  EXPECT_EQ(Run({"-i", path}), 4) << m_Output;
  EXPECT_TRUE(Printed("DL_CreateROMEntries failed: S_SCAT_REGIONS_OVERLAP")) << m_Output;
  EXPECT_TRUE(Printed("is not ready: S_SCAT_REGIONS_OVERLAP")) << m_Output;
  EXPECT_EQ(m_Phone->handset().requests_handled(), 0u);
  EXPECT_FALSE(Printed("S_DL_FILE_NOT_LOADED")) << m_Output;
}

TEST_F(ConsoleRefusalTest, APacketLengthOfSixtyFourKibIsTakenAndOneBeyondIsRefused) {
  const std::string largest =
      WriteConfig(General() + Download({"BOOTLOADER", "ROM", "IMAGE_2"},
                                       "<packet-length>65536</packet-length>"),
                  "4.0", "largest.xml");
  EXPECT_EQ(Run({"-i", largest}), 0) << m_Output;
  EXPECT_FALSE(Printed("DL_SetPacketLength")) << m_Output;

  const std::string beyond =
      WriteConfig(General() + Download({"BOOTLOADER", "ROM", "IMAGE_2"},
                                       "<packet-length>65537</packet-length>"),
                  "4.0", "beyond.xml");
  EXPECT_EQ(Run({"-i", beyond}), 3) << m_Output;
  EXPECT_TRUE(Printed("DL_SetPacketLength() failed: packet-length 65537 is not from 256 to 65536"))
      << m_Output;
  EXPECT_FALSE(Printed("Download succeeded.")) << m_Output;
}

TEST_F(ConsoleRefusalTest, EveryStageOfTheSampleLoadShowsItsPercentages) {
  const std::string path = WriteConfig(General() + Download({"BOOTLOADER", "ROM", "IMAGE_2"}));
  ASSERT_EQ(Run({"-v", "-i", path}), 0) << m_Output;
  const char* stages[] = {"Downloading DA...", "Downloading bootloader...", "Downloading images...",
                          "Download succeeded."};
  for (size_t i = 0; i + 1 < std::size(stages); ++i) {
    const size_t begin = m_Output.find(stages[i]);
    const size_t end = m_Output.find(stages[i + 1]);
    ASSERT_NE(begin, std::string::npos) << stages[i] << "\n" << m_Output;
    ASSERT_NE(end, std::string::npos) << stages[i + 1] << "\n" << m_Output;
    const std::string stage = m_Output.substr(begin, end - begin);
    EXPECT_NE(stage.find("\r50% of image data sent to the target."), std::string::npos) << stage;
    EXPECT_NE(stage.find("\r100% of image data sent to the target."), std::string::npos) << stage;
    // The line keeps the last percentage it printed, 0 at first: every
    // stage after the first begins again at 0 %.
    if (i > 0) {
      EXPECT_NE(stage.find("\r0% of image data sent to the target."), std::string::npos) << stage;
    }
  }
}

}  // namespace
}  // namespace console_test
