#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/strand.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "RelayConfig.h"

namespace coil::Relay {

class RelayLobby;

// The relay: listeners for the game-server protocol, over TCP and (with a
// WebSocket port) over WebSocket, and the rooms, all on one io_context run by
// a pool of threads (one per core unless told).
class RelayServer {
public:
  explicit RelayServer(RelayConfig config);
  ~RelayServer();
  RelayServer(const RelayServer&) = delete;
  RelayServer& operator=(const RelayServer&) = delete;

  // Binds and starts serving; throws boost::system::system_error when the port cannot be had.
  void Start();
  // Stops on SIGINT or SIGTERM (the executable's way).
  void StopOnSignals();
  // Tells every client the relay stops, closes the listener; the threads end
  // once every client is gone (after a second at most).
  void Stop();
  void Wait();

  std::uint16_t Port() const { return m_port; }
  // 0 without a WebSocket listener.
  std::uint16_t WebSocketPort() const { return m_wsPort; }
  int Desyncs() const;
  const RelayConfig& Config() const { return m_config; }
  // CPU time the I/O threads have used so far, in seconds (while they run).
  double CpuSeconds();

private:
  void Accept(boost::asio::ip::tcp::acceptor& acceptor, bool webSocket);
  static void Listen(boost::asio::ip::tcp::acceptor& acceptor, const boost::asio::ip::tcp::endpoint& endpoint);
  void WaitForClientsToGo(std::chrono::steady_clock::time_point deadline);

  RelayConfig m_config;
  boost::asio::io_context m_io;
  // The listeners, the signals and stopping share one strand.
  boost::asio::strand<boost::asio::io_context::executor_type> m_strand;
  boost::asio::ip::tcp::acceptor m_acceptor;
  boost::asio::ip::tcp::acceptor m_wsAcceptor;
  boost::asio::signal_set m_signals;
  std::shared_ptr<RelayLobby> m_lobby;
  std::uint16_t m_port = 0;
  std::uint16_t m_wsPort = 0;
  std::vector<std::thread> m_threads;
};

}  // namespace coil::Relay
