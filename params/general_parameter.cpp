#include "params/general_parameter.h"

#include "common/log_sink.h"
#include "platform/win/numbers.h"

namespace {

#define EMI "emi-setting$"

struct TextDefault {
  const char* key;
  const char* text;
};

}  // namespace

void GeneralKestrinParameter::Init() {
  LogLine(kTraceLevel) << "GeneralKestrinParameter::Init()";
  KestrinParameter& p = *this;
  p["download-agent-file-path"] = "NRV_AllInOne_DA.bin";
  p["com-port"] = int32_t{0};
  p["send-root-cert-forcibly"] = "false";
  p["baudrate"] = "UART_BAUD_921600";
  p["baseband-chip"] = "AUTO_DETECT_BBCHIP";
  p["external-clock"] = "AUTO_DETECT_EXT_CLOCK";
  p["usb-download-without-battery"] = "false";
  p["enable-usb-datacard-download"] = "false";
  p["operation-method"] = "NOR_OPERATION";
  p["com-port-read-timeout"] = int32_t{268435455};
  p["com-port-write-timeout"] = int32_t{5000};
  p["baudrate-full-sync"] = int32_t{1};
  p["com-port-filter"] = "";
  p["speedup-bootrom-baudrate"] = "true";
  p["usb-high-speed-download"] = "true";
  p["da-non-standard-start-address"] = "0x40000800";
  p["da-sequential-download"] = "false";
  static const TextDefault kEmi[] = {
      {EMI "bank0-auto", "true"},
      {EMI "bank0-config", "0x00004102"},
      {EMI "bank1-auto", "true"},
      {EMI "bank1-config", "0x00004102"},
      {EMI "nand-acccon-auto", "true"},
      {EMI "nand-acccon-config", "0x000007FF"},
      {EMI "enable-dram-emi-config", "false"},
      {EMI "emi-gen-a", "0x00008A0A"},
      {EMI "emi-gen-b", "0x000000C0"},
      {EMI "emi-gen-c", "0x18C618C6"},
      {EMI "emi-gen-d", "0x00020001"},
      {EMI "emi-con-i", "0x02334000"},
      {EMI "emi-con-i-ext", "0x00000000"},
      {EMI "emi-con-j", "0x3CD23331"},
      {EMI "emi-con-k", "0x03000000"},
      {EMI "emi-con-l", "0x1B007004"},
      {EMI "emi-con-m", "0x00000000"},
      {EMI "emi-con-n", "0x00400003"},
      {EMI "emi-del-a", "0x00000000"},
      {EMI "emi-del-b", "0x00000000"},
      {EMI "emi-del-c", "0x00000000"},
      {EMI "emi-del-d", "0x00000000"},
      {EMI "emi-del-e", "0x00000000"},
      {EMI "emi-del-f", "0x00000000"},
      {EMI "emi-del-g", "0x00000000"},
      {EMI "emi-del-h", "0x00000000"},
      {EMI "emi-del-i", "0x00000000"},
      {EMI "emi-del-j", "0x00000000"},
      {EMI "emi-arb-a", "0x00000000"},
      {EMI "emi-arb-b", "0x00000000"},
      {EMI "emi-arb-c", "0x00000000"},
      {EMI "emi-arb-d", "0x00000000"},
      {EMI "emi-arb-e", "0x00000000"},
      {EMI "emi-arb-f", "0x00000000"},
      {EMI "emi-arb-g", "0x00000000"},
      {EMI "emi-arb-h", "0x00000000"},
      {EMI "emi-arb-i", "0x00000000"},
  };
  for (const TextDefault& d : kEmi) p[d.key] = d.text;
  p["bootrom-start-command-retry"] = int32_t{1};
  p["check-bbchip-hardware-version"] = "true";
  p["pull-down-GPIO17"] = "true";
  p["enable-NFI-cs1"] = "false";
  p["check-target-resource-layout"] = "true";
  p["auto-load-resource-by-scat"] = "true";
  p["compare-resource-project-id"] = "true";
  p["disable-flash-id-comparison"] = "false";
  p["skip-bootrom"] = "false";
  InitEnum();
}

