/*
 * Turns the command line into a running relay server and reports the outcome as the exit status: 0
 * after help or a normal end, 1 for an exception, 2 for rejected arguments.
 */
#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

#include "RelayConfig.h"
#include "RelayServer.h"

int main(int argc, char** argv) {
  using namespace coil::Relay;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const ParsedConfig parsed = ParseRelayConfig(args);
  if (parsed.help) {
    std::fputs(RelayUsage().c_str(), stdout);
    return 0;
  }
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "coil-relay: %s\n%s", parsed.error.c_str(), RelayUsage().c_str());
    return 2;
  }
  try {
    RelayServer server(parsed.config);
    server.StopOnSignals();
    server.Start();
    std::printf("coil-relay listening on port %u", static_cast<unsigned>(server.Port()));
    if (server.WebSocketPort() != 0) std::printf(", WebSocket port %u", static_cast<unsigned>(server.WebSocketPort()));
    std::printf("\n");
    // Output to a pipe or file is buffered, so a waiting script might otherwise not see the port
    // while Wait runs.
    std::fflush(stdout);
    server.Wait();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "coil-relay: %s\n", error.what());
    return 1;
  }
  return 0;
}
