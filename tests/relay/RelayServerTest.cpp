/*
 * Starts a RelayServer on the loopback interface and plays against it with TCP and WebSocket
 * clients, checking seats, frame streams, dropped clients, desync counts and shutdown. StartRelay
 * must run before Connect, which needs the port the relay was given. Clients then join by name,
 * send inputs that acknowledge a frame, and read the "frame" messages the relay sends out. Timing
 * varies between runs, so tests read until an expected message arrives and then compare frame
 * indexes rather than times.
 */
#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <memory>
#include <rapidjson/document.h>
#include <string>
#include <thread>
#include <vector>

#include "RelayConfig.h"
#include "RelayServer.h"
#include "RelayTestClient.h"
#include "net/protocol/MessageCodec.h"

namespace coil::test {
namespace {

using Relay::RelayConfig;
using Relay::RelayServer;

// Parse copies strings into the document, so the result stays valid when the text was a temporary,
// as it is in most calls here.
rapidjson::Document Json(const std::string& text) {
  rapidjson::Document document;
  document.Parse(text.c_str());
  return document;
}

// One frame's inputs as text, "[[slot,heading,boost],...]", so frames compare as strings.
struct Frame {
  int index;
  std::string inputs;
};

// "f" is the index of the first frame and "i" holds one input list per frame, so later frames are
// numbered by counting up. For example {"f":7,"i":[[[1,100,0]],[]]} gives frame 7 with
// "[[1,100,0]]" and frame 8 with "[]".
std::vector<Frame> FramesOf(const Protocol::ProtocolMessage& message) {
  const rapidjson::Document data = Json(message.data);
  std::vector<Frame> frames;
  int index = data["f"].GetInt();
  for (const rapidjson::Value& inputs : data["i"].GetArray()) {
    std::string text = "[";
    for (const rapidjson::Value& input : inputs.GetArray()) {
      // A size above 1 means that something already follows the opening bracket, so a comma is
      // due.
      if (text.size() > 1) text += ",";
      text += "[" + std::to_string(input[0].GetInt()) + "," + std::to_string(input[1].GetInt()) + "," +
              std::to_string(input[2].GetInt()) + "]";
    }
    frames.push_back({index++, text + "]"});
  }
  return frames;
}

// A client over the relay's WebSocket port, in the binary encoding: each
// WebSocket message carries protocol frames.
class WebSocketClient {
public:
  explicit WebSocketClient(std::uint16_t port) {
    m_ws.next_layer().connect({boost::asio::ip::make_address("127.0.0.1"), port});
    m_ws.handshake("127.0.0.1", "/");
    // Binary mode must be on before the first Send, and the Hello must be the first thing sent, as
    // it tells the relay which encoding follows.
    m_ws.binary(true);
    Send(Protocol::MessageCodec::EncodeHello(Protocol::EncodingMode::Binary));
  }

  void Send(const Zephcore::Bytes& bytes) { m_ws.write(boost::asio::buffer(bytes)); }

  void Request(std::string route, std::string data) {
    // The id is fixed at 1 because answers are found by route, not by id.
    Send(Protocol::MessageCodec::EncodeMessage(Protocol::EncodingMode::Binary,
                                               {Protocol::MessageType::Request, 1, std::move(route), std::move(data)}));
  }

