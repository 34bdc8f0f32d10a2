#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace coil {

// How a web request ended.
enum class WebOutcome {
  Running,
  Completed,         // a response came (any HTTP status)
  Failed,            // a transport failure, a refused address or an oversized body
  ConnectTimedOut,   // the connection was not established within the connect time-out
  TimedOut,          // the whole-request time-out ran out after connecting
  Aborted,           // aborted or disposed by its owner
};

// What one transfer holds: the curl handle, what it sends and what it
// received. Owned by its WebRequest and, while it runs, by the driver too.
struct WebTransfer {
  WebTransfer() = default;
  WebTransfer(const WebTransfer&) = delete;
  WebTransfer& operator=(const WebTransfer&) = delete;
  ~WebTransfer() {
    if (easy) curl_easy_cleanup(easy);
    if (requestHeaders) curl_slist_free_all(requestHeaders);
  }

  std::string url;
  std::string method = "GET";
  CURL* easy = nullptr;
  curl_slist* requestHeaders = nullptr;
  std::vector<std::uint8_t> requestBody;
  char errorText[CURL_ERROR_SIZE] = {};
  std::size_t maxBodyBytes = 0;
  bool bodyTooLarge = false;
  bool tooManyHeaders = false;

  bool done = false;
  WebOutcome outcome = WebOutcome::Running;
  std::string error;
  long status = 0;
  std::vector<std::uint8_t> body;
  // The final response's header lines as (name, value), in order.
  std::vector<std::pair<std::string, std::string>> responseHeaders;

  // Runs during the frame pump after the transfer is done, once.
  std::function<void()> onDone;
};

}  // namespace coil
