#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "net/protocol/FrameReader.h"
#include "net/protocol/ProtocolMessage.h"
#include "net/tcp/Bytes.h"

namespace coil::test {

using namespace std::chrono_literals;

// What a relay client received: a message, the relay's Bye, or the end of the stream.
struct RelayEvent {
  enum class Kind { Message, Bye, Closed, TimedOut } kind = Kind::TimedOut;
  Protocol::ProtocolMessage message;
  std::string reason;
};

// A plain blocking client of the game-server protocol on loopback, for the
// relay's tests: it says Hello, waits for the Welcome, and reads frames as
// the test asks for them (heartbeats from the relay are skipped).
class RelayTestClient {
public:
  RelayTestClient(std::uint16_t port, Protocol::EncodingMode mode = Protocol::EncodingMode::Json);
  ~RelayTestClient();
  RelayTestClient(const RelayTestClient&) = delete;
  RelayTestClient& operator=(const RelayTestClient&) = delete;

  void Request(std::string_view route, std::string data);
  void Notify(std::string_view route, std::string data);
  void SendRaw(const Zephcore::Bytes& bytes);
  // Sends {"f":ack,"h":heading,"b":boost} with optional hash reports.
  void Input(int ack, int heading, bool boost, std::string hashes = "");

  RelayEvent Next(std::chrono::milliseconds timeout = 5s);
  // The next message with this route; other messages are skipped. Fails the test when none comes.
  Protocol::ProtocolMessage NextOn(std::string_view route, std::chrono::milliseconds timeout = 5s);
  // Reads until the relay's Bye or the end of the stream; the Bye's reason, or empty.
  std::string UntilEnd(std::chrono::milliseconds timeout = 5s);
  void Close();

private:
  int m_fd = -1;
  Protocol::EncodingMode m_mode;
  Protocol::FrameReader m_reader;
  std::deque<RelayEvent> m_ready;
  std::uint32_t m_nextId = 1;
};

}  // namespace coil::test
