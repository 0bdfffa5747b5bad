#include <gtest/gtest.h>
#include <openssl/sha.h>

#include "norvane/wire/device_status.h"
#include "phone_fixture.h"

namespace handset_test {
namespace {

class SecurityTest : public PhoneTest {
 protected:
  wire::Result SendTestDa() {
    const auto body = TestDaBody();
    return boot_->SendDa(0x40000000, body.data(), body.size(), {});
  }
};

wire::ChallengeFn AnswerWithKey(const std::string& hex) {
  return [hex](const std::vector<uint8_t>& challenge, std::vector<uint8_t>* answer) {
    std::vector<uint8_t> key;
    if (!wire::KeyFromHex(hex, &key)) return false;
    *answer = wire::ChallengeAnswer(key, challenge);
    return true;
  };
}

TEST_F(SecurityTest, ChallengeMustBeAnsweredWithThePhonesKeyBeforeTheDa) {
  struct Case {
    const char* what;
    std::string phone_key;  // empty: the default
    std::string host_key;
    uint32_t answer_status;
  };
  const std::string other = "00112233445566778899aabbccddeeff";
  const Case cases[] = {
      {"default key on both sides", "", wire::kDefaultChallengeKeyHex, wire::kDeviceOk},
      {"host uses another key", "", other, wire::kDeviceChallengeFailed},
      {"phone set to another key, host on the default", other, wire::kDefaultChallengeKeyHex,
       wire::kDeviceChallengeFailed},
      {"both set to the other key", other, other, wire::kDeviceOk},
  };
  for (const auto& c : cases) {
    handset::Profile p = SmallProfile();
    p.auth_required = true;
    p.challenge_key_hex = c.phone_key;
    Serve(p);
    OpenLine();
    ASSERT_TRUE(boot_->Sync(5).ok()) << c.what;
    wire::ChipInfo chip;
    ASSERT_TRUE(boot_->GetChipInfo(&chip).ok());
    EXPECT_TRUE(chip.auth_required);
    EXPECT_EQ(SendTestDa().device, wire::kDeviceAuthRequired) << c.what;
    const wire::Result r = boot_->Authenticate(AnswerWithKey(c.host_key));
    EXPECT_EQ(r.device, c.answer_status) << c.what;
    EXPECT_EQ(SendTestDa().device,
              c.answer_status == 0 ? wire::kDeviceOk : wire::kDeviceAuthRequired)
        << c.what;
    CloseLine();
    phone_.reset();
  }
}

TEST_F(SecurityTest, AnAnswerOnlyCountsForItsOwnChallenge) {
  handset::Profile p = SmallProfile();
  p.auth_required = true;
  Serve(p);
  OpenLine();
  ASSERT_TRUE(boot_->Sync(5).ok());
  // Replaying an answer to an older challenge fails.
  std::vector<uint8_t> first_answer;
  ASSERT_TRUE(boot_
                  ->Authenticate([&](const std::vector<uint8_t>& c, std::vector<uint8_t>* a) {
                    DefaultAnswer(c, a);
                    first_answer = *a;
                    return true;
                  })
                  .ok());
  const wire::Result replay =
      boot_->Authenticate([&](const std::vector<uint8_t>&, std::vector<uint8_t>* a) {
        *a = first_answer;
        return true;
      });
  EXPECT_EQ(replay.device, wire::kDeviceChallengeFailed);
  EXPECT_EQ(SendTestDa().device, wire::kDeviceAuthRequired);
  // A callback that cannot answer sends nothing.
  EXPECT_EQ(
      boot_->Authenticate([](const std::vector<uint8_t>&, std::vector<uint8_t>*) { return false; })
          .status,
      wire::Status::BadArgument);
}

TEST_F(SecurityTest, BootRomRefusesADaWhoseMagicOrSealIsWrong) {
  Serve(SmallProfile());
  OpenLine();
  ASSERT_TRUE(boot_->Sync(5).ok());
  struct Case {
    const char* what;
    size_t offset;
  };
  const Case cases[] = {{"magic", 0}, {"code", 100}, {"seal", 3000 + 24 + 5}};
  for (const auto& c : cases) {
    auto body = TestDaBody();
    body[c.offset] ^= 0x01;
    const wire::Result r = boot_->SendDa(0x40000000, body.data(), body.size(), {});
    EXPECT_EQ(r.device, wire::kDeviceDaSignatureBad) << c.what;
    EXPECT_EQ(boot_->JumpDa(0x40000000).device, wire::kDeviceDaUploadFailed) << c.what;
  }
  ASSERT_TRUE(SendTestDa().ok());
  EXPECT_TRUE(boot_->JumpDa(0x40000000).ok());
}

std::string HexSha256(const std::vector<uint8_t>& data) {
  uint8_t d[SHA256_DIGEST_LENGTH];
  SHA256(data.data(), data.size(), d);
  std::string out;
  char buf[3];
  for (uint8_t b : d) {
    std::snprintf(buf, sizeof buf, "%02X", b);
    out += buf;
  }
  return out;
}

TEST_F(SecurityTest, CertificatesAreCheckedWhereTheProfileAsksForThem) {
  const std::vector<uint8_t> cert = {'C', 'E', 'R', 'T', 1, 2, 3};
  const std::vector<uint8_t> root = {'R', 'O', 'O', 'T', 9};
  handset::Profile p = SmallProfile();
  p.cert_required = true;
  p.cert_sha256 = HexSha256(cert);
  p.rootcert_required = true;
  p.rootcert_sha256 = HexSha256(root);
  Serve(p);
  OpenLine();
  ASSERT_TRUE(boot_->Sync(5).ok());
  wire::ChipInfo chip;
  ASSERT_TRUE(boot_->GetChipInfo(&chip).ok());
  EXPECT_TRUE(chip.cert_required);
  EXPECT_TRUE(chip.rootcert_required);
  EXPECT_EQ(SendTestDa().device, wire::kDeviceRootCertRequired);
  EXPECT_EQ(boot_->SendCertificate(wire::CertKind::RootCertificate, cert).device,
            wire::kDeviceRootCertIllegal);
  ASSERT_TRUE(boot_->SendCertificate(wire::CertKind::RootCertificate, root).ok());
  EXPECT_EQ(SendTestDa().device, wire::kDeviceCertIllegal);
  EXPECT_EQ(boot_->SendCertificate(wire::CertKind::Certificate, root).device,
            wire::kDeviceCertIllegal);
  ASSERT_TRUE(boot_->SendCertificate(wire::CertKind::Certificate, cert).ok());
  EXPECT_TRUE(SendTestDa().ok());
}

}  // namespace
}  // namespace handset_test
