#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "net/tcp/Bytes.h"

namespace coil::Zephly::Message {

// A cipher failure: bad padding, a wrong input length, or the library's own error.
class CryptographicError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// AES-256 in ECB mode with PKCS#7 padding, keyed by a 32-byte string that the
// caller supplies; the key's bytes are the AES key. This is the scheme peers
// speak: ECB reveals repeated blocks and nothing authenticates the data, so
// it hides content from casual readers and no more.
class Aes {
public:
  Aes() = delete;

  // A key that is not 32 bytes long fails with ArgumentError
  // "please check key, current length is: <length>".
  static void SetKey(const std::string& key);
  // Wipes the stored key; Encrypt and Decrypt then fail until the next SetKey.
  static void ClearKey();

  // Both fail with ArgumentNullError before a key is set; Decrypt fails with
  // CryptographicError for input that is not whole blocks or has bad padding.
  static Zephcore::Bytes Encrypt(std::span<const std::uint8_t> toEncrypt);
  static Zephcore::Bytes Decrypt(std::span<const std::uint8_t> toDecrypt);
};

}  // namespace coil::Zephly::Message
