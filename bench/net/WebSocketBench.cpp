// The WebSocket component against a loopback Beast server:
//
// - received-byte throughput delivered to the main thread's consumer during
//   Engine::RunFrame, against a plain Beast read loop on the same server in the
//   same run (BM_PlainBeastReadLoop);
// - what one frame's delivery of a full queue allocates per record (expected: nothing);
// - the time of a rendered frame while 100 WebSocket components open and
//   exchange messages, against the same frame with the components idle.
#include <benchmark/benchmark.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackWebSocketServer.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Node.h"
#include "net/NetComponents.h"
#include "net/NetWebSocketComp.h"
#include "support/AllocationCounter.h"

namespace {

using coil::NetWebSocketComp;
using coil::test::LoopbackWebSocketServer;

constexpr double kFrameSeconds = 1.0 / 60;

// A whole number of messages.
std::size_t WebSocketBytesPerIteration(std::size_t messageSize) {
  const std::size_t bytes = messageSize >= 16384 ? (32u << 20) : (2u << 20);
  return bytes / messageSize * messageSize;
}

std::string FloodRequest(std::size_t bytes, std::size_t messageSize) {
  return "flood:" + std::to_string(bytes / messageSize) + ":" + std::to_string(messageSize);
}

void ReportWebSocketThroughput(benchmark::State& state, std::size_t perIteration, std::size_t records) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * perIteration));
  state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
}

// An engine with "RUV" and the live WebSocket component open on the server;
// the consumer counts the bytes that frames deliver.
struct WebSocketScene {
  WebSocketScene() {
    coil::EngineLog::SetDefaultSinkEnabled(false);
    coil::RegisterNetComponents();
    engine.CreateNode("RUV")->SetPersistent();
    component = NetWebSocketComp::CreateSocket();
    component->OnOpen([this](const std::string&) { open = true; });
    component->OnData([this](const coil::Zephcore::Bytes& data) {
      received += data.size();
      ++records;
    });
    component->Open(server.Url());
    while (!open) Frame();
  }

  void Frame() { engine.RunFrame(kFrameSeconds); }

  LoopbackWebSocketServer server;
  coil::Engine engine;
  NetWebSocketComp* component = nullptr;
  bool open = false;
  std::size_t received = 0;
  std::size_t records = 0;
};

void BM_NetWebSocketReceive(benchmark::State& state) {
  const auto messageSize = static_cast<std::size_t>(state.range(0));
  const std::size_t perIteration = WebSocketBytesPerIteration(messageSize);
  WebSocketScene scene;
  std::size_t target = 0;
  for (auto _ : state) {
    target += perIteration;
    scene.component->Send(FloodRequest(perIteration, messageSize));
    // The main thread stays busy, as a game's does between frames.
    while (scene.received < target) {
      const std::size_t before = scene.received;
      scene.Frame();
      if (scene.received == before) std::this_thread::yield();
    }
  }
  ReportWebSocketThroughput(state, perIteration, scene.records);
}

// The same flood read by a plain Beast client on the benchmark thread.
void BM_PlainBeastReadLoop(benchmark::State& state) {
  namespace beast = boost::beast;
  using tcp = boost::asio::ip::tcp;
  const auto messageSize = static_cast<std::size_t>(state.range(0));
  const std::size_t perIteration = WebSocketBytesPerIteration(messageSize);
  LoopbackWebSocketServer server;
  boost::asio::io_context context;
  beast::websocket::stream<tcp::socket> ws(context);
  ws.next_layer().connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), server.Port()));
  ws.handshake("127.0.0.1", "/");
  ws.text(true);
  beast::flat_buffer buffer;
  std::size_t records = 0;
  for (auto _ : state) {
    ws.write(boost::asio::buffer(FloodRequest(perIteration, messageSize)));
    for (std::size_t received = 0; received < perIteration;) {
      ws.read(buffer);
      received += buffer.size();
      benchmark::DoNotOptimize(buffer.data().data());
      buffer.consume(buffer.size());
      ++records;
    }
  }
  ReportWebSocketThroughput(state, perIteration, records);
  ws.close(beast::websocket::close_code::normal);
}

// One frame delivering a paused backlog: the allocations of the delivery
// itself, apart from the records the I/O threads made.
void BM_NetWebSocketDeliverBacklog(benchmark::State& state) {
  constexpr std::size_t kMessageSize = 100;
  constexpr std::size_t kBacklog = 1000;
  WebSocketScene scene;
  std::uint64_t allocations = 0;
  std::size_t delivered = 0;
  for (auto _ : state) {
    state.PauseTiming();
    scene.component->SetPause(true);
    scene.component->Send(FloodRequest(kBacklog * kMessageSize, kMessageSize));
    while (scene.component->PendingCount() < kBacklog) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    scene.component->SetPause(false);
    const std::size_t recordsBefore = scene.records;
    state.ResumeTiming();
    coil::bench::AllocationScope scope;
    scene.Frame();
    allocations += scope.Count();
    delivered += scene.records - recordsBefore;
  }
  state.counters["records/frame"] =
      benchmark::Counter(static_cast<double>(delivered) / static_cast<double>(state.iterations()));
  state.counters["allocs/record"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(delivered));
}

// Network work that runs beside the frames: WebSocket components on nodes of
// their own, each opening on the server and then echoing a message back and
// forth, one exchange per delivery. Idle, the same components stay unopened,
// so that both runs pay for the same per-frame updates and only the network
// work differs. Other kinds of load (HTTP requests left to time out) belong
// here too, so that one frame measurement covers them all.
class NetworkLoad {
public:
  NetworkLoad(coil::Engine& engine, const LoopbackWebSocketServer& server, int webSockets, bool active) {
    for (int i = 0; i < webSockets; ++i) {
      auto* component = engine.CreateNode("WebSocketLoad" + std::to_string(i))->AddComponent<NetWebSocketComp>();
      component->OnOpen([component](const std::string&) { component->Send(std::string("ping")); });
      component->OnMessage([this, component](const std::string& text) {
        ++m_messages;
        component->Send(text);
      });
      if (active) component->Open(server.Url());
    }
  }

  std::size_t Messages() const { return m_messages; }

private:
  std::size_t m_messages = 0;
};

void RunFrames(benchmark::State& state, bool active) {
  constexpr int kWebSockets = 100;
  coil::EngineLog::SetDefaultSinkEnabled(false);
  coil::RegisterNetComponents();
  LoopbackWebSocketServer server;
  coil::Engine engine;
  engine.CreateNode("RUV")->SetPersistent();
  // Made before the first frame: the opens happen during the measured frames.
  NetworkLoad load(engine, server, kWebSockets, active);
  for (auto _ : state) engine.RunFrame(kFrameSeconds);
  state.counters["messages/frame"] =
      benchmark::Counter(static_cast<double>(load.Messages()) / static_cast<double>(state.iterations()));
  state.counters["connections"] = benchmark::Counter(static_cast<double>(server.Accepted()));
}

void BM_FrameIdle(benchmark::State& state) { RunFrames(state, false); }
void BM_FrameWith100WebSockets(benchmark::State& state) { RunFrames(state, true); }

BENCHMARK(BM_PlainBeastReadLoop)->Arg(100)->Arg(16384)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetWebSocketReceive)->Arg(100)->Arg(16384)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetWebSocketDeliverBacklog)->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameIdle)->MinTime(2.0)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWith100WebSockets)->MinTime(2.0)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
