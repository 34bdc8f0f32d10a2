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
  // and nothing before. An attempt keeps its request and what it needs of
  // its download, so it may be stepped after DeInit (the request disposed,
  // it ends without a body) or after the download is gone.
  class Attempt {
  public:
    // Runs the next step; false once the sequence has ended.
    bool MoveNext();
    // What the last step produced.
    const std::optional<Bytes>& Current() const { return m_current; }

  private:
    friend class LoadLuaByWWW;
    struct Download;
    explicit Attempt(std::shared_ptr<Download> download) : m_download(std::move(download)) {}

    std::shared_ptr<Download> m_download;
    std::shared_ptr<WebRequest> m_request;
    bool m_ended = false;
    std::optional<Bytes> m_current;
  };

  explicit LoadLuaByWWW(std::string path);
  ~LoadLuaByWWW();
  LoadLuaByWWW(const LoadLuaByWWW&) = delete;
  LoadLuaByWWW& operator=(const LoadLuaByWWW&) = delete;

  // Downloads the address, blocking until done; the body, or none.
  std::optional<Bytes> StarLoad();

  Attempt LoadWWW() { return Attempt(m_download); }

  // Disposes the request in flight, if any.
  void DeInit();

  // The full address fetched: the given path, "?v=" and the stamp.
  const std::string& Path() const;
  int RetriesLeft() const { return m_iCountRetry; }
  // Requests started so far.
  int Attempts() const;

  // Limit for one attempt's whole transfer; 30 seconds unless changed.
  static std::chrono::milliseconds RequestTimeout();
  static void SetRequestTimeout(std::chrono::milliseconds timeout);

  // The stamp of a local time: "yyyyMMddHHmmss".
  static std::string TimeStamp(std::time_t time);

private:
  std::shared_ptr<Attempt::Download> m_download;
  int m_iCountRetry = 5;
};

}  // namespace coil
