#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "ProtocolServer.h"
#include "net/protocol/MessageCodec.h"
#include "net/protocol/ProtocolClient.h"
#include "net/tcp/Errors.h"
#include "net/tcp/IoService.h"

namespace coil::test {
namespace {

using Protocol::EncodingMode;
using Protocol::FrameKind;
using Protocol::MessageCodec;
using Protocol::MessageType;
using Protocol::ProtocolMessage;
namespace ErrorCode = Protocol::ErrorCode;

// Records what the client hands to its three operations, keeping push routing.
class RecordingClient : public Protocol::ProtocolClient {
public:
  void ProcessMessage(const ProtocolMessage& message) override {
    messages.push_back(message);
    ProtocolClient::ProcessMessage(message);
  }
  void Disconnect(int err) override { disconnects.push_back(err); }
  void Reset() override {
    ++resets;
    resetAfterMessages = messages.size();
  }

  std::vector<ProtocolMessage> messages;
  std::vector<int> disconnects;
  int resets = 0;
  std::size_t resetAfterMessages = 0;
};

class ProtocolClientTest : public testing::Test {
protected:
  void TearDown() override {
    client.reset();
    Zephly::Tcp::IoService::Stop();
  }

  // Calls Update, as a frame would, until done() holds or the time-out passes.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      client->Update();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(1ms);
    }
  }

  // Connects and waits for the session (Reset).
  void Open(ProtocolServer& server, EncodingMode mode = EncodingMode::Binary) {
    client->SetEncodingMode(static_cast<int>(mode));
    client->Connect(server.Address(), server.Port());
    ASSERT_TRUE(PumpUntil([&] { return client->resets == 1; }));
    EXPECT_TRUE(client->IsConnected());
  }

  bool Disconnected() const { return !client->disconnects.empty(); }

  std::shared_ptr<RecordingClient> client = std::make_shared<RecordingClient>();
};

class ProtocolClientModeTest : public ProtocolClientTest, public testing::WithParamInterface<EncodingMode> {};

TEST_P(ProtocolClientModeTest, RequestGetsItsResponseThroughProcessMessageAndItsReply) {
  ProtocolServer server({});
  Open(server, GetParam());
  std::vector<std::string> replies;
  const std::uint32_t first = client->Request("room.join", R"({"room":3,"name":"\u00e9"})",
                                              [&](const std::string& data) { replies.push_back(data); });
  const std::uint32_t second = client->Request("room.list", "", [&](const std::string& data) { replies.push_back(data); });
  EXPECT_EQ(first, 1u);
  EXPECT_EQ(second, 2u);
  ASSERT_TRUE(PumpUntil([&] { return replies.size() == 2; }));

  EXPECT_EQ(replies, (std::vector<std::string>{"{\"room\":3,\"name\":\"\xC3\xA9\"}", "{}"}));
  ASSERT_EQ(client->messages.size(), 2u);
  EXPECT_EQ(client->messages[0], (ProtocolMessage{MessageType::Response, 1, "room.join", replies[0]}));
  EXPECT_EQ(client->messages[1], (ProtocolMessage{MessageType::Response, 2, "room.list", "{}"}));
  EXPECT_EQ(client->PendingReplies(), 0u);

  EXPECT_EQ(server.HelloMode(), GetParam());
  const FrameKind kind = GetParam() == EncodingMode::Json ? FrameKind::JsonMessage : FrameKind::BinaryMessage;
  EXPECT_EQ(server.MessageKinds(), (std::vector<FrameKind>{kind, kind}));
}

TEST_P(ProtocolClientModeTest, EveryTypeTheServerSendsReachesProcessMessage) {
  ProtocolServer server({});
  Open(server);
  const std::vector<ProtocolMessage> sent = {
      {MessageType::Request, 5, "srv.ask", R"({"q":[1,2]})"},
      {MessageType::Notify, 0, "srv.tell", R"({"ok":true})"},
      {MessageType::Response, 9, "srv.late", R"({"n":-7})"},
      {MessageType::Push, 11, "srv.push", R"({"x":1.5,"s":null})"},
  };
  // The server writes in the parameter's encoding, whatever the client writes.
  for (const ProtocolMessage& message : sent) server.Send(GetParam(), message);
  ASSERT_TRUE(PumpUntil([&] { return client->messages.size() == sent.size(); }));
  EXPECT_EQ(client->messages, sent);
  EXPECT_TRUE(client->disconnects.empty());
}

