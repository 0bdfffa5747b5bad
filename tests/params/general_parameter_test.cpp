// The general set: its keys and defaults, its name tables, its COM port.

#include "params/general_parameter.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

struct Default {
  const char* key;
  Variant value;
};

// Every key of the set in the order Init enters them, with its default.
const Default kDefaults[] = {
    {"download-agent-file-path", "NRV_AllInOne_DA.bin"},
    {"com-port", int32_t{0}},
    {"send-root-cert-forcibly", "false"},
    {"baudrate", "UART_BAUD_921600"},
    {"baseband-chip", "AUTO_DETECT_BBCHIP"},
    {"external-clock", "AUTO_DETECT_EXT_CLOCK"},
    {"usb-download-without-battery", "false"},
    {"enable-usb-datacard-download", "false"},
    {"operation-method", "NOR_OPERATION"},
    {"com-port-read-timeout", int32_t{268435455}},
    {"com-port-write-timeout", int32_t{5000}},
    {"baudrate-full-sync", int32_t{1}},
    {"com-port-filter", ""},
    {"speedup-bootrom-baudrate", "true"},
    {"usb-high-speed-download", "true"},
    {"da-non-standard-start-address", "0x40000800"},
    {"da-sequential-download", "false"},
    {"emi-setting$bank0-auto", "true"},
    {"emi-setting$bank0-config", "0x00004102"},
    {"emi-setting$bank1-auto", "true"},
    {"emi-setting$bank1-config", "0x00004102"},
    {"emi-setting$nand-acccon-auto", "true"},
    {"emi-setting$nand-acccon-config", "0x000007FF"},
    {"emi-setting$enable-dram-emi-config", "false"},
    {"emi-setting$emi-gen-a", "0x00008A0A"},
    {"emi-setting$emi-gen-b", "0x000000C0"},
    {"emi-setting$emi-gen-c", "0x18C618C6"},
    {"emi-setting$emi-gen-d", "0x00020001"},
    {"emi-setting$emi-con-i", "0x02334000"},
    {"emi-setting$emi-con-i-ext", "0x00000000"},
    {"emi-setting$emi-con-j", "0x3CD23331"},
    {"emi-setting$emi-con-k", "0x03000000"},
    {"emi-setting$emi-con-l", "0x1B007004"},
    {"emi-setting$emi-con-m", "0x00000000"},
    {"emi-setting$emi-con-n", "0x00400003"},
    {"emi-setting$emi-del-a", "0x00000000"},
    {"emi-setting$emi-del-b", "0x00000000"},
    {"emi-setting$emi-del-c", "0x00000000"},
    {"emi-setting$emi-del-d", "0x00000000"},
    {"emi-setting$emi-del-e", "0x00000000"},
    {"emi-setting$emi-del-f", "0x00000000"},
    {"emi-setting$emi-del-g", "0x00000000"},
    {"emi-setting$emi-del-h", "0x00000000"},
    {"emi-setting$emi-del-i", "0x00000000"},
    {"emi-setting$emi-del-j", "0x00000000"},
    {"emi-setting$emi-arb-a", "0x00000000"},
    {"emi-setting$emi-arb-b", "0x00000000"},
    {"emi-setting$emi-arb-c", "0x00000000"},
    {"emi-setting$emi-arb-d", "0x00000000"},
    {"emi-setting$emi-arb-e", "0x00000000"},
    {"emi-setting$emi-arb-f", "0x00000000"},
    {"emi-setting$emi-arb-g", "0x00000000"},
    {"emi-setting$emi-arb-h", "0x00000000"},
    {"emi-setting$emi-arb-i", "0x00000000"},
    {"bootrom-start-command-retry", int32_t{1}},
    {"check-bbchip-hardware-version", "true"},
    {"pull-down-GPIO17", "true"},
    {"enable-NFI-cs1", "false"},
    {"check-target-resource-layout", "true"},
    {"auto-load-resource-by-scat", "true"},
    {"compare-resource-project-id", "true"},
    {"disable-flash-id-comparison", "false"},
    {"skip-bootrom", "false"},
};

