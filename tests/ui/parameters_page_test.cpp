// The Parameters page through its controls: each part waits for its box,
// each Settings button opens the setting of the part's Write or Read
// choice, the setting dialogs write their summaries into the page, and the
// parameter files load, or are refused and change nothing.
#include <filesystem>
#include <vector>

#include "pages_fixture.h"

namespace {

using Part = MainFormParametersPage::Part MainFormParametersPage::*;

struct PartCase {
  const char* name;
  Part part;
  uint32_t ParamDownloadConfig_T::*write_enable;
  uint32_t ParamReadbackConfig_T::*read_enable;  // null: never read
  const char* box_caption;
  const char* group_caption;
};

const PartCase kParts[] = {
    {"OTP", &MainFormParametersPage::m_Otp, &ParamDownloadConfig_T::m_otp_enable,
     &ParamReadbackConfig_T::m_otp_enable, "OTP", " Parameters of OTP "},
    {"security", &MainFormParametersPage::m_SecSetting,
     &ParamDownloadConfig_T::m_sec_setting_enable, nullptr, "Security Settings",
     "Parameters of Security Settings"},
    {"secure RO", &MainFormParametersPage::m_SecRo, &ParamDownloadConfig_T::m_sec_ro_enable,
     &ParamReadbackConfig_T::m_sec_ro_enable, "Secure RO", " Parameters of Secure RO "},
    {"customer", &MainFormParametersPage::m_Cust, &ParamDownloadConfig_T::m_cust_para_enable,
     &ParamReadbackConfig_T::m_cust_para_enable, "Customer", " Parameters of Customer "},
    {"GPS", &MainFormParametersPage::m_Gps, &ParamDownloadConfig_T::m_gps_enable,
     &ParamReadbackConfig_T::m_gps_enable, "GPS FW", " Parameters of GPS FW "},
};

// Every control of a part's group is enabled (the security setting's Read
// choice apart, which never is) or disabled.
void ExpectPartEnabled(const MainFormParametersPage::Part& p, bool on, const char* name) {
  SCOPED_TRACE(name);
  EXPECT_EQ(p.m_Group->Enabled(), on);
  EXPECT_EQ(p.m_Write->Enabled(), on);
  EXPECT_EQ(p.m_Read->Enabled(), on && p.m_ReadInfo != nullptr);
  EXPECT_EQ(p.m_Setting->Enabled(), on);
  EXPECT_EQ(p.m_WriteLabel->Enabled(), on);
  EXPECT_EQ(p.m_WriteInfo->Enabled(), on);
  if (p.m_ReadInfo != nullptr) {
    EXPECT_EQ(p.m_ReadLabel->Enabled(), on);
    EXPECT_EQ(p.m_ReadInfo->Enabled(), on);
  }
}

class ParametersPage : public PagesFixture {
 protected:
  void SetUp() override {
    PagesFixture::SetUp();
    Trigger(Form().mi_Parameters);
  }

  // Ticks the part's box and chooses Write or Read.
  void Choose(const PartCase& c, bool write) {
    MainFormParametersPage::Part& p = Params().*c.part;
    if (!p.m_Box->Checked()) Click(p.m_Box);
    Click(write ? p.m_Write : p.m_Read);
  }

