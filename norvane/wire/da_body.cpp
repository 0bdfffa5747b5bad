#include "norvane/wire/da_body.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <cstring>

namespace wire {
namespace {
constexpr uint8_t kMagic[4] = {'N', 'V', 'D', 'A'};
}

std::vector<uint8_t> SealDaBody(const std::string& version, const std::vector<uint8_t>& code) {
  const size_t sealed = kDaBodyHeader + code.size();
  std::vector<uint8_t> body(sealed + kDaBodySeal, 0);
  std::memcpy(body.data(), kMagic, 4);
  body[4] = 1;
  std::memcpy(body.data() + 8, version.data(), std::min<size_t>(version.size(), 15));
  if (!code.empty()) std::memcpy(body.data() + kDaBodyHeader, code.data(), code.size());
  SHA256(body.data(), sealed, body.data() + sealed);
  return body;
}

void PrepareDaSeal() {
  OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr);
  uint8_t seal[SHA256_DIGEST_LENGTH];
  SHA256(kMagic, sizeof kMagic, seal);  // the digest's own first-use work
}

bool CheckDaBody(const uint8_t* body, size_t len, std::string* version) {
  if (len < kDaBodyHeader + kDaBodySeal) return false;
  if (std::memcmp(body, kMagic, 4) != 0) return false;
  uint8_t seal[SHA256_DIGEST_LENGTH];
  SHA256(body, len - kDaBodySeal, seal);
  if (CRYPTO_memcmp(seal, body + len - kDaBodySeal, kDaBodySeal) != 0) return false;
  if (version != nullptr) {
    const char* text = reinterpret_cast<const char*>(body + 8);
    *version = std::string(text, strnlen(text, 16));
  }
  return true;
}

}  // namespace wire
