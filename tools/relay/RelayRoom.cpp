/*
 * Runs a lockstep match: the room simulates nothing, but numbers frames, records which inputs
 * belong to each and sends them to the clients. TryJoin seats players and starts the match once
 * enough are present; Input stores the latest wish of each, and Tick turns those wishes into a
 * frame. m_history holds one entry per closed frame of the match, which lets a late or returning
 * player replay it. Sessions are called under the room's lock, which works because Deliver and
 * Kick only post; their later call to Leave takes the lock afresh.
 */
#include "RelayRoom.h"

#include <algorithm>
#include <random>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "RelayLog.h"
#include "RelaySession.h"

namespace coil::Relay {
namespace {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

std::string Text(const rapidjson::StringBuffer& buffer) { return std::string(buffer.GetString(), buffer.GetSize()); }

std::uint32_t NewSeed() {
  std::random_device device;
  return device();
}

}  // namespace

RelayRoom::RelayRoom(boost::asio::io_context& io, int id, const RelayConfig& config)
    : m_id(id), m_config(config), m_timer(io), m_seed(NewSeed()) {
  // One entry per frame of a full match, so appending in Tick does not move the history; clear()
  // keeps the capacity for the next match.
  m_history.reserve(static_cast<std::size_t>(config.MatchFrames()));
}

// Separate from the constructor because ScheduleTick uses weak_from_this(), which works only once
// a shared_ptr owns the room.
void RelayRoom::Start() {
  const std::lock_guard lock(m_mutex);
  m_nextTick = Clock::now();
  ScheduleTick();
}

void RelayRoom::ScheduleTick() {
  const auto period = std::chrono::nanoseconds(1'000'000'000LL / m_config.frameRate);
  // Counted from the planned time, not from now, so delays do not add up. At 20 frames a second
  // the period is 50 ms, and a tick that ran 10 ms late is followed by the next after 40 ms.
  m_nextTick += period;
  // A relay that fell far behind (a stalled machine) does not burst the
  // missed frames out at once.
  const Clock::time_point now = Clock::now();
  // Up to five periods of delay are still caught up by ticks in quick succession; beyond that the
  // plan restarts from now.
  if (m_nextTick + 5 * period < now) m_nextTick = now;
  m_timer.expires_at(m_nextTick);
  // The weak pointer keeps a pending timer from holding the room alive.
  m_timer.async_wait([weak = weak_from_this()](const boost::system::error_code& error) {
    if (error) return;
    if (const std::shared_ptr<RelayRoom> room = weak.lock()) room->Tick();
  });
}

int RelayRoom::PresentCount() const {
  return static_cast<int>(std::count_if(m_members.begin(), m_members.end(),
                                        [](const std::optional<Member>& m) { return m && m->present; }));
}

int RelayRoom::TryJoin(const std::shared_ptr<RelaySession>& session, const std::string& name, int fromFrame,
                       std::uint32_t requestId, bool rejoinOnly) {
  // Held to the end, so no tick can fall between the catch-up frames and the player's first
  // broadcast; the client gets the frames in order and without a gap.
  const std::lock_guard lock(m_mutex);
  if (m_stopped) return 0;
  int slot = 0;
  for (int i = 0; i < RelayConfig::kMaxPlayers && slot == 0; ++i) {
    const std::optional<Member>& member = m_members[static_cast<std::size_t>(i)];
    // An absent player's slot still has a member, so a newcomer cannot take it during a match.
    if (rejoinOnly ? (member && !member->present && member->name == name) : !member) slot = i + 1;
  }
  if (slot == 0) return 0;
  // A new player starts from the first frame; one who comes back from where it was.
  if (!rejoinOnly) fromFrame = 0;
  // A client may claim a frame the match has not reached. At frame 300 a claim of 500 becomes 300,
  // and nothing is sent to catch up.
  fromFrame = std::clamp(fromFrame, 0, m_frame);

  // Replaces the old member altogether. hasInput starts out false, so frames leave the slot out
  // until the player's first input arrives.
  Member& member = m_members[static_cast<std::size_t>(slot - 1)].emplace();
  member.name = name;
  member.session = session;
  member.present = true;
  member.binary = session->Mode() == Protocol::EncodingMode::Binary;
  member.ackFrame = fromFrame;
  member.joinedAt = Clock::now();

  rapidjson::StringBuffer buffer;
  JsonWriter w(buffer);
  w.StartObject();
  w.Key("room"); w.Int(m_id);
  w.Key("player"); w.Int(slot);
  w.Key("seed"); w.Uint(m_seed);
  w.Key("rate"); w.Int(m_config.MatchRate());
  w.Key("frameRate"); w.Int(m_config.frameRate);
  w.Key("matchFrames"); w.Int(m_config.MatchFrames());
  w.Key("started"); w.Bool(m_running);
  w.Key("frame"); w.Int(m_frame);
  w.EndObject();
  session->Deliver(MakeResponse(requestId, "room.join", Text(buffer)));
  // From frame 0 with the room at 600, this sends 1 to 250, 251 to 500 and 501 to 600. With
  // nothing missed the loop does not run.
  for (int from = fromFrame + 1; from <= m_frame; from += kCatchUpChunk) {
    session->Deliver(MakePush("frames", FramesJson(from, std::min(m_frame, from + kCatchUpChunk - 1))));
  }
  RelayLog::Room(m_id, name + (rejoinOnly ? " rejoined" : " joined") + " as player " + std::to_string(slot) +
                           (fromFrame < m_frame ? ", catching up from frame " + std::to_string(fromFrame) : ""));
  PushRoster();
  // Comes after the roster, so clients know who plays before room.start reaches them.
  if (!m_running && PresentCount() >= m_config.startPlayers) BeginMatch();
  return slot;
}

// Overwrites the previous input, so the last one before a tick counts, and it is repeated in later
// frames until another arrives.
void RelayRoom::Input(int slot, const RelaySession* session, PlayerInput input, int ackFrame,
                      const std::vector<HashReport>& hashes) {
  const std::lock_guard lock(m_mutex);
  if (slot < 1 || slot > RelayConfig::kMaxPlayers) return;
  std::optional<Member>& member = m_members[static_cast<std::size_t>(slot - 1)];
  // The slot number alone is not enough: the slot may have passed to another session while this
  // one's messages were still on their way.
  if (!member || !member->present || member->session.lock().get() != session) return;
  member->input = input;
  member->hasInput = true;
  // An acknowledgement cannot go back or pass the room's frame. TryJoin starts it at or below
  // m_frame, which keeps the lower bound from exceeding the upper one.
  member->ackFrame = std::clamp(ackFrame, member->ackFrame, m_frame);
  for (const HashReport& report : hashes) CheckHash(slot, report);
}

void RelayRoom::Leave(int slot, const RelaySession* session) {
  const std::lock_guard lock(m_mutex);
  if (slot < 1 || slot > RelayConfig::kMaxPlayers) return;
  std::optional<Member>& member = m_members[static_cast<std::size_t>(slot - 1)];
  // Sessions also get here after EndMatch has emptied their slots, and then there is nothing left
  // to do. The session check protects a new player who took the slot meanwhile.
  if (!member || !member->present || member->session.lock().get() != session) return;
  member->present = false;
  member->hasInput = false;
  member->session.reset();
  RelayLog::Room(m_id, member->name + " left; player " + std::to_string(slot) + " is a bot now");
  // Before a match no frame refers to the slot, so it becomes free; during one the member stays,
  // for the name to be found on a rejoin.
  if (!m_running) member.reset();
  if (PresentCount() == 0 && m_running) {
    EndMatch("nobody is left");
  } else {
    PushRoster();
  }
}

void RelayRoom::Shutdown(const std::string& reason) {
  const std::lock_guard lock(m_mutex);
  // Cancelling does not recall a timer handler that is already queued, so Tick checks this flag
  // too. It also makes TryJoin refuse.
  m_stopped = true;
  m_timer.cancel();
  for (std::optional<Member>& member : m_members) {
    if (!member || !member->present) continue;
    if (const std::shared_ptr<RelaySession> session = member->session.lock()) session->Kick(reason);
  }
}

int RelayRoom::Desyncs() const {
  const std::lock_guard lock(m_mutex);
  return m_desyncs;
}

int RelayRoom::Frame() const {
  const std::lock_guard lock(m_mutex);
  return m_frame;
}

void RelayRoom::Tick() {
  const std::lock_guard lock(m_mutex);
  if (m_stopped) return;
  if (m_running) {
    ++m_frame;
    // Appended before FramesJson reads it back, and even when nobody has input, so the history's
    // size stays equal to m_frame.
    std::vector<SlotInput>& inputs = m_history.emplace_back();
    for (std::size_t i = 0; i < m_members.size(); ++i) {
      const std::optional<Member>& member = m_members[i];
      if (member && member->present && member->hasInput) {
        inputs.push_back({static_cast<std::uint8_t>(i + 1), member->input});
      }
    }
    Broadcast(MakePush("frame", FramesJson(m_frame, m_frame), AnyBinary()));
    DropBehind();
    if (m_frame >= m_config.MatchFrames()) EndMatch("the match is over");
  }
  ScheduleTick();
}

void RelayRoom::BeginMatch() {
  // m_frame 0 means that no frame is closed yet; the first tick closes frame 1.
  m_running = true;
  m_frame = 0;
  m_matchDesyncs = 0;
  m_history.clear();
  m_hashes.clear();
  rapidjson::StringBuffer buffer;
  JsonWriter w(buffer);
  w.StartObject();
  w.Key("seed"); w.Uint(m_seed);
  w.Key("rate"); w.Int(m_config.MatchRate());
  w.Key("matchFrames"); w.Int(m_config.MatchFrames());
  w.EndObject();
  Broadcast(MakePush("room.start", Text(buffer)));
  RelayLog::Room(m_id, "match starts with seed " + std::to_string(m_seed) + " and " +
                           std::to_string(PresentCount()) + " players");
}

void RelayRoom::EndMatch(const std::string& reason) {
  // Must go out before the kicks: a session drops whatever is queued after its Bye.
  Broadcast(MakePush("room.end", "{\"frame\":" + std::to_string(m_frame) + "}"));
  for (std::optional<Member>& member : m_members) {
    if (member && member->present) {
      if (const std::shared_ptr<RelaySession> session = member->session.lock()) session->Kick(reason);
    }
    member.reset();
  }
  RelayLog::Room(m_id, "match ends at frame " + std::to_string(m_frame) + ": " + reason + " (" +
                           std::to_string(m_matchDesyncs) + " desyncs)");
  m_running = false;
  m_frame = 0;
  m_history.clear();
  m_hashes.clear();
  // The room is ready for another match at once. Mixing in the match count gives a different seed
  // even if the device returned the same number twice.
  m_seed = NewSeed() ^ ++m_matches;
}

void RelayRoom::Broadcast(const SharedOut& out) {
  for (const std::optional<Member>& member : m_members) {
    if (!member || !member->present) continue;
    if (const std::shared_ptr<RelaySession> session = member->session.lock()) session->Deliver(out);
  }
}

bool RelayRoom::AnyBinary() const {
  return std::any_of(m_members.begin(), m_members.end(),
                     [](const std::optional<Member>& m) { return m && m->present && m->binary; });
}

void RelayRoom::PushRoster() { Broadcast(MakePush("room.players", RosterJson())); }

std::string RelayRoom::RosterJson() const {
  rapidjson::StringBuffer buffer;
  JsonWriter w(buffer);
  w.StartObject();
  w.Key("room"); w.Int(m_id);
  w.Key("players"); w.StartArray();
  // Absent players are listed with "here" false; slots without a member are left out.
  for (std::size_t i = 0; i < m_members.size(); ++i) {
    const std::optional<Member>& member = m_members[i];
    if (!member) continue;
    w.StartObject();
    w.Key("player"); w.Int(static_cast<int>(i + 1));
    w.Key("name"); w.String(member->name.c_str(), static_cast<rapidjson::SizeType>(member->name.size()));
    w.Key("here"); w.Bool(member->present);
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  return Text(buffer);
}

// {"f":from,"i":[[[slot,heading,boost],...],...]}: the inputs of frames from..to.
std::string RelayRoom::FramesJson(int from, int to) const {
  rapidjson::StringBuffer buffer;
  JsonWriter w(buffer);
  w.StartObject();
  w.Key("f"); w.Int(from);
  w.Key("i"); w.StartArray();
  for (int f = from; f <= to; ++f) {
    w.StartArray();
    // Needs 1 <= from and to <= m_frame. For frames 3 and 4, where player 1 steers to 90 degrees
    // with boost in the first and nobody has input in the second, the text is
    // {"f":3,"i":[[[1,9000,1]],[]]}.
    for (const SlotInput& input : m_history[static_cast<std::size_t>(f - 1)]) {
      w.StartArray();
      w.Int(input.slot);
      w.Int(input.input.heading);
      w.Int(input.input.boost ? 1 : 0);
      w.EndArray();
    }
    w.EndArray();
  }
  w.EndArray();
  w.EndObject();
  return Text(buffer);
}

void RelayRoom::CheckHash(int slot, const HashReport& report) {
  // Twice the lag a client is allowed. With 10 seconds at 20 frames a second this is 400, so at
  // frame 1000 reports for 600 to 1000 are taken. Older entries are erased at the end, from the
  // front of the ordered map, which bounds its size.
  const int keep = 2 * m_config.maxBehindSeconds * m_config.frameRate;
  if (report.frame < 1 || report.frame > m_frame || report.frame < m_frame - keep) return;
  // The first hash to arrive for a frame becomes the reference; later ones are compared with it
  // and do not replace it. A mismatch therefore tells that two clients differ, not which one is
  // wrong.
  const auto [it, added] = m_hashes.try_emplace(report.frame, HashEntry{report.hash, slot, false});
  if (!added && it->second.hash != report.hash && !it->second.reported) {
    // One desync per frame, however many clients disagree on it.
    it->second.reported = true;
    ++m_desyncs;
    if (++m_matchDesyncs <= kLoggedDesyncs) {
      const std::optional<Member>& first = m_members[static_cast<std::size_t>(it->second.slot - 1)];
      const std::optional<Member>& other = m_members[static_cast<std::size_t>(slot - 1)];
      RelayLog::Room(m_id, "desync at frame " + std::to_string(report.frame) + ": player " +
                               std::to_string(it->second.slot) + " (" + (first ? first->name : "?") + ") hashed " +
                               std::to_string(it->second.hash) + ", player " + std::to_string(slot) + " (" +
                               (other ? other->name : "?") + ") " + std::to_string(report.hash) +
                               (m_matchDesyncs == kLoggedDesyncs ? "; further desyncs are only counted" : ""));
    }
  }
  while (!m_hashes.empty() && m_hashes.begin()->first < m_frame - keep) m_hashes.erase(m_hashes.begin());
}

// A client that fell too far behind is told so and dropped; one that has
// just joined gets as long again to replay what it missed.
void RelayRoom::DropBehind() {
  // With 10 seconds at 20 frames a second the limit is 200: at frame 1000 an acknowledged frame
  // 800 is still accepted, 799 is not.
  const int limit = m_config.maxBehindSeconds * m_config.frameRate;
  const Clock::time_point now = Clock::now();
  for (std::optional<Member>& member : m_members) {
    if (!member || !member->present || m_frame - member->ackFrame <= limit) continue;
    if (now - member->joinedAt < std::chrono::seconds(m_config.maxBehindSeconds)) continue;
    if (const std::shared_ptr<RelaySession> session = member->session.lock()) {
      // Only posted, so the member stays present until the session calls Leave. Ticks in between
      // may kick it again, which the session ignores.
      session->Kick("too far behind: at frame " + std::to_string(member->ackFrame) + " of " +
                    std::to_string(m_frame));
    }
  }
}

}  // namespace coil::Relay
