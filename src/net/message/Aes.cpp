/*
 * Encrypts and decrypts whole buffers with AES-256 in ECB mode through OpenSSL, using one key for
 * the whole process. SetKey must come first; Encrypt and Decrypt then share Run, which copies the
 * key under the lock and does the cipher work outside it. Failures are thrown as exceptions.
 */
#include "net/message/Aes.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <array>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>

#include "net/tcp/Errors.h"

namespace coil::Zephly::Message {
namespace {

constexpr std::size_t KeyLength = 32;
constexpr std::size_t BlockLength = 16;

struct KeyState {
  std::mutex mutex;
  std::optional<std::array<std::uint8_t, KeyLength>> _key;

  // Callers other than the destructor hold the mutex. The cleanse comes first because reset()
  // alone would leave the key bytes in memory.
  void Wipe() {
    if (_key) OPENSSL_cleanse(_key->data(), _key->size());
    _key.reset();
  }
  ~KeyState() { Wipe(); }
};

KeyState& State() {
  static KeyState state;
  return state;
}

// Drains this thread's OpenSSL error queue into one text, such as "what: first; second".
std::string OpenSslError(const char* what) {
  std::string text = what;
  unsigned long code = ERR_get_error();
  if (!code) return text;
  text += ": ";
  for (bool first = true; code; code = ERR_get_error(), first = false) {
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    if (!first) text += "; ";
    text += buffer;
  }
  return text;
}

Zephcore::Bytes Run(std::span<const std::uint8_t> input, bool encrypt) {
  std::array<std::uint8_t, KeyLength> key{};
  {
    KeyState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state._key) throw Zephcore::ArgumentNullError("Aes: no key was set; call SetKey first");
    key = *state._key;
  }
  // Clears the local key copy on every way out from here, the throws below included.
  struct WipeKey {
    std::array<std::uint8_t, KeyLength>& key;
    ~WipeKey() { OPENSSL_cleanse(key.data(), key.size()); }
  } wipe{key};

  // OpenSSL counts lengths in int; the spare block keeps the padded length within range too.
  if (input.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - BlockLength) {
    throw Zephcore::ArgumentError("Aes: input longer than 2 GiB");
  }
  // Drops errors left by earlier OpenSSL calls, so that a failure below reports its own.
  ERR_clear_error();
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  if (!context) throw CryptographicError(OpenSslError("Aes: cannot make a cipher context"));
  if (EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, key.data(), nullptr, encrypt ? 1 : 0) != 1) {
    throw CryptographicError(OpenSslError("Aes: cannot set up the cipher"));
  }
  // Padding adds 1 to 16 bytes: 20 bytes encrypt to 32, 16 also to 32, and none to 16.
  Zephcore::Bytes output(input.size() + BlockLength);
  int written = 0;
  if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
    throw CryptographicError(OpenSslError(encrypt ? "Aes: encryption failed" : "Aes: decryption failed"));
  }
  int finalWritten = 0;
  // When decrypting, a wrong length or bad padding shows up here, after some plaintext may have
  // been written, hence the cleanse.
  if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1) {
    OPENSSL_cleanse(output.data(), output.size());
    throw CryptographicError(OpenSslError(encrypt ? "Aes: encryption failed" : "Aes: decryption failed"));
  }
  output.resize(static_cast<std::size_t>(written + finalWritten));
  return output;
}

}  // namespace

// The length is counted in bytes and checked before the wipe, so a rejected key leaves the old one
// in place.
void Aes::SetKey(const std::string& key) {
  if (key.size() != KeyLength) {
    throw Zephcore::ArgumentError("please check key, current length is: " + std::to_string(key.size()));
  }
  KeyState& state = State();
  std::lock_guard lock(state.mutex);
  state.Wipe();
  state._key.emplace();
  std::copy(key.begin(), key.end(), state._key->begin());
}

// Later calls throw until SetKey runs again; a Run that already copied the key finishes normally.
void Aes::ClearKey() {
  KeyState& state = State();
  std::lock_guard lock(state.mutex);
  state.Wipe();
}

Zephcore::Bytes Aes::Encrypt(std::span<const std::uint8_t> toEncrypt) { return Run(toEncrypt, true); }

Zephcore::Bytes Aes::Decrypt(std::span<const std::uint8_t> toDecrypt) { return Run(toDecrypt, false); }

}  // namespace coil::Zephly::Message
