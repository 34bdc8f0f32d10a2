/*
 * Sends one ICMP or ICMPv6 echo request and makes the calling thread wait for the reply. Send
 * opens a socket, builds a 40-byte request, sends it and then reads packets in a loop, dropping
 * those that are not the matching reply, until one matches or the deadline passes. Socket failures
 * come back as an IcmpReply with a status and a text. Calls share only g_sequence; the socket and
 * the packet arrays belong to one call.
 */
#include "net/tcp/IcmpEcho.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace coil::Zephly::Tcp {
namespace {

constexpr std::uint8_t EchoRequestV4 = 8;
constexpr std::uint8_t EchoReplyV4 = 0;
constexpr std::uint8_t EchoRequestV6 = 128;
constexpr std::uint8_t EchoReplyV6 = 129;
constexpr std::size_t HeaderSize = 8;
constexpr std::size_t PayloadSize = 32;

// Shared by concurrent calls so that their requests carry different numbers; after 65535 it wraps
// to 0.
std::atomic<std::uint16_t> g_sequence{1};

// Closes the socket on every return path of Send. Copying is deleted because two owners would
// close the same descriptor twice.
class Descriptor {
public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return m_fd; }

private:
  int m_fd;
};

// The Internet checksum: big-endian 16-bit words are summed, the carries folded back in and the
// result inverted. A fold can carry again, hence the loop: 0x1ffff becomes 0xffff + 1 = 0x10000,
// then 0 + 1 = 1.
std::uint16_t Checksum(const std::uint8_t* data, std::size_t size) {
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i + 1 < size; i += 2) sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
  if (size % 2) sum += static_cast<std::uint32_t>(data[size - 1] << 8);
  while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
  return static_cast<std::uint16_t>(~sum);
}

std::string SystemText(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

IcmpReply Failure(IcmpStatus status, std::string error) {
  IcmpReply reply;
  reply.Status = status;
  reply.Error = std::move(error);
  return reply;
}

}  // namespace