INSTANTIATE_TEST_SUITE_P(BothModes, ProtocolClientModeTest, testing::Values(EncodingMode::Json, EncodingMode::Binary),
                         [](const auto& info) { return info.param == EncodingMode::Json ? "Json" : "Binary"; });

TEST_F(ProtocolClientTest, PushesAreRoutedByRoute) {
  ProtocolServer server({});
  Open(server);
  std::vector<std::string> chat;
  client->On("chat", [&](const ProtocolMessage& message) { chat.push_back(message.data); });
  server.Send(EncodingMode::Binary, {MessageType::Push, 0, "chat", R"({"t":"hi"})"});
  server.Send(EncodingMode::Binary, {MessageType::Push, 0, "score", R"({"v":1})"});
  // A notify on the same route is not a push.
  server.Send(EncodingMode::Binary, {MessageType::Notify, 0, "chat", R"({"t":"no"})"});
  ASSERT_TRUE(PumpUntil([&] { return client->messages.size() == 3; }));
  EXPECT_EQ(chat, (std::vector<std::string>{R"({"t":"hi"})"}));

  client->On("chat", nullptr);
  server.Send(EncodingMode::Binary, {MessageType::Push, 0, "chat", R"({"t":"again"})"});
  ASSERT_TRUE(PumpUntil([&] { return client->messages.size() == 4; }));
  EXPECT_EQ(chat.size(), 1u);
}

TEST_F(ProtocolClientTest, MessagesSentBeforeTheWelcomeFollowIt) {
  ProtocolServer server({});
  std::string reply;
  client->Connect(server.Address(), server.Port());
  client->Notify("early.notify", R"({"a":1})");
  client->Request("early.request", R"({"b":2})", [&](const std::string& data) { reply = data; });
  ASSERT_TRUE(PumpUntil([&] { return !reply.empty(); }));
  EXPECT_EQ(reply, R"({"b":2})");
  EXPECT_EQ(client->resets, 1);
  EXPECT_EQ(client->resetAfterMessages, 0u);
  const auto received = server.WaitForMessages(2);
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0], (ProtocolMessage{MessageType::Notify, 0, "early.notify", R"({"a":1})"}));
  EXPECT_EQ(received[1], (ProtocolMessage{MessageType::Request, 1, "early.request", R"({"b":2})"}));
}

TEST_F(ProtocolClientTest, AnsweredHeartbeatsKeepTheConnection) {
  ProtocolServer server({.heartbeatMs = 40});
  Open(server);
  // Well past what a silent server is given (two intervals and the slack),
  // and at least three heartbeats answered, however slowly the machine runs.
  const auto until = std::chrono::steady_clock::now() + 900ms;
  PumpUntil([&] {
    return Disconnected() || (std::chrono::steady_clock::now() > until && server.HeartbeatsReceived() >= 3);
  });
  EXPECT_TRUE(client->disconnects.empty());
  EXPECT_GE(server.HeartbeatsReceived(), 3);
  EXPECT_TRUE(client->IsConnected());
}

TEST_F(ProtocolClientTest, AHeartbeatIntervalTooShortIsStretched) {
  ProtocolServer server({.heartbeatMs = 1});
  const auto start = std::chrono::steady_clock::now();
  Open(server);
  std::this_thread::sleep_for(200ms);
  client->Update();
  // Every 20 ms at most, not every millisecond (however long the sleep took).
  const auto slept = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
  EXPECT_LE(server.HeartbeatsReceived(), slept.count() / 20 + 2);
  EXPECT_GE(server.HeartbeatsReceived(), 1);
  EXPECT_TRUE(client->disconnects.empty());
}

TEST_F(ProtocolClientTest, MissedHeartbeatsEndTheConnection) {
  ProtocolServer server({.heartbeatMs = 40, .answerHeartbeats = false});
  Open(server);
  ASSERT_TRUE(PumpUntil([&] { return Disconnected(); }));
  EXPECT_EQ(client->disconnects, std::vector<int>{ErrorCode::HeartbeatTimeout});
  EXPECT_FALSE(client->IsConnected());
  EXPECT_TRUE(server.WaitForClientEnd());
}

