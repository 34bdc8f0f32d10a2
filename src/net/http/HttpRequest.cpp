/*
 * Runs one HTTP request from configuration to callback on top of a WebRequest. Create checks the
 * address, the setters fill in members, and Send copies these into the transfer's options, so
 * later changes don't reach a transfer already started. When the transfer reports that it is done,
 * Finish turns its outcome into the final state, stores either a response or an error text, and
 * calls the callback.
 */
#include "net/http/HttpRequest.h"

#include <strings.h>

#include <algorithm>
#include <stdexcept>

#include "engine/web/WebAddress.h"

namespace coil {
namespace {

HttpRequestStates StateOf(WebOutcome outcome) {
  switch (outcome) {
    case WebOutcome::Completed: return HttpRequestStates::Finished;
    case WebOutcome::ConnectTimedOut: return HttpRequestStates::ConnectionTimedOut;
    case WebOutcome::TimedOut: return HttpRequestStates::TimedOut;
    case WebOutcome::Aborted: return HttpRequestStates::Aborted;
    case WebOutcome::Failed: return HttpRequestStates::Error;
    // Running is not an ending, so it leaves the switch and maps to Processing.
    case WebOutcome::Running: break;
  }
  return HttpRequestStates::Processing;
}

}  // namespace

std::shared_ptr<HttpRequest> HttpRequest::Create(std::string url, HttpMethods method, Callback onFinished) {
  if (const std::string problem = WebAddress::Problem(url); !problem.empty()) {
    throw std::invalid_argument("HttpRequest: " + problem);
  }
  // std::make_shared can't reach the private constructor, hence the new; shared ownership is
  // required because Send and Finish call shared_from_this.
  return std::shared_ptr<HttpRequest>(new HttpRequest(std::move(url), method, std::move(onFinished)));
}

std::optional<std::string> HttpRequest::Header(const std::string& name) const {
  const auto found = std::find_if(m_headers.begin(), m_headers.end(), [&name](const auto& header) {
    return ::strcasecmp(header.first.c_str(), name.c_str()) == 0;
  });
  if (found == m_headers.end()) return std::nullopt;
  return found->second;
}

void HttpRequest::SetHeader(const std::string& name, std::string value) {
  const auto found = std::find_if(m_headers.begin(), m_headers.end(), [&name](const auto& header) {
    return ::strcasecmp(header.first.c_str(), name.c_str()) == 0;
  });
  // A repeated name keeps its place and first spelling: after "Accept", setting "ACCEPT" changes
  // only the value, so Send emits one line for it.
  if (found != m_headers.end()) {
    found->second = std::move(value);
  } else {
    m_headers.emplace_back(name, std::move(value));
  }
}

void HttpRequest::Send() {
  if (m_state != HttpRequestStates::Initial) return;
  WebRequestOptions options;
  options.timeout = m_timeout;
  options.connectTimeout = m_connectTimeout;
  options.noCache = m_disableCache;
  // A GET has no body; a POST through this client sends an empty one.
  if (m_method == HttpMethods::Post) options.postBody.emplace();
  for (const auto& [name, value] : m_headers) options.headers.push_back(name + ": " + value);
  m_state = HttpRequestStates::Processing;
  m_transfer = std::make_unique<WebRequest>(m_url, std::move(options));
  // The callback keeps this request alive until it has run.
  m_transfer->OnDone([self = shared_from_this()] { self->Finish(); });
}

void HttpRequest::Abort() {
  // Before Send there is no transfer, so the call does nothing and the request can still be sent.
  if (m_transfer) m_transfer->Abort();
}

void HttpRequest::Finish() {
  m_state = StateOf(m_transfer->Outcome());
  if (m_state == HttpRequestStates::Finished) {
    m_response = std::make_shared<HttpResponse>(static_cast<int>(m_transfer->Status()), m_transfer->Body(),
                                                m_transfer->ResponseHeaders());
  } else {
    m_errorText = m_transfer->Error();
  }
  // Released after the call: a script callback is let go on the main thread.
  Callback callback = std::move(m_onFinished);
  // A moved-from std::function has an unspecified value, so the member is emptied explicitly.
  m_onFinished = nullptr;
  if (callback) callback(shared_from_this(), m_response);
}

}  // namespace coil
