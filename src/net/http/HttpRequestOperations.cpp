#include "net/http/HttpRequestOperations.h"

#include <stdexcept>
#include <utility>

#include "diag/Log.h"
#include "engine/Task.h"
#include "engine/Wait.h"
#include "engine/web/WebAddress.h"
#include "net/http/HttpRequest.h"

namespace coil {
namespace {

constexpr const char* kLogModule = "Http";

// What TesselGetRequest reports for each final state but Finished.
const char* ErrorName(HttpRequestStates state) {
  switch (state) {
    case HttpRequestStates::Error: return "Error";
    case HttpRequestStates::Aborted: return "Aborted";
    case HttpRequestStates::ConnectionTimedOut: return "ConnectionTimedOut";
    case HttpRequestStates::TimedOut: return "TimedOut";
    default: return nullptr;
  }
}

// Owns the request: when the host's tasks stop, the frame and with it the
// request go, which cancels the transfer.
Task AwaitWebRequest(std::shared_ptr<WebRequest> request, HttpRequestOperations::WebRequestCallback cb) {
  co_await Wait::Until([&request] { return request->IsDone(); });
  if (cb) cb(request);
}

}  // namespace

void HttpRequestOperations::CheckAddress(const char* operation, const std::string& url) const {
  if (const std::string problem = WebAddress::Problem(url); !problem.empty()) {
    throw std::invalid_argument(m_owner + "." + operation + ": " + problem);
  }
}

void HttpRequestOperations::TesselGetRequest(const std::string& url, const std::optional<HeaderMap>& headerCntr,
                                             TextCallback requestFinished, TextCallback errorFinished) {
  CheckAddress("TesselGetRequest", url);
  if (!headerCntr) throw std::invalid_argument(m_owner + ".TesselGetRequest: a header map is needed (it may be empty)");
  if (!requestFinished || !errorFinished) {
    throw std::invalid_argument(m_owner + ".TesselGetRequest: both the finished and the error callback are needed");
  }
  auto request = HttpRequest::Create(
      url, HttpMethods::Get,
      [finished = std::move(requestFinished), failed = std::move(errorFinished)](
          const std::shared_ptr<HttpRequest>& done, const std::shared_ptr<HttpResponse>& response) {
        if (done->State() == HttpRequestStates::Finished) {
          finished(response->DataAsText());
        } else if (const char* name = ErrorName(done->State())) {
          failed(name);
        }
      });
  request->SetTimeout(kTesselTimeout);
  request->SetConnectTimeout(kTesselConnectTimeout);
  request->SetDisableCache(true);
  for (const auto& [name, value] : *headerCntr) request->SetHeader(name, value);
  request->Send();
}

void HttpRequestOperations::HttpGetRequest(const std::string& url, WebRequestCallback cb) {
  StartWebRequest("_HttpGetRequest", url, {}, std::move(cb));
}

void HttpRequestOperations::HttpPostRequest(const std::string& url, const WebForm* form, WebRequestCallback cb) {
  WebRequestOptions options;
  if (form) {
    options.postBody = form->Encoded();
    options.headers.emplace_back(WebForm::kContentType);
  }
  StartWebRequest("_HttpPostRequest", url, std::move(options), std::move(cb));
}

void HttpRequestOperations::HttpPostRequest(const std::string& url, const std::optional<Bytes>& dataCntr,
                                            const std::optional<HeaderMap>& headerCntr, WebRequestCallback cb) {
  WebRequestOptions options;
  if (dataCntr || headerCntr) options.postBody = dataCntr.value_or(Bytes{});
  if (headerCntr) {
    for (const auto& [name, value] : *headerCntr) options.headers.push_back(name + ": " + value);
  }
  StartWebRequest("_HttpPostRequest", url, std::move(options), std::move(cb));
}

void HttpRequestOperations::StartWebRequest(const char* operation, const std::string& url, WebRequestOptions options,
                                            WebRequestCallback cb) {
  CheckAddress(operation, url);
  Component* host = m_host.Get();
  if (host == nullptr) {
    Halden::Log::Waring(m_owner + "." + operation + ": ignored, the component that runs its tasks is gone", kLogModule);
    return;
  }
  // On an inactive host the engine refuses the task (logged) and the request goes with it.
  host->StartTask(AwaitWebRequest(std::make_shared<WebRequest>(url, std::move(options)), std::move(cb)));
}

}  // namespace coil
