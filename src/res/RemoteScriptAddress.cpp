/*
 * Decides whether a script address may be fetched, by splitting it with curl's URL parser and
 * judging scheme and host. An empty result means accepted; any other text is the reason for
 * refusal.
 */
#include "res/RemoteScriptAddress.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <strings.h>

#include <memory>

namespace coil {
namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct CurlStringDeleter {
  void operator()(char* text) const { curl_free(text); }
};

using CurlString = std::unique_ptr<char, CurlStringDeleter>;

// Curl allocates the text, so it is handed at once to a holder that releases it with curl_free;
// null means the part is absent.
CurlString Part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return nullptr;
  return CurlString(text);
}

}  // namespace

bool RemoteScriptAddress::IsLoopbackHost(std::string_view host) {
  // The length is compared first because a string_view need not be null-terminated, and so that a
  // longer name starting with "localhost" does not match.
  if (host.size() == 9 && ::strncasecmp(host.data(), "localhost", 9) == 0) return true;
  const std::string text(host);
  if (text == "[::1]" || text == "::1") return true;
  in_addr v4{};
  if (::inet_pton(AF_INET, text.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  return false;
}

std::string RemoteScriptAddress::Refusal(std::string_view url) {
  // Parsed with the same parser the transfer uses, so that the host checked
  // is the host contacted.
  std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  if (!parsed) return "cannot parse the address";
  const std::string text(url);
  // With no flags set curl does not guess a scheme, so an address without one fails here.
  if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
    return "the address is not an absolute http or https URL";
  }
  const auto scheme = Part(parsed.get(), CURLUPART_SCHEME);
  const auto host = Part(parsed.get(), CURLUPART_HOST);
  if (!scheme || !host) return "the address has no scheme or host";
  const std::string schemeText = scheme.get();
  if (schemeText == "https") return {};
  if (schemeText == "http") {
    if (IsLoopbackHost(host.get())) return {};
    return "plain http is accepted only from a loopback host, not from \"" + std::string(host.get()) +
           "\"; use https";
  }
  return "the scheme \"" + schemeText + "\" is not http or https";
}

}  // namespace coil
