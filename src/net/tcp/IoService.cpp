/*
 * Runs one process-wide io_context on a pool of threads. Context, Start, Stop, IsRunning and
 * ThreadCount lock the pool's mutex before they use its thread list, which doubles as the running
 * state: empty means stopped. Run marks its thread with a thread-local flag, which Stop and
 * OnCompletionThread read without the lock.
 */
#include "net/tcp/IoService.h"

#include <boost/asio/executor_work_guard.hpp>

#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "diag/Log.h"
#include "net/tcp/Errors.h"

namespace coil::Zephly::Tcp {
namespace {

thread_local bool t_onCompletionThread = false;

struct Pool {
  std::mutex mutex;
  boost::asio::io_context context;
  std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work;
  std::vector<std::thread> threads;

  ~Pool() { StopLocked(); }

  void StartLocked(int threadCount) {
    if (!threads.empty()) return;
    if (threadCount < 1) threadCount = 1;
    // After a stop, run would return at once until the context is restarted.
    context.restart();
    // Without the work guard, run would return and end its thread whenever no work is pending.
    work.emplace(context.get_executor());
    for (int i = 0; i < threadCount; ++i) threads.emplace_back([this] { Run(); });
  }

  void StopLocked() {
    if (threads.empty()) return;
    work.reset();
    context.stop();
    for (std::thread& thread : threads) thread.join();
    threads.clear();
  }

  void Run() {
    t_onCompletionThread = true;
    // An exception from a handler leaves run; the loop enters it again, so one failed completion
    // does not cost the pool a thread.
    for (;;) {
      try {
        context.run();
        return;
      } catch (const std::exception& error) {
        Halden::Log::Error("completion failed: " + Zephcore::DescribeException(error), "Net");
      } catch (...) {
        Halden::Log::Error("completion failed with an unknown failure", "Net");
      }
    }
  }
};

Pool& GetPool() {
  static Pool pool;
  return pool;
}

}  // namespace

boost::asio::io_context& IoService::Context() {
  Pool& pool = GetPool();
  std::lock_guard lock(pool.mutex);
  pool.StartLocked(DefaultThreadCount);
  return pool.context;
}

void IoService::Start(int threadCount) {
  Pool& pool = GetPool();
  std::lock_guard lock(pool.mutex);
  pool.StartLocked(threadCount);
}

void IoService::Stop() {
  // A completion thread would end up joining itself.
  if (t_onCompletionThread) throw std::logic_error("IoService::Stop called from a completion thread");
  Pool& pool = GetPool();
  std::lock_guard lock(pool.mutex);
  pool.StopLocked();
}

bool IoService::IsRunning() {
  Pool& pool = GetPool();
  std::lock_guard lock(pool.mutex);
  return !pool.threads.empty();
}

int IoService::ThreadCount() {
  Pool& pool = GetPool();
  std::lock_guard lock(pool.mutex);
  return static_cast<int>(pool.threads.size());
}

bool IoService::OnCompletionThread() { return t_onCompletionThread; }

}  // namespace coil::Zephly::Tcp
