#include "common/boot_security.h"

namespace {

// The fields both records name alike.
template <typename Record>
void FillSharedFields(const BootSecurity& from, Record& boot) {
  boot.m_bbchip_type = from.m_bbchip_type;
  boot.m_ext_clock = from.m_ext_clock;
  boot.m_ms_boot_timeout = from.m_ms_boot_timeout;
  boot.m_max_start_cmd_retry_count = from.m_max_start_cmd_retry_count;
  boot.m_cb_power_on = from.m_cb_power_on;
  boot.m_cb_power_on_arg = from.m_cb_power_on_arg;
  boot.m_speedup_kolm_baudrate = from.m_speedup_kolm_baudrate;
  boot.m_auth_handle = from.m_auth_handle;
  boot.m_cb_challenge = from.m_cb_challenge;
  boot.m_cb_challenge_arg = from.m_cb_challenge_arg;
  boot.m_cb_challenge_end = from.m_cb_challenge_end;
  boot.m_cb_challenge_end_arg = from.m_cb_challenge_end_arg;
  boot.m_scert_handle = from.m_scert_handle;
  boot.m_usb_enable = from.m_usb_enable;
  boot.m_rootcert_force_assign = from.m_rootcert_force_assign;
  boot.m_rootcert_handle = from.m_rootcert_handle;
}

}  // namespace

void FillBootSecurity(const BootSecurity& from, BootArg& boot) {
  FillSharedFields(from, boot);
  boot.m_cb_before_da = from.m_cb_before_da;
  boot.m_cb_before_da_arg = from.m_cb_before_da_arg;
}

void FillBootSecurity(const BootSecurity& from, ZeltoBootArg& boot) {
  FillSharedFields(from, boot);
  boot.m_cb_empty = from.m_cb_before_da;
  boot.m_cb_empty_arg = from.m_cb_before_da_arg;
}
