#pragma once

#include <zip.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace coil::test {

// ZIP archives made and damaged in memory, for tests of what readers do
// with archives that lie: zip bombs are a few kilobytes of deflated zeros
// whose recorded sizes are then rewritten.
class ZipBytes {
public:
  using Files = std::vector<std::pair<std::string, std::string>>;

  // An archive of the files in order, every one deflated.
  static std::string Make(const Files& files) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (archive == nullptr) throw std::runtime_error("cannot make an archive in memory");
    for (const auto& [name, content] : files) {
      zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
      const zip_int64_t index = zip_file_add(archive, name.c_str(), source, 0);
      if (index < 0) throw std::runtime_error("cannot add " + name);
      zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    }
    if (zip_close(archive) != 0) throw std::runtime_error("cannot write the archive");
    std::string bytes;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
      bytes.resize(stat.size);
      zip_source_read(buffer, bytes.data(), stat.size);
      zip_source_close(buffer);
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
  }

  // Rewrites the uncompressed size that the entry's local header and its
  // central directory record give.
  static void SetRecordedSize(std::string& archive, std::string_view name, std::uint32_t size) {
    Write32(archive, Find(archive, kLocalHeader, kLocalNameLength, kLocalName, name) + kLocalSize, size);
    Write32(archive, Find(archive, kCentralHeader, kCentralNameLength, kCentralName, name) + kCentralSize, size);
  }

  // Overwrites the middle of the entry's compressed data, so that inflating
  // or checking it fails part way.
  static void CorruptData(std::string& archive, std::string_view name) {
    const std::size_t header = Find(archive, kLocalHeader, kLocalNameLength, kLocalName, name);
    const std::size_t data = header + kLocalName + Read16(archive, header + kLocalNameLength) +
                             Read16(archive, header + kLocalExtraLength);
    const std::size_t compressed = Read32(archive, header + kLocalCompressedSize);
    for (std::size_t i = compressed / 3; i < 2 * compressed / 3; ++i) archive[data + i] = '\xA5';
  }

  // Sets general purpose flag bits of the entry in its local header and its
  // central directory record (bit 0: enciphered, bit 6: strong encryption).
  static void SetFlags(std::string& archive, std::string_view name, std::uint16_t flags) {
    for (const std::size_t at : {Find(archive, kLocalHeader, kLocalNameLength, kLocalName, name) + kLocalFlags,
                                 Find(archive, kCentralHeader, kCentralNameLength, kCentralName, name) + kCentralFlags}) {
      const std::uint32_t value = Read16(archive, at) | flags;
      archive[at] = static_cast<char>(value & 0xFF);
      archive[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    }
  }

private:
  static constexpr std::string_view kLocalHeader = "PK\x03\x04";
  static constexpr std::size_t kLocalFlags = 6;
  static constexpr std::size_t kCentralFlags = 8;
  static constexpr std::size_t kLocalCompressedSize = 18;
  static constexpr std::size_t kLocalSize = 22;
  static constexpr std::size_t kLocalNameLength = 26;
  static constexpr std::size_t kLocalExtraLength = 28;
  static constexpr std::size_t kLocalName = 30;
  static constexpr std::string_view kCentralHeader = "PK\x01\x02";
  static constexpr std::size_t kCentralSize = 24;
  static constexpr std::size_t kCentralNameLength = 28;
  static constexpr std::size_t kCentralName = 46;

  static std::uint32_t Read16(const std::string& bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]) |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[at + 1])) << 8;
  }
  static std::uint32_t Read32(const std::string& bytes, std::size_t at) {
    return Read16(bytes, at) | Read16(bytes, at + 2) << 16;
  }

  static std::size_t Find(const std::string& archive, std::string_view signature, std::size_t nameLength,
                          std::size_t nameAt, std::string_view name) {
    for (std::size_t at = archive.find(signature); at != std::string::npos; at = archive.find(signature, at + 1)) {
      if (at + nameAt + name.size() <= archive.size() && Read16(archive, at + nameLength) == name.size() &&
          archive.compare(at + nameAt, name.size(), name) == 0) {
        return at;
      }
    }
    throw std::runtime_error("no such entry: " + std::string(name));
  }

  static void Write32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
};

}  // namespace coil::test
