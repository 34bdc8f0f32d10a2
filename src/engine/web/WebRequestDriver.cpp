/*
 * Runs web transfers without blocking by joining a curl multi handle to an epoll set. Curl tells
 * OnSocket and OnTimer what it is waiting for; Perform reports ready sockets and a due timer back
 * to curl, and Collect passes finished handles to Complete. Complete and Cancel set the outcome,
 * then Release takes the transfer out of m_running and, if its owner is to be told, into m_done.
 * OnFrame empties m_done by running the callbacks, while WaitFor only repeats Perform and Sleep.
 */
#include "engine/web/WebRequestDriver.h"

#include <sys/epoll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <string>

#include "engine/Engine.h"

namespace coil {
namespace {

// The longest single sleep inside WaitFor: curl's own timers shorten it.
constexpr int kMaxPollMilliseconds = 100;
// Ready sockets taken per epoll_wait; more wait for the next round.
constexpr int kEventBatch = 64;

// detail is the transfer's error buffer; when curl left it empty, the general text for the code
// stands alone.
std::string TransportError(CURLcode code, const char* detail) {
  std::string text = curl_easy_strerror(code);
  if (detail && *detail) {
    text += ": ";
    text += detail;
    while (!text.empty() && text.back() == '\n') text.pop_back();
  }
  return text;
}

}  // namespace

const std::shared_ptr<WebRequestDriver>& WebRequestDriver::Main() {
  static const std::shared_ptr<WebRequestDriver> driver = std::make_shared<WebRequestDriver>();
  return driver;
}

WebRequestDriver::WebRequestDriver() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
  // After a failure here or below m_multi stays null. Start then fails the transfers it is given,
  // so m_running stays empty and Perform returns before it uses either handle.
  if (m_epoll < 0) return;
  m_multi = curl_multi_init();
  if (!m_multi) return;
  curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &WebRequestDriver::OnSocket);
  curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
  curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &WebRequestDriver::OnTimer);
  curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
}

int WebRequestDriver::OnSocket(CURL*, curl_socket_t socket, int what, void* driver, void*) {
  auto& self = *static_cast<WebRequestDriver*>(driver);
  if (what == CURL_POLL_REMOVE) {
    // A socket curl has closed already was taken out when it closed; its
    // number may belong to another file by now.
    self.Unwatch(socket);
    return 0;
  }
  epoll_event event{};
  event.data.fd = socket;
  if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) event.events |= EPOLLIN;
  if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) event.events |= EPOLLOUT;
  // Curl reports a changed interest in a known socket the same way as a new socket, so m_watched
  // decides between adding and modifying.
  if (self.m_watched.insert(socket).second) {
    ::epoll_ctl(self.m_epoll, EPOLL_CTL_ADD, socket, &event);
  } else {
    ::epoll_ctl(self.m_epoll, EPOLL_CTL_MOD, socket, &event);
  }
  return 0;
}

int WebRequestDriver::OnCloseSocket(void* driver, curl_socket_t socket) {
  static_cast<WebRequestDriver*>(driver)->Unwatch(socket);
  return ::close(socket);
}

void WebRequestDriver::Unwatch(curl_socket_t socket) {
  // Both OnSocket and OnCloseSocket can ask for the same socket; the erase lets only the first
  // request reach epoll.
  if (m_watched.erase(socket) != 0) ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, socket, nullptr);
}

// Curl has one timer per multi handle, so each call replaces the due time before it. A negative
// value cancels the timer, and 0 makes it due at the next Perform.
int WebRequestDriver::OnTimer(CURLM*, long timeoutMilliseconds, void* driver) {
  auto& self = *static_cast<WebRequestDriver*>(driver);
  if (timeoutMilliseconds < 0) {
    self.m_timerDue.reset();
  } else {
    self.m_timerDue = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
  }
  return 0;
}

