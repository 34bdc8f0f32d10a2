#pragma once

#include <boost/asio/ip/address.hpp>

#include <chrono>
#include <cstdint>
#include <string>

namespace coil::Zephly::Tcp {

enum class IcmpStatus : int { Success = 0, TimedOut = 1, NotPermitted = 2, Failed = 3 };

struct IcmpReply {
  IcmpStatus Status = IcmpStatus::Failed;
  std::int64_t RoundtripTime = 0;  // milliseconds, when Status is Success
  std::string Error;               // why it failed, otherwise empty
};

// One synchronous ICMP echo. Uses an unprivileged datagram ICMP socket where
// the system allows one (net.ipv4.ping_group_range), else a raw socket; where
// neither may be opened the reply says NotPermitted.
class IcmpEcho {
public:
  static constexpr std::chrono::milliseconds DefaultTimeout{5000};

  static IcmpReply Send(const boost::asio::ip::address& address,
                        std::chrono::milliseconds timeout = DefaultTimeout);
};

}  // namespace coil::Zephly::Tcp
