/*
 * Checks the MD5 helpers of Crypto against published digests, for byte ranges with an explicit
 * count and for files on disk. The two forms fail differently: a count that doesn't fit the range
 * throws, while a file that can't be read gives no value and logs an error. Digests are compared
 * as lowercase hex text.
 */
#include "res/Crypto.h"

#include <gtest/gtest.h>

#include <string_view>

#include "support/EngineLogCapture.h"
#include "support/TempFolder.h"

namespace coil {
namespace {

// Views the characters as bytes without copying, so the text must outlive the span. The size is
// passed along, so zero bytes inside the text count as data.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The test suite of RFC 1321.
const std::pair<std::string_view, std::string_view> kKnownAnswers[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Crypto, DigestsOfByteRangesMatchTheStandard) {
  for (const auto& [input, digest] : kKnownAnswers) {
    EXPECT_EQ(Crypto::MD5ByStrLen(AsBytes(input), static_cast<int>(input.size())), digest) << input;
  }
  EXPECT_EQ(Crypto::MD5ByStrLen(AsBytes("abc"), 0), "d41d8cd98f00b204e9800998ecf8427e");
  // The count decides, not the size of the span: three bytes of "abcdef" give the digest of "abc".
  EXPECT_EQ(Crypto::MD5ByStrLen(AsBytes("abcdef"), 3), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(Crypto, CountOutsideTheInputIsAnError) {
  EXPECT_THROW(Crypto::MD5ByStrLen(AsBytes("abc"), 4), std::out_of_range);
  // A negative count must be caught before it is treated as unsigned, where -1 would become a huge
  // length.
  EXPECT_THROW(Crypto::MD5ByStrLen(AsBytes("abc"), -1), std::out_of_range);
}

TEST(Crypto, FileDigestsCoverTheWholeFile) {
  test::TempFolder folder;
  EXPECT_EQ(Crypto::MD5File(folder.Write("digest.txt", "message digest").string()),
            "f96b697d7cb7938d525a2f31aaf161d0");
  EXPECT_EQ(Crypto::MD5File(folder.Write("empty.bin", "").string()), "d41d8cd98f00b204e9800998ecf8427e");

  // Larger than one read, so the pieces must chain.
  std::string large(300 * 1024 + 7, '\0');
  // The size, 307207 bytes, is 7 more than a multiple of 64, so the last MD5 block is a partial
  // one. The varying bytes make a piece that is skipped or read twice show up in the digest.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 31 + 7);
  EXPECT_EQ(Crypto::MD5File(folder.Write("large.bin", large).string()),
            Crypto::MD5ByStrLen(AsBytes(large), static_cast<int>(large.size())));
}

TEST(Crypto, UnreadableFileYieldsNoneAndLogs) {
  test::TempFolder folder;
  test::EngineLogCapture log;
  EXPECT_EQ(Crypto::MD5File((folder / "missing.bin").string()), std::nullopt);
  // A folder exists but can't be read as a file, and it has to fail in the same way as a missing
  // path.
  EXPECT_EQ(Crypto::MD5File(folder.Path().string()), std::nullopt);
  ASSERT_EQ(log.Errors().size(), 2u);
  EXPECT_TRUE(log.HasErrorStartingWith("[Crypto.MD5File]: "));
}

}  // namespace
}  // namespace coil
