/*
 * Formats the time stamp on the caller's stack and takes the lock just for the write and flush, so
 * threads hold each other up briefly.
 */
#include "RelayLog.h"

#include <cstdio>
#include <ctime>

namespace coil::Relay {

std::mutex RelayLog::s_mutex;

void RelayLog::Line(std::string_view module, std::string_view message) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%y/%m/%d %H:%M:%S", &local);
  const std::lock_guard lock(s_mutex);
  // The precision arguments bound the text, because a string_view need not end in a zero byte.
  std::fprintf(stderr, "%s [%.*s] %.*s\n", stamp, static_cast<int>(module.size()), module.data(),
               static_cast<int>(message.size()), message.data());
  std::fflush(stderr);
}

void RelayLog::Room(int room, std::string_view message) { Line("room " + std::to_string(room), message); }

}  // namespace coil::Relay
