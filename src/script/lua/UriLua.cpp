/*
 * Registers absolute URIs as a value type, with helpers to parse, combine and escape them. No
 * constructor is bound: a script gets a Uri from Parse, Combine or TryCreate, and its properties
 * have no setters.
 */
#include "bind/Bind.h"
#include "script/lua/StdlibBindings.h"
#include "script/stdlib/Uri.h"

namespace coil::Lua {

void BindUri(Script::Binder& b) {
  using Stdlib::Uri;
  b.Value<Uri>("Std.Uri", "An absolute URI taken apart: scheme, user information, host, port, path, query, fragment.")
      .Static(
          "Parse", [](std::string_view text) { return Uri(text); },
          "Parses an absolute URI; an error if it is not one.",
          Script::Params{"text"})
      .Static(
          "Combine", [](const Uri& base, std::string_view relative) { return Uri(base, relative); },
          "A reference (\"../a?b\", or another absolute URI) resolved against a base URI.",
          Script::Params{"base", "relative"})
      .Static("TryCreate", &Uri::TryCreate, "The URI, or nil when the text is not an absolute URI.",
              Script::Params{"text"})
      .Static("IsWellFormed", &Uri::IsWellFormed, "Whether the text is an absolute URI.", Script::Params{"text"})
      .Static("EscapeDataString", &Uri::EscapeDataString,
              "Percent-encodes every byte but letters, digits and - . _ ~.", Script::Params{"text"})
      .Static("UnescapeDataString", &Uri::UnescapeDataString,
              "Decodes every %XX; an error for a '%' without two hex digits.", Script::Params{"text"})
      .Property("AbsoluteUri", &Uri::AbsoluteUri, "The whole URI, normalised.")
      .Property("Scheme", &Uri::Scheme, "\"https\", in lower case.")
      .Property("UserInfo", &Uri::UserInfo, "\"user:password\" before the host; empty when none.")
      .Property("Host", &Uri::Host, "The host name or address; empty when none.")
      .Property("Port", &Uri::Port, "The port given, else the scheme's usual one, else -1.")
      .Property("IsDefaultPort", &Uri::IsDefaultPort, "No port given, or the scheme's usual one.")
      .Property("AbsolutePath", &Uri::AbsolutePath, "The path, \"/\" at least.")
      .Property("Query", &Uri::Query, "\"?a=1\"; empty when none.")
      .Property("Fragment", &Uri::Fragment, "\"#top\"; empty when none.")
      .Property("PathAndQuery", &Uri::PathAndQuery, "The path followed by the query.")
      .ToString(&Uri::ToString, "The whole URI.");
}

}  // namespace coil::Lua
