#include <gtest/gtest.h>

#include "app/tool_records.h"
#include "app/tool_state.h"

namespace {

TEST(NewLoadNode, HasNoScatterNoHandleOtpWriteAndNoGpsPins) {
  const MultiLoadNode node;
  EXPECT_EQ(node.m_ScatterPath, "0");
  EXPECT_EQ(node.m_DlHandle, nullptr);
  EXPECT_EQ(node.m_RomSettingVersion, 0);
  const ParamDownloadConfig_T& p = node.m_ParamConfig;
  EXPECT_EQ(p.m_otp_op, 1);
  for (uint32_t pin : {p.m_gpio_gps_power_pin, p.m_gpio_gps_reset_pin, p.m_gpio_gps_standby_pin,
                       p.m_gpio_gps_32k_pin}) {
    EXPECT_EQ(pin, 0xFFFFu);
  }
  EXPECT_EQ(p.m_sec_ro_buf, nullptr);
  EXPECT_EQ(p.m_cust_para_len, 0u);
  EXPECT_TRUE(p.m_gps_firmware_path.IsEmpty());
}

TEST(DefaultLoadNode, IsTheCurrentLoadBeforeStartUp) {
  EXPECT_EQ(g_CurrentLoadNode, &g_DefaultLoadNode);
  EXPECT_EQ(g_DefaultLoadNode.m_ScatterPath, "0");
  EXPECT_EQ(g_DefaultLoadNode.m_ParamConfig.m_gpio_gps_32k_pin, 0xFFFFu);
  EXPECT_EQ(g_SelectedLoadNode, nullptr);
  EXPECT_TRUE(g_LoadNodes.empty());
}

TEST(InitialOptions, HoldTheValuesTheToolStartsWith) {
  // The options that do not start at 0.
  struct Case {
    const char* name;
    long long value;
    long long expected;
  };
  const Case cases[] = {
      {"g_ErrorDomain", g_ErrorDomain.load(), 1},
      {"g_ComPort", g_ComPort.load(), 1},
      {"g_ComReadTimeout", g_ComReadTimeout, 0x0FFFFFFF},
      {"g_ComWriteTimeout", g_ComWriteTimeout, 0x0FFFFFFF},
      {"g_BootRomStartCmdRetryCount", g_BootRomStartCmdRetryCount, 1},
      {"g_BaudrateFullSyncCount", g_BaudrateFullSyncCount, 1},
      {"g_SpeedUpBootRomBaudrate", g_SpeedUpBootRomBaudrate, 1},
      {"g_EnableUsb20", g_EnableUsb20, 1},
      {"g_PacketLength", g_PacketLength, 256},
      {"g_BBChipType", g_BBChipType, 254},
      {"g_ExternalClock", g_ExternalClock, 2},
      {"g_CheckEcoVersion", g_CheckEcoVersion, 1},
      {"g_CheckTgtResourceLayout", g_CheckTgtResourceLayout, 1},
      {"g_AutoLoadResByScat", g_AutoLoadResByScat, 1},
      {"g_PullDownGpio17", g_PullDownGpio17, 1},
      {"g_CompareProjectId", g_CompareProjectId, 1},
      {"g_NandAccconAuto", g_NandAccconAuto, 1},
      {"g_StopFlag", g_StopFlag.load(), 0},
      {"g_Busy", g_Busy.load(), 0},
      {"g_BaudrateIndex", g_BaudrateIndex, 0},
      {"g_MultiLoadOption", g_MultiLoadOption, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}

TEST(ToolStateReset, PutsTheStartValuesBackAndTheCurrentLoadOnTheDefaultNode) {
  g_LoadNodes.resize(2);
  g_CurrentLoadNode = &g_LoadNodes[1];
  g_DefaultLoadNode.m_ScatterPath = "a.txt";
  g_Busy = 1;
  g_StopFlag = STOP_REQUEST_VALUE;
  g_ComPort = 9;
  g_DownloadRetryTimes = 5;
  g_EmiBank[1].m_config = 7;
  g_ParamListToggledIndex = 3;
  g_RecordFolder = "/somewhere";

  g_ToolState = {};

  EXPECT_TRUE(g_LoadNodes.empty());
  EXPECT_EQ(g_CurrentLoadNode, &g_DefaultLoadNode);
  EXPECT_EQ(g_DefaultLoadNode.m_ScatterPath, "0");
  EXPECT_EQ(g_DefaultLoadNode.m_ParamConfig.m_otp_op, 1);
  EXPECT_EQ(g_Busy.load(), 0);
  EXPECT_EQ(g_StopFlag.load(), 0);
  EXPECT_EQ(g_ComPort.load(), 1);
  EXPECT_EQ(g_DownloadRetryTimes, 0);
  EXPECT_EQ(g_EmiBank[1].m_config, 0u);
  EXPECT_EQ(g_ParamListToggledIndex, -1);
  EXPECT_TRUE(g_RecordFolder.IsEmpty());
}

TEST(ToolStateReset, OneGroupLeavesTheOthersAsTheyAre) {
  g_ComPort = 9;
  g_FormatOption = FORMAT_TOTAL;
  g_ToolState.m_Target = {};
  EXPECT_EQ(g_FormatOption, 0);
  EXPECT_EQ(g_ComPort.load(), 9);
  g_ToolState = {};
}

TEST(DownloadSetEquality, ComparesScatterAndImagePathsButNotEnables) {
  const DownloadSet base{"a.txt", {{"x.bin", true}, {"y.bin", true}}};
  struct Case {
    const char* name;
    DownloadSet other;
    bool equal;
  };
  const Case cases[] = {
      {"same", base, true},
      {"enables differ", {"a.txt", {{"x.bin", false}, {"y.bin", false}}}, true},
      {"other scatter", {"b.txt", {{"x.bin", true}, {"y.bin", true}}}, false},
      {"other path", {"a.txt", {{"x.bin", true}, {"z.bin", true}}}, false},
      {"fewer images", {"a.txt", {{"x.bin", true}}}, false},
      {"order differs", {"a.txt", {{"y.bin", true}, {"x.bin", true}}}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base == c.other, c.equal) << c.name;
    EXPECT_EQ(c.other == base, c.equal) << c.name;
  }
}

TEST(FreeParamBuffersTest, FreesAndClearsEveryBuffer) {
  ParamDownloadConfig_T config;
  config.m_sec_ro_buf = new uint8_t[4];
  config.m_cust_para_buf = new uint8_t[4];
  config.m_otp_buf = new uint8_t[4];
  FreeParamBuffers(config);
  EXPECT_EQ(config.m_sec_ro_buf, nullptr);
  EXPECT_EQ(config.m_cust_para_buf, nullptr);
  EXPECT_EQ(config.m_otp_buf, nullptr);
  FreeParamBuffers(config);  // a second call frees nothing twice
}

}  // namespace
