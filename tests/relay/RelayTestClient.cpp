/*
 * A blocking TCP client that turns the relay's byte stream into a queue of events. The constructor
 * connects, sends the Hello and insists on a Welcome, so a finished object is ready for use.
 * Request, Notify and Input build messages that go out through SendRaw. Next fills m_ready from
 * the socket and hands out one event at a time, and NextOn and UntilEnd are loops over Next that
 * drop what they are not looking for.
 */
#include "RelayTestClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

#include "net/protocol/MessageCodec.h"

namespace coil::test {

using Protocol::FrameKind;
using Protocol::MessageCodec;

RelayTestClient::RelayTestClient(std::uint16_t port, Protocol::EncodingMode mode) : m_mode(mode) {
  m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    throw std::runtime_error("cannot connect to the relay");
  }
  // The Hello must go out before anything else, as it names the encoding used for later messages.
  SendRaw(MessageCodec::EncodeHello(mode));
  // The Welcome comes first; it is not a message.
  const RelayEvent welcome = Next();
  if (welcome.kind != RelayEvent::Kind::Message || welcome.message.route != "<welcome>") {
    throw std::runtime_error("no Welcome from the relay");
  }
}

RelayTestClient::~RelayTestClient() { Close(); }

void RelayTestClient::Close() {
  if (m_fd >= 0) ::close(m_fd);
  // The value -1 marks the connection as closed. It makes a second Close harmless, as when the
  // destructor follows an explicit one, and tells Next not to touch the socket.
  m_fd = -1;
}

void RelayTestClient::SendRaw(const Zephcore::Bytes& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // send may take only part of the bytes, so the loop goes on from where it stopped.
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it SIGPIPE
    // would kill the whole test program.
    const ssize_t n = ::send(m_fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;  // the relay closed it; the test reads the end
    sent += static_cast<std::size_t>(n);
  }
}

void RelayTestClient::Request(std::string_view route, std::string data) {
  // Each request takes the next id, whereas notifications use 0 and leave the counter alone.
  Protocol::ProtocolMessage message{Protocol::MessageType::Request, m_nextId++, std::string(route), std::move(data)};
  SendRaw(MessageCodec::EncodeMessage(m_mode, message));
}

void RelayTestClient::Notify(std::string_view route, std::string data) {
  Protocol::ProtocolMessage message{Protocol::MessageType::Notify, 0, std::string(route), std::move(data)};
  SendRaw(MessageCodec::EncodeMessage(m_mode, message));
}

void RelayTestClient::Input(int ack, int heading, bool boost, std::string hashes) {
  // Input(4, 0, false, "[[4,7]]") sends {"f":4,"h":0,"b":0,"hs":[[4,7]]}. hashes is inserted as
  // ready JSON, and "hs" is left out when it is empty.
  std::string data = "{\"f\":" + std::to_string(ack) + ",\"h\":" + std::to_string(heading) +
                     ",\"b\":" + (boost ? "1" : "0");
  if (!hashes.empty()) data += ",\"hs\":" + hashes;
  Notify("input", data + "}");
}

RelayEvent RelayTestClient::Next(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // Queued events are handed out before the socket is looked at, even after it was closed, so a
  // Bye that arrived just before the end is not lost.
  while (m_ready.empty()) {
    if (m_fd < 0) return {RelayEvent::Kind::Closed, {}, {}};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // A default event stands for a timeout. NextOn and UntilEnd then check their own deadline and
    // throw.
    if (left.count() <= 0) return {};
    pollfd p{m_fd, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the top, where the remaining time is worked
    // out afresh.
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    std::uint8_t buffer[16384];
    const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
    // Zero is an orderly close and a negative value an error; both are reported as Closed, behind
    // whatever was already queued.
    if (n <= 0) {
      m_ready.push_back({RelayEvent::Kind::Closed, {}, {}});
      Close();
      break;
    }
    // One read can hold several frames or just a piece of one. The reader is a member so that it
    // lives on between reads, and the outer loop reads on until at least one event has been
    // queued.
    m_reader.Feed(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)),
                  [&](FrameKind kind, std::span<const std::uint8_t> body) {
                    std::string error;
                    if (kind == FrameKind::Bye) {
                      m_ready.push_back({RelayEvent::Kind::Bye, {}, std::string(body.begin(), body.end())});
                    } else if (kind == FrameKind::Welcome) {
                      RelayEvent event{RelayEvent::Kind::Message, {}, {}};
                      // The Welcome is given a made-up route so that the constructor can recognise
                      // it among ordinary messages.
                      event.message.route = "<welcome>";
                      m_ready.push_back(event);
                    } else if (kind == FrameKind::JsonMessage || kind == FrameKind::BinaryMessage) {
                      // A message that does not decode produces no event.
                      if (auto message = MessageCodec::DecodeMessage(kind, body, error)) {
                        m_ready.push_back({RelayEvent::Kind::Message, *message, {}});
                      }
                    }
                    return true;
                  });
  }
  RelayEvent event = m_ready.front();
  m_ready.pop_front();
  return event;
}

Protocol::ProtocolMessage RelayTestClient::NextOn(std::string_view route, std::chrono::milliseconds timeout) {
  // The deadline covers the whole wait, so a steady flow of other messages cannot extend it.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    const RelayEvent event =
        Next(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
    if (event.kind == RelayEvent::Kind::Message && event.message.route == route) return event.message;
    // The end of the connection is reported at once, with the relay's reason if it gave one,
    // instead of waiting for the timeout.
    if (event.kind == RelayEvent::Kind::Bye || event.kind == RelayEvent::Kind::Closed) {
      throw std::runtime_error("the relay ended the connection while waiting for " + std::string(route) + ": " +
                               event.reason);
    }
  }
  throw std::runtime_error("no " + std::string(route) + " message in time");
}

std::string RelayTestClient::UntilEnd(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    const RelayEvent event =
        Next(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
    if (event.kind == RelayEvent::Kind::Bye) return event.reason;
    // An empty string means that the connection closed without a Bye, which callers can tell from
    // a stated reason.
    if (event.kind == RelayEvent::Kind::Closed) return "";
  }
  throw std::runtime_error("the relay kept the connection open");
}

}  // namespace coil::test
