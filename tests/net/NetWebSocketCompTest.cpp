/*
 * Tests NetWebSocketComp against a loopback server: delivery order, closing and replacing
 * connections, error texts, size limit and TLS. What the network brings is queued as records,
 * which frames hand to the callbacks unless the component is paused. The fixture's ws notes each
 * callback, and OpenOn returns a component whose onOpen has already been noted, so that entry
 * comes first in the counts. PumpUntil waits for a delivery, and PumpFor gives an unwanted one
 * time to appear. The size limit and the trusted roots are static, so scope guards put them back.
 */
#include <gtest/gtest.h>

#include <boost/beast/websocket/error.hpp>
#include <boost/system/system_error.hpp>

#include <stdexcept>
#include <string>
#include <vector>

#include "NetWebSocketFixture.h"
#include "TestCertificate.h"
#include "support/ScopedSetting.h"

namespace coil::test {
namespace {

using Web::UpgradeResponse;
using Web::WebSocketFailure;
using Zephcore::Bytes;
using WsNames = std::vector<std::string>;

class NetWebSocketCompTest : public NetWebSocketFixture {
protected:
  // Frames for a while, for records that must not come.
  void PumpFor(std::chrono::milliseconds duration) {
    // Nothing signals that a record will not come, so its absence is judged by time. The short
    // sleep leaves the network threads room to run.
    const auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) {
      Frame();
      std::this_thread::sleep_for(2ms);
    }
  }

