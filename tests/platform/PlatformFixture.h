#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Node.h"
#include "events/SingletonBase.h"
#include "platform/HostBridge.h"
#include "platform/PlatformComponents.h"
#include "platform/PlatformManager.h"
#include "platform/RecordingHost.h"

namespace coil::test {

// An engine with the persistent root "RUV", a recording host installed, a
// fresh PlatformManager for each test, and every log line written meanwhile
// (debug lines included), kept off standard error.
class PlatformFixture : public ::testing::Test {
protected:
  PlatformFixture() : m_sinkWasEnabled(EngineLog::DefaultSinkEnabled()) {
    RegisterPlatformComponents();
    EngineLog::SetDefaultSinkEnabled(false);
    m_subscription = EngineLog::Subscribe(
        [this](const std::string& message, const std::string&, LogType) { lines.push_back(message); });
    engine.CreateNode("RUV")->SetPersistent();
    host = std::make_shared<RecordingHost>();
    m_previousHost = HostBridge::Install(host);
    SingletonBase<PlatformManager>::Destroy();
  }
  ~PlatformFixture() override {
    SingletonBase<PlatformManager>::Destroy();
    HostBridge::Install(m_previousHost);
    EngineLog::Unsubscribe(m_subscription);
    EngineLog::SetDefaultSinkEnabled(m_sinkWasEnabled);
  }

  static std::shared_ptr<PlatformManager> Manager() { return PlatformManager::GetInstance(); }

  // Lines that contain `text`.
  std::vector<std::string> LinesWith(const std::string& text) const {
    std::vector<std::string> found;
    for (const std::string& line : lines) {
      if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
  }

  Engine engine;
  std::shared_ptr<RecordingHost> host;
  std::vector<std::string> lines;

private:
  bool m_sinkWasEnabled;
  EngineLog::ListenerId m_subscription = 0;
  std::shared_ptr<HostBridge> m_previousHost;
};

}  // namespace coil::test
