/*
 * Downloads a script by driving WebRequest through step-wise attempts. StarLoad checks the
 * address, then lets each Attempt start a request stored in the owner's m_www, waits for it and
 * tries again on failure until the retries are used up. The retry count belongs to the object and
 * is not refilled by a second StarLoad.
 */
#include "res/LoadLuaByWWW.h"

#include "engine/EngineLog.h"
#include "res/RemoteScriptAddress.h"

namespace coil {
namespace {

std::chrono::milliseconds g_requestTimeout = std::chrono::seconds(30);

}  // namespace

std::chrono::milliseconds LoadLuaByWWW::RequestTimeout() { return g_requestTimeout; }
void LoadLuaByWWW::SetRequestTimeout(std::chrono::milliseconds timeout) { g_requestTimeout = timeout; }

std::string LoadLuaByWWW::TimeStamp(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  char text[32];
  const auto length = std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
  return std::string(text, length);
}

LoadLuaByWWW::LoadLuaByWWW(std::string path)
    : m_sPath(std::move(path) + "?v=" + TimeStamp(std::time(nullptr))) {}

LoadLuaByWWW::~LoadLuaByWWW() { DeInit(); }

void LoadLuaByWWW::DeInit() {
  if (m_www) m_www->Dispose();
  m_www.reset();
}

bool LoadLuaByWWW::Attempt::MoveNext() {
  if (m_ended) return false;
  if (!m_started) {
    m_started = true;
    WebRequestOptions options;
    options.timeout = RequestTimeout();
    // StarLoad checks only the first address, so redirects are limited here.
    options.redirectProtocols = "https";
    m_owner.m_www = std::make_unique<WebRequest>(m_owner.m_sPath, std::move(options));
    ++m_owner.m_attempts;
  }
  // DeInit must not run between the steps, since each step reads the owner's request.
  const WebRequest& request = *m_owner.m_www;
  if (!request.IsDone()) {
    m_current.reset();
    return true;
  }
  if (request.Succeeded()) {
    m_current = request.Body();
  } else {
    m_current.reset();
  }
  // Returns true once more so that the caller can take the result; the next call ends the
  // sequence.
  m_ended = true;
  return true;
}

std::optional<LoadLuaByWWW::Bytes> LoadLuaByWWW::StarLoad() {
  if (const auto refusal = RemoteScriptAddress::Refusal(m_sPath); !refusal.empty()) {
    EngineLog::Error("[LoadLuaByWWW.StarLoad]: script download refused: " + refusal);
    return std::nullopt;
  }
  std::optional<Bytes> result;
  std::string lastError;
  for (;;) {
    Attempt attempt = LoadWWW();
    while (attempt.MoveNext()) {
      result = attempt.Current();
      if (!m_www->IsDone()) m_www->Wait();
    }
    if (result) break;
    // Copied now, because the next attempt replaces the request it is read from.
    lastError = m_www->Error();
    if (m_iCountRetry <= 0) break;
    --m_iCountRetry;
  }
  if (!result) {
    EngineLog::Error("[LoadLuaByWWW.StarLoad]: no script after " + std::to_string(m_attempts) +
                     " attempts: " + lastError);
  }
  DeInit();
  return result;
}

}  // namespace coil
