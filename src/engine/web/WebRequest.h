#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/web/WebTransfer.h"

namespace coil {

class WebRequestDriver;

struct WebRequestOptions {
  // A present body (even an empty one) makes the request a POST.
  std::optional<std::vector<std::uint8_t>> postBody;
  // Extra request headers, each "Name: value".
  std::vector<std::string> headers;
  // Whole-transfer limit; zero means none.
  std::chrono::milliseconds timeout{0};
  // Limit for establishing the connection; zero means curl's own (300 s).
  std::chrono::milliseconds connectTimeout{0};
  // Asks every cache on the way for a fresh response.
  bool noCache = false;
  bool followRedirects = true;
  // Schemes a redirect may switch to, in libcurl's list form ("http,https").
  std::string redirectProtocols = "http,https";
  // The largest body taken; zero means the setting MaxBodyBytes().
  std::size_t maxBodyBytes = 0;
};

// The engine's web request: one HTTP(S) transfer over libcurl that starts
// when constructed. It runs on the main thread's WebRequestDriver, which the
// engine drives once per rendered frame (no thread per request): the owner
// polls IsDone() once per frame, or blocks in Wait(), which drives the
// transfers itself. OnDone callbacks run in the frame pump only.
//
// Only "http" and "https" addresses with a host are fetched (WebAddress); any
// other address ends the request at once, Failed, without a connection. TLS
// certificates and host names are always verified. A body larger than the
// limit fails the transfer. The results are final once IsDone() is true.
// Main thread only.
class WebRequest {
public:
  explicit WebRequest(std::string url, WebRequestOptions options = {});
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const std::string& Url() const { return m_transfer->url; }
  // "GET" or "POST".
  const std::string& Method() const { return m_transfer->method; }

  bool IsDone() const { return m_transfer->done; }
  WebOutcome Outcome() const { return m_transfer->outcome; }

  // Done with a response whose HTTP status is below 400.
  bool Succeeded() const { return IsDone() && m_transfer->outcome == WebOutcome::Completed && m_transfer->error.empty(); }

  // Why the request failed: the transport's error text, "HTTP status <n>"
  // for a status of 400 or more, the refusal of the address or of an
  // oversized body, "aborted" or "disposed". Empty while running and on success.
  const std::string& Error() const { return m_transfer->error; }

  // The response's HTTP status; 0 while running or when none was received.
  long Status() const { return IsDone() ? m_transfer->status : 0; }

  // The response body as received (also for error statuses); empty while running.
  const std::vector<std::uint8_t>& Body() const;
  std::string Text() const;

  // The final response's headers; a name that came several times has its
  // values joined with ", ". Names keep their first spelling; the look-up
  // ignores letter case and answers none for a header that did not come.
  std::map<std::string, std::string> ResponseHeaders() const;
  std::optional<std::string> ResponseHeader(const std::string& name) const;

  // Drives the transfers as far as they go without waiting, for a caller
  // that polls between frames; answers IsDone(). No callback runs.
  bool Poll() { return Wait(std::chrono::milliseconds(0)); }

  // Blocks until the request is done. The timed form answers IsDone().
  void Wait();
  bool Wait(std::chrono::milliseconds timeout);

  // Ends a running transfer as Aborted ("aborted"); its OnDone still runs
  // at the next frame.
  void Abort();
  // Aborts the transfer if it is still running ("disposed"), drops the OnDone
  // callback and releases the body. Idempotent; the destructor calls it.
  void Dispose();

  // Called once, in the frame pump after the request is done (also when it
  // was done at once). Replaces an earlier callback.
  void OnDone(std::function<void()> callback) { m_transfer->onDone = std::move(callback); }

  // The body size limit of requests without one of their own; 64 MiB unless changed.
  static std::size_t MaxBodyBytes();
  static void SetMaxBodyBytes(std::size_t bytes);
  static constexpr std::size_t kDefaultMaxBodyBytes = 64u * 1024u * 1024u;

private:
  void Prepare(const WebRequestOptions& options);
  bool WaitFor(std::optional<std::chrono::milliseconds> timeout);

  std::shared_ptr<WebTransfer> m_transfer;
  // Weak, so that a request released during the process's exit, after the
  // driver, finds none instead of a destroyed one.
  std::weak_ptr<WebRequestDriver> m_driver;
};

}  // namespace coil