  // The next message with this route; the Welcome and other messages are skipped.
  Protocol::ProtocolMessage NextOn(const std::string& route) {
    for (;;) {
      boost::beast::flat_buffer buffer;
      // This blocks until a whole WebSocket message is there and throws if the relay closes the
      // connection, which is what ends the loop when the route does not come.
      m_ws.read(buffer);
      const auto data = buffer.data();
      std::optional<Protocol::ProtocolMessage> found;
      m_reader.Feed(std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(data.data()), data.size()),
                    [&](Protocol::FrameKind kind, std::span<const std::uint8_t> body) {
                      std::string error;
                      if (kind != Protocol::FrameKind::BinaryMessage) return true;
                      auto message = Protocol::MessageCodec::DecodeMessage(kind, body, error);
                      // The first match is kept. Further matches in the same WebSocket message are
                      // consumed and not returned, so this suits tests that wait for some frame
                      // rather than count every one.
                      if (message && message->route == route && !found) found = *message;
                      return true;
                    });
      if (found) return *found;
    }
  }

private:
  // The context must be declared before the stream, which is built on it and has to be destroyed
  // first.
  boost::asio::io_context m_io;
  boost::beast::websocket::stream<boost::asio::ip::tcp::socket> m_ws{m_io};
  Protocol::FrameReader m_reader;
};

class RelayServerTest : public ::testing::Test {
protected:
  void StartRelay(int startPlayers, int rooms = 2, int maxBehindSeconds = 5) {
    RelayConfig config;
    config.maxBehindSeconds = maxBehindSeconds;
    // Port 0 lets the system pick a free port, so test runs cannot collide; Port() tells the
    // clients which one it was.
    config.port = 0;
    config.rooms = rooms;
    // At 100 frames per second a frame takes 10 ms, which keeps tests that wait for hundreds of
    // frames short.
    config.frameRate = 100;
    config.startPlayers = startPlayers;
    config.threads = 2;
    config.webSocket = true;
    m_relay = std::make_unique<RelayServer>(config);
    m_relay->Start();
  }

  // The client's constructor completes the Hello and Welcome exchange, so the returned client can
  // send requests at once.
  std::unique_ptr<RelayTestClient> Connect() { return std::make_unique<RelayTestClient>(m_relay->Port()); }

  // Joins and returns the response's data.
  rapidjson::Document Join(RelayTestClient& client, const std::string& name, int from = 0) {
    // The name is put into the JSON unescaped, so it must not contain quotes or backslashes. from
    // is the last frame the player already has; 0 is for a newcomer.
    client.Request("room.join", "{\"name\":\"" + name + "\",\"from\":" + std::to_string(from) + "}");
    // Refusals arrive on the same route with an "error" member, so callers can read either kind of
    // answer from the result.
    return Json(client.NextOn("room.join").data);
  }

  // The next live frame, skipping anything else.
  Frame NextFrame(RelayTestClient& client) { return FramesOf(client.NextOn("frame")).front(); }

