#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace coil::Stdlib {

// An absolute URI taken apart by libcurl's URL parser: any scheme, the
// authority, path, query and fragment. Immutable once made.
class Uri {
public:
  // Longest URI text accepted, and longest text escaped or unescaped.
  static constexpr std::size_t kMaxLength = 8 * 1024;
  static constexpr std::size_t kMaxEscapeLength = 1024 * 1024;

  // Throws std::invalid_argument for text that is not an absolute URI.
  explicit Uri(std::string_view text);
  // `relative` resolved against `base` (a relative reference or another absolute URI).
  Uri(const Uri& base, std::string_view relative);

  // std::nullopt instead of the exception.
  static std::optional<Uri> TryCreate(std::string_view text);
  static bool IsWellFormed(std::string_view text);

  // Percent-encodes every byte except A-Z a-z 0-9 - . _ ~.
  static std::string EscapeDataString(std::string_view text);
  // Decodes every %XX; throws std::invalid_argument for a '%' not followed by two hex digits.
  static std::string UnescapeDataString(std::string_view text);

  const std::string& AbsoluteUri() const { return m_absolute; }
  const std::string& Scheme() const { return m_scheme; }
  const std::string& UserInfo() const { return m_userInfo; }
  const std::string& Host() const { return m_host; }
  // The explicit port, else the scheme's usual one, else -1.
  int Port() const { return m_port; }
  bool IsDefaultPort() const { return m_defaultPort; }
  // The path, "/" at least when there is an authority.
  const std::string& AbsolutePath() const { return m_path; }
  // With its leading "?" or "#"; empty when absent.
  const std::string& Query() const { return m_query; }
  const std::string& Fragment() const { return m_fragment; }
  std::string PathAndQuery() const { return m_path + m_query; }
  std::string ToString() const { return m_absolute; }

  friend bool operator==(const Uri& a, const Uri& b) { return a.m_absolute == b.m_absolute; }

private:
  struct Parsed;
  explicit Uri(const Parsed& parsed);

  std::string m_absolute;
  std::string m_scheme;
  std::string m_userInfo;
  std::string m_host;
  int m_port = -1;
  bool m_defaultPort = true;
  std::string m_path;
  std::string m_query;
  std::string m_fragment;
};

}  // namespace coil::Stdlib
