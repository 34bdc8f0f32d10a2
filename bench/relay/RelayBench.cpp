// The relay under load: rooms of 30 simulated clients on loopback, each
// sending its input after every frame it receives, as the game does.
//
// Latency is input-to-broadcast as the relay adds it: from the moment a
// frame closes (its inputs are fixed; the room's ticks are on a fixed
// schedule, found as the earliest arrivals over the run) to the moment a
// client has read it. It grows when ticks fire late or the fan-out to 30
// clients takes long, which is what an overloaded relay does. Inputs wait
// up to one frame for the tick on top of this, by design.
//
// RelayRoomsOnOneCore runs the relay on one I/O thread with more and more
// rooms: the rooms one core holds are those before p99 passes 5 ms.
// Relay100Rooms is the full load on four threads. The simulated clients
// run on four threads of their own in the same process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

#include "RelayConfig.h"
#include "RelayServer.h"
#include "net/protocol/FrameReader.h"
#include "net/protocol/MessageCodec.h"

namespace {

using Clock = std::chrono::steady_clock;
using boost::asio::ip::tcp;
namespace Protocol = coil::Protocol;

constexpr int kFrameRate = 25;
constexpr int kPlayers = 30;
constexpr auto kWarmUp = std::chrono::seconds(1);
constexpr auto kMeasure = std::chrono::seconds(4);

struct Arrival {
  int frame;
  Clock::time_point at;
};

// One simulated player: joins, then answers every frame with an input.
class SimClient : public std::enable_shared_from_this<SimClient> {
public:
  SimClient(boost::asio::io_context& io, int room, int heading) : m_socket(io), m_room(room), m_heading(heading) {
    m_arrivals.reserve(256);
  }

  void Start(const tcp::endpoint& relay, const std::string& name) {
    m_socket.connect(relay);
    m_socket.set_option(tcp::no_delay(true));
    Send(Protocol::MessageCodec::EncodeHello(Protocol::EncodingMode::Json));
    Protocol::ProtocolMessage join{Protocol::MessageType::Request, 1, "room.join", "{\"name\":\"" + name + "\"}"};
    Send(Protocol::MessageCodec::EncodeMessage(Protocol::EncodingMode::Json, join));
    Read();
  }

  void Stop() {
    boost::system::error_code ignored;
    m_socket.close(ignored);
  }

  std::atomic<bool> recording{false};
  int Room() const { return m_room; }
  const std::vector<Arrival>& Arrivals() const { return m_arrivals; }

private:
  void Send(const coil::Zephcore::Bytes& bytes) {
    boost::system::error_code ignored;
    boost::asio::write(m_socket, boost::asio::buffer(bytes), ignored);
  }

  void Read() {
    m_socket.async_read_some(boost::asio::buffer(m_buffer), [self = shared_from_this()](
                                                                 const boost::system::error_code& error, std::size_t n) {
      if (error) return;
      const Clock::time_point now = Clock::now();
      self->m_reader.Feed(std::span<const std::uint8_t>(self->m_buffer.data(), n),
                          [&](Protocol::FrameKind kind, std::span<const std::uint8_t> body) {
                            if (kind == Protocol::FrameKind::JsonMessage) self->OnMessage(body, now);
                            return true;
                          });
      self->Read();
    });
  }

  // Frame pushes are found by their route and index without a full decode:
  // the benchmark measures the relay, not its clients.
  void OnMessage(std::span<const std::uint8_t> body, Clock::time_point now) {
    const std::string_view text(reinterpret_cast<const char*>(body.data()), body.size());
    if (text.find("\"route\":\"frame\"") == std::string_view::npos) return;
    const std::size_t at = text.find("\"f\":");
    if (at == std::string_view::npos) return;
    const int frame = std::atoi(text.data() + at + 4);
    if (recording.load(std::memory_order_relaxed)) m_arrivals.push_back({frame, now});
    char data[96];
    const int length = std::snprintf(data, sizeof data, "{\"type\":1,\"route\":\"input\",\"data\":{\"f\":%d,\"h\":%d,\"b\":0}}",
                                     frame, m_heading);
    coil::Zephcore::Bytes frameBytes = Protocol::MessageCodec::Frame(
        Protocol::FrameKind::JsonMessage,
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data), static_cast<std::size_t>(length)));
    Send(frameBytes);
  }

  tcp::socket m_socket;
  int m_room;
  int m_heading;
  Protocol::FrameReader m_reader;
  std::array<std::uint8_t, 8192> m_buffer{};
  std::vector<Arrival> m_arrivals;
};

void RaiseOpenFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

struct Figures {
  double p50Ms = 0;
  double p99Ms = 0;
  double cpuPerRoomMs = 0;  // relay CPU per room per second of wall time, in ms
  std::size_t samples = 0;
};

Figures RunLoad(int rooms, int relayThreads) {
  RaiseOpenFileLimit();
  coil::Relay::RelayConfig config;
  config.port = 0;
  config.rooms = rooms;
  config.frameRate = kFrameRate;
  config.startPlayers = kPlayers;
  config.joinRate = 1000000;
  config.matchSeconds = 3600;
  config.threads = relayThreads;
  coil::Relay::RelayServer relay(config);
  relay.Start();

  std::array<boost::asio::io_context, 4> ios;
  std::vector<std::shared_ptr<SimClient>> clients;
  const tcp::endpoint endpoint(boost::asio::ip::make_address("127.0.0.1"), relay.Port());
  for (int room = 0; room < rooms; ++room) {
    for (int p = 0; p < kPlayers; ++p) {
      auto client = std::make_shared<SimClient>(ios[clients.size() % ios.size()], room + 1, p * 100);
      client->Start(endpoint, "r" + std::to_string(room) + "p" + std::to_string(p));
      clients.push_back(client);
    }
  }
  std::vector<std::thread> threads;
  for (auto& io : ios) threads.emplace_back([&io] {
    auto guard = boost::asio::make_work_guard(io);
    io.run();
  });

  std::this_thread::sleep_for(kWarmUp);
  for (auto& client : clients) client->recording = true;
  const double cpuBefore = relay.CpuSeconds();
  const Clock::time_point begin = Clock::now();
  std::this_thread::sleep_for(kMeasure);
  for (auto& client : clients) client->recording = false;
  const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
  const double cpu = relay.CpuSeconds() - cpuBefore;
  for (auto& client : clients) client->Stop();
  for (auto& io : ios) io.stop();
  for (auto& thread : threads) thread.join();
  relay.Stop();
  relay.Wait();

  // Each room's schedule: the earliest arrival of any of its frames, less
  // its whole periods.
  const auto period = std::chrono::nanoseconds(1'000'000'000 / kFrameRate);
  std::vector<Clock::time_point> baseline(static_cast<std::size_t>(rooms), Clock::time_point::max());
  for (const auto& client : clients) {
    for (const Arrival& a : client->Arrivals()) {
      auto& base = baseline[static_cast<std::size_t>(client->Room() - 1)];
      base = std::min(base, a.at - a.frame * period);
    }
  }
  std::vector<double> latencies;
  for (const auto& client : clients) {
    for (const Arrival& a : client->Arrivals()) {
      const Clock::time_point due = baseline[static_cast<std::size_t>(client->Room() - 1)] + a.frame * period;
      latencies.push_back(std::chrono::duration<double, std::milli>(a.at - due).count());
    }
  }
  Figures figures;
  figures.samples = latencies.size();
  if (latencies.empty()) return figures;
  std::sort(latencies.begin(), latencies.end());
  figures.p50Ms = latencies[latencies.size() / 2];
  figures.p99Ms = latencies[latencies.size() * 99 / 100];
  figures.cpuPerRoomMs = cpu / wall / rooms * 1000.0;
  return figures;
}

void Report(benchmark::State& state, const Figures& figures, int rooms) {
  state.counters["p50_ms"] = figures.p50Ms;
  state.counters["p99_ms"] = figures.p99Ms;
  state.counters["cpu_ms_per_room_s"] = figures.cpuPerRoomMs;
  state.counters["frames_received"] = static_cast<double>(figures.samples);
  // Frames every client should have had: what goes missing was dropped.
  state.counters["frames_expected"] =
      static_cast<double>(rooms) * kPlayers * kFrameRate * std::chrono::duration<double>(kMeasure).count();
}

void RelayRoomsOnOneCore(benchmark::State& state) {
  const int rooms = static_cast<int>(state.range(0));
  for (auto _ : state) Report(state, RunLoad(rooms, 1), rooms);
}
BENCHMARK(RelayRoomsOnOneCore)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(300)->Iterations(1)->Unit(benchmark::kSecond);

void Relay100Rooms(benchmark::State& state) {
  for (auto _ : state) Report(state, RunLoad(100, 4), 100);
}
BENCHMARK(Relay100Rooms)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
