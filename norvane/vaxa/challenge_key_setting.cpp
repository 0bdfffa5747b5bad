#include "norvane/vaxa/challenge_key_setting.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "norvane/wire/challenge.h"
#include "norvane/wire/challenge_key.h"

namespace vaxa {

std::string KeyFilePath() {
  const char* file = std::getenv("KESTRIN_CHALLENGE_KEY_FILE");
  if (file != nullptr && *file != '\0') return file;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config != nullptr && *config != '\0') return std::string(config) + "/kestrin/challenge.key";
  const char* home = std::getenv("HOME");
  return std::string(home != nullptr ? home : "") + "/.config/kestrin/challenge.key";
}

bool ChallengeKey(std::vector<uint8_t>* key) {
  std::ifstream in(KeyFilePath());
  if (!in) return wire::KeyFromHex(wire::kDefaultChallengeKeyHex, key);
  std::stringstream text;
  text << in.rdbuf();
  std::string hex;
  for (char c : text.str()) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') hex += c;
  }
  return wire::KeyFromHex(hex, key);
}

}  // namespace vaxa
