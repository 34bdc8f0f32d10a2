/*
 * Drives the AES helper through its static key: a test installs a key with SetKey, then compares
 * what Encrypt and Decrypt return with fixed answers, a round trip or an expected exception. The
 * key outlives the call that set it, so the fixture clears it after each test. The missing-key
 * checks rely on starting without one.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/message/Aes.h"
#include "net/tcp/Errors.h"

namespace coil::Zephly::Message {
namespace {

Zephcore::Bytes FromHex(const std::string& hex) {
  Zephcore::Bytes bytes;
  // The bound leaves out an unpaired last digit, so "abc" gives the single byte 0xab.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

Zephcore::Bytes FromText(const std::string& text) { return Zephcore::Bytes(text.begin(), text.end()); }

class AesTest : public testing::Test {
protected:
  void TearDown() override { Aes::ClearKey(); }
};

TEST_F(AesTest, MatchesKnownAnswers) {
  // The first block of the AES-256 ECB example in NIST SP 800-38A; PKCS#7 adds a second block.
  const Zephcore::Bytes nistKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  Aes::SetKey(std::string(nistKey.begin(), nistKey.end()));
  const Zephcore::Bytes cipher = Aes::Encrypt(FromHex("6bc1bee22e409f96e93d7e117393172a"));
  ASSERT_EQ(cipher.size(), 32u);
  EXPECT_EQ(Zephcore::Bytes(cipher.begin(), cipher.begin() + 16), FromHex("f3eed1bdb5d2a03c064b5a7e3db181f8"));

  Aes::SetKey("12345678901234567890123456789012");
  EXPECT_EQ(Aes::Encrypt(FromText("Coil snake arena")),
            FromHex("47b6097aedc88b9b56649d01abd34b1b4198ab4081487c213a1c82bc404ad7c8"));
}

TEST_F(AesTest, RoundTripsEveryLengthAroundTheBlockSize) {
  Aes::SetKey("abcdefghijklmnopqrstuvwxyz012345");
  for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 1000u}) {
    Zephcore::Bytes plain(length);
    for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + 3);
    const Zephcore::Bytes cipher = Aes::Encrypt(plain);
    // Padding adds 1 to 16 bytes: 15 bytes grow to 16, but 16 grow to 32, and empty input still
    // fills one block.
    EXPECT_EQ(cipher.size(), (length / 16 + 1) * 16) << length;
    EXPECT_EQ(Aes::Decrypt(cipher), plain) << length;
  }
}

TEST_F(AesTest, RejectsKeysThatAreNot32Long) {
  try {
    Aes::SetKey("0123456789abcdef");
    FAIL() << "a 16-character key was accepted";
  } catch (const Zephcore::ArgumentError& error) {
    EXPECT_STREQ(error.what(), "please check key, current length is: 16");
  }
  EXPECT_THROW(Aes::SetKey(std::string(33, 'k')), Zephcore::ArgumentError);
  // Both rejected keys must have left no key behind, otherwise this would encrypt.
  EXPECT_THROW(Aes::Encrypt(FromText("x")), Zephcore::ArgumentNullError);
}

TEST_F(AesTest, FailsWithoutAKeyAndOnMalformedCipherText) {
  EXPECT_THROW(Aes::Decrypt(Zephcore::Bytes(16)), Zephcore::ArgumentNullError);
  Aes::SetKey("12345678901234567890123456789012");
  EXPECT_THROW(Aes::Decrypt(Zephcore::Bytes(15)), CryptographicError);
  // A block that decrypts to something other than valid padding.
  Zephcore::Bytes tampered = Aes::Encrypt(FromText("Coil snake arena"));
  // Without the padding block, the last plain byte is the 'a' of "arena", 97, which exceeds the
  // block size of 16 and cannot be a padding length.
  tampered.resize(16);
  EXPECT_THROW(Aes::Decrypt(tampered), CryptographicError);
  Aes::ClearKey();
  EXPECT_THROW(Aes::Encrypt(FromText("x")), Zephcore::ArgumentNullError);
}

}  // namespace
}  // namespace coil::Zephly::Message
