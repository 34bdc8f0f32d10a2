/*
 * Computes MD5 digests through OpenSSL. Both public functions feed a local Md5 object, which has a
 * fixed order of use: construct, Update for each piece, then HexDigest once, as finalising ends
 * the computation. A failure inside OpenSSL throws std::runtime_error from either function, unlike
 * an unreadable file, which gives an empty result.
 */
#include "res/Crypto.h"

#include <openssl/evp.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "engine/EngineLog.h"

namespace coil {
namespace {

struct ContextDeleter {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// Streams bytes into one MD5 computation.
class Md5 {
public:
  Md5() : m_context(EVP_MD_CTX_new()) {
    // If this throws, the already built m_context member still frees the context.
    if (!m_context || EVP_DigestInit_ex(m_context.get(), EVP_md5(), nullptr) != 1) {
      throw std::runtime_error("MD5 is not available");
    }
  }

  void Update(const void* data, std::size_t size) {
    // An empty span may carry a null pointer, so size 0 is not passed on.
    if (size > 0 && EVP_DigestUpdate(m_context.get(), data, size) != 1) throw std::runtime_error("MD5 failed");
  }

  std::string HexDigest() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(m_context.get(), digest, &length) != 1) throw std::runtime_error("MD5 failed");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(length * 2, '0');
    for (unsigned int i = 0; i < length; ++i) {
      text[2 * i] = kDigits[digest[i] >> 4];
      text[2 * i + 1] = kDigits[digest[i] & 0x0f];
    }
    return text;
  }

private:
  std::unique_ptr<EVP_MD_CTX, ContextDeleter> m_context;
};

}  // namespace

std::string Crypto::MD5ByStrLen(std::span<const std::uint8_t> inputBytes, int count) {
  if (count < 0 || static_cast<std::size_t>(count) > inputBytes.size()) {
    throw std::out_of_range("Crypto.MD5ByStrLen: count " + std::to_string(count) + " is outside the input of " +
                            std::to_string(inputBytes.size()) + " bytes");
  }
  Md5 md5;
  md5.Update(inputBytes.data(), static_cast<std::size_t>(count));
  return md5.HexDigest();
}

std::optional<std::string> Crypto::MD5File(const std::string& filePath) {
  std::error_code ignored;
  // Some platforms open a folder as a stream without complaint. If the test itself fails it gives
  // false, and the open below decides.
  if (std::filesystem::is_directory(filePath, ignored)) {
    EngineLog::Error("[Crypto.MD5File]: \"" + filePath + "\" is a folder");
    return std::nullopt;
  }
  std::ifstream file(filePath, std::ios::binary);
  if (!file) {
    EngineLog::Error("[Crypto.MD5File]: cannot open \"" + filePath + "\": " + std::strerror(errno));
    return std::nullopt;
  }
  Md5 md5;
  char buffer[64 * 1024];
  while (file) {
    // A short last read sets the failure state, yet gcount still tells what arrived: 150000 bytes
    // come as 65536, 65536 and 18928.
    file.read(buffer, sizeof buffer);
    md5.Update(buffer, static_cast<std::size_t>(file.gcount()));
  }
  // The loop ends alike at the end of the file and on a read error; bad() tells them apart.
  if (file.bad()) {
    EngineLog::Error("[Crypto.MD5File]: cannot read \"" + filePath + "\"");
    return std::nullopt;
  }
  return md5.HexDigest();
}

}  // namespace coil
