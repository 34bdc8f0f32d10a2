#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace coil {

struct WebRequestOptions {
  // A present body (even an empty one) makes the request a POST.
  std::optional<std::vector<std::uint8_t>> postBody;
  // Extra request headers, each "Name: value".
  std::vector<std::string> headers;
  // Whole-transfer limit; zero means none.
  std::chrono::milliseconds timeout{0};
  bool followRedirects = true;
  // Schemes a redirect may switch to, in libcurl's list form ("http,https").
  std::string redirectProtocols = "http,https";
};

// One HTTP(S) transfer over libcurl. It starts when constructed and runs on a
// worker thread of its own, which drives a private curl multi handle and
// sleeps in curl_multi_poll between socket events; that thread touches only
// the request's own transfer state, never engine or script state. The owner
// polls IsDone() once per frame or blocks in Wait(), which sleeps on a
// condition variable. Dispose() aborts a transfer in flight at once.
//
// The results (Error, Status, Body) are final once IsDone() answers true.
// Only "http" and "https" addresses are fetched; TLS certificates and host
// names are always verified.
class WebRequest {
public:
  explicit WebRequest(std::string url, WebRequestOptions options = {});
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& Url() const { return m_url; }

  bool IsDone() const { return m_done.load(std::memory_order_acquire); }

  // Done without a transport failure and with an HTTP status below 400.
  bool Succeeded() const { return IsDone() && m_error.empty(); }

  // Why the request failed: the transport's error text, "HTTP status <n>"
  // for a status of 400 or more, or "disposed". Empty while running and on
  // success.
  const std::string& Error() const;

  // The response's HTTP status; 0 while running or when none was received.
  long Status() const { return IsDone() ? m_status : 0; }

  // The response body as received (also for error statuses); empty while running.
  const std::vector<std::uint8_t>& Body() const;

  // Blocks until the request is done. The timed form answers IsDone().
  void Wait();
  bool Wait(std::chrono::milliseconds timeout);

  // Aborts the transfer if it is still running and releases its resources.
  // Idempotent; the destructor calls it.
  void Dispose();

private:
  void Run();
  void Finish(std::string error, long status);

  std::string m_url;
  WebRequestOptions m_options;

  // Results, written by the worker before m_done is set.
  std::string m_error;
  long m_status = 0;
  std::vector<std::uint8_t> m_body;

  std::atomic<bool> m_done{false};
  std::atomic<bool> m_cancel{false};
  std::mutex m_mutex;
  std::condition_variable m_doneChanged;
  // The worker's multi handle while it runs, guarded by m_mutex so that
  // Dispose can wake the worker without racing its clean-up.
  void* m_multi = nullptr;
  std::thread m_worker;
};

}  // namespace coil
