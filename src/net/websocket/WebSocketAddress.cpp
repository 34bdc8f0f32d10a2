/*
 * Splits a ws or wss address into the secure flag, host, port, Host header and request target,
 * throwing at the first thing it refuses. Checks go from the whole text to its parts, so each
 * slice can rely on the ones before it. The slices are views of the caller's text until they are
 * copied into the result.
 */
#include "net/websocket/WebSocketAddress.h"

#include <algorithm>
#include <cctype>

namespace coil::Web {
namespace {

constexpr std::string_view kSchemeSeparator = "://";
constexpr std::string_view kDefaultPort = "80";
constexpr std::string_view kDefaultSecurePort = "443";
constexpr int kMaxPort = 65535;

// Does not return, so code after a failed check in Parse needs no else. A 300-character address is
// shown as its first 200 characters and "...".
[[noreturn]] void Refuse(std::string_view url, const std::string& reason) {
  // Only the start of an overlong address goes into the message.
  constexpr std::size_t kShown = 200;
  std::string shown(url.substr(0, kShown));
  if (url.size() > kShown) shown += "...";
  throw WebSocketAddressError("WebSocket address \"" + shown + "\": " + reason);
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  // Takes unsigned char because tolower is undefined for negative values, which a plain char above
  // 0x7f may have.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

bool IsHostNameChar(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_'; }

}  // namespace

WebSocketAddress WebSocketAddress::Parse(std::string_view url) {
  if (url.size() > kMaxLength) Refuse(url, "longer than " + std::to_string(kMaxLength) + " characters");
  // The target and host go into the upgrade request, where a blank or line break would split a
  // line.
  for (unsigned char c : url) {
    if (c <= ' ' || c == 0x7f) Refuse(url, "contains a blank or a control character");
  }
  const std::size_t schemeEnd = url.find(kSchemeSeparator);
  if (schemeEnd == std::string_view::npos) Refuse(url, "no scheme (expected ws:// or wss://)");
  const std::string scheme = Lower(url.substr(0, schemeEnd));
  WebSocketAddress address;
  if (scheme == "wss") {
    address.secure = true;
  } else if (scheme != "ws") {
    Refuse(url, "the scheme \"" + scheme + "\" is not ws or wss");
  }
  std::string_view rest = url.substr(schemeEnd + kSchemeSeparator.size());
  if (rest.find('#') != std::string_view::npos) Refuse(url, "a fragment is not allowed");
  const std::size_t authorityEnd = rest.find_first_of("/?");
  const std::string_view authority = rest.substr(0, authorityEnd);
  std::string_view target = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
  if (authority.find('@') != std::string_view::npos) Refuse(url, "user information is not allowed");
  if (authority.empty()) Refuse(url, "no host");

  std::string_view host;
  std::string_view portText;
  if (authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) Refuse(url, "an IPv6 host without its closing bracket");
    // "[::1]:9000" gives the host "::1" for the resolver, while the Host header keeps the
    // brackets.
    host = authority.substr(1, close - 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') Refuse(url, "characters after the IPv6 host");
      portText = after.substr(1);
      if (portText.empty()) Refuse(url, "an empty port");
    }
    const bool hexOrColon = std::all_of(host.begin(), host.end(), [](unsigned char c) {
      return std::isxdigit(c) || c == ':' || c == '.';
    });
    if (host.empty() || !hexOrColon) Refuse(url, "an invalid IPv6 host");
  } else {
    const std::size_t colon = authority.find(':');
    host = authority.substr(0, colon);
    if (colon != std::string_view::npos) {
      // Everything after the first colon counts as the port, so "a:1:2" fails the digit check
      // below.
      portText = authority.substr(colon + 1);
      if (portText.empty()) Refuse(url, "an empty port");
    }
    if (host.empty()) Refuse(url, "no host");
    if (!std::all_of(host.begin(), host.end(), IsHostNameChar)) Refuse(url, "an invalid character in the host");
  }
  if (!portText.empty()) {
    // Five digits are at most 99999, so stoi cannot overflow before the range check.
    if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), [](unsigned char c) {
          return std::isdigit(c);
        })) {
      Refuse(url, "the port is not a number");
    }
    const int port = std::stoi(std::string(portText));
    if (port < 1 || port > kMaxPort) Refuse(url, "the port is not between 1 and 65535");
  }

  address.host = std::string(host);
  const std::string_view defaultPort = address.secure ? kDefaultSecurePort : kDefaultPort;
  address.port = std::string(portText.empty() ? defaultPort : portText);
  address.hostHeader = std::string(authority.substr(0, authority.size()));
  // A default port is left out of the Host header: for ws, "example.com:80" shrinks from 14 to 14
  // - 2 - 1 = 11 characters, "example.com". With ":443" it would stay whole, as that is the
  // default for wss only.
  if (!portText.empty() && portText == defaultPort) {
    address.hostHeader.resize(authority.size() - portText.size() - 1);
  }
  // The request target must start with a slash, so "?x=1" becomes "/?x=1".
  if (target.empty()) {
    address.target = "/";
  } else if (target.front() == '?') {
    address.target = "/" + std::string(target);
  } else {
    address.target = std::string(target);
  }
  return address;
}

}  // namespace coil::Web