TEST_F(ProtocolClientTest, EachEndReachesDisconnectOnceWithItsCode) {
  struct Case {
    const char* what;
    std::function<void(ProtocolServer&, RecordingClient&)> end;
    int code;
  };
  const Case cases[] = {
      {"server closes", [](ProtocolServer& server, RecordingClient&) { server.Close(); }, ErrorCode::ClosedByPeer},
      {"server resets", [](ProtocolServer& server, RecordingClient&) { server.Reset(); }, ErrorCode::ConnectionLost},
      {"server says bye", [](ProtocolServer& server, RecordingClient&) { server.SendRaw(MessageCodec::EncodeBye("full")); },
       ErrorCode::Kicked},
      {"client closes", [](ProtocolServer&, RecordingClient& c) { c.Close(); }, ErrorCode::ClosedByClient},
  };
  for (const Case& c : cases) {
    client = std::make_shared<RecordingClient>();
    ProtocolServer server({});
    Open(server);
    c.end(server, *client);
    ASSERT_TRUE(PumpUntil([&] { return Disconnected(); })) << c.what;
    // A few more passes: the end is reported once.
    for (int i = 0; i < 5; ++i) client->Update();
    EXPECT_EQ(client->disconnects, std::vector<int>{c.code}) << c.what;
    EXPECT_FALSE(client->IsConnected()) << c.what;
  }
}

TEST_F(ProtocolClientTest, ClientCloseEndsTheStreamAtTheServer) {
  ProtocolServer server({});
  Open(server);
  client->Close();
  EXPECT_TRUE(server.WaitForClientEnd());
}

TEST_F(ProtocolClientTest, FailedConnectAndMissingWelcomeHaveTheirCodes) {
  client->Connect("127.0.0.1", LoopbackServer::UnusedPort());
  ASSERT_TRUE(PumpUntil([&] { return Disconnected(); }));
  EXPECT_EQ(client->disconnects, std::vector<int>{ErrorCode::ConnectFailed});

  client = std::make_shared<RecordingClient>();
  ProtocolServer silent({.sendWelcome = false});
  client->SetHandshakeTimeoutMilliseconds(150);
  client->Connect(silent.Address(), silent.Port());
  ASSERT_TRUE(PumpUntil([&] { return Disconnected(); }));
  EXPECT_EQ(client->disconnects, std::vector<int>{ErrorCode::HandshakeFailed});
  EXPECT_EQ(client->resets, 0);
}

TEST_F(ProtocolClientTest, MalformedFramesEndTheConnectionAndNothingAfterThemArrives) {
  struct Case {
    const char* what;
    Zephcore::Bytes bytes;
    int code;
  };
  const Zephcore::Bytes push = MessageCodec::EncodeMessage(EncodingMode::Binary, {MessageType::Push, 0, "p", "{}"});
  const auto then = [&](Zephcore::Bytes bytes) {
    bytes.insert(bytes.end(), push.begin(), push.end());
    return bytes;
  };
  const Case cases[] = {
      {"unknown frame kind", then({0x09, 0, 0, 0, 0}), ErrorCode::MalformedFrame},
      {"bad message body", then({0x05, 0, 0, 0, 2, 0x03, 0x00}), ErrorCode::MalformedFrame},
      {"bad JSON message", then({0x04, 0, 0, 0, 1, '{'}), ErrorCode::MalformedFrame},
      {"a client's Hello", then(MessageCodec::EncodeHello(EncodingMode::Json)), ErrorCode::MalformedFrame},
      {"a second Welcome", then(MessageCodec::EncodeWelcome(0)), ErrorCode::HandshakeFailed},
      // Only the header: the cap applies before the body is waited for.
      {"a body past the cap", {0x04, 0x00, 0x00, 0x10, 0x01}, ErrorCode::FrameTooLarge},
  };
  for (const Case& c : cases) {
    client = std::make_shared<RecordingClient>();
    client->SetMaxFrameBody(4096);
    ProtocolServer server({});
    Open(server);
    server.SendRaw(c.bytes);
    ASSERT_TRUE(PumpUntil([&] { return Disconnected(); })) << c.what;
    EXPECT_EQ(client->disconnects, std::vector<int>{c.code}) << c.what;
    EXPECT_TRUE(client->messages.empty()) << c.what;
    EXPECT_TRUE(server.WaitForClientEnd()) << c.what;
  }
}

