#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace coil {

// MD5 digests (RFC 1321) as 32 lower-case hexadecimal digits.
class Crypto {
public:
  // The digest of the first count bytes. Throws std::out_of_range when count
  // is negative or larger than the input.
  static std::string MD5ByStrLen(std::span<const std::uint8_t> inputBytes, int count);

  // The digest of a whole file, read in pieces; none (with a logged
  // "[Crypto.MD5File]: " line) when it cannot be read.
  static std::optional<std::string> MD5File(const std::string& filePath);
};

}  // namespace coil