  // Waits without running frames, so the queue can fill while the component is paused. Gives up
  // with false after 10 seconds instead of hanging the test.
  static bool WaitPending(const NetWebSocketComp& component, std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (component.PendingCount() < count) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  // Counts lines, not occurrences: a line that holds the text twice adds one.
  std::size_t LoggedCount(const std::string& text) {
    std::size_t count = 0;
    for (const auto& line : logLines) count += line.second.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
};

// Trusted roots added for one test.
class ScopedTrustedRoot {
public:
  explicit ScopedTrustedRoot(const std::string& pem) { NetWebSocketComp::AddTrustedRoot(pem); }
  // Clears all the roots, not only the one added here, so a guard nested inside another would take
  // the outer one's root as well.
  ~ScopedTrustedRoot() { NetWebSocketComp::ClearTrustedRoots(); }
  ScopedTrustedRoot(const ScopedTrustedRoot&) = delete;
  ScopedTrustedRoot& operator=(const ScopedTrustedRoot&) = delete;
};

TEST_F(NetWebSocketCompTest, TextAndBinaryFramesEchoInOrderOnTheMainThread) {
  LoopbackWebSocketServer server;
  NetWebSocketComp& component = OpenOn(server);
  EXPECT_EQ(ws.entries[0].text, "");
  EXPECT_TRUE(component.Connection()->IsOpen());

  const Bytes binary{0, 1, 2, 0xff, 0};
  component.Send(std::string("hello"));
  component.Send(binary);
  // Empty messages count too: each must come back as its own callback, not be dropped on the way.
  component.Send(std::string());
  component.Send(Bytes{});
  // The onOpen and four echoes.
  ASSERT_TRUE(PumpUntil([&] { return ws.Count() == 5; }));

  EXPECT_EQ(ws.Names(), (WsNames{"onOpen", "onMessage", "onData", "onMessage", "onData"}));
  EXPECT_EQ(ws.entries[1].text, "hello");
  EXPECT_EQ(ws.entries[2].data, binary);
  EXPECT_EQ(ws.entries[3].text, "");
  EXPECT_TRUE(ws.entries[4].data.empty());
  EXPECT_EQ(ws.outsideFrames, 0);
}

TEST_F(NetWebSocketCompTest, APeerCloseDeliversItsMessageAndALaterOpenMakesANewConnection) {
  LoopbackWebSocketServer server;
  NetWebSocketComp& component = OpenOn(server);
  // The server takes this text as a command and closes with the rest as its message, so no echo
  // comes back.
  component.Send(std::string("close:see you later"));
  ASSERT_TRUE(PumpUntil([&] { return ws.Has("onClose"); }));
  EXPECT_EQ(ws.entries.back().text, "see you later");

  // The closed connection stays until the scripts close it, and is no longer open.
  ASSERT_NE(component.Connection(), nullptr);
  EXPECT_FALSE(component.Connection()->IsOpen());
  // No Close is needed first: a connection that is kept but no longer open does not stand in the
  // way of a new one.
  component.Open(server.Url());
  ASSERT_TRUE(PumpUntil([&] { return ws.Count() == 3; }));
  EXPECT_EQ(ws.Names(), (WsNames{"onOpen", "onClose", "onOpen"}));
  EXPECT_EQ(server.Accepted(), 2);
}

TEST_F(NetWebSocketCompTest, OpenWhileOpenDoesNothingAndCloseLetsGoAfterItsOnClose) {
  LoopbackWebSocketServer server;
  NetWebSocketComp& component = OpenOn(server);
  // Held here as well, so the connection can still be asked about after the component has let go
  // of it.
  const auto connection = component.Connection();
  component.Open(server.Url());
  EXPECT_EQ(component.Connection(), connection);

  component.Close();
  // Close takes effect at once for the caller, while the onClose is delivered later in a frame,
  // although the component no longer holds the connection.
  EXPECT_EQ(component.Connection(), nullptr);
  EXPECT_FALSE(connection->IsOpen());
  ASSERT_TRUE(PumpUntil([&] { return ws.Count() == 2; }, 3s)) << ws.entries.back().text;
  EXPECT_EQ(ws.Names(), (WsNames{"onOpen", "onClose"})) << ws.entries.back().text;
  EXPECT_EQ(server.Accepted(), 1);
}

TEST_F(NetWebSocketCompTest, SendAndCloseBeforeOpenDoNothing) {
  WebSocketDeliveries none;
  // No connection is made, so all three calls must return without throwing and without leaving a
  // record.
  NetWebSocketComp& component = MakeWebSocket(none);
  component.Send(std::string("text"));
  component.Send(Bytes{1, 2});
  component.Close();
  PumpFor(50ms);
  EXPECT_EQ(component.Connection(), nullptr);
  EXPECT_EQ(component.PendingCount(), 0u);
  EXPECT_TRUE(none.entries.empty());
}

TEST_F(NetWebSocketCompTest, AMalformedAddressFailsOpenAndLeavesTheConnectionAsItWas) {
  LoopbackWebSocketServer server;
  NetWebSocketComp& component = OpenOn(server);
  // Open does nothing while a connection is open, so this one is closed first. It stays with the
  // component, which shows below that a failed Open does not replace it.
  component.Send(std::string("close:done"));
  ASSERT_TRUE(PumpUntil([&] { return ws.Has("onClose"); }));
  const auto closed = component.Connection();
  ASSERT_NE(closed, nullptr);

  const std::string port = std::to_string(server.Port());
  // In order: another scheme, no scheme, nothing at all, no host, port 0, a port one above 65535,
  // a space in the host, user information, an unclosed bracket and a fragment.
  for (const std::string& url : std::vector<std::string>{"http://127.0.0.1:" + port + "/", std::string("127.0.0.1:") + port, std::string(),
                                "ws://", "ws://127.0.0.1:0/", "ws://127.0.0.1:65536/", "ws://bad host/",
                                "ws://user@127.0.0.1:" + port, "ws://[::1/", "wss://127.0.0.1:" + port + "/#part"}) {
    SCOPED_TRACE(url);
    EXPECT_THROW(component.Open(url), Web::WebSocketAddressError);
    EXPECT_EQ(component.Connection(), closed);
  }
  PumpFor(50ms);
  EXPECT_EQ(ws.Names(), (WsNames{"onOpen", "onClose"}));
  // Still only the first connection: the addresses were refused before anything was dialled.
  EXPECT_EQ(server.Accepted(), 1);
}

TEST_F(NetWebSocketCompTest, ARefusedUpgradeReportsItsStatusAndMessage) {
  LoopbackWebSocketServer server(LoopbackWebSocketServer::Options::Refusing(403, "Forbidden for this test"));
  NetWebSocketComp& component = MakeWebSocket(ws);
  component.Open(server.Url("/chat"));
  ASSERT_TRUE(PumpUntil([&] { return ws.Has("onError"); }));
  // Built from the status and the reason of the server's answer, as the refusal brings no error
  // object with it.
  const std::string expected = "Unknown Error Status Code from Server: 403 and Message: Forbidden for this test";
  EXPECT_EQ(ws.Names(), (WsNames{"onError"}));
  EXPECT_EQ(ws.entries[0].text, expected);
  EXPECT_TRUE(Logged(LogType::Log, NetWebSocketComp::kLogPrefix + expected));
  EXPECT_FALSE(component.Connection()->IsOpen());
}

TEST_F(NetWebSocketCompTest, AFailedUpgradeWithAnErrorObjectReportsTheErrorAlone) {
  LoopbackWebSocketServer server(LoopbackWebSocketServer::Options::WrongAcceptKey());
  MakeWebSocket(ws).Open(server.Url());
  ASSERT_TRUE(PumpUntil([&] { return ws.Has("onError"); }));
  // Taken from the library instead of written out, so the test follows the wording of the Boost
  // release in use.
  const std::string expected =
      boost::system::system_error(boost::beast::websocket::error::bad_sec_accept).what();
  EXPECT_EQ(ws.entries[0].text, expected);
  EXPECT_EQ(ws.entries[0].text.find("Status Code"), std::string::npos);
  EXPECT_TRUE(Logged(LogType::Log, NetWebSocketComp::kLogPrefix + expected));
}

TEST_F(NetWebSocketCompTest, ARefusedConnectReportsThePlatformMessage) {
  MakeWebSocket(ws).Open("ws://127.0.0.1:" + std::to_string(LoopbackServer::UnusedPort()) + "/");
  ASSERT_TRUE(PumpUntil([&] { return ws.Has("onError"); }));
  EXPECT_EQ(ws.Names(), (WsNames{"onError"}));
  // The system's own message, with no address or prefix added, so the expected text depends on the
  // platform.
  EXPECT_EQ(ws.entries[0].text, "Connection refused");
}

TEST_F(NetWebSocketCompTest, ErrorTextsFollowTheErrorObjectThenTheResponse) {
  const auto error = [](const char* message) { return std::make_exception_ptr(std::runtime_error(message)); };
  const UpgradeResponse forbidden{403, "Forbidden"};
  struct Case {
    const char* name;
    WebSocketFailure failure;
    std::string text;
    bool logged;
  };
  // The error object wins over the response. The thrown 7 is no std::exception and has no message,
  // so with no response either the bare text remains, including its trailing space. An empty
  // message still wins over the response, but then nothing is logged.
  const std::vector<Case> cases = {
      {"error object and response", {error("declined by the peer"), forbidden}, "declined by the peer", true},
      {"response alone", {nullptr, forbidden}, "Unknown Error Status Code from Server: 403 and Message: Forbidden", true},
      {"neither", {nullptr, std::nullopt}, "Unknown Error ", true},
      {"an error object that is not an exception", {std::make_exception_ptr(7), std::nullopt}, "Unknown Error ", true},
      {"an empty error message", {error(""), forbidden}, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case counts its own lines, so those of the case before must go.
    logLines.clear();
    // Asking for the text also writes the log line counted below, so calling this twice for one
    // failure would log it twice.
    EXPECT_EQ(NetWebSocketComp::ErrorRecordText(c.failure), c.text);
    Frame();
    EXPECT_EQ(LoggedCount("OnWebSocketTollandError"), c.logged ? 1u : 0u);
    if (c.logged) {
      EXPECT_TRUE(Logged(LogType::Log, NetWebSocketComp::kLogPrefix + c.text));
    }
  }
}

TEST_F(NetWebSocketCompTest, PausedRecordsWaitAndAllComeInTheFrameAfterPauseClears) {
  LoopbackWebSocketServer server;
  NetWebSocketComp& component = OpenOn(server);
  component.SetPause(true);
  for (const char* text : {"one", "two", "three"}) component.Send(std::string(text));
  ASSERT_TRUE(WaitPending(component, 3));
  // A frame under pause delivers nothing, so the count below stays at the onOpen alone.
  Frame();
  EXPECT_EQ(ws.Count(), 1u);

  component.SetPause(false);
  // A single frame hands out the whole queue, not one record per frame.
  Frame();
  ASSERT_EQ(ws.Names(), (WsNames{"onOpen", "onMessage", "onMessage", "onMessage"}));
  EXPECT_EQ(ws.entries[1].text, "one");
  EXPECT_EQ(ws.entries[3].text, "three");
}

TEST_F(NetWebSocketCompTest, ACallbackThatPausesStopsThePassAfterItsRecord) {
  LoopbackWebSocketServer server;
  NetWebSocketComp& component = OpenOn(server);
  std::vector<std::string> texts;
  component.OnMessage([&](const std::string& text) {
    texts.push_back(text);
    // Pausing from inside a callback must take effect between two records of the same frame. With
    // a, b and c waiting, the first frame delivers a and leaves 2, and the next delivers b.
    component.SetPause(true);
  });
  component.SetPause(true);
  for (const char* text : {"a", "b", "c"}) component.Send(std::string(text));
  ASSERT_TRUE(WaitPending(component, 3));
  component.SetPause(false);
  Frame();
  EXPECT_EQ(texts, (std::vector<std::string>{"a"}));
  EXPECT_EQ(component.PendingCount(), 2u);
  component.SetPause(false);
  Frame();
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b"}));
}

TEST_F(NetWebSocketCompTest, AReplacedComponentsConnectionReachesNoneOfItsCallbacks) {
  LoopbackWebSocketServer server;
  NetWebSocketComp& first = OpenOn(server);
  // Echoes and a close on their way back when the component is replaced.
  first.Send(std::string("late"));
  first.Send(Bytes{9});
  first.Send(std::string("close:gone"));
  WebSocketDeliveries fresh;
  // Making a second component replaces the first as the instance, while the first one's traffic is
  // still on its way.
  NetWebSocketComp& second = MakeWebSocket(fresh);
  EXPECT_EQ(NetWebSocketComp::Instance(), &second);
  second.Open(server.Url());
  // Sent before the connection has opened. The echo noted below shows that the message was kept
  // and sent once it had.
  second.Send(std::string("mine"));
  ASSERT_TRUE(PumpUntil([&] { return fresh.Count() == 2; }));
  // Leaves time for the first connection's echoes and close to arrive, should they wrongly be
  // delivered.
  PumpFor(100ms);
  EXPECT_EQ(ws.Names(), (WsNames{"onOpen"}));
  EXPECT_EQ(fresh.Names(), (WsNames{"onOpen", "onMessage"}));
  EXPECT_EQ(fresh.entries[1].text, "mine");
}

TEST_F(NetWebSocketCompTest, ALateErrorOfAConnectionReplacedBeforeItOpenedIsTurnedAway) {
  LoopbackWebSocketServer slowRefusal(LoopbackWebSocketServer::Options::Refusing(403, "Too late", 200ms));
  LoopbackWebSocketServer server;
  NetWebSocketComp& component = MakeWebSocket(ws);
  component.Open(slowRefusal.Url());
  // Makes sure the slow server holds the connection, so a refusal is really due after its 200 ms.
  ASSERT_TRUE(PumpUntil([&] { return slowRefusal.Accepted() == 1; }));
  // Unlike an open connection, one that is still connecting is replaced by a second Open.
  component.Open(server.Url());
  ASSERT_TRUE(PumpUntil([&] { return ws.Has("onOpen"); }));
  // Long past the refusal's answer.
  PumpFor(400ms);
  EXPECT_EQ(ws.Names(), (WsNames{"onOpen"}));
}

TEST_F(NetWebSocketCompTest, AnOpenRightAfterCloseTurnsAwayTheClosedConnectionsLateRecords) {
  LoopbackWebSocketServer server;
  NetWebSocketComp& component = OpenOn(server);
  // The echo and the close's answer are still on their way back.
  component.Send(std::string("echo"));
  component.Close();
  component.Open(server.Url());
  ASSERT_TRUE(PumpUntil([&] { return ws.Count() >= 2; }));
  PumpFor(100ms);
  // No onMessage and no onClose: opening again before a frame has run drops even the onClose that
  // a Close alone would deliver.
  EXPECT_EQ(ws.Names(), (WsNames{"onOpen", "onOpen"}));
}

TEST_F(NetWebSocketCompTest, AMessageLargerThanTheMaximumFailsTheConnection) {
  constexpr std::size_t kLimit = 1024;
  // The limit is shared by all components, so the guard sets it before the connection opens and
  // puts the old value back at the end of the test.
  ScopedSetting<std::size_t> limit(&NetWebSocketComp::MaxMessageSize, &NetWebSocketComp::SetMaxMessageSize, kLimit);
  LoopbackWebSocketServer server;
  NetWebSocketComp& component = OpenOn(server);
  // Exactly 1024 bytes still pass as onData, while 1025 fail the connection. The limit applies to
  // what is received, and nothing is delivered after the error.
  component.Send("big:" + std::to_string(kLimit));
  component.Send("big:" + std::to_string(kLimit + 1));
  component.Send(std::string("never read"));
  ASSERT_TRUE(PumpUntil([&] { return ws.Has("onError"); }));
  PumpFor(50ms);
  ASSERT_EQ(ws.Names(), (WsNames{"onOpen", "onData", "onError"}));
  EXPECT_EQ(ws.entries[1].data.size(), kLimit);
  EXPECT_NE(ws.entries[2].text.find("larger than the maximum message size of 1024 bytes"), std::string::npos)
      << ws.entries[2].text;
  EXPECT_FALSE(component.Connection()->IsOpen());
  // Zero is refused as a limit, so it cannot serve to switch the check off.
  EXPECT_THROW(NetWebSocketComp::SetMaxMessageSize(0), std::invalid_argument);
}

TEST_F(NetWebSocketCompTest, SecureConnectionsNeedATrustedCertificate) {
  LoopbackWebSocketServer server(LoopbackWebSocketServer::Options::Tls());
  {
    // The server's own certificate serves as the root. The guard ends with this block, so the same
    // server is no longer trusted when the next component opens.
    ScopedTrustedRoot root(kTestCertificatePem);
    NetWebSocketComp& component = OpenOn(server);
    component.Send(std::string("over tls"));
    ASSERT_TRUE(PumpUntil([&] { return ws.Count() == 2; }));
    EXPECT_EQ(ws.entries[1].text, "over tls");
  }
  WebSocketDeliveries untrusted;
  MakeWebSocket(untrusted).Open(server.Url());
  ASSERT_TRUE(PumpUntil([&] { return untrusted.Has("onError"); }));
  EXPECT_EQ(untrusted.Names(), (WsNames{"onError"}));
  EXPECT_NE(untrusted.entries[0].text.find("certificate verify failed"), std::string::npos) << untrusted.entries[0].text;
}

TEST_F(NetWebSocketCompTest, AnUnreadableTrustedRootFailsOpen) {
  // Adding the root does not check it, so the bad text goes unnoticed here and only comes to light
  // in Open.
  ScopedTrustedRoot root("not a certificate");
  NetWebSocketComp& component = MakeWebSocket(ws);
  // Throws to the caller instead of reporting through onError, and leaves no connection behind.
  EXPECT_THROW(component.Open("wss://127.0.0.1:1/"), std::invalid_argument);
  EXPECT_EQ(component.Connection(), nullptr);
}

}  // namespace
}  // namespace coil::test
