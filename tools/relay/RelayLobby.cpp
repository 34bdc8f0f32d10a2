/*
 * Hands out seats and carries a shutdown to everyone connected. A join pays one token and then
 * asks the rooms in id order, while Track records a connection as soon as it starts, seated or
 * not. The constructor fills m_rooms and nothing changes it later, so it is walked without a lock.
 * m_mutex guards the rest: the token bucket, the session list and the shutdown flag.
 */
#include "RelayLobby.h"

#include <algorithm>

#include "RelayLog.h"
#include "RelayRoom.h"
#include "RelaySession.h"

namespace coil::Relay {

RelayLobby::RelayLobby(boost::asio::io_context& io, const RelayConfig& config)
    : m_config(config), m_joinTokens(2.0 * config.joinRate), m_joinTokensAt(std::chrono::steady_clock::now()) {
  for (int id = 1; id <= config.rooms; ++id) m_rooms.push_back(std::make_shared<RelayRoom>(io, id, config));
}

void RelayLobby::Start() {
  for (const std::shared_ptr<RelayRoom>& room : m_rooms) room->Start();
}

// A token bucket refilled by the time elapsed since the last call and capped at two seconds'
// worth. With a joinRate of 5 it starts at 10, so ten joins at once pass and the next has to wait
// about 0.2 s for a whole token.
bool RelayLobby::TakeJoinToken() {
  const std::lock_guard lock(m_mutex);
  const auto now = std::chrono::steady_clock::now();
  const double seconds = std::chrono::duration<double>(now - m_joinTokensAt).count();
  m_joinTokensAt = now;
  m_joinTokens = std::min(2.0 * m_config.joinRate, m_joinTokens + seconds * m_config.joinRate);
  if (m_joinTokens < 1) return false;
  m_joinTokens -= 1;
  return true;
}

RelayLobby::Seat RelayLobby::Join(const std::shared_ptr<RelaySession>& session, const std::string& name,
                                  int fromFrame, std::uint32_t requestId) {
  Seat seat;
  if (!TakeJoinToken()) {
    seat.error = "too many joins, try again later";
    return seat;
  }
  // The pass for returning players covers all rooms before any free slot is given out. Otherwise a
  // player whose old slot is in room 2 would be seated as a newcomer in room 1. On success the
  // room has already answered the request; on failure the caller must.
  for (const bool rejoinOnly : {true, false}) {
    for (const std::shared_ptr<RelayRoom>& room : m_rooms) {
      seat.slot = room->TryJoin(session, name, fromFrame, requestId, rejoinOnly);
      if (seat.slot != 0) {
        seat.room = room;
        return seat;
      }
    }
  }
  seat.error = "every room is full";
  return seat;
}

void RelayLobby::Track(const std::shared_ptr<RelaySession>& session) {
  const std::lock_guard lock(m_mutex);
  // Checked under the lock that Shutdown sets the flag with, so a session is either in the list
  // when Shutdown kicks it or is turned away here.
  if (m_shutdown) {
    session->Kick("the relay is shutting down");
    return;
  }
  std::erase_if(m_sessions, [](const std::weak_ptr<RelaySession>& s) { return s.expired(); });
  m_sessions.push_back(session);
}

void RelayLobby::Shutdown(const std::string& reason) {
  // Seated sessions are kicked here and again below; the second kick finds the session already
  // ending and does nothing.
  for (const std::shared_ptr<RelayRoom>& room : m_rooms) room->Shutdown(reason);
  const std::lock_guard lock(m_mutex);
  m_shutdown = true;
  for (const std::weak_ptr<RelaySession>& weak : m_sessions) {
    if (const std::shared_ptr<RelaySession> session = weak.lock()) session->Kick(reason);
  }
  RelayLog::Line("relay", "shutting down: " + reason);
}

int RelayLobby::Desyncs() const {
  int total = 0;
  for (const std::shared_ptr<RelayRoom>& room : m_rooms) total += room->Desyncs();
  return total;
}

}  // namespace coil::Relay

namespace coil::Relay {

int RelayLobby::LiveSessions() {
  const std::lock_guard lock(m_mutex);
  // A session counts until its last shared_ptr is gone, so pending handlers keep it in the total
  // even after its stream was closed.
  std::erase_if(m_sessions, [](const std::weak_ptr<RelaySession>& s) { return s.expired(); });
  return static_cast<int>(m_sessions.size());
}

}  // namespace coil::Relay
