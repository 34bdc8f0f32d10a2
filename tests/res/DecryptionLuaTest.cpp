/*
 * Checks a cipher whose output starts with one byte, the start index, followed by each script byte
 * XORed with the key table at (start + i) % 256. XOR undoes itself, so deciphering reads the index
 * and applies the same key bytes again. The key is a setting shared by all calls, so a test that
 * replaces it must put it back.
 */
#include "res/DecryptionLua.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace coil {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(DecryptionLua, OneByteInputDeciphersToAnEmptyScript) {
  // The single byte is the start index, which leaves no script bytes. Empty input lacks even that
  // and throws.
  EXPECT_TRUE(DecryptionLua::DecryptionByteArray(Bytes{0x7f}).empty());
}

TEST(DecryptionLua, EmptyInputIsAnError) {
  EXPECT_THROW(DecryptionLua::DecryptionByteArray(Bytes{}), DecryptionError);
}

TEST(DecryptionLua, KeyIndicesWrapPastTheEndOfTheTable) {
  // Zero script bytes decipher to the key bytes themselves.
  Bytes content(11, 0);
  // Starting at 250, the first six of the ten script bytes use keys 250 to 255 and the other four
  // use keys 0 to 3.
  content[0] = 250;
  const auto& key = DecryptionLua::Key();
  const Bytes expected = {key[250], key[251], key[252], key[253], key[254],
                          key[255], key[0],   key[1],   key[2],   key[3]};
  EXPECT_EQ(DecryptionLua::DecryptionByteArray(content), expected);
}

TEST(DecryptionLua, EncipheringRoundTripsForEveryStartAndLength) {
  // The lengths lie around 256, where the index has gone through the whole table and starts over.
  for (std::size_t length : {0u, 1u, 255u, 256u, 257u, 1000u}) {
    Bytes plain(length);
    std::iota(plain.begin(), plain.end(), std::uint8_t{17});
    // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would never
    // end.
    for (int start = 0; start < 256; ++start) {
      const auto enciphered = DecryptionLua::EncryptionByteArray(plain, static_cast<std::uint8_t>(start));
      ASSERT_EQ(enciphered.size(), length + 1);
      ASSERT_EQ(enciphered[0], start);
      for (std::size_t i = 0; i < length; ++i) {
        ASSERT_EQ(enciphered[i + 1], plain[i] ^ DecryptionLua::Key()[(start + i) % 256]) << "start " << start;
      }
      ASSERT_EQ(DecryptionLua::DecryptionByteArray(enciphered), plain) << "start " << start << " length " << length;
    }
  }
}

TEST(DecryptionLua, DefaultKeyIsAPermutation) {
  const auto& key = DecryptionLua::DefaultKey();
  // A set drops duplicates, so 256 remaining values mean that each byte value occurs exactly once.
  EXPECT_EQ(std::set<std::uint8_t>(key.begin(), key.end()).size(), 256u);
}

TEST(DecryptionLua, KeyIsASettingThatCanBeReset) {
  const Bytes plain = {'p', 'r', 'i', 'n', 't'};
  const auto withDefault = DecryptionLua::EncryptionByteArray(plain, 3);

  DecryptionLua::KeyTable custom;
  // With this table key[i] equals i, so start 3 gives 'p' ^ 3, 'r' ^ 4 and so on, which can be
  // worked out by hand.
  std::iota(custom.begin(), custom.end(), std::uint8_t{0});
  DecryptionLua::SetKey(custom);
  EXPECT_EQ(DecryptionLua::Key(), custom);
  const auto withCustom = DecryptionLua::EncryptionByteArray(plain, 3);
  EXPECT_EQ(withCustom, (Bytes{3, 'p' ^ 3, 'r' ^ 4, 'i' ^ 5, 'n' ^ 6, 't' ^ 7}));
  EXPECT_NE(DecryptionLua::DecryptionByteArray(withDefault), plain);

  // Restores the shared key for later tests and shows that data enciphered before the change can
  // be read again.
  DecryptionLua::ResetKey();
  EXPECT_EQ(DecryptionLua::Key(), DecryptionLua::DefaultKey());
  EXPECT_EQ(DecryptionLua::DecryptionByteArray(withDefault), plain);
}

}  // namespace
}  // namespace coil
