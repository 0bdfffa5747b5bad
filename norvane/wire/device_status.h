#pragma once
// Status words the phone puts in its answers. 0 is success. The small values
// belong to the protocol; the four-digit ones name what the boot ROM or the
// download agent found, numbered as the Kolm library numbers its statuses, so
// the library can hand them on unchanged.

#include <cstdint>

namespace wire {

enum DeviceStatus : uint32_t {
  kDeviceOk = 0,
  kDeviceBusy = 1,            // try again later (the client reports Status::PeerBusy)
  kDeviceAborted = 2,         // the host sent ABORT during the operation
  kDeviceUnknownCommand = 3,  // no handler for this command in the phone's mode
  kDeviceBadRequest = 4,      // a request whose payload does not parse
  kDeviceWrongMode = 5,       // a DA command sent to the boot ROM, or the reverse

  kDeviceDaUploadFailed = 2004,  // DA body CRC mismatch or incomplete upload
  kDeviceNoIntRam = 3000,
  kDeviceNoExtRam = 3001,
  kDeviceRamFloating = 3005,
  kDeviceRamInaccessible = 3006,
  kDeviceNoNorFlash = 3011,
  kDeviceNoNandFlash = 3012,
  kDeviceNorProgramFailed = 3014,  // NOR: written bytes differ from the requested ones
  kDeviceNorEraseFailed = 3015,
  kDeviceNandProgramFailed = 3016,  // NAND/eMMC: written bytes differ
  kDeviceNandEraseUnstable = 3032,  // NAND/eMMC: erase validation found a non-0xFF byte
  kDeviceNorEraseUnstable = 3033,
  kDeviceBadEraseAddress = 3036,
  kDeviceBadReadAddress = 3037,
  kDeviceBadProgramAddress = 3038,
  kDevicePinAlwaysLow = 3089,
  kDevicePinAlwaysHigh = 3090,
  kDevicePinsShorted = 3091,
  kDeviceBusError = 3092,
  kDeviceAddressNotAligned2 = 3093,
  kDeviceAddressNotAligned4 = 3094,
  kDeviceSizeNotAligned2 = 3095,
  kDeviceSizeNotAligned4 = 3096,
  kDevicePatternError = 3097,
  kDeviceIncrementError = 3098,
  kDeviceDecrementError = 3099,
  kDeviceNandBlock0Bad = 3100,
  kDeviceFunctionNotOffered = 3187,  // the phone lacks the function
  kDeviceFormatRange = 4011,
  kDeviceReadNotPageAligned = 4017,
  kDeviceReadLengthNotPageAligned = 4018,
  kDeviceNoSuchFile = 4040,  // exception log name unknown or not a plain name
  kDeviceOtpAddressNotAligned = 4043,
  kDeviceOtpLengthNotAligned = 4044,
  kDeviceOtpOutOfRange = 4045,
  kDeviceOtpLocked = 4046,
  kDeviceNoCustParaArea = 1025,
  kDeviceCustParaSizeMismatch = 1026,
  kDeviceAuthRequired = 5000,     // the boot ROM wants the challenge answered first
  kDeviceDaSignatureBad = 6005,   // the DA body's magic or seal is wrong
  kDeviceChallengeFailed = 6003,  // the answer to the challenge is wrong
  kDeviceToolLockedDown = 6010,   // security setting forbids the operation
  kDeviceSecRoReadForbidden = 6015,
  kDeviceCertIllegal = 6031,
  kDeviceRootCertIllegal = 6035,
  kDeviceRootCertRequired = 5072,
  kDeviceStorageIo = 3039,  // the phone's own state files failed
};

}  // namespace wire
