#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace coil {

// Thrown for an enciphered script that cannot be deciphered.
class DecryptionError : public std::invalid_argument {
public:
  using std::invalid_argument::invalid_argument;
};

// The byte scrambler of stored script files: one start byte s, then every
// script byte XORed with KEY[(s + i) mod 256]. The scrambler is its own
// inverse, so the same table enciphers (in the packer tool) and deciphers.
//
// KEY is a setting: Coil's own fixed table unless replaced with SetKey, for
// games that ship scripts enciphered with a table of their own. Main thread only.
class DecryptionLua {
public:
  using KeyTable = std::array<std::uint8_t, 256>;

  // Deciphers an enciphered script; the result is one byte shorter than the
  // input. Throws DecryptionError for an empty input, which has no start byte.
  static std::vector<std::uint8_t> DecryptionByteArray(std::span<const std::uint8_t> content);

  // Enciphers a plain script with the given start index.
  static std::vector<std::uint8_t> EncryptionByteArray(std::span<const std::uint8_t> plain, std::uint8_t start);

  // XORs input with the table from index start on into output, which must
  // not overlap it, without allocating.
  static void Apply(const KeyTable& key, std::uint8_t start, std::span<const std::uint8_t> input,
                    std::span<std::uint8_t> output);

  static const KeyTable& Key();
  static void SetKey(const KeyTable& key);
  static void ResetKey();
  static const KeyTable& DefaultKey();

private:
  static KeyTable KEY;
};

}  // namespace coil
