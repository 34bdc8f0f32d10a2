#pragma once

#include <boost/asio/io_context.hpp>

namespace coil::Zephly::Tcp {

// The io_context on which every socket of the TCP client completes, run by a
// small pool of completion threads. Started on first use, stopped and joined at
// process exit; tests may stop it earlier and start it again.
class IoService {
public:
  // One thread by default. The client keeps a single receive outstanding per
  // connection, so a second thread adds no parallelism, only hand-offs: with
  // two, each completion wakes the idle thread to take over the reactor, which
  // doubles the wake-ups per MiB received and costs about 60% more CPU.
  static constexpr int DefaultThreadCount = 1;

  // The shared context; starts the pool with the default size when it is not running.
  static boost::asio::io_context& Context();

  // Starts the pool with the given number of threads (at least one); does nothing when running.
  static void Start(int threadCount = DefaultThreadCount);

  // Stops the pool and joins its threads. Handlers not yet run stay queued and
  // run after the next Start. Must not be called from a completion thread.
  static void Stop();

  static bool IsRunning();
  static int ThreadCount();

  // True on one of the pool's completion threads.
  static bool OnCompletionThread();
};

}  // namespace coil::Zephly::Tcp
