// The general set's part of the boot records that both libraries share.

#include "common/boot_security.h"
#include "params/general_parameter.h"

namespace {

constexpr uint32_t kBootTimeoutMs = 30000;

}  // namespace

BootSecurity GeneralKestrinParameter::GetBootSecurity(AUTH_HANDLE authHandle,
                                                      SCERT_HANDLE scertHandle,
                                                      ROOTCERT_HANDLE rootCertHandle) const {
  BootSecurity boot;
  boot.m_bbchip_type = StringToBBChipType("baseband-chip", 0);
  boot.m_ext_clock = StringToExtClock("external-clock", 0);
  boot.m_ms_boot_timeout = kBootTimeoutMs;
  boot.m_max_start_cmd_retry_count = static_cast<uint32_t>(GetInt("bootrom-start-command-retry"));
  boot.m_cb_power_on = m_Callbacks.m_PowerOn.callback;
  boot.m_cb_power_on_arg = m_Callbacks.m_PowerOn.user;
  boot.m_cb_before_da = m_Callbacks.m_BeforeDa.callback;
  boot.m_cb_before_da_arg = m_Callbacks.m_BeforeDa.user;
  boot.m_speedup_kolm_baudrate = GetBool("speedup-bootrom-baudrate") ? 1 : 0;
  boot.m_auth_handle = authHandle;
  boot.m_cb_challenge = m_Callbacks.m_Challenge.callback;
  boot.m_cb_challenge_arg = m_Callbacks.m_Challenge.user;
  boot.m_cb_challenge_end = m_Callbacks.m_ChallengeEnd.callback;
  boot.m_cb_challenge_end_arg = m_Callbacks.m_ChallengeEnd.user;
  boot.m_scert_handle = scertHandle;
  boot.m_rootcert_force_assign = GetBool("send-root-cert-forcibly") ? 1 : 0;
  boot.m_rootcert_handle = rootCertHandle;
  return boot;
}