GeneralKestrinParameter Fresh() {
  GeneralKestrinParameter set;
  set.Init();
  return set;
}

TEST(GeneralDefaults, EveryKeyWithItsDefault) {
  const GeneralKestrinParameter set = Fresh();
  ASSERT_EQ(std::size(kDefaults), 63u);
  EXPECT_EQ(set.GetCount(), 63u);
  for (const Default& d : kDefaults) EXPECT_EQ(set.GetVariant(d.key), d.value) << d.key;
}

TEST(GeneralDefaults, InitResetsItsKeysAndKeepsOthers) {
  GeneralKestrinParameter set = Fresh();
  set["com-port"] = "USB";
  set["extra"] = "kept";
  set.Init();
  EXPECT_EQ(set.GetVariant("com-port"), Variant(int32_t{0}));
  EXPECT_EQ(set.GetString("extra"), "kept");
  EXPECT_EQ(set.GetCount(), 64u);
}

struct Name {
  const char* name;
  uint32_t value;
};

const Name kBaudrates[] = {
    {"UART_BAUD_921600", 1}, {"UART_BAUD_460800", 2}, {"UART_BAUD_230400", 3},
    {"UART_BAUD_115200", 4}, {"UART_BAUD_57600", 5},  {"UART_BAUD_38400", 6},
    {"UART_BAUD_19200", 7},  {"UART_BAUD_9600", 8},   {"UART_BAUD_4800", 9},
    {"UART_BAUD_2400", 10},  {"UART_BAUD_1200", 11},  {"UART_BAUD_300", 12},
    {"UART_BAUD_110", 13},
};

const Name kChips[] = {
    {"QN410", 0},
    {"QN410B", 1},
    {"QN422", 2},
    {"QN422B", 4},
    {"QN457", 5},
    {"QN436", 6},
    {"QN462", 7},
    {"QN445", 8},
    {"QN427", 9},
    {"QN418", 10},
    {"QN418M", 11},
    {"QN439", 12},
    {"QN471", 13},
    {"QN491T", 14},
    {"QN403", 15},
    {"QN445D", 16},
    {"QN418D", 17},
    {"QN403P", 18},
    {"QN483", 19},
    {"QN451", 20},
    {"QN451B", 21},
    {"QK442_MD", 22},
    {"QK442_AP", 23},
    {"QN491A", 24},
    {"QN442_MD", 25},
    {"QN442_AP", 26},
    {"QN414", 27},
    {"QN468T", 28},
    {"QN475T", 29},
    {"QN491B", 30},
    {"QN475", 32},
    {"QN475D", 33},
    {"QN406", 34},
    {"QN432H", 38},
    {"QN432", 37},
    {"QN478B", 40},
    {"QN425", 128},
    {"QN468", 129},
    {"QN409", 130},
    {"QN425M", 131},
    {"QN425W", 132},
    {"AUTO_DETECT_BBCHIP", 254},
    {"UNKNOWN_BBCHIP_TYPE", 255},
};

const Name kClocks[] = {
    {"EXT_13M", 1},
    {"EXT_26M", 2},
    {"EXT_39M", 3},
    {"EXT_52M", 4},
    {"AUTO_DETECT_EXT_CLOCK", 254},
    {"UNKNOWN_EXT_CLOCK", 255},
};

