#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/web/WebRequest.h"

namespace coil {

enum class HttpMethods { Get, Post };

// Where a request is: before Send, running, or how it ended.
enum class HttpRequestStates { Initial, Processing, Finished, Error, Aborted, ConnectionTimedOut, TimedOut };

// What a finished request received.
class HttpResponse {
public:
  HttpResponse(int statusCode, std::vector<std::uint8_t> data, std::map<std::string, std::string> headers)
      : m_statusCode(statusCode), m_data(std::move(data)), m_headers(std::move(headers)) {}

  int StatusCode() const { return m_statusCode; }
  // A status from 200 to 299.
  bool IsSuccess() const { return m_statusCode >= 200 && m_statusCode < 300; }
  const std::vector<std::uint8_t>& Data() const { return m_data; }
  // The body's bytes as a string, unchanged.
  std::string DataAsText() const { return {m_data.begin(), m_data.end()}; }
  const std::map<std::string, std::string>& Headers() const { return m_headers; }

private:
  int m_statusCode;
  std::vector<std::uint8_t> m_data;
  std::map<std::string, std::string> m_headers;
};

// A request of the HTTP client: configured, sent once, and reported once
// through its callback with its final state, during a rendered frame (the
// transfer runs on the engine's web request driver, on the main thread).
// The client keeps a sent request alive until its callback has run.
// Main thread only.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
  // The request and, when it Finished, its response (null otherwise).
  using Callback = std::function<void(const std::shared_ptr<HttpRequest>&, const std::shared_ptr<HttpResponse>&)>;

  // Fails with std::invalid_argument, before anything is sent, for an
  // address that is malformed or not http or https.
  static std::shared_ptr<HttpRequest> Create(std::string url, HttpMethods method, Callback onFinished);

  // Sets a request header; setting a name again (in any letter case)
  // replaces its value.
  void SetHeader(const std::string& name, std::string value);
  const std::vector<std::pair<std::string, std::string>>& Headers() const { return m_headers; }
  // The value set for a header name (in any letter case), or none.
  std::optional<std::string> Header(const std::string& name) const;

  std::chrono::milliseconds Timeout() const { return m_timeout; }
  void SetTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
  std::chrono::milliseconds ConnectTimeout() const { return m_connectTimeout; }
  void SetConnectTimeout(std::chrono::milliseconds timeout) { m_connectTimeout = timeout; }
  // Caching off: the request asks every cache on the way for a fresh response.
  bool DisableCache() const { return m_disableCache; }
  void SetDisableCache(bool disable) { m_disableCache = disable; }

  // Starts the transfer; a request is sent once (later calls do nothing).
  void Send();
  // Ends a running request as Aborted; its callback follows at the next frame.
  void Abort();

  const std::string& Url() const { return m_url; }
  HttpMethods MethodType() const { return m_method; }
  HttpRequestStates State() const { return m_state; }
  // The transfer's error text for the states Error, Aborted and the time-outs.
  const std::string& ErrorText() const { return m_errorText; }
  const std::shared_ptr<HttpResponse>& Response() const { return m_response; }

  // What the request time-outs are until set: none, and curl's own for connecting.
  static constexpr std::chrono::milliseconds kNoTimeout{0};

private:
  HttpRequest(std::string url, HttpMethods method, Callback onFinished)
      : m_url(std::move(url)), m_method(method), m_onFinished(std::move(onFinished)) {}
  void Finish();

  std::string m_url;
  HttpMethods m_method;
  Callback m_onFinished;
  std::vector<std::pair<std::string, std::string>> m_headers;
  std::chrono::milliseconds m_timeout = kNoTimeout;
  std::chrono::milliseconds m_connectTimeout = kNoTimeout;
  bool m_disableCache = false;
  HttpRequestStates m_state = HttpRequestStates::Initial;
  std::string m_errorText;
  std::shared_ptr<HttpResponse> m_response;
  std::unique_ptr<WebRequest> m_transfer;
};

}  // namespace coil
