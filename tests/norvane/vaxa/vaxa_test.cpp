// The challenge answer: a keyed MAC under the key setting, checked the way
// the boot ROM checks it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "norvane/wire/challenge.h"
#include "norvane/wire/challenge_key.h"
#include "platform/norvane/kolm.h"
#include "platform/win/temp_folder.h"

namespace {

class Vaxa : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty()) << "no temporary folder";
    key_file_ = dir_ / "challenge.key";
    setenv("KESTRIN_CHALLENGE_KEY_FILE", key_file_.c_str(), 1);
    challenge_ = wire::RandomBytes(wire::kChallengeSize);
  }
  void TearDown() override { unsetenv("KESTRIN_CHALLENGE_KEY_FILE"); }
  int Answer(std::vector<uint8_t>* answer, uint32_t capacity = 64) {
    answer->assign(capacity, 0);
    uint32_t len = 0;
    int s = Vaxa_Challenge(challenge_.data(), static_cast<uint32_t>(challenge_.size()),
                           answer->data(), capacity, &len, nullptr);
    answer->resize(len);
    return s;
  }
  TempFolder dir_{TempRoot(), "vaxa-test"};
  std::string key_file_;
  std::vector<uint8_t> challenge_;
};

TEST_F(Vaxa, AnswersWithTheDefaultKeyWithoutASetting) {
  std::vector<uint8_t> answer;
  ASSERT_EQ(Answer(&answer), 0);
  std::vector<uint8_t> key;
  ASSERT_TRUE(wire::KeyFromHex(wire::kDefaultChallengeKeyHex, &key));
  EXPECT_TRUE(wire::ChallengeAnswerMatches(key, challenge_, answer));
  EXPECT_EQ(Vaxa_ChallengeEnd(nullptr), 0);
}

TEST_F(Vaxa, TheSettingReplacesTheKey) {
  std::ofstream(key_file_) << "00112233445566778899aabbccddeeff\n";
  std::vector<uint8_t> answer;
  ASSERT_EQ(Answer(&answer), 0);
  std::vector<uint8_t> key;
  ASSERT_TRUE(wire::KeyFromHex("00112233445566778899aabbccddeeff", &key));
  EXPECT_TRUE(wire::ChallengeAnswerMatches(key, challenge_, answer));
  std::vector<uint8_t> default_key;
  wire::KeyFromHex(wire::kDefaultChallengeKeyHex, &default_key);
  EXPECT_FALSE(wire::ChallengeAnswerMatches(default_key, challenge_, answer));
}

TEST_F(Vaxa, BadSettingOrArgumentsGiveNoAnswer) {
  std::ofstream(key_file_) << "not hex";
  std::vector<uint8_t> answer;
  EXPECT_EQ(Answer(&answer), S_SEC_VAXA_CHALLENGE_FAIL);
  EXPECT_TRUE(answer.empty());
  std::filesystem::remove(key_file_);
  // A setting that is there but cannot be read never falls back to the
  // built-in key.
  std::filesystem::create_directory(key_file_);
  EXPECT_EQ(Answer(&answer), S_SEC_VAXA_CHALLENGE_FAIL);
  std::filesystem::remove(key_file_);
  EXPECT_EQ(Answer(&answer, 16), S_KOLM_BUFFER_TOO_SMALL);
  uint32_t len = 7;
  EXPECT_EQ(Vaxa_Challenge(nullptr, 0, nullptr, 0, &len, nullptr), S_KOLM_INVALID_ARGUMENTS);
  EXPECT_EQ(len, 0u);
}

}  // namespace
