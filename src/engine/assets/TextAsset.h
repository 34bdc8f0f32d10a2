#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"

namespace coil {

// A text or binary file as an asset: its bytes as stored, and the same bytes
// read as UTF-8 text with a leading byte-order mark dropped.
class TextAsset : public Asset {
public:
  TextAsset(std::string name, std::vector<std::uint8_t> bytes) : Asset(std::move(name)), m_bytes(std::move(bytes)) {}

  const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
  std::string Text() const {
    std::string_view text(reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size());
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    return std::string(text);
  }

private:
  std::vector<std::uint8_t> m_bytes;
};

}  // namespace coil
