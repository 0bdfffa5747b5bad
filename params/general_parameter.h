#pragma once
// The general parameter set of the console configuration ("general-setting"):
// the DA file, the COM port and its time-outs, baud rate, chip type and
// external clock, USB and boot options, the EMI register words and a few
// checks; the name tables of UART_BAUDRATE, BBCHIP_TYPE and EXT_CLOCK; the
// callbacks of the connection; and the fills of the Kolm and Zelto records.

#include <cstdint>
#include <string>

#include "params/callback_pair.h"
#include "params/kestrin_parameter.h"
#include "platform/norvane/kolm.h"

struct BootSecurity;
struct ZeltoConnectArg;
struct ZeltoConnectResult;
struct ZeltoUsbConnectArg;
struct ZeltoUsbConnectResult;

// Keys of the general set that Init does not enter: they are there only when
// a configuration (or the window's recording) gives them, and an absent key
// reads as empty text, which means "none". Entered empty, a saved
// configuration would carry "true" as the path.
constexpr char kScatterFilePathKey[] = "scatter-file-path";
constexpr char kAuthenticationFilePathKey[] = "authentication-file-path";
constexpr char kRootCertFilePathKey[] = "rootcert-file-path";
constexpr char kCertificationFilePathKey[] = "certification-file-path";

// The callbacks the connection records receive, with their user values.
struct GeneralCallbacks {
  CallbackPair<PowerOnCallbackFn> m_PowerOn;
  CallbackPair<BeforeDaCallbackFn> m_BeforeDa;
  CallbackPair<ChallengeCallbackFn> m_Challenge;
  CallbackPair<ChallengeEndCallbackFn> m_ChallengeEnd;
  CallbackPair<StageInitCallbackFn> m_DownloadDaInit;
  CallbackPair<StageProgressCallbackFn> m_DownloadDa;
  CallbackPair<DaReportCallbackFn> m_DaReport;
  CallbackPair<PromptCallbackFn> m_PreProcess;
};

class GeneralKestrinParameter : public KestrinParameter {
 public:
  GeneralKestrinParameter() = default;
  GeneralKestrinParameter(const GeneralKestrinParameter& source) = default;
  GeneralKestrinParameter& operator=(const GeneralKestrinParameter& source) = default;

  // Enters the 63 keys with their defaults (a key already there gets its
  // default again), then the name tables.
  void Init() override;
  void LoadElement(const XML::Node&, const std::string&, const Variant&) override {}
  virtual void InitEnum();

  // m_com_port, m_baudrate (when "baudrate" is present) and the two
  // time-outs; the other fields stay as the caller gave them.
  virtual void FillComPortSetting(ComPortSetting& setting) const;
  // The whole record. The EMI words the record points to belong to this
  // set, which must outlive the library call that receives the record.
  virtual void FillConnectArg(ConnectArg& arg, DA_HANDLE daHandle, AUTH_HANDLE authHandle,
                              SCERT_HANDLE scertHandle, ROOTCERT_HANDLE rootCertHandle);
  virtual void ClearConnectResult(ConnectResult& result) const;
  virtual void FillZeltoConnectArg(ZeltoConnectArg& arg, AUTH_HANDLE authHandle,
                                   SCERT_HANDLE scertHandle, ROOTCERT_HANDLE rootCertHandle) const;
  virtual void ClearZeltoConnectResult(ZeltoConnectResult& result) const;
  virtual void FillZeltoUsbConnectArg(ZeltoUsbConnectArg& arg, AUTH_HANDLE authHandle,
                                      SCERT_HANDLE scertHandle,
                                      ROOTCERT_HANDLE rootCertHandle) const;
  virtual void ClearZeltoUsbConnectResult(ZeltoUsbConnectResult& result) const;
  // The boot and security part of both libraries' boot records: the chip,
  // clock and start-command retries of the set, the 30 s boot time limit, its
  // power-on, before-DA and challenge callbacks and the given handles; the
  // caller adds UART or USB.
  BootSecurity GetBootSecurity(AUTH_HANDLE authHandle, SCERT_HANDLE scertHandle,
                               ROOTCERT_HANDLE rootCertHandle) const;

  // Value to name (empty when the value has none).
  std::string BaudrateToString(UART_BAUDRATE value) const;
  std::string BBChipTypeToString(BBCHIP_TYPE value) const;
  std::string ExtClockToString(EXT_CLOCK value) const;
  // The value of the name that element `index` of `key` holds ("Enum
  // doesn't exist" when the table lacks it).
  UART_BAUDRATE StringToBaudrate(const std::string& key, size_t index) const;
  BBCHIP_TYPE StringToBBChipType(const std::string& key, size_t index) const;
  EXT_CLOCK StringToExtClock(const std::string& key, size_t index) const;

  // The COM number of "com-port": 0 for the text "USB" (exactly), else a
  // plain decimal number; an error naming the value for anything else.
  int GetComPortNumber() const;
  bool IsUsbComPort() const;

  GeneralCallbacks m_Callbacks;
  EnumTable m_BaudrateTable;
  EnumTable m_BBChipTypeTable;
  EnumTable m_ExtClockTable;
  uint32_t m_EmiBank0Config = 0;
  uint32_t m_EmiBank1Config = 0;
  uint32_t m_NandAccconConfig = 0;
};
