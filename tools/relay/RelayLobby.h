#pragma once

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "RelayConfig.h"

namespace coil::Relay {

class RelayRoom;
class RelaySession;

// The rooms of one relay and who is connected: seats joining clients (a
// returning player in its old slot first, else the first room with a free
// one), limits the rate of joins, and tells everyone when the relay stops.
class RelayLobby {
public:
  RelayLobby(boost::asio::io_context& io, const RelayConfig& config);

  struct Seat {
    std::shared_ptr<RelayRoom> room;
    int slot = 0;
    // Why there is no seat, when there is none.
    std::string error;
  };
  Seat Join(const std::shared_ptr<RelaySession>& session, const std::string& name, int fromFrame,
            std::uint32_t requestId);

  void Track(const std::shared_ptr<RelaySession>& session);
  void Start();
  void Shutdown(const std::string& reason);

  const std::vector<std::shared_ptr<RelayRoom>>& Rooms() const { return m_rooms; }
  int Desyncs() const;
  // Connections not yet closed and let go.
  int LiveSessions();

private:
  bool TakeJoinToken();

  const RelayConfig m_config;
  std::vector<std::shared_ptr<RelayRoom>> m_rooms;

  std::mutex m_mutex;
  std::vector<std::weak_ptr<RelaySession>> m_sessions;
  double m_joinTokens;
  std::chrono::steady_clock::time_point m_joinTokensAt;
  bool m_shutdown = false;
};

}  // namespace coil::Relay
