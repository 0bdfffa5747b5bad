#include "norvane/handset/param_store.h"

#include <filesystem>

#include "norvane/handset/ini_file.h"
#include "norvane/handset/state_files.h"
#include "norvane/wire/device_status.h"
#include "platform/win/numbers.h"

namespace handset {
namespace {

// Reads an area file, or makes it (zero-filled) when it is missing; a
// shorter file is padded with zeros, a longer one refused (nothing is cut).
bool LoadArea(const std::string& path, uint32_t size, std::vector<uint8_t>* out,
              std::string* error) {
  if (!std::filesystem::exists(path)) {
    out->assign(size, 0);
    if (!win::WriteWholeFileAtomic(path, *out)) {
      *error = path + ": cannot be written";
      return false;
    }
    return true;
  }
  if (!ReadStateFile(path, out)) {
    *error = path + ": cannot be read";
    return false;
  }
  if (out->size() > size) {
    *error = path + ": holds " + std::to_string(out->size()) + " bytes, more than the area size " +
             std::to_string(size) + " of the profile";
    return false;
  }
  out->resize(size, 0);
  return true;
}

}  // namespace

bool ParamStore::Open(const std::string& folder, const Profile& profile, std::string* error) {
  folder_ = folder;
  otp_size_ = profile.otp_size;
  sec_ro_size_ = profile.sec_ro_size;
  cust_para_size_ = profile.cust_para_size;
  if (!LoadArea(folder + "/otp.bin", otp_size_, &otp_, error) ||
      !LoadArea(folder + "/sec_ro.bin", sec_ro_size_, &sec_ro_, error) ||
      !LoadArea(folder + "/cust_para.bin", cust_para_size_, &cust_para_, error)) {
    return false;
  }
  otp_locked_ = profile.otp_locked;
  const std::string state = folder + "/state.ini";
  if (std::filesystem::exists(state)) {
    IniFile ini;
    if (!ini.Load(state, error)) return false;
    otp_locked_ = otp_locked_ || ini.Get("state", "otp_locked") == "1";
    uint64_t security = 0;
    if (!win::ParseUInt64(ini.Get("state", "security", "0"), &security) || security > 0xFFFFFFFFu) {
      *error = state + ": [state] security = \"" + ini.Get("state", "security") +
               "\" is not a 32-bit number";
      return false;
    }
    security_ = static_cast<uint32_t>(security);
    boot_enabled_ = ini.Get("state", "boot_enabled") == "1";
  }
  return true;
}

bool ParamStore::SaveState() {
  IniFile ini;
  ini.Set("state", "otp_locked", otp_locked_ ? "1" : "0");
  ini.Set("state", "security", std::to_string(security_));
  ini.Set("state", "boot_enabled", boot_enabled_ ? "1" : "0");
  std::string error;
  return ini.Save(folder_ + "/state.ini", &error);
}

uint32_t ParamStore::ReadOtp(uint32_t address, uint32_t length, std::vector<uint8_t>* out) const {
  if (address % 4 != 0) return wire::kDeviceOtpAddressNotAligned;
  if (length % 4 != 0) return wire::kDeviceOtpLengthNotAligned;
  if (address > otp_size_ || length > otp_size_ - address) return wire::kDeviceOtpOutOfRange;
  out->assign(otp_.begin() + address, otp_.begin() + address + length);
  return wire::kDeviceOk;
}

uint32_t ParamStore::WriteOtp(wire::OtpOperation op, uint32_t address,
                              const std::vector<uint8_t>& data) {
  if (otp_locked_) return wire::kDeviceOtpLocked;
  if (op != wire::OtpOperation::Lock) {
    if (address % 4 != 0) return wire::kDeviceOtpAddressNotAligned;
    if (data.size() % 4 != 0) return wire::kDeviceOtpLengthNotAligned;
    if (address > otp_size_ || data.size() > otp_size_ - address) {
      return wire::kDeviceOtpOutOfRange;
    }
    std::vector<uint8_t> next = otp_;
    std::copy(data.begin(), data.end(), next.begin() + address);
    if (!win::WriteWholeFileAtomic(folder_ + "/otp.bin", next)) return wire::kDeviceStorageIo;
    otp_ = std::move(next);
  }
  if (op != wire::OtpOperation::Write) {
    otp_locked_ = true;
    if (!SaveState()) return wire::kDeviceStorageIo;
  }
  return wire::kDeviceOk;
}

uint32_t ParamStore::ReadArea(wire::ParamArea area, std::vector<uint8_t>* out) const {
  switch (area) {
    case wire::ParamArea::SecRo:
      if (security_ & kSecurityNoSecRoRead) return wire::kDeviceSecRoReadForbidden;
      *out = sec_ro_;
      return wire::kDeviceOk;
    case wire::ParamArea::CustPara:
      if (cust_para_size_ == 0) return wire::kDeviceNoCustParaArea;
      *out = cust_para_;
      return wire::kDeviceOk;
  }
  return wire::kDeviceBadRequest;
}

uint32_t ParamStore::WriteArea(wire::ParamArea area, const std::vector<uint8_t>& data) {
  if (area == wire::ParamArea::CustPara) {
    if (cust_para_size_ == 0) return wire::kDeviceNoCustParaArea;
    if (data.size() != cust_para_size_) return wire::kDeviceCustParaSizeMismatch;
    if (!win::WriteWholeFileAtomic(folder_ + "/cust_para.bin", data)) return wire::kDeviceStorageIo;
    cust_para_ = data;
    return wire::kDeviceOk;
  }
  if (area == wire::ParamArea::SecRo) {
    if (data.size() > sec_ro_size_) return wire::kDeviceBadProgramAddress;
    std::vector<uint8_t> next = sec_ro_;
    std::copy(data.begin(), data.end(), next.begin());
    if (!win::WriteWholeFileAtomic(folder_ + "/sec_ro.bin", next)) return wire::kDeviceStorageIo;
    sec_ro_ = std::move(next);
    return wire::kDeviceOk;
  }
  return wire::kDeviceBadRequest;
}

uint32_t ParamStore::WriteSecurity(uint32_t setting) {
  if (security_ & kSecurityLocked) return wire::kDeviceToolLockedDown;
  const uint32_t old = security_;
  security_ = setting;
  if (!SaveState()) {
    security_ = old;
    return wire::kDeviceStorageIo;
  }
  return wire::kDeviceOk;
}

uint32_t ParamStore::EnableBoot(const std::vector<uint8_t>& cert) {
  if (cert.empty()) return wire::kDeviceCertIllegal;
  if (!win::WriteWholeFileAtomic(folder_ + "/boot_cert.bin", cert)) return wire::kDeviceStorageIo;
  boot_enabled_ = true;
  return SaveState() ? wire::kDeviceOk : wire::kDeviceStorageIo;
}

}  // namespace handset
