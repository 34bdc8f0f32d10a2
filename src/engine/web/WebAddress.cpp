#include "engine/web/WebAddress.h"

#include <curl/curl.h>

#include <memory>

namespace coil {
namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct PartDeleter {
  void operator()(char* part) const { curl_free(part); }
};

// Longer addresses are refused before parsing; it also keeps error texts short.
constexpr std::size_t kMaxAddressLength = 8192;

std::unique_ptr<char, PartDeleter> Part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return nullptr;
  return std::unique_ptr<char, PartDeleter>(text);
}

}  // namespace

std::string WebAddress::Problem(const std::string& url) {
  if (url.empty()) return "the address is empty";
  if (url.size() > kMaxAddressLength) {
    return "the address is longer than " + std::to_string(kMaxAddressLength) + " characters";
  }
  const std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
  if (!parsed) return "cannot parse the address";
  if (const CURLUcode code = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME); code != CURLUE_OK) {
    return "malformed address \"" + url + "\": " + curl_url_strerror(code);
  }
  // Any scheme parses, so that the refusal below names it; the parser gives it in lower case.
  const auto scheme = Part(parsed.get(), CURLUPART_SCHEME);
  const std::string schemeText = scheme ? scheme.get() : "";
  if (schemeText != "http" && schemeText != "https") {
    return "unsupported scheme \"" + schemeText + "\" in \"" + url + "\" (only http and https)";
  }
  const auto host = Part(parsed.get(), CURLUPART_HOST);
  if (!host || *host == '\0') return "no host in \"" + url + "\"";
  return {};
}

}  // namespace coil