void GeneralKestrinParameter::InitEnum() {
  LogLine(kTraceLevel) << "GeneralKestrinParameter::InitEnum()";
  m_BaudrateTable["UART_BAUD_921600"] = UART_BAUD_921600;
  m_BaudrateTable["UART_BAUD_460800"] = UART_BAUD_460800;
  m_BaudrateTable["UART_BAUD_230400"] = UART_BAUD_230400;
  m_BaudrateTable["UART_BAUD_115200"] = UART_BAUD_115200;
  m_BaudrateTable["UART_BAUD_57600"] = UART_BAUD_57600;
  m_BaudrateTable["UART_BAUD_38400"] = UART_BAUD_38400;
  m_BaudrateTable["UART_BAUD_19200"] = UART_BAUD_19200;
  m_BaudrateTable["UART_BAUD_9600"] = UART_BAUD_9600;
  m_BaudrateTable["UART_BAUD_4800"] = UART_BAUD_4800;
  m_BaudrateTable["UART_BAUD_2400"] = UART_BAUD_2400;
  m_BaudrateTable["UART_BAUD_1200"] = UART_BAUD_1200;
  m_BaudrateTable["UART_BAUD_300"] = UART_BAUD_300;
  m_BaudrateTable["UART_BAUD_110"] = UART_BAUD_110;

  m_BBChipTypeTable["QN410"] = QN410;
  m_BBChipTypeTable["QN410B"] = QN410B;
  m_BBChipTypeTable["QN422"] = QN422;
  m_BBChipTypeTable["QN422B"] = QN422B;
  m_BBChipTypeTable["QN457"] = QN457;
  m_BBChipTypeTable["QN436"] = QN436;
  m_BBChipTypeTable["QN462"] = QN462;
  m_BBChipTypeTable["QN445"] = QN445;
  m_BBChipTypeTable["QN427"] = QN427;
  m_BBChipTypeTable["QN418"] = QN418;
  m_BBChipTypeTable["QN418M"] = QN418M;
  m_BBChipTypeTable["QN439"] = QN439;
  m_BBChipTypeTable["QN471"] = QN471;
  m_BBChipTypeTable["QN491T"] = QN491T;
  m_BBChipTypeTable["QN403"] = QN403;
  m_BBChipTypeTable["QN445D"] = QN445D;
  m_BBChipTypeTable["QN418D"] = QN418D;
  m_BBChipTypeTable["QN403P"] = QN403P;
  m_BBChipTypeTable["QN483"] = QN483;
  m_BBChipTypeTable["QN451"] = QN451;
  m_BBChipTypeTable["QN451B"] = QN451B;
  m_BBChipTypeTable["QK442_MD"] = QK442_MD;
  m_BBChipTypeTable["QK442_AP"] = QK442_AP;
  m_BBChipTypeTable["QN491A"] = QN491A;
  m_BBChipTypeTable["QN442_MD"] = QN442_MD;
  m_BBChipTypeTable["QN442_AP"] = QN442_AP;
  m_BBChipTypeTable["QN414"] = QN414;
  m_BBChipTypeTable["QN468T"] = QN468T;
  m_BBChipTypeTable["QN475T"] = QN475T;
  m_BBChipTypeTable["QN491B"] = QN491B;
  m_BBChipTypeTable["QN475"] = QN475;
  m_BBChipTypeTable["QN475D"] = QN475D;
  m_BBChipTypeTable["QN406"] = QN406;
  m_BBChipTypeTable["QN432H"] = QN432H;
  m_BBChipTypeTable["QN432"] = QN432;
  m_BBChipTypeTable["QN478B"] = QN478B;
  m_BBChipTypeTable["QN425"] = QN425;
  m_BBChipTypeTable["QN468"] = QN468;
  m_BBChipTypeTable["QN409"] = QN409;
  m_BBChipTypeTable["QN425M"] = QN425M;
  m_BBChipTypeTable["QN425W"] = QN425W;
  m_BBChipTypeTable["AUTO_DETECT_BBCHIP"] = AUTO_DETECT_BBCHIP;
  m_BBChipTypeTable["UNKNOWN_BBCHIP_TYPE"] = UNKNOWN_BBCHIP_TYPE;

  m_ExtClockTable["EXT_13M"] = EXT_13M;
  m_ExtClockTable["EXT_26M"] = EXT_26M;
  m_ExtClockTable["EXT_39M"] = EXT_39M;
  m_ExtClockTable["EXT_52M"] = EXT_52M;
  m_ExtClockTable["AUTO_DETECT_EXT_CLOCK"] = AUTO_DETECT_EXT_CLOCK;
  m_ExtClockTable["UNKNOWN_EXT_CLOCK"] = UNKNOWN_EXT_CLOCK;
}

std::string GeneralKestrinParameter::BaudrateToString(UART_BAUDRATE value) const {
  return EnumToString(m_BaudrateTable, value);
}

std::string GeneralKestrinParameter::BBChipTypeToString(BBCHIP_TYPE value) const {
  return EnumToString(m_BBChipTypeTable, value);
}

std::string GeneralKestrinParameter::ExtClockToString(EXT_CLOCK value) const {
  return EnumToString(m_ExtClockTable, value);
}

UART_BAUDRATE GeneralKestrinParameter::StringToBaudrate(const std::string& key,
                                                        size_t index) const {
  return static_cast<UART_BAUDRATE>(StringToEnum(m_BaudrateTable, key, index));
}

BBCHIP_TYPE GeneralKestrinParameter::StringToBBChipType(const std::string& key,
                                                        size_t index) const {
  return static_cast<BBCHIP_TYPE>(StringToEnum(m_BBChipTypeTable, key, index));
}

EXT_CLOCK GeneralKestrinParameter::StringToExtClock(const std::string& key, size_t index) const {
  return static_cast<EXT_CLOCK>(StringToEnum(m_ExtClockTable, key, index));
}

bool GeneralKestrinParameter::IsUsbComPort() const {
  return GetString("com-port") == "USB";
}

int GeneralKestrinParameter::GetComPortNumber() const {
  const std::string text = GetString("com-port");
  if (text == "USB") return 0;
  // 0 is the set's default: no port given.
  int port = 0;
  if (text == "0") return 0;
  if (!win::ParseComNumber(text, &port)) {
    throw std::runtime_error("Invalid value of \"com-port\": \"" + text +
                             "\" is not \"USB\" or a COM port number");
  }
  return port;
}

void GeneralKestrinParameter::ClearConnectResult(ConnectResult& result) const {
  result = ConnectResult{};
}