WebRequestDriver::~WebRequestDriver() {
  // The callbacks may own the last reference to a request, which then no
  // longer reaches this driver (WebRequest holds it weakly).
  for (const auto& transfer : m_running) {
    curl_multi_remove_handle(m_multi, transfer->easy);
    // A request that outlives the driver then reports itself done, and its Wait has a final state
    // to answer with.
    transfer->done = true;
    transfer->outcome = WebOutcome::Aborted;
    transfer->onDone = nullptr;
  }
  for (const auto& transfer : m_done) transfer->onDone = nullptr;
  // Must come before the epoll descriptor is closed, since the cleanup can close sockets curl kept
  // open and so reach Unwatch.
  if (m_multi) curl_multi_cleanup(m_multi);
  if (m_epoll >= 0) ::close(m_epoll);
}

void WebRequestDriver::Start(const std::shared_ptr<WebTransfer>& transfer) {
  if (Engine* engine = Engine::Current()) engine->AddFrameService(Main());
  // Set here and not with the other options because the callback needs this driver. A refused
  // address arrives without an easy handle.
  if (transfer->easy) {
    curl_easy_setopt(transfer->easy, CURLOPT_CLOSESOCKETFUNCTION, &WebRequestDriver::OnCloseSocket);
    curl_easy_setopt(transfer->easy, CURLOPT_CLOSESOCKETDATA, this);
  }
  // The order of the tests matters: a transfer that is done keeps its own error, and curl is
  // called only when both handles exist.
  if (!transfer->done && (!m_multi || !transfer->easy || curl_multi_add_handle(m_multi, transfer->easy) != CURLM_OK)) {
    transfer->outcome = WebOutcome::Failed;
    transfer->error = "cannot start the transfer";
    transfer->done = true;
  }
  // A done transfer is queued and not notified on the spot: its WebRequest is still being
  // constructed, and the owner has had no chance to set OnDone.
  if (transfer->done) {
    m_done.push_back(transfer);
  } else {
    m_running.push_back(transfer);
  }
}

void WebRequestDriver::Release(WebTransfer& transfer, bool notify) {
  curl_multi_remove_handle(m_multi, transfer.easy);
  transfer.done = true;
  const auto found = std::find_if(m_running.begin(), m_running.end(),
                                  [&transfer](const auto& running) { return running.get() == &transfer; });
  if (found == m_running.end()) return;
  if (notify) {
    // The queue's reference keeps the transfer alive until OnFrame, even if its WebRequest is
    // destroyed first.
    m_done.push_back(std::move(*found));
  } else {
    transfer.onDone = nullptr;
  }
  m_running.erase(found);
}

void WebRequestDriver::Cancel(WebTransfer& transfer, const char* error, bool notify) {
  // A finished transfer keeps its outcome and error; all that can still change is that its waiting
  // callback is dropped.
  if (transfer.done) {
    if (!notify) transfer.onDone = nullptr;
    return;
  }
  transfer.outcome = WebOutcome::Aborted;
  transfer.error = error;
  Release(transfer, notify);
}

void WebRequestDriver::Complete(WebTransfer& transfer, CURLcode result) {
  // Read before the result is judged, so a response that broke off midway still reports its
  // status.
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &transfer.status);
  if (result == CURLE_OK) {
    transfer.outcome = WebOutcome::Completed;
    // A 404 counts as Completed and keeps its body; the non-empty error is what makes Succeeded
    // false.
    if (transfer.status >= 400) transfer.error = "HTTP status " + std::to_string(transfer.status);
  } else if (transfer.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
    transfer.outcome = WebOutcome::Failed;
    transfer.error = "the response body is larger than the limit of " + std::to_string(transfer.maxBodyBytes) + " bytes";
    // Drops the part already received, so that it is not mistaken for the whole body.
    transfer.body.clear();
    transfer.body.shrink_to_fit();
  } else if (transfer.tooManyHeaders) {
    transfer.outcome = WebOutcome::Failed;
    transfer.error = "the response has too many header lines";
  } else if (result == CURLE_OPERATION_TIMEDOUT) {
    // The connect time stays 0 until a connection is made. A 0 therefore means the time ran out
    // while connecting, whichever of the two limits was hit.
    curl_off_t connected = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_CONNECT_TIME_T, &connected);
    transfer.outcome = connected == 0 ? WebOutcome::ConnectTimedOut : WebOutcome::TimedOut;
    transfer.error = TransportError(result, transfer.errorText);
  } else {
    transfer.outcome = WebOutcome::Failed;
    transfer.error = TransportError(result, transfer.errorText);
  }
  Release(transfer, true);
}

