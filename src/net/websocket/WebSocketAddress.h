#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace coil::Web {

// A WebSocket address that cannot be used: the text names the address and what is wrong with it.
class WebSocketAddressError : public std::invalid_argument {
public:
  using std::invalid_argument::invalid_argument;
};

// A parsed "ws://host[:port][/path][?query]" or "wss://..." address. Host
// names, IPv4 and bracketed IPv6 literals are accepted; user information,
// fragments, blanks and control characters are not.
struct WebSocketAddress {
  static constexpr std::size_t kMaxLength = 8192;

  // Throws WebSocketAddressError.
  static WebSocketAddress Parse(std::string_view url);

  bool secure = false;
  // Without brackets for IPv6 literals: what the resolver and the certificate check take.
  std::string host;
  std::string port;
  // The request target sent in the upgrade request, "/" at least.
  std::string target;
  // The Host header: the host as written, with the port unless it is the scheme's default.
  std::string hostHeader;
};

}  // namespace coil::Web
