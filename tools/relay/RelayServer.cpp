/*
 * Owns the listeners and the thread pool and ties their lifetimes together. Start binds the ports
 * and queues the first work, then launches the threads that run it; each accepted socket becomes a
 * session that lives on through its own handlers. Stop closes the listeners, has the lobby kick
 * everyone and polls until the sessions are gone, after which the io_context stops and Wait can
 * join the threads.
 */
#include "RelayServer.h"

#include <pthread.h>
#include <time.h>

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include "RelayLobby.h"
#include "RelayLog.h"
#include "RelaySession.h"
#include "RelayStream.h"

namespace coil::Relay {

RelayServer::RelayServer(RelayConfig config)
    : m_config(std::move(config)),
      m_strand(boost::asio::make_strand(m_io)),
      m_acceptor(m_strand),
      m_wsAcceptor(m_strand),
      m_signals(m_strand),
      m_lobby(std::make_shared<RelayLobby>(m_io, m_config)) {}

RelayServer::~RelayServer() {
  // No threads means that Start did not get that far or that Wait has already run. Destroying a
  // thread that was not joined would end the process.
  if (!m_threads.empty()) {
    Stop();
    Wait();
  }
}

void RelayServer::Listen(boost::asio::ip::tcp::acceptor& acceptor, const boost::asio::ip::tcp::endpoint& endpoint) {
  acceptor.open(endpoint.protocol());
  // Has to be set between open and bind; it lets a restarted relay take its port while old
  // connections linger in TIME_WAIT.
  acceptor.set_option(boost::asio::socket_base::reuse_address(true));
  acceptor.bind(endpoint);
  acceptor.listen();
}

void RelayServer::Start() {
  const boost::asio::ip::address address = boost::asio::ip::make_address(m_config.address);
  Listen(m_acceptor, {address, m_config.port});
  // Read back from the socket, since a configured port of 0 lets the system choose one.
  m_port = m_acceptor.local_endpoint().port();
  // A wsPort of 0 with webSocket set also means a port chosen by the system.
  if (m_config.wsPort != 0 || m_config.webSocket) {
    Listen(m_wsAcceptor, {address, m_config.wsPort});
    m_wsPort = m_wsAcceptor.local_endpoint().port();
  }
  m_lobby->Start();
  Accept(m_acceptor, false);
  if (m_wsAcceptor.is_open()) Accept(m_wsAcceptor, true);
  RelayLog::Line("relay", "serving " + std::to_string(m_config.rooms) + " rooms on " + m_config.address + ":" +
                              std::to_string(m_port) +
                              (m_wsPort != 0 ? " (WebSocket " + std::to_string(m_wsPort) + ")" : "") + " at " +
                              std::to_string(m_config.frameRate) + " frames a second");
  // hardware_concurrency() may return 0 when the count is unknown.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const unsigned threads = m_config.threads > 0 ? static_cast<unsigned>(m_config.threads) : cores;
  // Started last: run() returns at once when there is no work, and the room timers and accepts
  // queued above are that work.
  for (unsigned i = 0; i < threads; ++i) m_threads.emplace_back([this] { m_io.run(); });
}

void RelayServer::StopOnSignals() {
  m_signals.add(SIGINT);
  m_signals.add(SIGTERM);
  m_signals.async_wait([this](const boost::system::error_code& error, int) {
    if (!error) Stop();
  });
}

void RelayServer::Accept(boost::asio::ip::tcp::acceptor& acceptor, bool webSocket) {
  auto accepted = [this, &acceptor, webSocket](const boost::system::error_code& error,
                                               boost::asio::ip::tcp::socket socket) {
    if (error) {
      // Stop closed the acceptor. Other errors are logged and accepting goes on.
      if (error == boost::asio::error::operation_aborted) return;
      RelayLog::Line("relay", "accept failed: " + error.message());
    } else {
      boost::system::error_code ignored;
      // Frames are small and frequent, so they should not wait to be merged into larger packets. A
      // failure here costs only delay.
      socket.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
      std::unique_ptr<RelayStream> stream;
      if (webSocket) {
        stream = std::make_unique<WebSocketRelayStream>(std::move(socket));
      } else {
        stream = std::make_unique<TcpRelayStream>(std::move(socket));
      }
      // Nothing here keeps the session; the handlers it starts hold it alive.
      std::make_shared<RelaySession>(std::move(stream), m_lobby)->Start();
    }
    if (acceptor.is_open()) Accept(acceptor, webSocket);
  };
  // Each connection gets a strand of its own; the handler runs on the listeners'.
  acceptor.async_accept(boost::asio::make_strand(m_io), boost::asio::bind_executor(m_strand, std::move(accepted)));
}

void RelayServer::Stop() {
  // Posted, so any thread may call Stop, and the acceptors are touched on their own strand. A
  // second call finds the acceptor closed and does nothing.
  boost::asio::post(m_strand, [this] {
    if (!m_acceptor.is_open()) return;
    boost::system::error_code ignored;
    m_acceptor.close(ignored);
    m_wsAcceptor.close(ignored);
    m_signals.cancel(ignored);
    m_lobby->Shutdown("the relay is shutting down");
    WaitForClientsToGo(std::chrono::steady_clock::now() + std::chrono::seconds(1));
  });
}

// Ends the threads once every connection is closed; clients that do not take
// their Bye do not hold the relay up past the deadline.
void RelayServer::WaitForClientsToGo(std::chrono::steady_clock::time_point deadline) {
  if (m_lobby->LiveSessions() == 0 || std::chrono::steady_clock::now() >= deadline) {
    // Makes run() return in every pool thread, leaving unfinished handlers unrun.
    m_io.stop();
    return;
  }
  // The handler's copy of the pointer keeps the timer alive until it fires, 20 ms later.
  auto poll = std::make_shared<boost::asio::steady_timer>(m_io, std::chrono::milliseconds(20));
  poll->async_wait([this, poll, deadline](const boost::system::error_code&) { WaitForClientsToGo(deadline); });
}

void RelayServer::Wait() {
  // Must not be called from a pool thread, which would then wait for itself. Clearing the list
  // tells the destructor that nothing is left to join.
  for (std::thread& thread : m_threads) thread.join();
  m_threads.clear();
}

int RelayServer::Desyncs() const { return m_lobby->Desyncs(); }

// Asks the system for each thread's own CPU clock, so time spent waiting is not counted. A thread
// with 2 s and 500000000 ns adds 2.5. After Wait the list is empty and the result is 0.
double RelayServer::CpuSeconds() {
  double seconds = 0;
  for (std::thread& thread : m_threads) {
    clockid_t clock{};
    timespec used{};
    if (pthread_getcpuclockid(thread.native_handle(), &clock) == 0 && clock_gettime(clock, &used) == 0) {
      seconds += static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
    }
  }
  return seconds;
}

}  // namespace coil::Relay
