#pragma once
// The authentication challenge: the boot ROM sends random bytes, the host
// answers with HMAC-SHA256 of them under the shared key.

#include <cstdint>
#include <string>
#include <vector>

namespace wire {

constexpr size_t kChallengeSize = 32;
constexpr size_t kChallengeAnswerSize = 32;

// HMAC-SHA256(key, challenge).
std::vector<uint8_t> ChallengeAnswer(const std::vector<uint8_t>& key,
                                     const std::vector<uint8_t>& challenge);
// Constant-time comparison of an answer with the expected one.
bool ChallengeAnswerMatches(const std::vector<uint8_t>& key, const std::vector<uint8_t>& challenge,
                            const std::vector<uint8_t>& answer);
// Hexadecimal text to bytes; false when the text is not an even number of
// hex digits (or empty).
bool KeyFromHex(const std::string& hex, std::vector<uint8_t>* key);
// `n` bytes from the system's random source.
std::vector<uint8_t> RandomBytes(size_t n);

}  // namespace wire