TEST(GeneralNames, EveryNameBothWays) {
  GeneralKestrinParameter set = Fresh();
  EXPECT_EQ(set.m_BaudrateTable.size() + set.m_BBChipTypeTable.size() + set.m_ExtClockTable.size(),
            62u);
  for (const Name& n : kBaudrates) {
    set["baudrate"] = n.name;
    EXPECT_EQ(set.StringToBaudrate("baudrate", 0), n.value) << n.name;
    EXPECT_EQ(set.BaudrateToString(static_cast<UART_BAUDRATE>(n.value)), n.name);
  }
  for (const Name& n : kChips) {
    set["baseband-chip"] = n.name;
    EXPECT_EQ(set.StringToBBChipType("baseband-chip", 0), n.value) << n.name;
    EXPECT_EQ(set.BBChipTypeToString(static_cast<BBCHIP_TYPE>(n.value)), n.name);
  }
  for (const Name& n : kClocks) {
    set["external-clock"] = n.name;
    EXPECT_EQ(set.StringToExtClock("external-clock", 0), n.value) << n.name;
    EXPECT_EQ(set.ExtClockToString(static_cast<EXT_CLOCK>(n.value)), n.name);
  }
}

TEST(GeneralNames, ValuesWithoutANameGiveEmptyText) {
  const GeneralKestrinParameter set = Fresh();
  for (uint32_t gap : {3u, 31u, 35u, 36u, 39u, 41u, 127u, 133u}) {
    EXPECT_EQ(set.BBChipTypeToString(static_cast<BBCHIP_TYPE>(gap)), "") << gap;
  }
  EXPECT_EQ(set.BaudrateToString(static_cast<UART_BAUDRATE>(0)), "");
  EXPECT_EQ(set.ExtClockToString(static_cast<EXT_CLOCK>(5)), "");
}

TEST(GeneralNames, UnknownNamesAreReportedAndRaised) {
  struct Case {
    const char* key;
    const char* text;
  };
  const Case cases[] = {
      {"baudrate", "uart_baud_921600"},
      {"baseband-chip", "QN999"},
      {"external-clock", "EXT_13M "},
  };
  for (const Case& c : cases) {
    GeneralKestrinParameter set = Fresh();
    set[c.key] = c.text;
    ::testing::internal::CaptureStdout();
    try {
      if (std::string(c.key) == "baudrate") set.StringToBaudrate(c.key, 0);
      if (std::string(c.key) == "baseband-chip") set.StringToBBChipType(c.key, 0);
      if (std::string(c.key) == "external-clock") set.StringToExtClock(c.key, 0);
      ADD_FAILURE() << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Enum doesn't exist");
    }
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              std::string("ERROR_ENUM_STRING: ") + c.text + "\n");
  }
}

TEST(GeneralComPort, UsbOrAPlainNumber) {
  struct Case {
    Variant value;
    int port;
    bool usb;
  };
  const Case cases[] = {
      {int32_t{0}, 0, false}, {"USB", 0, true},    {"7", 7, false},
      {" 12", 12, false},     {"263", 263, false}, {"0", 0, false},
  };
  for (const Case& c : cases) {
    GeneralKestrinParameter set = Fresh();
    set["com-port"] = c.value;
    EXPECT_EQ(set.GetComPortNumber(), c.port) << c.value.ToText();
    EXPECT_EQ(set.IsUsbComPort(), c.usb) << c.value.ToText();
  }
  for (const char* text : {"usb", "COM7", "7x", "", "-1", "USB ", "0x7", "00"}) {
    GeneralKestrinParameter set = Fresh();
    set["com-port"] = text;
    try {
      set.GetComPortNumber();
      ADD_FAILURE() << text;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Invalid value of \"com-port\": \"") + text +
                                           "\" is not \"USB\" or a COM port number");
    }
  }
}

TEST(GeneralCopy, CopiesKeysTablesCallbacksAndWords) {
  GeneralKestrinParameter set = Fresh();
  set["com-port"] = "5";
  set.m_EmiBank0Config = 9;
  set.m_Callbacks.m_PowerOn.user = &set;
  const GeneralKestrinParameter copy(set);
  EXPECT_EQ(copy.GetString("com-port"), "5");
  EXPECT_EQ(copy.m_BBChipTypeTable.size(), 43u);
  EXPECT_EQ(copy.m_EmiBank0Config, 9u);
  EXPECT_EQ(copy.m_Callbacks.m_PowerOn.user, &set);
}

}  // namespace
