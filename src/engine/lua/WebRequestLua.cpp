/*
 * Registers the web form and web request types with the script binder, so scripts can start
 * transfers and read their results. Get and Post both end in StartRequest, which turns the
 * optional seconds into a checked limit in milliseconds and builds the shared request. Post first
 * encodes the form into the options, while Get hands over default ones. The other entries forward
 * to the bound objects, some through small lambdas that convert a value on its way to or from the
 * script.
 */
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "bind/Bind.h"
#include "engine/lua/EngineBindings.h"
#include "engine/web/WebForm.h"
#include "engine/web/WebRequest.h"

namespace coil::Lua {
namespace {

// Requests that scripts start end at this limit unless they give their own.
constexpr double kDefaultTimeoutSeconds = 60.0;

// Throws before the request is built, so a refused time-out starts no transfer. The options come
// by value because the limit is written into this copy before it is moved on.
std::shared_ptr<WebRequest> StartRequest(std::string url, WebRequestOptions options, std::optional<double> seconds) {
  const double limit = seconds.value_or(kDefaultTimeoutSeconds);
  // Written as a negated test so that NaN is refused too; limit <= 0.0 would let it through to the
  // integer cast below. The upper end is included: 86400 passes, 86400.5 throws.
  if (!(limit > 0.0) || limit > 24.0 * 3600.0) {
    throw std::out_of_range("the time-out of " + std::to_string(limit) + " s is outside (0, 86400]");
  }
  // The cast drops what is left below a millisecond: 1.2345 s becomes 1234 ms. The check above
  // keeps the product within 86400000, so it fits the integer.
  options.timeout = std::chrono::milliseconds(static_cast<long long>(limit * 1000.0));
  return std::make_shared<WebRequest>(std::move(url), std::move(options));
}

}  // namespace

void BindWebRequest(Script::Binder& b) {
  // AddField is overloaded, so each entry needs its static_cast to pick one member; both go under
  // the same script name.
  b.Class<WebForm>("WebForm", "Form fields for a POST, sent URL-encoded in the order added.")
      .Constructor<>("An empty form.")
      .Method("AddField", static_cast<void (WebForm::*)(std::string, std::string)>(&WebForm::AddField),
              "Adds a field with a text value; a name may repeat.", Script::Params{"name", "value"})
      .Method("AddField", static_cast<void (WebForm::*)(std::string, int)>(&WebForm::AddField),
              "Adds a field with an integer value, sent as its decimal text.", Script::Params{"name", "value"})
      .Property("fieldCount", [](const WebForm& form) { return static_cast<int>(form.Fields().size()); },
                "How many fields the form holds.");

  using R = WebRequest;
  // The MaxBodyBytes setter tests the sign before it casts to the unsigned size: -1 would
  // otherwise wrap round to a huge limit instead of restoring the default.
  b.Class<R>("WebRequest",
             "An engine web request: one a script starts with Get or Post (a task body may yield it to wait until it "
             "is done), or a finished one that the request operations hand to their callback.")
      .Static(
          "Get",
          [](std::string url, std::optional<double> timeoutSeconds) {
            return StartRequest(std::move(url), {}, timeoutSeconds);
          },
          "Starts a GET of an http or https address, ending at the time-out (60 s unless given); any other address "
          "fails at once.", Script::Params{"url", "timeoutSeconds"})
      .Static(
          "Post",
          [](std::string url, const WebForm* form, std::optional<double> timeoutSeconds) {
            WebRequestOptions options;
            // A null form is allowed and gives an empty body. The field is assigned either way,
            // which Get never does.
            options.postBody = form ? form->Encoded() : std::vector<std::uint8_t>{};
            // Added for a form without fields too, but not when there is no form.
            if (form) options.headers.emplace_back(WebForm::kContentType);
            return StartRequest(std::move(url), std::move(options), timeoutSeconds);
          },
          "Starts a POST of the form's fields (URL-encoded; none without a form).",
          Script::Params{"url", "form", "timeoutSeconds"})
      .Method("Abort", &R::Abort, "Ends a running transfer as failed (\"aborted\").")
      .Property("url", &R::Url, "The address fetched.")
      .Property("method", &R::Method, "\"GET\" or \"POST\".")
      .Property("isDone", &R::IsDone, "Whether the transfer has ended.")
      .Property("succeeded", &R::Succeeded, "Done with a response whose status is below 400.")
      .Property("responseCode", [](const R& request) { return static_cast<int>(request.Status()); },
                "The response's HTTP status; 0 when no response came.")
      .Property("error", &R::Error,
                "Why it failed: the transport's error text, \"HTTP status <n>\" for a status of 400 or more, a refused "
                "address or an oversized body; empty on success.")
      .Property("text", &R::Text, "The response body as text.")
      .Property("data", [](const R& request) { return request.Body(); }, "The response body as bytes.")
      .Method("GetResponseHeader", &R::ResponseHeader,
              "The value of a response header (letter case ignored; repeated headers joined with \", \"), or nil.",
              Script::Params{"name"})
      .Method("GetResponseHeaders", &R::ResponseHeaders, "Every response header, name to value.")
      .StaticProperty("MaxBodyBytes", [] { return static_cast<long long>(R::MaxBodyBytes()); },
                      [](long long bytes) { R::SetMaxBodyBytes(bytes > 0 ? static_cast<std::size_t>(bytes) : R::kDefaultMaxBodyBytes); },
                      "The largest response body taken, 67108864 (64 MiB) unless set; a larger one fails the transfer. "
                      "0 or less restores the default.");
}

}  // namespace coil::Lua
