#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/web/WebRequest.h"

namespace coil {

// One blocking download of a script from a remote address, with a
// cache-busting "?v=yyyyMMddHHmmss" query and up to five retries (six
// attempts in all, same address and stamp). An attempt yields no body when
// its transfer fails: a connection error, the time-out, or an HTTP status of
// 400 or more. Any successful response, even an empty one, ends the download.
//
// Only https addresses are fetched, or plain http from a loopback host (see
// RemoteScriptAddress); any other address is refused with a logged error and
// yields none without a request. Redirects may lead to https only.
// Main thread only; the caller sleeps while a transfer runs.
class LoadLuaByWWW {
public:
  using Bytes = std::vector<std::uint8_t>;

  // The step sequence of one attempt. The first step starts the request; each
  // step produces the body once the request is done (ending the sequence),
  // and nothing before.
  class Attempt {
  public:
    // Runs the next step; false once the sequence has ended.
    bool MoveNext();
    // What the last step produced.
    const std::optional<Bytes>& Current() const { return m_current; }

  private:
    friend class LoadLuaByWWW;
    explicit Attempt(LoadLuaByWWW& owner) : m_owner(owner) {}

    LoadLuaByWWW& m_owner;
    bool m_started = false;
    bool m_ended = false;
    std::optional<Bytes> m_current;
  };

  explicit LoadLuaByWWW(std::string path);
  ~LoadLuaByWWW();
  LoadLuaByWWW(const LoadLuaByWWW&) = delete;
  LoadLuaByWWW& operator=(const LoadLuaByWWW&) = delete;

  // Downloads the address, blocking until done; the body, or none.
  std::optional<Bytes> StarLoad();

  Attempt LoadWWW() { return Attempt(*this); }

  // Disposes the request in flight, if any.
  void DeInit();

  // The full address fetched: the given path, "?v=" and the stamp.
  const std::string& Path() const { return m_sPath; }
  int RetriesLeft() const { return m_iCountRetry; }
  // Requests started so far.
  int Attempts() const { return m_attempts; }

  // Limit for one attempt's whole transfer; 30 seconds unless changed.
  static std::chrono::milliseconds RequestTimeout();
  static void SetRequestTimeout(std::chrono::milliseconds timeout);

  // The stamp of a local time: "yyyyMMddHHmmss".
  static std::string TimeStamp(std::time_t time);

private:
  std::string m_sPath;
  std::unique_ptr<WebRequest> m_www;
  int m_iCountRetry = 5;
  int m_attempts = 0;
};

}  // namespace coil
