#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "engine/FrameService.h"
#include "engine/web/WebTransfer.h"

namespace coil {

// The main thread's web transfers, on one curl multi handle: no thread of
// its own. The engine drives it once per rendered frame (a FrameService,
// attached to the current engine when a transfer starts): the transfers
// whose sockets are ready or whose timers are due advance as far as they
// can without waiting, and those that ended since the last frame run their
// onDone callbacks. Curl reports its sockets and its next timer here, and
// an epoll set tells which sockets are ready, so a frame costs one
// non-blocking epoll_wait however many transfers wait on a silent peer. A caller that must
// block (a script download inside a require) waits in WaitFor, which drives
// the transfers and sleeps on their sockets but runs no callback, so no
// script code runs inside the wait. Main thread only.
class WebRequestDriver final : public FrameService {
public:
  // The one driver of the main thread.
  static const std::shared_ptr<WebRequestDriver>& Main();

  WebRequestDriver();
  ~WebRequestDriver() override;
  WebRequestDriver(const WebRequestDriver&) = delete;
  WebRequestDriver& operator=(const WebRequestDriver&) = delete;

  // Adds a prepared transfer, or one that is done already (refused before
  // it started), whose onDone then runs at the next frame. A transfer that
  // curl refuses is done at once, Failed.
  void Start(const std::shared_ptr<WebTransfer>& transfer);
  // Ends a running transfer as Aborted with that error text; with notify its
  // onDone still runs at the next frame, otherwise it is dropped.
  void Cancel(WebTransfer& transfer, const char* error, bool notify);
  // Drives the transfers until this one is done or the time-out passes;
  // true when done.
  bool WaitFor(const WebTransfer& transfer, std::optional<std::chrono::milliseconds> timeout);

  void OnFrame() override;

  std::size_t RunningCount() const { return m_running.size(); }

private:
  static int OnSocket(CURL* easy, curl_socket_t socket, int what, void* driver, void* socketData);
  static int OnTimer(CURLM* multi, long timeoutMilliseconds, void* driver);
  // curl closes its sockets through here, so that a socket leaves the epoll
  // set before its number can be reused by anything else in the process.
  static int OnCloseSocket(void* driver, curl_socket_t socket);
  void Unwatch(curl_socket_t socket);
  void Perform();
  // Waits at most that long for a socket or curl's timer.
  void Sleep(int milliseconds);
  void Collect();
  void Complete(WebTransfer& transfer, CURLcode result);
  void Release(WebTransfer& transfer, bool notify);

  CURLM* m_multi = nullptr;
  int m_epoll = -1;
  // The sockets in the epoll set.
  std::unordered_set<curl_socket_t> m_watched;
  // When curl's timer is due; none while it has no timer.
  std::optional<std::chrono::steady_clock::time_point> m_timerDue;
  std::vector<std::shared_ptr<WebTransfer>> m_running;
  // Done and waiting for their onDone; swapped with m_notifying for each pump.
  std::vector<std::shared_ptr<WebTransfer>> m_done;
  std::vector<std::shared_ptr<WebTransfer>> m_notifying;
};

}  // namespace coil