  std::unique_ptr<RelayServer> m_relay;
};

TEST_F(RelayServerTest, PlayersShareTheSeedAndSeeTheSameFramesWithEveryInput) {
  StartRelay(2);
  auto a = Connect();
  auto b = Connect();
  const rapidjson::Document joinA = Join(*a, "ann");
  const rapidjson::Document joinB = Join(*b, "bob");
  EXPECT_EQ(joinA["player"].GetInt(), 1);
  EXPECT_EQ(joinB["player"].GetInt(), 2);
  // The match needs two players, and ann's answer was made when she was alone.
  EXPECT_FALSE(joinA["started"].GetBool());
  EXPECT_EQ(joinA["seed"].GetUint(), joinB["seed"].GetUint());
  EXPECT_EQ(Json(a->NextOn("room.start").data)["seed"].GetUint(), joinA["seed"].GetUint());
  b->NextOn("room.start");

  // Only ann steers: bob, without an input yet, is left out (a bot everywhere).
  a->Input(0, 9000, true);
  // The empty start value forces at least one read. Frames made before her input reached the relay
  // do not show it, so reading goes on until slot 1 appears with heading 9000 and boost on.
  Frame seen{0, ""};
  while (seen.inputs.find("[1,9000,1]") == std::string::npos) seen = NextFrame(*a);
  EXPECT_EQ(seen.inputs, "[[1,9000,1]]");

  // Both get every frame, in order, with the same inputs.
  std::vector<Frame> framesA, framesB;
  // Nothing has read bob's frames so far, so his stream is brought up to the index where ann's
  // stands before the two are compared pairwise.
  Frame b0 = NextFrame(*b);
  while (b0.index < seen.index) b0 = NextFrame(*b);
  EXPECT_EQ(b0.inputs, seen.inputs);
  for (int i = 0; i < 20; ++i) {
    framesA.push_back(NextFrame(*a));
    framesB.push_back(NextFrame(*b));
  }
  for (int i = 0; i < 20; ++i) {
    // If seen is frame 12, the twenty frames must be 13 to 32, which rules out gaps and repeats.
    EXPECT_EQ(framesA[static_cast<std::size_t>(i)].index, seen.index + 1 + i);
    EXPECT_EQ(framesA[static_cast<std::size_t>(i)].index, framesB[static_cast<std::size_t>(i)].index);
    EXPECT_EQ(framesA[static_cast<std::size_t>(i)].inputs, framesB[static_cast<std::size_t>(i)].inputs);
  }
}

TEST_F(RelayServerTest, APlayerWhoLeavesIsLeftOutAndCatchesUpWithoutGapWhenBack) {
  StartRelay(2);
  auto a = Connect();
  auto b = Connect();
  Join(*a, "ann");
  Join(*b, "bob");
  a->Input(0, 100, false);
  b->Input(0, 200, false);
  Frame frame{0, ""};
  while (frame.inputs != "[[1,100,0],[2,200,0]]") frame = NextFrame(*b);
  // This is the last frame bob has certainly received, and he names it when he comes back.
  const int leftAt = frame.index;
  b->Close();

  while (frame.inputs != "[[1,100,0]]") frame = NextFrame(*a);
  // A few frames more pass while bob is away.
  for (int i = 0; i < 10; ++i) frame = NextFrame(*a);

  b = Connect();
  // The same name brings back slot 2, even on a new connection. With leftAt 40 the relay must go
  // on at 41.
  const rapidjson::Document rejoin = Join(*b, "bob", leftAt);
  EXPECT_EQ(rejoin["player"].GetInt(), 2);
  EXPECT_TRUE(rejoin["started"].GetBool());
  // The missed frames, then live ones: every index once, in order.
  int expected = leftAt + 1;
  bool sawAbsent = false;
  // Ann had already received frame.index before bob returned, so everything up to there is a
  // missed frame. Going five further follows the stream on beyond them.
  while (expected <= frame.index + 5) {
    const RelayEvent event = b->Next();
    ASSERT_EQ(event.kind, RelayEvent::Kind::Message);
    // Missed frames may come bundled under "frames" and live ones singly under "frame". Both go
    // through the same index check, so a gap where one gives way to the other would show.
    if (event.message.route != "frame" && event.message.route != "frames") continue;
    for (const Frame& f : FramesOf(event.message)) {
      ASSERT_EQ(f.index, expected);
      // At least one frame must lack slot 2, which proves that the time bob was away was really
      // replayed.
      sawAbsent = sawAbsent || f.inputs == "[[1,100,0]]";
      ++expected;
    }
  }
  EXPECT_TRUE(sawAbsent);
}

TEST_F(RelayServerTest, MalformedOrFloodingClientsAreDroppedWhileOthersPlayOn) {
  // With a single starting player the match runs on the good client alone, and one room puts it
  // together with the misbehaving ones that join.
  StartRelay(1, 1);
  auto good = Connect();
  Join(*good, "good");
  good->Input(0, 0, false);

  const Zephcore::Bytes heartbeat = Protocol::MessageCodec::EncodeHeartbeat();
  Zephcore::Bytes flood;
  // The heartbeats are valid frames, so it is their number that must get the client dropped.
  for (int i = 0; i < 2000; ++i) flood.insert(flood.end(), heartbeat.begin(), heartbeat.end());
  // join marks the cases where the client takes a seat before it misbehaves; the others fail
  // straight after the handshake. reason is compared as a prefix, since the relay may add details.
  struct Case {
    const char* what;
    bool join;
    std::function<void(RelayTestClient&)> send;
    const char* reason;
  };
  // The raw cases send five bytes, a kind and a length, with no body. The refusal of too large a
  // frame therefore rests on the header alone.
  const std::vector<Case> cases = {
      {"an unknown frame kind", false, [](RelayTestClient& c) { c.SendRaw({9, 0, 0, 0, 0}); }, "malformed frame"},
      {"a frame past the cap", false, [](RelayTestClient& c) { c.SendRaw({4, 0, 1, 0, 0}); }, "frame too large"},
      {"a message that is not JSON", false,
       [](RelayTestClient& c) { c.SendRaw(Protocol::MessageCodec::Frame(Protocol::FrameKind::JsonMessage,
                                                                          std::vector<std::uint8_t>{'{', 'x'})); },
       "malformed frame"},
      {"an input heading out of range", true, [](RelayTestClient& c) { c.Input(0, 99999999, false); },
       "malformed frame"},
      {"an input without a frame", true, [](RelayTestClient& c) { c.Notify("input", "{\"h\":1,\"b\":0}"); },
       "malformed frame"},
      {"a join from a negative frame", false, [](RelayTestClient& c) { c.Request("room.join", "{\"from\":-3}"); },
       "malformed frame"},
      {"a flood of heartbeats", true, [&](RelayTestClient& c) { c.SendRaw(flood); }, "flooding"},
  };
  // From this index on, the good client's frames are counted without a break across all cases.
  // Frames that arrive while a bad client is handled wait on its connection and are read
  // afterwards.
  int lastFrame = NextFrame(*good).index;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto bad = Connect();
    if (c.join) Join(*bad, "bad");
    c.send(*bad);
    const std::string reason = bad->UntilEnd();
    EXPECT_EQ(reason.substr(0, std::string(c.reason).size()), c.reason);
    // The good client goes on getting every frame.
    for (int i = 0; i < 3; ++i) {
      const Frame frame = NextFrame(*good);
      EXPECT_EQ(frame.index, lastFrame + 1);
      lastFrame = frame.index;
    }
  }
}

