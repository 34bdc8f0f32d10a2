#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/web/WebForm.h"
#include "engine/web/WebRequest.h"

namespace coil {

// The four request operations that the script-facing managers offer, for a
// manager that names its task host, the component on which the web request
// tasks run (NetManagerZephlyCS: its socket component).
//
// TesselGetRequest goes through the HTTP client with fixed time-outs and
// reports the body text or a state name. The other three make an engine web
// request and run a task on the host that waits for it frame by frame and
// then hands the request object to the callback. A task whose host is
// destroyed stops with it: its transfer is cancelled and its callback never
// runs. Every callback runs on the main thread, during a rendered frame.
// Main thread only.
class HttpRequestOperations {
public:
  using TextCallback = std::function<void(const std::string&)>;
  using WebRequestCallback = std::function<void(const std::shared_ptr<WebRequest>&)>;
  using HeaderMap = std::map<std::string, std::string>;
  using Bytes = std::vector<std::uint8_t>;

  static constexpr std::chrono::milliseconds kTesselTimeout{8000};
  static constexpr std::chrono::milliseconds kTesselConnectTimeout{2000};

  // owner names the manager in errors and warnings ("NetManagerZephlyCS").
  HttpRequestOperations(Handle<Component> host, std::string owner) : m_host(host), m_owner(std::move(owner)) {}

  // A GET with an 8 s whole-request and a 2 s connect time-out, caching off
  // and the headers set. A response of any status gives requestFinished the
  // body as text; otherwise errorFinished gets "Error", "Aborted",
  // "ConnectionTimedOut" or "TimedOut". Fails with std::invalid_argument,
  // before anything is sent, for a refused address, a missing header map or
  // a missing callback.
  void TesselGetRequest(const std::string& url, const std::optional<HeaderMap>& headerCntr,
                        TextCallback requestFinished, TextCallback errorFinished);

  // Engine web requests: a GET; a POST of the form's fields (a GET without a
  // form); a POST of the bytes with the headers (a GET with neither). Fail
  // with std::invalid_argument for a refused address, before anything is sent.
  void HttpGetRequest(const std::string& url, WebRequestCallback cb);
  void HttpPostRequest(const std::string& url, const WebForm* form, WebRequestCallback cb);
  void HttpPostRequest(const std::string& url, const std::optional<Bytes>& dataCntr,
                       const std::optional<HeaderMap>& headerCntr, WebRequestCallback cb);

  // The task host, or null once it is destroyed.
  Component* Host() const { return m_host.Get(); }

private:
  void StartWebRequest(const char* operation, const std::string& url, WebRequestOptions options,
                       WebRequestCallback cb);
  void CheckAddress(const char* operation, const std::string& url) const;

  Handle<Component> m_host;
  std::string m_owner;
};

}  // namespace coil
