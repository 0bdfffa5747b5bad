#pragma once
// The general setting of a console configuration ("general-setting"): the
// settings every command shares, and the handles its commands hold while
// they live: the USB switch of a data card and the two certificates.

#include "console/serializable.h"
#include "params/general_parameter.h"
#include "platform/norvane/pelvo.h"

namespace ConsoleMode {

class GeneralSetting : public XML::Serializable {
 public:
  static constexpr const char* kElementName = "general-setting";

  // The defaults, the console's callbacks, then the element's values; dumps.
  explicit GeneralSetting(const XML::Node& element);
  // The given set's keys, name tables, callbacks and EMI words; no dump.
  explicit GeneralSetting(const GeneralKestrinParameter& parameter);
  // A copy holds the same keys, name tables and callbacks, and no handle:
  // the handles stay with the setting that took them.
  GeneralSetting(const GeneralSetting& other);
  GeneralSetting& operator=(const GeneralSetting&) = delete;
  // Releases the USB switch and the certificates it holds.
  ~GeneralSetting() override;

  void LoadXML(const XML::Node& element) override;
  void SaveXML(XML::Node& parent) const override;
  void Dump() const;

  // (Re)load the root certificate ("rootcert-file-path") and the SCTRL
  // certificate ("certification-file-path"). No path: the handle is
  // released and the answer is true. A path whose file does not load:
  // "Fail to create RootCert" (SCTRL_CERT), handle 0 and false.
  bool LoadRootCert();
  bool LoadSctrlCert();

  GeneralKestrinParameter& GetParameter() { return m_Parameter; }
  const GeneralKestrinParameter& GetParameter() const { return m_Parameter; }

  PELVO_HANDLE m_UsbSwitch = nullptr;
  ROOTCERT_HANDLE m_RootCert = nullptr;
  SCERT_HANDLE m_SctrlCert = nullptr;

 private:
  void SetConsoleCallbacks();

  GeneralKestrinParameter m_Parameter;
};

}  // namespace ConsoleMode