void WebRequestDriver::Perform() {
  if (m_running.empty()) return;
  int running = 0;
  std::array<epoll_event, kEventBatch> events;
  const int ready = ::epoll_wait(m_epoll, events.data(), kEventBatch, 0);
  for (int i = 0; i < ready; ++i) {
    int flags = 0;
    if (events[i].events & EPOLLIN) flags |= CURL_CSELECT_IN;
    if (events[i].events & EPOLLOUT) flags |= CURL_CSELECT_OUT;
    // epoll reports errors and hang-ups without being asked for them; they are passed on so that
    // curl can end the transfer.
    if (events[i].events & (EPOLLERR | EPOLLHUP)) flags |= CURL_CSELECT_ERR;
    curl_multi_socket_action(m_multi, events[i].data.fd, flags, &running);
  }
  if (m_timerDue && std::chrono::steady_clock::now() >= *m_timerDue) {
    // Cleared before the call, because curl may set its next timer through OnTimer during it, and
    // clearing afterwards would lose that one.
    m_timerDue.reset();
    curl_multi_socket_action(m_multi, CURL_SOCKET_TIMEOUT, 0, &running);
  }
  Collect();
}

void WebRequestDriver::Collect() {
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    WebTransfer* transfer = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
    // Read the result before Complete removes the handle, which frees the message.
    const CURLcode result = message->data.result;
    if (transfer) Complete(*transfer, result);
  }
}

void WebRequestDriver::Sleep(int milliseconds) {
  if (m_timerDue) {
    // Rounded up: with 0.4 ms left, a wait of 0 would make WaitFor spin until the timer is due. An
    // overdue timer clamps to 0.
    const auto untilTimer = std::chrono::ceil<std::chrono::milliseconds>(*m_timerDue - std::chrono::steady_clock::now());
    milliseconds = static_cast<int>(std::clamp<long long>(untilTimer.count(), 0, milliseconds));
  }
  epoll_event event;
  // Only waits: the events are taken again by the next Perform.
  ::epoll_wait(m_epoll, &event, 1, milliseconds);
}

bool WebRequestDriver::WaitFor(const WebTransfer& transfer, std::optional<std::chrono::milliseconds> timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout.value_or(std::chrono::milliseconds(0));
  for (;;) {
    // Runs before the deadline is looked at, so even a time-out of zero advances the transfers
    // once; WebRequest::Poll relies on this.
    Perform();
    if (transfer.done) return true;
    int wait = kMaxPollMilliseconds;
    if (timeout) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      // With 250 ms left the sleep is at most 100 ms, with 30 ms left at most 30.
      wait = static_cast<int>(std::min<long long>(left.count(), wait));
    }
    Sleep(wait);
  }
}

void WebRequestDriver::OnFrame() {
  Perform();
  if (m_done.empty()) return;
  // Callbacks may start or cancel transfers: they see a fresh m_done.
  // One that throws ends the pass; the rest are notified at the next frame.
  m_notifying.swap(m_done);
  std::size_t next = 0;
  try {
    while (next < m_notifying.size()) {
      // The copy keeps the transfer alive if the callback destroys its request. The index moves on
      // before the call, so a callback that throws is not run again.
      const std::shared_ptr<WebTransfer> transfer = m_notifying[next++];
      if (auto callback = std::move(transfer->onDone)) {
        // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
        transfer->onDone = nullptr;
        callback();
      }
    }
  } catch (...) {
    // The remaining ones go ahead of transfers that ended during this pass. If the second of four
    // throws, next is 2 and the last two are put back.
    m_done.insert(m_done.begin(), m_notifying.begin() + static_cast<std::ptrdiff_t>(next), m_notifying.end());
    m_notifying.clear();
    throw;
  }
  m_notifying.clear();
}

}  // namespace coil
