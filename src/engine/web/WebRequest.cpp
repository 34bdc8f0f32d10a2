/*
 * Performs one HTTP transfer with libcurl on a worker thread and publishes its outcome once. The
 * constructor makes the multi handle and then starts Run, which configures an easy handle, drives
 * it until it ends or m_cancel is set, and passes error and status to Finish. Finish destroys the
 * multi handle, stores the results and sets m_done last; readers test m_done first. Dispose sets
 * m_cancel, wakes the poll and joins the thread.
 */
#include "engine/web/WebRequest.h"

#include <curl/curl.h>

#include <utility>

namespace coil {
namespace {

void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl may call this many times for one response, so each piece is appended. Returning fewer
// bytes than were passed in would make it abort the transfer.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<std::vector<std::uint8_t>*>(user);
  const auto bytes = size * count;
  body->insert(body->end(), reinterpret_cast<const std::uint8_t*>(data),
               reinterpret_cast<const std::uint8_t*>(data) + bytes);
  return bytes;
}

// Owns what one transfer allocates inside the worker.
struct Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};

  // The easy handle goes first because it still refers to the header list and to errorText.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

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

WebRequest::WebRequest(std::string url, WebRequestOptions options)
    : m_url(std::move(url)), m_options(std::move(options)) {
  InitialiseCurlOnce();
  m_multi = curl_multi_init();
  if (!m_multi) {
    Finish("cannot create a transfer", 0);
    return;
  }
  m_worker = std::thread([this] { Run(); });
}

WebRequest::~WebRequest() { Dispose(); }

const std::string& WebRequest::Error() const {
  static const std::string none;
  return IsDone() ? m_error : none;
}

const std::vector<std::uint8_t>& WebRequest::Body() const {
  static const std::vector<std::uint8_t> none;
  return IsDone() ? m_body : none;
}

void WebRequest::Wait() {
  std::unique_lock lock(m_mutex);
  // Finish sets m_done under this same mutex, so its notification cannot fall between the test of
  // IsDone and the sleep.
  m_doneChanged.wait(lock, [this] { return IsDone(); });
}

bool WebRequest::Wait(std::chrono::milliseconds timeout) {
  std::unique_lock lock(m_mutex);
  return m_doneChanged.wait_for(lock, timeout, [this] { return IsDone(); });
}

void WebRequest::Dispose() {
  m_cancel.store(true, std::memory_order_release);
  {
    std::lock_guard lock(m_mutex);
    // The lock keeps Finish from destroying the handle between the test and the wake-up. It must
    // be released before the join, since the worker takes it in Finish.
    if (m_multi) curl_multi_wakeup(static_cast<CURLM*>(m_multi));
  }
  if (m_worker.joinable()) m_worker.join();
  if (!IsDone()) Finish("disposed", 0);
  // Only the body is dropped; Error and Status of a finished request stay readable.
  m_body.clear();
  m_body.shrink_to_fit();
}

void WebRequest::Finish(std::string error, long status) {
  std::lock_guard lock(m_mutex);
  if (m_multi) {
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
    m_multi = nullptr;
  }
  if (IsDone()) return;
  m_error = std::move(error);
  m_status = status;
  // The release store comes after the results are written and pairs with the acquire load in
  // IsDone, so a thread that sees true also sees them.
  m_done.store(true, std::memory_order_release);
  m_doneChanged.notify_all();
}

void WebRequest::Run() {
  auto* multi = static_cast<CURLM*>(m_multi);
  Transfer transfer;
  transfer.easy = curl_easy_init();
  if (!transfer.easy) {
    Finish("cannot create a transfer", 0);
    return;
  }
  CURL* easy = transfer.easy;
  curl_easy_setopt(easy, CURLOPT_URL, m_url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &m_body);
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Coil");
  if (m_options.followRedirects) {
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, m_options.redirectProtocols.c_str());
  }
  if (m_options.timeout.count() > 0) {
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(m_options.timeout.count()));
  }
  if (m_options.postBody) {
    const auto& body = *m_options.postBody;
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    // libcurl does not copy these bytes; they stay in m_options for the whole transfer. The
    // explicit size lets a body contain zero bytes.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.empty() ? "" : reinterpret_cast<const char*>(body.data()));
  }
  for (const auto& header : m_options.headers) {
    // A failed append returns null and leaves the old list intact, so transfer.headers is replaced
    // only on success and the destructor can still free it.
    auto* extended = curl_slist_append(transfer.headers, header.c_str());
    if (!extended) {
      Finish("cannot set the request headers", 0);
      return;
    }
    transfer.headers = extended;
  }
  if (transfer.headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers);

  if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
    Finish("cannot start the transfer", 0);
    return;
  }
  std::string failure;
  int running = 1;
  while (running > 0 && failure.empty()) {
    if (m_cancel.load(std::memory_order_acquire)) {
      failure = "disposed";
      break;
    }
    CURLMcode code = curl_multi_perform(multi, &running);
    // Sleeps until there is socket activity, a wake-up or one second has passed. A wake-up sent
    // just before the poll still ends it at once, and the loop then sees m_cancel.
    if (code == CURLM_OK && running > 0) code = curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    if (code != CURLM_OK) failure = curl_multi_strerror(code);
  }

  long status = 0;
  if (failure.empty()) {
    CURLcode result = CURLE_OK;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == easy) result = message->data.result;
    }
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // A transport error takes precedence over the status. A complete 404 response has result
    // CURLE_OK and becomes "HTTP status 404", its body kept; a 302 that is not followed counts as
    // success.
    if (result != CURLE_OK) {
      failure = TransportError(result, transfer.errorText);
    } else if (status >= 400) {
      failure = "HTTP status " + std::to_string(status);
    }
  }
  // The easy handle has to leave the multi handle before Finish destroys the latter.
  curl_multi_remove_handle(multi, easy);
  Finish(std::move(failure), status);
}

}  // namespace coil
