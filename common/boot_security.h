#pragma once
// The part that every boot record carries, the Kolm library's and the Zelto
// library's alike: how the library meets the phone's boot ROM (chip type,
// external clock, time limit, start-command retries, the hooks at power-on
// and after the handshake, the faster baud rate, UART or USB) and how the
// boot is secured (the authentication file and its challenge, the
// certificate, the root certificate). The window and console mode each
// gather it from their own settings; one fill puts it into either record.

#include <cstdint>

#include "platform/norvane/kolm.h"
#include "platform/norvane/zelto.h"

struct BootSecurity {
  BBCHIP_TYPE m_bbchip_type = AUTO_DETECT_BBCHIP;
  EXT_CLOCK m_ext_clock = AUTO_DETECT_EXT_CLOCK;
  uint32_t m_ms_boot_timeout = 0;
  uint32_t m_max_start_cmd_retry_count = 0;
  PowerOnCallbackFn m_cb_power_on = nullptr;
  void* m_cb_power_on_arg = nullptr;
  // Called after the boot ROM handshake: the Kolm record's before-DA hook,
  // the Zelto record's m_cb_empty.
  BeforeDaCallbackFn m_cb_before_da = nullptr;
  void* m_cb_before_da_arg = nullptr;
  uint32_t m_speedup_kolm_baudrate = 0;
  uint32_t m_usb_enable = 0;  // UART 0, USB 1

  AUTH_HANDLE m_auth_handle = nullptr;  // null: no authentication file
  ChallengeCallbackFn m_cb_challenge = nullptr;
  void* m_cb_challenge_arg = nullptr;
  ChallengeEndCallbackFn m_cb_challenge_end = nullptr;
  void* m_cb_challenge_end_arg = nullptr;
  SCERT_HANDLE m_scert_handle = nullptr;  // null: no certificate file
  uint32_t m_rootcert_force_assign = 0;
  ROOTCERT_HANDLE m_rootcert_handle = nullptr;  // null: no root certificate
};

// Sets the fields of `boot` that BootSecurity names (and the reserved words
// between them to 0); the others stay as they are.
void FillBootSecurity(const BootSecurity& from, BootArg& boot);
void FillBootSecurity(const BootSecurity& from, ZeltoBootArg& boot);
