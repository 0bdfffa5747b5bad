#include "norvane/wire/challenge.h"

#include <openssl/crypto.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cctype>

namespace wire {

std::vector<uint8_t> ChallengeAnswer(const std::vector<uint8_t>& key,
                                     const std::vector<uint8_t>& challenge) {
  std::vector<uint8_t> mac(EVP_MAX_MD_SIZE);
  unsigned int len = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), challenge.data(), challenge.size(),
       mac.data(), &len);
  mac.resize(len);
  return mac;
}

bool ChallengeAnswerMatches(const std::vector<uint8_t>& key, const std::vector<uint8_t>& challenge,
                            const std::vector<uint8_t>& answer) {
  const auto expected = ChallengeAnswer(key, challenge);
  return answer.size() == expected.size() &&
         CRYPTO_memcmp(answer.data(), expected.data(), expected.size()) == 0;
}

bool KeyFromHex(const std::string& hex, std::vector<uint8_t>* key) {
  if (hex.empty() || hex.size() % 2 != 0) return false;
  std::vector<uint8_t> out;
  for (size_t i = 0; i < hex.size(); i += 2) {
    auto digit = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      return -1;
    };
    const int hi = digit(hex[i]), lo = digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out.push_back(static_cast<uint8_t>(hi << 4 | lo));
  }
  *key = std::move(out);
  return true;
}

std::vector<uint8_t> RandomBytes(size_t n) {
  std::vector<uint8_t> out(n);
  if (RAND_bytes(out.data(), static_cast<int>(n)) != 1) out.assign(n, 0);
  return out;
}

}  // namespace wire
