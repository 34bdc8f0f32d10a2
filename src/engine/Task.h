#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace coil {

struct TaskRecord;

// A coroutine that resumes on later frames, owned by a component:
//
//   Task Blinker::Blink() {
//     while (true) {
//       co_await Wait::Seconds(0.5);
//       m_sprite->SetEnabled(!m_sprite->Enabled());
//     }
//   }
//   ...
//   StartTask(Blink());
//
// A Task does nothing until it is started (Component::StartTask) or awaited
// by a running task (co_await Other();), which runs it as a nested task and
// resumes when it ends. An exception escaping a nested task is rethrown in
// the awaiting task; one escaping the outermost task is logged and ends it.
class Task {
public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) const noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    TaskRecord* record = nullptr;
    Handle continuation;
    std::exception_ptr error;

    Task get_return_object() noexcept { return Task(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };

  struct NestedAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) const noexcept;
    void await_resume() const;
  };

  Task() = default;
  Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      if (m_handle) m_handle.destroy();
      m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() {
    if (m_handle) m_handle.destroy();
  }

  bool Valid() const { return static_cast<bool>(m_handle); }
  NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{m_handle}; }

  // Hands the coroutine frame to the caller, who must destroy it.
  Handle Release() { return std::exchange(m_handle, {}); }

private:
  explicit Task(Handle handle) : m_handle(handle) {}
  Handle m_handle;
};

}  // namespace coil
