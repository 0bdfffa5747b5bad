#pragma once
// The default key of the boot ROM's authentication challenge. It is only a
// default: the handset profile ("challenge_key") and the Vaxa library's
// setting both start from it and can be changed.

namespace wire {

// 32 bytes as 64 hexadecimal digits.
inline constexpr char kDefaultChallengeKeyHex[] =
    "6b657374726e2d766178612d6368616c6c656e67652d6b65792d303030303031";

}  // namespace wire