TEST_F(RelayServerTest, DifferingHashesOfOneFrameCountAsOneDesync) {
  StartRelay(2);
  auto a = Connect();
  auto b = Connect();
  Join(*a, "ann");
  Join(*b, "bob");
  // Ann waits for frame 4 or later, so the frames 3 and 4 acknowledged below have already been
  // made.
  while (NextFrame(*a).index < 4) {
  }
  // Grouped by the first number of each pair, frame 3 gets 11 and 11 for 1, 22 and 99 for 2, and
  // 33, 34 and 35 for 3. Two of them disagree, and the third differing value for 3 adds nothing,
  // so the count is 2.
  a->Input(3, 0, false, "[[1,11],[2,22],[3,33]]");
  b->Input(3, 0, false, "[[1,11],[2,99],[3,34]]");
  a->Input(3, 0, false, "[[3,35]]");
  // Inputs are handled in order; one more frame later both are in.
  for (int i = 0; i < 5; ++i) NextFrame(*a);
  EXPECT_EQ(m_relay->Desyncs(), 2);

  // Agreeing hashes add none.
  a->Input(4, 0, false, "[[4,7]]");
  b->Input(4, 0, false, "[[4,7]]");
  for (int i = 0; i < 5; ++i) NextFrame(*a);
  // The count is a running total, so staying at 2 means that frame 4 added none.
  EXPECT_EQ(m_relay->Desyncs(), 2);
}

TEST_F(RelayServerTest, AClientThatFallsTooFarBehindIsToldAndDroppedWhileOneThatKeepsUpStays) {
  // One second at 100 frames per second allows a client to be about 100 frames behind.
  StartRelay(2, 1, 1);
  auto keeping = Connect();
  auto lagging = Connect();
  Join(*keeping, "keeps");
  Join(*lagging, "lags");
  // One acknowledges every frame it gets; the other stops at its first.
  const int stoppedAt = NextFrame(*lagging).index;
  lagging->Input(stoppedAt, 0, false);
  std::string reason;
  // The lagging client goes on reading but sends no more acknowledgements, so it is the missing
  // acknowledgements that put it behind, not a full connection. The thread lets both clients be
  // served at once.
  std::thread lag([&] { reason = lagging->UntilEnd(10s); });
  // Frame 300 is about three seconds into play, well past the one-second allowance, so the other
  // client must have been dropped while this one continued.
  for (int frame = NextFrame(*keeping).index; frame < 300; frame = NextFrame(*keeping).index) {
    keeping->Input(frame, 0, false);
  }
  // The thread writes reason, so it must be finished before reason is read.
  lag.join();
  // The message ends with the relay's current frame, which varies between runs, so only the part
  // before it is compared.
  const std::string told = "too far behind: at frame " + std::to_string(stoppedAt) + " of ";
  EXPECT_EQ(reason.substr(0, told.size()), told);
  EXPECT_GE(NextFrame(*keeping).index, 300);
}

