#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace coil {

// Form fields for a POST, in the order added (a name may repeat), sent as
// application/x-www-form-urlencoded.
class WebForm {
public:
  void AddField(std::string name, std::string value) { m_fields.emplace_back(std::move(name), std::move(value)); }
  void AddField(std::string name, int value) { AddField(std::move(name), std::to_string(value)); }

  const std::vector<std::pair<std::string, std::string>>& Fields() const { return m_fields; }
  bool Empty() const { return m_fields.empty(); }

  // "name=value&..." with every byte outside A-Z a-z 0-9 - . _ ~ percent-encoded.
  std::vector<std::uint8_t> Encoded() const;

  static constexpr const char* kContentType = "Content-Type: application/x-www-form-urlencoded";

private:
  std::vector<std::pair<std::string, std::string>> m_fields;
};

}  // namespace coil
