#include "console/general_setting.h"

#include <iostream>

#include "console/command_settings.h"
#include "console/logger.h"
#include "console/progress_callbacks.h"
#include "console/progress_guard.h"
#include "console/xml_mapping.h"

namespace ConsoleMode {

GeneralSetting::GeneralSetting(const XML::Node& element) {
  m_Parameter.Init();
  SetConsoleCallbacks();
  LoadXML(element);
}

GeneralSetting::GeneralSetting(const GeneralKestrinParameter& parameter) : m_Parameter(parameter) {}

GeneralSetting::GeneralSetting(const GeneralSetting& other)
    : XML::Serializable(other), m_Parameter(other.m_Parameter) {}

GeneralSetting::~GeneralSetting() {
  if (m_UsbSwitch != nullptr) {
    g_Logger.SetLevel(1) << "Disable Pelvotool" << std::endl;
    DisableUSBSwitch(m_UsbSwitch);
    m_UsbSwitch = nullptr;
  }
  if (m_RootCert != nullptr) {
    g_Logger.SetLevel(1) << "Destroy RootCert" << std::endl;
    ROOTCERT_Destroy(&m_RootCert);
    m_RootCert = nullptr;
  }
  if (m_SctrlCert != nullptr) {
    SCERT_Destroy(&m_SctrlCert);
    m_SctrlCert = nullptr;
  }
}

void GeneralSetting::SetConsoleCallbacks() {
  GeneralCallbacks& callbacks = m_Parameter.m_Callbacks;
  callbacks = GeneralCallbacks{};
  callbacks.m_PowerOn = {ConsolePowerOnCallback, nullptr};
  callbacks.m_Challenge = {Vaxa_Challenge, this};
  callbacks.m_ChallengeEnd = {Vaxa_ChallengeEnd, this};
  callbacks.m_DownloadDaInit = {ConsoleDaDownloadInitCallback, nullptr};
  callbacks.m_DownloadDa = {GuardedDownloadProgressCallback, nullptr};
}

void GeneralSetting::LoadXML(const XML::Node& element) {
  ReadGeneralElement(
      element, [this](const std::string& key, const Variant& value) { m_Parameter[key] = value; });
  Dump();
}

void GeneralSetting::SaveXML(XML::Node& parent) const {
  SaveParameter(parent, kElementName, m_Parameter);
}

void GeneralSetting::Dump() const {
  DumpParameter("[General setting]", m_Parameter);
}

namespace {

// The shared steps of the two certificate loads.
template <typename Handle>
struct CertificateCalls {
  int (*create)(Handle*);
  int (*destroy)(Handle*);
  int (*load)(Handle, const char*);
  int (*unload)(Handle);
  const char* reloadText;
  const char* createText;
  const char* failText;
};

template <typename Handle>
bool LoadCertificate(const std::string& path, Handle* handle,
                     const CertificateCalls<Handle>& calls) {
  if (path.empty()) {
    if (*handle != nullptr) {
      calls.unload(*handle);
      calls.destroy(handle);
      *handle = nullptr;
    }
    return true;
  }
  if (*handle != nullptr) {
    g_Logger.SetLevel(1) << calls.reloadText << std::endl;
    calls.unload(*handle);
  } else {
    g_Logger.SetLevel(1) << calls.createText << std::endl;
    calls.create(handle);
  }
  if (calls.load(*handle, path.c_str()) != 0) {
    calls.destroy(handle);
    *handle = nullptr;
    g_Logger.SetLevel(1) << calls.failText << std::endl;
    return false;
  }
  return true;
}

}  // namespace

bool GeneralSetting::LoadRootCert() {
  static const CertificateCalls<ROOTCERT_HANDLE> kCalls{
      ROOTCERT_Create,          ROOTCERT_Destroy,  ROOTCERT_Load,
      ROOTCERT_Unload,          "Reload RootCert", "Create RootCert",
      "Fail to create RootCert"};
  return LoadCertificate(m_Parameter.GetString("rootcert-file-path"), &m_RootCert, kCalls);
}

bool GeneralSetting::LoadSctrlCert() {
  static const CertificateCalls<SCERT_HANDLE> kCalls{SCERT_Create,
                                                     SCERT_Destroy,
                                                     SCERT_Load,
                                                     SCERT_Unload,
                                                     "Reload SCTRL_CERT",
                                                     "Create SCTRL_CERT",
                                                     "Fail to create SCTRL_CERT"};
  return LoadCertificate(m_Parameter.GetString("certification-file-path"), &m_SctrlCert, kCalls);
}

}  // namespace ConsoleMode
