#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Node.h"
#include "engine/web/WebRequestDriver.h"
#include "net/NetComponents.h"
#include "support/LoopbackHttpServer.h"

namespace coil::test {

// An engine with the persistent root "RUV" and the net components
// registered, for the HTTP client and the request operations, whose
// callbacks must run on the main thread inside a frame.
class HttpFixture : public testing::Test {
protected:
  HttpFixture() : m_mainThread(std::this_thread::get_id()) {
    RegisterNetComponents();
    EngineLog::SetDefaultSinkEnabled(false);
    engine->CreateNode("RUV")->SetPersistent();
  }

  void TearDown() override {
    engine.reset();
    EngineLog::SetDefaultSinkEnabled(true);
  }

  void Frame() { engine->RunFrame(1.0 / 60); }

  // Runs frames until done() holds after one, or the time-out passes.
  bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      Frame();
      if (done()) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Counts a callback that ran outside a frame or off the main thread.
  void NoteCall() {
    if (std::this_thread::get_id() != m_mainThread || !engine->InFrame()) ++callsOutsideFrames;
  }

  static std::size_t Running() { return WebRequestDriver::Main()->RunningCount(); }

  static bool HasHeader(const LoopbackHttpServer::Request& request, const std::string& line) {
    for (const auto& header : request.headers) {
      if (header == line) return true;
    }
    return false;
  }

  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  int callsOutsideFrames = 0;

private:
  std::thread::id m_mainThread;
};

}  // namespace coil::test
