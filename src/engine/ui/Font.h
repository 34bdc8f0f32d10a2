#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Asset.h"

namespace coil {

// A font as an asset: the font file (a path among the built-in resources,
// bytes inside a resource package) and the size texts use by default.
class Font : public Asset {
public:
  static constexpr int kDefaultSize = 16;

  Font(std::string name, std::string filePath, std::vector<std::uint8_t> bytes, int size = kDefaultSize)
      : Asset(std::move(name)),
        m_filePath(std::move(filePath)),
        m_bytes(std::move(bytes)),
        m_size(size > 0 ? size : kDefaultSize) {}

  const std::string& FilePath() const { return m_filePath; }
  const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
  int Size() const { return m_size; }

private:
  std::string m_filePath;
  std::vector<std::uint8_t> m_bytes;
  int m_size;
};

}  // namespace coil