TEST_F(RelayServerTest, JoinRequestsThatCannotBeSeatedAreAnsweredWithAnError) {
  StartRelay(1, 1);
  auto a = Connect();
  // An empty name is refused without ending the connection: the same client gets seat 1 in the
  // next step.
  EXPECT_TRUE(Join(*a, "")["error"].IsString());
  EXPECT_EQ(Join(*a, "ann")["player"].GetInt(), 1);
  EXPECT_STREQ(Join(*a, "ann")["error"].GetString(), "already in a room");

  std::vector<std::unique_ptr<RelayTestClient>> others;
  // Ann holds seat 1, so seats 2 to kMaxPlayers fill the only room. The clients are kept in others
  // so that they stay connected while the late one asks.
  for (int i = 2; i <= RelayConfig::kMaxPlayers; ++i) {
    others.push_back(Connect());
    EXPECT_EQ(Join(*others.back(), "p" + std::to_string(i))["player"].GetInt(), i);
  }
  auto late = Connect();
  EXPECT_STREQ(Join(*late, "late")["error"].GetString(), "every room is full");
}

TEST_F(RelayServerTest, AWebSocketClientPlaysInTheSameRoomAsATcpClient) {
  StartRelay(2, 1);
  ASSERT_NE(m_relay->WebSocketPort(), 0);
  auto tcp = Connect();
  WebSocketClient ws(m_relay->WebSocketPort());
  Join(*tcp, "tcp");
  // The request leaves out "from", which the relay must accept.
  ws.Request("room.join", "{\"name\":\"ws\"}");
  const rapidjson::Document joined = Json(ws.NextOn("room.join").data);
  EXPECT_EQ(joined["player"].GetInt(), 2);
  tcp->Input(0, 1234, false);
  // The WebSocket client sees the TCP client's input in the room's frames.
  for (;;) {
    const std::vector<Frame> frames = FramesOf(ws.NextOn("frame"));
    // The WebSocket client has sent no input, so the TCP client's entry should stand alone in the
    // frame.
    if (frames.front().inputs == "[[1,1234,0]]") break;
  }
}

TEST_F(RelayServerTest, StoppingTellsEveryClient) {
  StartRelay(1);
  auto seated = Connect();
  auto waiting = Connect();
  Join(*seated, "ann");
  // Waiting for a frame makes sure that the match is running when the relay stops. The second
  // client never joined a room and must still be told.
  NextFrame(*seated);
  m_relay->Stop();
  EXPECT_EQ(seated->UntilEnd(), "the relay is shutting down");
  EXPECT_EQ(waiting->UntilEnd(), "the relay is shutting down");
  m_relay->Wait();
}

TEST(RelayConfigTest, OptionsAreReadAndCheckedAsWholeNumbers) {
  // The cases sit on both sides of the rules: 30 starting players pass and 31 do not, port 0 is
  // allowed but 0 rooms are not. "25x" has trailing text, "--port" lacks its value, and "--colour"
  // is no known option. An empty error text is what signals success.
  const struct {
    std::vector<std::string_view> args;
    bool ok;
  } cases[] = {
      {{"--rooms", "100", "--port", "0", "--frame-rate", "250", "--match-rate", "25"}, true},
      {{"--ws-port", "7101", "--start-players", "30"}, true},
      {{"--rooms", "0"}, false},
      {{"--start-players", "31"}, false},
      {{"--frame-rate", "25x"}, false},
      {{"--port"}, false},
      {{"--colour", "red"}, false},
  };
  for (const auto& c : cases) {
    const Relay::ParsedConfig parsed = Relay::ParseRelayConfig(c.args);
    EXPECT_EQ(parsed.error.empty(), c.ok) << parsed.error;
  }
  const Relay::ParsedConfig parsed = Relay::ParseRelayConfig({"--frame-rate", "250", "--match-rate", "25"});
  EXPECT_EQ(parsed.config.frameRate, 250);
  EXPECT_EQ(parsed.config.MatchRate(), 25);
  // The match length follows the match rate, not the frame rate: 300 * 25 = 7500 frames, where 250
  // would give 75000.
  EXPECT_EQ(parsed.config.MatchFrames(), 300 * 25);
}

}  // namespace
}  // namespace coil::test