IcmpReply IcmpEcho::Send(const boost::asio::ip::address& target, std::chrono::milliseconds timeout) {
  boost::asio::ip::address address = target;
  // An IPv4 address in IPv6 form is unwrapped first, so that the family, protocol and message
  // types below are the IPv4 ones.
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    address = boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, address.to_v6());
  }
  const bool v4 = address.is_v4();
  const int family = v4 ? AF_INET : AF_INET6;
  const int protocol = v4 ? static_cast<int>(IPPROTO_ICMP) : static_cast<int>(IPPROTO_ICMPV6);

  bool raw = false;
  int fd = ::socket(family, SOCK_DGRAM | SOCK_CLOEXEC, protocol);
  // Saved now because the raw attempt may overwrite errno, and the failure text reports both
  // errors.
  const int datagramError = errno;
  if (fd < 0) {
    fd = ::socket(family, SOCK_RAW | SOCK_CLOEXEC, protocol);
    raw = true;
  }
  if (fd < 0) {
    const int rawError = errno;
    return Failure(IcmpStatus::NotPermitted, SystemText("datagram ICMP socket", datagramError) + "; " +
                                                 SystemText("raw ICMP socket", rawError));
  }
  Descriptor socket(fd);

  // Only the low 16 bits fit the field: process 70000 gives 4464.
  const std::uint16_t identifier = static_cast<std::uint16_t>(::getpid());
  const std::uint16_t sequence = g_sequence.fetch_add(1, std::memory_order_relaxed);
  // Zero-filled, which leaves the code in byte 1 at 0 and the checksum field at 0, as it must be
  // while the sum is taken.
  std::array<std::uint8_t, HeaderSize + PayloadSize> request{};
  request[0] = v4 ? EchoRequestV4 : EchoRequestV6;
  request[4] = static_cast<std::uint8_t>(identifier >> 8);
  request[5] = static_cast<std::uint8_t>(identifier);
  request[6] = static_cast<std::uint8_t>(sequence >> 8);
  request[7] = static_cast<std::uint8_t>(sequence);
  for (std::size_t i = 0; i < PayloadSize; ++i) request[HeaderSize + i] = static_cast<std::uint8_t>('a' + i % 23);
  // The kernel fills in ICMPv6 checksums itself.
  if (v4) {
    const std::uint16_t sum = Checksum(request.data(), request.size());
    request[2] = static_cast<std::uint8_t>(sum >> 8);
    request[3] = static_cast<std::uint8_t>(sum);
  }

  sockaddr_storage destination{};
  socklen_t destinationSize = 0;
  if (v4) {
    auto* in = reinterpret_cast<sockaddr_in*>(&destination);
    in->sin_family = AF_INET;
    const auto bytes = address.to_v4().to_bytes();
    std::memcpy(&in->sin_addr, bytes.data(), bytes.size());
    destinationSize = sizeof(sockaddr_in);
  } else {
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&destination);
    in6->sin6_family = AF_INET6;
    const auto bytes = address.to_v6().to_bytes();
    std::memcpy(&in6->sin6_addr, bytes.data(), bytes.size());
    // A link-local address is ambiguous without its interface, which the scope id carries.
    in6->sin6_scope_id = static_cast<std::uint32_t>(address.to_v6().scope_id());
    destinationSize = sizeof(sockaddr_in6);
  }

  const auto start = std::chrono::steady_clock::now();
  if (::sendto(socket.Get(), request.data(), request.size(), 0, reinterpret_cast<sockaddr*>(&destination),
               destinationSize) < 0) {
    return Failure(IcmpStatus::Failed, SystemText("send echo request", errno));
  }

  const auto deadline = start + timeout;
  std::array<std::uint8_t, 1500> packet{};
  for (;;) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return Failure(IcmpStatus::TimedOut, "no echo reply within the time-out");
    // The cast drops fractions, so one is added: with 0.4 ms left, poll would otherwise get 0 and
    // spin instead of waiting.
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
    pollfd readable{socket.Get(), POLLIN, 0};
    const int ready = ::poll(&readable, 1, static_cast<int>(wait));
    if (ready < 0) {
      if (errno == EINTR) continue;
      return Failure(IcmpStatus::Failed, SystemText("wait for echo reply", errno));
    }
    // Nothing arrived; the deadline test at the top of the loop turns this into TimedOut.
    if (ready == 0) continue;
    const ssize_t received = ::recv(socket.Get(), packet.data(), packet.size(), 0);
    if (received < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return Failure(IcmpStatus::Failed, SystemText("receive echo reply", errno));
    }
    std::size_t offset = 0;
    // A raw IPv4 socket hands over the IP header too.
    if (raw && v4) {
      if (received < 1) continue;
      // The low four bits give the header length in 4-byte words: 5 means 20 bytes, and IP options
      // make it longer.
      offset = static_cast<std::size_t>(packet[0] & 0x0f) * 4;
    }
    if (static_cast<std::size_t>(received) < offset + HeaderSize) continue;
    const std::uint8_t* icmp = packet.data() + offset;
    if (icmp[0] != (v4 ? EchoReplyV4 : EchoReplyV6)) continue;
    const std::uint16_t replySequence = static_cast<std::uint16_t>(icmp[6] << 8 | icmp[7]);
    // A late reply to an earlier echo has another sequence number and must not end this wait.
    if (replySequence != sequence) continue;
    // Datagram sockets rewrite the identifier and only see their own replies.
    const std::uint16_t replyIdentifier = static_cast<std::uint16_t>(icmp[4] << 8 | icmp[5]);
    if (raw && replyIdentifier != identifier) continue;
    IcmpReply reply;
    reply.Status = IcmpStatus::Success;
    reply.RoundtripTime =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    return reply;
  }
}

}  // namespace coil::Zephly::Tcp
