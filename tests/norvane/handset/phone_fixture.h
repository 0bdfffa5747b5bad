#pragma once
// A virtual phone served on a real pty pair, and a host line to it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "norvane/handset/test_phone.h"
#include "norvane/wire/boot_client.h"
#include "norvane/wire/challenge.h"
#include "norvane/wire/challenge_key.h"
#include "norvane/wire/da_body.h"
#include "norvane/wire/da_client.h"
#include "test_folder.h"

namespace handset_test {

// A fresh folder `name` of the running test (test_folder.h): removed when
// the test passes, kept when it fails.
inline std::string FreshFolder(const std::string& name) {
  return kestrin_test::FreshTestFolder(name);
}

// A small profile so tests stay quick: 1 MiB of flash in 4 KiB blocks.
inline handset::Profile SmallProfile(wire::StorageKind kind = wire::StorageKind::Nor) {
  handset::Profile p;
  p.functions = handset::AllFunctions();
  p.storage = kind;
  p.flash_size = 1u << 20;
  p.block_size = 4096;
  p.page_size = 512;
  p.flash_name = kind == wire::StorageKind::Nor ? "TEST_NOR" : "TEST_NAND";
  return p;
}

inline std::vector<uint8_t> TestDaBody() {
  std::vector<uint8_t> code(3000);
  for (size_t i = 0; i < code.size(); ++i) code[i] = static_cast<uint8_t>(i * 31);
  return wire::SealDaBody("DA-T1", code);
}

inline wire::LineOptions FastLine() {
  wire::LineOptions o;
  o.reply_timeout = wire::Millis(3000);
  o.link.ack_timeout = wire::Millis(150);
  o.link.max_retries = 4;
  return o;
}

inline bool DefaultAnswer(const std::vector<uint8_t>& challenge, std::vector<uint8_t>* answer) {
  std::vector<uint8_t> key;
  wire::KeyFromHex(wire::kDefaultChallengeKeyHex, &key);
  *answer = wire::ChallengeAnswer(key, challenge);
  return true;
}

class PhoneTest : public ::testing::Test {
 protected:
  // Serves a phone with `profile` in a fresh folder.
  void Serve(const handset::Profile& profile, const std::string& name = "phone") {
    folder_ = FreshFolder(name);
    ServeFolder(folder_, &profile);
  }
  void ServeFolder(const std::string& folder, const handset::Profile* profile) {
    CloseLine();
    phone_.reset();
    folder_ = folder;
    handset::TestPhone::Options o;
    o.profile = profile;
    std::string error;
    phone_ = handset::TestPhone::Start(folder, o, &error);
    ASSERT_NE(phone_, nullptr) << error;
  }
  void OpenLine(const wire::LineOptions& o = FastLine()) {
    const wire::Result r = wire::Line::OpenCom(phone_->com(), o, &line_);
    ASSERT_TRUE(r.ok()) << wire::StatusText(r.status);
    boot_ = std::make_unique<wire::BootClient>(*line_, &stop_);
    da_ = std::make_unique<wire::DaClient>(*line_, &stop_);
  }
  // Start sequence, challenge when asked, DA upload and jump.
  wire::Result Connect() {
    wire::Result r = boot_->Sync(10);
    if (!r.ok()) return r;
    wire::ChipInfo chip;
    r = boot_->GetChipInfo(&chip);
    if (!r.ok()) return r;
    if (chip.auth_required) {
      r = boot_->Authenticate(DefaultAnswer);
      if (!r.ok()) return r;
    }
    const auto body = TestDaBody();
    r = boot_->SendDa(0x40000000, body.data(), body.size(), {});
    if (!r.ok()) return r;
    return boot_->JumpDa(0x40000000);
  }
  void CloseLine() {
    da_.reset();
    boot_.reset();
    line_.reset();
  }

  std::string folder_;
  std::unique_ptr<handset::TestPhone> phone_;
  std::unique_ptr<wire::Line> line_;
  std::unique_ptr<wire::BootClient> boot_;
  std::unique_ptr<wire::DaClient> da_;
  wire::StopFlag stop_{0};  // watched by boot_ and da_
};

// Readers and writers over memory.
inline wire::ReaderFn ReadFrom(const std::vector<uint8_t>& src) {
  auto pos = std::make_shared<size_t>(0);
  return [&src, pos](uint8_t* buf, size_t want) {
    if (*pos + want > src.size()) return false;
    std::copy(src.begin() + static_cast<std::ptrdiff_t>(*pos),
              src.begin() + static_cast<std::ptrdiff_t>(*pos + want), buf);
    *pos += want;
    return true;
  };
}

inline wire::WriterFn WriteTo(std::vector<uint8_t>* dst) {
  return [dst](const uint8_t* buf, size_t n) {
    dst->insert(dst->end(), buf, buf + n);
    return true;
  };
}

// The bytes of the phone's flash in its folder.
inline std::vector<uint8_t> FlashFile(const std::string& folder) {
  std::ifstream in(folder + "/flash.bin", std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<uint8_t> Pattern(size_t n, uint32_t seed) {
  std::vector<uint8_t> v(n);
  uint32_t x = seed * 2654435761u + 1;
  for (auto& b : v) {
    x = x * 1103515245u + 12345u;
    b = static_cast<uint8_t>(x >> 16);
  }
  return v;
}

}  // namespace handset_test
