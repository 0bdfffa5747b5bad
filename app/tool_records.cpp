#include "app/tool_records.h"

MultiLoadNode::MultiLoadNode() : m_ScatterPath("0") {
  m_ParamConfig.m_otp_op = OTP_WRITE;
  m_ParamConfig.m_gpio_gps_power_pin = GPS_PIN_NOT_GIVEN;
  m_ParamConfig.m_gpio_gps_reset_pin = GPS_PIN_NOT_GIVEN;
  m_ParamConfig.m_gpio_gps_standby_pin = GPS_PIN_NOT_GIVEN;
  m_ParamConfig.m_gpio_gps_32k_pin = GPS_PIN_NOT_GIVEN;
}

void FreeParamBuffers(ParamDownloadConfig_T& config) {
  delete[] config.m_cust_para_buf;
  config.m_cust_para_buf = nullptr;
  delete[] config.m_sec_ro_buf;
  config.m_sec_ro_buf = nullptr;
  delete[] config.m_otp_buf;
  config.m_otp_buf = nullptr;
}

bool operator==(const DownloadSet& a, const DownloadSet& b) {
  if (!(a.m_Scatter == b.m_Scatter)) return false;
  if (a.m_BinFiles.size() != b.m_BinFiles.size()) return false;
  for (size_t i = 0; i < a.m_BinFiles.size(); ++i) {
    if (!(a.m_BinFiles[i].m_Filepath == b.m_BinFiles[i].m_Filepath)) return false;
  }
  return true;
}
