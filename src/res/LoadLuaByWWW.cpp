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

// The address and the latest request of a download, shared with its attempts.
struct LoadLuaByWWW::Attempt::Download {
  std::string path;
  std::shared_ptr<WebRequest> www;
  int attempts = 0;
};

LoadLuaByWWW::LoadLuaByWWW(std::string path)
    : m_download(std::make_shared<Attempt::Download>(
          Attempt::Download{std::move(path) + "?v=" + TimeStamp(std::time(nullptr)), nullptr, 0})) {}

LoadLuaByWWW::~LoadLuaByWWW() { DeInit(); }

const std::string& LoadLuaByWWW::Path() const { return m_download->path; }
int LoadLuaByWWW::Attempts() const { return m_download->attempts; }

void LoadLuaByWWW::DeInit() {
  if (m_download->www) m_download->www->Dispose();
  m_download->www.reset();
}

bool LoadLuaByWWW::Attempt::MoveNext() {
  if (m_ended) return false;
  if (!m_request) {
    WebRequestOptions options;
    options.timeout = RequestTimeout();
    options.redirectProtocols = "https";
    m_request = std::make_shared<WebRequest>(m_download->path, std::move(options));
    m_download->www = m_request;
    ++m_download->attempts;
  }
  const WebRequest& request = *m_request;
  // Outside frames nothing else drives the transfer: each step does.
  if (!m_request->Poll()) {
    m_current.reset();
    return true;
  }
  if (request.Succeeded()) {
    m_current = request.Body();
  } else {
    m_current.reset();
  }
  m_ended = true;
  return true;
}

std::optional<LoadLuaByWWW::Bytes> LoadLuaByWWW::StarLoad() {
  if (const auto refusal = RemoteScriptAddress::Refusal(Path()); !refusal.empty()) {
    EngineLog::Error("[LoadLuaByWWW.StarLoad]: script download refused: " + refusal);
    return std::nullopt;
  }
  std::optional<Bytes> result;
  std::string lastError;
  for (;;) {
    Attempt attempt = LoadWWW();
    while (attempt.MoveNext()) {
      result = attempt.Current();
      if (!attempt.m_request->IsDone()) attempt.m_request->Wait();
    }
    if (result) break;
    lastError = attempt.m_request->Error();
    if (m_iCountRetry <= 0) break;
    --m_iCountRetry;
  }
  if (!result) {
    EngineLog::Error("[LoadLuaByWWW.StarLoad]: no script after " + std::to_string(Attempts()) +
                     " attempts: " + lastError);
  }
  DeInit();
  return result;
}

}  // namespace coil
