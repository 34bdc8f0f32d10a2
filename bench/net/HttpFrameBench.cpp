// Rendered-frame time while 50 HTTP client requests run against a server
// that takes them and never answers, so that they keep timing out (each
// one that ends is replaced), against idle frames of the same engine. The
// transfers advance on the main thread inside the frame, so this is what
// they cost a frame: compare frame/us of the two benchmarks of one run
// (the loaded one reports its own idle figure and the ratio too), and
// max_frame/us for a stall.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Node.h"
#include "net/http/HttpRequest.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kRequests = 50;
constexpr auto kRequestTimeout = 500ms;
constexpr int kIdleFrames = 20000;

// Accepts connections on loopback, reads whatever comes and never answers;
// closes a connection when its client does.
class SilentServer {
public:
  SilentServer() {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_listener, 256) != 0) {
      throw std::runtime_error("cannot listen on loopback");
    }
    socklen_t length = sizeof address;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
  }
  ~SilentServer() {
    m_stop.store(true);
    m_thread.join();
    ::close(m_listener);
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/silent"; }

private:
  void Serve() {
    std::vector<pollfd> watched{{m_listener, POLLIN, 0}};
    char buffer[4096];
    while (!m_stop.load()) {
      if (::poll(watched.data(), watched.size(), 20) <= 0) continue;
      for (std::size_t i = 1; i < watched.size(); ++i) {
        if (watched[i].revents == 0) continue;
        if (::recv(watched[i].fd, buffer, sizeof buffer, 0) <= 0) {
          ::close(watched[i].fd);
          watched[i].fd = -1;
        }
      }
      std::erase_if(watched, [](const pollfd& entry) { return entry.fd < 0; });
      if (watched[0].revents & POLLIN) {
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client >= 0) watched.push_back({client, POLLIN, 0});
      }
      for (auto& entry : watched) entry.revents = 0;
    }
    for (std::size_t i = 1; i < watched.size(); ++i) ::close(watched[i].fd);
  }

  int m_listener = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

struct Scene {
  Scene() {
    coil::EngineLog::SetDefaultSinkEnabled(false);
    engine.CreateNode("RUV")->SetPersistent();
    for (int i = 0; i < 3; ++i) Frame();
  }
  void Frame() { engine.RunFrame(1.0 / 60); }

  coil::Engine engine;
};

double FrameMicroseconds(Scene& scene, int frames) {
  const auto start = Clock::now();
  for (int i = 0; i < frames; ++i) scene.Frame();
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / frames;
}

void BM_FrameIdle(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.Frame();
}

// Keeps kRequests requests running: each one that ends starts the next in
// its callback, inside the frame, as a game's retry would.
class RequestLoad {
public:
  explicit RequestLoad(std::string url) : m_url(std::move(url)) {
    for (int i = 0; i < kRequests; ++i) Start();
  }

  // Aborts what still runs; the frame after delivers the aborts.
  void Stop(Scene& scene) {
    m_stopping = true;
    const auto live = m_live;
    for (const auto& request : live) request->Abort();
    while (!m_live.empty()) scene.Frame();
  }

  std::size_t timedOut = 0;
  std::size_t otherEnds = 0;

private:
  void Start() {
    auto request = coil::HttpRequest::Create(
        m_url, coil::HttpMethods::Get,
        [this](const std::shared_ptr<coil::HttpRequest>& done, const std::shared_ptr<coil::HttpResponse>&) {
          std::erase(m_live, done);
          if (m_stopping) return;
          ++(done->State() == coil::HttpRequestStates::TimedOut ? timedOut : otherEnds);
          Start();
        });
    request->SetTimeout(kRequestTimeout);
    request->SetConnectTimeout(kRequestTimeout);
    request->SetDisableCache(true);
    request->Send();
    m_live.push_back(std::move(request));
  }

  std::string m_url;
  bool m_stopping = false;
  std::vector<std::shared_ptr<coil::HttpRequest>> m_live;
};

void BM_FrameWhileHttpRequestsTimeOut(benchmark::State& state) {
  Scene scene;
  const double idle = FrameMicroseconds(scene, kIdleFrames);
  SilentServer server;
  RequestLoad load(server.Url());
  double slowest = 0.0;
  for (auto _ : state) {
    const auto frameStart = Clock::now();
    scene.Frame();
    slowest = std::max(slowest, std::chrono::duration<double, std::micro>(Clock::now() - frameStart).count());
  }
  load.Stop(scene);
  const double frames = static_cast<double>(state.iterations());
  state.counters["idle_frame/us"] = idle;
  state.counters["max_frame/us"] = slowest;
  state.counters["timed_out"] = static_cast<double>(load.timedOut);
  state.counters["other_ends"] = static_cast<double>(load.otherEnds);
  // Elapsed time per frame, in microseconds, and over the idle frame's.
  state.counters["frame/us"] = benchmark::Counter(frames * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["ratio_to_idle"] =
      benchmark::Counter(frames * 1e-6 * idle, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWhileHttpRequestsTimeOut)->MinTime(3.0)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
