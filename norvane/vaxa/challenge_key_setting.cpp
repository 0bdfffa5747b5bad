#include "norvane/vaxa/challenge_key_setting.h"

#include <cstdlib>

#include "norvane/wire/challenge.h"
#include "norvane/wire/challenge_key.h"
#include "platform/win/files.h"

namespace vaxa {
namespace {

// A key of some dozen hexadecimal digits.
constexpr uint64_t kMaxKeyFileBytes = 4096;

}  // namespace

std::string KeyFilePath() {
  const char* file = std::getenv("KESTRIN_CHALLENGE_KEY_FILE");
  if (file != nullptr && *file != '\0') return file;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && *config != '\0') return std::string(config) + "/kestrin/challenge.key";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.config/kestrin/challenge.key";
}

bool ChallengeKey(std::vector<uint8_t>* key) {
  std::string text;
  win::FileReadError why;
  if (!win::ReadRegularFile(KeyFilePath(), kMaxKeyFileBytes, &text, &why)) {
    // Only a key file that is not there means the default key; one that
    // cannot be read is no key.
    return why.kind == win::ReadFailure::kMissing &&
           wire::KeyFromHex(wire::kDefaultChallengeKeyHex, key);
  }
  std::string hex;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') hex += c;
  }
  return wire::KeyFromHex(hex, key);
}

}  // namespace vaxa
