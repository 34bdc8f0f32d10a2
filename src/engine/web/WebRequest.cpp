/*
 * Sets up one curl transfer from a URL and options, hands it to the main thread's driver and reads
 * the results back. The constructor checks the address, Prepare fills the shared WebTransfer, and
 * Start receives it even if it has already failed. While the transfer runs, curl calls AppendBody
 * and TakeHeader, which write into that WebTransfer; the body, header and status accessors hold
 * their values back until done is set. Waiting, aborting and disposing go through the weakly held
 * driver and do without it once it is gone.
 */
#include "engine/web/WebRequest.h"

#include <strings.h>

#include <algorithm>

#include <utility>

#include "engine/web/WebAddress.h"
#include "engine/web/WebRequestDriver.h"

namespace coil {
namespace {

std::size_t g_maxBodyBytes = WebRequest::kDefaultMaxBodyBytes;

// Header lines of one response kept at most; a peer that sends more fails the transfer.
constexpr std::size_t kMaxResponseHeaders = 256;
constexpr const char* kUserAgent = "Coil";
// Without it curl waits up to a second for "100 Continue" before sending a larger body.
constexpr const char* kNoExpect = "Expect:";
constexpr const char* kNoCacheHeaders[] = {"Cache-Control: no-cache", "Pragma: no-cache"};

std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<WebTransfer*>(user);
  const auto bytes = size * count;
  // A subtraction, so that a huge chunk cannot overflow a sum; the body never exceeds the limit,
  // so the difference cannot wrap. With a limit of 10 and 8 bytes held, a chunk of 3 is refused.
  if (bytes > transfer->maxBodyBytes - transfer->body.size()) {
    transfer->bodyTooLarge = true;
    // Returning a count other than the one received makes curl end the transfer with a write
    // error; the flag lets the driver name the limit instead.
    return 0;
  }
  transfer->body.insert(transfer->body.end(), reinterpret_cast<const std::uint8_t*>(data),
                        reinterpret_cast<const std::uint8_t*>(data) + bytes);
  return bytes;
}

std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// One header line; a status line starts a new response (after a redirect or
// "100 Continue"), whose headers replace those kept so far.
std::size_t TakeHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* transfer = static_cast<WebTransfer*>(user);
  const auto bytes = size * count;
  const std::string line(data, bytes);
  if (line.rfind("HTTP/", 0) == 0) {
    transfer->responseHeaders.clear();
    return bytes;
  }
  const auto colon = line.find(':');
  // A line without a colon, such as the blank one that ends the headers, is passed over and does
  // not fail the transfer.
  if (colon == std::string::npos || colon == 0) return bytes;
  if (transfer->responseHeaders.size() >= kMaxResponseHeaders) {
    transfer->tooManyHeaders = true;
    return 0;
  }
  transfer->responseHeaders.emplace_back(Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1)));
  return bytes;
}

bool SameName(const std::string& a, const std::string& b) { return ::strcasecmp(a.c_str(), b.c_str()) == 0; }

bool HasHeader(const std::vector<std::string>& headers, const char* name) {
  const std::size_t length = std::char_traits<char>::length(name);
  for (const auto& header : headers) {
    // Compares a prefix, so name has to include its colon to match a whole header name.
    if (header.size() >= length && ::strncasecmp(header.c_str(), name, length) == 0) return true;
  }
  return false;
}

}  // namespace

std::size_t WebRequest::MaxBodyBytes() { return g_maxBodyBytes; }
void WebRequest::SetMaxBodyBytes(std::size_t bytes) { g_maxBodyBytes = bytes; }

WebRequest::WebRequest(std::string url, WebRequestOptions options)
    : m_transfer(std::make_shared<WebTransfer>()), m_driver(WebRequestDriver::Main()) {
  m_transfer->url = std::move(url);
  m_transfer->method = options.postBody ? "POST" : "GET";
  // Fixed at construction: a later SetMaxBodyBytes does not change this request.
  m_transfer->maxBodyBytes = options.maxBodyBytes > 0 ? options.maxBodyBytes : g_maxBodyBytes;
  if (std::string problem = WebAddress::Problem(m_transfer->url); !problem.empty()) {
    m_transfer->outcome = WebOutcome::Failed;
    m_transfer->error = std::move(problem);
    m_transfer->done = true;
  } else {
    Prepare(options);
  }
  // A refused request is started too: the driver queues it, so its OnDone runs at the next frame
  // like that of any other.
  if (const auto driver = m_driver.lock()) driver->Start(m_transfer);
}

