#pragma once

#include <string>
#include <string_view>

namespace coil {

// Which addresses scripts may be downloaded from. Downloaded scripts run with
// the game's full rights, so they must come over https, where the server's
// certificate is verified; plain http is accepted only from the loopback
// host, for development servers on the same machine.
class RemoteScriptAddress {
public:
  // Empty when the address may be fetched, else why it may not.
  static std::string Refusal(std::string_view url);

  // "localhost" (any case), 127.0.0.0/8 or [::1].
  static bool IsLoopbackHost(std::string_view host);
};

}  // namespace coil
