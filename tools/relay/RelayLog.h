#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace coil::Relay {

// The relay's log: one line per event, local time, then the module in
// brackets ("relay", or "room N"), then the message, on standard error.
// Lines from any thread; each is written whole.
class RelayLog {
public:
  static void Line(std::string_view module, std::string_view message);
  static void Room(int room, std::string_view message);

private:
  static std::mutex s_mutex;
};

}  // namespace coil::Relay
