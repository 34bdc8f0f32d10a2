#include "bind/Bind.h"
#include "net/http/HttpRequest.h"
#include "net/lua/NetBindings.h"

namespace coil::Zephly::Lua {
namespace {

double Seconds(std::chrono::milliseconds duration) { return static_cast<double>(duration.count()) / 1000.0; }

}  // namespace

void BindHttp(Script::Binder& b) {
  b.Enum<HttpMethods>("HttpMethods", "The methods of the HTTP client's requests.")
      .Value("Get", HttpMethods::Get, "GET.")
      .Value("Post", HttpMethods::Post, "POST.");
  b.Enum<HttpRequestStates>("HttpRequestStates", "Where an HTTP client request is, or how it ended.")
      .Value("Initial", HttpRequestStates::Initial, "Made, not sent.")
      .Value("Processing", HttpRequestStates::Processing, "Sent, running.")
      .Value("Finished", HttpRequestStates::Finished, "A response came (any status).")
      .Value("Error", HttpRequestStates::Error, "The transfer failed.")
      .Value("Aborted", HttpRequestStates::Aborted, "Aborted before it ended.")
      .Value("ConnectionTimedOut", HttpRequestStates::ConnectionTimedOut, "No connection within the connect time-out.")
      .Value("TimedOut", HttpRequestStates::TimedOut, "Connected, but not done within the whole-request time-out.");

  using Response = HttpResponse;
  b.Class<Response>("HttpResponse", "What a finished HTTP client request received.")
      .Property("StatusCode", &Response::StatusCode, "The HTTP status.")
      .Property("IsSuccess", &Response::IsSuccess, "A status from 200 to 299.")
      .Property("DataAsText", &Response::DataAsText, "The body as text.")
      .Property("Data", [](const Response& response) { return response.Data(); }, "The body as bytes.")
      .Property("Headers", [](const Response& response) { return response.Headers(); },
                "The response headers, name to value (repeated ones joined with \", \").");

  using Request = HttpRequest;
  b.Class<Request>("HttpRequest", "A request of the HTTP client, as its callback receives it.")
      .Property("Uri", &Request::Url, "The address requested.")
      .Property("MethodType", &Request::MethodType, "Its HttpMethods value.")
      .Property("State", &Request::State, "Its HttpRequestStates value.")
      .Property("ErrorText", &Request::ErrorText, "The transfer's error text when it did not finish; else empty.")
      .Property("Response", [](const Request& request) { return request.Response(); },
                "The HttpResponse once Finished, else nil.")
      .Property("Timeout", [](const Request& request) { return Seconds(request.Timeout()); },
                "The whole-request time-out in seconds; 0 for none.")
      .Property("ConnectTimeout", [](const Request& request) { return Seconds(request.ConnectTimeout()); },
                "The connect time-out in seconds; 0 for the transport's own.")
      .Property("DisableCache", &Request::DisableCache, "Whether caches were asked for a fresh response.")
      .Method("GetHeader", &Request::Header, "The value of a request header set on it (letter case ignored), or nil.",
              Script::Params{"name"});
}

}  // namespace coil::Zephly::Lua