  std::string Path(const std::string& name) { return root_ + "/" + name; }
};

TEST_F(ParametersPage, EveryPartWaitsForItsBoxAndReadsUnlessItIsTheSecuritySetting) {
  MainFormParametersPage& page = Params();
  EXPECT_EQ(page.ts_Parameter->Caption(), "Parameters");
  EXPECT_EQ(page.gb_GeneralSettings->Caption(), "General Settings");
  EXPECT_EQ(page.bb_ParameterButton->Caption(), "UPDATE");
  EXPECT_EQ(page.bb_StopButton->Caption(), "STOP");
  for (const PartCase& c : kParts) {
    const MainFormParametersPage::Part& p = page.*c.part;
    SCOPED_TRACE(c.name);
    EXPECT_EQ(p.m_Box->Caption(), c.box_caption);
    EXPECT_FALSE(p.m_Box->Checked());
    EXPECT_EQ(p.m_Group->Caption(), c.group_caption);
    EXPECT_EQ(p.m_Write->Caption(), "Write");
    EXPECT_EQ(p.m_Read->Caption(), "Read");
    EXPECT_EQ(p.m_Setting->Caption(), "Settings");
    EXPECT_EQ(p.m_WriteLabel->Caption(), "Write Info:");
    EXPECT_EQ(p.m_Read->Checked(), c.read_enable != nullptr);
    EXPECT_EQ(p.m_Write->Checked(), c.read_enable == nullptr);
    EXPECT_EQ(p.m_ReadInfo != nullptr, c.read_enable != nullptr);
    if (p.m_ReadLabel != nullptr) {
      EXPECT_EQ(p.m_ReadLabel->Caption(), "Read Info:");
    }
    ExpectPartEnabled(p, false, c.name);
    // A Settings button that waits for its box opens nothing.
    Click(p.m_Setting);
  }
  EXPECT_EQ(g_ParamTargetIsPage, 0);
  EXPECT_FALSE(m_OTPSetting->Visible());
  EXPECT_FALSE(m_SecuritySetting->Visible());
  EXPECT_FALSE(m_ParameterReadSetting->Visible());
}

TEST_F(ParametersPage, ABoxEnablesItsPartInBothBlocksAndItsGroup) {
  for (const PartCase& c : kParts) {
    SCOPED_TRACE(c.name);
    MainFormParametersPage::Part& p = Params().*c.part;
    Click(p.m_Box);
    EXPECT_EQ(g_ParamDownloadConfig.*c.write_enable, 1u);
    if (c.read_enable != nullptr) {
      EXPECT_EQ(g_ParamReadbackConfig.*c.read_enable, 1u);
    }
    ExpectPartEnabled(p, true, c.name);
    for (const PartCase& other : kParts) {
      if (&other == &c) continue;
      EXPECT_EQ(g_ParamDownloadConfig.*other.write_enable, 0u) << other.name;
      if (other.read_enable != nullptr) {
        EXPECT_EQ(g_ParamReadbackConfig.*other.read_enable, 0u) << other.name;
      }
    }
    Click(p.m_Box);
    EXPECT_EQ(g_ParamDownloadConfig.*c.write_enable, 0u);
    if (c.read_enable != nullptr) {
      EXPECT_EQ(g_ParamReadbackConfig.*c.read_enable, 0u);
    }
    ExpectPartEnabled(p, false, c.name);
  }
}

TEST_F(ParametersPage, OtpWriteSettingsShowTheOperationAndRangeOfThePagesBlock) {
  struct Case {
    int op;
    vcl::TRadioButton* Tm_OTPSetting::*radio;
    bool range_set;
  } cases[] = {
      {0, &Tm_OTPSetting::m_Write, true},
      {1, &Tm_OTPSetting::m_Write, false},
      {2, &Tm_OTPSetting::m_Lock, true},
      {3, &Tm_OTPSetting::m_WriteLock, true},
  };
  Choose(kParts[0], true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.op);
    g_ParamTargetIsPage = 0;
    g_ParamDownloadConfig.m_otp_op = c.op;
    g_ParamDownloadConfig.m_otp_addr = 16;
    g_ParamDownloadConfig.m_otp_len = 8;
    g_ParamDownloadConfig.m_otp_range_set = c.range_set ? 1 : 0;
    g_ParamDownloadConfig.m_otp_path = "/data/otp.bin";
    Click(Params().m_Otp.m_Setting);
    EXPECT_EQ(g_ParamTargetIsPage, 1);
    EXPECT_TRUE(m_OTPSetting->Visible());
    EXPECT_TRUE((m_OTPSetting->*c.radio)->Checked());
    EXPECT_EQ(m_OTPSetting->m_otp_addr->Text(), c.range_set ? "16" : "");
    EXPECT_EQ(m_OTPSetting->m_otp_len->Text(), c.range_set ? "8" : "");
    EXPECT_EQ(m_OTPSetting->m_otp_file->Text(), "/data/otp.bin");
    Click(m_OTPSetting->m_Cancel);
    EXPECT_FALSE(m_OTPSetting->Visible());
  }
}

