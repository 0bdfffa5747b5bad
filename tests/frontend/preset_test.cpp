#include <fstream>

#include "platform/win/files.h"
#include "ui/window_fixture.h"

namespace {

class Preset : public WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    app_->Initialize();
    app_->CreateForm(FormVelka);
  }
  static void WriteSettings(const std::string& text) {
    win::CreateFolders(win::ConfigFolder());
    std::ofstream(win::SettingsFilePath()) << text;
  }
};

TEST_F(Preset, WritesTheUpdatesLoadAsTheNewestDownloadAndKeepsTheRest) {
  WritePreset();
  WriteSettings("[ROM]\nversion=5.1.2\n[DL_HISTORY_0]\nscatter_file=/old.txt\n[KEEP]\na=1\n");
  FormVelka->PrepareRomSet();
  EXPECT_EQ(FormVelka->lbVersion->Caption(), "版本号：5.1.2");
  const std::string rom = work_ + "/rom/";
  const std::string expected_history =
      "[DL_HISTORY_0]\nscatter_file=" + rom +
      "HOLVEN60M_WAP_11B_BB.cfg\nfile_count=4\nfile0=" + rom +
      "HOLVEN60M_WAP_11B_BOOTLOADER_V005_QN448_OMBRA_11B_W13_08_MP_V5_F3.bin\n" +
      "file0_enable=1\nfile1=" + rom + "EXT_BOOTLOADER\nfile1_enable=1\nfile2=" + rom +
      "ROM\nfile2_enable=1\nfile3=" + rom + "VIVA\nfile3_enable=1\n";
  const std::string text = SettingsText();
  EXPECT_NE(text.find(expected_history), std::string::npos) << text;
  EXPECT_NE(text.find("[KEEP]\na=1"), std::string::npos) << text;
  EXPECT_NE(text.find("version=5.1.2"), std::string::npos) << text;
  EXPECT_FALSE(app_->Terminated());
}

TEST_F(Preset, AnEmptyVersionLeavesTheBuiltInLabel) {
  WritePreset();
  WriteSettings("[ROM]\nversion=\n");
  FormVelka->PrepareRomSet();
  EXPECT_EQ(FormVelka->lbVersion->Caption(), "版本号：4.0.0");
}

TEST_F(Preset, AMissingScatterFileIsToldAndEndsTheApplication) {
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDOK, "ROM文件不存在!"));
  FormVelka->PrepareRomSet();
  EXPECT_TRUE(app_->Terminated());
  EXPECT_EQ(SettingsText(), "");
}

TEST_F(Preset, ClosingWhileIdleEndsWithoutAQuestion) {
  FormVelka->bgCloseClick(FormVelka);
  EXPECT_TRUE(app_->Terminated());
}

TEST_F(Preset, ClosingDuringAnUpdateAsksAndNoKeepsItRunning) {
  FormVelka->m_Updating = true;
  script_.Expect(vcl::ScriptedAnswer::Message(vcl::IDNO, "当前正在刷机, 是否退出?"));
  FormVelka->bgCloseClick(FormVelka);
  EXPECT_FALSE(app_->Terminated());
  EXPECT_EQ(script_.Asked().back().caption, "警告");
}

}  // namespace
