#pragma once

#include <string>

namespace coil {

// Checks a remote address before any request is made for it: it must parse
// as an absolute URL with the scheme "http" or "https" (in any letter case)
// and a host.
class WebAddress {
public:
  // Why the address is refused, or empty when it may be fetched.
  static std::string Problem(const std::string& url);
};

}  // namespace coil