TEST_F(ParametersPage, SettingsOpenThePartsSettingByItsChoice) {
  g_ParamReadbackConfig.m_otp_range_set = 1;
  g_ParamReadbackConfig.m_otp_addr = 32;
  g_ParamReadbackConfig.m_otp_len = 4;
  g_ParamReadbackConfig.m_otp_path = "/data/otp_back.bin";
  g_ParamReadbackConfig.m_sec_ro_len_set = 1;
  g_ParamReadbackConfig.m_sec_ro_len = 64;
  g_ParamReadbackConfig.m_sec_ro_path = "/data/sec_ro_back.bin";
  g_ParamReadbackConfig.m_cust_para_path = "/data/cust_back.bin";  // no length entered
  g_ParamReadbackConfig.m_gps_len_set = 1;
  g_ParamReadbackConfig.m_gps_len = 2048;
  g_ParamReadbackConfig.m_gps_path = "/data/gps_back.bin";
  g_ParamDownloadConfig.m_sec_setting = 0x201;
  struct Case {
    const PartCase& part;
    bool write;
    int kind;  // of the read setting; 0: another dialog
    const char* file_title;
    const char* address;
    const char* length;
    const char* path;
  } cases[] = {
      {kParts[0], false, 3, nullptr, "32", "4", "/data/otp_back.bin"},
      {kParts[1], true, 0, nullptr, nullptr, nullptr, nullptr},
      {kParts[2], true, 0, "Open Secure RO file ...", nullptr, nullptr, nullptr},
      {kParts[2], false, 1, nullptr, "", "64", "/data/sec_ro_back.bin"},
      {kParts[3], true, 0, "Open Customer Parameter file ...", nullptr, nullptr, nullptr},
      {kParts[3], false, 2, nullptr, "", "", "/data/cust_back.bin"},
      {kParts[4], true, 0, "Open GPS firmware ...", nullptr, nullptr, nullptr},
      {kParts[4], false, 4, nullptr, "", "2048", "/data/gps_back.bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.part.name) + (c.write ? " write" : " read"));
    Choose(c.part, c.write);
    g_ParamTargetIsPage = 0;
    g_ParamReadSettingKind = 0;
    if (c.file_title != nullptr) ExpectFileCancel(c.file_title);
    Click((Params().*c.part.part).m_Setting);
    EXPECT_EQ(g_ParamTargetIsPage, 1);
    EXPECT_EQ(script_.Remaining(), 0u);
    if (c.kind != 0) {
      EXPECT_EQ(g_ParamReadSettingKind, c.kind);
      EXPECT_TRUE(m_ParameterReadSetting->Visible());
      EXPECT_EQ(m_ParameterReadSetting->m_addr->Text(), c.address);
      EXPECT_EQ(m_ParameterReadSetting->m_len->Text(), c.length);
      EXPECT_EQ(m_ParameterReadSetting->m_file->Text(), c.path);
      Click(m_ParameterReadSetting->m_Cancel);
    } else if (c.file_title == nullptr) {
      // The security setting, its boxes from the page's block.
      EXPECT_TRUE(m_SecuritySetting->Visible());
      EXPECT_TRUE(m_SecuritySetting->m_LockDown->Checked());
      EXPECT_TRUE(m_SecuritySetting->m_RestrictedAreaForbidden->Checked());
      EXPECT_FALSE(m_SecuritySetting->m_Boxes[1]->Checked());
      Click(m_SecuritySetting->m_Cancel);
    }
  }
}

TEST_F(ParametersPage, TheSettingDialogsWriteTheirSummariesIntoThePage) {
  const std::string otp = Path("otp.bin");
  PutFile(otp, "\1\2\3\4\5\6\7\10");
  Choose(kParts[0], true);
  Click(Params().m_Otp.m_Setting);
  ExpectFile("Open OTP file ...", otp);
  Click(m_OTPSetting->BitBtn1);
  Type(m_OTPSetting->m_otp_addr, "16");
  Click(m_OTPSetting->m_OK);
  EXPECT_FALSE(m_OTPSetting->Visible());
  EXPECT_EQ(Params().m_Otp.m_WriteInfo->Text(), AnsiString("addr(0x00000010), len(8), ") +
                                                    Kolm_OtpOperationToString(OTP_WRITE) + ", " +
                                                    otp.c_str());

  Choose(kParts[1], true);
  Click(Params().m_SecSetting.m_Setting);
  Click(m_SecuritySetting->m_LockDown);
  Click(m_SecuritySetting->m_OK);
  EXPECT_EQ(Params().m_SecSetting.m_WriteInfo->Text(),
            "SecuritySetting(Lockdown), CODE(W/R/F), SEC_RO(W/R), FAT(W/R/F)");

  struct Read {
    const PartCase& part;
    const char* address;
    const char* summary;
  } reads[] = {
      {kParts[0], "32", "addr(0x00000020), len(64), "},
      {kParts[2], "", "len(64): "},
      {kParts[3], "", "len(64): "},
      {kParts[4], "", "len(64): "},
  };
  for (const Read& r : reads) {
    SCOPED_TRACE(r.part.name);
    Choose(r.part, false);
    Click((Params().*r.part.part).m_Setting);
    Type(m_ParameterReadSetting->m_addr, r.address);
    Type(m_ParameterReadSetting->m_len, "64");
    const std::string back = Path(std::string(r.part.name) + "_back.bin");
    ExpectFile("Save file as...", back);
    Click(m_ParameterReadSetting->BitBtn1);
    Click(m_ParameterReadSetting->m_OK);
    EXPECT_FALSE(m_ParameterReadSetting->Visible());
    EXPECT_EQ((Params().*r.part.part).m_ReadInfo->Text(), AnsiString(r.summary) + back.c_str());
  }
  EXPECT_EQ(g_ParamReadbackConfig.m_otp_addr, 32u);
  EXPECT_EQ(g_ParamReadbackConfig.m_sec_ro_len, 64u);
}

struct WholeFileCase {
  const PartCase& part;
  const char* title;
  const char* failure;
  uint32_t ParamDownloadConfig_T::*length;
  uint8_t* ParamDownloadConfig_T::*buffer;
  AnsiString ParamDownloadConfig_T::*path;
};

TEST_F(ParametersPage, SecureRoAndCustomerFilesLoadWholeOrChangeNothing) {
  const WholeFileCase cases[] = {
      {kParts[2], "Open Secure RO file ...", "Failed to load this Secure RO file \"",
       &ParamDownloadConfig_T::m_sec_ro_len, &ParamDownloadConfig_T::m_sec_ro_buf,
       &ParamDownloadConfig_T::m_sec_ro_path},
      {kParts[3], "Open Customer Parameter file ...",
       "Failed to load this Customer Parameter file \"", &ParamDownloadConfig_T::m_cust_para_len,
       &ParamDownloadConfig_T::m_cust_para_buf, &ParamDownloadConfig_T::m_cust_para_path},
  };
  const std::string good = Path("five.bin");
  const std::string empty = Path("empty.bin");
  const std::string missing = Path("missing.bin");
  PutFile(good, "ABCDE");
  PutFile(empty, "");
  for (const WholeFileCase& c : cases) {
    SCOPED_TRACE(c.part.name);
    ParamDownloadConfig_T& block = g_ParamDownloadConfig;
    MainFormParametersPage::Part& p = Params().*c.part.part;
    Choose(c.part, true);
    block.*c.part.write_enable = 0;

    // Cancel, and a file that cannot be read: nothing changes.
    ExpectFileCancel(c.title);
    Click(p.m_Setting);
    ExpectFile(c.title, empty);
    ExpectMessage(std::string(c.failure) + empty + "\" !");
    Click(p.m_Setting);
    EXPECT_EQ(block.*c.buffer, nullptr);
    EXPECT_EQ(block.*c.length, 0u);
    EXPECT_TRUE((block.*c.path).IsEmpty());
    EXPECT_EQ(block.*c.part.write_enable, 0u);
    EXPECT_TRUE(p.m_WriteInfo->Text().IsEmpty());

    // A file of five bytes loads as six, the last one zero.
    ExpectFile(c.title, good);
    Click(p.m_Setting);
    ASSERT_NE(block.*c.buffer, nullptr);
    EXPECT_EQ(block.*c.length, 6u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block.*c.buffer), 6),
              std::string("ABCDE\0", 6));
    EXPECT_EQ(block.*c.path, good.c_str());
    EXPECT_EQ(block.*c.part.write_enable, 1u);
    const AnsiString summary = AnsiString("len(6): ") + good.c_str();
    EXPECT_EQ(p.m_WriteInfo->Text(), summary);

    // A later failure keeps what was loaded.
    const uint8_t* loaded = block.*c.buffer;
    ExpectFile(c.title, missing);
    ExpectMessage(std::string(c.failure) + missing + "\" !");
    Click(p.m_Setting);
    EXPECT_EQ(block.*c.buffer, loaded);
    EXPECT_EQ(block.*c.length, 6u);
    EXPECT_EQ(block.*c.path, good.c_str());
    EXPECT_EQ(p.m_WriteInfo->Text(), summary);
  }
}

