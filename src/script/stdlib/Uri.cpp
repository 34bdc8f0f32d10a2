/*
 * Parses URI text with a temporary libcurl URL handle and copies the parts into strings, so a
 * finished Uri holds no curl state. Both public constructors load a handle through SetUrl and
 * delegate to the private one, which lower-cases the host and then reads the parts back. Rejected
 * text surfaces as std::invalid_argument, which TryCreate turns into an empty result. The
 * percent-coding functions stand apart and work byte by byte without curl.
 */
#include "script/stdlib/Uri.h"

#include <curl/curl.h>

#include <cctype>
#include <memory>
#include <stdexcept>

namespace coil::Stdlib {
namespace {

struct UrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

// Lets the parser take schemes that libcurl itself cannot transfer.
constexpr unsigned kParseFlags = CURLU_NON_SUPPORT_SCHEME;

void CheckLength(std::string_view text, std::size_t limit, const char* what) {
  if (text.size() > limit) {
    throw std::invalid_argument(std::string(what) + ": the text is " + std::to_string(text.size()) +
                                " bytes long, more than " + std::to_string(limit));
  }
}

void SetUrl(CURLU* url, std::string_view text, const char* what) {
  // The limit is tested before the copy, so oversized text is not duplicated first.
  CheckLength(text, Uri::kMaxLength, what);
  const std::string owned(text);
  // curl reads a C string, so anything after an embedded NUL would be dropped silently.
  if (owned.find('\0') != std::string::npos) throw std::invalid_argument(std::string(what) + ": the text holds a NUL byte");
  const CURLUcode code = curl_url_set(url, CURLUPART_URL, owned.c_str(), kParseFlags);
  if (code != CURLUE_OK) {
    throw std::invalid_argument(std::string(what) + ": '" + owned.substr(0, 64) + "' is not a URI (" +
                                curl_url_strerror(code) + ")");
  }
}

// One part of the URL, empty when it has none.
std::string Part(CURLU* url, CURLUPart part, unsigned flags = 0) {
  char* text = nullptr;
  // curl reports a missing part through an error code, so failure here simply reads as empty.
  if (curl_url_get(url, part, &text, flags) != CURLUE_OK || text == nullptr) return {};
  std::string value(text);
  curl_free(text);
  return value;
}

}  // namespace

struct Uri::Parsed {
  CURLU* url;
};

Uri::Uri(const Parsed& parsed) {
  CURLU* url = parsed.url;
  // Host names are case-insensitive: keep them in lower case, so that equal
  // URIs compare equal.
  std::string host = Part(url, CURLUPART_HOST);
  for (char& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Written back before m_absolute is read, because operator== compares that string.
  if (!host.empty()) curl_url_set(url, CURLUPART_HOST, host.c_str(), kParseFlags);
  m_absolute = Part(url, CURLUPART_URL);
  m_scheme = Part(url, CURLUPART_SCHEME);
  m_userInfo = Part(url, CURLUPART_USER);
  const std::string password = Part(url, CURLUPART_PASSWORD);
  if (!password.empty()) m_userInfo += ":" + password;
  m_host = Part(url, CURLUPART_HOST);
  // With this flag curl supplies the scheme's known port when the text names none: https gives
  // 443, a scheme unknown to curl gives nothing and so -1.
  const std::string port = Part(url, CURLUPART_PORT, CURLU_DEFAULT_PORT);
  m_port = port.empty() ? -1 : std::stoi(port);
  // Here curl withholds a port equal to the scheme's default, so http with :80 or no port counts
  // as default and http with :8080 does not.
  m_defaultPort = Part(url, CURLUPART_PORT, CURLU_NO_DEFAULT_PORT).empty();
  m_path = Part(url, CURLUPART_PATH);
  const std::string query = Part(url, CURLUPART_QUERY);
  if (!query.empty()) m_query = "?" + query;
  const std::string fragment = Part(url, CURLUPART_FRAGMENT);
  if (!fragment.empty()) m_fragment = "#" + fragment;
}

Uri::Uri(std::string_view text) : Uri([&] {
  UrlHandle url(curl_url());
  if (!url) throw std::bad_alloc();
  SetUrl(url.get(), text, "Uri");
  return Uri(Parsed{url.get()});
}()) {}

Uri::Uri(const Uri& base, std::string_view relative) : Uri([&] {
  UrlHandle url(curl_url());
  if (!url) throw std::bad_alloc();
  SetUrl(url.get(), base.m_absolute, "Uri");
  // The handle already holds the base, so curl resolves this text against it: "c" on the base path
  // /a/b gives /a/c.
  SetUrl(url.get(), relative, "Uri");
  return Uri(Parsed{url.get()});
}()) {}

std::optional<Uri> Uri::TryCreate(std::string_view text) {
  try {
    return Uri(text);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

bool Uri::IsWellFormed(std::string_view text) { return TryCreate(text).has_value(); }

std::string Uri::EscapeDataString(std::string_view text) {
  CheckLength(text, kMaxEscapeLength, "Uri.EscapeDataString");
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Unsigned, so that bytes from 0x80 up cannot become negative indexes into kHex: 0xC3 is
    // written as %C3.
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

std::string Uri::UnescapeDataString(std::string_view text) {
  CheckLength(text, kMaxEscapeLength, "Uri.UnescapeDataString");
  const auto hex = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // Both digits must exist: "%41" passes because 2 < 3, while "%4" throws.
    if (i + 2 >= text.size()) {
      throw std::invalid_argument("Uri.UnescapeDataString: '%' at byte " + std::to_string(i) +
                                  " is not followed by two hex digits");
    }
    const int a = hex(text[i + 1]);
    const int b = hex(text[i + 2]);
    if (a < 0 || b < 0) {
      throw std::invalid_argument("Uri.UnescapeDataString: '%' at byte " + std::to_string(i) +
                                  " is not followed by two hex digits");
    }
    // "%4a" yields 4 * 16 + 10 = 74, the letter J. Decoded bytes are not scanned again, so "%2541"
    // becomes "%41".
    out += static_cast<char>(a * 16 + b);
    i += 2;
  }
  return out;
}

}  // namespace coil::Stdlib
