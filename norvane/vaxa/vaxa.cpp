// The boot ROM's authentication challenge, answered with HMAC-SHA256 under
// the challenge key setting.
#include <cstring>

#include "norvane/vaxa/challenge_key_setting.h"
#include "norvane/wire/challenge.h"
#include "platform/norvane/kolm.h"

int Vaxa_Challenge(const uint8_t* challenge, uint32_t challenge_len, uint8_t* answer,
                   uint32_t answer_capacity, uint32_t* answer_len, void* /*user*/) {
  if (answer_len != nullptr) *answer_len = 0;
  if (challenge == nullptr || challenge_len == 0 || answer == nullptr || answer_len == nullptr) {
    return S_KOLM_INVALID_ARGUMENTS;
  }
  std::vector<uint8_t> key;
  if (!vaxa::ChallengeKey(&key)) return S_SEC_VAXA_CHALLENGE_FAIL;
  std::vector<uint8_t> mac =
      wire::ChallengeAnswer(key, std::vector<uint8_t>(challenge, challenge + challenge_len));
  if (mac.empty()) return S_SEC_VAXA_CHALLENGE_FAIL;
  if (mac.size() > answer_capacity) return S_KOLM_BUFFER_TOO_SMALL;
  std::memcpy(answer, mac.data(), mac.size());
  *answer_len = static_cast<uint32_t>(mac.size());
  return S_DONE;
}

int Vaxa_ChallengeEnd(void* /*user*/) {
  return S_DONE;
}
