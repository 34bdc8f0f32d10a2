#pragma once

#include <array>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "RelayConfig.h"
#include "RelayMessage.h"

namespace coil::Relay {

class RelaySession;

// One player's input for a logic frame: the heading wanted, in hundredths
// of a degree, and whether to boost.
struct PlayerInput {
  std::int32_t heading = 0;
  bool boost = false;
};

// A state hash a client computed after applying a frame.
struct HashReport {
  int frame = 0;
  std::uint32_t hash = 0;
};

// One room: up to 30 player slots, a match that starts with a seed once
// enough players are in, and a timer that closes a logic frame every tick
// and broadcasts what each present player last asked for. A player who
// leaves keeps the slot, absent: the frames leave it out, and every client
// steers its snake by the same bot. Everything is under the room's own
// lock, so rooms never wait for one another; sessions are only posted to.
class RelayRoom : public std::enable_shared_from_this<RelayRoom> {
public:
  RelayRoom(boost::asio::io_context& io, int id, const RelayConfig& config);

  int Id() const { return m_id; }
  void Start();
  // Seats the session: in the absent slot of that name (rejoinOnly), or in
  // a free slot. Answers the join request, sends the frames after
  // `fromFrame` that the client misses, and returns the slot, or 0 when
  // the room has no seat for it.
  int TryJoin(const std::shared_ptr<RelaySession>& session, const std::string& name, int fromFrame,
              std::uint32_t requestId, bool rejoinOnly);
  void Input(int slot, const RelaySession* session, PlayerInput input, int ackFrame,
             const std::vector<HashReport>& hashes);
  void Leave(int slot, const RelaySession* session);
  // Tells every player why and closes their connections; the timer stops.
  void Shutdown(const std::string& reason);

  int Desyncs() const;
  int Frame() const;

  // Frames a catch-up push carries at most.
  static constexpr int kCatchUpChunk = 250;
  // Desyncs logged per match; later ones are only counted.
  static constexpr int kLoggedDesyncs = 5;

private:
  using Clock = std::chrono::steady_clock;
  struct SlotInput {
    std::uint8_t slot;
    PlayerInput input;
  };
  struct Member {
    std::string name;
    std::weak_ptr<RelaySession> session;
    bool present = false;
    bool hasInput = false;
    bool binary = false;
    PlayerInput input;
    int ackFrame = 0;
    Clock::time_point joinedAt;
  };
  struct HashEntry {
    std::uint32_t hash;
    int slot;
    bool reported;
  };

  void ScheduleTick();
  void Tick();
  void BeginMatch();
  void EndMatch(const std::string& reason);
  void Broadcast(const SharedOut& out);
  bool AnyBinary() const;
  void PushRoster();
  void CheckHash(int slot, const HashReport& report);
  void DropBehind();
  std::string RosterJson() const;
  std::string FramesJson(int from, int to) const;
  int PresentCount() const;

  const int m_id;
  const RelayConfig m_config;
  boost::asio::steady_timer m_timer;
  Clock::time_point m_nextTick;

  mutable std::mutex m_mutex;
  std::array<std::optional<Member>, RelayConfig::kMaxPlayers> m_members;
  bool m_running = false;
  bool m_stopped = false;
  int m_frame = 0;
  std::uint32_t m_seed = 0;
  std::uint32_t m_matches = 0;
  // Frame f's inputs at index f - 1.
  std::vector<std::vector<SlotInput>> m_history;
  std::map<int, HashEntry> m_hashes;
  // Desyncs since the room was made, and in the match under way.
  int m_desyncs = 0;
  int m_matchDesyncs = 0;
};

}  // namespace coil::Relay
