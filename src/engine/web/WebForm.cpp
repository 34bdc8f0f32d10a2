/*
 * Turns the form's fields into a request body. Encoded walks the pairs in order and AppendEscaped
 * escapes each name and value, so a literal & or = inside a value cannot be taken for a separator.
 */
#include "engine/web/WebForm.h"

namespace coil {
namespace {

void AppendEscaped(std::vector<std::uint8_t>& out, const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : text) {
    // Unsigned, because a negative char would give a negative index into kHex.
    const auto byte = static_cast<std::uint8_t>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (plain) {
      out.push_back(byte);
    } else {
      out.push_back('%');
      // High nibble first: a space, 0x20, becomes %20.
      out.push_back(static_cast<std::uint8_t>(kHex[byte >> 4]));
      out.push_back(static_cast<std::uint8_t>(kHex[byte & 0x0F]));
    }
  }
}

}  // namespace

std::vector<std::uint8_t> WebForm::Encoded() const {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < m_fields.size(); ++i) {
    if (i > 0) out.push_back('&');
    AppendEscaped(out, m_fields[i].first);
    out.push_back('=');
    AppendEscaped(out, m_fields[i].second);
  }
  return out;
}

}  // namespace coil