WebRequest::~WebRequest() { Dispose(); }

void WebRequest::Prepare(const WebRequestOptions& options) {
  WebTransfer& transfer = *m_transfer;
  transfer.easy = curl_easy_init();
  // Start sees the null handle and marks the transfer Failed, so no error is set here.
  if (!transfer.easy) return;
  CURL* easy = transfer.easy;
  // The driver's Collect gets back from a finished handle to its transfer through this pointer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
  curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &TakeHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
  // Stops a response early when its announced length is over the limit. AppendBody still has to
  // count, for bodies that announce no length or grow when decoded.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
  if (options.followRedirects) {
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, options.redirectProtocols.c_str());
  }
  if (options.timeout.count() > 0) {
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(options.timeout.count()));
  }
  if (options.connectTimeout.count() > 0) {
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
  }
  if (options.postBody) {
    // Copied into the transfer because curl keeps only the pointer set by CURLOPT_POSTFIELDS; the
    // bytes must stay in place until the upload ends.
    transfer.requestBody = *options.postBody;
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.requestBody.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS,
                     transfer.requestBody.empty() ? "" : reinterpret_cast<const char*>(transfer.requestBody.data()));
  }
  std::vector<std::string> headers = options.headers;
  if (options.noCache) headers.insert(headers.end(), std::begin(kNoCacheHeaders), std::end(kNoCacheHeaders));
  // A header with nothing after its colon tells curl to leave that header out. An Expect line from
  // the caller takes precedence.
  if (!HasHeader(headers, "Expect:")) headers.emplace_back(kNoExpect);
  for (const auto& header : headers) {
    // On failure curl returns null and leaves the old list as it was, so the result is checked
    // before it replaces requestHeaders, which the transfer's destructor frees.
    curl_slist* extended = curl_slist_append(transfer.requestHeaders, header.c_str());
    if (!extended) {
      transfer.outcome = WebOutcome::Failed;
      transfer.error = "cannot set the request headers";
      transfer.done = true;
      return;
    }
    transfer.requestHeaders = extended;
  }
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.requestHeaders);
}

// The static empty vector gives callers a valid reference while the real body is still growing.
const std::vector<std::uint8_t>& WebRequest::Body() const {
  static const std::vector<std::uint8_t> none;
  return IsDone() ? m_transfer->body : none;
}

std::string WebRequest::Text() const {
  const auto& body = Body();
  return {body.begin(), body.end()};
}

std::map<std::string, std::string> WebRequest::ResponseHeaders() const {
  std::map<std::string, std::string> headers;
  if (!IsDone()) return headers;
  for (const auto& header : m_transfer->responseHeaders) {
    const std::string& name = header.first;
    // The map orders names case-sensitively, so a search by SameName is needed to join "x-a: 2" to
    // an earlier "X-A: 1", giving "1, 2".
    auto found = std::find_if(headers.begin(), headers.end(), [&name](const auto& entry) { return SameName(entry.first, name); });
    if (found == headers.end()) {
      headers.emplace(name, header.second);
    } else {
      found->second += ", " + header.second;
    }
  }
  return headers;
}

std::optional<std::string> WebRequest::ResponseHeader(const std::string& name) const {
  std::optional<std::string> value;
  if (!IsDone()) return value;
  for (const auto& [headerName, headerValue] : m_transfer->responseHeaders) {
    if (!SameName(headerName, name)) continue;
    value = value ? *value + ", " + headerValue : headerValue;
  }
  return value;
}

void WebRequest::Wait() { WaitFor(std::nullopt); }

bool WebRequest::Wait(std::chrono::milliseconds timeout) { return WaitFor(timeout); }

bool WebRequest::WaitFor(std::optional<std::chrono::milliseconds> timeout) {
  const auto driver = m_driver.lock();
  // Without a driver nothing can advance the transfer, so this answers with its present state at
  // once; the driver's destructor has marked the running ones done.
  return driver ? driver->WaitFor(*m_transfer, timeout) : IsDone();
}

void WebRequest::Abort() {
  if (const auto driver = m_driver.lock()) driver->Cancel(*m_transfer, "aborted", true);
}

void WebRequest::Dispose() {
  if (const auto driver = m_driver.lock()) {
    driver->Cancel(*m_transfer, "disposed", false);
  } else {
    m_transfer->onDone = nullptr;
  }
  // The driver's queue may still hold a finished transfer until the next frame, so the memory is
  // released here and not left to the transfer's destructor.
  m_transfer->body.clear();
  m_transfer->body.shrink_to_fit();
}

}  // namespace coil