TEST_F(ParametersPage, GpsFirmwareNeedsGpsIniBesideItAndTakesItsPins) {
  struct Case {
    const char* name;
    const char* ini;  // null: no gps.ini
    bool empty_firmware;
    std::vector<uint32_t> pins;  // empty: refused
  } cases[] = {
      {"no gps.ini", nullptr, false, {}},
      {"an empty firmware", "[GPIO]\ngpio_gps_power_pin=5\n", true, {}},
      {"no GPIO section", "[GPS]\nbaud=115200\n", false, {1, 25, 42, 36}},
      {"some keys",
       "[GPIO]\ngpio_gps_power_pin=5\ngpio_gps_reset_pin=0x10\n",
       false,
       {5, 16, 0xFFFF, 0xFFFF}},
      {"every key",
       "[GPIO]\ngpio_gps_power_pin=7\ngpio_gps_reset_pin=8\ngpio_gps_standby_pin=9\n"
       "gpio_gps_32k_pin=10\n",
       false,
       {7, 8, 9, 10}},
  };
  Choose(kParts[4], true);
  ExpectFileCancel("Open GPS firmware ...");
  Click(Params().m_Gps.m_Setting);
  EXPECT_EQ(g_ParamDownloadConfig.m_gps_firmware_path, "");

  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = Path("gps" + std::to_string(++n));
    std::filesystem::create_directories(folder);
    const std::string firmware = folder + "/M-core";
    PutFile(firmware, c.empty_firmware ? "" : std::string(1000, 'G'));
    if (c.ini != nullptr) PutFile(folder + "/gps.ini", c.ini);
    const ParamDownloadConfig_T before = g_ParamDownloadConfig;
    const AnsiString shown = Params().m_Gps.m_WriteInfo->Text();
    ExpectFile("Open GPS firmware ...", firmware);
    if (c.ini == nullptr) {
      ExpectMessage("Can not find gps.ini in the folder of this GPS firmware!");
    } else if (c.empty_firmware) {
      ExpectMessage("Failed to load this GPS firmware \"" + firmware + "\" !");
    }
    Click(Params().m_Gps.m_Setting);
    const ParamDownloadConfig_T& after = g_ParamDownloadConfig;
    if (c.pins.empty()) {
      EXPECT_EQ(after.m_gps_firmware_path, before.m_gps_firmware_path);
      EXPECT_EQ(after.m_gps_firmware_len, before.m_gps_firmware_len);
      EXPECT_EQ(after.m_gpio_gps_power_pin, before.m_gpio_gps_power_pin);
      EXPECT_EQ(Params().m_Gps.m_WriteInfo->Text(), shown);
      continue;
    }
    EXPECT_EQ(after.m_gps_enable, 1u);
    EXPECT_EQ(after.m_gps_folder, folder.c_str());
    EXPECT_EQ(after.m_gps_firmware_path, firmware.c_str());
    EXPECT_EQ(after.m_gps_ini_path, (folder + "/gps.ini").c_str());
    EXPECT_EQ(after.m_gps_firmware_len, 1000u);
    EXPECT_EQ((std::vector<uint32_t>{after.m_gpio_gps_power_pin, after.m_gpio_gps_reset_pin,
                                     after.m_gpio_gps_standby_pin, after.m_gpio_gps_32k_pin}),
              c.pins);
    EXPECT_EQ(Params().m_Gps.m_WriteInfo->Text(), AnsiString("len(1000): ") + firmware.c_str());
  }
}

}  // namespace
