#pragma once
// The download agent body as the boot ROM receives it:
//
//   off  size
//   0    4    magic "NVDA"
//   4    4    format version, 1
//   8    16   version text, zero-padded
//   24   n    the agent's code
//   24+n 32   seal: SHA-256 of bytes 0 .. 24+n-1
//
// The boot ROM refuses a body whose magic or seal is wrong.

#include <cstdint>
#include <string>
#include <vector>

namespace wire {

constexpr size_t kDaBodyHeader = 24;
constexpr size_t kDaBodySeal = 32;

// Builds a sealed body around `code`; the version text is cut to 15 characters.
std::vector<uint8_t> SealDaBody(const std::string& version, const std::vector<uint8_t>& code);
// True when magic and seal are right; the version text goes to `version`.
bool CheckDaBody(const uint8_t* body, size_t len, std::string* version);
// Readies the hashing library (it reads its configuration files at its
// first use, some 2 ms) ahead of the first seal, so that a connect does
// not wait for it. Cheap once done.
void PrepareDaSeal();

}  // namespace wire
