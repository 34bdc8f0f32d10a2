/*
 * Runs a socket component inside a real engine and records what it delivers to its consumers.
 * Network work goes on in other threads, while consumers are called only as frames run, so tests
 * alternate between acting on the peer and running frames until the log shows the expected event.
 * The log also counts deliveries made on the wrong thread or outside a frame. Engine messages are
 * collected separately, under a lock.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Node.h"
#include "net/NetComponents.h"
#include "net/SocketComp.h"
#include "net/tcp/Bytes.h"
#include "net/tcp/IoService.h"
#include "net/tcp/PackageExample.h"

namespace coil::test {

// What the main thread delivered to a socket component's consumers, in order.
class DeliveryLog {
public:
  struct Entry {
    std::string name;
    Zephcore::Bytes data;
    std::string text;
  };

  // The thread that constructs the log counts as the main thread. The engine is held by reference
  // and has to exist whenever Add runs.
  explicit DeliveryLog(const Engine& engine) : m_engine(engine), m_mainThread(std::this_thread::get_id()) {}

  // A misplaced delivery is counted and still recorded, so a test can check the order and the
  // place of calls separately. The engine is asked about its frame only on the main thread,
  // because the thread comparison comes first.
  void Add(std::string name, Zephcore::Bytes data = {}, std::string text = {}) {
    // Consumers must run on the main thread, inside a rendered frame.
    if (std::this_thread::get_id() != m_mainThread || !m_engine.InFrame()) ++outsideFrames;
    entries.push_back(Entry{std::move(name), std::move(data), std::move(text)});
  }

  // The callbacks capture this, so the log must stay where it is for as long as the component can
  // deliver.
  void Watch(SocketComp& component) {
    component.OnConnecting([this] { Add("OnConnecting"); });
    component.OnConnected([this] { Add("OnConnected"); });
    component.OnDisconnected([this] { Add("OnDisconnected"); });
    component.OnError([this](const std::string& text) { Add("onError", {}, text); });
    component.OnSendMessage([this](const Zephcore::Bytes& bytes) { Add("OnSendMessage", bytes); });
    component.OnReceiveMessage([this](const Zephcore::Bytes& bytes) { Add("OnReceiveMessage", bytes); });
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Entry& entry : entries) names.push_back(entry.name);
    return names;
  }
  bool Has(const std::string& name) const {
    for (const Entry& entry : entries) {
      if (entry.name == name) return true;
    }
    return false;
  }
  std::size_t Count(const std::string& name) const {
    std::size_t count = 0;
    for (const Entry& entry : entries) count += entry.name == name ? 1 : 0;
    return count;
  }
  // Joins the received chunks in order, because a stream may split a message: chunks "po" and "ng"
  // give "pong".
  Zephcore::Bytes Received() const {
    Zephcore::Bytes bytes;
    for (const Entry& entry : entries) {
      if (entry.name == "OnReceiveMessage") bytes.insert(bytes.end(), entry.data.begin(), entry.data.end());
    }
    return bytes;
  }

  std::vector<Entry> entries;
  int outsideFrames = 0;

private:
  const Engine& m_engine;
  std::thread::id m_mainThread;
};

// An engine with the persistent root "RUV", the net components registered and
// the engine log collected. TearDown destroys the engine (and with it the
// socket component and its connection), then joins the completion threads.
class SocketCompFixture : public testing::Test {
protected:
  SocketCompFixture() {
    RegisterNetComponents();
    EngineLog::SetDefaultSinkEnabled(false);
    m_logListener = EngineLog::Subscribe([this](const std::string& message, const std::string&, LogType type) {
      // Engine messages may come from threads other than the test's, so access to the lines is
      // locked.
      std::lock_guard lock(m_logMutex);
      logLines.push_back({type, message});
    });
    // Managers place their socket component under this node and cannot be constructed without it.
    engine->CreateNode("RUV")->SetPersistent();
  }

  void TearDown() override {
    engine.reset();
    Zephly::Tcp::IoService::Stop();
    // The listener captures this fixture, so it has to go before the members do. Removing it after
    // the engine and the threads have stopped also keeps messages from the shutdown.
    EngineLog::Unsubscribe(m_logListener);
    EngineLog::SetDefaultSinkEnabled(true);
  }

  void Frame() { engine->RunFrame(1.0 / 60); }

  // Runs frames until done() holds after one, or the time-out passes.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      // A frame runs before the first check, so even a zero time-out delivers what is already
      // queued. The condition is also tested before the deadline, so success in the last frame
      // still counts.
      Frame();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      // The short sleep gives the network threads time to make progress between frames.
      std::this_thread::sleep_for(1ms);
    }
  }

  // Waits, without running frames, until the component holds count undelivered records.
  static bool WaitQueued(const SocketComp& component, std::size_t count, std::chrono::milliseconds timeout = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // More records than asked for also satisfy the wait.
    while (component.PendingCount() < count) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  // Makes the live component, records its deliveries and connects it to the server.
  SocketComp& ConnectTo(LoopbackServer& server, std::unique_ptr<PeerSocket>& peer) {
    // The log is attached before connecting, so that the connecting event is not missed.
    SocketComp& component = MakeComponent();
    component.Connect(server.Address(), server.Port());
    peer = server.Accept();
    // A fatal assertion cannot be used in a function that returns a value, so a time-out marks the
    // test as failed and execution goes on.
    EXPECT_TRUE(PumpUntil([&] { return delivered.Has("OnConnected"); }));
    return component;
  }

  SocketComp& MakeComponent() {
    SocketComp* component = SocketComp::CreateSocket();
    EXPECT_NE(component, nullptr);
    component->SetPackage(std::make_shared<PackageExample>());
    delivered.Watch(*component);
    return *component;
  }

  // Matches any part of a line of the given type, so callers need not know the whole message.
  bool Logged(LogType type, const std::string& text) {
    std::lock_guard lock(m_logMutex);
    for (const auto& [lineType, line] : logLines) {
      if (lineType == type && line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  // Declared after the engine because members are initialised in order and this one takes a
  // reference to it.
  DeliveryLog delivered{*engine};
  std::vector<std::pair<LogType, std::string>> logLines;

private:
  // Guards logLines, which the log listener fills and Logged searches.
  std::mutex m_logMutex;
  EngineLog::ListenerId m_logListener = 0;
};

}  // namespace coil::test
