#pragma once
// The phone's parameter areas, each a file of the handset folder: the OTP
// ("otp.bin") with its lock, secure RO data ("sec_ro.bin"), customer
// parameters ("cust_para.bin"), the boot certificate ("boot_cert.bin") and
// the small settings in "state.ini" (OTP lock, security setting, boot
// enabled). Every change is written atomically before it is answered.
//
// Security setting bits: 0x1 locks the setting itself (a later write is
// refused with 6010), 0x2 forbids reading the secure RO area (6015).

#include <cstdint>
#include <string>
#include <vector>

#include "norvane/handset/profile.h"

namespace handset {

constexpr uint32_t kSecurityLocked = 0x1;
constexpr uint32_t kSecurityNoSecRoRead = 0x2;

class ParamStore {
 public:
  bool Open(const std::string& folder, const Profile& profile, std::string* error);

  // Each returns a device status (0 success).
  uint32_t ReadOtp(uint32_t address, uint32_t length, std::vector<uint8_t>* out) const;
  uint32_t WriteOtp(wire::OtpOperation op, uint32_t address, const std::vector<uint8_t>& data);
  uint32_t ReadArea(wire::ParamArea area, std::vector<uint8_t>* out) const;
  uint32_t WriteArea(wire::ParamArea area, const std::vector<uint8_t>& data);
  uint32_t WriteSecurity(uint32_t setting);
  uint32_t EnableBoot(const std::vector<uint8_t>& cert);

  uint32_t security() const { return security_; }
  bool otp_locked() const { return otp_locked_; }
  bool boot_enabled() const { return boot_enabled_; }

 private:
  bool SaveState();
  std::string folder_;
  uint32_t otp_size_ = 0, sec_ro_size_ = 0, cust_para_size_ = 0;
  std::vector<uint8_t> otp_, sec_ro_, cust_para_;
  bool otp_locked_ = false;
  uint32_t security_ = 0;
  bool boot_enabled_ = false;
};

}  // namespace handset
