#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/websocket/WebSocketAddress.h"

namespace coil::test {
namespace {

using Web::WebSocketAddress;
using Web::WebSocketAddressError;

TEST(WebSocketAddressTest, ParsesSchemeHostPortAndTarget) {
  struct Case {
    std::string url;
    bool secure;
    std::string host, port, target, hostHeader;
  };
  const std::vector<Case> cases = {
      {"ws://127.0.0.1:8080/chat?room=1", false, "127.0.0.1", "8080", "/chat?room=1", "127.0.0.1:8080"},
      {"wss://game.example.org", true, "game.example.org", "443", "/", "game.example.org"},
      {"WS://Example.org:80/", false, "Example.org", "80", "/", "Example.org"},
      {"wss://example.org:443/x", true, "example.org", "443", "/x", "example.org"},
      {"ws://[::1]:9000/ws", false, "::1", "9000", "/ws", "[::1]:9000"},
      {"ws://host?token=a", false, "host", "80", "/?token=a", "host"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const WebSocketAddress address = WebSocketAddress::Parse(c.url);
    EXPECT_EQ(address.secure, c.secure);
    EXPECT_EQ(address.host, c.host);
    EXPECT_EQ(address.port, c.port);
    EXPECT_EQ(address.target, c.target);
    EXPECT_EQ(address.hostHeader, c.hostHeader);
  }
}

TEST(WebSocketAddressTest, RefusesWhatIsNotAWebSocketAddressSayingWhy) {
  struct Case {
    std::string url;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"", "no scheme"},
      {"example.org/chat", "no scheme"},
      {"https://example.org/", "the scheme \"https\" is not ws or wss"},
      {"ws://", "no host"},
      {"ws://:80/", "no host"},
      {"ws://host:/", "an empty port"},
      {"ws://host:0/", "between 1 and 65535"},
      {"ws://host:65536/", "between 1 and 65535"},
      {"ws://host:8o/", "not a number"},
      {"ws://host:-1/", "not a number"},
      {"ws://user:pw@host/", "user information"},
      {"ws://host/#top", "fragment"},
      {"ws://ho st/", "blank or a control character"},
      {std::string("ws://host/\n"), "blank or a control character"},
      {"ws://[::1/", "closing bracket"},
      {"ws://[::1]x/", "after the IPv6 host"},
      {"ws://[zz]/", "invalid IPv6"},
      {"ws://ho%st/", "invalid character in the host"},
      {"ws://host/" + std::string(WebSocketAddress::kMaxLength, 'a'), "longer than 8192"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url.substr(0, 40));
    try {
      WebSocketAddress::Parse(c.url);
      ADD_FAILURE() << "accepted";
    } catch (const WebSocketAddressError& error) {
      EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
      EXPECT_LT(std::string(error.what()).size(), 300u);
    }
  }
}

}  // namespace
}  // namespace coil::test
