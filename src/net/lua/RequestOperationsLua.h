#pragma once

#include <optional>
#include <string>

#include "bind/Bind.h"
#include "net/http/HttpRequestOperations.h"

namespace coil::Zephly::Lua {

// The four request operations both managers forward to their
// HttpRequestOperations; `webRequestsEnd` says what drops a pending web
// request's callback ("unless ... first.").
template <class M>
void BindRequestOperations(Script::ClassBuilder<M>& c, const std::string& webRequestsEnd) {
  using Ops = HttpRequestOperations;
  c.Method("TesselGetRequest", &M::TesselGetRequest,
           "GET url with the header table (8 s in all, 2 s to connect, caching off): finished(bodyText) for a "
           "response of any status, else error(\"Error\" | \"Aborted\" | \"ConnectionTimedOut\" | \"TimedOut\").",
           Script::Params{"url", "headerCntr", "requestFinished", "errorFinished"})
      .Method("_HttpGetRequest", &M::HttpGetRequest,
              "GET url as an engine web request; fn(request) once it is done, unless " + webRequestsEnd + " first.",
              Script::Params{"url", "cb"})
      .Method("_HttpPostRequest",
              static_cast<void (M::*)(const std::string&, const WebForm*, Ops::WebRequestCallback)>(
                  &M::HttpPostRequest),
              "POST the WebForm's fields to url (a GET when form is nil); fn(request) once it is done.",
              Script::Params{"url", "form", "cb"})
      .Method("_HttpPostRequest",
              static_cast<void (M::*)(const std::string&, const std::optional<Ops::Bytes>&,
                                      const std::optional<Ops::HeaderMap>&, Ops::WebRequestCallback)>(
                  &M::HttpPostRequest),
              "POST the bytes to url with the header table (a GET when both are nil); fn(request) once it is done.",
              Script::Params{"url", "dataCntr", "headerCntr", "cb"});
}

}  // namespace coil::Zephly::Lua