TEST_F(ProtocolClientTest, MessageBeforeTheWelcomeFailsTheHandshake) {
  ProtocolServer server({.sendWelcome = false});
  client->Connect(server.Address(), server.Port());
  server.Send(EncodingMode::Binary, {MessageType::Push, 0, "p", "{}"});
  ASSERT_TRUE(PumpUntil([&] { return Disconnected(); }));
  EXPECT_EQ(client->disconnects, std::vector<int>{ErrorCode::HandshakeFailed});
  EXPECT_TRUE(client->messages.empty());
}

TEST_F(ProtocolClientTest, PendingRepliesAreDroppedUncalledWhenTheConnectionEnds) {
  ProtocolServer server({.answerRequests = false});
  Open(server);
  bool called = false;
  client->Request("never", "{}", [&](const std::string&) { called = true; });
  server.WaitForMessages(1);
  EXPECT_EQ(client->PendingReplies(), 1u);
  server.Close();
  ASSERT_TRUE(PumpUntil([&] { return Disconnected(); }));
  EXPECT_FALSE(called);
  EXPECT_EQ(client->PendingReplies(), 0u);
}

TEST_F(ProtocolClientTest, ConnectAfterAnEndOpensANewSession) {
  ProtocolServer first({});
  ProtocolServer second({});
  Open(first);
  first.Close();
  ASSERT_TRUE(PumpUntil([&] { return Disconnected(); }));
  client->Connect(second.Address(), second.Port());
  ASSERT_TRUE(PumpUntil([&] { return client->resets == 2; }));
  std::string reply;
  EXPECT_EQ(client->Request("again", R"({"k":1})", [&](const std::string& data) { reply = data; }), 1u);
  ASSERT_TRUE(PumpUntil([&] { return !reply.empty(); }));
  EXPECT_EQ(reply, R"({"k":1})");
  EXPECT_EQ(client->disconnects, std::vector<int>{ErrorCode::ClosedByPeer});
}

TEST_F(ProtocolClientTest, ManyRequestsAreEachAnsweredOnceInOrder) {
  constexpr int kRequests = 1000;
  ProtocolServer server({});
  Open(server);
  std::vector<int> answered;
  for (int i = 0; i < kRequests; ++i) {
    client->Request("count", "{\"i\":" + std::to_string(i) + "}", [&answered, i](const std::string& data) {
      EXPECT_EQ(data, "{\"i\":" + std::to_string(i) + "}");
      answered.push_back(i);
    });
  }
  ASSERT_TRUE(PumpUntil([&] { return answered.size() == static_cast<std::size_t>(kRequests); }));
  for (int i = 0; i < kRequests; ++i) ASSERT_EQ(answered[i], i);
  EXPECT_EQ(client->PendingReplies(), 0u);
}

TEST_F(ProtocolClientTest, DroppingTheClientWhileTheServerSendsEndsTheConnectionQuietly) {
  ProtocolServer server({.heartbeatMs = 20});
  Open(server);
  for (int i = 0; i < 200; ++i) server.Send(EncodingMode::Binary, {MessageType::Push, 0, "flood", R"({"x":[1,2,3]})"});
  std::this_thread::sleep_for(5ms);
  client.reset();
  EXPECT_TRUE(server.WaitForClientEnd());
}

TEST_F(ProtocolClientTest, SendingIsCheckedBeforeAnythingGoesOut) {
  EXPECT_THROW(client->Request("r", "{}", nullptr), std::logic_error);
  EXPECT_THROW(client->Notify("r", "{}"), std::logic_error);
  EXPECT_THROW(client->SetEncodingMode(2), Zephcore::ArgumentError);

  ProtocolServer server({});
  Open(server);
  EXPECT_THROW(client->Request("r", "[1]", nullptr), Zephcore::ArgumentError);
  EXPECT_THROW(client->Notify("r", "{\"a\":"), Zephcore::ArgumentError);
  client->Notify("fine", "{}");
  const auto received = server.WaitForMessages(1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].route, "fine");
  // The refused request took no id.
  EXPECT_EQ(client->Request("next", "{}", nullptr), 1u);
}

}  // namespace
}  // namespace coil::test
