#include "bind/Bind.h"
#include "engine/lua/EngineBindings.h"
#include "engine/web/WebForm.h"
#include "engine/web/WebRequest.h"

namespace coil::Lua {

void BindWebRequest(Script::Binder& b) {
  b.Class<WebForm>("WebForm", "Form fields for a POST, sent URL-encoded in the order added.")
      .Constructor<>("An empty form.")
      .Method("AddField", static_cast<void (WebForm::*)(std::string, std::string)>(&WebForm::AddField),
              "Adds a field with a text value; a name may repeat.")
      .Method("AddField", static_cast<void (WebForm::*)(std::string, int)>(&WebForm::AddField),
              "Adds a field with an integer value, sent as its decimal text.")
      .Property("fieldCount", [](const WebForm& form) { return static_cast<int>(form.Fields().size()); },
                "How many fields the form holds.");

  using R = WebRequest;
  b.Class<R>("WebRequest", "A finished engine web request, as the request operations hand it to their callback.")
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
              "The value of a response header (letter case ignored; repeated headers joined with \", \"), or nil.")
      .Method("GetResponseHeaders", &R::ResponseHeaders, "Every response header, name to value.")
      .StaticProperty("MaxBodyBytes", [] { return static_cast<long long>(R::MaxBodyBytes()); },
                      [](long long bytes) { R::SetMaxBodyBytes(bytes > 0 ? static_cast<std::size_t>(bytes) : R::kDefaultMaxBodyBytes); },
                      "The largest response body taken, 67108864 (64 MiB) unless set; a larger one fails the transfer. "
                      "0 or less restores the default.");
}

}  // namespace coil::Lua
